/*
 * Copies pictures into program-made ones and turns them by quarters. Each job works on the whole
 * picture as measured by WholePicture; the in-place turn goes through a scratch picture, and the
 * two stamp functions call it once for each quarter turn.
 */
#include "activities/shapelab/paint_pictures.h"

#include "engine/game_calls.h"
#include "kit/drawing.h"

namespace {

// Width and height start at 0, so a size that is not filled in gives an empty rectangle, which the
// callers test for.
Rect16 WholePicture(std::int16_t picture) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(picture, &width, &height);
    return Rect16(0, 0, width, height);
}

} // namespace

std::int16_t NewStampPicture(std::int16_t picture, std::int32_t turns) {
    const Rect16 whole = WholePicture(picture);
    if (whole.right <= 0 || whole.bottom <= 0) {
        return 0;
    }
    const std::int16_t copy = SpriteNew(whole.right, whole.bottom, 1);
    CopyPictureRect(picture, whole, copy, Point16(0, 0), kCopyOpaque);
    for (std::int32_t i = 0; i < turns; ++i) {
        RotatePictureInPlace(copy, kRotateClockwise);
    }
    return copy;
}

void LoadStampPicture(std::int16_t picture, std::int16_t into, std::int32_t turns) {
    const Rect16 whole = WholePicture(picture);
    if (whole.right <= 0 || whole.bottom <= 0 || SpriteLoad(into) == 0) {
        return;
    }
    CopyPictureRect(picture, whole, into, Point16(0, 0), kCopyOpaque);
    for (std::int32_t i = 0; i < turns; ++i) {
        RotatePictureInPlace(into, kRotateClockwise);
    }
}

void RotatePictureInPlace(std::int16_t picture, std::int32_t mode) {
    const Rect16 whole = WholePicture(picture);
    // A quarter turn swaps width and height, so only a square result fits back; other shapes are
    // left unturned.
    if (whole.right <= 0 || whole.right != whole.bottom) {
        return;
    }
    const std::int16_t turned = SpriteNew(whole.right, whole.bottom, 1);
    RotatePictureRect(picture, whole, turned, Point16(0, 0), mode);
    CopyPictureRect(turned, whole, picture, Point16(0, 0), kCopyOpaque);
    SpriteFree(turned);
}

std::int16_t RotatedPictureCopy(std::int16_t picture, std::int32_t mode) {
    const Rect16 whole = WholePicture(picture);
    if (whole.right <= 0 || whole.bottom <= 0) {
        // On this path the old picture has not been freed.
        return 0;
    }
    const std::int16_t turned = SpriteNew(whole.bottom, whole.right, 1);
    RotatePictureRect(picture, whole, turned, Point16(0, 0), mode);
    SpriteFree(picture);
    return turned;
}
