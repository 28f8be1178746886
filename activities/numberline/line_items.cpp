/*
 * Loads checked tables from resource items and turns their records into fractions in a growable
 * list. LoadFractionList empties the list, gets the table through LoadLineTable and hands it to
 * AppendFractions, which can also be given a table loaded elsewhere.
 */
#include "activities/numberline/line_items.h"

#include "engine/game_calls.h"

#include <memory>
#include <span>

namespace numberline {

std::optional<restable::Table> LoadLineTable(const restable::TableLayout& layout, std::int16_t id) {
    if (ResItemExists(restable::TypeValue(layout), id) == 0) {
        return std::nullopt;
    }
    std::uint32_t size = 0;
    // The pointer gives the item back through FreeResItem on return, whether or not the table
    // passes its checks.
    const std::unique_ptr<std::uint8_t, void (*)(std::uint8_t*)> item(
        LoadResItem(restable::TypeValue(layout), id, &size), FreeResItem);
    if (item == nullptr) {
        return std::nullopt;
    }
    restable::TableRead read = restable::Table::Read(layout, std::span(item.get(), size));
    return std::move(read.table);
}

} // namespace numberline

bool AppendFractions(const restable::Table& table, CGrowArray<CFraction>& list) {
    // FRC lists and a problem's value list share one record layout.
    using numberline::kFractionList;
    static constexpr restable::FieldRef kNumerator = restable::FieldOf(kFractionList, "numerator");
    static constexpr restable::FieldRef kDenominator =
        restable::FieldOf(kFractionList, "denominator");
    for (std::size_t k = 0; k < table.Count(); ++k) {
        CFraction value(table.Get(k, kNumerator), table.Get(k, kDenominator));
        value.ToMixed();
        const std::int32_t at = list.InsertAt(list.GetCount());
        // Values added before the list ran out of room stay in it.
        if (at < 0) {
            return false;
        }
        list[at] = value;
    }
    return true;
}

bool LoadFractionList(std::int16_t id, CGrowArray<CFraction>& list) {
    // Emptied before the load, so a missing item cannot leave the values of an earlier list
    // behind.
    list.RemoveAll();
    const std::optional<restable::Table> table =
        numberline::LoadLineTable(numberline::kFractionList, id);
    return table && AppendFractions(*table, list);
}
