// CNumberEntryPanel: where the child types numbers on the number line's screen: three rows of
// four fields (the whole part or whole number, the numerator, the denominator, the digits after
// the point), each row a whole number, a decimal or a fraction. The problem modes write given
// numbers into it and read the child's answers from it as exact values.
//
// Keys are virtual-key codes throughout (the digit keys are the digits' codes, the backspace 8),
// so the number strip's cards and the keyboard reach a field the same way.
#pragma once

#include "kit/entry_field.h"
#include "kit/fraction.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class CBitmapFont;
class CSpriteActor;

// Row kinds (any other value: the row holds no number).
inline constexpr std::int16_t kWholeRow = 0;
inline constexpr std::int16_t kDecimalRow = 1;
inline constexpr std::int16_t kFractionRow = 2;

// Fields of a row.
inline constexpr std::int16_t kWholeField = 0;
inline constexpr std::int16_t kNumeratorField = 1;
inline constexpr std::int16_t kDenominatorField = 2;
inline constexpr std::int16_t kDigitsField = 3;

class CNumberEntryPanel {
public:
    static constexpr std::int16_t kRows = 3;
    static constexpr std::int16_t kFields = 4;
    static constexpr std::int16_t kFirstSpot = 10;
    static constexpr std::int16_t kCaretPicture = 580;
    static constexpr std::int16_t kCursor = 11;

    CNumberEntryPanel();
    ~CNumberEntryPanel();
    CNumberEntryPanel(const CNumberEntryPanel&) = delete;
    CNumberEntryPanel& operator=(const CNumberEntryPanel&) = delete;

    // The row's number. A fraction typed with a denominator of 0 is no number: the answer is
    // CFraction::NoValue(), which callers refuse.
    CFraction ReadValue(std::int16_t row) const;
    CFraction ReadFocusedRow() const { return ReadValue(m_focusRow); }
    std::int16_t GetRowKind(std::int16_t row) const { return m_kinds[Index(row)]; }
    // Shows value in the row's fields by its kind; with mixed, whole multiples of the
    // denominator move into the whole part first.
    void WriteValue(std::int16_t row, const CFraction& value, std::int16_t mixed);
    // Replaces one part of the row's number (a field number: 0 whole, 1 numerator and 2
    // denominator of a fraction row, 3 the fraction part of a decimal row) by that part of value.
    void SetValuePart(std::int16_t row, std::int16_t part, const CFraction& value);
    // Digits after the point when a decimal row is written (2 when places is not above 0).
    void SetDecimals(std::int16_t row, std::int16_t places);
    std::int16_t Decimals(std::int16_t row) const { return m_places[Index(row)]; }
    void ClearRow(std::int16_t row);
    void ClearAll();
    void OpenRow(std::int16_t row);
    void CloseRow(std::int16_t row);
    void FocusField(std::int16_t row, std::int16_t field);
    std::int16_t FocusedRow() const { return m_focusRow; }
    std::int16_t FocusedField() const { return m_focusField; }
    // The row's kind and its first field's place; style 0 or 4 lets the whole part go negative.
    void SetRowKind(std::int16_t row, std::int16_t style, std::int16_t kind);
    std::int16_t HasAnyText() const;
    void FillEmptyField();
    void OnKey(std::int16_t virtualKey);
    void Idle();
    void SelectFocused();
    void AddScanTargets();

    // Told whenever the focus moves (the controls change their offer).
    void SetFocusListener(std::function<void()> listener) { m_focusListener = std::move(listener); }

    CEntryField& Field(std::int16_t row, std::int16_t field) const {
        return *m_fields[Index(row)][static_cast<std::size_t>(field)];
    }
    std::string FieldText(std::int16_t row, std::int16_t field) const;
    bool IsBarShown(std::int16_t row) const;
    // The panel's click handler on its fields' hot spots.
    static void OnSpotClick(std::int16_t id);

private:
    static std::size_t Index(std::int16_t row) { return static_cast<std::size_t>(row); }
    void SetFieldText(std::int16_t row, std::int16_t field, const std::string& text);
    void ShowBar(std::int16_t row, bool shown);
    // The focus change: the field left behind loses its selection and, empty, gets its part of
    // 0; the new field takes the focus with its text selected.
    void MoveFocusTo(std::int16_t row, std::int16_t field);
    // Where the group's focus now is.
    bool FindFocus(std::int16_t* row, std::int16_t* field) const;

    std::unique_ptr<CEntryFieldGroup> m_group;
    std::array<std::array<CEntryField*, kFields>, kRows> m_fields{};
    std::unique_ptr<CBitmapFont> m_wholeFont;
    std::unique_ptr<CBitmapFont> m_partFont;
    std::unique_ptr<CSpriteActor> m_bars[2];
    std::array<std::int16_t, kRows> m_kinds{};
    std::array<std::int16_t, kRows> m_places{2, 2, 2};
    std::int16_t m_focusRow{-1};
    std::int16_t m_focusField{-1};
    std::function<void()> m_focusListener;
};
