/*
 * Deals the store's sales one at a time and moves the player through the step table as they end. A
 * deal draws a step record, then a department and shelf set, fills the shared catalogue from that
 * set, picks what is asked for and prices the goods. The sale is published only when all of that
 * succeeds; otherwise there is none and the catalogue is empty. The step decides which records can
 * be dealt, and the level is read back from it when the record bag is refilled. Whatever may move
 * the step marks that bag as stale.
 */
#include "activities/tradestore/store_round.h"

#include "engine/game_calls.h"
#include "kit/random.h"

#include <algorithm>
#include <iterator>

namespace store {

StartingLevel LevelFromStored(std::int16_t stored) {
    // Counted in 16 bits as the block stores it: 32767 wraps round to a level below 1.
    const auto level = static_cast<std::int16_t>(stored + 1);
    // Catches a stored -1, which gives 0, and a wrapped 32767, which gives -32768, so the step
    // lookup gets a level of at least 1.
    if (level <= 0) {
        return {1, false};
    }
    // A stored 23 is still level 24. A stored 24 gives 25, which stands for the mastered state;
    // the constructor then draws a level to play from its bag.
    if (level >= kMasteredLevel) {
        return {kMasteredLevel, true};
    }
    return {level, false};
}

DepartmentDraw DepartmentOf(std::int32_t drawn, std::int32_t r, std::int16_t mixedSet) {
    struct Row {
        std::int16_t department;
        std::int16_t firstSet;
    };
    // Indexed by the drawn number, so the order of the rows matters. Each department owns seven
    // consecutive sets from firstSet: drawn 3 with r 2 gives department 16 and set 10. Together
    // the rows cover sets 1 to 49.
    constexpr Row kRows[] = {{1, 29}, {5, 22}, {10, 1}, {16, 8}, {19, 15}, {24, 36}, {27, 43}};
    if (drawn < 0 || drawn >= kMixedDepartmentDraw) {
        return {0, mixedSet};
    }
    const Row& row = kRows[drawn];
    return {row.department, static_cast<std::int16_t>(row.firstSet + r)};
}

std::int32_t HalveLargeDigits(std::int32_t price) {
    std::int32_t result = 0;
    std::int32_t place = 1;
    // Works from the lowest digit up, place being its weight: 69 gives 4, then 3 * 10, so 34. No
    // digit of the result is above 4, and a price of 0 or less gives 0.
    for (std::int32_t rest = price; rest > 0; rest /= 10, place *= 10) {
        const std::int32_t digit = rest % 10;
        result += (digit >= 5 ? digit / 2 : digit) * place;
    }
    return result;
}

} // namespace store

namespace {

using store::kAmountMax;
using store::kAmountMin;
using store::kAmountMultiple;
using store::kExactPayment;
using store::kFirstChoice;
using store::kHalveDigits;
using store::kOrderKinds;
using store::kPriceMax;
using store::kPriceMin;
using store::kPriceMultiple;
using store::kQuantity;
using store::kSaleKind;

constexpr std::int32_t kLevelBag[] = {22, 23, 24};
constexpr std::int16_t kDepartmentDraws = 8;
constexpr std::int16_t kSetsPerDepartment = 7;

std::int16_t Narrow(std::int32_t value) {
    return static_cast<std::int16_t>(value);
}

// min + a draw below max - min, rounded down to the multiple: prices and amounts in 32 bits.
std::int32_t DrawInRange(std::int32_t min, std::int32_t max, std::int32_t multiple) {
    // With min 100, max 200 and multiple 25, a draw of 63 gives 163 and then 150. Rounding goes
    // down, so min should itself be a multiple if the result is not to fall below it.
    std::int32_t value = min + RandomIndex(max - min);
    if (multiple > 1) {
        value = multiple * (value / multiple);
    }
    return value;
}

} // namespace

CStoreRound::CStoreRound(restable::Table steps, const StoreTableSource& tables,
                         CItemCatalogue& catalogue, std::int16_t storedLevel)
    : m_steps(std::move(steps)), m_tables(tables), m_catalogue(catalogue) {
    for (std::int16_t drawn = 0; drawn < kDepartmentDraws; ++drawn) {
        m_departmentBag.Add(drawn);
    }
    m_levelBag.AddInts(kLevelBag, static_cast<std::int32_t>(std::size(kLevelBag)));
    const store::StartingLevel start = store::LevelFromStored(storedLevel);
    m_level = start.level;
    m_mastered = start.mastered;
    // The mastered state has no level of its own in play, so one of 22 to 24 is drawn before the
    // step is looked up.
    if (m_mastered) {
        m_level = Narrow(m_levelBag.Draw());
    }
    StepFromLevel();
}

// The first record with the level decides the step. When no record has it, m_step keeps its value.
void CStoreRound::StepFromLevel() {
    for (std::size_t k = 0; k < m_steps.Count(); ++k) {
        if (m_steps.Get(k, store::kLevel) == m_level) {
            m_step = Narrow(m_steps.Get(k, store::kStep));
            return;
        }
    }
}

void CStoreRound::LevelFromStep() {
    for (std::size_t k = 0; k < m_steps.Count(); ++k) {
        if (m_steps.Get(k, store::kStep) == m_step) {
            m_level = Narrow(m_steps.Get(k, store::kLevel));
            return;
        }
    }
}

// The level is brought into line with the step first, because EndSale raises only m_step. The bag
// holds record indexes, not record contents, and serves several sales until something clears
// m_recordBagFilled.
void CStoreRound::FillRecordBag() {
    LevelFromStep();
    m_recordBag.Clear();
    for (std::size_t k = 0; k < m_steps.Count(); ++k) {
        if (m_steps.Get(k, store::kStep) == m_step) {
            m_recordBag.Add(static_cast<std::int32_t>(k));
        }
    }
    m_recordBagFilled = true;
}

// SetUpSale calls this for each sale it deals, even a change-making one that ignores the result,
// so such a sale also uses up the rule for the first department.
std::int16_t CStoreRound::DrawDepartment() {
    std::int32_t drawn = m_departmentBag.Draw();
    if (m_firstDepartment) {
        // The bag never deals one value twice in a row, so a second draw is never the mixed
        // shelves again.
        while (drawn == store::kMixedDepartmentDraw) {
            drawn = m_departmentBag.Draw();
        }
        m_firstDepartment = false;
    }
    return Narrow(drawn);
}

// The old sale and its goods go first, so each early return leaves no sale behind. Draws already
// taken from the bags are not put back.
bool CStoreRound::SetUpSale() {
    m_catalogue.RemoveAll();
    m_sale.reset();
    if (!m_recordBagFilled) {
        FillRecordBag();
    }
    StoreSaleSetUp sale;
    sale.record = static_cast<std::size_t>(m_recordBag.Draw());
    sale.kind = Narrow(m_steps.Get(sale.record, kSaleKind));

    const std::int32_t r = Random(kSetsPerDepartment);
    const std::int16_t drawn = DrawDepartment();
    // A change-making sale keeps this default, department 0 with set 1, whatever was drawn.
    store::DepartmentDraw department{0, 1};
    if (sale.kind != store::kChangeMakingSale) {
        const auto mixedSet =
            drawn == store::kMixedDepartmentDraw ? Narrow(Random(store::kShelfSetCount) + 1) : 0;
        department = store::DepartmentOf(drawn, r, mixedSet);
    }
    sale.department = department.department;
    sale.shelfSet = department.shelfSet;

    const std::optional<restable::Table> shelf = m_tables.ShelfSet(sale.shelfSet);
    if (!shelf) {
        return false;
    }
    for (std::size_t k = 0; k < shelf->Count(); ++k) {
        // Keys are the record's place on the shelf counted from 1, so 0 can mean "no such thing"
        // in CStoreSale::KeyOfKind. A record the catalogue refuses leaves a gap in the keys.
        const auto key = Narrow(static_cast<std::int32_t>(k) + 1);
        if (m_catalogue.Add(key, Narrow(shelf->Get(k, store::kShelfItem)),
                            Narrow(shelf->Get(k, store::kShelfPosition)),
                            Narrow(shelf->Get(k, store::kShelfMarker)))) {
            sale.shelfKeys.push_back(key);
        }
    }
    const std::optional<std::size_t> first = ChooseFirstItem(sale.record, *shelf, sale.department);
    if (!first) {
        m_catalogue.RemoveAll();
        return false;
    }
    // The result indexes shelfKeys, not the shelf's records; the two differ as soon as one record
    // was refused.
    const std::int16_t firstKey = sale.shelfKeys[*first];
    sale.closingAnim =
        Narrow(store::ClosingAnimIn(m_catalogue.GetClosingAnim(firstKey), sale.department));
    sale.orderKinds.push_back(m_catalogue.GetKind(firstKey));

    // The kinds of the shelf, the first asked for first; the order takes the next ones when it
    // asks for more kinds (as many as the shelf has).
    std::vector<std::int16_t> kinds = sale.orderKinds;
    for (const std::int16_t key : sale.shelfKeys) {
        const std::int16_t kind = m_catalogue.GetKind(key);
        if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
            kinds.push_back(kind);
        }
    }
    const auto ordered = static_cast<std::size_t>(m_steps.Get(sale.record, kOrderKinds));
    // Starts at 1 because the first kind is already in the order. With shelf kinds 5, 7, 5, 9 and
    // 7 asked for first, kinds is 7, 5, 9, and a record asking for two orders 7 and 5.
    for (std::size_t k = 1; k < ordered && k < kinds.size(); ++k) {
        sale.orderKinds.push_back(kinds[k]);
    }
    // Takes all kinds of the shelf, not just those ordered, so that the things nobody asked for
    // have prices too.
    PriceGoods(sale.record, sale.shelfKeys, kinds);

    sale.amountMultiple = m_steps.Get(sale.record, kAmountMultiple);
    sale.amount = DrawInRange(m_steps.Get(sale.record, kAmountMin),
                              m_steps.Get(sale.record, kAmountMax), sale.amountMultiple);
    sale.exactPayment = m_steps.Get(sale.record, kExactPayment) == 1;
    m_sale = std::move(sale);
    return true;
}

std::optional<std::size_t> CStoreRound::ChooseFirstItem(std::size_t record,
                                                        const restable::Table& shelf,
                                                        std::int16_t department) {
    std::vector<std::size_t> usable;    // shelf keys' indexes of things that can be asked for
    std::vector<std::size_t> candidates; // those of them the shelf set marks
    std::vector<std::int16_t> shelfKeys;
    for (std::size_t k = 0; k < shelf.Count(); ++k) {
        const auto key = Narrow(static_cast<std::int32_t>(k) + 1);
        // Skips the records the catalogue refused, which rebuilds the same list as SetUpSale's
        // shelfKeys. The returned index is only right while both lists agree.
        if (m_catalogue.Find(key) == nullptr) {
            continue;
        }
        const std::size_t index = shelfKeys.size();
        shelfKeys.push_back(key);
        if (store::IsUsableClosing(
                store::ClosingAnimIn(m_catalogue.GetClosingAnim(key), department))) {
            usable.push_back(index);
            if (shelf.Get(k, store::kShelfMarker) != 0) {
                candidates.push_back(index);
            }
        }
    }
    const auto setRoles = [&](std::int16_t chosenKind, store::ItemRole role,
                              std::int16_t quantity) {
        // Works by kind, so all things of the chosen kind share role and quantity, and the others
        // are put back to plain with quantity 1.
        for (const std::int16_t key : shelfKeys) {
            const bool chosen = m_catalogue.GetKind(key) == chosenKind;
            m_catalogue.SetRole(key, chosen ? role : store::ItemRole::Plain);
            m_catalogue.SetQuantity(key, chosen ? quantity : std::int16_t{1});
        }
    };
    if (m_steps.Get(record, kFirstChoice) == 1 && !candidates.empty()) {
        // The rule draws among all candidates but the last, unless there is only one.
        const auto n = static_cast<std::int16_t>(candidates.size());
        const std::size_t chosen = candidates[static_cast<std::size_t>(Random(Narrow(n - 1)))];
        const std::int16_t kind = m_catalogue.GetKind(shelfKeys[chosen]);
        const std::int32_t saleKind = m_steps.Get(record, kSaleKind);
        setRoles(kind, store::RoleOfSaleKind(saleKind), Narrow(m_steps.Get(record, kQuantity)));
        return chosen;
    }
    // Clears the roles of the whole shelf; the kind passed makes no difference, as both cases set
    // the same values.
    setRoles(0, store::ItemRole::Plain, 1);
    // The rule draws a shelf index below the last (the only one when there is one) until the
    // thing there can be asked for; drawing among those that can gives the same choice without
    // a loop, and falls back on the last thing when nothing before it can be asked for.
    std::vector<std::size_t> reachable;
    // With five things of which indexes 1 and 4 are usable, reach is 4 and only 1 is left to draw;
    // if 4 alone is usable, the pool falls back on it.
    const std::size_t reach = shelfKeys.size() > 1 ? shelfKeys.size() - 1 : shelfKeys.size();
    std::copy_if(usable.begin(), usable.end(), std::back_inserter(reachable),
                 [reach](std::size_t index) { return index < reach; });
    const std::vector<std::size_t>& pool = reachable.empty() ? usable : reachable;
    if (pool.empty()) {
        return std::nullopt;
    }
    return pool[static_cast<std::size_t>(RandomIndex(static_cast<std::int32_t>(pool.size())))];
}

void CStoreRound::PriceGoods(std::size_t record, const std::vector<std::int16_t>& shelfKeys,
                             const std::vector<std::int16_t>& kinds) {
    const std::int32_t multiple = m_steps.Get(record, kPriceMultiple);
    const bool halve = m_steps.Get(record, kHalveDigits) == 1;
    for (const std::int16_t kind : kinds) {
        std::size_t occurrence = 0;
        for (const std::int16_t key : shelfKeys) {
            if (m_catalogue.GetKind(key) != kind) {
                continue;
            }
            // The first three things of a kind each have their own price range; a fourth and later
            // ones share the third.
            const std::size_t pair = std::min<std::size_t>(occurrence, 2);
            std::int32_t price =
                DrawInRange(m_steps.Get(record, kPriceMin[pair]), m_steps.Get(record, kPriceMax[pair]),
                            multiple);
            // Halving follows the rounding, so the price need not stay a multiple: 75 in steps of
            // 25 becomes 32.
            if (halve) {
                price = store::HalveLargeDigits(price);
            }
            m_catalogue.SetPrice(key, price);
            ++occurrence;
        }
    }
}

// Good sales need not come in a row, since a poor one leaves the count alone. After a climb,
// Level() still gives the old level until the next SetUpSale refills the record bag.
void CStoreRound::EndSale(std::uint32_t mistakes) {
    m_sale.reset();
    m_catalogue.RemoveAll();
    if (mistakes <= 1) {
        ++m_goodSales;
    }
    // Once mastered, each sale gets a newly drawn level and m_goodSales no longer matters; only
    // ChooseLevel can end this state.
    if (m_mastered) {
        m_level = Narrow(m_levelBag.Draw());
        StepFromLevel();
        m_recordBagFilled = false;
    } else if (m_goodSales >= 2) {
        if (m_step >= store::kMasteryStep) {
            m_level = Narrow(m_levelBag.Draw());
            StepFromLevel();
            m_mastered = true;
        } else {
            ++m_step;
            m_goodSales = 0;
        }
        m_recordBagFilled = false;
    }
}

void CStoreRound::ChooseLevel(std::int16_t chosen) {
    m_sale.reset();
    m_catalogue.RemoveAll();
    m_recordBagFilled = false;
    m_goodSales = 0;
    // A choice of 0 is level 1, and 24 gives 25, the mastered state. The sum is cut to 16 bits, so
    // 32767 turns negative and ends up as level 1.
    m_level = Narrow(chosen + 1);
    m_mastered = m_level >= store::kMasteredLevel;
    if (m_mastered) {
        m_level = Narrow(m_levelBag.Draw());
    } else if (m_level < 1) {
        m_level = 1;
    }
    StepFromLevel();
}

std::int16_t CStoreRound::LevelToStore() const {
    // Goes through Level(), so a mastered round gives 24 and not the level drawn for the current
    // sale; LevelFromStored turns that 24 back into the mastered state.
    return Narrow(Level() - 1);
}
