// The trading activity's three tables in module 4's resource file, declared once for the
// builder (which writes them from text) and the game (which reads them with
// restable::Table::Read), and the one check of how they fit together, shared by both:
//   IN# 4090  the main levels: i16 words, then records {level, subLevel, pairCount, firstPair, kind}
//   IN# 4091  the review levels, laid out as the main levels
//   IN# 4100  the operand pairs: i16 words, then records {level, subLevel, first, second}
// A level owns the pairs firstPair .. firstPair + pairCount - 1; kind 1 or 2 makes
// multiplication problems, 3 to 5 division problems. Review levels fill the gaps in the main
// levels' numbering; the last review level is the ladder's top.
#pragma once

#include "resources/table_layout.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace trading {

using restable::Field;
using restable::FieldType;
using restable::TableLayout;

inline constexpr std::int16_t kMainLevelsId = 4090;
inline constexpr std::int16_t kReviewLevelsId = 4091;
inline constexpr std::int16_t kPairsId = 4100;
// The level picker's ladder, one segment a level (kit/level_picker.h).
inline constexpr std::int16_t kLadderId = 4200;

// The host says every whole number up to 999 (ones, tens and hundreds).
inline constexpr std::int32_t kLargestSpokenNumber = 999;
inline constexpr std::int32_t kFirstDivisionKind = 3;
// Sharing on the counter machine: the quotient's tens and ones are pulled out one lever at a time.
inline constexpr std::int32_t kShareKind = 5;
// The largest dividend a quantity picture shows, and the largest quotient the machine counts to.
inline constexpr std::int32_t kLargestDividend = 420;
inline constexpr std::int32_t kLargestSharedQuotient = 99;

// Whether the host says the number with one phrase, as a problem's factors and divisor are
// said: 0 to 34, and the round tens up to 90.
constexpr bool IsSaidInOnePhrase(std::int32_t n) {
    return (n >= 0 && n <= 34) || (n > 0 && n <= 90 && n % 10 == 0);
}

inline constexpr Field kLevelHead[] = {{"words", FieldType::RecordWords}};
inline constexpr Field kLevelRecord[] = {
    {"level", FieldType::I16, 1, 99},
    {"subLevel", FieldType::I16, 0, 99},
    {"pairCount", FieldType::I16, 1},
    {"firstPair", FieldType::I16, 0},
    {"kind", FieldType::I16, 1, 5},
};
inline constexpr TableLayout kMainLevels{"trading-levels", "IN#", kLevelHead, kLevelRecord, 1};
inline constexpr TableLayout kReviewLevels{"trading-review-levels", "IN#", kLevelHead,
                                           kLevelRecord, 1};
static_assert(restable::LayoutError(kMainLevels).empty());
static_assert(restable::LayoutError(kReviewLevels).empty());

inline constexpr Field kPairHead[] = {{"words", FieldType::RecordWords}};
inline constexpr Field kPairRecord[] = {
    {"level", FieldType::I16, 1, 99},
    {"subLevel", FieldType::I16, 0, 99},
    {"first", FieldType::I16, 0, kLargestSpokenNumber},
    {"second", FieldType::I16, 0, kLargestSpokenNumber},
};
inline constexpr TableLayout kPairs{"trading-pairs", "IN#", kPairHead, kPairRecord, 1};
static_assert(restable::LayoutError(kPairs).empty());

inline constexpr restable::FieldRef kLevel = restable::FieldOf(kMainLevels, "level");
inline constexpr restable::FieldRef kSubLevel = restable::FieldOf(kMainLevels, "subLevel");
inline constexpr restable::FieldRef kPairCount = restable::FieldOf(kMainLevels, "pairCount");
inline constexpr restable::FieldRef kFirstPair = restable::FieldOf(kMainLevels, "firstPair");
inline constexpr restable::FieldRef kKind = restable::FieldOf(kMainLevels, "kind");
inline constexpr restable::FieldRef kPairLevel = restable::FieldOf(kPairs, "level");
inline constexpr restable::FieldRef kPairSubLevel = restable::FieldOf(kPairs, "subLevel");
inline constexpr restable::FieldRef kFirst = restable::FieldOf(kPairs, "first");
inline constexpr restable::FieldRef kSecond = restable::FieldOf(kPairs, "second");

// The three tables, each already read against its own layout.
struct TradingTables {
    restable::Table mainLevels;
    restable::Table reviewLevels;
    restable::Table pairs;
};

// Where the tables do not fit together: the table's layout name, the record (from 0) and why.
struct TablesFault {
    std::string table;
    std::size_t record{0};
    std::string message;
};

// The first way the tables do not fit together, or nothing when the generator can deal from
// them: a level's range runs past the pairs; a pair has no main level or, as its own level or a
// main level whose range holds it deals it, divides by 0, has a product that does not fit the
// problem's 16-bit values, or a factor or divisor the host cannot say in one phrase; the level
// numbers leave a gap (the level picker offers every number up to the top) or name a level in
// both tables; a main level lacks sub-level 1 (where a pick or a fresh start lands); a rung of
// the ladder has no next, or the last review level (the top) is not above every main level.
std::optional<TablesFault> CheckTradingTables(const TradingTables& tables);

// "trading-pairs record 10: a division by 0"
std::string Describe(const TablesFault& fault);

} // namespace trading
