// Reading a glyph sheet: the picture that holds a bitmap font's glyphs, with the marks that say
// where each glyph lies, and the character list that names them in sheet order.
//
// Pixel (0, 0) is the ink colour and (0, 1), when not 0, the raised-glyph marker colour. In
// column 0, from row 2 down, a non-zero pixel marks a baseline row (at most ten count); the last
// counted mark's colour is the separator colour. Along a baseline row, from column 1, every
// maximal run of non-separator pixels closed by a separator on its right is one glyph, as wide
// as the run. In the glyph's rightmost column a separator above marks the row above its top and
// one below the row below its bottom; a marker pixel met before the upper separator (walking up
// from the baseline row) makes a raised glyph: its rows are those between separator and marker.
#pragma once

#include "kit/stage_calls.h"

#include <array>
#include <cstdint>
#include <span>

namespace kit {

constexpr int kMaxBaselineRows = 10;

// Where one character's glyph lies on the sheet and how it sits on the baseline.
struct GlyphMetrics {
    bool defined{false};
    bool raised{false};
    std::int16_t height{0};  // rows drawn
    std::int16_t advance{0}; // width of the glyph's cell
    std::int16_t ascent{0};  // rows above the baseline row
    std::int16_t descent{0}; // rows below the baseline row
    std::int32_t offset{0};  // byte offset of the glyph's top-left pixel in the sheet's pixels
};

struct GlyphSheetLayout {
    std::uint8_t ink{0};
    std::array<GlyphMetrics, 256> glyphs{};
    // Over the character codes 0 to 254: the largest ascent, the line height (largest ascent +
    // the largest height - ascent + 1) and the largest descent of the glyphs that are not raised.
    std::int16_t largestAscent{0};
    std::int16_t lineHeight{0};
    std::int16_t largestDescent{0};
    // The sheet the offsets refer to.
    std::int32_t sheetWidth{0};
    std::int32_t sheetHeight{0};
    std::int32_t sheetStride{0};
};

// Reads the sheet's marks; glyphs take the characters of the list in order. Every read stays
// inside the sheet: a run that reaches the right edge is no glyph, a glyph whose separator is
// missing ends at the sheet's edge, and glyphs beyond the end of the character list are left
// out. An empty sheet defines nothing.
GlyphSheetLayout ReadGlyphSheet(const PictureBits& sheet, std::span<const std::uint8_t> chars);

} // namespace kit
