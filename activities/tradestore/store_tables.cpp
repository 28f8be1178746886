/*
 * Judges the step table and the money table and answers small questions about a sale's kind, its
 * closing and its scratch pad. Both checks stop at the first fault, describe it in the caller's
 * fault and answer false; on success they leave the fault as it was. The step table is judged
 * record by record first and as a whole afterwards, and the role of a sale kind decides which
 * rules a record's quantity must meet. Nothing is kept between calls.
 */
#include "activities/tradestore/store_tables.h"

#include <algorithm>
#include <set>

namespace store {

namespace {

using restable::Table;

// The answer is always false, so a check can fill the fault and return in one statement.
bool Refuse(restable::TableFault& fault, std::size_t record, std::string message) {
    fault = {restable::TableFault::Part::Record, record, std::move(message)};
    return false;
}

// A fault of the table as a whole (what is missing from it).
bool RefuseTable(restable::TableFault& fault, std::string message) {
    // Record 0 is only a filler here; the part Head tells that no single record is to blame.
    fault = {restable::TableFault::Part::Head, 0, std::move(message)};
    return false;
}

std::string Text(std::int64_t value) {
    return std::to_string(value);
}

// The record's own faults: ranges, amounts, quantities, payment.
std::optional<std::string> RecordFault(const Table& steps, std::size_t k) {
    // The upper bound is exclusive: 100 up to 101 holds the one price 100, while 100 up to 100
    // holds none.
    for (std::size_t pair = 0; pair < 3; ++pair) {
        const std::int32_t min = steps.Get(k, kPriceMin[pair]);
        const std::int32_t max = steps.Get(k, kPriceMax[pair]);
        if (max <= min) {
            return "price range " + Text(static_cast<std::int64_t>(pair) + 1) + " (" + Text(min) +
                   " up to " + Text(max) + ") holds no price";
        }
        if (min < steps.Get(k, kPriceMultiple)) {
            return "a price of " + Text(min) + " rounds down to 0";
        }
    }
    const std::int32_t amountMin = steps.Get(k, kAmountMin);
    const std::int32_t amountMax = steps.Get(k, kAmountMax);
    if (amountMax <= amountMin) {
        return "the amount range (" + Text(amountMin) + " up to " + Text(amountMax) +
               ") holds no amount";
    }
    if (amountMin < steps.Get(k, kAmountMultiple)) {
        return "an amount of " + Text(amountMin) + " rounds down to 0";
    }
    const std::int32_t kind = steps.Get(k, kSaleKind);
    const std::int32_t quantity = steps.Get(k, kQuantity);
    const ItemRole role = RoleOfSaleKind(kind);
    // Plain kinds have no use for a quantity, so anything above 1 needs both the first-choice rule
    // and a role other than Plain.
    if (quantity > 1 && (steps.Get(k, kFirstChoice) == 0 || role == ItemRole::Plain)) {
        return "a quantity of " + Text(quantity) + " needs the first-choice rule and a sale kind " +
               "that sells by quantity or in packs";
    }
    // A pack's price must divide evenly among its things. With a quantity of 3, a price multiple
    // of 15 passes and 10 is refused, since 10 % 3 leaves 1. Testing quantity > 1 first also keeps
    // a zero quantity out of the division.
    if (quantity > 1 && role == ItemRole::Pack &&
        (steps.Get(k, kPriceMultiple) % quantity != 0 || steps.Get(k, kHalveDigits) != 0)) {
        return "a pack of " + Text(quantity) + " needs prices that are multiples of " +
               Text(quantity) + " (a price multiple of it, no halved digits)";
    }
    // A change-making sale ends its checks here, so the cost of goods is not held against its
    // amount.
    if (kind == kChangeMakingSale) {
        if (steps.Get(k, kExactPayment) != 0) {
            return "a change-making sale is never paid exactly";
        }
        return std::nullopt;
    }
    // The goods asked for, at the dearest prices of the first items of their kinds.
    const std::int64_t dearest = steps.Get(k, kPriceMax[0]) - 1;
    // Only a sale by quantity multiplies the first kind; a pack's price already covers its
    // contents. With a price maximum of 501, a quantity of 3 and two kinds, the cost is 500 * 3 +
    // 500 = 2000, which an amount minimum of 2000 just meets. The sums are 64-bit so that large
    // table values don't overflow.
    const std::int64_t firstQuantity = role == ItemRole::ByQuantity ? quantity : 1;
    const std::int64_t cost = dearest * firstQuantity + dearest * (steps.Get(k, kOrderKinds) - 1);
    if (cost > amountMin) {
        return "goods of up to " + Text(cost) + " cost more than the customer's " +
               Text(amountMin);
    }
    return std::nullopt;
}

} // namespace

// Kinds not listed count as Plain, so a record of such a kind is refused once its quantity exceeds
// 1.
ItemRole RoleOfSaleKind(std::int32_t saleKind) {
    switch (saleKind) {
    case 5:
    case 7:
    case 10:
    case 12:
        return ItemRole::ByQuantity;
    case 6:
    case 8:
    case 11:
    case 13:
        return ItemRole::Pack;
    default:
        return ItemRole::Plain;
    }
}

bool CheckStepTable(const Table& steps, restable::TableFault& fault) {
    for (std::size_t k = 0; k < steps.Count(); ++k) {
        if (auto message = RecordFault(steps, k)) {
            return Refuse(fault, k, *message);
        }
    }
    for (std::int32_t level = 1; level <= kLevelCount; ++level) {
        bool found = false;
        for (std::size_t k = 0; k < steps.Count() && !found; ++k) {
            found = steps.Get(k, kLevel) == level;
        }
        if (!found) {
            return RefuseTable(fault, "level " + Text(level) + " has no record");
        }
    }
    // Holds the steps whose run of records is over. Steps 1, 1, 2, 1 are refused at the fourth
    // record, because 1 ended at the second; runs in descending order pass.
    std::set<std::int32_t> ended;
    for (std::size_t k = 0; k < steps.Count(); ++k) {
        const std::int32_t step = steps.Get(k, kStep);
        if (ended.contains(step)) {
            return Refuse(fault, k, "step " + Text(step) + " has records apart");
        }
        // The test for the last record comes first, so the next one is never read past the end.
        if (k + 1 == steps.Count() || steps.Get(k + 1, kStep) != step) {
            ended.insert(step);
        }
    }
    // The set is ordered, so its ends are the lowest and highest step. It must not be empty here;
    // the level check has already refused a table without records, provided kLevelCount is at
    // least 1.
    const std::int32_t first = *ended.begin();
    const std::int32_t last = *ended.rbegin();
    if (last < kMasteryStep) {
        return RefuseTable(fault,
                           "the steps end at " + Text(last) + ", before step " + Text(kMasteryStep));
    }
    for (std::int32_t step = first; step <= last; ++step) {
        if (!ended.contains(step)) {
            return RefuseTable(fault, "step " + Text(step) + " has no record");
        }
    }
    return true;
}

bool CheckMoney(const Table& money, restable::TableFault& fault) {
    std::set<std::int32_t> values;
    for (std::size_t d = 0; d < money.Count(); ++d) {
        const std::int32_t value = money.Get(d, kMoneyValue);
        if (!values.insert(value).second) {
            return Refuse(fault, d, "a second denomination of " + Text(value) + " cents");
        }
        const std::int32_t pieces = money.Get(d, kPieces);
        for (const auto& [place, step] :
             {std::pair{kDrawerPlace, kDrawerStep}, std::pair{kGivenPlace, kGivenStep}}) {
            // Piece i stands i steps from the first: from x 100 with a step of 12, piece 3 is at
            // 136. Only this point is tested, not the extent of a picture.
            for (std::int32_t i = 0; i < pieces; ++i) {
                const std::int32_t x = money.Get(d, place, 0) + i * money.Get(d, step, 0);
                const std::int32_t y = money.Get(d, place, 1) + i * money.Get(d, step, 1);
                if (x < 0 || x >= kStageWidth || y < 0 || y >= kStageHeight) {
                    return Refuse(fault, d, "piece " + Text(i) + " stands off the stage at (" +
                                               Text(x) + ", " + Text(y) + ")");
                }
            }
        }
    }
    return true;
}

// Only 20 is replaced according to the department; other values pass through unchanged. A
// department without a closing of its own gives -1, which IsUsableClosing rejects.
std::int32_t ClosingAnimIn(std::int32_t closingAnim, std::int32_t department) {
    constexpr std::int32_t kDepartmentClosing = 20;
    if (closingAnim != kDepartmentClosing) {
        return closingAnim;
    }
    switch (department) {
    case 19:
        return 20;
    case 1:
        return 3;
    case 5:
        return 9;
    default:
        return -1;
    }
}

bool IsUsableClosing(std::int32_t closingAnim) {
    return closingAnim != 0 && closingAnim != -1;
}

bool NeedsScratchPad(const Table& steps, std::size_t record) {
    const std::int32_t kind = steps.Get(record, kSaleKind);
    if (kind == kChangeMakingSale) {
        return false;
    }
    constexpr std::int32_t kSubtractionSale = 4;
    const bool oneItem = steps.Get(record, kOrderKinds) == 1 && steps.Get(record, kQuantity) == 1;
    // Kind 4 never counts as exact, so it needs the pad even for a single item paid exactly.
    const bool exact = steps.Get(record, kExactPayment) == 1 && kind != kSubtractionSale;
    return !(oneItem && exact);
}

} // namespace store
