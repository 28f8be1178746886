#pragma once

#include <cstdint>

class CRectList;
class CStageDib;

// Dragging an animation object with the mouse within up to two hot-spot regions.
//
// Stand-in: no drag is ever started; the compositor sees kind 0 (not dragging).
class CDragMgr {
public:
    // 0 when no drag runs.
    std::int32_t GetKind() const { return m_kind; }
    // Draws the dragged picture into the stage within the dirty rectangles (redraw hook).
    void DrawLayer(CStageDib&, const CRectList&) const {}

private:
    std::int32_t m_kind{0};
};
