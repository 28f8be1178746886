// CNumberLabel: a text showing a value under the number line, drawn with the line's bitmap
// fonts as a whole number, a decimal or a fraction; CMarkerLabel: the one under a target, on a
// number plate. A label keeps its value and row and asks the line where to stand.
#pragma once

#include "kit/fraction.h"
#include "media/point16.h"

#include <cstdint>
#include <memory>
#include <string>

class CBitmapFont;
class CSpriteActor;
class CTextLabel;

class CNumberLabel {
public:
    // Size of the text box; its centre stands on the value's point.
    static constexpr std::int16_t kBoxWidth = 50;
    static constexpr std::int16_t kBoxHeight = 17;

    // A label of value in style (0 whole numbers, 1 decimals with decimals digits, 2 fractions)
    // drawn with font (fractions' parts with partFont) in game colour colour, in sprite layer
    // layer, on row, moved by offset. With checkShown the line decides whether the value is
    // labelled at all.
    CNumberLabel(const CFraction& value, CBitmapFont* font, CBitmapFont* partFont,
                 std::int16_t style, std::int16_t decimals, std::int16_t checkShown,
                 std::int16_t colour, std::int16_t layer, std::int16_t row, Point16 offset);
    virtual ~CNumberLabel();
    CNumberLabel(const CNumberLabel&) = delete;
    CNumberLabel& operator=(const CNumberLabel&) = delete;

    // Empties the text.
    virtual void Clear();
    // Draws the text for the value again.
    virtual void Refresh();
    virtual void SetValue(const CFraction& value);
    // Moves the text to where its value now lies.
    virtual void Reposition();
    CFraction GetValue() const { return m_value; }

    // The text shown for the value as characters (a fraction shows as "", being drawn).
    const std::string& Text() const { return m_shownText; }
    CTextLabel* TextLabel() const { return m_text.get(); }
    // The fraction drawn for a value that is not whole ("1 3/4", "2/4"); empty otherwise.
    const std::string& ShownFraction() const { return m_shownFraction; }

protected:
    Point16 LabelPosition() const;
    void PlaceText();
    void RefreshText();

    std::int16_t m_layer;
    std::unique_ptr<CTextLabel> m_text;
    CBitmapFont* m_font;
    CBitmapFont* m_partFont;
    std::int16_t m_colour;
    std::int16_t m_checkShown;
    CFraction m_value;
    std::int16_t m_row;
    Point16 m_offset;
    std::int16_t m_style;
    std::string m_format;
    std::string m_shownText;
    std::string m_shownFraction;
};

class CMarkerLabel : public CNumberLabel {
public:
    static constexpr std::int16_t kPlatePicture = 873;

    CMarkerLabel(const CFraction& value, CBitmapFont* font, std::int16_t style,
                 std::int16_t decimals, std::int16_t layer, std::int16_t row);
    ~CMarkerLabel() override;

    void Clear() override;
    void Refresh() override;
    void SetValue(const CFraction& value) override;
    void Reposition() override;

private:
    std::unique_ptr<CSpriteActor> m_plate;
    Point16 m_plateOffset{0, 0};
};

// The printf format for a number with decimals digits after the point ("%.2f"); decimals are
// kept within 0..4.
std::string DecimalFormat(std::int16_t decimals);
