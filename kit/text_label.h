// CTextLabel: a styled text that owns the text box showing it (and, from a font id, its own
// font) and can append fractions drawn as inline pictures. Labels are the game's standard way
// to show changing text.
#pragma once

#include "kit/byte_string.h"
#include "kit/dyn_array.h"
#include "kit/text_box.h"

#include <cstdint>

class CBitmapFont;
class CFraction;
class CFractionPicture;

class CTextLabel : public CStyledString {
public:
    // Descent written into appended fraction runs, until changed.
    static constexpr std::int16_t kDefaultInlineDescent = 4;

    // With a font of its own read from glyph sheet fontId (letter spacing 1).
    CTextLabel(std::int16_t fontId, const Rect16* box, std::uint8_t flags);
    // With a font that the caller keeps.
    CTextLabel(CBitmapFont* font, const Rect16* box, std::uint8_t flags);
    ~CTextLabel() override;
    CTextLabel(const CTextLabel&) = delete;
    CTextLabel& operator=(const CTextLabel&) = delete;

    // Replace the text, go back to the first line and drop appended fractions; the caller then
    // refreshes.
    void SetText(const char* text);
    void SetChar(int c);
    void Refresh();
    std::int16_t ScrollLines(std::int16_t delta) { return m_box->ScrollLines(delta); }
    // Appends the fraction stacked, drawn with the label's font for the whole part and
    // fractionFont (the label's font when null) for numerator and denominator. A fraction
    // whose picture cannot be made adds nothing to the text.
    void AppendFraction(const CFraction& fraction, std::int16_t style, std::int16_t showWhole,
                        std::int16_t showNumerator, std::int16_t showDenominator,
                        CBitmapFont* fractionFont);

    CTextBox& Box() { return *m_box; }
    CBitmapFont& Font() { return *m_font; }
    std::int16_t LineCount() const { return m_lineCount; }
    std::uint32_t InlineObjectCount() const { return m_inlineObjects.GetCount(); }

    std::int16_t m_inlineDescent{kDefaultInlineDescent};

private:
    void Build(const Rect16* box, std::uint8_t flags);
    void DeleteInlineObjects();

    CTextBox* m_box{nullptr};
    CBitmapFont* m_font{nullptr};
    CDynArray<CFractionPicture*> m_inlineObjects;
    std::int16_t m_lineCount{0};
    bool m_ownsFont{false};
};
