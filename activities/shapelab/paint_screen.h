// The painting screen of the shapes lab: the child paints a solid's net and watches the
// painted solid turn. Plain functions over one set of screen-wide values (PaintState,
// paint_state.h); the lab's callbacks hand their events here while the painting screen is up.
#pragma once

#include <array>
#include <cstdint>

class CZebAnim;

// Makes the screen's buttons and sets the screen's values to their starting state.
void LabPaintInit();
// The opening talk (on the first visit since the module was entered), then the rest of the
// screen and the first solid.
void LabPaintStart();
// The AnimClick handler; non-zero when the click was taken.
std::int16_t LabPaintClick(CZebAnim* anim, std::int16_t picture);
// A press on the scene that no button took.
void LabPaintMouseDown();
// Once per tick.
void LabPaintIdle();
// Tears the screen down; safe to call when it is not up.
void LabPaintFree();
// The next painting screen opened gives the opening talk again (the module was left).
void LabPaintSetFirstVisit();

// Refreshes the 3-D view and the blinking net marker; `force` redraws the solid now.
void RefreshPaintView(bool force);
// Shows the steady marker picture on the marker anim, or hides it; with `wait`, waits for it.
void ShowNetMarker(bool show, bool wait);
// Rebuilds the current paint type's solid with its faces cut from a canvas picture, or blank
// (and undo disarmed) for 0.
void RebuildSolidFromNet(std::int16_t picture);
// Writes the current palette set's 96 colours into stage palette entries 135..230.
void SetPaletteSet();
// The colours of palette set s (1..8): colour i of the ramp, dark (0) to light (95).
std::array<std::uint8_t, 3> PaletteSetColour(std::int32_t set, std::int32_t colour);
// Lets an anim blink between a picture (or its current picture + 1 for -1) and its own until
// it is stopped.
void FlashButton(CZebAnim* anim, std::int16_t picture);
// Waits until the anim is done and, with sound, no sound plays; a click cuts it short (and,
// with sound, stops every sound). Answers whether a click came.
std::int16_t WaitClickOrSound(CZebAnim* anim, bool withSound);
// The rotation arrows blink (the tour), or stop and show their own pictures.
void FlashRotationArrows(bool on);
// The sample shown after `index` (-1 before the first), or before it going backwards, wrapping
// over the samples.
std::int16_t NextSampleIndex(std::int16_t index, bool backwards);
// Picks the pointer for the tool and what lies under it.
void UpdatePaintCursor(bool buttonDown);
// Fills the background swatch with the background colour.
void FillBackgroundSwatch();

// The painting order of the solids: paint type 1..10 to the solid type, net picture and the
// net marker's steady and blinking pictures.
struct PaintTypeInfo {
    std::int32_t solidType;
    std::int16_t netPicture;
    std::int16_t markerSteady;
    std::int16_t markerBlink;
};
const PaintTypeInfo& PaintTypeFor(std::int32_t paintType);
