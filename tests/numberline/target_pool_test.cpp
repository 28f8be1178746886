// The target pool: dealing target pictures per tier without repeats, free play's hidden stock,
// finding the target at a value, and taking targets out and putting them back.
#include "activities/numberline/target_marker.h"
#include "activities/numberline/target_pool.h"
#include "line_fixture.h"
#include "tools/table_items.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace numberline_test {
namespace {

// A table item as the builder makes it from its text.
std::vector<std::uint8_t> TableItem(const char* tag, std::int16_t id, const char* text) {
    resbuild::ItemSource source;
    source.tag = tag;
    source.id = id;
    source.text = text;
    source.file = "/data/pool.table";
    return resbuild::EncodeTableItem(source, {}).bytes;
}

// TLB 2001 (the span of 10): three tier-0 pictures, one of tier 1, one of tier 3, none of tier 2.
std::vector<std::uint8_t> TargetPictures() {
    return TableItem("TLB", 2001, "40 0\n41 0\n42 0\n43 1\n44 3\n");
}

// Layout list 2070 of two layouts: 2071 puts a target of each of tiers 0, 1 and 2 about the
// start (half a span on, a span back, two spans on); 2072 two tier-0 targets at the start.
constexpr std::int16_t kLayoutList = 2070;
std::vector<enginetest::FixtureItem> LayoutItems() {
    return {{"POL", kLayoutList, TableItem("POL", kLayoutList, "2071\n2072\n")},
            {"TCG", 2071, TableItem("TCG", 2071, "0 500 2\n1 -1000 1\n2 2000 0\n")},
            {"TCG", 2072, TableItem("TCG", 2072, "0 0 2\n0 0 2\n")}};
}

std::vector<enginetest::FixtureItem> PoolItems() {
    std::vector<enginetest::FixtureItem> items = LinePictures();
    for (std::uint16_t id = 40; id < 45; ++id) {
        items.push_back(enginetest::SolidPicture(1000 + id, 20, 20, 90));
    }
    return items;
}

class TargetPoolTest : public kit_test::StageKitTest {
protected:
    TargetPoolTest() : StageKitTest(PoolItems()) {
        // The tables are module 2's own items, as the game reads them.
        std::vector<enginetest::FixtureItem> items = LayoutItems();
        items.push_back({"TLB", 2001, TargetPictures()});
        enginetest::WriteModuleFile(m_home.ProgramFolder(), 2, {}, items);
        CreateSpriteLayers(10);
        g_numberLine = new CNumberLine();
        const LineLayout tens{1, 10, 1, 1};
        EXPECT_TRUE(g_numberLine->SetLayout(&tens, kWholeNumbers, 0));
        g_numberLine->SetLeftValue(Value(-32, 5)); // 0 at x 320
        g_numberLine->Update();
        g_targetPool = new CTargetPool();
    }
    ~TargetPoolTest() override {
        delete g_targetPool;
        g_targetPool = nullptr;
        delete g_numberLine;
        g_numberLine = nullptr;
        FreeSpriteLayers();
    }
    CTargetPool& Pool() { return *g_targetPool; }
    static void Settle() { WaitTicks(2); }
};

TEST_F(TargetPoolTest, DealsEachPictureOfATierOnceBeforeAnyRepeats) {
    Pool().LoadRows();
    for (int round = 0; round < 3; ++round) {
        std::multiset<std::int16_t> dealt;
        for (int i = 0; i < 3; ++i) {
            TargetPicture picture;
            ASSERT_TRUE(Pool().Deal(0, &picture));
            dealt.insert(picture.picture);
        }
        EXPECT_EQ(dealt, (std::multiset<std::int16_t>{40, 41, 42})) << round;
    }
    // Tier 3's picture also comes up among tier 2's; an empty tier deals nothing.
    TargetPicture picture;
    ASSERT_TRUE(Pool().Deal(2, &picture));
    EXPECT_EQ(picture.picture, 44);
    EXPECT_EQ(picture.tier, 3);
    EXPECT_FALSE(Pool().Deal(4, &picture));
}

// Free play's stock takes the tiers in turn, skipping a tier without pictures instead of dealing
// from an empty row.
TEST_F(TargetPoolTest, TheHiddenStockSkipsEmptyTiers) {
    CarriedTargets stock;
    Pool().DealHidden(stock, 8);
    ASSERT_EQ(stock.size(), 8U);
    for (const auto& target : stock) {
        EXPECT_FALSE(target->IsShown());
        EXPECT_EQ(target->Points(), 0);
        EXPECT_EQ(target->Row(), 3);
    }
    EXPECT_EQ(Pool().TargetCount(), 0);
}

// Two targets at one place compare equal; taking one out must leave the other in the pool.
TEST_F(TargetPoolTest, TakesOutTheVeryTargetAtAPlaceSharedWithAnother) {
    CarriedTargets stock;
    Pool().DealHidden(stock, 3);
    CTargetMarker* first = stock[0].get();
    CTargetMarker* second = stock[1].get();
    Pool().PutBack(first, Value(2), 1);
    Pool().PutBack(second, Value(2), 1);
    Pool().PutBack(stock[2].get(), Value(-3), 1);
    ASSERT_EQ(Pool().TargetCount(), 3);

    Pool().RemoveTarget(second);
    ASSERT_EQ(Pool().TargetCount(), 2);
    EXPECT_NE(std::find(Pool().Targets().begin(), Pool().Targets().end(), first),
              Pool().Targets().end());
    EXPECT_EQ(std::find(Pool().Targets().begin(), Pool().Targets().end(), second),
              Pool().Targets().end());
    // The pool keeps them in line order; the stock still owns every one.
    EXPECT_EQ(Pool().Targets().front()->GetValue(), Value(-3));
    Pool().RemoveTarget(first);
    Pool().RemoveTarget(stock[2].get());
}

TEST_F(TargetPoolTest, FindsTheTargetWhosePictureCoversAValue) {
    CarriedTargets stock;
    Pool().DealHidden(stock, 1);
    Pool().PutBack(stock[0].get(), Value(2), 1); // a 20-pixel picture centred on x 420
    Settle();
    CTargetMarker* found = nullptr;
    struct Case {
        CFraction value;
        bool found;
    };
    const Case cases[] = {
        {Value(2), true},
        {Value(2) - Value(10, 50), true},
        {Value(2) + Value(9, 50), true},
        {Value(2) + Value(10, 50), false},
        {Value(3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Pool().FindTargetAt(c.value, &found), c.found ? 1 : 0) << c.value.ToDouble();
        EXPECT_EQ(found, c.found ? stock[0].get() : nullptr);
    }
    Pool().RemoveTarget(stock[0].get());
}

// In the rounding mode an answer finds a target near it: the line's scale / 20 below it to
// scale / 25 above (here 0.5 below to 0.4 above).
TEST_F(TargetPoolTest, RoundingFindsATargetNearTheAnswer) {
    CarriedTargets stock;
    Pool().DealHidden(stock, 1);
    Pool().PutBack(stock[0].get(), Value(2), 1); // covers 1.8 to 2.2
    Settle();
    struct Case {
        std::int16_t mode;
        CFraction answer;
        bool found;
    };
    const Case cases[] = {
        {kRoundMode, Value(13, 5), true},   // 2.1 .. 3 meets it
        {kRoundMode, Value(27, 10), false}, // 2.2 .. 3.1 only touches where it ends
        {kRoundMode, Value(3, 2), true},    // 1 .. 1.9
        {kGoToMode, Value(13, 5), false},
    };
    CTargetMarker* found = nullptr;
    for (const Case& c : cases) {
        SetCurrentModeIndex(c.mode);
        EXPECT_EQ(Pool().FindTargetAt(c.answer, &found), c.found ? 1 : 0) << c.answer.ToDouble();
    }
    SetCurrentModeIndex(kGoToMode);
    Pool().RemoveTarget(stock[0].get());
}

// A problem's targets stand about its start by the layout, each worth the problem's points by
// the tier of its picture: a tier-3 picture dealt for tier 2 scores as tier 3.
TEST_F(TargetPoolTest, AProblemsTargetsStandByTheirLayout) {
    EXPECT_EQ(Pool().SetupTargets(kLayoutList, Value(5), 5, 2071), 2071);
    struct Placed {
        CFraction value;
        std::int16_t row;
        std::int16_t points;
    };
    std::vector<Placed> placed;
    for (const CTargetMarker* target : Pool().Targets()) {
        placed.push_back({target->GetValue(), target->Row(), target->Points()});
    }
    ASSERT_EQ(placed.size(), 3U);
    // In line order: row 0 first.
    EXPECT_EQ(placed[0].value, Value(25));
    EXPECT_EQ(placed[0].points, 10);
    EXPECT_EQ(placed[1].value, Value(-5));
    EXPECT_EQ(placed[1].row, 1);
    EXPECT_EQ(placed[1].points, 7);
    EXPECT_EQ(placed[2].value, Value(10));
    EXPECT_EQ(placed[2].row, 2);
    EXPECT_EQ(placed[2].points, 5);

    // A new problem's targets replace the old ones.
    EXPECT_EQ(Pool().SetupTargets(kLayoutList, Value(0), 4, 2072), 2072);
    EXPECT_EQ(Pool().TargetCount(), 2);
}

TEST_F(TargetPoolTest, PointsGrowByTier) {
    const std::int16_t points[][4] = {{5, 7, 10, 10}, {4, 6, 8, 8}, {1, 1, 2, 2}, {0, 0, 0, 0}};
    const std::int16_t values[] = {5, 4, 1, 0};
    for (std::size_t k = 0; k < 4; ++k) {
        for (std::int16_t tier = 0; tier < 4; ++tier) {
            EXPECT_EQ(CTargetPool::PointsOf(tier, values[k]), points[k][tier]) << values[k];
        }
    }
}

// Layouts are dealt from the list without repeats; a layout given by the problem, or loading
// the same list again, leaves the dealing where it was.
TEST_F(TargetPoolTest, LayoutsAreDealtOnceEachBeforeAnyRepeats) {
    Pool().LoadLayoutList(kLayoutList);
    const std::int16_t first = Pool().NextLayout();
    Pool().LoadLayoutList(kLayoutList);
    EXPECT_EQ(Pool().SetupTargets(kLayoutList, Value(0), 1, 2072), 2072);
    const std::int16_t second = Pool().SetupTargets(kLayoutList, Value(0), 1, -1);
    EXPECT_EQ((std::set<std::int16_t>{first, second}), (std::set<std::int16_t>{2071, 2072}));
    for (std::int32_t round = 0; round < 3; ++round) {
        const std::set<std::int16_t> dealt{Pool().NextLayout(), Pool().NextLayout()};
        EXPECT_EQ(dealt, (std::set<std::int16_t>{2071, 2072})) << round;
    }
}

// A list or layout the module lacks places no target and deals nothing from an empty list.
TEST_F(TargetPoolTest, AMissingListOrLayoutPlacesNoTargets) {
    EXPECT_EQ(Pool().SetupTargets(2099, Value(0), 5, -1), -1);
    EXPECT_EQ(Pool().TargetCount(), 0);
    EXPECT_EQ(Pool().NextLayout(), -1);
    EXPECT_EQ(Pool().SetupTargets(kLayoutList, Value(0), 5, 2098), 2098);
    EXPECT_EQ(Pool().TargetCount(), 0);
}

} // namespace
} // namespace numberline_test
