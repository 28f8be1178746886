// On-stage text entry. CEntryField is one editable line of text drawn in a bitmap font inside a
// box, with a blinking caret picture, an optional list of allowed characters, a maximum length,
// select-all shown on a highlighted background, and a numeric mode that keeps a sign, one
// decimal point and the digit counts before and after it. CEntryFieldGroup holds the fields of
// one screen: it routes keys to the focused field, moves the focus with TAB, blinks the caret,
// numbers the fields' hot spots so that a click puts the caret under the mouse, and can show a
// custom mouse pointer over its enabled fields.
#pragma once

#include "media/point16.h"
#include "engine/spot_calls.h"
#include "kit/byte_string.h"

#include <cstdint>
#include <memory>

class CBitmapFont;
class CTextBox;
class CZebAnim;

// The number rules of a numeric field; the field uses the fields from pointAllowed to
// signAllowed, the rest belong to its owner.
struct NumberFormat {
    std::int16_t reserved1{0};
    std::int16_t pointAllowed{0};
    std::int16_t digitsAfter{0};
    std::int16_t digitsBefore{0};
    std::int16_t keepLeadingZeros{0};
    std::int16_t signAllowed{0};
    std::int16_t reserved2{0};
    float largest{0.0F};
    float smallest{0.0F};
    std::int16_t reserved3{0};
};

class CEntryField {
public:
    // allowed: a 16-bit count followed by that many 16-bit character codes, or null for any
    // character; not owned. The box is in game coordinates.
    CEntryField(CBitmapFont* font, std::int16_t caretPicture, const Rect16* box,
                const std::int16_t* allowed, std::int16_t maxLength);
    ~CEntryField();
    CEntryField(const CEntryField&) = delete;
    CEntryField& operator=(const CEntryField&) = delete;

    void SetNumberFormat(const NumberFormat* format);
    // The text cut to the maximum length, the caret at its end, any select-all dropped.
    void SetText(const char* text);
    const CStyledString& Text() const { return *m_text; }
    std::int16_t CaretPos() const { return m_caretPos; }

    void OnKey(std::int16_t vk);
    void ShowCaret(std::int16_t show, std::int16_t wait);
    void BlinkCaret();
    void SetCaretPos(std::int16_t n, std::int16_t wait);
    void MoveCaretBy(std::int16_t d, std::int16_t wait) {
        SetCaretPos(static_cast<std::int16_t>(m_caretPos + d), wait);
    }
    void SelectAll();
    void CancelSelection();
    void CancelSelectionQuiet() { m_selectedAll = 0; }
    bool IsSelectedAll() const { return m_selectedAll != 0; }
    void SetSelectionColour(std::uint8_t colour) { m_selectionColour = colour; }

    void SetFocus(std::int16_t focused);
    void SetEnabled(std::int16_t enabled);
    bool IsFocused() const { return m_focused != 0; }
    bool IsEnabled() const { return m_enabled != 0; }
    void SetAlignment(std::uint8_t flags);
    void SetMargins(Point16 margins);
    void MoveTo(Point16 position);

    void RegisterSpot(std::int16_t id, SpotHandler handler);
    void UnregisterSpot();
    std::int16_t SpotId() const { return m_spotId; }
    // 1 when the click was on this field's spot: the caret goes under the mouse.
    std::int16_t OnSpotClick(std::int16_t id);
    std::int16_t OwnsAnim(const CZebAnim* anim) const;
    void AddScanTarget();
    void PlaceBehind(CZebAnim* anim);

    CZebAnim* CaretAnim() const { return m_caretAnim; }
    const CTextBox& Box() const { return *m_textBox; }

    CEntryField* m_next{nullptr};
    CEntryField* m_previous{nullptr};

private:
    std::int16_t Length() const { return static_cast<std::int16_t>(m_text->GetLength()); }
    std::int16_t CaretHeight() const;
    // The caret picture when focused and not selected, else nothing.
    std::int16_t CaretImage() const;
    void Refresh();
    void Empty();
    bool FitsBox() const;
    void Backspace();
    void Delete();
    void Type(char c);
    void NumericBackspace();
    void NumericDelete();
    bool NumericAccepts(char c) const;
    void NumericType(char c);
    // Whether deleting the point would join more digits than may stand before it.
    bool JoinTooLong() const;
    // Removes leading zeros unless the format keeps them; how many went, and where the first
    // of them stood.
    std::int16_t StripLeadingZeros(std::int16_t* first = nullptr);
    void StripLeadingSpaces();
    void DeleteAt(std::int16_t position);
    void InsertAt(std::int16_t position, char c);

    CZebAnim* m_caretAnim{nullptr};
    std::int16_t m_caretPicture{2};
    std::int16_t m_maxLength{0};
    std::int16_t m_caretPos{0};
    std::uint8_t m_selectionColour{0};
    std::int16_t m_selectedAll{0};
    std::int16_t m_caretBlinking{0};
    std::int16_t m_focused{1};
    std::int16_t m_enabled{1};
    std::int16_t m_spotId{-1};
    CBitmapFont* m_font{nullptr};
    std::unique_ptr<CTextBox> m_textBox;
    std::unique_ptr<CStyledString> m_text;
    const std::int16_t* m_allowed{nullptr};
    Rect16 m_box;
    std::int16_t m_centreX{0};
    std::int16_t m_centreY{0};
    std::int16_t m_numeric{0};
    NumberFormat m_format;
};

class CEntryFieldGroup {
public:
    CEntryFieldGroup() = default;
    ~CEntryFieldGroup() { RemoveAll(); }
    CEntryFieldGroup(const CEntryFieldGroup&) = delete;
    CEntryFieldGroup& operator=(const CEntryFieldGroup&) = delete;

    // Takes ownership of the field and appends it; the first field takes the focus.
    void Add(CEntryField* field);
    void RegisterSpots(std::int16_t firstId, SpotHandler handler);
    void SetFocus(CEntryField* field);
    void EnableField(CEntryField* field, std::int16_t enabled);
    void FocusNext();
    void OnKey(std::int16_t vk);
    // Over an enabled field's hot spot the pointer becomes the custom cursor of the CUR item
    // picture, elsewhere the normal one, at each Idle pass while tracking is on (off at first).
    void SetCursorTracking(std::int16_t on) { m_cursorTracking = on; }
    void SetCursorPicture(std::int16_t picture) { m_cursorPicture = picture; }
    // Blinks the focused field's caret and, while tracking, sets the pointer for what is under
    // the mouse when that changed.
    void Idle();
    std::int16_t OnSpotClick(std::int16_t id);
    void AddOtherScanTargets();
    void RemoveAll();

    CEntryField* Focused() const { return m_focused; }
    CEntryField* First() const { return m_first; }

private:
    bool MouseOverEnabledField() const;

    CEntryField* m_first{nullptr};
    CEntryField* m_last{nullptr};
    CEntryField* m_focused{nullptr};
    std::int16_t m_cursorTracking{0};
    // 1 while the custom cursor is set over a field.
    std::int16_t m_cursorState{0};
    std::int16_t m_cursorPicture{0};
    std::int16_t m_nextSpotId{-1};
    SpotHandler m_spotHandler{nullptr};
};
