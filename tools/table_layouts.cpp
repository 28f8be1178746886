// The table layouts the builder writes items by. Each activity declares its tables beside its
// code, in a header that includes nothing but resources/table_layout.h, and lists each layout
// here with one line, so the game and the builder read one declaration. (The trading tables are
// written together from their ladder's source instead: tools/trading_ladder_items.h.)
#include "tools/table_items.h"

#include "activities/numberline/line_tables.h"
#include "activities/tradestore/store_tables.h"

#include <vector>

namespace resbuild {

namespace {

const std::vector<const restable::TableLayout*> kTableLayouts = {
    &numberline::kProblemTable, &numberline::kProblem,     &numberline::kFractionList,
    &numberline::kTargetPictures, &numberline::kLayoutList, &numberline::kTargetLayout,
    &store::kStepTable,           &store::kShelfSet,        &store::kItemDefinition,
    &store::kMoney,
};

} // namespace

std::span<const restable::TableLayout* const> TableLayouts() {
    return kTableLayouts;
}

} // namespace resbuild
