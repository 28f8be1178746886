#pragma once

#include <cstdint>

// Dragging an animation object with the mouse within up to two hot-spot regions.
//
// Stand-in: no drag is ever started; the compositor sees kind 0 (not dragging).
class CDragMgr {
public:
    // 0 when no drag runs.
    std::int32_t GetKind() const { return m_kind; }

private:
    std::int32_t m_kind{0};
};
