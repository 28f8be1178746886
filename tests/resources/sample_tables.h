// Sample table layouts for the tests of the table reader and of the builder that writes tables:
// one of each count kind, with ranged, repeated, 32-bit and unused fields.
#pragma once

#include "resources/table_layout.h"

namespace sample_tables {

using restable::Field;
using restable::FieldType;
using restable::TableLayout;

// A shelf: head {i16 version 1..3, i16 record count, i32 budget >= 0}, at most 4 records
// {i16 kind 0..9, i16 place x and y -1000..1000, an unused word, i32 price 1..100000}.
inline constexpr Field kShelfHead[] = {
    {"version", FieldType::I16, 1, 3},
    {"count", FieldType::RecordCount},
    {"budget", FieldType::I32, 0},
};
inline constexpr Field kShelfRecord[] = {
    {"kind", FieldType::I16, 0, 9},
    {"place", FieldType::I16, -1000, 1000, 2},
    {.name = "spare", .type = FieldType::Unused16},
    {"price", FieldType::I32, 1, 100000},
};
inline constexpr TableLayout kShelf{"shelf", "TSH", kShelfHead, kShelfRecord, 0, 4};
static_assert(restable::LayoutError(kShelf).empty());

// A ladder: head {an unused word, i16 index of the last record, i16 height}, at least one
// record {i16 rows, i16 levels 1..99}.
inline constexpr Field kLadderHead[] = {
    {.name = "unused", .type = FieldType::Unused16},
    {"last", FieldType::LastRecord},
    {"height", FieldType::I16},
};
inline constexpr Field kLadderRecord[] = {
    {"rows", FieldType::I16},
    {"levels", FieldType::I16, 1, 99},
};
inline constexpr TableLayout kLadder{"ladder", "TWD", kLadderHead, kLadderRecord, 1};
static_assert(restable::LayoutError(kLadder).empty());

// Pairs counted in words: head {i16 words the records fill}, records {i16 first, i16 second}.
inline constexpr Field kPairsHead[] = {{"words", FieldType::RecordWords}};
inline constexpr Field kPairsRecord[] = {
    {"first", FieldType::I16},
    {"second", FieldType::I16},
};
inline constexpr TableLayout kPairs{"pairs", "TWD", kPairsHead, kPairsRecord};
static_assert(restable::LayoutError(kPairs).empty());

// A record alone: {i16 kind, i16 image 0..999}, no count and no records.
inline constexpr Field kItemHead[] = {
    {"kind", FieldType::I16},
    {"image", FieldType::I16, 0, 999},
};
inline constexpr TableLayout kItem{"item", "TIT", kItemHead};
static_assert(restable::LayoutError(kItem).empty());

} // namespace sample_tables
