/*
 * Keeps the tens, ones and stage of one sharing and rules on what a pull or press may do. A click
 * becomes a code in CodeOfSpot, Judge weighs that code against the quotient without changing
 * anything, and Apply carries the verdict out. The unit has to be set before the digits change,
 * because the total uses the unit in force at that moment. ClearCount leaves the stage alone and
 * ResetStage leaves the counts alone, so neither by itself brings the machine back to its starting
 * state.
 */
#include "activities/tradestore/tens_ones_counter.h"

#include <algorithm>
#include <limits>

using counter::Move;
using counter::Verdict;

void CTensOnesCounter::SetCount(std::int32_t count) {
    // A 420-item quantity shared out counts at most 420; clamp rather than wrap on bad input.
    count = std::clamp<std::int32_t>(count, std::numeric_limits<std::int16_t>::min(),
                                     std::numeric_limits<std::int16_t>::max());
    m_count = static_cast<std::int16_t>(count);
    m_displayText = std::to_string(m_count);
}

void CTensOnesCounter::ClearCount() {
    // Both digits are zeroed directly, so the display text is rewritten once, by SetCount, and not
    // once per digit.
    m_tens = 0;
    m_ones = 0;
    SetCount(0);
}

void CTensOnesCounter::AddTen() {
    SetTens(static_cast<std::int16_t>(m_tens + 1));
}

void CTensOnesCounter::AddOne() {
    SetOnes(static_cast<std::int16_t>(m_ones + 1));
}

void CTensOnesCounter::SetTens(std::int16_t tens) {
    m_tens = tens;
    // With 2 tens, 3 ones and a unit of 4 the display shows (3 + 20) * 4 = 92.
    SetCount((std::int32_t{m_ones} + 10 * std::int32_t{m_tens}) * m_unit);
}

void CTensOnesCounter::SetOnes(std::int16_t ones) {
    m_ones = ones;
    SetCount((std::int32_t{m_ones} + 10 * std::int32_t{m_tens}) * m_unit);
}

void CTensOnesCounter::StartTens() {
    m_stage = counter::kTens;
}

void CTensOnesCounter::StartOnes() {
    m_stage = counter::kOnes;
}

void CTensOnesCounter::Finish() {
    m_stage = counter::kFinished;
}

void CTensOnesCounter::ResetStage() {
    m_stage = counter::kIdle;
}

void CTensOnesCounter::StartSharing(std::int16_t quotientTens) {
    if (quotientTens >= 1) {
        StartTens();
    } else {
        StartOnes();
    }
}

std::int16_t CTensOnesCounter::CodeOfSpot(std::int16_t spot) const {
    switch (spot) {
    case counter::kLeverSpot:
        return counter::kLeverCode;
    case counter::kButtonSpot:
        return counter::kButtonCode;
    case counter::kTensLightSpot:
        // Each half of the light answers only in its own stage; otherwise it yields kNoCode, for
        // which Judge returns an empty verdict.
        return m_stage == counter::kTens ? counter::kButtonCode : counter::kNoCode;
    case counter::kOnesLightSpot:
        return m_stage == counter::kOnes ? counter::kButtonCode : counter::kNoCode;
    default:
        return counter::kNoCode;
    }
}

Verdict CTensOnesCounter::Judge(std::int16_t code, std::int16_t quotientTens,
                                std::int16_t quotientOnes) const {
    const bool tensStage = m_stage == counter::kTens;
    if (!tensStage && m_stage != counter::kOnes) {
        return {};
    }
    if (code == counter::kLeverCode) {
        if (tensStage) {
            // The pull is judged before it counts, so equality already refuses it: for 2 tens,
            // pulls at 0 and 1 pass and the third is a mistake.
            return m_tens < quotientTens ? Verdict{Move::kGiveTen, 0}
                                         : Verdict{Move::kMistake, counter::kTooManyTensPhrase};
        }
        return m_ones < quotientOnes ? Verdict{Move::kGiveOne, 0}
                                     : Verdict{Move::kMistake, counter::kTooManyOnesPhrase};
    }
    if (code == counter::kButtonCode) {
        if (tensStage) {
            return m_tens == quotientTens ? Verdict{Move::kToOnes, 0}
                                          : Verdict{Move::kMistake, counter::kTensMissingPhrase};
        }
        return m_ones == quotientOnes ? Verdict{Move::kFinish, 0}
                                      : Verdict{Move::kMistake, counter::kOnesMissingPhrase};
    }
    return {};
}

void CTensOnesCounter::Apply(const Verdict& verdict) {
    switch (verdict.move) {
    case Move::kGiveTen:
        AddTen();
        break;
    case Move::kGiveOne:
        AddOne();
        break;
    case Move::kToOnes:
        StartOnes();
        break;
    case Move::kFinish:
        Finish();
        break;
    case Move::kNothing:
    case Move::kMistake:
        break;
    }
}
