#pragma once

#include "platform/display.h"

#include <array>
#include <cstdint>
#include <vector>

class CSprite;
class CDibG;
class CRectList;
class CPaletteItem;

// One corner button: two pictures (module-0 sprites from the sprite cache), the first shown in
// state 0, the second otherwise, placed with their hot points at a stage point. Hidden buttons
// are neither drawn nor hit.
//
// The pictures are drawn in the base palette's colours. On each module entry RemapPictures
// rewrites them for the module's palette, always from a pristine copy of the pixels taken before
// the first remap, so colours never drift however often modules are entered; remapping to the
// colours the copy was drawn in puts the copy back unchanged. While remapped a picture is kept
// from being purged (its pixels no longer match its item).
class CTwoStateButton {
public:
    CTwoStateButton() = default;
    CTwoStateButton(const CTwoStateButton&) = delete;
    CTwoStateButton& operator=(const CTwoStateButton&) = delete;

    // Places the button and fetches its pictures (loaded) from the sprite cache. Pictures of a
    // previous set-up are put back to their pristine pixels first.
    void Setup(std::int32_t x, std::int32_t y, std::int32_t state, std::int32_t firstId,
               std::int32_t secondId, std::int32_t shown);
    // Shown 0, no redraw.
    void Hide() { m_shown = 0; }
    // Sets the shown flag and marks the button's area dirty.
    void SetShown(std::int32_t shown);
    // Flips the state and marks the area dirty.
    void Toggle();
    // Marks the area dirty, sets the state and marks it again.
    void SetState(std::int32_t state);
    // 1 when stage point (x, y) lies on the rectangle of the current state's picture.
    std::int32_t HitTest(std::int32_t x, std::int32_t y) const;
    // Redraw hook: draws the current picture when the area around the position reaching out by
    // its width and height touches the dirty area.
    void Draw(CDibG& surface, const CRectList& dirty) const;
    // Rewrites both pictures for palette `to`. `drawnIn` is the palette the pictures' own pixels
    // are drawn in; it is read when the pristine copy is taken (the first remap after Setup).
    void RemapPictures(const CPaletteItem& drawnIn, const CPaletteItem& to);

    std::int32_t IsShown() const { return m_shown; }
    std::int32_t GetState() const { return m_state; }
    CSprite* FirstPicture() const { return m_pictures[0].sprite; }
    CSprite* SecondPicture() const { return m_pictures[1].sprite; }

    std::int32_t m_x{0};
    std::int32_t m_y{0};
    // Set up by the current module entry (its pictures are in the current palette's colours).
    bool m_setUp{false};

private:
    struct Picture {
        CSprite* sprite{nullptr};
        // The pixels as first read, while the sprite is remapped; empty otherwise.
        std::vector<std::uint8_t> pristine;
    };

    // The picture the state shows (the other when it has none); null when neither has one.
    CSprite* CurrentPicture() const;
    void InvalidateArea() const;
    // Puts the pristine pixels back and lets the sprites be purged again.
    void RestorePictures();

    std::int32_t m_state{0};
    std::int32_t m_shown{0};
    std::array<Picture, 2> m_pictures{};
    // Colours of the palette the pristine pixels are drawn in.
    platform::PaletteEntries m_pristineColours{};
};
