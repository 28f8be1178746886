// Glyph sheets: the picture and the character list of a bitmap font, drawn from a TrueType or
// OpenType face with FreeType. One manifest line
//
//   GLY  ID  @name.glyphs
//
// makes two items with that id: the sheet picture (SPR) and its character list (IST, string 1).
// The source names the face and how to draw it, one setting a line (a line starting with '#' is a comment):
//
//   face       path of the font file (relative to the source, or absolute)
//   size       pixel size of the em, 6..96
//   ink        palette index of the darkest glyph pixels
//   ramp       optional palette indices, darkest first, for edge pixels of lower coverage;
//              without a ramp the glyphs are drawn 1-bit (every pixel ink or nothing)
//   separator  palette index of the separators and baseline marks (default 250)
//   marker     palette index of the raised-glyph marker (default 251)
//   chars      "the characters", in the Windows character set (\xHH for bytes above 0x7F)
//   draw       "c" "d": character c of the list is drawn as character d (a font's own signs
//              on bytes the character set gives to other characters); one line each
//
// Sheet layout, as the kit's font reads it: pixel (0, 0) is the ink colour and (0, 1) the
// raised-glyph marker; column 0 marks each baseline row (at most ten) in the separator colour.
// Along a baseline row, from column 1, each glyph is a run of non-separator pixels as wide as
// its advance, closed by a separator. In a glyph's rightmost column a separator sits on the row
// above its top and one on the row below its bottom; a glyph drawn wholly above the baseline is
// a raised glyph: a marker pixel on the row below its bottom takes the place of the lower
// separator.
#pragma once

#include "tools/item_encoder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace resbuild {

// One glyph ready to be placed: `pixels` holds rows x width palette indices (0 = nothing).
struct SheetGlyph {
    std::int32_t width{1}; // the advance: the glyph's cell width on the sheet, at least 1
    std::int32_t rows{0};
    // Rows of the glyph above the baseline row (the baseline row is the bottom row of a glyph
    // that sits on the line); negative for a glyph that starts below it.
    std::int32_t top{0};
    std::vector<std::uint8_t> pixels;
};

struct SheetColours {
    std::uint8_t ink{0};
    std::uint8_t separator{250};
    std::uint8_t marker{251};
};

// A laid-out sheet: width x height pixels in rows of SpriteStride(width) bytes, top-down.
struct GlyphSheet {
    std::int32_t width{0};
    std::int32_t height{0};
    std::vector<std::uint8_t> rows;
    std::string error;
};

// The most baseline rows a sheet may have, and the longest character list.
constexpr int kMaxSheetRows = 10;
constexpr std::size_t kMaxSheetChars = 259;

// Lays the glyphs out in sheet order on as few baseline rows as fit a sheet of about
// `targetWidth` pixels (wider when ten rows would not hold them).
GlyphSheet LayOutGlyphSheet(const std::vector<SheetGlyph>& glyphs, const SheetColours& colours,
                            std::int32_t targetWidth = 512);

EncodeResult EncodeGlyphSheet(const ItemSource& source, const BuiltItems& built);

} // namespace resbuild
