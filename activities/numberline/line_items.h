// Reading module 2's tables (line_tables.h) from its resource file: every item is checked
// against its layout (its size against its count, every value against its range) before the
// game uses a byte of it, so a damaged or short item reads as missing instead of past its end.
#pragma once

#include "activities/numberline/line_tables.h"
#include "kit/fraction.h"
#include "kit/grow_array.h"

#include <cstdint>
#include <optional>

namespace numberline {

// The table item of the layout's tag and id, checked; nothing when it is missing or unfit.
std::optional<restable::Table> LoadLineTable(const restable::TableLayout& layout, std::int16_t id);

} // namespace numberline

// Appends the table's values (an FRC list or a problem's value list) as numerator / denominator
// in mixed form; answers whether every value found room.
bool AppendFractions(const restable::Table& table, CGrowArray<CFraction>& list);
// Empties the list, then appends every value of the FRC item id as numerator / denominator in
// mixed form. A missing or unfit item leaves the list empty; answers whether the item was read.
bool LoadFractionList(std::int16_t id, CGrowArray<CFraction>& list);
