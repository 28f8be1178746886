#include "media/dib.h"
#include "media/sprite.h"
#include "platform/message_box.h"

namespace {

// MessageBeep kind of a warning.
constexpr std::uint32_t kWarningBeep = 0x30;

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
    for (std::int32_t y = area.top; y < area.bottom; ++y) {
        const std::uint8_t* in =
            pixels + static_cast<std::ptrdiff_t>(y - at.y) * spriteStride + (area.left - at.x);
        std::uint8_t* out = RowAddress(y) + area.left;
        for (std::int32_t x = 0; x < (area.right - area.left); ++x) {
            if (!transparent || in[x] != 0) {
                out[x] = write(in[x]);
            }
        }
    }
}

void CDibG::DrawSprite(CSprite* sprite, const POINT* point, bool useHotSpot) {
    DrawSpriteRows(sprite, point, nullptr, useHotSpot, [](std::uint8_t v) { return v; });
}

void CDibG::DrawSpriteClipped(CSprite* sprite, const POINT* point, const RECT* clip,
                              bool useHotSpot) {
    DrawSpriteRows(sprite, point, clip, useHotSpot, [](std::uint8_t v) { return v; });
}

void CDibG::DrawSpriteMapped(CSprite* sprite, const POINT* point, const RECT* clip, bool useHotSpot,
                             const std::array<std::uint8_t, 256>& map) {
    DrawSpriteRows(sprite, point, clip, useHotSpot, [&map](std::uint8_t v) { return map[v]; });
}
