/*
 * Turns a value into text under the number line and keeps that text at the value's place. The
 * label holds only the value, row and offset, and g_numberLine supplies the position, the units
 * and the choice of labelled values, so the line must exist before a label is made. Setting a
 * value leads through PlaceText, which makes or moves the text box, to RefreshText, which picks
 * the wording by style. The marker variant adds a plate sprite that has to follow the text through
 * each move, clear and refresh.
 */
#include "activities/numberline/number_label.h"

#include "activities/numberline/line_constants.h"
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line.h"
#include "engine/game_calls.h"
#include "kit/bitmap_font.h"
#include "kit/drawing.h"
#include "kit/sprite_actor.h"
#include "kit/text_label.h"
#include "media/anim.h"

#include <algorithm>
#include <cstdio>

namespace {

// Text-box flags: centred both ways.
constexpr std::uint8_t kCentredFlags = 68;

void QueueMove(CZebAnim* anim, Point16 point) {
    AnimQueueOp(anim, kOpMoveTo, PackHalves(point.x, point.y));
}

// The result is cut to 31 characters by snprintf, so a long number is shortened and cannot overrun
// the buffer. The format must match the type of value.
std::string Printed(const char* format, auto value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

// The doubled percent sign leaves one in the result: 2 gives "%.2f", while 7 is held to 4 and
// gives "%.4f".
std::string DecimalFormat(std::int16_t decimals) {
    return Printed("%%.%df", std::clamp<int>(decimals, 0, 4));
}

CNumberLabel::CNumberLabel(const CFraction& value, CBitmapFont* font, CBitmapFont* partFont,
                           std::int16_t style, std::int16_t decimals, std::int16_t checkShown,
                           std::int16_t colour, std::int16_t layer, std::int16_t row,
                           Point16 offset)
    : m_layer(layer), m_font(font), m_partFont(partFont), m_colour(colour),
      m_checkShown(checkShown), m_value(value), m_row(row), m_offset(offset), m_style(style),
      m_format(DecimalFormat(decimals)) {
    PlaceText();
}

CNumberLabel::~CNumberLabel() = default;

// Gives the top left corner of the box. A point of (300, 191) with no offset becomes (275, 183).
// An off-stage point skips the offset but still has the box shift taken off, so the result cannot
// be compared with kOffStagePoint.
Point16 CNumberLabel::LabelPosition() const {
    Point16 point = g_numberLine->ValueToPosition(m_value, m_row);
    if (point != kOffStagePoint) {
        point += m_offset;
    }
    return point - Point16(kBoxWidth / 2, 8);
}

// The first call makes the text box and later ones only queue a move for it. RefreshText uses
// m_text unchecked, so it has to come after the box exists.
void CNumberLabel::PlaceText() {
    if (m_text) {
        QueueMove(m_text->Box().Anim(), LabelPosition());
    } else {
        const Rect16 box = Rect16(0, 0, kBoxWidth, kBoxHeight) + LabelPosition();
        m_text = std::make_unique<CTextLabel>(m_font, &box, kCentredFlags);
        PutLabelInSpriteLayer(m_text.get(), m_layer);
    }
    RefreshText();
}

void CNumberLabel::SetValue(const CFraction& value) {
    m_value = value;
    PlaceText();
}

void CNumberLabel::Reposition() {
    if (m_text) {
        QueueMove(m_text->Box().Anim(), LabelPosition());
    }
}

void CNumberLabel::Clear() {
    m_shownText.clear();
    m_shownFraction.clear();
    m_text->SetText("");
    m_text->Refresh();
}

void CNumberLabel::Refresh() {
    RefreshText();
}

void CNumberLabel::RefreshText() {
    // Whole numbers in fraction style set a margin further down; without this reset it would stay
    // for the next value.
    m_text->Box().SetMargins({0, 0});
    if (m_checkShown != 0 && g_numberLine->IsLabelShown(m_value) == 0) {
        // While the label is being made only its own text exists to clear.
        Clear(); // NOLINT(clang-analyzer-optin.cplusplus.VirtualCall)
        return;
    }
    // Labels can share a font object, so the colour is set before each drawing and not once per
    // label.
    const std::uint8_t ink = ColourToPaletteIndex(m_colour);
    m_font->m_currentColour = ink;
    m_partFont->m_currentColour = ink;

    m_shownFraction.clear();
    CFraction value = m_value;
    // A whole value is brought to mixed form first, because the cases below print GetWhole alone.
    const bool whole = value.IsWhole() != 0;
    if (whole) {
        value.ToMixed();
    }
    switch (m_style) {
    case kWholeNumbers:
        // A value that is not whole shows nothing in this style; it is not rounded.
        m_shownText = whole ? Printed("%d", value.GetWhole()) : "";
        m_text->SetText(m_shownText.c_str());
        break;
    case kDecimals:
        m_shownText =
            whole ? Printed("%d", value.GetWhole()) : Printed(m_format.c_str(), value.ToDouble());
        m_text->SetText(m_shownText.c_str());
        break;
    case kFractions:
        if (whole) {
            m_text->Box().SetMargins({0, 1});
            m_shownText = Printed("%d", value.GetWhole());
            m_text->SetText(m_shownText.c_str());
        } else {
            // A fraction shows in the line's unit when it is a whole number of them (2/4 on a
            // line of quarters stays 2/4), otherwise in lowest terms.
            m_shownText.clear();
            m_text->SetText("");
            // The line's unit is the minor interval, except in free play, where it is the label
            // interval.
            const CFraction& unit = CurrentGameMode() != kFreePlay ? g_numberLine->MinorValue()
                                                                   : g_numberLine->LabelValue();
            std::int32_t units = 0;
            const ImproperValue unitParts = Improper(unit);
            // With value 1/2 and unit 1/4, units becomes 2 and the result is 2 x 1 over 4, or 2/4.
            // The product is formed in 64 bits and used only if it fits the 32-bit parts of a
            // fraction.
            const bool inUnits = CFraction::DivideToWhole(m_value, unit, units) != 0;
            const std::int64_t inUnit = units * unitParts.numerator;
            if (inUnits && inUnit >= INT32_MIN && inUnit <= INT32_MAX) {
                value = CFraction(0, static_cast<std::int32_t>(inUnit),
                                  static_cast<std::int32_t>(unitParts.denominator));
            } else {
                value = m_value;
                value.Reduce();
            }
            value.ToMixed();
            std::int32_t numerator = 0;
            std::int32_t denominator = 1;
            const std::int32_t wholePart = value.GetParts(numerator, denominator);
            // Printed takes one value at a time, so the parts are joined here; a zero whole part
            // is left out.
            m_shownFraction = (wholePart != 0 ? Printed("%d ", wholePart) : std::string()) +
                              Printed("%d/", numerator) + Printed("%d", denominator);
            m_text->AppendFraction(value, 1, 1, 1, 1, m_partFont);
        }
        break;
    default:
        m_shownText.clear();
        m_text->SetText("");
        break;
    }
    m_text->Refresh();
}

// Passes checkShown as 0, so the text appears even for a value the line itself would not label.
// The plate offset centres the picture: a width of 40 gives -20.
CMarkerLabel::CMarkerLabel(const CFraction& value, CBitmapFont* font, std::int16_t style,
                           std::int16_t decimals, std::int16_t layer, std::int16_t row)
    : CNumberLabel(value, font, font, style, decimals, 0, 10, layer, row, {0, 32}),
      m_plateOffset(static_cast<std::int16_t>(-(GetImageWidth(kPlatePicture) / 2)), 25) {
    CMarkerLabel::Reposition();
}

CMarkerLabel::~CMarkerLabel() = default;

void CMarkerLabel::Reposition() {
    CNumberLabel::Reposition();
    Point16 point = g_numberLine->ValueToPosition(m_value, m_row);
    if (point != kOffStagePoint) {
        point += m_plateOffset;
    }
    if (m_plate) {
        QueueMove(m_plate->Anim(), point);
    } else {
        m_plate = std::make_unique<CSpriteActor>(point, m_layer, kPlatePicture, 1);
    }
    // Text and plate share a layer, so the plate is lowered after each move to keep the number in
    // front.
    m_plate->LowerInLayer();
}

void CMarkerLabel::Clear() {
    CNumberLabel::Clear();
    if (m_plate) {
        m_plate->Hide(kShowAtOnce);
    }
}

void CMarkerLabel::Refresh() {
    if (m_plate) {
        m_plate->Show(kShowAtOnce);
    }
    CNumberLabel::Refresh();
}

// PlaceText redraws the text but knows nothing of the plate, so Reposition has to follow to bring
// the plate along.
void CMarkerLabel::SetValue(const CFraction& value) {
    m_value = value;
    PlaceText();
    Reposition();
}
