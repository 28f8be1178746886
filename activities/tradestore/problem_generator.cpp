/*
 * Deals multiplication and division problems from three resource tables and moves the child up a
 * ladder of levels. Next drives the work: it counts a clean answer, lets Advance change the level,
 * draws a pair, asks KindOf for its type and builds the problem. A range must be selected before a
 * pair is drawn, so Next calls SetLevel when there is none. Next and Draw share m_used, whose
 * entries count from m_rangeFirst. Without tables that load and pass the check, Next returns null.
 */
#include "activities/tradestore/problem_generator.h"

#include "engine/game_calls.h"

#include <algorithm>
#include <memory>
#include <span>
#include <utility>

namespace {

using trading::kFirst;
using trading::kFirstPair;
using trading::kKind;
using trading::kLevel;
using trading::kPairCount;
using trading::kPairLevel;
using trading::kPairSubLevel;
using trading::kSecond;
using trading::kSubLevel;

std::int16_t Narrow(std::int32_t value) {
    return static_cast<std::int16_t>(value);
}

std::optional<restable::Table> LoadTable(const restable::TableLayout& layout, std::int16_t id,
                                         std::string& fault) {
    std::uint32_t size = 0;
    const std::unique_ptr<std::uint8_t, void (*)(std::uint8_t*)> item(
        LoadResItem(restable::TypeValue(layout), id, &size), FreeResItem);
    restable::TableRead read =
        restable::Table::Read(layout, std::span<const std::uint8_t>(item.get(), size));
    // The first failure's text is kept: when both the main and the pairs table fail, fault still
    // names the main one.
    if (!read.table && fault.empty()) {
        fault = std::string(layout.name) + ": " + read.fault.message;
    }
    return std::move(read.table);
}

std::optional<trading::TradingTables> LoadTradingTables(std::string& fault) {
    auto main = LoadTable(trading::kMainLevels, trading::kMainLevelsId, fault);
    auto review = LoadTable(trading::kReviewLevels, trading::kReviewLevelsId, fault);
    auto pairs = LoadTable(trading::kPairs, trading::kPairsId, fault);
    if (!main || !review || !pairs) {
        return std::nullopt;
    }
    return trading::TradingTables{std::move(*main), std::move(*review), std::move(*pairs)};
}

} // namespace

CMultiplicationProblem::CMultiplicationProblem(std::int16_t a, std::int16_t b,
                                               std::int16_t problemType)
    : CTradeProblem(problemType) {
    // With 12 x 34 the values are 12, 34, 408, 48 and 360; the two partial products, 12 x 4 and 12
    // x 30, add up to the product.
    values = {a, b, Narrow(a * b), Narrow(a * (b % 10)), Narrow(a * (b / 10) * 10), 0};
}

CDivisionProblem::CDivisionProblem(std::int16_t n, std::int16_t d, std::int16_t problemType)
    : CTradeProblem(problemType) {
    const std::int32_t quotient = d == 0 ? 0 : n / d;
    const std::int32_t remainder = d == 0 ? 0 : n % d;
    values = {n, d, Narrow(quotient), Narrow(remainder), Narrow(quotient / 10),
              Narrow(quotient % 10)};
}

CProblemGenerator::CProblemGenerator() {
    // Loaded here, not in the member list: loading writes m_fault, which is built after
    // m_tables.
    m_tables = LoadTradingTables(m_fault);
    RefuseUnfitTables();
}

CProblemGenerator::CProblemGenerator(trading::TradingTables tables) : m_tables(std::move(tables)) {
    RefuseUnfitTables();
}

// Both constructors end here, so tables from either source meet the same check. Resetting m_tables
// is what makes the generator not ready; a fault left by loading stays, since there are then no
// tables to check.
void CProblemGenerator::RefuseUnfitTables() {
    if (m_tables) {
        if (auto fault = trading::CheckTradingTables(*m_tables)) {
            m_fault = trading::Describe(*fault);
            m_tables.reset();
        }
    }
}

CProblemGenerator::~CProblemGenerator() = default;

bool CProblemGenerator::SetLevel(std::int16_t newLevel, std::int16_t newSubLevel) {
    m_level = newLevel;
    m_subLevel = newSubLevel;
    m_cleanCount = 0;
    // An empty m_used means that no range is selected, which is what Next looks for; it stays
    // empty when there are no tables.
    m_used.clear();
    m_rangeLength = 0;
    if (!m_tables) {
        return false;
    }
    const restable::Table& review = m_tables->reviewLevels;
    const restable::Table& main = m_tables->mainLevels;
    const restable::Table* table = nullptr;
    std::size_t record = 0;
    // The loop stops at the first match, and a match here also keeps the main loop below from
    // running, so a review level wins over a main level of the same number.
    for (std::size_t k = 0; k < review.Count() && table == nullptr; ++k) {
        if (review.Get(k, kLevel) == newLevel) {
            table = &review;
            record = k;
        }
    }
    for (std::size_t k = 0; k < main.Count() && table == nullptr; ++k) {
        if (main.Get(k, kLevel) == newLevel && main.Get(k, kSubLevel) == newSubLevel) {
            table = &main;
            record = k;
        }
    }
    const bool found = table != nullptr;
    if (!found) {
        table = &main;
        record = 0;
    }
    m_inReview = table == &review;
    m_level = Narrow(table->Get(record, kLevel));
    m_subLevel = Narrow(table->Get(record, kSubLevel));
    m_rangeLength = Narrow(table->Get(record, kPairCount));
    m_rangeFirst = Narrow(table->Get(record, kFirstPair));
    m_used.assign(static_cast<std::size_t>(m_rangeLength), 0);
    return found;
}

CTradeProblem* CProblemGenerator::Next(std::int32_t previousStatus) {
    if (!m_tables) {
        return nullptr;
    }
    if (m_used.empty()) {
        SetLevel(m_level, m_subLevel);
    }
    // A problem with mistakes adds nothing but does not reset the count either, so the two clean
    // ones need not follow each other. Counting comes before Advance so that the second clean
    // answer already draws from the new level.
    if (previousStatus == 0) {
        ++m_cleanCount;
    }
    Advance();
    m_current.reset();
    m_previousPair = m_pairIndex;
    m_pairIndex = Draw();
    m_used[static_cast<std::size_t>(m_pairIndex - m_rangeFirst)] = 1;
    const auto pair = static_cast<std::size_t>(m_pairIndex);
    const std::int16_t type = KindOf(m_level, m_subLevel, pair);
    const std::int16_t first = Narrow(m_tables->pairs.Get(pair, kFirst));
    const std::int16_t second = Narrow(m_tables->pairs.Get(pair, kSecond));
    if (type == 1 || type == 2) {
        m_current = std::make_unique<CMultiplicationProblem>(first, second, type);
    } else {
        m_current = std::make_unique<CDivisionProblem>(first, second, type);
    }
    return m_current.get();
}

// Draws without marking: Next sets the mark of the pair it gets, and a second Draw before that
// could give the same pair.
std::int16_t CProblemGenerator::Draw() {
    const auto length = static_cast<std::size_t>(m_rangeLength);
    const auto all = m_used.begin() + static_cast<std::ptrdiff_t>(length);
    // When every pair was dealt a new cycle starts, dealing every pair again, but not first the
    // pair just shown (unless it is the range's only pair). It is kept out of this draw only,
    // so the new cycle still deals it.
    std::optional<std::size_t> heldBack;
    if (std::find(m_used.begin(), all, 0) == all) {
        std::fill(m_used.begin(), all, 0);
        const std::int32_t previous = m_previousPair - m_rangeFirst;
        if (length > 1 && previous >= 0 && previous < m_rangeLength) {
            heldBack = static_cast<std::size_t>(previous);
            m_used[*heldBack] = 1;
        }
    }
    std::size_t pick = static_cast<std::size_t>(Random(m_rangeLength));
    // From a random start the search walks on to the next unused pair, wrapping at the end: with
    // pairs 1 and 2 of 0 to 3 used, a start at 1 ends at 3.
    for (std::size_t step = 0; step < length && m_used[pick] != 0; ++step) {
        pick = (pick + 1) % length;
    }
    if (heldBack) {
        m_used[*heldBack] = 0;
    }
    return Narrow(m_rangeFirst + static_cast<std::int32_t>(pick));
}

std::int16_t CProblemGenerator::KindOf(std::int16_t atLevel, std::int16_t atSubLevel,
                                       std::size_t pair) const {
    if (!m_tables) {
        return 0;
    }
    std::int32_t level = atLevel;
    std::int32_t subLevel = atSubLevel;
    if (m_inReview) {
        level = m_tables->pairs.Get(pair, kPairLevel);
        subLevel = m_tables->pairs.Get(pair, kPairSubLevel);
    }
    std::int16_t kind = 0;
    const restable::Table& main = m_tables->mainLevels;
    // The search runs to the end, so the last matching record decides.
    for (std::size_t k = 0; k < main.Count(); ++k) {
        if (main.Get(k, kLevel) == level && main.Get(k, kSubLevel) == subLevel) {
            kind = Narrow(main.Get(k, kKind));
        }
    }
    return kind;
}

bool CProblemGenerator::NextLevel(std::int16_t& nextLevel, std::int16_t& nextSubLevel) const {
    nextLevel = m_level;
    nextSubLevel = m_subLevel;
    if (!m_tables) {
        return false;
    }
    const restable::Table& main = m_tables->mainLevels;
    const restable::Table& review = m_tables->reviewLevels;
    const auto take = [&](const restable::Table& table, std::size_t k) {
        nextLevel = Narrow(table.Get(k, kLevel));
        nextSubLevel = Narrow(table.Get(k, kSubLevel));
        return true;
    };
    // Takes the first higher level in record order, not the lowest one, so the order of the tables
    // matters.
    const auto firstAbove = [&](const restable::Table& table) {
        for (std::size_t k = 0; k < table.Count(); ++k) {
            if (table.Get(k, kLevel) > m_level) {
                return take(table, k);
            }
        }
        return false;
    };
    const restable::Table& own = m_inReview ? review : main;
    std::size_t at = 0;
    while (at < own.Count() &&
           (own.Get(at, kLevel) != m_level || own.Get(at, kSubLevel) != m_subLevel)) {
        ++at;
    }
    if (at >= own.Count()) {
        return false;
    }
    // The last review record is the top of the ladder; an earlier one leads back to the first main
    // level above it.
    if (m_inReview) {
        return at + 1 < review.Count() && firstAbove(main);
    }
    if (at + 1 == main.Count()) {
        return take(review, review.Count() - 1);
    }
    // A gap in the main numbering leads to review: when level 2 is followed by 4, the step goes to
    // the first review level above 2.
    const std::int32_t following = main.Get(at + 1, kLevel);
    if (following == m_level || following == m_level + 1) {
        return take(main, at + 1);
    }
    return firstAbove(review);
}

// SetLevel puts the count back to 0, so the next rung takes two more clean problems. At the top
// NextLevel answers false and the level stays.
void CProblemGenerator::Advance() {
    std::int16_t nextLevel = 0;
    std::int16_t nextSubLevel = 0;
    if (m_cleanCount >= 2 && NextLevel(nextLevel, nextSubLevel)) {
        SetLevel(nextLevel, nextSubLevel);
    }
}
