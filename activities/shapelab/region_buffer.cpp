/*
 * Keeps one private copy of a region picture, so that points and rows can be looked up after the
 * sprite's own bits are released. LoadRegionPicture fills it and accepts it only once
 * CountFacesWithoutGaps has approved its faces; RegionAt and RegionRow then read it. Both judge
 * points and rows against the stored size, so a size of zero is what makes the buffer count as
 * empty, even if old pixels remain.
 */
#include "activities/shapelab/region_buffer.h"

#include "engine/game_calls.h"

#include <bitset>

namespace {

struct RegionBuffer {
    std::vector<std::uint8_t> pixels;
    std::int32_t width{0};
    std::int32_t height{0};
    std::int32_t stride{0};
    std::int32_t faces{0};
};

RegionBuffer theRegion;

// Faces seen where RegionAt looks (every column but the first, every row but the last):
// answers how many (n) when exactly faces 0..n-1 appear, else -1.
std::int32_t CountFacesWithoutGaps(const RegionBuffer& region) {
    std::bitset<kMaxFaces> seen;
    for (std::int32_t r = 0; r + 1 < region.height; ++r) {
        const std::uint8_t* row = region.pixels.data() + static_cast<std::size_t>(r) * region.stride;
        for (std::int32_t c = 1; c < region.width; ++c) {
            const std::int32_t face = row[c] - kFirstFaceValue;
            if (face >= 0 && face < kMaxFaces) {
                seen.set(static_cast<std::size_t>(face));
            }
        }
    }
    const auto count = static_cast<std::int32_t>(seen.count());
    // With n distinct faces seen, a gap exists exactly when one of 0..n-1 is absent: faces 0, 1
    // and 3 give a count of 3, and face 2 fails the test.
    for (std::int32_t f = 0; f < count; ++f) {
        if (!seen.test(static_cast<std::size_t>(f))) {
            return -1;
        }
    }
    return count;
}

} // namespace

bool LoadRegionPicture(std::int16_t picture) {
    // Clearing the size before anything can fail means each early return leaves an empty buffer,
    // not the previous picture.
    theRegion.width = theRegion.height = theRegion.stride = theRegion.faces = 0;
    if (SpriteLoad(picture) == 0) {
        return false;
    }
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(picture, &width, &height);
    const std::uint8_t* bits = SpriteGetBits(picture);
    const std::int16_t stride = SpriteGetStride(picture);
    if (bits == nullptr || width <= 0 || height <= 0 || stride < width) {
        SpriteReleaseBits(picture);
        return false;
    }
    // Rows are copied with their padding, so later offsets must use stride, not width.
    theRegion.pixels.assign(bits, bits + static_cast<std::size_t>(height) * stride);
    SpriteReleaseBits(picture);
    theRegion.width = width;
    theRegion.height = height;
    theRegion.stride = stride;
    const std::int32_t faces = CountFacesWithoutGaps(theRegion);
    if (faces < 0) {
        theRegion.width = theRegion.height = theRegion.stride = 0;
        return false;
    }
    theRegion.faces = faces;
    return true;
}

void FreeRegionBuffer() {
    theRegion = RegionBuffer{};
}

std::int32_t RegionAt(std::int32_t x, std::int32_t y) {
    const std::int32_t column = x - kNetLeft;
    const std::int32_t row = kNetTopY - y;
    // Point (87, 424) is column 1, row 0 and passes; x = 86 gives column 0 and is refused. In an
    // empty buffer no column passes, so the pixels are not touched.
    if (column <= 0 || column >= theRegion.width || row < 0 || row + 1 >= theRegion.height) {
        return -1;
    }
    const std::int32_t face =
        theRegion.pixels[static_cast<std::size_t>(row) * theRegion.stride + column] - kFirstFaceValue;
    return face >= 0 && face < theRegion.faces ? face : -1;
}

const std::uint8_t* RegionRow(std::int32_t row) {
    if (row < 0 || row + 1 >= theRegion.height) {
        return nullptr;
    }
    return theRegion.pixels.data() + static_cast<std::size_t>(row) * theRegion.stride;
}

std::int32_t RegionWidth() {
    return theRegion.width;
}

std::int32_t RegionHeight() {
    return theRegion.height;
}

std::int32_t RegionFaceCount() {
    return theRegion.faces;
}
