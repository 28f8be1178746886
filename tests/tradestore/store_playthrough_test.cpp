// A child in the store: the whole program on the headless back end, from the hub's door to the
// counter and back, by mouse and by a single switch.
#include "store_program_fixture.h"

#include "activities/tradestore/money_format.h"
#include "engine/engine.h"
#include "kit/level_picker.h"

#include <gtest/gtest.h>

namespace shelltest {
namespace {

using StorePlaythroughTest = StoreProgramFixture;

// The first level's sale: one thing asked for and paid exactly with 50 cents.
TEST_F(StorePlaythroughTest, TheCustomerWalksInAndAsksAloudAndInWriting) {
    Start();
    ClearStartedSounds();
    EnterStore();
    KeepWindow("store_first_customer");
    ASSERT_EQ(Sale().OrderKinds().size(), 1U);
    const std::int16_t key = Sale().KeyOfKind(Sale().OrderKinds().front());
    ASSERT_NE(key, 0);
    const CatalogueItem* asked = g_itemCatalogue->Find(key);
    ASSERT_NE(asked, nullptr);
    std::array<char, 64> name{};
    GetStringListItem(name.data(), name.size(), store::kGoodsNames, static_cast<std::uint16_t>(asked->nameBase));
    EXPECT_EQ(Sale().OrderLine(0), std::string(" 1 ") + name.data());
    EXPECT_EQ(Sale().AmountText(), "$0.50");
    // A greeting, "one", the thing's name, and on the first sale the bear's two prompts.
    EXPECT_TRUE(CustomerSaid(71) || CustomerSaid(72) || CustomerSaid(73) || CustomerSaid(74));
    EXPECT_TRUE(CustomerSaid(352));
    EXPECT_TRUE(CustomerSaid(asked->namePhrase));
    EXPECT_TRUE(SoundStarted(5239));
    EXPECT_TRUE(SoundStarted(5240));
    StoreStep();
    EXPECT_EQ(m_title.CurrentModule(), 1);
}

TEST_F(StorePlaythroughTest, TheAskedThingPaidExactlyEndsTheSale) {
    Start();
    EnterStore();
    const std::int16_t key = Sale().KeyOfKind(Sale().OrderKinds().front());
    BringAskedThing();
    EXPECT_EQ(Sale().CounterItems(), std::vector<std::int16_t>{key});
    EXPECT_EQ(Sale().CurrentWorksheet().total, g_itemCatalogue->GetPrice(key));
    KeepWindow("store_thing_on_counter");
    ClearStartedSounds();
    PressDone(500);
    EXPECT_TRUE(SoundStarted(5703));
    ASSERT_TRUE(RunUntil([] { return Store().SalesEnded() == 1 && Sale().Started(); }, 90000));
    EXPECT_EQ(Round().GoodSales(), 1);
    EXPECT_TRUE(Sale().CounterItems().empty());
    StoreStep();
}

TEST_F(StorePlaythroughTest, AThingNotAskedForIsFlagged) {
    Start();
    EnterStore();
    CZebAnim* other = ShelfThingOfKind(Sale().OrderKinds().front(), false);
    ASSERT_NE(other, nullptr);
    Click(other);
    ASSERT_EQ(Sale().CounterItems().size(), 1U);
    // The first press has the order said again; the next names the thing not asked for.
    PressDone();
    EXPECT_EQ(Sale().WrongOrderStage(), 1);
    ClearStartedSounds();
    PressDone();
    EXPECT_EQ(Sale().WrongOrderStage(), 2);
    EXPECT_TRUE(CustomerSaid(94));
    EXPECT_EQ(Store().SalesEnded(), 0);
    EXPECT_EQ(Sale().Mistakes(), 0U);
    StoreStep();
}

TEST_F(StorePlaythroughTest, TwoGoodSalesClimbAStepAndLeavingKeepsTheLevel) {
    Start();
    StoreLevel(-1);
    EnterStore();
    EXPECT_EQ(Round().Step(), 1);
    ServeExactSale();
    EXPECT_EQ(Round().Step(), 1);
    ServeExactSale();
    EXPECT_EQ(Round().Step(), 2);
    EXPECT_EQ(Round().Level(), 2);
    StoreStep();
    EXPECT_EQ(m_title.CurrentModule(), 1);
    EXPECT_EQ(Stored().activities[store::kStorePair].level, 1);
}

// Level 2 deals change-making sales: the child counts the amount asked for out of the drawer.
TEST_F(StorePlaythroughTest, AChangeSaleTakesAWrongCountThenTheRightOne) {
    Start();
    StoreLevel(1);
    EnterStore();
    ASSERT_TRUE(Sale().TrayOpen());
    CChangeTray& tray = Sale().Tray();
    KeepWindow("store_drawer_open");
    ClearStartedSounds();
    Click(tray.DoneButton());
    EXPECT_EQ(tray.Count().WrongTries(), 1);
    EXPECT_TRUE(Sale().TrayOpen());
    // The largest pieces that fit first, as a person counts out; a click on stacked pieces may
    // take a neighbour, so the count is read after each click and too much is given back.
    const store::ChangeCount& count = tray.Count();
    const auto topOf = [&tray, &count](std::size_t d, store::TraySide side) {
        return tray.Piece(d, side, static_cast<std::size_t>(count.Pieces(d, side) - 1));
    };
    for (int clicks = 0; clicks < 60 && count.Given() != count.Due(); ++clicks) {
        const bool giveMore = count.Given() < count.Due();
        const std::int32_t rest = giveMore ? count.Due() - count.Given() : count.Given() - count.Due();
        const store::TraySide from = giveMore ? store::TraySide::Drawer : store::TraySide::Given;
        std::optional<std::size_t> best;
        for (std::size_t d = 0; d < count.Denominations(); ++d) {
            if (count.Value(d) <= rest && count.Pieces(d, from) > 0 &&
                (!best || count.Value(d) > count.Value(*best))) {
                best = d;
            }
        }
        ASSERT_TRUE(best.has_value());
        Click(topOf(*best, from), 1500);
    }
    ASSERT_EQ(tray.Count().Given(), tray.Count().Due());
    Click(tray.DoneButton(), 500);
    ASSERT_TRUE(RunUntil([] { return Store().SalesEnded() == 1; }, 90000));
    // Right only after a wrong count: the sale does not count towards the step.
    EXPECT_EQ(Round().GoodSales(), 0);
    StoreStep();
}

TEST_F(StorePlaythroughTest, TheLevelPickerChoosesWhereTheNextCustomerComesFrom) {
    Start();
    EnterStore();
    ASSERT_TRUE(Store().MayChangeLevel());
    Click(Store().LevelButton(), 2000);
    ASSERT_NE(CLevelSliderPopup::Current(), nullptr);
    EXPECT_EQ(g_storeSaleActive, 0);
    KeepWindow("store_level_picker");
    m_platform->pressKey(platform::VK_ESCAPE);
    RunFor(1000);
    EXPECT_EQ(CLevelSliderPopup::Current(), nullptr);
    EXPECT_EQ(g_storeSaleActive, 1);
    EXPECT_EQ(Round().Level(), 1);
    // As OK with the fifth level reports it.
    StoreLevelChosen(1, 4);
    RunUntil([] { return Sale().Started(); }, 90000);
    EXPECT_EQ(Round().Level(), 5);
    EXPECT_EQ(Round().GoodSales(), 0);
    StoreStep();
    EXPECT_EQ(Stored().activities[store::kStorePair].level, 4);
}

struct StoredLevelCase {
    std::int16_t stored;
    std::int16_t level;
    bool mastered;
    std::int16_t storedAfter;
};

class StoredLevelTest : public StoreProgramFixture,
                        public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevelTest, StartsSafelyAndIsKeptOnLeaving) {
    const StoredLevelCase& c = GetParam();
    Start();
    StoreLevel(c.stored);
    EnterStore();
    EXPECT_EQ(Round().Level(), c.level);
    EXPECT_EQ(Round().Mastered(), c.mastered);
    StoreStep();
    EXPECT_EQ(Stored().activities[store::kStorePair].level, c.storedAfter);
}

INSTANTIATE_TEST_SUITE_P(Levels, StoredLevelTest,
                         ::testing::Values(StoredLevelCase{-1, 1, false, 0},
                                           StoredLevelCase{0, 1, false, 0},
                                           StoredLevelCase{6, 7, false, 6},
                                           StoredLevelCase{99, 25, true, 24}));

TEST_F(StorePlaythroughTest, ProgressNotRememberedLeavesTheBlockAlone) {
    Start();
    StoreLevel(6, 0);
    EnterStore();
    StoreStep();
    EXPECT_EQ(Stored().activities[store::kStorePair].level, 6);
}

TEST_F(StorePlaythroughTest, SwitchPressesAloneServeACustomer) {
    EnterStoreScanning();
    CZebAnim* asked = ShelfThingOfKind(Sale().OrderKinds().front(), true);
    ASSERT_NE(asked, nullptr);
    SwitchTo(asked, "the asked thing on the shelf");
    ASSERT_EQ(Sale().CounterItems().size(), 1U);
    SwitchTo(Sale().DoneButton(), "the done button");
    ASSERT_TRUE(RunUntil([] { return Store().SalesEnded() == 1; }, 90000));
    EXPECT_EQ(Round().GoodSales(), 1);
    SwitchTo(Store().ExitButton(), "the exit button");
    RunFor(3000);
    EXPECT_EQ(m_title.CurrentModule(), 1);
}

} // namespace
} // namespace shelltest
