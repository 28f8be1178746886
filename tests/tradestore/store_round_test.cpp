// The store's round: where a child starts from the stored level, which sale comes next
// (department, shelf, goods asked for, prices, the customer's money) and how counted sales climb.
#include "activities/tradestore/store_round.h"
#include "platform/headless/headless_backend.h"
#include "platform/random.h"
#include "tools/table_items.h"

#include "tradestore/store_table_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

restable::Table Read(const restable::TableLayout& layout, const std::vector<std::uint8_t>& bytes) {
    restable::TableRead read = restable::Table::Read(layout, bytes);
    EXPECT_TRUE(read.table.has_value()) << layout.name << ": " << read.fault.message;
    return std::move(*read.table);
}

// A step table from its text (store/steps.table's columns).
restable::Table Steps(const std::string& text) {
    resbuild::ItemSource source;
    source.tag = "MGS";
    source.id = 5001;
    source.text = text;
    source.file = "/steps.table";
    const resbuild::EncodeResult built = resbuild::EncodeTableItem(source, {});
    EXPECT_EQ(built.error, "");
    return Read(store::kStepTable, built.bytes);
}

// Levels 1..24 on steps 1..24, steps 25..32 on level 24, each one record of `rest`.
std::string Ladder(const std::string& rest) {
    std::string text;
    for (int step = 1; step <= 32; ++step) {
        text += std::to_string(step <= 24 ? step : 24) + " " + std::to_string(step) + " " + rest +
                "\n";
    }
    return text;
}
const std::string kPlainSale = "9 5 50 5 50 5 50 0 5 0 1 1 1 50 51 1";

struct Thing {
    std::int16_t kind;
    std::int16_t closing; // 0 or -1: nothing to ask for
};

// Shelf sets and item definitions made in memory: every set holds the same things, at
// positions 0, 1, 2, ..., with the given markers.
class FakeTables final : public StoreTableSource {
public:
    FakeTables(std::vector<Thing> things, std::vector<std::int16_t> markers)
        : m_things(std::move(things)), m_markers(std::move(markers)) {}

    std::optional<restable::Table> ShelfSet(std::int16_t s) const override {
        if (s < 1 || s > store::kShelfSetCount) {
            return std::nullopt;
        }
        std::vector<std::int16_t> words{static_cast<std::int16_t>(3 * m_things.size())};
        for (std::size_t k = 0; k < m_things.size(); ++k) {
            words.insert(words.end(), {static_cast<std::int16_t>(k + 1),
                                       static_cast<std::int16_t>(k), m_markers[k]});
        }
        return Read(store::kShelfSet, StoreWords(words));
    }

    std::optional<restable::Table> ItemDefinition(std::int16_t d) const override {
        if (d < 1 || static_cast<std::size_t>(d) > m_things.size()) {
            return std::nullopt;
        }
        const Thing& thing = m_things[static_cast<std::size_t>(d) - 1];
        std::vector<std::int16_t> words{thing.kind, thing.closing};
        for (int k = 0; k < 22; ++k) {
            words.push_back(static_cast<std::int16_t>(10 + k));
        }
        words.insert(words.end(), {204, 205, 300, 300, 206, 81, 2, 383, 1, 310, 310});
        return Read(store::kItemDefinition, StoreWords(words));
    }

private:
    std::vector<Thing> m_things;
    std::vector<std::int16_t> m_markers;
};

class StoreRoundTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SeedRandom(7); }

    platform::headless::HeadlessPlatform m_host;
};

TEST_F(StoreRoundTest, StartsFromTheStoredLevelSafely) {
    struct Case {
        std::int16_t stored;
        std::int16_t level;
        bool mastered;
    };
    const Case cases[] = {
        {-1, 1, false}, {0, 1, false},  {5, 6, false},     {23, 24, false},    {24, 25, true},
        {99, 25, true}, {-99, 1, false}, {32767, 1, false}, {-32768, 1, false},
    };
    for (const Case& c : cases) {
        const store::StartingLevel start = store::LevelFromStored(c.stored);
        EXPECT_EQ(start.level, c.level) << c.stored;
        EXPECT_EQ(start.mastered, c.mastered) << c.stored;
    }
    FakeTables tables({{1, 3}, {2, 3}, {3, 3}}, {1, 0, 0});
    CItemCatalogue catalogue(tables);
    const CStoreRound never(Steps(Ladder(kPlainSale)), tables, catalogue, -1);
    EXPECT_EQ(never.Level(), 1);
    EXPECT_EQ(never.Step(), 1);
    EXPECT_EQ(never.LevelToStore(), 0);
    const CStoreRound beyond(Steps(Ladder(kPlainSale)), tables, catalogue, 99);
    EXPECT_TRUE(beyond.Mastered());
    EXPECT_EQ(beyond.Level(), 25);
    EXPECT_EQ(beyond.LevelToStore(), 24);
    EXPECT_GE(beyond.SaleLevel(), 22);
    EXPECT_LE(beyond.SaleLevel(), 24);
}

TEST_F(StoreRoundTest, TwoCountedSalesClimbAStepAndPassingStep32Masters) {
    FakeTables tables({{1, 3}, {2, 3}, {3, 3}}, {1, 0, 0});
    CItemCatalogue catalogue(tables);
    CStoreRound round(Steps(Ladder(kPlainSale)), tables, catalogue, 4);
    ASSERT_EQ(round.Step(), 5);
    // Mistakes of each sale, and the step after it: two mistakes never count, and a failed
    // sale does not restart the count.
    const std::pair<std::uint32_t, std::int16_t> sales[] = {
        {0, 5}, {2, 5}, {1, 6}, {5, 6}, {0, 6}, {0, 7}, {1'000'000, 7},
    };
    for (const auto& [mistakes, step] : sales) {
        ASSERT_TRUE(round.SetUpSale());
        round.EndSale(mistakes);
        EXPECT_EQ(round.Step(), step) << mistakes;
    }
    EXPECT_EQ(round.Level(), 7);

    round.ChooseLevel(23); // level 24, step 24
    ASSERT_EQ(round.Step(), 24);
    for (int sale = 0; sale < 2 * (32 - 24); ++sale) {
        round.EndSale(0);
    }
    EXPECT_EQ(round.Step(), 32);
    EXPECT_FALSE(round.Mastered());
    round.EndSale(0);
    round.EndSale(1);
    EXPECT_TRUE(round.Mastered());
    EXPECT_EQ(round.Level(), 25);
    EXPECT_EQ(round.LevelToStore(), 24);
    // Mastered sales come from levels 22..24, never one level twice in a row.
    std::int16_t last = round.SaleLevel();
    for (int sale = 0; sale < 30; ++sale) {
        round.EndSale(0);
        EXPECT_NE(round.SaleLevel(), last);
        EXPECT_GE(round.SaleLevel(), 22);
        last = round.SaleLevel();
    }
}

TEST_F(StoreRoundTest, TheFirstDepartmentIsNeverTheMixedShelves) {
    FakeTables tables({{1, 3}, {2, 3}, {3, 3}}, {1, 0, 0});
    const restable::Table steps = Steps(Ladder(kPlainSale));
    std::set<std::int16_t> later;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        platform::SeedRandom(seed);
        CItemCatalogue catalogue(tables);
        CStoreRound round(steps, tables, catalogue, 0);
        ASSERT_TRUE(round.SetUpSale());
        EXPECT_NE(round.Sale()->department, 0) << seed;
        round.EndSale(0);
        ASSERT_TRUE(round.SetUpSale());
        later.insert(round.Sale()->department);
    }
    EXPECT_TRUE(later.contains(0));
}

TEST_F(StoreRoundTest, AChangeMakingSaleUsesShelfSet1AndNoDepartment) {
    FakeTables tables({{1, 3}, {2, 3}}, {1, 0});
    CItemCatalogue catalogue(tables);
    CStoreRound round(Steps(Ladder("1 1 2 1 2 1 2 0 1 0 1 1 0 5 51 5")), tables, catalogue, 0);
    for (int sale = 0; sale < 10; ++sale) {
        ASSERT_TRUE(round.SetUpSale());
        EXPECT_EQ(round.Sale()->shelfSet, 1);
        EXPECT_EQ(round.Sale()->department, 0);
        EXPECT_FALSE(round.Sale()->exactPayment);
        EXPECT_EQ(round.Sale()->amount % 5, 0);
        EXPECT_GE(round.Sale()->amount, 5);
    }
}

TEST_F(StoreRoundTest, TheFirstThingAskedForIsDrawnWithoutEverLooping) {
    struct Case {
        std::vector<Thing> things;
        std::vector<std::int16_t> markers;
        bool firstChoice;
        std::set<std::int16_t> firstKeys; // the keys the first asked thing can be; none: no sale
    };
    const Case cases[] = {
        // Drawn below the last thing, among those that can be asked for.
        {{{1, 3}, {2, 0}, {3, 3}, {4, 3}}, {0, 0, 0, 0}, false, {1, 3}},
        // Only the last can be: it is chosen, where the drawing rule would never end.
        {{{1, -1}, {2, 0}, {3, 3}}, {0, 0, 0}, false, {3}},
        // One thing alone.
        {{{1, 3}}, {0}, false, {1}},
        // Nothing can be asked for: no sale, and no endless draw.
        {{{1, 0}, {2, -1}}, {0, 0}, false, {}},
        // First choice: among the marked usable things, never the last of several...
        {{{1, 3}, {2, 3}, {3, 3}, {4, 3}}, {1, 0, 1, 1}, true, {1, 3}},
        // ...but the last when it is the only one.
        {{{1, 3}, {2, 3}, {3, 3}}, {0, 0, 1}, true, {3}},
        // First choice with no usable marked thing falls back on the plain draw.
        {{{1, 3}, {2, 3}, {3, 0}}, {0, 0, 1}, true, {1, 2}},
    };
    for (const Case& c : cases) {
        FakeTables tables(c.things, c.markers);
        const restable::Table steps =
            Steps(Ladder(c.firstChoice ? "9 5 50 5 50 5 50 0 5 1 1 1 1 50 51 1" : kPlainSale));
        std::set<std::int16_t> seen;
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            platform::SeedRandom(seed);
            CItemCatalogue catalogue(tables);
            CStoreRound round(steps, tables, catalogue, 0);
            const bool made = round.SetUpSale();
            ASSERT_EQ(made, !c.firstKeys.empty());
            if (made) {
                const std::int16_t kind = round.Sale()->orderKinds.front();
                seen.insert(kind); // each thing has its own kind: the kind is its key
                EXPECT_EQ(catalogue.Count(), c.things.size());
            } else {
                EXPECT_EQ(catalogue.Count(), 0U);
            }
        }
        EXPECT_EQ(seen, c.firstKeys);
    }
}

TEST_F(StoreRoundTest, PricesComeFromTheRangeOfEachThingsPlaceAmongItsKind) {
    // Kinds 1, 1, 2, 1, 1: the first thing of kind 1 is priced from range 1, the second from
    // range 2, the third and fourth from range 3; the range's values go beyond 16 bits.
    FakeTables tables({{1, 3}, {1, 3}, {2, 3}, {1, 3}, {1, 3}}, {1, 0, 0, 0, 0});
    const std::string rest = "9 70000 70010 80000 80010 90000 90010 0 1 1 1 1 1 99998 99999 1";
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        platform::SeedRandom(seed);
        CItemCatalogue catalogue(tables);
        CStoreRound round(Steps(Ladder(rest)), tables, catalogue, 0);
        ASSERT_TRUE(round.SetUpSale());
        const std::int32_t low[] = {70000, 80000, 70000, 90000, 90000};
        for (std::int16_t key = 1; key <= 5; ++key) {
            EXPECT_GE(catalogue.GetPrice(key), low[key - 1]) << key;
            EXPECT_LT(catalogue.GetPrice(key), low[key - 1] + 10) << key;
        }
        EXPECT_EQ(round.Sale()->amount, 99998);
    }
}

TEST_F(StoreRoundTest, LargeDigitsOfAPriceAreHalvedByTheRule) {
    // The rule halves each digit of 5 or more: 375 becomes 332 (not 322).
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {375, 332}, {48, 44}, {0, 0}, {1234, 1234}, {5, 2}, {99999, 44444}, {1050, 1020},
    };
    for (const auto& [price, halved] : cases) {
        EXPECT_EQ(store::HalveLargeDigits(price), halved) << price;
    }
}

TEST_F(StoreRoundTest, AnOrderOfSeveralKindsTakesTheShelfsNextKinds) {
    FakeTables tables({{1, 3}, {2, 3}, {2, 3}, {3, 3}}, {1, 0, 0, 0});
    const std::string rest = "9 5 50 5 50 5 50 0 5 1 1 3 1 200 201 1";
    CItemCatalogue catalogue(tables);
    CStoreRound round(Steps(Ladder(rest)), tables, catalogue, 0);
    ASSERT_TRUE(round.SetUpSale());
    EXPECT_EQ(round.Sale()->orderKinds, (std::vector<std::int16_t>{1, 2, 3}));
    // A shelf of fewer kinds than the order asks for gives what it has.
    FakeTables fewer({{1, 3}, {1, 3}}, {1, 0});
    CItemCatalogue fewerCatalogue(fewer);
    CStoreRound short_(Steps(Ladder(rest)), fewer, fewerCatalogue, 0);
    ASSERT_TRUE(short_.SetUpSale());
    EXPECT_EQ(short_.Sale()->orderKinds, (std::vector<std::int16_t>{1}));
}

} // namespace
