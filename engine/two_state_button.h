#pragma once

#include <cstdint>

class CSprite;
class CStageDib;
class CRectList;
class CPaletteItem;

// One corner button: two pictures (module-0 sprites), the first shown in state 0, the second
// otherwise, placed with their hot points at a stage point. Hidden buttons are neither drawn
// nor hit.
//
// Stand-in: the pictures are not fetched, drawn or remapped yet and the button is never hit;
// position, state, picture ids and the shown flag are kept.
class CTwoStateButton {
public:
    void Setup(std::int32_t x, std::int32_t y, std::int32_t state, std::int32_t firstId,
               std::int32_t secondId, std::int32_t shown);
    // Shown 0, no redraw.
    void Hide() { m_shown = 0; }
    void SetShown(std::int32_t shown) { m_shown = shown; }
    void Toggle() { m_state = m_state == 0 ? 1 : 0; }
    void SetState(std::int32_t state) { m_state = state; }
    // 1 when the stage point lies on the picture of the current state.
    std::int32_t HitTest(std::int32_t x, std::int32_t y) const;
    // Redraw hook: draws the button where it touches the dirty area.
    void Draw(CStageDib& surface, const CRectList& dirty) const;
    // Rewrites both pictures from one palette's colours to the nearest of another's.
    void RemapPictures(const CPaletteItem& from, const CPaletteItem& to);

    std::int32_t m_x{0};
    std::int32_t m_y{0};
    std::int32_t m_state{0};
    std::int32_t m_firstId{0};
    std::int32_t m_secondId{0};
    CSprite* m_first{nullptr};
    CSprite* m_second{nullptr};
    std::int32_t m_shown{0};
    // Set up by the current module entry (its pictures are in the current palette's colours).
    bool m_setUp{false};
};
