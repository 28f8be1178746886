// The mouse cursor: the show counter and the arrow and wait (hourglass) cursors.
#pragma once

#include <cstdint>

namespace platform {

// A cursor the back end can show.
enum class CursorShape { Arrow, Wait };

// Shows or hides the cursor by counting, as Windows does: each call adds 1 (show) or takes 1
// (hide), the cursor is visible while the count is 0 or more, and the count starts at 0. Gives the
// new count.
int ShowCursor(bool show);

// Shows that cursor over our windows; gives the one shown before.
CursorShape SetCursor(CursorShape shape);

// The counter and the shape in force, kept by the platform and passed to the back end on change.
class CursorState {
public:
    int showCount() const { return m_showCount; }
    bool visible() const { return m_showCount >= 0; }
    CursorShape shape() const { return m_shape; }

    int changeCount(bool show) { return m_showCount += show ? 1 : -1; }
    CursorShape setShape(CursorShape shape) {
        const CursorShape before = m_shape;
        m_shape = shape;
        return before;
    }

private:
    int m_showCount{0};
    CursorShape m_shape{CursorShape::Arrow};
};

} // namespace platform
