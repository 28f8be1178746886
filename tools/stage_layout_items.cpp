/*
 * Turns the stage's points, spot shapes and spot lists into item bytes. Text goes through a
 * TextScanner, which checks each number's range before it is cast to 16 bits, and the bytes are
 * appended in the order read. A spot shape can instead come from a picture, whose opaque pixels
 * give both the rectangle and the mask. Both routes write four edges and then, if needed, rows of
 * the same padded bit layout. The encoders share no state, and a fault in the input comes back as
 * a failed EncodeResult.
 */
#include "tools/stage_layout_items.h"

#include "tools/le_bytes.h"
#include "tools/sprite_items.h"
#include "tools/text_scanner.h"

#include <algorithm>
#include <limits>

namespace resbuild {

namespace {

constexpr std::int64_t kMinI16 = std::numeric_limits<std::int16_t>::min();
constexpr std::int64_t kMaxI16 = std::numeric_limits<std::int16_t>::max();

// A mask row holds (width + 7) / 8 bytes rounded up to an even count, most significant bit first.
std::size_t MaskRowBytes(std::int64_t width) {
    // Width 17 needs 3 bytes and is padded to 4; width 9 needs 2 and stays at 2.
    const std::size_t bytes = static_cast<std::size_t>((width + 7) / 8);
    return (bytes + 1) & ~std::size_t{1};
}

// Whether the picture's pixel (x, y) is inside a spot drawn on it: opaque to at least one half.
bool InsideAt(const RgbaPicture& picture, std::int32_t x, std::int32_t y) {
    // The mask loop asks for the column at right and the row at bottom, which lie beyond the
    // picture when the spot touches its edge; those pixels count as outside.
    if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) {
        return false;
    }
    const std::size_t at = (static_cast<std::size_t>(y) * picture.width + x) * 4;
    return picture.pixels[at + 3] >= 128;
}

// An SPT item from a picture laid over the picture area at game point (0, 0): the spot is the
// opaque pixels. The rectangle is their bounding box; a mask is written only when some pixel of
// the box is outside.
EncodeResult EncodeSpotShapeFromPicture(const ItemSource& source) {
    const RgbaPicture picture = ReadPicture(source);
    if (!picture.error.empty()) {
        return EncodeResult::Fail("SPT " + picture.error);
    }
    // The box starts inverted, so the first opaque pixel sets all four edges.
    std::int32_t left = picture.width;
    std::int32_t top = picture.height;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
    std::int64_t inside = 0;
    for (std::int32_t y = 0; y < picture.height; ++y) {
        for (std::int32_t x = 0; x < picture.width; ++x) {
            if (InsideAt(picture, x, y)) {
                left = std::min(left, x);
                top = std::min(top, y);
                // Right and bottom are one past the last opaque pixel: opaque columns 3 to 5 give
                // left 3 and right 6.
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
                ++inside;
            }
        }
    }
    if (inside == 0) {
        return EncodeResult::Fail("SPT picture has no opaque pixel");
    }
    EncodeResult result;
    for (const std::int32_t edge : {left, top, right, bottom}) {
        PutI16(result.bytes, static_cast<std::int16_t>(edge));
    }
    // A full box has as many opaque pixels as its area, 12 for 4 x 3, and needs no mask.
    if (inside == static_cast<std::int64_t>(right - left) * (bottom - top)) {
        return result;
    }
    // The mask reaches one column and one row past the rectangle; they stay outside.
    const std::int32_t width = right - left + 1;
    const std::int32_t height = bottom - top + 1;
    const std::size_t rowBytes = MaskRowBytes(width);
    for (std::int32_t row = 0; row < height; ++row) {
        std::vector<std::uint8_t> bits(rowBytes, 0);
        for (std::int32_t x = 0; x < width; ++x) {
            // The extra column and row hold no opaque pixel, because the bounding box already ends
            // before them.
            if (InsideAt(picture, left + x, top + row)) {
                // The leftmost pixel takes the highest bit: x = 10 sets 0x20 in byte 1.
                bits[static_cast<std::size_t>(x) / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        result.bytes.insert(result.bytes.end(), bits.begin(), bits.end());
    }
    return result;
}

} // namespace

EncodeResult EncodePoint(const ItemSource& source, const BuiltItems&) {
    TextScanner scanner(source.text);
    EncodeResult result;
    for (int i = 0; i < 2; ++i) {
        const auto value = scanner.NextInt(kMinI16, kMaxI16);
        if (!value) {
            return EncodeResult::Fail("PNT needs two numbers: " + scanner.Error());
        }
        PutI16(result.bytes, static_cast<std::int16_t>(*value));
    }
    if (!scanner.AtEnd()) {
        return EncodeResult::Fail("PNT takes two numbers only");
    }
    return result;
}

// The file name alone decides between picture and text.
EncodeResult EncodeSpotShape(const ItemSource& source, const BuiltItems&) {
    if (IsPictureFile(source.file)) {
        return EncodeSpotShapeFromPicture(source);
    }
    TextScanner scanner(source.text);
    std::int64_t edges[4] = {};
    for (auto& edge : edges) {
        const auto value = scanner.NextInt(kMinI16, kMaxI16);
        if (!value) {
            return EncodeResult::Fail("SPT needs left top right bottom: " + scanner.Error());
        }
        edge = *value;
    }
    const auto [left, top, right, bottom] = edges;
    // Equal edges are allowed and still leave a mask of one column or one row.
    if (right < left || bottom < top) {
        return EncodeResult::Fail("SPT right and bottom must not lie before left and top");
    }
    EncodeResult result;
    for (const std::int64_t edge : edges) {
        PutI16(result.bytes, static_cast<std::int16_t>(edge));
    }
    if (scanner.AtEnd()) {
        return result;
    }

    // Text masks include the right and bottom edges: "10 20 12 21" takes 2 rows of 3 characters. A
    // row "#.#" becomes the bytes 0xA0 0x00, the second being padding.
    const std::int64_t width = right - left + 1;
    const std::int64_t height = bottom - top + 1;
    const std::size_t rowBytes = MaskRowBytes(width);
    for (std::int64_t row = 0; row < height; ++row) {
        const std::string_view line = scanner.NextWord();
        // Width is at least 1 here, so an empty word is refused as well.
        if (static_cast<std::int64_t>(line.size()) != width) {
            return EncodeResult::Fail("SPT mask row " + std::to_string(row + 1) + " must have " +
                                      std::to_string(width) + " characters");
        }
        std::vector<std::uint8_t> bits(rowBytes, 0);
        for (std::size_t x = 0; x < line.size(); ++x) {
            if (line[x] == '#') {
                bits[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            } else if (line[x] != '.') {
                return EncodeResult::Fail("SPT mask rows use '#' and '.' only");
            }
        }
        result.bytes.insert(result.bytes.end(), bits.begin(), bits.end());
    }
    if (!scanner.AtEnd()) {
        return EncodeResult::Fail("SPT mask has more than " + std::to_string(height) + " rows");
    }
    return result;
}

// Order and duplicates are kept, and an empty text gives a list with count 0.
EncodeResult EncodeSpotList(const ItemSource& source, const BuiltItems&) {
    TextScanner scanner(source.text);
    std::vector<std::uint16_t> ids;
    while (!scanner.AtEnd()) {
        const auto id = scanner.NextInt(0, std::numeric_limits<std::uint16_t>::max());
        if (!id) {
            return EncodeResult::Fail("SP# spot id: " + scanner.Error());
        }
        ids.push_back(static_cast<std::uint16_t>(*id));
    }
    // The count is written as 16 bits, so more than 65535 ids would wrap it.
    if (ids.size() > std::numeric_limits<std::uint16_t>::max()) {
        return EncodeResult::Fail("SP# lists too many spots");
    }
    EncodeResult result;
    // The header word is not read by the game; it holds the number of spots.
    PutU16(result.bytes, static_cast<std::uint16_t>(ids.size()));
    for (const std::uint16_t id : ids) {
        PutU16(result.bytes, id);
    }
    return result;
}

} // namespace resbuild
