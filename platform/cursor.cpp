#include "platform/cursor.h"

#include "platform/backend.h"

namespace platform {

int ShowCursor(bool show) {
    Backend& backend = CurrentBackend();
    CursorState& cursor = backend.cursor();
    const bool wasVisible = cursor.visible();
    const int count = cursor.changeCount(show);
    if (cursor.visible() != wasVisible) {
        backend.windowHost().showCursor(cursor.shape(), cursor.visible());
    }
    return count;
}

CursorShape SetCursor(CursorShape shape) {
    Backend& backend = CurrentBackend();
    CursorState& cursor = backend.cursor();
    const CursorShape before = cursor.setShape(shape);
    if (before != shape) {
        backend.windowHost().showCursor(shape, cursor.visible());
    }
    return before;
}

} // namespace platform
