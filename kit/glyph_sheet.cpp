/*
 * Turns the marks on a glyph sheet into a table of metrics indexed by character code.
 * ReadGlyphSheet checks the sheet's dimensions, ReadGlyphs finds the baseline rows and splits each
 * into runs, MeasureGlyph works out the vertical extent of one run, and Summarise derives the line
 * metrics from the finished table. No pixels are copied: each glyph keeps an offset into the
 * sheet, so the sheet's pixels are still needed for drawing.
 */
#include "kit/glyph_sheet.h"

#include <algorithm>
#include <vector>

namespace kit {

namespace {

struct SheetReader {
    const PictureBits& sheet;

    // Does no bounds check; the callers' loop limits keep x and y inside the sheet.
    std::uint8_t At(std::int32_t x, std::int32_t y) const { return sheet.Row(y)[x]; }
};

// Measures the glyph whose run ends at column `right` of baseline row `baseline`.
GlyphMetrics MeasureGlyph(const SheetReader& reader, std::int32_t left, std::int32_t right,
                          std::int32_t baseline, std::uint8_t separator, std::uint8_t marker) {
    const PictureBits& sheet = reader.sheet;
    GlyphMetrics g;
    g.defined = true;
    g.advance = static_cast<std::int16_t>(right - left + 1);

    // Walk up from the baseline row to the upper separator, or to the sheet's top edge.
    std::int32_t markerRow = -1;
    std::int32_t upper = baseline;
    while (upper >= 0) {
        const std::uint8_t p = reader.At(right, upper);
        if (p == separator) {
            break;
        }
        // Only the marker nearest the baseline counts. A marker colour of 0 means the sheet has
        // none, so pixels of value 0 are not taken for one.
        if (marker != 0 && p == marker && markerRow < 0) {
            markerRow = upper;
        }
        --upper;
    }
    // upper is the separator's row, or -1 when the walk ran off the top.
    std::int32_t top = upper + 1;
    if (markerRow >= 0) {
        g.raised = true;
        // With the separator on row 5, the marker on row 12 and the baseline on row 20, top is 6,
        // height 6 (rows 6 to 11) and ascent 14.
        g.height = static_cast<std::int16_t>(markerRow - top);
        g.ascent = static_cast<std::int16_t>(baseline - top);
        g.descent = 0;
    } else {
        std::int32_t lower = baseline + 1;
        while (lower < sheet.height && reader.At(right, lower) != separator) {
            ++lower;
        }
        g.ascent = static_cast<std::int16_t>(baseline - top);
        g.descent = static_cast<std::int16_t>(lower - baseline - 1);
        // The 1 is the baseline row itself. Separators on rows 5 and 19 around baseline 15 give
        // ascent 9, descent 3 and height 13, rows 6 to 18.
        g.height = static_cast<std::int16_t>(g.ascent + 1 + g.descent);
    }
    g.offset = top * sheet.stride + left;
    return g;
}

void ReadGlyphs(const PictureBits& sheet, std::span<const std::uint8_t> chars,
                GlyphSheetLayout& layout) {
    layout.sheetWidth = sheet.width;
    layout.sheetHeight = sheet.height;
    layout.sheetStride = sheet.stride;
    const SheetReader reader{sheet};
    layout.ink = reader.At(0, 0);
    const std::uint8_t marker = sheet.height > 1 ? reader.At(0, 1) : 0;

    std::vector<std::int32_t> baselines;
    std::uint8_t separator = 0;
    // Starts at row 2 because rows 0 and 1 of this column hold the colours.
    for (std::int32_t y = 2; y < sheet.height && baselines.size() < kMaxBaselineRows; ++y) {
        if (const std::uint8_t mark = reader.At(0, y); mark != 0) {
            baselines.push_back(y);
            separator = mark;
        }
    }

    // Runs on across baseline rows, so the character list continues from one row to the next.
    std::size_t next = 0;
    for (const std::int32_t baseline : baselines) {
        std::int32_t x = 1;
        while (x < sheet.width && next < chars.size()) {
            if (reader.At(x, baseline) == separator) {
                ++x;
                continue;
            }
            const std::int32_t left = x;
            while (x < sheet.width && reader.At(x, baseline) != separator) {
                ++x;
            }
            if (x >= sheet.width) {
                // No character is used up here, so the first glyph of the next baseline row takes
                // it.
                break; // not closed on its right: no glyph
            }
            // x stands on the closing separator, so the glyph's last column is x - 1. A character
            // listed twice keeps its later glyph.
            layout.glyphs[chars[next++]] =
                MeasureGlyph(reader, left, x - 1, baseline, separator, marker);
        }
    }
}

// The line metrics over the character codes 0 to 254.
void Summarise(GlyphSheetLayout& layout) {
    std::int32_t below = 0;
    for (int code = 0; code < 255; ++code) {
        const GlyphMetrics& g = layout.glyphs[static_cast<std::size_t>(code)];
        if (!g.defined) {
            continue;
        }
        layout.largestAscent = std::max(layout.largestAscent, g.ascent);
        // True for every glyph that is not raised, where the difference is descent + 1; a raised
        // glyph's height never exceeds its ascent.
        if (g.height > g.ascent) {
            below = std::max<std::int32_t>(below, g.height - g.ascent);
        }
        if (!g.raised) {
            layout.largestDescent = std::max(layout.largestDescent, g.descent);
        }
    }
    // Largest ascent 9 and largest descent 3 give below 4 and a line height of 14. With no glyph
    // defined it is 1.
    layout.lineHeight = static_cast<std::int16_t>(layout.largestAscent + below + 1);
}

} // namespace

GlyphSheetLayout ReadGlyphSheet(const PictureBits& sheet, std::span<const std::uint8_t> chars) {
    GlyphSheetLayout layout;
    // Guarantees that pixel (0, 0) exists, which ReadGlyphs reads without a check of its own.
    if (sheet && sheet.width >= 1 && sheet.height >= 1 && sheet.stride >= sheet.width) {
        ReadGlyphs(sheet, chars, layout);
    }
    Summarise(layout);
    return layout;
}

} // namespace kit
