/*
 * Builds a bitmap font from a typeface: an 8-bit sheet of glyph cells and the list of characters
 * they stand for. EncodeGlyphSheet runs three steps and stops at the first that reports an error:
 * ParseSource reads and checks the settings, RenderGlyphs draws the characters as palette indexes,
 * and LayOutGlyphSheet packs them into rows. Characters, glyphs and placements share one order, so
 * position i means the same character in each. On the sheet, index 0 is blank, and separator and
 * marker pixels delimit the cells, so ParseSource keeps those colours apart from the glyph
 * colours.
 */
#include "tools/glyph_sheet_items.h"

#include "tools/sprite_items.h"
#include "tools/string_list_items.h"
#include "tools/text_scanner.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <optional>
#include "tools/freetype_glyphs.h"

namespace resbuild {

namespace {

constexpr std::int32_t kMaxSide = 4096;

// Bytes in one row of 8-bit pixels, rounded up to a multiple of four: width 5 gives 71 / 32 * 4 =
// 8.
std::int32_t Stride(std::int32_t width) {
    return (width * 8 + 31) / 32 * 4;
}

// Where one glyph lands: its cell's first column and the baseline row it sits on.
struct Placement {
    std::int32_t x{0};
    std::int32_t row{0};
};

std::int32_t Ascent(const SheetGlyph& g) {
    return std::max(g.top, 0);
}

// Rows below the baseline row. A glyph's top is the distance from its first row down to the
// baseline row, so 8 rows with top 5 leave 2 below; a glyph ending on or above that row gives 0.
std::int32_t Descent(const SheetGlyph& g) {
    return std::max(g.rows - 1 - g.top, 0);
}

// True for ink that ends above the baseline row, such as 3 rows with top 8. A glyph without rows
// is not raised.
bool IsRaised(const SheetGlyph& g) {
    return g.rows > 0 && g.rows - 1 < g.top;
}

// Fills rows greedily up to `width` columns; the number of baseline rows used.
int AssignRows(const std::vector<SheetGlyph>& glyphs, std::int32_t width,
               std::vector<Placement>& placements, std::int32_t& widest) {
    placements.assign(glyphs.size(), {});
    int row = 0;
    std::int32_t x = 1;
    widest = 1;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const std::int32_t cell = glyphs[i].width + 1; // the glyph and its closing separator
        // The x > 1 test lets a glyph wider than the limit take a row without leaving an empty one
        // before it; widest then exceeds width. With width 10, glyphs of 4, 3 and 4 columns move x
        // to 6, then 10, and the third starts the next row.
        if (x > 1 && x + cell > width) {
            ++row;
            x = 1;
        }
        placements[i] = {x, row};
        x += cell;
        widest = std::max(widest, x);
    }
    return glyphs.empty() ? 0 : row + 1;
}

// Does no bounds check: x and y must lie inside the sheet, whose width and rows must already be
// set.
void Put(GlyphSheet& sheet, std::int32_t x, std::int32_t y, std::uint8_t value) {
    sheet.rows[static_cast<std::size_t>(y) * Stride(sheet.width) + x] = value;
}

} // namespace

GlyphSheet LayOutGlyphSheet(const std::vector<SheetGlyph>& glyphs, const SheetColours& colours,
                            std::int32_t targetWidth) {
    GlyphSheet sheet;
    std::int32_t maxAscent = 0;
    std::int32_t maxDescent = 0;
    std::int32_t total = 1;
    for (const SheetGlyph& g : glyphs) {
        if (g.width < 1 || g.rows < 0 ||
            g.pixels.size() != static_cast<std::size_t>(g.rows) * g.width) {
            sheet.error = "a glyph's size does not match its pixels";
            return sheet;
        }
        maxAscent = std::max(maxAscent, Ascent(g));
        maxDescent = std::max(maxDescent, Descent(g));
        total += g.width + 1;
    }

    std::vector<Placement> placements;
    std::int32_t width = std::max(targetWidth, 2);
    std::int32_t widest = 1;
    // Too many rows means the sheet is too narrow. total is the width of all glyphs on a single
    // row, so widening ends at the latest once width reaches it.
    while (AssignRows(glyphs, width, placements, widest) > kMaxSheetRows) {
        width = std::max(width * 2, total / kMaxSheetRows + 2);
    }
    const int rowCount = AssignRows(glyphs, width, placements, widest);

    // Each band holds the upper separators, the glyph rows and the lower separators.
    const std::int32_t firstBaseline = std::max(2, maxAscent + 1);
    // One baseline row, the largest ascent and descent, and a separator row on either side. With
    // ascent 9 and descent 2 the band is 14 rows: baselines fall on rows 10 and 24, the first
    // band's lower separators on 13 and the second's upper ones no higher than 14, so bands do not
    // overlap. Two bands give a height of 28.
    const std::int32_t band = maxAscent + maxDescent + 3;
    sheet.width = widest;
    sheet.height = std::max(firstBaseline + (rowCount - 1) * band + maxDescent + 2, 3);
    if (sheet.width > kMaxSide || sheet.height > kMaxSide) {
        sheet.error = "the glyphs do not fit a sheet of 4096 x 4096 pixels";
        return sheet;
    }
    sheet.rows.assign(static_cast<std::size_t>(Stride(sheet.width)) * sheet.height, 0);
    // Column 0 holds no glyph, and the first baseline is at least row 2, so these two pixels are
    // not overwritten. The minimum height of 3 leaves room for them even with no glyphs.
    Put(sheet, 0, 0, colours.ink);
    Put(sheet, 0, 1, colours.marker);

    for (int row = 0; row < rowCount; ++row) {
        const std::int32_t baseline = firstBaseline + row * band;
        Put(sheet, 0, baseline, colours.separator);
        // Separators close every glyph; those beyond the last glyph of the row keep the rest of
        // the row from reading as a glyph.
        for (std::int32_t x = 1; x < sheet.width; ++x) {
            Put(sheet, x, baseline, colours.separator);
        }
    }
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const SheetGlyph& g = glyphs[i];
        const std::int32_t baseline = firstBaseline + placements[i].row * band;
        const std::int32_t left = placements[i].x;
        const std::int32_t right = left + g.width - 1;
        // The cell's baseline row is glyph (or blank) pixels, never separators.
        for (std::int32_t x = left; x <= right; ++x) {
            Put(sheet, x, baseline, 0);
        }
        const std::int32_t topRow = baseline - g.top;
        for (std::int32_t y = 0; y < g.rows; ++y) {
            for (std::int32_t x = 0; x < g.width; ++x) {
                Put(sheet, left + x, topRow + y, g.pixels[static_cast<std::size_t>(y) * g.width + x]);
            }
        }
        // The marks sit in the cell's last column. With the baseline on row 10, a raised glyph of
        // 3 rows and top 8 fills rows 2 to 4, with the separator on row 1 and the marker on row 5.
        // One of 8 rows and top 5 fills rows 5 to 12, with separators on rows 4 and 13.
        if (IsRaised(g)) {
            Put(sheet, right, topRow - 1, colours.separator);
            Put(sheet, right, topRow + g.rows, colours.marker);
        } else {
            Put(sheet, right, baseline - Ascent(g) - 1, colours.separator);
            Put(sheet, right, baseline + Descent(g) + 1, colours.separator);
        }
    }
    return sheet;
}

namespace {

struct SheetSource {
    std::filesystem::path face;
    int size{0};
    SheetColours colours;
    std::vector<std::uint8_t> ramp;
    std::string chars;
    // The character each byte of the list is drawn as (itself unless a draw line says).
    std::array<std::uint8_t, 256> drawAs{};
    bool hasInk{false};
};

// Index 0 is refused because it is the sheet's blank background.
std::optional<std::uint8_t> ReadIndex(TextScanner& scanner, std::string& error) {
    const auto value = scanner.NextInt(1, 255);
    if (!value) {
        error = scanner.Error();
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(*value);
}

std::string ParseSource(const ItemSource& source, SheetSource& out) {
    for (std::size_t i = 0; i < out.drawAs.size(); ++i) {
        out.drawAs[i] = static_cast<std::uint8_t>(i);
    }
    LineReader lines(source.text);
    std::string_view line;
    while (lines.Next(line)) {
        TextScanner scanner(line);
        const std::string key(scanner.NextWord());
        std::string error;
        if (key == "face") {
            out.face = std::filesystem::path(std::string(scanner.NextWord()));
            if (out.face.empty()) {
                error = "face needs a font file";
            } else if (out.face.is_relative() && !source.file.empty()) {
                // A relative font path is taken from the folder of the source file, not from the
                // working directory.
                out.face = source.file.parent_path() / out.face;
            }
        } else if (key == "size") {
            const auto size = scanner.NextInt(6, 96);
            error = size ? "" : scanner.Error();
            out.size = static_cast<int>(size.value_or(0));
        } else if (key == "ink") {
            const auto ink = ReadIndex(scanner, error);
            out.colours.ink = ink.value_or(0);
            out.hasInk = ink.has_value();
        } else if (key == "separator") {
            out.colours.separator = ReadIndex(scanner, error).value_or(0);
        } else if (key == "marker") {
            out.colours.marker = ReadIndex(scanner, error).value_or(0);
        } else if (key == "ramp") {
            // A second ramp line replaces the first. Shade expects the steps from strongest to
            // weakest, and an empty ramp selects 1-bit drawing.
            out.ramp.clear();
            while (error.empty() && !scanner.AtEnd()) {
                if (const auto index = ReadIndex(scanner, error)) {
                    out.ramp.push_back(*index);
                }
            }
        } else if (key == "draw") {
            const auto byte = scanner.NextQuoted();
            const auto as = byte ? scanner.NextQuoted() : std::nullopt;
            if (!as) {
                error = scanner.Error();
            } else if (byte->size() != 1 || as->size() != 1) {
                error = "draw takes one character and the one it is drawn as";
            } else {
                // The unsigned casts keep bytes from 0x80 up from becoming negative indexes where
                // char is signed.
                out.drawAs[static_cast<std::uint8_t>((*byte)[0])] = static_cast<std::uint8_t>((*as)[0]);
            }
        } else if (key == "chars") {
            const auto chars = scanner.NextQuoted();
            error = chars ? "" : scanner.Error();
            out.chars = chars.value_or("");
        } else {
            error = "unknown setting '" + key + "'";
        }
        if (error.empty() && !scanner.AtEnd()) {
            error = "unexpected text after " + key;
        }
        if (!error.empty()) {
            return "line " + std::to_string(lines.LineNumber()) + ": " + error;
        }
    }

    if (out.face.empty() || out.size == 0 || !out.hasInk || out.chars.empty()) {
        return "a glyph sheet needs face, size, ink and chars";
    }
    if (out.chars.size() > kMaxSheetChars) {
        return "at most 259 characters fit a font's character list";
    }
    bool seen[256] = {};
    for (const char c : out.chars) {
        const auto byte = static_cast<std::uint8_t>(c);
        if (byte == 0 || byte == 0xFE || byte == 0xFF) {
            return "the bytes 0x00, 0xFE and 0xFF cannot be characters of a font";
        }
        if (seen[byte]) {
            return "a character is listed twice";
        }
        seen[byte] = true;
    }
    const std::uint8_t marks[] = {out.colours.separator, out.colours.marker};
    for (const std::uint8_t mark : marks) {
        // A mark sharing a colour with a glyph pixel could not be told from it on the sheet.
        if (mark == out.colours.ink || std::count(out.ramp.begin(), out.ramp.end(), mark) != 0) {
            return "the separator and marker colours must differ from the glyph colours";
        }
    }
    if (out.colours.separator == out.colours.marker) {
        return "the separator and marker colours must differ";
    }
    return {};
}

// The palette index of a coverage value (0..255): ink at full coverage, the ramp's steps below
// it, nothing at none.
std::uint8_t Shade(std::uint8_t coverage, const SheetSource& source) {
    const int levels = static_cast<int>(source.ramp.size()) + 1;
    // Rounds to the nearest step. With three ramp colours there are four levels above blank:
    // coverage 31 gives 0 and stays blank, 32 gives 1 and takes ramp[2], 128 gives 2 and takes
    // ramp[1], 255 gives 4 and is ink.
    const int level = (coverage * levels + 127) / 255;
    if (level == 0) {
        return 0;
    }
    if (level >= levels) {
        return source.colours.ink;
    }
    return source.ramp[static_cast<std::size_t>(levels - 1 - level)];
}

// Draws each character of the list with FreeType: 8-bit coverage shaded into the ramp, or the
// face's 1-bit rendering when there is no ramp.
std::string RenderGlyphs(const SheetSource& source, std::vector<SheetGlyph>& glyphs) {
    std::string error;
    const std::unique_ptr<GlyphFace> face = GlyphFace::Open(source.face, source.size, false, &error);
    if (face == nullptr) {
        return error;
    }
    const bool mono = source.ramp.empty();
    for (const char c : source.chars) {
        const auto byte = static_cast<std::uint8_t>(c);
        const std::optional<DrawnGlyph> drawn = face->Draw(source.drawAs[byte], mono);
        // One missing character fails the whole sheet, since leaving it out would shift the later
        // glyphs against the list.
        if (!drawn) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "0x%02X", byte);
            return std::string("the font has no glyph for the character ") + hex;
        }
        // Ink that reaches left of the pen or past the advance widens the cell.
        const std::int32_t cellLeft = std::min(0, drawn->left);
        // With left -1, bitmap width 6 and advance 5 the cell runs from -1 to 5, which is 6
        // columns, and the pixels start at its first column.
        const std::int32_t cellRight = std::max(drawn->advance, drawn->left + drawn->width);
        SheetGlyph glyph;
        // The minimum of 1 covers a blank glyph with no advance; the layout rejects a glyph
        // without columns.
        glyph.width = std::max(cellRight - cellLeft, 1);
        glyph.rows = drawn->rows;
        // FreeType counts the rows above the baseline, while the layout wants the distance to the
        // baseline row itself: a top of 9 becomes 8.
        glyph.top = drawn->top - 1;
        glyph.pixels.assign(static_cast<std::size_t>(glyph.rows) * glyph.width, 0);
        for (std::int32_t y = 0; y < glyph.rows; ++y) {
            for (std::int32_t x = 0; x < drawn->width; ++x) {
                const std::uint8_t coverage =
                    drawn->coverage[static_cast<std::size_t>(y) * drawn->width + x];
                const std::uint8_t value =
                    mono ? (coverage != 0 ? source.colours.ink : 0) : Shade(coverage, source);
                glyph.pixels[static_cast<std::size_t>(y) * glyph.width + x + drawn->left -
                             cellLeft] = value;
            }
        }
        glyphs.push_back(std::move(glyph));
    }
    return {};
}

} // namespace

EncodeResult EncodeGlyphSheet(const ItemSource& source, const BuiltItems&) {
    SheetSource sheetSource;
    if (std::string error = ParseSource(source, sheetSource); !error.empty()) {
        return EncodeResult::Fail("GLY: " + error);
    }
    std::vector<SheetGlyph> glyphs;
    if (std::string error = RenderGlyphs(sheetSource, glyphs); !error.empty()) {
        return EncodeResult::Fail("GLY: " + error);
    }
    const GlyphSheet sheet = LayOutGlyphSheet(glyphs, sheetSource.colours);
    if (!sheet.error.empty()) {
        return EncodeResult::Fail("GLY: " + sheet.error);
    }
    EncodeResult result;
    result.items.push_back(
        {"SPR", SprItemBytes(sheet.width, sheet.height, sheet.rows, SprPacking::Smaller)});
    // Holds the listed bytes, not the ones a draw line put in their place, in the order of the
    // cells.
    result.items.push_back({"IST", StringListBytes({sheetSource.chars})});
    // An updated font package changes the sheets.
    result.inputs.push_back(sheetSource.face);
    return result;
}

} // namespace resbuild
