/*
 * Keeps three rows of typed numbers as text in entry fields and converts between that text and
 * exact fractions, following the kind set for each row. Reading parses a row's fields on demand,
 * and writing prints a fraction back into them, so the field texts are the only record of a
 * number. Replacing a single part is a read, a swap and a write of the whole row. Keys, clicks and
 * callers meet in one focus change, which completes an empty field before leaving it. The panel's
 * own focus record and the field group's focus must agree. Clicks arrive through a static handler,
 * which finds the panel through a file-level pointer.
 */
#include "activities/numberline/number_entry_panel.h"

#include "activities/numberline/module_state.h"
#include "activities/numberline/number_label.h"
#include "engine/game_calls.h"
#include "kit/bitmap_font.h"
#include "kit/numbers.h"
#include "kit/sprite_actor.h"
#include "platform/window.h"

#include <cstdio>

namespace {

constexpr std::int16_t kLayer = 7;
constexpr std::int16_t kFieldTop = 382;
constexpr std::int16_t kLowerFieldTop = 406;
// Each row's first column; the other fields stand 74 pixels right of it.
constexpr std::array<std::int16_t, 3> kRowLeft = {91, 276, 461};
// A whole part is 68 wide, so in row 0 it spans 91 to 159 and the next field starts at 165,
// leaving a gap of 6.
constexpr std::int16_t kPartsOffset = 74;
// Where a whole-number row puts its only field (rows 0 and 2 move it toward the middle).
constexpr std::array<std::int16_t, 3> kWholeOnlyLeft = {140, 276, 411};
const std::array<Point16, 3> kFieldSize = {Point16{68, 48}, Point16{44, 24}, Point16{44, 24}};
const Point16 kDigitsSize{44, 48};
constexpr std::array<std::uint8_t, 4> kAlignment = {0x42, 0x44, 0x44, 0x41};
constexpr std::uint8_t kSelectionColour = 17;
constexpr std::int16_t kFieldLength = 10;
// The fraction bars of rows 0 and 2 (row 1 has none).
constexpr std::int16_t kBarPictures[2] = {168, 169};
const Point16 kBarPlaces[2] = {{162, 381}, {532, 381}};

// Number formats: point allowed, digits after, digits before, keep as typed, minus allowed,
// largest, smallest.
NumberFormat Format(std::int16_t before, std::int16_t keep, std::int16_t minus, float largest,
                    float smallest) {
    NumberFormat format;
    format.digitsBefore = before;
    format.keepLeadingZeros = keep;
    format.signAllowed = minus;
    format.largest = largest;
    format.smallest = smallest;
    return format;
}
// The fields are handed the addresses of these formats, so they stand at namespace scope and
// outlast any panel.
const NumberFormat kSignedWhole = Format(4, 0, 1, 9999, -9999);
const NumberFormat kUnsignedWhole = Format(4, 0, 1, 9999, 0);
const NumberFormat kNumerator = Format(2, 0, 0, 99, 0);
// The lower limit is 1 where the numerator's is 0, since a fraction over 0 has no value; ReadValue
// still checks for 0 itself.
const NumberFormat kDenominator = Format(2, 0, 0, 99, 1);
const NumberFormat kDigits = Format(2, 1, 0, 99, 0);

// The panel that receives clicks: the one constructed last, or null once a panel has been
// destroyed.
CNumberEntryPanel* thePanel = nullptr;

// The longest value, -2147483648, takes 11 characters and the terminator, so 16 are enough.
std::string Printed(std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// Gives the denominator for a run of typed decimal digits: two digits give 100, none gives 1. It
// stops at nine because 10 to the ninth is the largest power of ten that fits in 32 bits.
std::int32_t PowerOfTen(std::size_t digits) {
    std::int32_t power = 1;
    for (std::size_t i = 0; i < digits && i < 9; ++i) {
        power *= 10;
    }
    return power;
}

} // namespace

CNumberEntryPanel::CNumberEntryPanel()
    : m_group(std::make_unique<CEntryFieldGroup>()),
      m_wholeFont(std::make_unique<CBitmapFont>(205, 18, 1)),
      m_partFont(std::make_unique<CBitmapFont>(204, 16, 1)) {
    // Bar 0 belongs to row 0 and bar 1 to row 2. Both start hidden, until a fraction with a
    // numerator other than 0 is written.
    for (int bar = 0; bar < 2; ++bar) {
        m_bars[bar] = std::make_unique<CSpriteActor>(kBarPlaces[bar], kLayer, kBarPictures[bar], 0);
        m_bars[bar]->Hide(kShowAtOnce);
    }
    for (std::int16_t row = 0; row < kRows; ++row) {
        const std::int16_t left = kRowLeft[Index(row)];
        for (std::int16_t field = 0; field < kFields; ++field) {
            const bool parts = field != kWholeField;
            // The digits field takes its own size because kFieldSize has entries only for fields 0
            // to 2.
            const Point16 size =
                field == kDigitsField ? kDigitsSize : kFieldSize[static_cast<std::size_t>(field)];
            const auto x = static_cast<std::int16_t>(parts ? left + kPartsOffset : left);
            // In row 0 the numerator covers y 382 to 406 and the denominator 406 to 430, both from
            // x 165. The digits field covers that same area at full height, so a row must not have
            // its digits field enabled together with the fraction fields; OpenRow sees to that.
            const std::int16_t y = field == kDenominatorField ? kLowerFieldTop : kFieldTop;
            const Rect16 box(x, y, static_cast<std::int16_t>(x + size.x),
                             static_cast<std::int16_t>(y + size.y));
            CBitmapFont* font = field == kWholeField || field == kDigitsField ? m_wholeFont.get()
                                                                              : m_partFont.get();
            auto* entry = new CEntryField(font, kCaretPicture, &box, nullptr, kFieldLength);
            entry->SetAlignment(kAlignment[static_cast<std::size_t>(field)]);
            entry->SetMargins({8, 0});
            entry->SetSelectionColour(kSelectionColour);
            entry->PlaceBehind(GetSpriteLayer(kLayer));
            m_group->Add(entry);
            m_fields[Index(row)][static_cast<std::size_t>(field)] = entry;
        }
        Field(row, kWholeField).SetNumberFormat(&kSignedWhole);
        Field(row, kNumeratorField).SetNumberFormat(&kNumerator);
        Field(row, kDenominatorField).SetNumberFormat(&kDenominator);
        Field(row, kDigitsField).SetNumberFormat(&kDigits);
    }
    // Set before the spots are registered, so that OnSpotClick finds the panel from the first
    // click on.
    thePanel = this;
    m_group->RegisterSpots(kFirstSpot, &CNumberEntryPanel::OnSpotClick);
    m_group->SetCursorPicture(kCursor);
    m_group->SetCursorTracking(1);
    // Every row starts closed; fields can be used only after OpenRow.
    for (std::int16_t row = 0; row < kRows; ++row) {
        CloseRow(row);
    }
    m_group->SetFocus(nullptr);
}

// The group goes first by hand. As the first declared member it would otherwise be destroyed last,
// after the fonts that the fields were given as plain pointers.
CNumberEntryPanel::~CNumberEntryPanel() {
    thePanel = nullptr;
    m_group.reset();
}

std::string CNumberEntryPanel::FieldText(std::int16_t row, std::int16_t field) const {
    const CStyledString& text = Field(row, field).Text();
    return {text.GetText(), static_cast<std::size_t>(text.GetLength())};
}

void CNumberEntryPanel::SetFieldText(std::int16_t row, std::int16_t field,
                                     const std::string& text) {
    Field(row, field).SetText(text.c_str());
}

// Row 1 is tested first because it has no bar; without the test it would be answered with row 2's.
bool CNumberEntryPanel::IsBarShown(std::int16_t row) const {
    return row != 1 && m_bars[row == 0 ? 0 : 1]->IsShown();
}

void CNumberEntryPanel::ShowBar(std::int16_t row, bool shown) {
    if (row == 1) {
        return;
    }
    CSpriteActor& bar = *m_bars[row == 0 ? 0 : 1];
    if (shown) {
        bar.Show(kShowAtOnce);
    } else {
        bar.Hide(kShowAtOnce);
    }
}

CFraction CNumberEntryPanel::ReadValue(std::int16_t row) const {
    const std::string whole = FieldText(row, kWholeField);
    switch (GetRowKind(row)) {
    case kWholeRow:
        return CFraction(StringToInt(whole));
    case kDecimalRow: {
        // The count of typed digits sets the scale, so leading zeros matter: "5" gives 5/10, but
        // "05" gives 5/100.
        const std::string digits = FieldText(row, kDigitsField);
        const std::int32_t wholePart = StringToInt(whole);
        std::int32_t fraction = StringToInt(digits);
        // "-0" and 5 is minus one half: the sign moves onto the fraction.
        if (wholePart == 0 && whole.find('-') != std::string::npos) {
            fraction = -fraction;
        }
        return CFraction(wholePart, fraction, PowerOfTen(digits.size()));
    }
    case kFractionRow: {
        const std::string denominatorText = FieldText(row, kDenominatorField);
        // An empty denominator counts as 1, so a numerator typed before its denominator still
        // reads as a number: 3 alone is 3/1. Only a typed 0 makes the row invalid.
        const std::int32_t denominator = denominatorText.empty() ? 1 : StringToInt(denominatorText);
        if (denominator == 0) {
            return CFraction::NoValue();
        }
        return CFraction(StringToInt(whole), StringToInt(FieldText(row, kNumeratorField)),
                         denominator);
    }
    default:
        return CFraction(0);
    }
}

// The row's kind must be set beforehand, as it decides which fields are written; fields the kind
// doesn't use keep their old text. A whole row shows just the whole part, and a row of any other
// kind is left untouched.
void CNumberEntryPanel::WriteValue(std::int16_t row, const CFraction& value, std::int16_t mixed) {
    CFraction shown = value;
    if (mixed != 0) {
        shown.ToMixed();
    }
    switch (GetRowKind(row)) {
    case kWholeRow:
        SetFieldText(row, kWholeField, Printed(shown.GetWhole()));
        break;
    case kDecimalRow: {
        char text[32];
        std::snprintf(text, sizeof text, DecimalFormat(m_places[Index(row)]).c_str(),
                      shown.ToDouble());
        const std::string printed = text;
        // The printed text is split at the point. If it reads "-0.50", the fields get "-0" and
        // "50", and ReadValue recovers the sign from the "-0". Without a point, the whole text
        // goes to the whole field and the digits are emptied.
        const std::size_t point = printed.find('.');
        SetFieldText(row, kWholeField, printed.substr(0, point));
        SetFieldText(row, kDigitsField,
                     point == std::string::npos ? "" : printed.substr(point + 1));
        break;
    }
    case kFractionRow: {
        std::int32_t numerator = 0;
        std::int32_t denominator = 1;
        const std::int32_t whole = shown.GetParts(numerator, denominator);
        std::string wholeText;
        // A zero whole part is left out beside a real fraction, so 3/4 shows no "0" in front. For
        // the value 0, rows 0 and 2 show "0" while row 1 leaves the field empty.
        if (whole != 0) {
            wholeText = Printed(whole);
        } else if (numerator == 0 && row != 1) {
            wholeText = "0";
        }
        SetFieldText(row, kWholeField, wholeText);
        SetFieldText(row, kNumeratorField, Printed(numerator));
        SetFieldText(row, kDenominatorField, Printed(denominator));
        ShowBar(row, numerator != 0);
        break;
    }
    default:
        break;
    }
}

void CNumberEntryPanel::SetValuePart(std::int16_t row, std::int16_t part, const CFraction& value) {
    CFraction current = ReadValue(row);
    // With a typed denominator of 0 the row has no value to build on, so only its whole part is
    // carried over.
    if (!current.IsValid()) {
        current = CFraction(StringToInt(FieldText(row, kWholeField)));
    }
    // The row's parts stay as typed: a numerator with no denominator yet is not a whole part.
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;
    std::int32_t whole = current.GetParts(numerator, denominator);
    CFraction given = value;
    // The given value is made mixed first, so that its parts are taken from the proper form: from
    // 7/4 the whole part is 1 and the numerator 3.
    given.ToMixed();
    std::int32_t givenNumerator = 0;
    std::int32_t givenDenominator = 1;
    const std::int32_t givenWhole = given.GetParts(givenNumerator, givenDenominator);
    const std::int16_t kind = GetRowKind(row);
    switch (part) {
    case kWholeField:
        whole = givenWhole;
        break;
    case kNumeratorField:
        // Parts that don't belong to the row's kind are refused before anything is written, so the
        // row keeps its text.
        if (kind != kFractionRow) {
            return;
        }
        numerator = givenNumerator;
        break;
    case kDenominatorField:
        if (kind != kFractionRow) {
            return;
        }
        denominator = givenDenominator;
        break;
    case kDigitsField:
        if (kind != kDecimalRow) {
            return;
        }
        // Between -1 and 0 the sign stands on the fraction part; the new part keeps it.
        numerator = whole == 0 && numerator < 0 ? -givenNumerator : givenNumerator;
        // The denominator changes along with the numerator, since the digits mean their ratio:
        // putting the 25 of 25/100 over an old 10 would give another number.
        denominator = givenDenominator;
        break;
    default:
        return;
    }
    CFraction written;
    written = CFraction(whole, numerator, denominator);
    // Mixed is 0, so a numerator larger than its denominator isn't carried into the whole part
    // while the row is being filled in.
    WriteValue(row, written, 0);
}

// The text already in the digits field is put back as it was; the new count takes effect at the
// next WriteValue.
void CNumberEntryPanel::SetDecimals(std::int16_t row, std::int16_t places) {
    m_places[Index(row)] = places > 0 ? places : std::int16_t{2};
    Field(row, kDigitsField).SetText(FieldText(row, kDigitsField).c_str());
}

void CNumberEntryPanel::ClearRow(std::int16_t row) {
    for (std::int16_t field = 0; field < kFields; ++field) {
        SetFieldText(row, field, "");
    }
    ShowBar(row, false);
}

void CNumberEntryPanel::ClearAll() {
    for (std::int16_t row = 0; row < kRows; ++row) {
        ClearRow(row);
    }
}

// Enables just the fields that the row's kind uses, so SetRowKind has to come first. A kind
// outside the three known ones leaves all four fields disabled.
void CNumberEntryPanel::OpenRow(std::int16_t row) {
    const std::int16_t kind = GetRowKind(row);
    const auto open = [&](std::int16_t field, bool used) {
        m_group->EnableField(&Field(row, field), used ? 1 : 0);
    };
    open(kWholeField, kind >= kWholeRow && kind <= kFractionRow);
    open(kNumeratorField, kind == kFractionRow);
    open(kDenominatorField, kind == kFractionRow);
    open(kDigitsField, kind == kDecimalRow);
}

void CNumberEntryPanel::CloseRow(std::int16_t row) {
    for (std::int16_t field = 0; field < kFields; ++field) {
        m_group->EnableField(&Field(row, field), 0);
    }
    // Forgetting the focus here keeps later calls such as FillEmptyField and SelectFocused from
    // acting on a closed row. The texts stay.
    if (row == m_focusRow) {
        m_focusRow = -1;
        m_focusField = -1;
    }
}

void CNumberEntryPanel::FocusField(std::int16_t row, std::int16_t field) {
    MoveFocusTo(row, field);
}

void CNumberEntryPanel::MoveFocusTo(std::int16_t row, std::int16_t field) {
    // Runs while the focus record still names the old field, as the fill needs its row and part.
    // Moving to the field that already has the focus skips this, but still notifies the listener
    // and selects the text.
    if (m_focusRow >= 0 && (m_focusRow != row || m_focusField != field)) {
        CEntryField& left = Field(m_focusRow, m_focusField);
        left.CancelSelection();
        if (left.Text().GetLength() == 0) {
            // The parts of this zero are 0, 0 and 1, so an empty denominator is filled with 1 and
            // not with a 0 that would make the row invalid.
            SetValuePart(m_focusRow, m_focusField, CFraction(0, 0, 1));
        }
    }
    m_focusRow = row;
    m_focusField = field;
    m_group->SetFocus(&Field(row, field));
    // The listener is called once the new focus is recorded, so it can ask for FocusedRow and
    // FocusedField. Selecting comes afterwards and so covers any text the listener has changed.
    if (m_focusListener) {
        m_focusListener();
    }
    Field(row, field).SelectAll();
}

bool CNumberEntryPanel::FindFocus(std::int16_t* row, std::int16_t* field) const {
    for (std::int16_t r = 0; r < kRows; ++r) {
        for (std::int16_t f = 0; f < kFields; ++f) {
            // Fields are compared by address; when none matches, row and field are left as they
            // were.
            if (m_group->Focused() == &Field(r, f)) {
                *row = r;
                *field = f;
                return true;
            }
        }
    }
    return false;
}

// Changes neither texts nor enabled fields, so OpenRow has to follow for the new kind to take
// effect. In row 0 the whole field stands at x 140 for a whole number and at 91 otherwise.
void CNumberEntryPanel::SetRowKind(std::int16_t row, std::int16_t style, std::int16_t kind) {
    m_kinds[Index(row)] = kind;
    const std::int16_t left = kind == kWholeRow ? kWholeOnlyLeft[Index(row)] : kRowLeft[Index(row)];
    Field(row, kWholeField).MoveTo({left, kFieldTop});
    Field(row, kWholeField)
        .SetNumberFormat(style == 0 || style == 4 ? &kSignedWhole : &kUnsignedWhole);
}

std::int16_t CNumberEntryPanel::HasAnyText() const {
    for (std::int16_t row = 0; row < kRows; ++row) {
        for (std::int16_t field = 0; field < kFields; ++field) {
            // Disabled fields are passed over, because closing a row leaves its old text in place.
            if (Field(row, field).IsEnabled() && Field(row, field).Text().GetLength() > 0) {
                return 1;
            }
        }
    }
    return 0;
}

// Does the same fill as leaving the field would, but keeps the focus and doesn't call the
// listener.
void CNumberEntryPanel::FillEmptyField() {
    if (m_focusRow >= 0 && Field(m_focusRow, m_focusField).Text().GetLength() == 0) {
        SetValuePart(m_focusRow, m_focusField, CFraction(0, 0, 1));
    }
}

void CNumberEntryPanel::OnKey(std::int16_t virtualKey) {
    const bool point = virtualKey == static_cast<std::int16_t>(platform::VK_OEM_PERIOD) ||
                       virtualKey == static_cast<std::int16_t>(platform::VK_DECIMAL);
    // Point keys end here in every case and never reach a field, since whole part and digits are
    // separate fields.
    if (point) {
        // The point leads from a decimal's whole part on to its digits.
        if (m_focusRow >= 0 && m_focusField == kWholeField &&
            GetRowKind(m_focusRow) == kDecimalRow) {
            MoveFocusTo(m_focusRow, kDigitsField);
        }
        return;
    }
    m_group->OnKey(virtualKey);
    std::int16_t row = m_focusRow;
    std::int16_t field = m_focusField;
    if (FindFocus(&row, &field) && (row != m_focusRow || field != m_focusField)) {
        // The group moved the focus already; the rule of a focus change runs for the field
        // it left.
        const std::int16_t newRow = row;
        const std::int16_t newField = field;
        // The group's focus is put back on the old field so that MoveFocusTo starts from a
        // matching state and can complete that field before moving on.
        m_group->SetFocus(&Field(m_focusRow, m_focusField));
        MoveFocusTo(newRow, newField);
    }
}

void CNumberEntryPanel::Idle() {
    m_group->Idle();
}

void CNumberEntryPanel::SelectFocused() {
    if (m_focusRow >= 0) {
        Field(m_focusRow, m_focusField).SelectAll();
    }
}

void CNumberEntryPanel::AddScanTargets() {
    m_group->AddOtherScanTargets();
}

void CNumberEntryPanel::OnSpotClick(std::int16_t id) {
    if (thePanel == nullptr) {
        return;
    }
    for (std::int16_t row = 0; row < kRows; ++row) {
        for (std::int16_t field = 0; field < kFields; ++field) {
            CEntryField& entry = thePanel->Field(row, field);
            // A disabled field is skipped even when its spot id matches, so a click can't bring
            // the focus into a closed row.
            if (entry.SpotId() == id && entry.IsEnabled()) {
                entry.OnSpotClick(id);
                // A click in the field that already has the focus only notifies the listener;
                // going through MoveFocusTo would select its whole text again.
                if (row != thePanel->m_focusRow || field != thePanel->m_focusField) {
                    thePanel->MoveFocusTo(row, field);
                } else if (thePanel->m_focusListener) {
                    thePanel->m_focusListener();
                }
                return;
            }
        }
    }
}
