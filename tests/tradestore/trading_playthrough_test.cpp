#include "trading_program_fixture.h"

#include <gtest/gtest.h>

namespace shelltest {
namespace {

using TradingPlaythroughTest = TradingProgramFixture;

TEST_F(TradingPlaythroughTest, TheHostGreetsAndAsksAProblem) {
    Start();
    ClearStartedSounds();
    EnterTrading(20000);
    KeepWindow("trading_first_problem");
    EXPECT_TRUE(SoundStarted(4350));
    TradingStep();
}

TEST_F(TradingPlaythroughTest, LeavingKeepsTheLevelInPlay) {
    Start();
    StoreTradingLevel({2, 1}, 1);
    EnterTrading();
    TradeController()->Generator().SetLevel(5, 1);
    const GameBlock::Pair inPlay = LevelInPlay();
    EXPECT_EQ(Stored().activities[kTradingPair], (GameBlock::Pair{2, 1}));
    TradingStep();
    EXPECT_EQ(m_title.CurrentModule(), 1);
    EXPECT_EQ(TradeController(), nullptr);
    EXPECT_EQ(g_hotSpotOrder, nullptr);
    EXPECT_EQ(Stored().activities[kTradingPair], inPlay);
}

TEST_F(TradingPlaythroughTest, ProgressNotRememberedLeavesTheBlockAlone) {
    Start();
    StoreTradingLevel({-7, 40}, 0);
    EnterTrading();
    TradingStep();
    EXPECT_EQ(m_title.CurrentModule(), 1);
    EXPECT_EQ(Stored().activities[kTradingPair], (GameBlock::Pair{-7, 40}));
}

TEST_F(TradingPlaythroughTest, APickedLevelIsWrittenAtOnce) {
    Start();
    EnterTrading();
    TradeController()->RaiseBusy();
    TradeLevelPicked(1, 3);
    EXPECT_FALSE(TradeController()->IsBusy());
    EXPECT_EQ(TradeController()->Generator().Level(), 4);
    EXPECT_EQ(Stored().activities[kTradingPair], LevelInPlay());
    EXPECT_TRUE(TradeController()->IsNextPending());
    RunFor(500);
    EXPECT_FALSE(TradeController()->IsNextPending());
    TradingStep();
    EXPECT_EQ(m_title.CurrentModule(), 1);
}

TEST_F(TradingPlaythroughTest, ACancelledPickerChangesNothing) {
    Start();
    StoreTradingLevel({0, 0}, 1);
    EnterTrading();
    const GameBlock::Pair before = LevelInPlay();
    TradeController()->RaiseBusy();
    TradeLevelPicked(0, 6);
    EXPECT_FALSE(TradeController()->IsBusy());
    EXPECT_FALSE(TradeController()->IsNextPending());
    EXPECT_EQ(LevelInPlay(), before);
}

TEST_F(TradingPlaythroughTest, ComingBackStartsAtTheSameLevel) {
    Start();
    EnterTrading();
    const GameBlock::Pair first = LevelInPlay();
    TradingStep();
    EnterTrading();
    EXPECT_EQ(LevelInPlay(), first);
    TradingStep();
    EXPECT_EQ(m_title.CurrentModule(), 1);
}

} // namespace
} // namespace shelltest
