/*
 * Runs one-line text fields with a blinking caret, and a linked group that gives one of them the
 * focus. A field keeps its characters in m_text, draws them through m_textBox and shows the caret
 * as an animation whose image is swapped in and out. The group passes a key to the focused field,
 * which hides the caret, edits the text by the plain or the numeric rules, refreshes the text box,
 * then moves and shows the caret. Clicks come in by hot spot id, and the group focuses the field
 * that accepts one.
 */
#include "kit/entry_field.h"

#include "engine/game_calls.h"
#include "kit/bitmap_font.h"
#include "kit/stage_calls.h"
#include "kit/text_box.h"
#include "kit/translate_key.h"
#include "media/ticks.h"
#include "platform/window.h"

#include <algorithm>

namespace {

// When a caret last blinked; one time for all fields, as only the focused one blinks.
std::uint32_t g_lastBlink = 0;

// A caret blinks after this many ticks.
constexpr std::int32_t kBlinkTicks = 60;

} // namespace

// The box is copied, but the allowed list is kept by address and must outlive the field.
CEntryField::CEntryField(CBitmapFont* font, std::int16_t caretPicture, const Rect16* box,
                         const std::int16_t* allowed, std::int16_t maxLength)
    : m_caretPicture(caretPicture), m_maxLength(maxLength), m_font(font),
      m_textBox(std::make_unique<CTextBox>()), m_text(std::make_unique<CStyledString>()),
      m_allowed(allowed), m_box(*box),
      m_centreX(static_cast<std::int16_t>((box->left + box->right) / 2)),
      m_centreY(static_cast<std::int16_t>((box->top + box->bottom) / 2)) {
    m_caretAnim = kit::NewAnim(
        {box->left, static_cast<std::int16_t>(m_centreY - CaretHeight() / 2)}, kNoImage);
    // The text box is given its position separately, so this rectangle starts at (0, 0) and
    // carries only the size.
    const Rect16 inner{0, 0, static_cast<std::int16_t>(box->right - box->left),
                       static_cast<std::int16_t>(box->bottom - box->top)};
    m_textBox->Init(m_text.get(), font, {box->left, box->top}, &inner,
                    text_align::kLeft | text_align::kMiddle, 1);
    ShowCaret(1, 0);
}

CEntryField::~CEntryField() {
    kit::DisposeAnim(m_caretAnim);
    UnregisterSpot();
    m_textBox->Free();
}

std::int16_t CEntryField::CaretHeight() const {
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(m_caretPicture, &width, &height);
    return height;
}

// Decides whether the caret may be seen at all. SetCaretPos asks it too, so the caret of an
// unfocused field can be moved without appearing.
std::int16_t CEntryField::CaretImage() const {
    return m_focused != 0 && m_selectedAll == 0 ? m_caretPicture : kNoImage;
}

void CEntryField::SetNumberFormat(const NumberFormat* format) {
    m_numeric = 1;
    m_format = *format;
    // Three digits before, two after, a point and a sign give 3 + 2 + 1 + 1 = 7, enough for
    // "-123.45".
    m_maxLength = static_cast<std::int16_t>(format->digitsBefore + format->digitsAfter +
                                            (format->pointAllowed != 0 ? 1 : 0) +
                                            (format->signAllowed != 0 ? 1 : 0));
}

// Cuts the text to m_maxLength characters, a negative limit counting as 0. The allowed list, the
// number format and the box width are not checked here, so the caller must pass text that suits
// the field.
void CEntryField::SetText(const char* text) {
    const auto length = static_cast<std::int16_t>(
        std::min<std::size_t>(std::char_traits<char>::length(text),
                              static_cast<std::size_t>(std::max<std::int16_t>(m_maxLength, 0))));
    m_text->Assign(text, length);
    Refresh();
    SetCaretPos(Length(), 0);
    CancelSelectionQuiet();
}

void CEntryField::Refresh() {
    m_textBox->Refresh();
}

void CEntryField::Empty() {
    m_text->Assign("", 0);
    Refresh();
    SetCaretPos(0, 0);
    // Cleared after the caret is placed, so when a selection is replaced the caret stays hidden
    // until OnKey shows it at the end.
    m_selectedAll = 0;
}

// Measures the text as it stands, so the typing methods insert a character first and take it out
// again when this answers false.
bool CEntryField::FitsBox() const {
    const kit::TextBytes bytes = kit::BytesOf(*m_text);
    return m_font->MeasureWidth(bytes, m_text->ItemCount()) <= m_box.right - m_box.left;
}

void CEntryField::DeleteAt(std::int16_t position) {
    m_text->Delete(position, 1);
}

void CEntryField::InsertAt(std::int16_t position, char c) {
    m_text->Insert(&c, 1, position);
}

// The caret is hidden, and the change waited for, before the text is touched. The cases leave by
// break rather than return, so a refused key also reaches the closing ShowCaret.
void CEntryField::OnKey(std::int16_t vk) {
    ShowCaret(0, 1);
    switch (vk) {
    case platform::VK_BACK:
        if (m_numeric != 0) {
            NumericBackspace();
        } else {
            Backspace();
        }
        break;
    case platform::VK_DELETE:
        if (m_numeric != 0) {
            NumericDelete();
        } else {
            Delete();
        }
        break;
    case platform::VK_LEFT:
    case platform::VK_RIGHT: {
        const bool left = vk == platform::VK_LEFT;
        // With everything selected an arrow key only drops the selection: Left puts the caret at
        // the start, Right at the end. The flag is cleared first, or SetCaretPos would keep the
        // caret hidden.
        if (m_selectedAll != 0) {
            m_selectedAll = 0;
            Refresh();
            SetCaretPos(left ? std::int16_t{0} : Length(), 0);
        } else {
            MoveCaretBy(left ? -1 : 1, 0);
        }
        break;
    }
    default: {
        const std::int16_t c = TranslateKey(vk, 1, 1);
        if (c == 0) {
            break;
        }
        // Element 0 of the list is its length and the character codes follow: {3, 65, 66, 67} lets
        // A, B and C through. A null list allows every character, and a length of 0 or less allows
        // none.
        if (m_allowed != nullptr &&
            std::find(m_allowed + 1, m_allowed + 1 + std::max<std::int16_t>(m_allowed[0], 0), c) ==
                m_allowed + 1 + std::max<std::int16_t>(m_allowed[0], 0)) {
            break;
        }
        if (m_numeric != 0) {
            NumericType(static_cast<char>(c));
        } else {
            Type(static_cast<char>(c));
        }
        break;
    }
    }
    ShowCaret(1, 1);
}

// Type refuses a space at the start, and this keeps deletions from producing one: taking the A
// from "A B" leaves " B", which becomes "B".
void CEntryField::StripLeadingSpaces() {
    std::int16_t spaces = 0;
    while (spaces < Length() && m_text->ByteAt(spaces) == ' ') {
        ++spaces;
    }
    m_text->Delete(0, spaces);
}

void CEntryField::Backspace() {
    if (m_selectedAll != 0) {
        Empty();
        return;
    }
    if (m_caretPos > 0) {
        DeleteAt(static_cast<std::int16_t>(m_caretPos - 1));
        StripLeadingSpaces();
        Refresh();
        // Stripping may have shortened the text further. SetCaretPos ignores a position beyond the
        // end, so the new position is limited to the length first.
        SetCaretPos(std::min<std::int16_t>(static_cast<std::int16_t>(m_caretPos - 1), Length()), 0);
    }
}

void CEntryField::Delete() {
    if (m_selectedAll != 0) {
        Empty();
        return;
    }
    if (m_caretPos < Length()) {
        DeleteAt(m_caretPos);
        StripLeadingSpaces();
        Refresh();
        SetCaretPos(std::min(m_caretPos, Length()), 0);
    }
}

void CEntryField::Type(char c) {
    // A full field still accepts a character while everything is selected, because the old text is
    // about to go.
    if (m_selectedAll == 0 && Length() >= m_maxLength) {
        return;
    }
    if (c == ' ' && (m_caretPos == 0 || m_selectedAll != 0)) {
        return;
    }
    if (m_selectedAll != 0) {
        Empty();
    }
    InsertAt(m_caretPos, c);
    if (!FitsBox()) {
        // The caret has not moved since the insertion, so this position still holds the new
        // character and deleting there undoes it.
        DeleteAt(m_caretPos);
        return;
    }
    Refresh();
    MoveCaretBy(1, 0);
}

// ---- Numeric fields ----

namespace {

// The parts of a numeric text: where its point and sign stand (-1 none), the characters after
// the point and the digits before it.
struct NumberParts {
    std::int32_t point{-1};
    std::int32_t sign{-1};
    std::int32_t after{0};
    std::int32_t before{0};
};

NumberParts PartsOf(const CStyledString& text) {
    NumberParts parts;
    parts.point = text.FindChar('.');
    parts.sign = text.FindChar('-');
    const std::int32_t length = text.GetLength();
    parts.after = parts.point >= 0 ? length - parts.point - 1 : 0;
    // For "-12.5" the length is 5, the point stands at 3 and one character follows it, so before =
    // 5 - 1 - 1 - 1 = 2.
    parts.before = length - parts.after - (parts.point >= 0 ? 1 : 0) - (parts.sign >= 0 ? 1 : 0);
    return parts;
}

} // namespace

// Tells whether removing the point would leave too many digits before it. With digitsBefore = 3,
// "123.45" would become five digits and must keep its point, while "1.2" may become "12".
bool CEntryField::JoinTooLong() const {
    const NumberParts parts = PartsOf(*m_text);
    return m_format.digitsBefore < parts.after + parts.before;
}

// Returns how many zeros were removed and stores where they began in *first, -1 when there were
// none. When the format keeps leading zeros, *first is not written, so callers must set it
// beforehand.
std::int16_t CEntryField::StripLeadingZeros(std::int16_t* first) {
    if (m_format.keepLeadingZeros != 0) {
        return 0;
    }
    std::int16_t start = -1;
    std::int16_t zeros = 0;
    // The loop stops before the last character, so a lone "0" survives and "00" becomes "0".
    // "-007" becomes "-7", and "0.5" keeps its zero because a point follows it.
    for (std::int16_t i = 0; i + 1 < Length(); ++i) {
        const std::uint8_t c = m_text->ByteAt(i);
        if (c == '$' || c == '-') {
            continue;
        }
        if (c != '0' || m_text->ByteAt(i + 1) == '.') {
            break;
        }
        if (start < 0) {
            start = i;
        }
        ++zeros;
    }
    if (zeros > 0) {
        m_text->Delete(start, zeros);
    }
    if (first != nullptr) {
        *first = start;
    }
    return zeros;
}

void CEntryField::NumericBackspace() {
    if (m_selectedAll != 0) {
        Empty();
        return;
    }
    if (m_caretPos == 0) {
        return;
    }
    // Asked before the deletion, as JoinTooLong needs the point still in place to count both
    // sides.
    if (m_text->ByteAt(m_caretPos - 1) == '.' && JoinTooLong()) {
        return;
    }
    DeleteAt(static_cast<std::int16_t>(m_caretPos - 1));
    StripLeadingZeros();
    Refresh();
    SetCaretPos(std::min<std::int16_t>(static_cast<std::int16_t>(m_caretPos - 1), Length()), 0);
}

void CEntryField::NumericDelete() {
    if (m_selectedAll != 0) {
        Empty();
        return;
    }
    if (m_caretPos >= Length()) {
        return;
    }
    if (m_text->ByteAt(m_caretPos) == '.' && JoinTooLong()) {
        return;
    }
    DeleteAt(m_caretPos);
    // The caret goes back over the zeros removed before it (the 0 of "0.5" once its point
    // goes); those after it leave it where it is, after any sign.
    std::int16_t first = 0;
    const std::int16_t zeros = StripLeadingZeros(&first);
    // Deleting the point of "0.5" with the caret at 1 leaves "05", then "5": clamp(1 - 0, 0, 1) =
    // 1 and the caret goes to 0. Deleting the 1 of "-105" at caret 1 gives clamp(1 - 1, 0, 1) = 0,
    // so it stays behind the sign. The plus turns zeros into an int, as std::clamp needs arguments
    // of one type.
    const auto before = static_cast<std::int16_t>(std::clamp(m_caretPos - first, 0, +zeros));
    Refresh();
    SetCaretPos(std::min(static_cast<std::int16_t>(m_caretPos - before), Length()), 0);
}

// Judges c against the text before it is inserted. When everything is selected that text will be
// replaced, so only the format counts.
bool CEntryField::NumericAccepts(char c) const {
    const NumberParts parts = PartsOf(*m_text);
    const bool all = m_selectedAll != 0;
    if (c == '-') {
        return m_format.signAllowed != 0 && (all || (parts.sign < 0 && m_caretPos == 0));
    }
    if (c == '.') {
        // The characters right of the caret would become decimals. With digitsAfter = 2, "1234"
        // takes a point at caret 2 or later, but not at 1, where three digits would follow.
        return m_format.pointAllowed != 0 &&
               (all || (parts.point < 0 && m_caretPos > parts.sign &&
                        Length() - m_caretPos <= m_format.digitsAfter));
    }
    if (c < '0' || c > '9') {
        return false;
    }
    if (all) {
        return true;
    }
    const bool beforeFull = parts.before == m_format.digitsBefore;
    if (parts.point < 0 && beforeFull) {
        return false;
    }
    // A caret standing directly at the point still inserts before it: in "12.34" position 2 adds
    // to the whole part and position 3 to the decimals.
    if (parts.point >= 0 && m_caretPos <= parts.point && beforeFull) {
        return false;
    }
    if (parts.point >= 0 && m_caretPos > parts.point && parts.after >= m_format.digitsAfter) {
        return false;
    }
    // No digit may go in front of the sign.
    return !(parts.sign >= 0 && m_caretPos <= parts.sign);
}

void CEntryField::NumericType(char c) {
    if (m_selectedAll == 0 && Length() >= m_maxLength) {
        return;
    }
    if (!NumericAccepts(c)) {
        return;
    }
    if (m_selectedAll != 0) {
        Empty();
    }
    InsertAt(m_caretPos, c);
    // Typing 5 after a lone 0 gives "05", then "5". The caret at 1 is then already behind the 5,
    // so it must not take the usual step to the right.
    if (StripLeadingZeros() > 0) {
        Refresh();
        SetCaretPos(std::min(m_caretPos, Length()), 0);
        return;
    }
    if (!FitsBox()) {
        DeleteAt(m_caretPos);
        return;
    }
    Refresh();
    MoveCaretBy(1, 0);
}

// ---- Caret, selection, focus ----

void CEntryField::ShowCaret(std::int16_t show, std::int16_t wait) {
    if (show != 0 && m_selectedAll != 0) {
        return;
    }
    // Also decides whether BlinkCaret does anything. In an unfocused field the flag may be set,
    // yet CaretImage still gives no picture.
    m_caretBlinking = show;
    kit::SwapAnimImage(m_caretAnim, show != 0 ? CaretImage() : kNoImage);
    if (wait != 0) {
        AnimWaitDone(m_caretAnim);
    }
}

void CEntryField::BlinkCaret() {
    // A select-all hides the caret until it is dropped, as ShowCaret keeps it hidden.
    if (m_caretBlinking == 0 || m_selectedAll != 0) {
        return;
    }
    const std::uint32_t now = GetTicks();
    if (TicksSince(g_lastBlink, now) <= kBlinkTicks) {
        return;
    }
    // The phase is read from the animation instead of a separate flag, so blinking carries on
    // properly after ShowCaret or SetCaretPos has changed the image.
    const bool showing = AnimGetImage(m_caretAnim) == m_caretPicture % kIdSplit;
    kit::SwapAnimImage(m_caretAnim, showing ? kNoImage : m_caretPicture);
    AnimWaitDone(m_caretAnim);
    g_lastBlink = now;
}

void CEntryField::SetCaretPos(std::int16_t n, std::int16_t wait) {
    // A position outside the text is ignored, not clamped. n equal to the length is valid and
    // means behind the last character.
    if (n < 0 || n > Length()) {
        return;
    }
    kit::MoveAnim(m_caretAnim, {m_textBox->GetItemX(n), AnimGetY(m_caretAnim)});
    kit::SwapAnimImage(m_caretAnim, CaretImage());
    if (wait != 0) {
        AnimWaitDone(m_caretAnim);
    }
    m_caretPos = n;
}

void CEntryField::SelectAll() {
    if (Length() == 0) {
        return;
    }
    m_selectedAll = 1;
    kit::SwapAnimImage(m_caretAnim, kNoImage);
    // The colour is set on the font only for this one refresh. Left in place, it would also colour
    // the next text drawn with the same font.
    m_font->m_backgroundColour = m_selectionColour;
    Refresh();
    m_font->m_backgroundColour = 0;
}

void CEntryField::CancelSelection() {
    if (m_selectedAll == 0) {
        return;
    }
    // SelectAll has put the font's background back to 0, so drawing again is enough to remove the
    // highlight.
    Refresh();
    m_selectedAll = 0;
    kit::SwapAnimImage(m_caretAnim, CaretImage());
}

// Acts on this field alone. CEntryFieldGroup::SetFocus is what takes the focus from the previous
// field.
void CEntryField::SetFocus(std::int16_t focused) {
    if (focused != 0 && m_enabled == 0) {
        // Its hot spot too: a field that shows enabled takes clicks and switch presses.
        SetEnabled(1);
    }
    // Set before ShowCaret, which reads it through CaretImage.
    m_focused = focused;
    ShowCaret(focused, 0);
}

void CEntryField::SetEnabled(std::int16_t enabled) {
    // Only the field's own focus is dropped here. A field in a group should be disabled through
    // EnableField, which also clears the group's pointer.
    if (enabled == 0 && m_focused != 0) {
        m_focused = 0;
        ShowCaret(0, 0);
    }
    if (m_spotId != -1) {
        EnableSpot(m_spotId, enabled);
    }
    m_enabled = enabled;
}

void CEntryField::SetAlignment(std::uint8_t flags) {
    m_textBox->SetFlags(flags);
    const std::uint8_t vertical = CTextBox::NormalizeFlags(flags) & 0xF0;
    // For a box from 10 to 50 and a caret 20 high, y is 20 in the middle, 10 at the top and 30 at
    // the bottom.
    std::int16_t y = static_cast<std::int16_t>(m_centreY - CaretHeight() / 2);
    if (vertical == text_align::kTop) {
        y = m_box.top;
    } else if (vertical == text_align::kBottom) {
        y = static_cast<std::int16_t>(m_box.bottom - CaretHeight());
    }
    kit::MoveAnim(m_caretAnim, {m_textBox->GetItemX(m_caretPos), y});
    CancelSelectionQuiet();
}

void CEntryField::SetMargins(Point16 margins) {
    m_textBox->SetMargins(margins);
    Refresh();
    CancelSelectionQuiet();
}

void CEntryField::MoveTo(Point16 position) {
    m_textBox->MoveTo(position);
    // The size must be taken before m_box is overwritten on the next lines.
    const std::int16_t width = static_cast<std::int16_t>(m_box.right - m_box.left);
    const std::int16_t height = static_cast<std::int16_t>(m_box.bottom - m_box.top);
    m_box = {position.x, position.y, static_cast<std::int16_t>(position.x + width),
             static_cast<std::int16_t>(position.y + height)};
    m_centreX = static_cast<std::int16_t>(position.x + width / 2);
    m_centreY = static_cast<std::int16_t>(position.y + height / 2);
    kit::MoveAnim(m_caretAnim, {m_textBox->GetItemX(m_caretPos),
                                static_cast<std::int16_t>(m_centreY - CaretHeight() / 2)});
    if (m_spotId != -1) {
        // The spot was added with the old area, so it is removed and added again. Id and handler
        // are saved first, because UnregisterSpot resets m_spotId and RegisterSpot does nothing
        // while a spot is held.
        const std::int16_t id = m_spotId;
        const SpotHandler handler = GetSpotHandler(id);
        UnregisterSpot();
        RegisterSpot(id, handler);
    }
    // Passes the field's enabled state on to the spot just added.
    SetEnabled(m_enabled);
}

// ---- Hot spot and scanning ----

void CEntryField::RegisterSpot(std::int16_t id, SpotHandler handler) {
    if (m_spotId != -1) {
        return;
    }
    // The area reaches 3 pixels past each side, so a box from 100 to 200 takes clicks from 97 to
    // 203 and the text's ends are easier to hit.
    const Rect16 area{static_cast<std::int16_t>(m_box.left - 3), m_box.top,
                      static_cast<std::int16_t>(m_box.right + 3), m_box.bottom};
    AddSpot(id, &area);
    SetSpotHandler(id, handler);
    m_spotId = id;
}

void CEntryField::UnregisterSpot() {
    if (m_spotId != -1) {
        RemoveSpot(m_spotId);
        m_spotId = -1;
    }
}

std::int16_t CEntryField::OnSpotClick(std::int16_t id) {
    if (m_enabled == 0 || id != m_spotId) {
        return 0;
    }
    std::int16_t x = 0;
    std::int16_t y = 0;
    GetLastClickPos(&x, &y);
    std::int16_t n = Length();
    // Finds the last position at or left of the click. With positions 0, 1 and 2 at x = 10, 18 and
    // 26, a click at 20 gives 1. A click left of them all gives 0.
    while (n > 0 && m_textBox->GetItemX(n) > x) {
        --n;
    }
    SetCaretPos(n, 1);
    return 1;
}

std::int16_t CEntryField::OwnsAnim(const CZebAnim* anim) const {
    return m_enabled != 0 && m_textBox->OwnsAnim(anim) ? 1 : 0;
}

void CEntryField::AddScanTarget() {
    if (m_enabled != 0 && m_spotId != -1) {
        ScanAddSpot(-1, m_spotId, 0, 0, 1, 1);
    }
}

void CEntryField::PlaceBehind(CZebAnim* anim) {
    AnimPutBehind(m_caretAnim, anim);
    AnimPutBehind(m_textBox->Anim(), anim);
}

// ---- The group ----

void CEntryFieldGroup::Add(CEntryField* field) {
    field->m_previous = m_last;
    field->m_next = nullptr;
    if (m_last != nullptr) {
        m_last->m_next = field;
    } else {
        m_first = field;
    }
    m_last = field;
    field->SetFocus(0);
    if (m_focused == nullptr && field == m_first) {
        SetFocus(field);
    }
    // A field added after RegisterSpots takes the next id: a first id of 40 and three fields use
    // 40 to 42, and a fourth gets 43.
    if (m_nextSpotId != -1) {
        field->RegisterSpot(m_nextSpotId++, m_spotHandler);
    }
}

void CEntryFieldGroup::RegisterSpots(std::int16_t firstId, SpotHandler handler) {
    if (m_nextSpotId != -1) {
        return;
    }
    m_nextSpotId = firstId;
    m_spotHandler = handler;
    for (CEntryField* field = m_first; field != nullptr; field = field->m_next) {
        field->RegisterSpot(m_nextSpotId++, handler);
    }
}

void CEntryFieldGroup::SetFocus(CEntryField* field) {
    // The old field loses the focus first, so two carets are never shown at once. Passing null
    // leaves no field focused.
    if (m_focused != nullptr) {
        m_focused->SetFocus(0);
    }
    m_focused = field;
    if (field != nullptr) {
        field->SetFocus(1);
    }
}

// A null field means the whole group. Disabling the focused field leaves the focus empty, and
// enabling it again does not bring the focus back.
void CEntryFieldGroup::EnableField(CEntryField* field, std::int16_t enabled) {
    if (field != nullptr) {
        if (enabled == 0 && field == m_focused) {
            m_focused = nullptr;
        }
        field->SetEnabled(enabled);
        return;
    }
    if (enabled == 0) {
        SetFocus(nullptr);
    }
    for (CEntryField* f = m_first; f != nullptr; f = f->m_next) {
        f->SetEnabled(enabled);
    }
}

void CEntryFieldGroup::FocusNext() {
    CEntryField* from = m_focused != nullptr ? m_focused : m_first;
    if (from == nullptr) {
        return;
    }
    // Walks round the list, from the last field back to the first, until it returns to the start.
    // With C focused among A, B and C and A disabled, B is chosen; when no other field is enabled
    // the focus stays put.
    for (CEntryField* f = from->m_next != nullptr ? from->m_next : m_first; f != from;
         f = f->m_next != nullptr ? f->m_next : m_first) {
        if (f->IsEnabled()) {
            SetFocus(f);
            return;
        }
    }
}

void CEntryFieldGroup::OnKey(std::int16_t vk) {
    if (vk == platform::VK_TAB) {
        FocusNext();
    } else if (m_focused != nullptr) {
        m_focused->OnKey(vk);
    }
}

void CEntryFieldGroup::Idle() {
    if (m_focused != nullptr) {
        m_focused->BlinkCaret();
    }
    if (m_cursorTracking == 0) {
        return;
    }
    const std::int16_t state = MouseOverEnabledField() ? 1 : 0;
    // The cursor is set only when the mouse enters or leaves a field, not on every idle call.
    if (state != m_cursorState) {
        SetCustomCursors(state != 0 ? m_cursorPicture : std::int16_t{0}, 0);
        m_cursorState = state;
    }
}

bool CEntryFieldGroup::MouseOverEnabledField() const {
    std::int16_t kind = 0;
    std::intptr_t item = 0;
    HitTestMouse(kHitSpots, &kind, &item);
    if (kind != kHitSpots) {
        return false;
    }
    // The answer is the spot's id in the module's range (40 is 1040 in module 1); the fields
    // keep the game's id, as their click handler receives it.
    const std::intptr_t id = item % kIdSplit;
    for (const CEntryField* f = m_first; f != nullptr; f = f->m_next) {
        if (f->SpotId() != -1 && f->SpotId() == id) {
            return f->IsEnabled();
        }
    }
    return false;
}

std::int16_t CEntryFieldGroup::OnSpotClick(std::int16_t id) {
    for (CEntryField* f = m_first; f != nullptr; f = f->m_next) {
        // A disabled field refuses the click, so clicking cannot focus it and thereby enable it.
        if (f->OnSpotClick(id) == 1) {
            SetFocus(f);
            return 1;
        }
    }
    return 0;
}

void CEntryFieldGroup::AddOtherScanTargets() {
    for (CEntryField* f = m_first; f != nullptr; f = f->m_next) {
        if (f != m_focused) {
            f->AddScanTarget();
        }
    }
}

void CEntryFieldGroup::RemoveAll() {
    for (CEntryField* f = m_first; f != nullptr;) {
        // The link lives in the field, so it must be read before the delete.
        CEntryField* next = f->m_next;
        delete f;
        f = next;
    }
    // Clearing the pointers keeps OnKey and Idle away from deleted fields. The next spot id is
    // kept, so fields added later continue the numbering.
    m_first = nullptr;
    m_last = nullptr;
    m_focused = nullptr;
}
