// Money text: what every price tag, label and worksheet line of the store shows for an amount.
#include "activities/tradestore/money_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

TEST(MoneyFormatTest, FormatsCentsAsDollarsWithGroups) {
    struct Case {
        std::int32_t cents;
        std::string text;
    };
    const Case cases[] = {
        {0, "$0.00"},
        {5, "$0.05"},
        {-5, "-$0.05"},
        {99, "$0.99"},
        {100, "$1.00"},
        {-250, "-$2.50"},
        {99'999, "$999.99"},
        {100'000, "$1,000.00"},
        {123'456, "$1,234.56"},
        {10'000'000, "$100,000.00"},
        {100'000'000, "$1,000,000.00"},
        {100'000'001, "$1,000,000.01"},
        {INT_MAX, "$21,474,836.47"},
        {INT_MIN, "-$21,474,836.48"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMoneyFormat(c.cents).Format(), c.text) << c.cents;
        EXPECT_EQ(MoneyText(c.cents), c.text) << c.cents;
    }
}

TEST(MoneyFormatTest, EachTextIsItsOwn) {
    // Two amounts in one expression: neither text overwrites the other.
    const std::string line = MoneyText(120) + " @ " + MoneyText(-3) + " = " + MoneyText(100'000);
    EXPECT_EQ(line, "$1.20 @ -$0.03 = $1,000.00");

    CMoneyFormat format(4321);
    const std::string before = format.Format();
    format.Clear();
    EXPECT_EQ(before, "$43.21");
    EXPECT_EQ(format.Format(), "$0.00");
}

} // namespace
