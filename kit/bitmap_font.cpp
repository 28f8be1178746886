/*
 * Draws and measures text with glyphs cut from a sheet picture. ItemAt splits the bytes into
 * characters and escape runs, and ForEachItem walks them for drawing and measuring alike, so both
 * agree on where an item begins and ends. Text drawing fetches the target's and the sheet's pixels
 * through Surfaces, then moves the pen along item by item. SetTarget must have named a picture
 * first, or nothing is drawn, and glyphs and pictures are clipped to that target.
 */
#include "kit/bitmap_font.h"

#include "platform/little_endian.h"

#include <algorithm>

namespace kit {

TextBytes ItemAt(TextBytes text, std::size_t pos, int escapeCount) {
    if (pos >= text.size()) {
        return {};
    }
    // With an escape count of 2, bytes 254 and 255 start a run and all lower ones are characters.
    if (text[pos] < 256 - escapeCount) {
        return text.subspan(pos, 1);
    }
    if (pos + 1 >= text.size()) {
        return {}; // an escape byte without its length
    }
    // The length byte does not count the escape byte, hence the 1: an inline picture has length
    // byte 5 and takes 6 bytes in all.
    const std::size_t length = std::size_t{text[pos + 1]} + 1;
    if (pos + length > text.size()) {
        return {}; // a run cut off by the end of the text
    }
    // A length byte of 0 would give a run of 1 byte and leave the length byte to be read as a
    // character, so a run takes at least 2.
    return text.subspan(pos, std::max<std::size_t>(length, 2));
}

namespace {

// A signed 16-bit payload field of a run; 0 when the run is too short to hold it.
std::int16_t RunField(TextBytes run, std::size_t offset) {
    return platform::LittleEndianReader(run).I16(offset);
}

// Offsets count from the escape byte, so the payload starts at 2. A run of only 4 bytes has a
// descent, but its picture id reads as 0.
std::int16_t RunDescent(TextBytes run) {
    return RunField(run, 2);
}

std::int16_t RunPicture(TextBytes run) {
    return RunField(run, 4);
}

// Walks n items of a text.
template <typename Visit>
void ForEachItem(TextBytes text, std::int32_t n, int escapeCount, Visit visit) {
    // n counts items, not bytes. If it is larger than the number of items, as when DrawString
    // passes the byte length of a text with runs, the walk ends at the first empty item.
    std::size_t pos = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        const TextBytes item = ItemAt(text, pos, escapeCount);
        if (item.empty()) {
            return;
        }
        visit(item);
        pos += item.size();
    }
}

} // namespace

} // namespace kit

using kit::ForEachItem;

CBitmapFont::CBitmapFont(std::int16_t sheetId, std::int16_t nominalSize, std::int16_t letterSpacing)
    : m_sheetId(sheetId), m_letterSpacing(letterSpacing), m_nominalSize(nominalSize) {
    m_characters = kit::StringListText(sheetId, 1, kMaxCharacters);
    const auto* chars = reinterpret_cast<const std::uint8_t*>(m_characters.data());
    m_layout = kit::ReadGlyphSheet(kit::PicturePixels(sheetId), {chars, m_characters.size()});
    m_currentColour = m_layout.ink;
}

void CBitmapFont::SetTarget(std::int16_t pictureId) {
    m_targetId = pictureId;
}

// Only a missing target answers false. A missing or changed sheet comes back empty with true, so
// glyphs are skipped while inline pictures are still drawn and the pen still moves.
bool CBitmapFont::Surfaces(PictureBits& target, PictureBits& sheet) const {
    if (m_targetId == -1) {
        return false;
    }
    // The sheet first: fetching it marks it the most recently used picture, so loading the
    // target (when it is not a picture the program made) purges other pictures before it.
    sheet = kit::PicturePixels(m_sheetId);
    target = kit::PicturePixels(m_targetId);
    // The glyph offsets hold only for the sheet they were read from.
    const bool sheetMatches = sheet && sheet.width == m_layout.sheetWidth &&
                              sheet.height == m_layout.sheetHeight &&
                              sheet.stride == m_layout.sheetStride;
    if (!sheetMatches) {
        sheet = {};
    }
    return static_cast<bool>(target);
}

void CBitmapFont::DrawGlyph(std::uint8_t character) {
    PictureBits target;
    PictureBits sheet;
    if (Surfaces(target, sheet)) {
        DrawGlyphInto(target, sheet, character);
    }
}

void CBitmapFont::DrawGlyphInto(const PictureBits& target, const PictureBits& sheet,
                                std::uint8_t character) {
    const GlyphMetrics& g = m_layout.glyphs[character];
    if (!g.defined || !sheet) {
        return;
    }
    const bool ownColours = m_currentColour == m_layout.ink;
    const std::int32_t glyphTop = m_penY - g.ascent;
    const std::int32_t glyphBottom = glyphTop + g.height; // just below
    const bool opaque = m_backgroundColour != 0;
    std::int32_t top = glyphTop;
    std::int32_t rows = g.height;
    std::int32_t columns = g.advance;
    // An opaque cell spans the line's height and the letter spacing, not just the glyph, so old
    // pixels around a small glyph are covered. With the pen at 50, largest ascent 10 and line
    // height 14, it fills rows 40 to 52.
    if (opaque) {
        top = m_penY - m_layout.largestAscent;
        rows = m_layout.lineHeight - 1;
        columns = g.advance + m_letterSpacing;
    }
    // Only the loop bounds are clipped, so x - m_penX still finds the right glyph column: with the
    // pen at -3, drawing starts at x 0 with glyph column 3.
    const std::int32_t x0 = std::max<std::int32_t>(m_penX, 0);
    const std::int32_t x1 = std::min<std::int32_t>(m_penX + columns, target.width);
    const std::int32_t y0 = std::max<std::int32_t>(top, 0);
    const std::int32_t y1 = std::min<std::int32_t>(top + rows, target.height);
    for (std::int32_t y = y0; y < y1; ++y) {
        std::uint8_t* out = target.Row(y);
        // Outside the glyph's own rows the sheet pointer is null; p is then 0 without reading it,
        // and only the background is painted.
        const bool glyphRow = y >= glyphTop && y < glyphBottom;
        const std::uint8_t* in =
            glyphRow ? sheet.pixels + g.offset + static_cast<std::ptrdiff_t>(y - glyphTop) * sheet.stride : nullptr;
        for (std::int32_t x = x0; x < x1; ++x) {
            const bool glyphColumn = x < m_penX + g.advance;
            const std::uint8_t p = glyphRow && glyphColumn ? in[x - m_penX] : 0;
            if (p != 0) {
                out[x] = ownColours ? p : m_currentColour;
            } else if (opaque) {
                out[x] = m_backgroundColour;
            }
        }
    }
}

void CBitmapFont::DrawItem(const PictureBits& target, const PictureBits& sheet, TextBytes item) {
    const std::uint8_t code = item[0];
    if (!IsEscape(code)) {
        DrawGlyphInto(target, sheet, code);
        m_penX = static_cast<std::int16_t>(m_penX + m_layout.glyphs[code].advance + m_letterSpacing);
    } else if (code == kit::kEscapeFixedSpace) {
        m_penX = static_cast<std::int16_t>(m_penX + kit::RunField(item, 2) + m_letterSpacing);
    } else if (code == kit::kEscapeInlinePicture) {
        // DrawInlinePicture has already moved the pen by the picture's width, so only the letter
        // spacing is added here.
        DrawInlinePicture(item);
        m_penX = static_cast<std::int16_t>(m_penX + m_letterSpacing);
    } else {
        // No advance is added for other codes: an override of DrawEscape has to move the pen
        // itself, by its measured width plus the letter spacing, to agree with Measure.
        DrawEscape(item);
    }
}

void CBitmapFont::DrawItems(TextBytes text, std::int32_t n) {
    PictureBits target;
    PictureBits sheet;
    if (!Surfaces(target, sheet)) {
        return;
    }
    ForEachItem(text, n, m_escapeCount, [&](TextBytes item) {
        DrawItem(target, sheet, item);
        if (IsEscape(item[0])) {
            Surfaces(target, sheet); // an inline picture may have loaded pixels
        }
    });
}

void CBitmapFont::DrawJustified(TextBytes text, std::int32_t n, std::int16_t lineWidth) {
    std::int32_t spaces = 0;
    ForEachItem(text, n, m_escapeCount, [&](TextBytes item) {
        // An escape run has at least 2 bytes, so a space byte inside a payload is not counted.
        spaces += item.size() == 1 && item[0] == ' ' ? 1 : 0;
    });
    // With no space there is nothing to widen, and the division below would be by zero; the line
    // keeps its natural width.
    if (spaces == 0) {
        DrawItems(text, n);
        return;
    }
    PictureBits target;
    PictureBits sheet;
    if (!Surfaces(target, sheet)) {
        return;
    }
    // The width all spaces share is the line less everything but their own advances. For a line of
    // 100, a natural width of 91 and two spaces of advance 4, it is 100 + 8 - 91 = 17: the first
    // space gets 8 and the last 9.
    const std::int32_t extra =
        lineWidth + spaces * m_layout.glyphs[' '].advance - MeasureWidth(text, n);
    const std::int32_t share = extra / spaces;
    std::int32_t seen = 0;
    ForEachItem(text, n, m_escapeCount, [&](TextBytes item) {
        if (item.size() == 1 && item[0] == ' ') {
            ++seen;
            const std::int32_t step = seen < spaces ? share : extra - (spaces - 1) * share;
            // The space's own advance is already part of step, so it is not added again.
            m_penX = static_cast<std::int16_t>(m_penX + m_letterSpacing + step);
            return;
        }
        DrawItem(target, sheet, item);
        if (IsEscape(item[0])) {
            Surfaces(target, sheet);
        }
    });
}

CBitmapFont::ItemSize CBitmapFont::Measure(TextBytes text, std::int32_t n) const {
    ItemSize size;
    std::int32_t width = 0;
    std::int32_t count = 0;
    ForEachItem(text, n, m_escapeCount, [&](TextBytes item) {
        ItemSize one;
        if (IsEscape(item[0])) {
            one = GetEscapeSize(item);
        } else {
            const GlyphMetrics& g = m_layout.glyphs[item[0]];
            one = {g.height, g.advance, g.descent};
        }
        size.height = std::max(size.height, one.height);
        width += one.width + m_letterSpacing;
        ++count;
    });
    // Spacing was added after every item, so the last one is taken off: three items of width 5
    // with spacing 1 give 18 - 1 = 17. The descent is left at 0; MaxDescent finds it.
    size.width = static_cast<std::int16_t>(count == 0 ? 0 : width - m_letterSpacing);
    return size;
}

std::int16_t CBitmapFont::MaxDescent(TextBytes text, std::int32_t n) const {
    std::int16_t largest = 0;
    bool any = false;
    ForEachItem(text, n, m_escapeCount, [&](TextBytes item) {
        std::int16_t descent = 0;
        if (item[0] == kit::kEscapeInlinePicture) {
            descent = kit::RunDescent(item);
        } else if (!IsEscape(item[0])) {
            descent = m_layout.glyphs[item[0]].descent;
        }
        // The first item sets the value outright, so descents of -3 and -1 answer -1 rather than
        // 0.
        largest = any ? std::max(largest, descent) : descent;
        any = true;
    });
    return largest;
}

CBitmapFont::ItemSize CBitmapFont::GetEscapeSize(TextBytes run) const {
    if (run.empty()) {
        return {};
    }
    if (run[0] == kit::kEscapeFixedSpace) {
        return {0, kit::RunField(run, 2), 0};
    }
    if (run[0] == kit::kEscapeInlinePicture) {
        const PictureBits picture = kit::PicturePixels(kit::RunPicture(run));
        return {static_cast<std::int16_t>(picture.height), static_cast<std::int16_t>(picture.width),
                kit::RunDescent(run)};
    }
    return MeasureEscape(run);
}

void CBitmapFont::DrawInlinePicture(TextBytes run) {
    const std::int16_t picture = kit::RunPicture(run);
    BlitPicture(m_penX, m_penY, picture, kit::RunDescent(run), false);
    m_penX = static_cast<std::int16_t>(m_penX + kit::PicturePixels(picture).width);
}

void CBitmapFont::BlitPicture(std::int16_t x, std::int16_t baselineY, std::int16_t pictureId,
                              std::int16_t descent, bool opaque) {
    if (m_targetId == -1) {
        return;
    }
    const PictureBits source = kit::PicturePixels(pictureId);
    const PictureBits target = kit::PicturePixels(m_targetId);
    if (!source || !target) {
        return;
    }
    const std::int32_t left = x;
    // The picture's last row lies descent rows below the baseline: baseline 50, descent 2 and
    // height 10 give rows 43 to 52.
    const std::int32_t top = baselineY + descent - source.height + 1;
    const std::int32_t x0 = std::max<std::int32_t>(left, 0);
    const std::int32_t x1 = std::min<std::int32_t>(left + source.width, target.width);
    const std::int32_t y0 = std::max<std::int32_t>(top, 0);
    const std::int32_t y1 = std::min<std::int32_t>(top + source.height, target.height);
    for (std::int32_t y = y0; y < y1; ++y) {
        // Shifted by left so that one column index serves both rows; col never falls below left,
        // so reading starts within the source row.
        const std::uint8_t* in = source.Row(y - top) - left;
        std::uint8_t* out = target.Row(y);
        for (std::int32_t col = x0; col < x1; ++col) {
            if (opaque || in[col] != 0) {
                out[col] = in[col];
            }
        }
    }
}

// With an escape count of 2 the only runs are 0xFE and 0xFF, which DrawItem and GetEscapeSize
// handle themselves, so they call neither hook.
void CBitmapFont::DrawEscape(TextBytes) {}

CBitmapFont::ItemSize CBitmapFont::MeasureEscape(TextBytes) const {
    return {};
}
