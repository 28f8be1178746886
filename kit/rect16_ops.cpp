/*
 * Does arithmetic on 16-bit rectangles, and changes game coordinates into stage coordinates for
 * the redraw and animation calls by subtracting the left and top of the rectangle that
 * GetStageRect gives.
 */
#include "kit/rect16_ops.h"

#include "engine/game_calls.h"

namespace {

constexpr std::int16_t kStageCentreX = 320;
constexpr std::int16_t kStageCentreY = 240;

// The sum is formed in 32 bits and cut back to 16, so a result out of range wraps instead of
// stopping at the limit.
std::int16_t Add(std::int16_t a, std::int32_t b) {
    return static_cast<std::int16_t>(a + b);
}

} // namespace

std::int16_t PointInRect16(std::int16_t x, std::int16_t y, const Rect16* rect) {
    return rect->left <= x && x <= rect->right && rect->top <= y && y <= rect->bottom ? 1 : 0;
}

void InflateRect16(Rect16* rect, std::int16_t n) {
    *rect = Rect16(Add(rect->left, -n), Add(rect->top, -n), Add(rect->right, n),
                   Add(rect->bottom, n));
}

void OffsetRect16(Rect16* rect, std::int16_t dx, std::int16_t dy) {
    *rect += Point16(dx, dy);
}

void CenterRectOnStage(Rect16* rect) {
    const std::int16_t width = static_cast<std::int16_t>(rect->right - rect->left);
    const std::int16_t height = static_cast<std::int16_t>(rect->bottom - rect->top);
    // The shift halves downwards: a width of 101 gives 50, so left is 270 and right 371.
    const std::int16_t left = Add(kStageCentreX, -(width >> 1));
    const std::int16_t top = Add(kStageCentreY, -(height >> 1));
    *rect = Rect16(left, top, Add(left, width), Add(top, height));
}

void InvalidateGameRect16(const Rect16& rect) {
    Rect16 stage;
    GetStageRect(&stage);
    const Rect16 onStage = rect + Point16(static_cast<std::int16_t>(-stage.left),
                                          static_cast<std::int16_t>(-stage.top));
    InvalidateRect16(&onStage);
}

void GetAnimBounds(CZebAnim* anim, Rect16* bounds) {
    // The calls give game coordinates; the stage rectangle's corner is minus the origin.
    Rect16 stage;
    GetStageRect(&stage);
    // With a stage corner at -100, an animation at game x 20 gets stage x 120.
    const std::int16_t x = Add(AnimGetX(anim), -stage.left);
    const std::int16_t y = Add(AnimGetY(anim), -stage.top);
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(AnimGetImage(anim), &width, &height);
    *bounds = Rect16(x, y, Add(x, width), Add(y, height));
}

Rect16 AnimBoundsRect(CZebAnim* anim) {
    Rect16 bounds(0, 0, 0, 0);
    // A null animation does not reach GetAnimBounds, so the zero rectangle stands.
    if (anim != nullptr) {
        GetAnimBounds(anim, &bounds);
    }
    return bounds;
}
