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

// TLB 2001 (the span of 10): three tier-0 pictures, one of tier 1, one of tier 3, none of tier 2.
std::vector<std::uint8_t> TargetPictures() {
    resbuild::ItemSource source;
    source.tag = "TLB";
    source.id = 2001;
    source.text = "40 0\n41 0\n42 0\n43 1\n44 3\n";
    source.file = "/data/targets.table";
    return resbuild::EncodeTableItem(source, {}).bytes;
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
        enginetest::WriteModuleFile(m_home.ProgramFolder(), 2, {},
                                    {{"TLB", 2001, TargetPictures()}});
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

} // namespace
} // namespace numberline_test
