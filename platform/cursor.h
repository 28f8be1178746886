// The mouse cursor: the show counter and the arrow and wait (hourglass) cursors.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace platform {

// A cursor the back end can show: the system's arrow or wait cursor, or one made from a picture.
enum class CursorShape { Arrow, Wait, Picture };

inline constexpr int kCursorSize = 32;

// A 32 x 32 cursor made from a picture.
struct CursorPicture {
    // 0xRRGGBB for each pixel, rows top-down.
    std::array<std::uint32_t, std::size_t{kCursorSize} * kCursorSize> colours{};
    // One 32-bit word per row, most significant byte first: bit 31 - x set where pixel x is
    // transparent.
    std::array<std::uint8_t, std::size_t{kCursorSize} * 4> mask{};
    int hotX{0};
    int hotY{0};

    bool IsTransparent(int x, int y) const {
        return (mask[static_cast<std::size_t>(y) * 4 + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8))) != 0;
    }
};

// Shows or hides the cursor by counting, as Windows does: each call adds 1 (show) or takes 1
// (hide), the cursor is visible while the count is 0 or more, and the count starts at 0. Gives the
// new count.
int ShowCursor(bool show);

// Shows that cursor over our windows; gives the one shown before.
CursorShape SetCursor(CursorShape shape);
// Shows a cursor made from a picture over our windows; gives the shape shown before.
CursorShape SetCursor(std::shared_ptr<const CursorPicture> picture);

// The counter and the shape in force, kept by the platform and passed to the back end on change.
class CursorState {
public:
    int showCount() const { return m_showCount; }
    bool visible() const { return m_showCount >= 0; }
    CursorShape shape() const { return m_shape; }
    // The picture shown while the shape is Picture.
    const std::shared_ptr<const CursorPicture>& picture() const { return m_picture; }

    int changeCount(bool show) { return m_showCount += show ? 1 : -1; }
    CursorShape setShape(CursorShape shape) {
        const CursorShape before = m_shape;
        m_shape = shape;
        if (shape != CursorShape::Picture) {
            m_picture.reset();
        }
        return before;
    }
    CursorShape setPicture(std::shared_ptr<const CursorPicture> picture) {
        const CursorShape before = setShape(CursorShape::Picture);
        m_picture = std::move(picture);
        return before;
    }

private:
    int m_showCount{0};
    CursorShape m_shape{CursorShape::Arrow};
    std::shared_ptr<const CursorPicture> m_picture;
};

} // namespace platform
