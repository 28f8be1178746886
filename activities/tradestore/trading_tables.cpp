/*
 * Checks that the level tables and the pair table fit together and that the pairs can be dealt and
 * spoken. CheckTradingTables runs its checks in a fixed order and returns the first fault, with
 * table, record and message, or nothing when all pass. The pair ranges come first because a later
 * step indexes the pairs through them, and the level numbering comes last. Describe turns a fault
 * into one line of text.
 */
#include "activities/tradestore/trading_tables.h"

#include <algorithm>
#include <string>

namespace trading {

namespace {

// Strictly above: an equal level does not count, and an empty table gives false.
bool HasLevelAbove(const restable::Table& levels, std::int32_t level) {
    for (std::size_t k = 0; k < levels.Count(); ++k) {
        if (levels.Get(k, kLevel) > level) {
            return true;
        }
    }
    return false;
}

std::optional<std::size_t> MainRecordOf(const restable::Table& main, std::int32_t level,
                                        std::int32_t subLevel) {
    std::optional<std::size_t> found;
    for (std::size_t k = 0; k < main.Count(); ++k) {
        if (main.Get(k, kLevel) == level && main.Get(k, kSubLevel) == subLevel) {
            // The search goes on after a match, so of several records with the same level and
            // sub-level the last one wins.
            found = k;
        }
    }
    return found;
}

std::string Missing(std::int32_t level) {
    return "no level " + std::to_string(level) + " below it";
}

std::optional<TablesFault> CheckRanges(const restable::Table& levels, const restable::Table& pairs) {
    for (std::size_t k = 0; k < levels.Count(); ++k) {
        // One past the last pair of the range. A range from 10 with 5 pairs ends at 15, which fits
        // a table of 15 pairs and fails with 14.
        const std::size_t end = static_cast<std::size_t>(levels.Get(k, kFirstPair)) +
                                static_cast<std::size_t>(levels.Get(k, kPairCount));
        if (end > pairs.Count()) {
            return TablesFault{std::string(levels.Layout().name), k,
                               "its pairs end at " + std::to_string(end) + ", past the " +
                                   std::to_string(pairs.Count()) + " pairs"};
        }
    }
    return std::nullopt;
}

std::string Unsaid(const char* what, std::int32_t value) {
    return std::string("the ") + what + " " + std::to_string(value) +
           " is not a number the host says in one phrase (0 to 34, round tens to 90)";
}

// Why the pair cannot be dealt as a problem of the kind, or nothing when it can.
std::optional<std::string> CheckPair(const restable::Table& pairs, std::size_t k,
                                     std::int32_t kind) {
    const std::int32_t first = pairs.Get(k, kFirst);
    const std::int32_t second = pairs.Get(k, kSecond);
    if (kind >= kFirstDivisionKind) {
        // Must precede the quotient test below, which divides by second.
        if (second == 0) {
            return "a division by 0";
        }
        if (!IsSaidInOnePhrase(second)) {
            return Unsaid("divisor", second);
        }
        if (first < 0 || first > kLargestDividend) {
            return "the dividend " + std::to_string(first) + " is outside 0 to " +
                   std::to_string(kLargestDividend) + ", the things a picture shows";
        }
        // Whole-number division, so a remainder does not count against the limit. Only the share
        // kind has this limit.
        if (kind == kShareKind && first / second > kLargestSharedQuotient) {
            return "the quotient " + std::to_string(first / second) + " is above " +
                   std::to_string(kLargestSharedQuotient) + ", the most the machine counts to";
        }
    } else if (first * second > INT16_MAX) {
        return "the product " + std::to_string(first * second) + " is above " +
               std::to_string(INT16_MAX);
    } else if (!IsSaidInOnePhrase(first) || !IsSaidInOnePhrase(second)) {
        // Names the factor at fault: 35 both for 35 x 4 and for 4 x 35. If neither can be said,
        // the first is named.
        return Unsaid("factor", IsSaidInOnePhrase(first) ? second : first);
    }
    return std::nullopt;
}

// Returns the first match, unlike MainRecordOf, which returns the last.
std::optional<std::size_t> FirstRecordOf(const restable::Table& levels, std::int32_t level) {
    for (std::size_t k = 0; k < levels.Count(); ++k) {
        if (levels.Get(k, kLevel) == level) {
            return k;
        }
    }
    return std::nullopt;
}

// The highest level number of the table, 0 when it is empty.
std::int32_t TopOf(const restable::Table& levels) {
    std::int32_t top = 0;
    for (std::size_t k = 0; k < levels.Count(); ++k) {
        top = std::max(top, levels.Get(k, kLevel));
    }
    return top;
}

// The level numbers as the level picker and the stored level use them: each of 1 to the top is
// one level, in one table; a main level starts at sub-level 1; the top is the last review level.
std::optional<TablesFault> CheckNumbering(const TradingTables& tables) {
    const restable::Table& main = tables.mainLevels;
    const restable::Table& review = tables.reviewLevels;
    const std::string mainName(main.Layout().name);
    const std::string reviewName(review.Layout().name);
    for (std::size_t k = 0; k < review.Count(); ++k) {
        const std::int32_t level = review.Get(k, kLevel);
        if (FirstRecordOf(main, level)) {
            return TablesFault{reviewName, k,
                               "level " + std::to_string(level) + " is also a main level"};
        }
    }
    for (std::size_t k = 0; k < main.Count(); ++k) {
        const std::int32_t level = main.Get(k, kLevel);
        // Tested only at a level's first record, so a level with sub-levels 2 and 3 alone is
        // reported there and the later record is passed over.
        if (FirstRecordOf(main, level) == k && !MainRecordOf(main, level, 1)) {
            return TablesFault{mainName, k,
                               "level " + std::to_string(level) + " has no sub-level 1"};
        }
    }
    const std::int32_t top = std::max(TopOf(main), TopOf(review));
    // The top itself needs no test, since it was read from one of the tables. With main levels 1,
    // 2 and 4 and review level 5, number 3 is missing and the fault names the main record of level
    // 4. Two empty tables give a top of 0 and the loop does not run.
    for (std::int32_t level = 1; level < top; ++level) {
        if (!FirstRecordOf(main, level) && !FirstRecordOf(review, level)) {
            // Named at the first level above the missing number.
            for (std::int32_t above = level + 1; above <= top; ++above) {
                if (auto k = FirstRecordOf(main, above)) {
                    return TablesFault{mainName, *k, Missing(level)};
                }
                if (auto k = FirstRecordOf(review, above)) {
                    return TablesFault{reviewName, *k, Missing(level)};
                }
            }
        }
    }
    // Looks at the last record, not the highest, so the review table must end with the top level:
    // ending at 5 while the main table reaches 6 is a fault. An empty review table passes.
    if (review.Count() > 0 && review.Get(review.Count() - 1, kLevel) != top) {
        return TablesFault{reviewName, review.Count() - 1,
                           "the last review level (the top) is below level " +
                               std::to_string(top)};
    }
    return std::nullopt;
}

} // namespace

std::optional<TablesFault> CheckTradingTables(const TradingTables& tables) {
    const restable::Table& main = tables.mainLevels;
    const restable::Table& review = tables.reviewLevels;
    // Has to pass before the loop over each level's range further down, which reads the pairs up
    // to the end of that range.
    for (const restable::Table* levels : {&main, &review}) {
        if (auto fault = CheckRanges(*levels, tables.pairs)) {
            return fault;
        }
    }
    const std::string pairsName(tables.pairs.Layout().name);
    for (std::size_t k = 0; k < tables.pairs.Count(); ++k) {
        const std::int32_t level = tables.pairs.Get(k, kPairLevel);
        const std::int32_t subLevel = tables.pairs.Get(k, kPairSubLevel);
        // First pass: each pair is judged by the kind of the main level it names itself, so pairs
        // outside every range are covered too.
        const std::optional<std::size_t> record = MainRecordOf(main, level, subLevel);
        if (!record) {
            return TablesFault{pairsName, k,
                               "no main level " + std::to_string(level) + " sub-level " +
                                   std::to_string(subLevel)};
        }
        if (auto fault = CheckPair(tables.pairs, k, main.Get(*record, kKind))) {
            return TablesFault{pairsName, k, *fault};
        }
    }
    // A main level deals its range with the kind of its level and sub-level (the last record of
    // them), whatever level its pairs name.
    for (std::size_t k = 0; k < main.Count(); ++k) {
        const std::int32_t level = main.Get(k, kLevel);
        const std::int32_t subLevel = main.Get(k, kSubLevel);
        // The lookup cannot come back empty, because record k itself matches.
        const std::int32_t kind = main.Get(*MainRecordOf(main, level, subLevel), kKind);
        const auto first = static_cast<std::size_t>(main.Get(k, kFirstPair));
        const auto end = first + static_cast<std::size_t>(main.Get(k, kPairCount));
        for (std::size_t pair = first; pair < end; ++pair) {
            if (auto fault = CheckPair(tables.pairs, pair, kind)) {
                // The added words tell this fault from one of the first pass, as the level dealing
                // the pair may differ from the one the pair names.
                return TablesFault{pairsName, pair,
                                   *fault + " (as level " + std::to_string(level) +
                                       " sub-level " + std::to_string(subLevel) + " deals it)"};
            }
        }
    }
    const std::string mainName(main.Layout().name);
    // Written as k + 1 < Count() because Count() - 1 would wrap round on an empty table.
    for (std::size_t k = 0; k + 1 < main.Count(); ++k) {
        const std::int32_t level = main.Get(k, kLevel);
        const std::int32_t next = main.Get(k + 1, kLevel);
        // Records may repeat a level or go up by one; 2 followed by 4 is a gap, and so is a step
        // down. Here some review level above 2 is enough. Whether it is really 3 is settled by
        // CheckNumbering.
        const bool gap = next != level && next != level + 1;
        if (gap && !HasLevelAbove(review, level)) {
            return TablesFault{mainName, k, "no review level fills the gap after it"};
        }
    }
    // The last review record is exempt, since it holds the top and has no main level above it.
    for (std::size_t k = 0; k + 1 < review.Count(); ++k) {
        if (!HasLevelAbove(main, review.Get(k, kLevel))) {
            return TablesFault{std::string(review.Layout().name), k, "no main level above it"};
        }
    }
    return CheckNumbering(tables);
}

std::string Describe(const TablesFault& fault) {
    return fault.table + " record " + std::to_string(fault.record) + ": " + fault.message;
}

} // namespace trading
