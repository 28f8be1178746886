// CNumberStrip: a row of clickable cards under the number line. In digit mode it is an
// on-screen keypad (the digits 0 to 9 and a backspace) whose presses go to the entry panel as
// keys; in value mode it offers a list of numbers, each drawn on a card, and choosing one writes
// that number's part into the entry panel's focused field. Cards that do not fit scroll between
// two arrows.
#pragma once

#include "kit/fraction.h"
#include "kit/grow_array.h"
#include "kit/sprite_actor.h"
#include "media/point16.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CTextLabel;
class CZebAnim;

class CNumberStrip {
public:
    static constexpr std::int32_t kNoMode = 0;
    static constexpr std::int32_t kDigitMode = 1;
    static constexpr std::int32_t kValueMode = 2;
    static constexpr std::int16_t kValueCard = 216;
    static constexpr std::int16_t kPressedValueCard = 217;
    static constexpr std::int16_t kFirstDigitCard = 218;
    static constexpr std::int16_t kFirstPressedDigitCard = 229;
    static constexpr std::int16_t kDigitCards = 11;
    static constexpr std::int16_t kLeftArrow = 884;
    static constexpr std::int16_t kRightArrow = 882;
    static constexpr std::int16_t kCardSound = 23;
    static constexpr std::int16_t kLayer = 9;

    CNumberStrip(Point16 topLeft, Point16 bottomRight);
    ~CNumberStrip();
    CNumberStrip(const CNumberStrip&) = delete;
    CNumberStrip& operator=(const CNumberStrip&) = delete;

    // The keypad: the digits and a backspace (nothing when it is shown already).
    void SetDigitMode();
    // Cards for values of a kind (0 whole numbers, 1 decimals with places digits, 2 the
    // denominators of fractions), the card matching chosen pressed.
    void SetValues(const CGrowArray<CFraction>& values, const CFraction& chosen, std::int16_t kind,
                   std::int16_t places);
    // A typed character: a digit card's key, or the key of a value card.
    void OnKey(std::int16_t character);
    // A click on an arrow or a card; 1 when taken.
    std::int16_t OnClick(CZebAnim* anim);
    // The switch-scanning targets: the left arrow, the cards in slot order, the right arrow.
    void RegisterSpots();
    // Removes every card and the arrows.
    void Clear();

    std::int32_t Mode() const { return m_mode; }
    std::int16_t CardCount() const;
    std::int16_t VisibleCount() const { return static_cast<std::int16_t>(m_cards.size()); }
    std::int16_t FirstVisible() const { return m_firstVisible; }
    std::int16_t ChosenIndex() const { return m_chosenIndex; }
    bool HasArrows() const { return m_leftArrow != nullptr; }
    CSpriteButton* LeftArrow() const { return m_leftArrow.get(); }
    CSpriteButton* RightArrow() const { return m_rightArrow.get(); }
    CSpriteButton& Card(std::int16_t slot) const {
        return *m_cards[static_cast<std::size_t>(slot)];
    }
    // The text a value card shows for value k.
    std::string CardText(std::int16_t k) const;

private:
    // Lays out n cards of the size of picture card: all of them, or as many as fit between arrows.
    void LayOut(std::int16_t n, std::int16_t card);
    void ShowWindow(std::int16_t first);
    // Makes the slot's card again with pictures drawn for its value.
    void DrawValueCard(std::int16_t slot);
    void Choose(std::int16_t index);
    void ShowChosen();
    void WriteChosenValue();
    // The key character of card index (0 for none).
    std::int16_t KeyOf(std::int16_t index) const;

    std::int32_t m_mode{kNoMode};
    std::int16_t m_drawn{0};
    Rect16 m_rect;
    std::int16_t m_firstVisible{0};
    CFraction m_chosen;
    std::int16_t m_chosenIndex{-1};
    std::vector<CFraction> m_values;
    // Where each visible card stands.
    std::vector<Point16> m_slots;
    std::unique_ptr<CTextLabel> m_label;
    std::unique_ptr<CSpriteButton> m_leftArrow;
    std::unique_ptr<CSpriteButton> m_rightArrow;
    std::int16_t m_kind{0};
    std::string m_decimalFormat{"%.2f"};
    std::vector<std::unique_ptr<CSpriteButton>> m_cards;
};
