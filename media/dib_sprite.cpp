/*
 * Draws sprites onto an 8-bit surface through one clipped row loop that the three public entry
 * points share. They differ only in the clip rectangle and in the functor that turns a sprite byte
 * into the stored byte; when bytes stay unchanged the loop copies whole blocks. The sprite is
 * loaded before anything else is asked of it, since its hot point, size and pixels are read
 * afterwards.
 */
#include "media/dib.h"
#include "media/sprite.h"
#include "platform/message_box.h"

#include <cstring>
#include <type_traits>

namespace {

// MessageBeep kind of a warning.
constexpr std::uint32_t kWarningBeep = 0x30;

// Writes each sprite byte unchanged; such rows are copied in blocks.
struct KeepPixel {
    std::uint8_t operator()(std::uint8_t v) const { return v; }
};

} // namespace

template <typename WritePixel>
void CDibG::DrawSpriteRows(CSprite* sprite, const POINT* point, const RECT* clip, bool useHotSpot,
                           WritePixel write) {
    if (sprite == nullptr || point == nullptr || !IsValid()) {
        return;
    }
    if (!sprite->EnsureLoaded() || sprite->Pixels() == nullptr) {
        platform::MessageBeep(kWarningBeep);
        return;
    }
    POINT at = *point;
    if (useHotSpot) {
        at.x -= sprite->HotX();
        at.y -= sprite->HotY();
    }
    RECT area{at.x, at.y, at.x + sprite->Width(), at.y + sprite->Height()};
    if (clip != nullptr) {
        area = IntersectRect(area, *clip);
    }
    area = IntersectRect(area, {0, 0, Width(), Height()});
    if (IsRectEmpty(area)) {
        return;
    }
    const bool transparent = sprite->IsTransparent();
    const std::uint8_t* pixels = sprite->Pixels();
    const std::int32_t spriteStride = sprite->Stride();
    const std::int32_t width = area.right - area.left;
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        // Offsets count from the unclipped origin: a sprite placed at x -3 and cut to area.left 0
        // starts at its byte 3. Going through RowAddress for the output makes the loop fit either
        // row order.
        const std::uint8_t* in =
            pixels + static_cast<std::ptrdiff_t>(y - at.y) * spriteStride + (area.left - at.x);
        std::uint8_t* out = RowAddress(y) + area.left;
        if (!transparent) {
            if constexpr (std::is_same_v<WritePixel, KeepPixel>) {
                std::memcpy(out, in, static_cast<std::size_t>(width));
                continue;
            }
            for (std::int32_t x = 0; x < width; ++x) {
                out[x] = write(in[x]);
            }
            continue;
        }
        // Runs of opaque bytes are written in one go, the 0 bytes between them skipped.
        std::int32_t x = 0;
        // With width 6 and bytes 0 0 5 7 0 9, x skips to 2, memchr finds the 0 at 4 and bytes 2..3
        // are written; x then skips to 5, no 0 is left, so end is 6.
        while (x < width) {
            while (x < width && in[x] == 0) {
                ++x;
            }
            if (x == width) {
                break;
            }
            const void* zero = std::memchr(in + x, 0, static_cast<std::size_t>(width - x));
            const std::int32_t end =
                zero != nullptr
                    ? static_cast<std::int32_t>(static_cast<const std::uint8_t*>(zero) - in)
                    : width;
            if constexpr (std::is_same_v<WritePixel, KeepPixel>) {
                std::memcpy(out + x, in + x, static_cast<std::size_t>(end - x));
                // With x at end, the byte loop below has nothing left to do for plain copies.
                x = end;
            }
            for (; x < end; ++x) {
                out[x] = write(in[x]);
            }
        }
    }
}

void CDibG::DrawSprite(CSprite* sprite, const POINT* point, bool useHotSpot) {
    DrawSpriteRows(sprite, point, nullptr, useHotSpot, KeepPixel{});
}

void CDibG::DrawSpriteClipped(CSprite* sprite, const POINT* point, const RECT* clip,
                              bool useHotSpot) {
    DrawSpriteRows(sprite, point, clip, useHotSpot, KeepPixel{});
}

void CDibG::DrawSpriteMapped(CSprite* sprite, const POINT* point, const RECT* clip, bool useHotSpot,
                             const std::array<std::uint8_t, 256>& map) {
    // The transparency test looks at the sprite byte, not the mapped one, so a map entry of 0 is
    // still written.
    DrawSpriteRows(sprite, point, clip, useHotSpot, [&map](std::uint8_t v) { return map[v]; });
}
