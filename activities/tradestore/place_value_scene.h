// The picture half of the trading stage. For a multiplication it shows the product as an array
// of items regrouped into tens and ones, whose steps follow the long-multiplication pad. For a
// division it shows the dividend in tens and the counter machine that shares it out: the
// scene judges every pull of the lever and press of the button (tens_ones_counter.h).
#pragma once

#include "activities/tradestore/quantity_pictures.h"
#include "activities/tradestore/tens_ones_counter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

class CKeypadEntry;
class CTradeProblem;
class CZebAnim;
class KeypadEntryHost;

// Picks an index whose flag is clear, sets the flag and remembers it in last: a random index
// when its flag is clear, else the first clear one above it, else the first clear one from 0.
// When every flag is set they are all cleared but last's, so a new round never starts with the
// index just taken. flags holds at least one flag.
std::int16_t PickUnusedIndex(std::span<std::uint8_t> flags, std::int16_t& last);

class CPlaceValueScene {
public:
    // The gap between the rows of a product's picture; the picture is centred in the area
    // (265, 10)-(630, 470).
    static constexpr std::int16_t kProductRowGap = 2;
    static Rect16 ProductArea() { return {265, 10, 630, 470}; }
    // A dividend's picture: items in tens centred in the area above the counter machine; up to
    // kLargeDividend items are large things, up to kLargestDividend small ones, beyond no
    // picture at all.
    static Rect16 DividendArea() { return {265, 10, 630, 239}; }
    static constexpr std::int32_t kLargeDividend = 180;
    static constexpr std::int32_t kLargestDividend = 420;
    static constexpr std::int16_t kLargeDividendOverlap = 6;
    static constexpr std::int16_t kSmallDividendOverlap = 3;
    static constexpr std::int16_t kDividendRowGap = 2;
    static constexpr std::int16_t kDividendGroupGap = 8;

    CPlaceValueScene();
    CPlaceValueScene(const CPlaceValueScene&) = delete;
    CPlaceValueScene& operator=(const CPlaceValueScene&) = delete;
    virtual ~CPlaceValueScene();

    // A click on anim showing picture; answers whether the scene took it.
    virtual std::int16_t Click(CZebAnim* anim, std::int16_t picture);
    // Takes the problem's picture off the stage and deletes it.
    virtual void Clear();
    virtual void Idle();
    virtual void SpotClick(std::int16_t spot);
    // Brings the problem's picture on.
    virtual void Present();
    virtual void Demonstrate();

    // Keeps problem (not owned; null for none) and builds its picture: the product as a regroup
    // array for a multiplication, nothing for a product too large to show.
    void SetProblem(CTradeProblem* problem);
    // Who says the host's phrases and takes a finished division (both outlive the scene; null
    // for none).
    void SetEntry(CKeypadEntry* entry, KeypadEntryHost* host) {
        m_entry = entry;
        m_host = host;
    }
    // The anim the moving items go behind (the keypad entry's foreground).
    void SetForegroundAnim(CZebAnim* foreground) { m_foreground = foreground; }

    // Step 1 to 7 of the product's regrouping; nothing when there is no regroup picture.
    void Regroup(std::int16_t step);
    // A pull of the lever (counter::kLeverCode) or a press of the button (kButtonCode) on a
    // division: carried out when right for the quotient, else answered by the host and counted
    // as a mistake.
    void Judge(std::int16_t code);
    void ShowTensTrade();
    void ShowOnesTrade();
    void CheerOnce();
    void SayStageHint();
    void DismissFigures();
    // Sends the picture off and deletes it.
    void RemovePicture();
    void ResetMachine();

    CTradeProblem* Problem() const { return m_problem; }
    CQuantityPicture* Picture() const { return m_picture.get(); }
    std::int16_t CheerDone() const { return m_cheerDone; }
    CTensOnesCounter& Counter() const { return *m_counter; }
    std::int32_t Mistakes() const { return m_mistakes; }

private:
    bool IsDivision() const;
    // The quotient's tens and ones digits.
    std::int16_t QuotientTens() const;
    std::int16_t QuotientOnes() const;
    // The picture takes count items to the machine; nothing when there is no picture.
    void TakeToMachine(std::int32_t count);
    void Say(std::int16_t phrase);
    void BuildDivision();

    CTradeProblem* m_problem{nullptr};
    std::unique_ptr<CQuantityPicture> m_picture;
    std::unique_ptr<CTensOnesCounter> m_counter;
    std::int32_t m_mistakes{0};
    std::array<std::uint8_t, quantity::kSmallItemCount> m_usedSmall{};
    std::array<std::uint8_t, quantity::kLargeItemCount> m_usedLarge{};
    std::int16_t m_lastSmall{0};
    std::int16_t m_lastLarge{0};
    std::int16_t m_cheerDone{0};
    CZebAnim* m_foreground{nullptr};
    CKeypadEntry* m_entry{nullptr};
    KeypadEntryHost* m_host{nullptr};
};
