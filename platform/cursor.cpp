/*
 * Changes the shared cursor state first, then tells the window host only when there is something
 * new to show.
 */
#include "platform/cursor.h"

#include "platform/backend.h"

#include <utility>

namespace platform {

int ShowCursor(bool show) {
    Backend& backend = CurrentBackend();
    CursorState& cursor = backend.cursor();
    const bool wasVisible = cursor.visible();
    const int count = cursor.changeCount(show);
    // Only crossing between 0 and -1 reaches the host: a second hide, from -1 to -2, changes the
    // count alone.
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

CursorShape SetCursor(std::shared_ptr<const CursorPicture> picture) {
    Backend& backend = CurrentBackend();
    CursorState& cursor = backend.cursor();
    // Compares pointers, not pixels. A match also means the shape is Picture, since setting
    // another shape drops the picture.
    if (cursor.picture() == picture && picture != nullptr) {
        return CursorShape::Picture;
    }
    const CursorShape before = cursor.setPicture(std::move(picture));
    backend.windowHost().showCursor(CursorShape::Picture, cursor.visible());
    return before;
}

} // namespace platform
