// The trading tables written by the builder from text: the bytes the game reads, and the values
// refused there with their line named.
#include "activities/tradestore/trading_tables.h"
#include "tools/table_items.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

resbuild::EncodeResult Build(const std::string& layout, const std::string& text) {
    resbuild::ItemSource source;
    source.tag = "IN#";
    source.id = 4090;
    source.text = text;
    source.file = "/data/trading/item.table";
    source.options = "layout " + layout;
    return resbuild::EncodeTableItem(source, {});
}

TEST(TradingTablesBuildTest, WritesTheTablesTheGeneratorChecks) {
    const resbuild::EncodeResult main = Build("trading-levels", "1 1 2 0 1\n2 1 1 2 2\n");
    ASSERT_EQ(main.error, "");
    EXPECT_EQ(main.bytes, (std::vector<std::uint8_t>{10, 0, 1, 0, 1, 0, 2, 0, 0, 0, 1, 0, 2, 0, 1,
                                                     0, 1, 0, 2, 0, 2, 0}));
    const resbuild::EncodeResult review = Build("trading-review-levels", "3 0 3 0 1\n");
    const resbuild::EncodeResult pairs = Build("trading-pairs", "1 1 7 8\n1 1 9 6\n2 1 23 14\n");
    ASSERT_EQ(review.error + pairs.error, "");
    EXPECT_EQ(pairs.bytes.size(), 2U + 3U * 8U);

    auto read = [](const restable::TableLayout& layout, const resbuild::EncodeResult& built) {
        restable::TableRead table = restable::Table::Read(layout, built.bytes);
        EXPECT_TRUE(table.table.has_value()) << table.fault.message;
        return std::move(*table.table);
    };
    const trading::TradingTables tables{read(trading::kMainLevels, main),
                                        read(trading::kReviewLevels, review),
                                        read(trading::kPairs, pairs)};
    EXPECT_FALSE(trading::CheckTradingTables(tables).has_value());
}

TEST(TradingTablesBuildTest, RefusesWhatTheGeneratorCannotDealWithTheLineNamed) {
    struct Case {
        std::string layout;
        std::string text;
        std::string error;  // the part of the message that must be there
    };
    const Case cases[] = {
        {"trading-levels", "1 1 2 0 1\n2 1 0 2 1\n", "line 2: pairCount: 0 is outside"},
        {"trading-levels", "1 1 2 0 0\n", "line 1: kind: 0 is outside 1..5"},
        {"trading-pairs", "1 1 7 8\n1 1 1000 6\n", "line 2: first: 1000 is outside 0..999"},
        {"trading-pairs", "1 1 7 -1\n", "line 1: second: -1 is outside 0..999"},
    };
    for (const Case& c : cases) {
        const std::string error = Build(c.layout, c.text).error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

} // namespace
