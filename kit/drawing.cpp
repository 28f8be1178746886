/*
 * Works directly on the palette bytes of the game's pictures. Each drawing function fetches a
 * picture's bits from kit::PicturePixels on every call and returns quietly when there are none.
 * Work on two pictures goes through Pixels, which hands over a matched pair or nothing, and then
 * through a clipped loop or a per-pixel bounds test. The measuring functions ask the engine for
 * sizes and touch no pixels. Some functions take game colour numbers and map them through
 * ColourToPaletteIndex, while others take finished palette indexes.
 */
#include "kit/drawing.h"

#include "engine/game_calls.h"
#include "kit/stage_calls.h"

#include <algorithm>
#include <cstdlib>

namespace {

using kit::PictureBits;

constexpr std::int32_t kFirstGameColour = 10;

bool Inside(const PictureBits& bits, std::int32_t x, std::int32_t y) {
    return x >= 0 && x < bits.width && y >= 0 && y < bits.height;
}

// PlotPictureLine, DrawPictureLine and RotatePictureRect rely on this test for all their clipping,
// as they compute coordinates without cutting them to the picture first.
void SetPixel(const PictureBits& bits, std::int32_t x, std::int32_t y, std::uint8_t value) {
    if (Inside(bits, x, y)) {
        bits.Row(y)[x] = value;
    }
}

// The pixels of two pictures at once. The destination is read in first; when reading the source
// then moves the destination's pixels (a load may purge others), neither is given.
struct PicturePair {
    PictureBits source;
    PictureBits destination;
    explicit operator bool() const { return source && destination; }
};

PicturePair Pixels(std::int16_t source, std::int16_t destination) {
    PicturePair pair;
    pair.destination = kit::PicturePixels(destination);
    pair.source = kit::PicturePixels(source);
    // The destination is looked up again because loading the source may have moved it. Writing
    // through the old address would then hit memory the picture no longer occupies.
    if (pair.destination.pixels != kit::PicturePixels(destination).pixels) {
        return {};
    }
    return pair;
}

// Calls write(sx, sy, dx, dy) for every pixel of the w x h block at (sx0, sy0) in the source
// that lands inside both pictures at (dx0, dy0) of the destination.
template <typename Write>
void ForEachCopiedPixel(const PicturePair& p, std::int32_t sx0, std::int32_t sy0, std::int32_t w,
                        std::int32_t h, std::int32_t dx0, std::int32_t dy0, Write write) {
    // Cut the block to the source, then to the destination, keeping the two in step.
    const std::int32_t skipX = std::max({0, -sx0, -dx0});
    // A block with sy0 = -2 and dy0 = -5 skips 5 rows. The larger overhang covers the smaller one,
    // and one offset added to both origins keeps the rows paired.
    const std::int32_t skipY = std::max({0, -sy0, -dy0});
    // Ends are offsets into the block, not coordinates: w = 10 from column 0 of a 30-wide source
    // to dx0 = 25 in a 32-wide destination gives min(10, 30, 7) = 7. A block wholly outside gets
    // an end at or below its skip, so the loops run zero times.
    const std::int32_t endX = std::min({w, p.source.width - sx0, p.destination.width - dx0});
    const std::int32_t endY = std::min({h, p.source.height - sy0, p.destination.height - dy0});
    for (std::int32_t y = skipY; y < endY; ++y) {
        const std::uint8_t* from = p.source.Row(sy0 + y);
        std::uint8_t* to = p.destination.Row(dy0 + y);
        for (std::int32_t x = skipX; x < endX; ++x) {
            write(from[sx0 + x], to[dx0 + x]);
        }
    }
}

} // namespace

// Colour 5 gives index 15, and colour 250 gives 260, whose low byte is 4.
std::uint8_t ColourToPaletteIndex(std::int32_t colour) {
    return colour == 0 ? 0 : static_cast<std::uint8_t>((colour + kFirstGameColour) & 0xFF);
}

std::int16_t MakePicture(std::int16_t width, std::int16_t height) {
    return SpriteNew(width, height, 1);
}

void MeasurePicture(std::int16_t id, std::int16_t* width, std::int16_t* height) {
    SpriteGetSize(static_cast<std::int16_t>(id % kIdSplit), width, height);
}

void GetPictureRect(Rect16* rect, std::int16_t id) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    MeasurePicture(id, &width, &height);
    *rect = Rect16(0, 0, width, height);
}

std::int16_t GetImageWidth(std::int16_t id) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    MeasurePicture(id, &width, &height);
    return width;
}

std::int16_t GetImageHeight(std::int16_t id) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    MeasurePicture(id, &width, &height);
    return height;
}

void GetStageSize(std::int16_t* width, std::int16_t* height) {
    Rect16 stage;
    GetStageRect(&stage);
    *width = static_cast<std::int16_t>(stage.right - stage.left);
    *height = static_cast<std::int16_t>(stage.bottom - stage.top);
}

// On a 640 x 480 stage a 200 x 180 picture gets (220, 100), from 440 / 2 and 300 / 3. A picture
// larger than the stage gets a negative origin, since nothing is clamped.
void GetPanelOrigin(Point16* origin, std::int16_t id) {
    std::int16_t stageWidth = 0;
    std::int16_t stageHeight = 0;
    GetStageSize(&stageWidth, &stageHeight);
    std::int16_t width = 0;
    std::int16_t height = 0;
    MeasurePicture(id, &width, &height);
    *origin = Point16(static_cast<std::int16_t>((stageWidth - width) / 2),
                      static_cast<std::int16_t>((stageHeight - height) / 3));
}

void FillPicture(std::int16_t id, std::int32_t colour, std::int16_t map) {
    const PictureBits bits = kit::PicturePixels(id);
    if (!bits) {
        return;
    }
    const std::uint8_t value =
        map != 0 ? ColourToPaletteIndex(colour) : static_cast<std::uint8_t>(colour & 0xFF);
    // With a stride of 12 and 5 rows this is a single run of 60 bytes, so no loop over rows is
    // needed.
    std::fill_n(bits.pixels, static_cast<std::ptrdiff_t>(bits.stride) * bits.height, value);
}

void SilhouettePicture(std::int16_t id, std::int32_t colour) {
    const PictureBits bits = kit::PicturePixels(id);
    if (!bits) {
        return;
    }
    const std::uint8_t value = ColourToPaletteIndex(colour);
    std::uint8_t* end = bits.pixels + static_cast<std::ptrdiff_t>(bits.stride) * bits.height;
    // Pixels that are 0 stay 0, which keeps the shape and its holes. Colour 0 maps to 0 and
    // therefore blanks the whole picture.
    std::replace_if(bits.pixels, end, [](std::uint8_t p) { return p != 0; }, value);
}

void PlotPictureLine(std::int16_t id, std::int32_t colour, Point16 a, Point16 b) {
    const PictureBits bits = kit::PicturePixels(id);
    if (!bits) {
        return;
    }
    const std::uint8_t value = ColourToPaletteIndex(colour);
    const std::int32_t dx = b.x - a.x;
    const std::int32_t dy = b.y - a.y;
    // A single point needs its own case, because the loops below stop before b and would draw
    // nothing.
    if (dx == 0 && dy == 0) {
        SetPixel(bits, a.x, a.y, value);
        return;
    }
    // Step one pixel at a time along the longer axis, towards b but not onto it.
    if (std::abs(dx) < std::abs(dy)) {
        const std::int32_t step = dy > 0 ? 1 : -1;
        for (std::int32_t y = a.y; y != b.y; y += step) {
            // The offset is worked out from a at every step, so rounding does not build up. From
            // (0, 0) to (2, 5) the columns for y = 0 to 4 are 0, 0, 0, 1, 1. The divisor cannot be
            // 0, as dy is the longer difference here.
            SetPixel(bits, a.x + dx * (y - a.y) / dy, y, value);
        }
    } else {
        const std::int32_t step = dx > 0 ? 1 : -1;
        for (std::int32_t x = a.x; x != b.x; x += step) {
            SetPixel(bits, x, a.y + dy * (x - a.x) / dx, value);
        }
    }
}

void DrawPictureLine(std::int16_t picture, std::int16_t x0, std::int16_t y0, std::int16_t x1,
                     std::int16_t y1, std::uint8_t colour) {
    if (x0 != x1 && y0 != y1) {
        return;
    }
    const PictureBits bits = kit::PicturePixels(picture);
    if (!bits) {
        return;
    }
    const bool horizontal = y0 == y1;
    const std::int32_t from = horizontal ? std::min(x0, x1) : std::min(y0, y1);
    const std::int32_t length = horizontal ? std::abs(x1 - x0) : std::abs(y1 - y0);
    // The end left out is the larger coordinate, whichever way the line was given: x0 = 8, x1 = 3
    // sets columns 3 to 7.
    for (std::int32_t i = from; i < from + length; ++i) {
        SetPixel(bits, horizontal ? i : x0, horizontal ? y0 : i, colour);
    }
}

// The edges are shortened so that no corner is drawn twice. For (0, 0, 4, 3) they set 4, 2, 3 and
// 1 pixels, which are the 10 border pixels of a 4 x 3 block.
void FramePictureRect(std::int16_t id, const Rect16* rect, std::uint8_t colour) {
    const Rect16& r = *rect;
    const auto minus1 = [](std::int16_t v) { return static_cast<std::int16_t>(v - 1); };
    const auto plus1 = [](std::int16_t v) { return static_cast<std::int16_t>(v + 1); };
    DrawPictureLine(id, r.left, r.top, r.right, r.top, colour);
    DrawPictureLine(id, minus1(r.right), plus1(r.top), minus1(r.right), r.bottom, colour);
    DrawPictureLine(id, minus1(r.right), minus1(r.bottom), r.left, minus1(r.bottom), colour);
    DrawPictureLine(id, r.left, minus1(r.bottom), r.left, plus1(r.top), colour);
}

std::int16_t ClipRectToPicture(Rect16* rect, std::int16_t id) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(id, &width, &height);
    rect->left = std::max<std::int16_t>(rect->left, 0);
    rect->top = std::max<std::int16_t>(rect->top, 0);
    rect->right = std::max<std::int16_t>(rect->right, 0);
    rect->bottom = std::max<std::int16_t>(rect->bottom, 0);
    // An edge equal to the width or height passes, since right and bottom are exclusive. In a
    // picture 100 wide, right = 100 is accepted and right = 101 refuses the whole rectangle.
    if (rect->left > width || rect->right > width || rect->top > height ||
        rect->bottom > height) {
        return 0;
    }
    return rect->left < rect->right && rect->top < rect->bottom ? 1 : 0;
}

void FillPictureRect(std::int16_t id, const Rect16* rect, std::uint32_t pattern) {
    // The clipping works on a copy, so the caller's rectangle keeps its edges.
    Rect16 r = *rect;
    if (ClipRectToPicture(&r, id) == 0) {
        return;
    }
    const PictureBits bits = kit::PicturePixels(id);
    if (!bits) {
        return;
    }
    for (std::int32_t y = r.top; y < r.bottom; ++y) {
        std::uint8_t* row = bits.Row(y);
        for (std::int32_t x = r.left; x < r.right; ++x) {
            // The clip has raised left to at least 0, so x % 4 stays within 0 to 3. With pattern
            // 0x44332211 column 5 takes 0x22 wherever the rectangle starts, so neighbouring fills
            // join without a seam.
            row[x] = static_cast<std::uint8_t>(pattern >> (8 * (x % 4)));
        }
    }
}

void CopyPictureRect(std::int16_t source, const Rect16& sourceRect, std::int16_t destination,
                     Point16 to, std::int32_t mode) {
    if (mode != kCopyOpaque && mode != kCopyTransparent) {
        return;
    }
    const PicturePair p = Pixels(source, destination);
    if (!p) {
        return;
    }
    const bool transparent = mode == kCopyTransparent;
    ForEachCopiedPixel(p, sourceRect.left, sourceRect.top, sourceRect.right - sourceRect.left,
                       sourceRect.bottom - sourceRect.top, to.x, to.y,
                       [transparent](std::uint8_t from, std::uint8_t& into) {
                           if (!transparent || from != 0) {
                               into = from;
                           }
                       });
}

void CopyPictureRectTransparent(std::int16_t source, const Rect16& sourceRect,
                                std::int16_t destination, Point16 to) {
    CopyPictureRect(source, sourceRect, destination, to, kCopyTransparent);
}

void PastePictureCentred(std::int16_t source, std::int16_t destination) {
    Rect16 from;
    GetPictureRect(&from, source);
    Rect16 into;
    GetPictureRect(&into, destination);
    // A source larger than the destination gives a negative offset: 30 onto 20 wide starts at -5,
    // and the copy then drops 5 columns on each side.
    const Point16 to(static_cast<std::int16_t>((into.right - from.right) / 2),
                     static_cast<std::int16_t>((into.bottom - from.bottom) / 2));
    CopyPictureRect(source, from, destination, to, kCopyTransparent);
}

void RotatePictureRect(std::int16_t source, const Rect16& sourceRect, std::int16_t destination,
                       Point16 to, std::int32_t mode) {
    if (mode != kRotateClockwise && mode != kRotateCounterClockwise) {
        return;
    }
    const PicturePair p = Pixels(source, destination);
    if (!p) {
        return;
    }
    const std::int32_t width = sourceRect.right - sourceRect.left;
    const std::int32_t height = sourceRect.bottom - sourceRect.top;
    for (std::int32_t r = 0; r < height; ++r) {
        for (std::int32_t c = 0; c < width; ++c) {
            const std::int32_t sx = sourceRect.left + c;
            const std::int32_t sy = sourceRect.top + r;
            if (!Inside(p.source, sx, sy)) {
                continue;
            }
            const bool clockwise = mode == kRotateClockwise;
            // For a block 3 wide and 2 high, its top-left pixel lands at to + (1, 0) when turned
            // clockwise, the top right of the 2 x 3 result, and at to + (0, 2) counter-clockwise,
            // the bottom left.
            const std::int32_t dx = to.x + (clockwise ? height - 1 - r : r);
            const std::int32_t dy = to.y + (clockwise ? c : width - 1 - c);
            SetPixel(p.destination, dx, dy, p.source.Row(sy)[sx]);
        }
    }
}

void BlitPictureRemapped(std::int16_t source, std::int16_t destination, std::int16_t x,
                         std::int16_t y, const ColourTable* table) {
    const PicturePair p = Pixels(source, destination);
    if (!p) {
        return;
    }
    ForEachCopiedPixel(p, 0, 0, p.source.width, p.source.height, x, y,
                       [table](std::uint8_t from, std::uint8_t& into) {
                           // Source pixels of 0 are written as 0, so this wipes what lay beneath
                           // them, unlike a transparent copy. Entry 0 of the table is never read.
                           into = table != nullptr && from != 0 ? (*table)[from] : from;
                       });
}

// Height comes before width here, the reverse of MakePicture. The corners are passed clockwise
// from the top left.
std::int16_t WarpSpriteToRect(std::int16_t id, std::int16_t height, std::int16_t width) {
    return WarpSpriteToQuad(id, Point16(0, 0), Point16(width, 0), Point16(width, height),
                            Point16(0, height));
}
