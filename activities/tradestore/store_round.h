// CStoreRound: the store's round controller, as far as it decides: which level and step the
// child is on, which sale comes next (department, shelf set, the goods asked for, prices, the
// customer's money) and how counted sales climb the steps. The module drives it: SetUpSale
// before each customer, EndSale after each sale, ChooseLevel when the level picker answers.
#pragma once

#include "activities/tradestore/item_catalogue.h"
#include "activities/tradestore/store_tables.h"
#include "kit/shuffle_bag.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace store {

inline constexpr std::int16_t kMasteredLevel = 25;
inline constexpr std::int32_t kMixedDepartmentDraw = 7;

// The level a child starts at from the value stored in the game block (the level - 1, counted
// in 16 bits as stored): 1 for a value below 1 (-1 is "never played"), the mastered state for
// 24 or more.
struct StartingLevel {
    std::int16_t level{1};
    bool mastered{false};
};
StartingLevel LevelFromStored(std::int16_t stored);

// The department and shelf set of a department draw (0..7, 7 the mixed shelves) and a set
// number r (0..6); for the mixed shelves `mixedSet` (1..49) is the set.
struct DepartmentDraw {
    std::int16_t department{0};
    std::int16_t shelfSet{0};
};
DepartmentDraw DepartmentOf(std::int32_t drawn, std::int32_t r, std::int16_t mixedSet);

// A price with every decimal digit of 5 or more replaced by its half: 375 -> 332, 48 -> 44.
std::int32_t HalveLargeDigits(std::int32_t price);

} // namespace store

// One sale as the round sets it up.
struct StoreSaleSetUp {
    std::int16_t kind{0};
    std::int16_t department{0};
    std::int16_t shelfSet{0};
    std::int16_t closingAnim{-1};
    std::vector<std::int16_t> shelfKeys;  // catalogue keys in shelf order
    std::vector<std::int16_t> orderKinds; // the product kinds asked for, 1 to 3
    std::int32_t amount{0};               // cents, never below 1
    std::int32_t amountMultiple{1};
    bool exactPayment{false};
    std::size_t record{0}; // the step table record dealt
};

class CStoreRound {
public:
    // A round over a step table read against store::kStepTable (so checked), starting from the
    // level stored in the game block. The catalogue is filled with each sale's goods.
    CStoreRound(restable::Table steps, const StoreTableSource& tables, CItemCatalogue& catalogue,
                std::int16_t storedLevel);

    // Deals the next sale of the current step. False, with the catalogue emptied, when the
    // shelf set drawn cannot be read or offers nothing to ask for.
    bool SetUpSale();
    // Ends the sale: a sale with at most one mistake counts; two counted sales climb a step,
    // and passing step 32 or later masters the store, whose sales then come from levels 22..24.
    void EndSale(std::uint32_t mistakes);
    // The level picker's answer, the chosen level - 1 (24 and more: mastered).
    void ChooseLevel(std::int16_t chosen);

    // The value to store in the game block: the level - 1, 24 when mastered.
    std::int16_t LevelToStore() const;

    std::int16_t Level() const { return m_mastered ? store::kMasteredLevel : m_level; }
    std::int16_t SaleLevel() const { return m_level; }
    std::int16_t Step() const { return m_step; }
    bool Mastered() const { return m_mastered; }
    std::uint16_t GoodSales() const { return m_goodSales; }
    const std::optional<StoreSaleSetUp>& Sale() const { return m_sale; }

private:
    void StepFromLevel();
    void LevelFromStep();
    void FillRecordBag();
    std::int16_t DrawDepartment();
    // The index in the sale's shelf keys of the first thing asked for, roles and quantities
    // set; nothing when no thing on the shelf can be asked for.
    std::optional<std::size_t> ChooseFirstItem(std::size_t record, const restable::Table& shelf,
                                               std::int16_t department);
    // Prices each thing by the range of its place among the things of its kind on the shelf.
    void PriceGoods(std::size_t record, const std::vector<std::int16_t>& shelfKeys,
                    const std::vector<std::int16_t>& kinds);

    restable::Table m_steps;
    const StoreTableSource& m_tables;
    CItemCatalogue& m_catalogue;
    bool m_firstDepartment{true};
    std::int16_t m_level{1};
    std::int16_t m_step{0};
    bool m_mastered{false};
    CShuffleBag m_levelBag;
    CShuffleBag m_recordBag;
    bool m_recordBagFilled{false};
    CShuffleBag m_departmentBag;
    std::uint16_t m_goodSales{0};
    std::optional<StoreSaleSetUp> m_sale;
};
