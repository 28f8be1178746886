/*
 * Lays out and paints a fraction into an offscreen picture that the object owns. The constructor
 * and SetShownParts both end in DrawFractionPicture, which drops the old picture, measures the
 * digits, sizes a new picture and then paints whole part, denominator, bar and numerator in that
 * order. The two fonts are borrowed and carry state (target, pen, colour) that the drawing changes
 * and reads. The public layout fields are read only while drawing, so a change to them shows after
 * the next DrawFractionPicture.
 */
#include "kit/fraction_picture.h"

#include "kit/bitmap_font.h"
#include "kit/byte_string.h"
#include "kit/stage_calls.h"

#include <algorithm>
#include <cstdlib>

// The result is built in full before it is assigned, so out may point to a or b.
std::int16_t UnionRect16(const Rect16& a, const Rect16& b, Rect16* out) {
    *out = Rect16(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                  std::max(a.bottom, b.bottom));
    return out->bottom;
}

CFractionPicture::CFractionPicture(CBitmapFont* wholeFont, CBitmapFont* fractionFont,
                                   std::int32_t whole, std::int32_t numerator,
                                   std::int32_t denominator)
    : m_value(whole, numerator, denominator), m_wholeFont(wholeFont), m_fractionFont(fractionFont) {
    DrawFractionPicture();
}

CFractionPicture::~CFractionPicture() {
    FreePicture();
}

// Any non-zero argument shows its part.
void CFractionPicture::SetShownParts(std::int16_t whole, std::int16_t numerator,
                                     std::int16_t denominator) {
    m_showWhole = whole;
    m_showNumerator = numerator;
    m_showDenominator = denominator;
    DrawFractionPicture();
}

void CFractionPicture::FreePicture() {
    if (m_picture != 0) {
        // The qualifier is required: inside the class the plain name finds the member function,
        // not the one in kit.
        kit::FreePicture(m_picture);
        // Zero means no picture, which makes a second call, or the destructor after a failed draw,
        // do nothing.
        m_picture = 0;
    }
}

void CFractionPicture::DrawFractionPicture() {
    FreePicture();
    const bool drawWhole = m_showWhole != 0 && m_value.GetWhole() != 0;
    const CByteString wholeText(m_value.GetWhole());
    // A hidden numerator or denominator is still measured, as the value 0, so the column keeps
    // room for it; only the drawing further down is skipped.
    const CByteString numeratorText(m_showNumerator != 0 ? m_value.GetNumerator() : 0);
    const CByteString denominatorText(m_showDenominator != 0 ? m_value.GetDenominator() : 0);

    const kit::TextBytes wholeBytes = kit::BytesOf(wholeText);
    const kit::TextBytes numeratorBytes = kit::BytesOf(numeratorText);
    const kit::TextBytes denominatorBytes = kit::BytesOf(denominatorText);
    const Rect16 wholeRect =
        drawWhole ? m_wholeFont->MeasureRect(wholeBytes, wholeText.GetLength()) : Rect16();
    const Rect16 numeratorRect = m_fractionFont->MeasureRect(numeratorBytes, numeratorText.GetLength());
    const Rect16 denominatorRect =
        m_fractionFont->MeasureRect(denominatorBytes, denominatorText.GetLength());
    Rect16 column;
    UnionRect16(numeratorRect, denominatorRect, &column);

    std::int32_t width = wholeRect.right + column.right + m_gap;
    const std::int32_t height =
        std::max(numeratorRect.bottom + denominatorRect.bottom, static_cast<int>(wholeRect.bottom)) +
        2 * m_barSpacing + m_barThickness;
    // The bar is never shorter than 4 pixels.
    const std::int32_t widerDigits = std::max(numeratorRect.right, denominatorRect.right);
    // With digits 3 pixels wide, one column is added.
    if (widerDigits < 4) {
        width += 4 - widerDigits;
    }

    const std::int16_t picture = kit::NewPicture(width, height);
    // The old picture is already gone and m_picture is 0, so a failure leaves the object without a
    // picture.
    if (picture < 0) {
        return;
    }
    m_picture = picture;
    m_wholeFont->SetTarget(picture);
    m_fractionFont->SetTarget(picture);

    m_wholeBaselineOffset = 0;
    if (m_centring == -1) {
        // With height 20, a whole part 10 high and descent 2, the offset is 10 - 5 + 2 = 7 and the
        // pen goes to row 12.
        const std::int32_t centred = height / 2 - wholeRect.bottom / 2 +
                                     m_wholeFont->MaxDescent(wholeBytes, wholeText.GetLength());
        m_wholeBaselineOffset = static_cast<std::int16_t>(std::max(centred, 0));
    }
    m_wholeFont->SetPen(0, static_cast<std::int16_t>(height - m_wholeBaselineOffset - 1));
    if (drawWhole) {
        m_wholeFont->DrawString(wholeText);
    }
    // Read after the whole part is drawn, because the pen then marks where the fraction column
    // starts.
    const std::int32_t columnStart = m_wholeFont->PenX();

    const auto centredX = [&](const Rect16& text) {
        // With columnStart 10, width 30 and text 6 wide, the text starts at 10 + 14 / 2 = 17.
        return static_cast<std::int16_t>(columnStart + (width - columnStart - text.right) / 2);
    };
    m_fractionFont->SetPen(centredX(denominatorRect),
                           static_cast<std::int16_t>(height - m_fractionFont->MaxDescent(denominatorText) - 1));
    if (m_showDenominator != 0) {
        m_fractionFont->DrawString(denominatorText);
    }

    // Rows are counted up from the bottom edge. With both digit rows 8 high, spacing 1 and
    // thickness 1, height is 19: the denominator takes rows 11 to 18, row 10 is blank and the bar
    // is row 9.
    const std::int32_t barBottom = height - m_barSpacing - denominatorRect.bottom - 1;
    for (std::int32_t i = 0; i < m_barThickness; ++i) {
        const auto row = static_cast<std::int16_t>(barBottom - i);
        DrawPictureLine(picture, static_cast<std::int16_t>(columnStart), row,
                        static_cast<std::int16_t>(width), row, m_fractionFont->m_currentColour);
    }

    // First row above the bar; in the same example row 8, left blank, so a numerator without
    // descent has its baseline on row 7.
    const std::int32_t aboveBar = barBottom - m_barThickness;
    m_fractionFont->SetPen(centredX(numeratorRect),
                           static_cast<std::int16_t>(aboveBar - m_barSpacing -
                                                     m_fractionFont->MaxDescent(numeratorText)));
    if (m_showNumerator != 0) {
        m_fractionFont->DrawString(numeratorText);
    }
}
