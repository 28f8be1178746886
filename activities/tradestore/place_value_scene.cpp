/*
 * Connects a trading problem to its picture and, for a division, to the counter machine.
 * SetProblem keeps the problem, clears the mistakes and builds the picture; Present then brings it
 * on and starts the machine. In a division SpotClick turns a spot into a code, and Judge has the
 * counter rule on it against the quotient, then moves items out of the picture and updates the
 * counter together. The finishing move stores the result in the problem and asks the host for the
 * next one. ShowTensTrade and ShowOnesTrade carry out whole trades without judging.
 */
#include "activities/tradestore/place_value_scene.h"

#include "activities/tradestore/keypad_entry.h"
#include "activities/tradestore/problem_generator.h"
#include "kit/random.h"

#include <algorithm>
#include <cassert>

namespace {

bool IsMultiplication(const CTradeProblem* problem) {
    return problem != nullptr && (problem->type == 1 || problem->type == 2);
}

// A division's values: n, d, quotient, remainder, the quotient's tens and ones digits.
constexpr std::size_t kDivisor = 1;
constexpr std::size_t kQuotientTens = 4;
constexpr std::size_t kQuotientOnes = 5;

} // namespace

std::int16_t PickUnusedIndex(std::span<std::uint8_t> flags, std::int16_t& last) {
    assert(!flags.empty());
    const auto length = static_cast<std::int16_t>(flags.size());
    if (std::ranges::all_of(flags, [](std::uint8_t f) { return f != 0; })) {
        std::ranges::fill(flags, std::uint8_t{0});
        // An index outside the flags, such as a negative one, holds nothing back, and the new
        // round starts with every flag clear.
        if (last >= 0 && last < length) {
            flags[static_cast<std::size_t>(last)] = 1;
        }
    }
    auto pick = RandomRange(0, static_cast<std::int16_t>(length - 1));
    if (flags[static_cast<std::size_t>(pick)] != 0) {
        const auto clear = [&](std::int16_t from) {
            for (std::int16_t k = from; k < length; ++k) {
                if (flags[static_cast<std::size_t>(k)] == 0) {
                    return k;
                }
            }
            return std::int16_t{-1};
        };
        // With flags 0, 1, 1 and a random pick of 1, nothing is clear above it, so the search
        // restarts at 0 and takes index 0.
        std::int16_t above = clear(static_cast<std::int16_t>(pick + 1));
        pick = above >= 0 ? above : clear(0);
    }
    // A single flag that is also the last pick is taken again: there is nothing else.
    pick = std::max<std::int16_t>(pick, 0);
    flags[static_cast<std::size_t>(pick)] = 1;
    last = pick;
    return pick;
}

CPlaceValueScene::CPlaceValueScene()
    : m_counter(std::make_unique<CTensOnesCounter>()),
      m_lastSmall(RandomRange(0, quantity::kSmallItemCount - 1)),
      m_lastLarge(RandomRange(0, quantity::kLargeItemCount - 1)) {}

CPlaceValueScene::~CPlaceValueScene() = default;

std::int16_t CPlaceValueScene::Click(CZebAnim* /*anim*/, std::int16_t /*picture*/) {
    return 0;
}

void CPlaceValueScene::Clear() {
    // IsDivision reads the problem too, but a null one has neither a picture nor a machine stage
    // to undo.
    if (m_problem == nullptr) {
        return;
    }
    RemovePicture();
    if (IsDivision()) {
        ResetMachine();
    }
}

void CPlaceValueScene::Idle() {}

void CPlaceValueScene::SpotClick(std::int16_t spot) {
    if (!IsDivision()) {
        return;
    }
    const std::int16_t code = m_counter->CodeOfSpot(spot);
    if (code != counter::kNoCode) {
        Judge(code);
    }
}

void CPlaceValueScene::Present() {
    // The machine starts even without a picture, since a dividend too large to draw is still
    // worked on the counter.
    if (IsDivision()) {
        m_counter->StartSharing(QuotientTens());
    }
    if (m_picture) {
        // Handed over at each use, so a foreground set after the picture was built still applies.
        m_picture->SetForegroundAnim(m_foreground);
        m_picture->Present();
    }
}

void CPlaceValueScene::Demonstrate() {}

void CPlaceValueScene::SetProblem(CTradeProblem* problem) {
    m_problem = problem;
    // Deletes the old picture without sending it off; RemovePicture is the way to do both.
    m_picture.reset();
    m_mistakes = 0;
    // A null problem also lands here; IsDivision then turns it down, leaving no picture and
    // nothing to judge.
    if (!IsMultiplication(problem)) {
        m_cheerDone = 0;
        if (IsDivision()) {
            BuildDivision();
        }
        return;
    }
    m_cheerDone = 1;
    const std::int16_t a = problem->values[0];
    const std::int16_t b = problem->values[1];
    const quantity::ItemSize size = quantity::RegroupItemSize(a, b);
    // Leaving before the pick keeps a product that cannot be shown from using up an item.
    if (size == quantity::ItemSize::kNone) {
        return;
    }
    const std::int16_t item =
        size == quantity::ItemSize::kLarge
            ? static_cast<std::int16_t>(quantity::kFirstLargeItem +
                                        PickUnusedIndex(m_usedLarge, m_lastLarge))
            : static_cast<std::int16_t>(quantity::kFirstSmallItem +
                                        PickUnusedIndex(m_usedSmall, m_lastSmall));
    m_picture = std::make_unique<CRegroupGrid>(ProductArea(), item, a, b,
                                               quantity::RegroupOverlap(size), kProductRowGap);
}

void CPlaceValueScene::BuildDivision() {
    // The counter is prepared before the range test, because the division is judged whether or not
    // it gets a picture.
    m_counter->ClearCount();
    m_counter->SetUnit(m_problem->values[kDivisor]);
    const std::int32_t n = m_problem->GetTotal();
    if (n < 1 || n > kLargestDividend) {
        return;
    }
    // Few items leave room for large things: 180 gets large ones, 181 small ones, and 421 has
    // already returned without a picture.
    const bool large = n <= kLargeDividend;
    const std::int16_t item =
        large ? static_cast<std::int16_t>(quantity::kFirstLargeItem +
                                          PickUnusedIndex(m_usedLarge, m_lastLarge))
              : static_cast<std::int16_t>(quantity::kFirstSmallItem +
                                          PickUnusedIndex(m_usedSmall, m_lastSmall));
    m_picture = std::make_unique<CTensGrid>(
        DividendArea(), item, n, large ? kLargeDividendOverlap : kSmallDividendOverlap,
        kDividendRowGap, kDividendGroupGap);
}

bool CPlaceValueScene::IsDivision() const {
    return m_problem != nullptr && !IsMultiplication(m_problem);
}

std::int16_t CPlaceValueScene::QuotientTens() const {
    return m_problem->values[kQuotientTens];
}

std::int16_t CPlaceValueScene::QuotientOnes() const {
    return m_problem->values[kQuotientOnes];
}

void CPlaceValueScene::TakeToMachine(std::int32_t count) {
    if (m_picture) {
        m_picture->TakeToMachine(count, *m_counter);
    }
}

void CPlaceValueScene::Say(std::int16_t phrase) {
    if (m_entry != nullptr) {
        const std::array<std::int16_t, 1> phrases{phrase};
        m_entry->Say(phrases, true);
    }
}

void CPlaceValueScene::Judge(std::int16_t code) {
    if (!IsDivision()) {
        return;
    }
    // The counter only rules on the code here; its state changes in Apply, so a mistake leaves
    // both the machine and the picture as they were.
    const counter::Verdict verdict = m_counter->Judge(code, QuotientTens(), QuotientOnes());
    const std::int32_t d = m_problem->values[kDivisor];
    switch (verdict.move) {
    case counter::Move::kNothing:
        return;
    case counter::Move::kMistake:
        Say(verdict.phrase);
        ++m_mistakes;
        return;
    case counter::Move::kGiveTen:
        // One ten in the quotient uses up ten items per unit of the divisor: in 84/4 a ten takes
        // 40 items and a one takes 4, so two tens and a one empty the picture.
        TakeToMachine(d * 10);
        m_counter->Apply(verdict);
        return;
    case counter::Move::kGiveOne:
        TakeToMachine(d);
        m_counter->Apply(verdict);
        return;
    case counter::Move::kToOnes:
        m_counter->Apply(verdict);
        return;
    case counter::Move::kFinish:
        m_counter->Apply(verdict);
        if (m_entry != nullptr) {
            m_entry->SayAnswer();
            m_entry->Praise();
        }
        CheerOnce();
        // The result is stored before the host is asked for the next problem, since a call to
        // SetProblem would replace m_problem and set m_mistakes back to 0.
        m_problem->status = m_mistakes;
        m_problem->done = 1;
        if (m_host != nullptr) {
            m_host->RequestNextProblem();
        }
        return;
    }
}

void CPlaceValueScene::Regroup(std::int16_t step) {
    // The cast gives null both for no picture and for a division's tens picture, so a regroup step
    // is ignored in either case.
    if (auto* grid = dynamic_cast<CRegroupGrid*>(m_picture.get())) {
        grid->Regroup(step);
    }
}

void CPlaceValueScene::ShowTensTrade() {
    if (!IsDivision()) {
        return;
    }
    // Moves the tens' share in one go: for 84/4 that is 4 * 2 * 10 = 80 items, leaving the 4 that
    // ShowOnesTrade takes. The counter gets its tens before it turns to the ones.
    TakeToMachine(std::int32_t{m_problem->values[kDivisor]} * QuotientTens() * 10);
    m_counter->SetTens(QuotientTens());
    m_counter->StartOnes();
}

void CPlaceValueScene::ShowOnesTrade() {
    if (!IsDivision()) {
        return;
    }
    TakeToMachine(std::int32_t{m_problem->values[kDivisor]} * QuotientOnes());
    m_counter->SetOnes(QuotientOnes());
    m_counter->Finish();
}

void CPlaceValueScene::CheerOnce() {
    m_cheerDone = 1;
}

void CPlaceValueScene::SayStageHint() {}

void CPlaceValueScene::DismissFigures() {}

void CPlaceValueScene::RemovePicture() {
    if (m_picture) {
        m_picture->SetForegroundAnim(m_foreground);
        m_picture->Remove();
        m_picture.reset();
    }
}

void CPlaceValueScene::ResetMachine() {
    m_counter->ResetStage();
}
