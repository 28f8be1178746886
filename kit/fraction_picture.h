// CFractionPicture: a fraction drawn as a stacked mixed number (whole part, then numerator over
// a bar over denominator) into a picture of its own, which a text label embeds as an inline
// picture; and the rectangle union it lays the picture out with.
#pragma once

#include "media/point16.h"
#include "kit/drawing.h"
#include "kit/fraction.h"

#include <cstdint>

class CBitmapFont;

// Writes the smallest rectangle holding a and b to out and answers its bottom.
std::int16_t UnionRect16(const Rect16& a, const Rect16& b, Rect16* out);


class CFractionPicture {
public:
    // Draws the value (normalised) at once; the fonts must outlive the object.
    CFractionPicture(CBitmapFont* wholeFont, CBitmapFont* fractionFont, std::int32_t whole,
                     std::int32_t numerator, std::int32_t denominator);
    // Frees the picture.
    ~CFractionPicture();
    CFractionPicture(const CFractionPicture&) = delete;
    CFractionPicture& operator=(const CFractionPicture&) = delete;

    // Which parts are drawn; draws again.
    void SetShownParts(std::int16_t whole, std::int16_t numerator, std::int16_t denominator);
    // Frees the previous picture and draws a new one; without a picture (0) when none can be
    // made.
    void DrawFractionPicture();
    void FreePicture();

    std::int16_t GetPicture() const { return m_picture; }
    const CFraction& Value() const { return m_value; }
    std::int16_t WholeBaselineOffset() const { return m_wholeBaselineOffset; }

    // -1: the whole part is centred vertically; any other value puts its baseline on the
    // bottom row.
    std::int8_t m_centring{-1};
    // Pixels between the whole part and the fraction column, added to the width.
    std::int8_t m_gap{2};
    // Blank rows above and below the bar, and the bar's rows.
    std::int8_t m_barSpacing{1};
    std::int8_t m_barThickness{1};

private:
    CFraction m_value;
    std::int16_t m_picture{0};
    std::int16_t m_wholeBaselineOffset{0};
    CBitmapFont* m_wholeFont;
    CBitmapFont* m_fractionFont;
    std::int16_t m_showWhole{1};
    std::int16_t m_showNumerator{1};
    std::int16_t m_showDenominator{1};
};
