/*
 * Lays out a row of cards, either digits with a backspace or a list of fractions, and turns keys
 * and clicks on them into input for the entry panel. Setting the content clears the old cards,
 * LayOut places as many as fit, and ShowWindow fills them from the first visible index. A digit
 * card passes its character on, while a value card becomes the chosen one and has its part written
 * into the focused field. Slots count visible places and indexes count the whole content, so an
 * index is m_firstVisible plus the slot.
 */
#include "activities/numberline/number_strip.h"

#include "activities/numberline/line_constants.h"
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_entry_panel.h"
#include "activities/numberline/number_label.h"
#include "engine/game_calls.h"
#include "engine/wait_ticks.h"
#include "kit/drawing.h"
#include "kit/text_label.h"
#include "platform/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::uint8_t kCentredFlags = 68;
constexpr std::int16_t kCardFont = 206;
// The character of each digit card by its index: 0 to 9 give their own digit, and index 10 gives
// the backspace.
constexpr char kDigitKeys[] = "0123456789\b";

Point16 PictureSize(std::int16_t picture) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(picture, &width, &height);
    return {width, height};
}

std::string Printed(const char* format, auto value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The value in mixed form: its whole part and its fraction part.
struct Parts {
    std::int32_t whole{0};
    std::int32_t numerator{0};
    std::int32_t denominator{1};
};
// Works on a copy, so ToMixed leaves the caller's fraction as it was. For example, 7/2 gives whole
// 3, numerator 1 and denominator 2.
Parts PartsOf(CFraction value) {
    value.ToMixed();
    Parts parts;
    parts.whole = value.GetParts(parts.numerator, parts.denominator);
    return parts;
}

// Whether two values match in the part a strip of that kind offers.
bool SamePart(const CFraction& a, const CFraction& b, std::int16_t kind) {
    const Parts x = PartsOf(a);
    const Parts y = PartsOf(b);
    switch (kind) {
    case 0:
        return x.whole == y.whole;
    case 1:
        // Cross-multiplying compares fractions without reducing them: 1/2 and 2/4 match because
        // both products are 4. The products are 64-bit because two 32-bit factors can overflow 32
        // bits.
        return std::int64_t{x.numerator} * y.denominator ==
               std::int64_t{y.numerator} * x.denominator;
    case 2:
        return x.denominator == y.denominator;
    default:
        return false;
    }
}

} // namespace

CNumberStrip::CNumberStrip(Point16 topLeft, Point16 bottomRight)
    : m_rect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y) {
    const Point16 card = PictureSize(kValueCard);
    // The label is only a drawing source, kept off the stage. Its box has the size of a value
    // card, so DrawValueCard can copy its picture onto the card from corner to corner; a missing
    // card picture still gives a box of one pixel.
    const Rect16 box =
        Rect16(0, 0, std::max<std::int16_t>(card.x, 1), std::max<std::int16_t>(card.y, 1)) +
        kOffStagePoint;
    m_label = std::make_unique<CTextLabel>(kCardFont, &box, kCentredFlags);
}

CNumberStrip::~CNumberStrip() {
    Clear();
}

std::int16_t CNumberStrip::CardCount() const {
    return m_mode == kDigitMode ? kDigitCards : static_cast<std::int16_t>(m_values.size());
}

// LayOut appends to the cards and slots, which share their index, so both must be emptied before a
// new layout. The arrows go too, because ShowWindow takes their presence to mean that the content
// scrolls.
void CNumberStrip::Clear() {
    // Each value card frees the two pictures made for it.
    m_cards.clear();
    m_slots.clear();
    m_leftArrow.reset();
    m_rightArrow.reset();
}

void CNumberStrip::SetDigitMode() {
    // A strip that already shows digits keeps its cards and its scroll position.
    if (m_mode == kDigitMode) {
        return;
    }
    Clear();
    m_mode = kDigitMode;
    m_values.clear();
    m_chosenIndex = -1;
    m_drawn = 0;
    LayOut(kDigitCards, kFirstDigitCard);
    ShowWindow(0);
}

void CNumberStrip::SetValues(const CGrowArray<CFraction>& values, const CFraction& chosen,
                             std::int16_t kind, std::int16_t places) {
    Clear();
    m_mode = kValueMode;
    m_drawn = 1;
    m_values.clear();
    for (std::int32_t k = 0; k < values.GetCount(); ++k) {
        m_values.push_back(values[k]);
    }
    m_chosen = chosen;
    m_kind = kind;
    m_decimalFormat = DecimalFormat(places);
    m_chosenIndex = -1;
    // The first match wins when several values share the offered part. With no match the index
    // stays -1, and no card is shown pressed.
    for (std::size_t k = 0; k < m_values.size(); ++k) {
        if (SamePart(m_values[k], chosen, kind)) {
            m_chosenIndex = static_cast<std::int16_t>(k);
            break;
        }
    }
    LayOut(CardCount(), kValueCard);
    // The window starts at the chosen card where it can. With 12 values, 8 slots and index 10
    // chosen, ShowWindow clamps the start to 4 and shows 4 to 11.
    ShowWindow(m_chosenIndex > 0 ? m_chosenIndex : std::int16_t{0});
}

void CNumberStrip::LayOut(std::int16_t n, std::int16_t card) {
    const Point16 size = PictureSize(card);
    // A card picture that is missing still takes a pixel, so the layout never divides by 0.
    const std::int32_t w = std::max<std::int16_t>(size.x, 1);
    const std::int32_t width = m_rect.right - m_rect.left;
    const std::int32_t height = m_rect.bottom - m_rect.top;
    const auto y = static_cast<std::int16_t>(m_rect.top + (height - size.y) / 2);
    // The division truncates toward zero, so a small overrun is accepted before arrows appear. For
    // 11 cards of 30 pixels, a width of 320 gives -10 / 12 = 0 and no arrows, while a width of 300
    // gives -30 / 12 = -2 and arrows. An empty list divides by 1 and makes no cards.
    const std::int32_t gap = (width - n * w) / (n + 1);
    std::int32_t left = m_rect.left;
    std::int32_t room = width;
    std::int32_t visible = n;
    if (gap < -1) {
        const Point16 arrow = PictureSize(kLeftArrow);
        const auto arrowY = static_cast<std::int16_t>(m_rect.top + (height - arrow.y) / 2);
        m_leftArrow = std::make_unique<CSpriteButton>(
            Point16(static_cast<std::int16_t>(m_rect.left + 2), arrowY), kLayer, 1, kLeftArrow,
            kLeftArrow + 1, kLeftArrow);
        const Point16 rightArrow = PictureSize(kRightArrow);
        m_rightArrow = std::make_unique<CSpriteButton>(
            Point16(static_cast<std::int16_t>(m_rect.right - 2 - rightArrow.x), arrowY), kLayer, 1,
            kRightArrow, kRightArrow + 1, kRightArrow);
        left = m_rect.left + 2 + arrow.x;
        room = (m_rect.right - 2 - rightArrow.x) - left;
        // At least one card shows, even one wider than the room between the arrows.
        visible = std::max<std::int32_t>(room / w, 1);
    }
    // Continuing with a width of 300 and arrows 20 wide: the cards start at 22 from the left edge,
    // the room is 256, 8 cards fit, and the spacing is 16 / 9 = 1. Without arrows this equals gap,
    // so at -1 neighbouring cards overlap by a pixel.
    const std::int32_t spacing = (room - visible * w) / (visible + 1);
    for (std::int32_t slot = 0; slot < visible; ++slot) {
        const auto x = static_cast<std::int16_t>(left + spacing + slot * (w + spacing));
        m_slots.emplace_back(x, y);
        m_cards.push_back(std::make_unique<CSpriteButton>(Point16(x, y), kLayer, 1, card,
                                                          static_cast<std::int16_t>(card + 1), 2));
    }
}

std::string CNumberStrip::CardText(std::int16_t k) const {
    const Parts parts = PartsOf(m_values[static_cast<std::size_t>(k)]);
    switch (m_kind) {
    // A whole-part card stays blank when its value has a fraction left over, so 3 1/2 does not
    // pose as 3.
    case 0:
        return parts.numerator == 0 ? Printed("%d", parts.whole) : std::string();
    case 1:
        return Printed(m_decimalFormat.c_str(),
                       static_cast<double>(parts.numerator) / parts.denominator);
    case 2:
        return Printed("%d", parts.denominator);
    default:
        return {};
    }
}

void CNumberStrip::DrawValueCard(std::int16_t slot) {
    const std::string text = CardText(static_cast<std::int16_t>(m_firstVisible + slot));
    // One label serves all the cards: its text must be refreshed before its picture is taken, and
    // the copies below keep the result when the next card reuses it.
    m_label->SetText(text.c_str());
    m_label->Refresh();
    const std::int16_t drawn = m_label->Box().Picture();
    // The first picture is the card at rest, the second the pressed one. Where MakePicture fails,
    // that state keeps picture 2 and the other is still made.
    std::int16_t made[2] = {2, 2};
    for (int k = 0; k < 2; ++k) {
        const std::int16_t base = k == 0 ? kValueCard : kPressedValueCard;
        const Point16 size = PictureSize(base);
        const std::int16_t picture = MakePicture(size.x, size.y);
        if (picture < 0) {
            continue;
        }
        const Rect16 whole(0, 0, size.x, size.y);
        CopyPictureRect(base, whole, picture, {0, 0}, kCopyOpaque);
        CopyPictureRectTransparent(drawn, whole, picture, {0, 0});
        made[k] = picture;
    }
    // A new card in the slot: the old one frees the pictures made for its value.
    m_cards[static_cast<std::size_t>(slot)] = std::make_unique<CSpriteButton>(
        m_slots[static_cast<std::size_t>(slot)], kLayer, 1, made[0], made[1], 2);
}

void CNumberStrip::ShowWindow(std::int16_t first) {
    // The last start that still fills the slots: 11 cards in 8 slots give 3. It is 0 when
    // everything fits, so a step past either end changes nothing.
    const std::int16_t most = static_cast<std::int16_t>(std::max(CardCount() - VisibleCount(), 0));
    m_firstVisible = std::clamp<std::int16_t>(first, 0, most);
    for (std::int16_t slot = 0; slot < VisibleCount(); ++slot) {
        const auto index = static_cast<std::int16_t>(m_firstVisible + slot);
        if (m_mode == kDigitMode) {
            Card(slot).SetStateImage(0, static_cast<std::int16_t>(kFirstDigitCard + index));
            Card(slot).SetStateImage(1, static_cast<std::int16_t>(kFirstPressedDigitCard + index));
        } else if (index < CardCount()) {
            DrawValueCard(slot);
        }
    }
    // Must come after the loop, since new value cards do not yet show which one is chosen.
    ShowChosen();
    // LayOut makes both arrows together, so testing the left one covers the right one as well.
    if (m_leftArrow) {
        if (m_firstVisible > 0) {
            m_leftArrow->Enable();
        } else {
            m_leftArrow->Disable();
        }
        if (m_firstVisible + VisibleCount() < CardCount()) {
            m_rightArrow->Enable();
        } else {
            m_rightArrow->Disable();
        }
    }
}

void CNumberStrip::ShowChosen() {
    for (std::int16_t slot = 0; slot < VisibleCount(); ++slot) {
        if (m_firstVisible + slot == m_chosenIndex) {
            Card(slot).SetPressed(0);
        } else {
            Card(slot).Release(0);
        }
    }
}

// Returns 0 for a card that no key can pick: a fraction part, a whole part outside 0 to 9, or a
// denominator above 9. A whole part of 7 gives the character '7'.
std::int16_t CNumberStrip::KeyOf(std::int16_t index) const {
    if (m_mode == kDigitMode) {
        return static_cast<std::int16_t>(static_cast<unsigned char>(kDigitKeys[index]));
    }
    const Parts parts = PartsOf(m_values[static_cast<std::size_t>(index)]);
    // The test of the value itself keeps out negative values whose whole part is 0, such as -1/2,
    // which would otherwise answer to '0'.
    if (m_kind == 0 && parts.whole >= 0 && parts.whole <= 9 &&
        m_values[static_cast<std::size_t>(index)] >= CFraction(0)) {
        return static_cast<std::int16_t>('0' + parts.whole);
    }
    if (m_kind == 2 && parts.denominator <= 9) {
        return static_cast<std::int16_t>('0' + parts.denominator);
    }
    return 0;
}

// A card already in view only changes the pressed states. One out of view scrolls the window to
// it, which rebuilds the value cards and marks the chosen one as well.
void CNumberStrip::Choose(std::int16_t index) {
    m_chosenIndex = index;
    if (index >= m_firstVisible && index < m_firstVisible + VisibleCount()) {
        ShowChosen();
    } else {
        ShowWindow(index);
    }
}

void CNumberStrip::WriteChosenValue() {
    if (g_entryPanel == nullptr || m_chosenIndex < 0 || g_entryPanel->FocusedRow() < 0) {
        return;
    }
    g_entryPanel->SetValuePart(g_entryPanel->FocusedRow(), g_entryPanel->FocusedField(),
                               m_values[static_cast<std::size_t>(m_chosenIndex)]);
    g_entryPanel->SelectFocused();
}

void CNumberStrip::OnKey(std::int16_t character) {
    // Character 0 has to be refused here, because KeyOf returns 0 for cards without a key and the
    // first of them would match.
    if (m_mode == kNoMode || character == 0) {
        return;
    }
    for (std::int16_t index = 0; index < CardCount(); ++index) {
        if (KeyOf(index) != character) {
            continue;
        }
        if (m_mode == kDigitMode) {
            // A digit scrolled out of view has no card to flash, but its key still reaches the
            // entry panel.
            if (index >= m_firstVisible && index < m_firstVisible + VisibleCount()) {
                Card(static_cast<std::int16_t>(index - m_firstVisible)).Flash();
            }
            PlaySoundOnChannel(kCardSound, 0);
            if (g_entryPanel != nullptr) {
                g_entryPanel->OnKey(character);
            }
        } else {
            Choose(index);
            PlaySoundOnChannel(kCardSound, 0);
            WriteChosenValue();
        }
        // Only the first card with this key acts, even if later values share the same digit.
        return;
    }
}

std::int16_t CNumberStrip::OnClick(CZebAnim* anim) {
    if (anim == nullptr) {
        return 0;
    }
    for (CSpriteButton* arrow : {m_leftArrow.get(), m_rightArrow.get()}) {
        if (arrow == nullptr || anim != arrow->Anim()) {
            continue;
        }
        const std::int16_t step = arrow == m_leftArrow.get() ? -1 : 1;
        if (arrow->Press() != 0) {
            ShowWindow(static_cast<std::int16_t>(m_firstVisible + step));
            WaitTicks(6);
            // While the mouse stays down the window moves one card every 6 ticks, until the clamp
            // in ShowWindow leaves the first index unchanged.
            while (IsMouseDown() != 0) {
                const std::int16_t before = m_firstVisible;
                ShowWindow(static_cast<std::int16_t>(m_firstVisible + step));
                WaitTicks(6);
                if (before == m_firstVisible) {
                    break;
                }
            }
            // ShowWindow may have disabled the arrow at the end of the list, so it is released
            // only if still pressed. The ShowWindow call after it then sets both arrows by the
            // final position.
            if (arrow->State() == kButtonPressed) {
                arrow->Release(0);
            }
            ShowWindow(m_firstVisible);
            FlushInput(0xFFFF);
        }
        return 1;
    }
    for (std::int16_t slot = 0; slot < VisibleCount(); ++slot) {
        CSpriteButton& card = Card(slot);
        if (anim != card.Anim()) {
            continue;
        }
        if (card.Press() != 0) {
            PlaySoundOnChannel(kCardSound, 0);
            const auto index = static_cast<std::int16_t>(m_firstVisible + slot);
            if (m_mode == kValueMode) {
                // The clicked card is in view, so Choose changes pressed states without rebuilding
                // cards, and the reference held here stays valid.
                Choose(index);
                WriteChosenValue();
            } else {
                // Released before the key is passed on, so the card is not touched again once the
                // entry panel has acted.
                card.Release(1);
                if (g_entryPanel != nullptr) {
                    g_entryPanel->OnKey(KeyOf(index));
                }
            }
        }
        return 1;
    }
    return 0;
}

// Spots are added to the buttons that exist now. ShowWindow replaces the value cards when it
// scrolls, so the new ones need another call.
void CNumberStrip::RegisterSpots() {
    const Point16 centre{0, 0};
    if (m_leftArrow) {
        m_leftArrow->AddScanSpot(centre, 1);
    }
    for (const std::unique_ptr<CSpriteButton>& card : m_cards) {
        card->AddScanSpot(centre, 1);
    }
    if (m_rightArrow) {
        m_rightArrow->AddScanSpot(centre, 1);
    }
}
