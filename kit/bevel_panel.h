// Bevelled panels: a picture framed by an outer and an inner bevel, shown as a modal panel over a
// dimmed stage; and the modal state itself (clicks limited to one animation, the adult-options
// and quit shortcuts off).
#pragma once

#include "media/point16.h"

#include <cstdint>

class CZebAnim;

// The palette indexes a bevelled picture is drawn in.
struct BevelColours {
    std::uint8_t outerLight;   // top and left of the outer bevel, right and bottom of the inner
    std::uint8_t outerDark;    // right and bottom of the outer bevel, top and left of the inner
    std::uint8_t middleOutline;
    std::uint8_t outline;      // the outermost and innermost rings, and the dimming
    std::uint8_t fill;
};

// The default colours: light 5, dark 1, middle outline 7, the darkest stage colour, fill 7.
BevelColours DefaultBevelColours();

// A bevelled picture the size of *rect, whose width is first rounded up to a multiple of 4 (its
// right edge moved to match), in the given colours or the defaults (null). Stage palette entries
// 1, 5, 7 and 255 are first set to dark red, purple, light grey and white. Answers the picture's id, or 0 when it
// cannot be made. The caller shows it.
std::int16_t MakeBevelPicture(Rect16* rect, const BevelColours* colours);
// The same picture shown as a modal panel at the rectangle's top-left: the stage behind it is
// dimmed in the outline colour and clicks are limited to the panel. Null when the picture cannot
// be made (nothing else happens then).
CZebAnim* MakeBevelPanel(Rect16* rect, const BevelColours* colours);
// Takes the panel away: shows nothing and waits for it, disposes it and frees its picture, lifts
// the modal state and the dimming.
void CloseBevelPanel(CZebAnim* panel);

// Screens the whole stage with a checkerboard of colour index (every other pixel, eight strips of
// 640 x 60); nothing when its picture cannot be made or the stage is already screened.
void ShowDimStrips(std::uint8_t colour);
// Takes the screen away, waiting until no animation runs, and frees its picture.
void HideDimStrips();

// With an animation: clicks are limited to its picture on the stage and the adult-options and
// quit shortcuts are switched off, their settings kept. With null: no limit, and both shortcuts
// as they were before the first call with an animation (left alone when there was none), so an
// exit the adult has forbidden stays forbidden.
void SetModalSprite(CZebAnim* anim);
