// The number line's tables in module 2's resource file, declared once for the builder (which
// writes them from text) and the game (which reads and checks them with restable::Table::Read):
//   NST  the problem table: which problem records belong to each level and step
//   NPB  one problem: the line's layout, the start, the answer mode, the targets, a value list
//   FRC  a value list (the free play's step and denominator choices)
//   TLB  the target pictures of one line scale, each in a points tier
//   POL  a list of target layouts
//   TCG  one target layout: where targets go, relative to the problem's start
// Includes nothing but the table layout header.
#pragma once

#include "resources/table_layout.h"

namespace numberline {

using restable::Field;
using restable::FieldType;
using restable::TableLayout;

// Picture, problem and list ids of module 2's own items.
inline constexpr std::int32_t kMaxItemId = 32767;

// NST: i16 count, then records {i16 level 1..25, i16 step, i16 NPB id}.
inline constexpr Field kProblemTableHead[] = {{"count", FieldType::RecordCount}};
inline constexpr Field kProblemTableRecord[] = {
    {"level", FieldType::I16, 1, 25},
    {"step", FieldType::I16, 0},
    {"problem", FieldType::I16, 0, kMaxItemId},
};
inline constexpr TableLayout kProblemTable{"problem-table", "NST", kProblemTableHead,
                                           kProblemTableRecord};
static_assert(restable::LayoutError(kProblemTable).empty());

// NPB: the line's layout {scale index 0..3, minor intervals 1..500 across the line, minor
// intervals per major tick, per label}, the labels' number style 0..2 and decimals, the start
// value (numerator, denominator), the mode index 0..4, the answer kind 0..2 and its decimals,
// the targets' points and their layout list (POL id), then the value list's count and values
// {numerator, denominator}. Decimals stay within 0..4, which every number text can hold.
inline constexpr Field kProblemHead[] = {
    {"scale", FieldType::I16, 0, 3},
    {"minor", FieldType::I16, 1, 500},
    {"per-major", FieldType::I16, 1, 500},
    {"per-label", FieldType::I16, 1, 500},
    {"style", FieldType::I16, 0, 2},
    {"decimals", FieldType::I16, 0, 4},
    {"start-numerator", FieldType::I16},
    {"start-denominator", FieldType::I16, 1},
    {"mode", FieldType::I16, 0, 4},
    {"answer-kind", FieldType::I16, 0, 2},
    {"answer-decimals", FieldType::I16, 0, 4},
    {"points", FieldType::I16, 0},
    {"targets", FieldType::I16, 0, kMaxItemId},
    {"count", FieldType::RecordCount},
};
inline constexpr Field kFractionRecord[] = {
    {"numerator", FieldType::I16},
    {"denominator", FieldType::I16, 1},
};
inline constexpr TableLayout kProblem{"problem", "NPB", kProblemHead, kFractionRecord};
static_assert(restable::LayoutError(kProblem).empty());

// FRC: i16 count, then values {numerator, denominator >= 1}.
inline constexpr Field kFractionListHead[] = {{"count", FieldType::RecordCount}};
inline constexpr TableLayout kFractionList{"fraction-list", "FRC", kFractionListHead,
                                           kFractionRecord};
static_assert(restable::LayoutError(kFractionList).empty());

// TLB: i16 count, then records {a word the game does not read, i16 picture, i16 tier 0..3}.
inline constexpr Field kTargetPicturesHead[] = {{"count", FieldType::RecordCount}};
inline constexpr Field kTargetPicturesRecord[] = {
    {.name = "unread", .type = FieldType::Unused16},
    {"picture", FieldType::I16, 0, 999},
    {"tier", FieldType::I16, 0, 3},
};
inline constexpr TableLayout kTargetPictures{"target-pictures", "TLB", kTargetPicturesHead,
                                             kTargetPicturesRecord};
static_assert(restable::LayoutError(kTargetPictures).empty());

// POL: i16 count, then TCG ids. An empty list would leave nothing to deal.
inline constexpr Field kLayoutListHead[] = {{"count", FieldType::RecordCount}};
inline constexpr Field kLayoutListRecord[] = {{"layout", FieldType::I16, 0, kMaxItemId}};
inline constexpr TableLayout kLayoutList{"layout-list", "POL", kLayoutListHead, kLayoutListRecord,
                                         1};
static_assert(restable::LayoutError(kLayoutList).empty());

// TCG: i16 count, then targets {i16 tier 0..3, i16 m (the value is start + scale x m / 1000),
// i16 row 0..4 of the line}.
inline constexpr Field kTargetLayoutHead[] = {{"count", FieldType::RecordCount}};
inline constexpr Field kTargetLayoutRecord[] = {
    {"tier", FieldType::I16, 0, 3},
    {"m", FieldType::I16},
    {"row", FieldType::I16, 0, 4},
};
inline constexpr TableLayout kTargetLayout{"target-layout", "TCG", kTargetLayoutHead,
                                           kTargetLayoutRecord};
static_assert(restable::LayoutError(kTargetLayout).empty());

} // namespace numberline
