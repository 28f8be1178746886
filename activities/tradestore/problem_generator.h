// The trading activity's problems and its level ladder. The generator deals the operand pairs
// of the current level's range in random order, each once a cycle, makes each into a
// multiplication or division problem, and climbs the ladder after two problems answered
// without a mistake. Its tables are module 4's IN# 4090, 4091 and 4100 (trading_tables.h).
#pragma once

#include "activities/tradestore/trading_tables.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A problem the child works: its type 1..5 (1 or 2 multiplication, 3 to 5 division), how it
// ended, and six values fixed when it is made.
class CTradeProblem {
public:
    // Status of a problem replaced by a level pick; otherwise the mistakes made in it.
    static constexpr std::int32_t kReplaced = 2;

    virtual ~CTradeProblem() = default;
    CTradeProblem(const CTradeProblem&) = delete;
    CTradeProblem& operator=(const CTradeProblem&) = delete;

    // The quantity a picture shows: the product, or the dividend.
    virtual std::int32_t GetTotal() const = 0;

    std::int16_t type{0};
    std::int32_t status{0};
    std::int16_t done{0};
    // Value k (1..6) is values[k - 1].
    std::array<std::int16_t, 6> values{};

protected:
    explicit CTradeProblem(std::int16_t problemType) : type(problemType) {}
};

// a x b: values a, b, the product, a x (b mod 10), a x (b / 10) x 10; the sixth is unused.
class CMultiplicationProblem : public CTradeProblem {
public:
    CMultiplicationProblem(std::int16_t a, std::int16_t b, std::int16_t problemType);
    std::int32_t GetTotal() const override { return GetProduct(); }
    virtual std::int32_t GetProduct() const { return values[2]; }
};

// n / d: values n, d, the quotient, the remainder, the quotient's tens and ones digits.
// A divisor of 0 (which the tables refuse) leaves quotient and remainder 0.
class CDivisionProblem : public CTradeProblem {
public:
    CDivisionProblem(std::int16_t n, std::int16_t d, std::int16_t problemType);
    std::int32_t GetTotal() const override { return values[0]; }
};

class CProblemGenerator {
public:
    // Status passed to Next when there was no previous problem.
    static constexpr std::int32_t kNoProblem = 1;

    // Reads and checks the tables from the module's resource file; a generator whose tables are
    // missing or do not fit together deals nothing (IsReady is false, Fault says why).
    CProblemGenerator();
    // A generator over tables already read; they are checked the same way.
    explicit CProblemGenerator(trading::TradingTables tables);
    ~CProblemGenerator();
    CProblemGenerator(const CProblemGenerator&) = delete;
    CProblemGenerator& operator=(const CProblemGenerator&) = delete;

    bool IsReady() const { return m_tables.has_value(); }
    const std::string& Fault() const { return m_fault; }

    // Selects the level: the first review level numbered level (whatever the sub-level asked;
    // the record's own sub-level is kept), else the main level with that level and sub-level.
    // A level the tables lack selects the first main level and answers false.
    bool SetLevel(std::int16_t newLevel, std::int16_t newSubLevel);

    // The next problem, after the one that ended with previousStatus (kNoProblem when none).
    // The generator owns it: it stays valid until the next call or the generator's end.
    // Null when the generator is not ready.
    CTradeProblem* Next(std::int32_t previousStatus);

    // The index among the pairs of the next pair of the range.
    std::int16_t Draw();
    // The problem type of a pair at level and sub-level (in a review level, the pair's own
    // main level decides); 0 when no main level matches.
    std::int16_t KindOf(std::int16_t atLevel, std::int16_t atSubLevel, std::size_t pair) const;
    // The next rung of the ladder: true with it, false (and the current rung) at the top.
    bool NextLevel(std::int16_t& nextLevel, std::int16_t& nextSubLevel) const;
    // Moves to the next rung once two problems were answered without a mistake.
    void Advance();

    CTradeProblem* Current() const { return m_current.get(); }
    std::int16_t Level() const { return m_level; }
    std::int16_t SubLevel() const { return m_subLevel; }
    bool InReview() const { return m_inReview; }
    std::int32_t CleanCount() const { return m_cleanCount; }

private:
    void RefuseUnfitTables();

    std::optional<trading::TradingTables> m_tables;
    std::string m_fault;
    std::unique_ptr<CTradeProblem> m_current;
    std::int32_t m_cleanCount{0};
    std::int16_t m_level{1};
    std::int16_t m_subLevel{0};
    std::int16_t m_pairIndex{0};
    std::int16_t m_previousPair{0};
    std::int16_t m_rangeLength{0};
    std::int16_t m_rangeFirst{0};
    bool m_inReview{false};
    // 1 for each pair of the range dealt in this cycle.
    std::vector<std::uint8_t> m_used;
};
