// CBitmapFont: a font whose glyphs are cut from a glyph sheet picture (see glyph_sheet.h) and
// whose character list is string 1 of the string list with the same id. It draws into a target
// picture at a pen position, measures item sequences, justifies a line over its spaces and
// draws inline pictures.
//
// Texts are sequences of items: a character byte, or an escape run that starts with 0xFE or
// 0xFF, then a length byte L counting the bytes after the escape byte, then L - 1 bytes of
// payload: 0xFF is an inline picture {i16 descent, i16 picture id}, 0xFE a fixed space
// {i16 advance}. Every text is passed with its bytes, so a run whose length reaches past them
// ends the text instead of reading beyond it.
#pragma once

#include "media/point16.h"
#include "kit/byte_string.h"
#include "kit/glyph_sheet.h"

#include <cstdint>
#include <span>
#include <string>

namespace kit {

using TextBytes = std::span<const std::uint8_t>;

constexpr std::uint8_t kEscapeFixedSpace = 0xFE;
constexpr std::uint8_t kEscapeInlinePicture = 0xFF;

// The bytes of one item: a character, or a whole escape run as far as the text holds it.
// Empty at the end of the text.
TextBytes ItemAt(TextBytes text, std::size_t pos, int escapeCount);

// The text bytes of a string.
inline TextBytes BytesOf(const CByteString& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.GetText()), static_cast<std::size_t>(s.GetLength())};
}

// An item's size, as the font measures and draws it.
struct ItemSize {
    std::int16_t height{0};
    std::int16_t width{0};
    std::int16_t descent{0};
};

} // namespace kit

class CBitmapFont {
public:
    using TextBytes = kit::TextBytes;
    using ItemSize = kit::ItemSize;
    using GlyphMetrics = kit::GlyphMetrics;
    using PictureBits = kit::PictureBits;

    // The longest character list a font reads (its buffer holds one more byte, the 0).
    static constexpr std::size_t kMaxCharacters = 259;

    // Reads the glyph sheet sheetId and its character list. A missing sheet defines nothing.
    // The game's fonts use letter spacing 1.
    CBitmapFont(std::int16_t sheetId, std::int16_t nominalSize, std::int16_t letterSpacing);
    virtual ~CBitmapFont() = default;
    CBitmapFont(const CBitmapFont&) = delete;
    CBitmapFont& operator=(const CBitmapFont&) = delete;

    // The picture to draw into (-1 = none).
    void SetTarget(std::int16_t pictureId);
    void SetPen(std::int16_t x, std::int16_t baselineY) {
        m_penX = x;
        m_penY = baselineY;
    }

    // Draws one character at the pen (the pen does not move).
    void DrawGlyph(std::uint8_t character);
    // Draws n items of text from the pen, moving it along.
    void DrawItems(TextBytes text, std::int32_t n);
    // Draws every byte of a plain string, or every item of a styled one.
    void DrawString(const CByteString& s) { DrawItems(kit::BytesOf(s), s.GetLength()); }
    void DrawStyled(const CStyledString& s) { DrawItems(kit::BytesOf(s), s.ItemCount()); }
    // Draws n items spread over lineWidth: the spare width goes to the spaces, the last space
    // taking what the even shares leave.
    void DrawJustified(TextBytes text, std::int32_t n, std::int16_t lineWidth);

    // Height (the tallest item) and width (advances and letter spacing between the items) of n
    // items; 0 by 0 for none.
    ItemSize Measure(TextBytes text, std::int32_t n) const;
    std::int16_t MeasureWidth(TextBytes text, std::int32_t n) const { return Measure(text, n).width; }
    // (0, 0, width, height) of n items.
    Rect16 MeasureRect(TextBytes text, std::int32_t n) const {
        const ItemSize size = Measure(text, n);
        return {0, 0, size.width, size.height};
    }
    // The largest descent among n items (0 for none).
    std::int16_t MaxDescent(TextBytes text, std::int32_t n) const;
    std::int16_t MaxDescent(const CByteString& s) const { return MaxDescent(kit::BytesOf(s), s.GetLength()); }
    std::int16_t MaxDescent(const CStyledString& s) const { return MaxDescent(kit::BytesOf(s), s.ItemCount()); }
    // The size of one escape run: 0xFE its advance; 0xFF its picture's height and width and
    // its descent; other codes MeasureEscape.
    ItemSize GetEscapeSize(TextBytes run) const;

    // Draws a 0xFF run's picture at the pen, transparent; the pen moves by its width.
    void DrawInlinePicture(TextBytes run);
    // Copies picture id into the target with its top-left at (x, baselineY + descent - height
    // + 1), clipped to the target; opaque copies every pixel, else pixels of colour 0 are
    // skipped.
    void BlitPicture(std::int16_t x, std::int16_t baselineY, std::int16_t pictureId,
                     std::int16_t descent, bool opaque);

    // Hooks for runs of codes below 0xFE, which only a font with a larger escape count hands
    // over; the base draws nothing and measures 0 by 0.
    virtual void DrawEscape(TextBytes run);
    virtual ItemSize MeasureEscape(TextBytes run) const;

    const GlyphMetrics& Glyph(std::uint8_t character) const { return m_layout.glyphs[character]; }
    bool IsEscape(std::uint8_t byte) const { return byte >= 256 - m_escapeCount; }
    int EscapeCount() const { return m_escapeCount; }
    std::int16_t LetterSpacing() const { return m_letterSpacing; }
    std::int16_t LargestAscent() const { return m_layout.largestAscent; }
    std::int16_t LargestDescent() const { return m_layout.largestDescent; }
    std::int16_t LineHeight() const { return m_layout.lineHeight; }
    std::int16_t NominalSize() const { return m_nominalSize; }
    std::uint8_t InkColour() const { return m_layout.ink; }
    const std::string& Characters() const { return m_characters; }
    std::int16_t PenX() const { return m_penX; }
    std::int16_t PenY() const { return m_penY; }

    // The colour glyphs are drawn in (the ink colour draws each glyph in its own colours) and
    // the background colour (0 = transparent drawing, else opaque cells in that colour); the
    // text boxes and entry fields set them directly.
    std::uint8_t m_currentColour{0};
    std::uint8_t m_backgroundColour{0};

private:
    void DrawGlyphInto(const PictureBits& target, const PictureBits& sheet, std::uint8_t character);
    // The target's and the sheet's pixels for a drawing; false when either is missing.
    bool Surfaces(PictureBits& target, PictureBits& sheet) const;
    // Draws one item at the pen and moves the pen past it (letter spacing included).
    void DrawItem(const PictureBits& target, const PictureBits& sheet, TextBytes item);

    int m_escapeCount{2};
    std::int16_t m_sheetId{0};
    std::int16_t m_letterSpacing{0};
    std::int16_t m_nominalSize{0};
    kit::GlyphSheetLayout m_layout;
    std::int16_t m_penX{0};
    std::int16_t m_penY{0};
    std::int16_t m_targetId{-1};
    std::string m_characters;
};
