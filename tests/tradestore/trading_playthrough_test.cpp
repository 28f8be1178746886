/*
 * Drives the trading activity inside the running program: the tests enter it through the fixture,
 * act on it with keys, mouse presses, the scan switch or direct calls on the controller, and let
 * time pass with RunFor. They judge the outcome by the sounds started, the controller's state and
 * the level pair kept in the user's file. A level to begin from is stored before entry, and sounds
 * are cleared just before the action whose sounds matter. TradingStep takes the program back to
 * module 1 and the controller goes with it, so values needed afterwards are copied first.
 */
#include "trading_program_fixture.h"

#include "engine/engine.h"
#include "kit/level_picker.h"
#include "kit/rect16_ops.h"

#include <gtest/gtest.h>

namespace shelltest {
namespace {

using TradingPlaythroughTest = TradingProgramFixture;

TEST_F(TradingPlaythroughTest, TheHostGreetsAndAsksAProblem) {
    Start();
    // Drops whatever Start played, so that the sequence below can be met by sounds of this
    // activity alone.
    ClearStartedSounds();
    EnterTrading(20000);
    KeepWindow("trading_first_problem");
    // The greeting, the announcement of multiplying, the problem asked, the keypad's hint.
    const CTradeProblem* problem = TradeController()->Problem();
    ASSERT_NE(problem, nullptr);
    // The ids are matched as a subsequence. Factors 6 and 7 would need 4206 before 4051 and 4207
    // after it.
    EXPECT_TRUE(StartedInOrder({4350, 4351, 4050, 4200 + problem->values[0], 4051,
                                4200 + problem->values[1], 4052, 4358}));
    TradingStep();
}

TEST_F(TradingPlaythroughTest, TypingProductsIsPraisedAndTwoCleanOnesClimb) {
    Start();
    EnterTrading(20000);
    const CProblemGenerator& generator = TradeController()->Generator();
    // Copied by value because the generator is a live reference that moves as answers come in. The
    // check below asks for a different rung, so a step in either number passes.
    const GameBlock::Pair startRung{generator.Level(), generator.SubLevel()};
    for (int answered = 0; answered < 2; ++answered) {
        SCOPED_TRACE(answered);
        // Cleared each round, or the praise and question of the first answer would satisfy the
        // checks for the second.
        ClearStartedSounds();
        TypeProduct();
        EXPECT_TRUE(AnyStarted(4389, 4409)) << "no praise";
        // The next problem is asked.
        EXPECT_TRUE(SoundStarted(4050));
    }
    EXPECT_NE((GameBlock::Pair{generator.Level(), generator.SubLevel()}), startRung);
    TradingStep();
}

TEST_F(TradingPlaythroughTest, SwitchPressesAloneAnswerOnTheKeypad) {
    EnterTradingScanning();
    const CTradeProblem* problem = TradeController()->Problem();
    ASSERT_NE(problem, nullptr);
    ClearStartedSounds();
    // The digits go in from the left, as a total of 42 presses key 4 and then key 2. Each press
    // waits for the highlight to come round to that key.
    for (const char digit : std::to_string(problem->GetTotal())) {
        SwitchTo(KeypadKey(static_cast<std::int16_t>(digit - '0')), "a digit key");
    }
    SwitchTo(KeypadKey(11), "the check key");
    RunFor(15000);
    EXPECT_TRUE(AnyStarted(4389, 4409)) << "no praise";
    EXPECT_TRUE(SoundStarted(4050)) << "the next problem was not asked";
    // No idle prompts while scanning.
    ClearStartedSounds();
    // 30 seconds is well past the 9 after which an idle player is prompted, so silence here comes
    // from scanning being on.
    RunFor(30000);
    EXPECT_FALSE(SoundStarted(4920));
}

TEST_F(TradingPlaythroughTest, SilencePromptsTwiceThenTheHostFidgets) {
    Start();
    // A short settling time, so that the wait for the first prompt is still running when the loop
    // below starts polling in steps of 100 ms.
    EnterTrading(5000);
    // The first prompt comes 540 ticks (9 s) after the problem was asked.
    for (int waited = 0; waited < 300 && !SoundStarted(4920); ++waited) {
        RunFor(100);
    }
    ASSERT_TRUE(SoundStarted(4920));
    ClearStartedSounds();
    // Timed from the first prompt, caught within 100 ms: nothing for 8 seconds, the second prompt
    // before 12, then no third one in the following minute.
    RunFor(8000);
    EXPECT_FALSE(SoundStarted(4920));
    RunFor(4000);
    EXPECT_TRUE(SoundStarted(4920));
    ClearStartedSounds();
    RunFor(60000);
    EXPECT_FALSE(SoundStarted(4920));
    TradingStep();
}

TEST_F(TradingPlaythroughTest, AStoredLevelTheLadderLacksStartsAtTheFirst) {
    Start();
    // Stored pairs count from zero, so this asks for level 41, sub-level 7.
    StoreTradingLevel({40, 6}, 1);
    EnterTrading();
    EXPECT_EQ(TradeController()->Generator().Level(), 1);
    EXPECT_EQ(TradeController()->Generator().SubLevel(), 1);
    TradingStep();
}

TEST_F(TradingPlaythroughTest, LeavingKeepsTheLevelInPlay) {
    Start();
    StoreTradingLevel({2, 1}, 1);
    EnterTrading();
    TradeController()->Generator().SetLevel(5, 1);
    const GameBlock::Pair inPlay = LevelInPlay();
    // Moving the generator has not touched the file yet; the new pair reaches it on the way out.
    EXPECT_EQ(Stored().activities[kTradingPair], (GameBlock::Pair{2, 1}));
    TradingStep();
    EXPECT_EQ(m_title.CurrentModule(), 1);
    EXPECT_EQ(TradeController(), nullptr);
    EXPECT_EQ(g_hotSpotOrder, nullptr);
    EXPECT_EQ(Stored().activities[kTradingPair], inPlay);
}

TEST_F(TradingPlaythroughTest, TheBarsQuitButtonWritesTheLevelOnce) {
    Start();
    StoreTradingLevel({2, 1}, 1);
    EnterTrading(20000);
    TradeController()->Generator().SetLevel(5, 2);
    const GameBlock::Pair atPress = LevelInPlay();
    // Once the press has written the block, the level moves on: a second write on the way
    // out would store that instead.
    // The press is let go from inside the button's tracking, as a person's hand would.
    const platform::WindowHandle view = platform::GetFocus();
    const platform::Point quit{20, 455};
    // Due 100 ms after the press. The hook compares the clock with this, and its flag lets the
    // release happen once.
    const std::uint32_t releaseAt = m_platform->fakeClock().milliseconds() + 100;
    bool released = false;
    bool written = false;
    m_platform->setLookHook([&] {
        if (!released && m_platform->fakeClock().milliseconds() >= releaseAt) {
            released = true;
            m_platform->mouseUp(view, quit);
        }
        // The controller is tested first because the hook stays installed while the activity
        // closes and the controller becomes null. A stored pair equal to atPress shows that the
        // press has written the block.
        if (!written && TradeController() != nullptr &&
            Stored().activities[kTradingPair] == atPress) {
            written = true;
            TradeController()->Generator().SetLevel(7, 1);
        }
    });
    ClearStartedSounds();
    m_platform->mouseDown(view, quit);
    RunFor(3000);
    // The hook captures locals of this test by reference, so it is removed before they go out of
    // scope.
    m_platform->setLookHook(nullptr);
    // Proves that the level was moved after the first write; without that the last check could not
    // tell one write from two.
    EXPECT_TRUE(written);
    EXPECT_EQ(m_title.CurrentModule(), 1);
    EXPECT_EQ(TradeController(), nullptr);
    EXPECT_TRUE(SoundStarted(4520));
    EXPECT_EQ(Stored().activities[kTradingPair], atPress);
}

TEST_F(TradingPlaythroughTest, ProgressNotRememberedLeavesTheBlockAlone) {
    Start();
    // No level of the ladder is stored as -7, so a write on entry or on leaving would show as a
    // changed pair.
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
    // The first argument says that a level was picked, the second is its row counted from zero:
    // row 3 becomes level 4. The answer also lowers the busy count raised above and leaves a next
    // problem pending, which is taken up within 500 ms.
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
    // With 0 as the first argument the row is ignored: row 6 would otherwise move the activity to
    // level 7.
    TradeLevelPicked(0, 6);
    EXPECT_FALSE(TradeController()->IsBusy());
    EXPECT_FALSE(TradeController()->IsNextPending());
    EXPECT_EQ(LevelInPlay(), before);
}

TEST_F(TradingPlaythroughTest, TheLevelPickerOpensOnTheTradingLadder) {
    Start();
    EnterTrading(20000);
    // As the trade bar's level button opens it.
    TradeController()->RaiseBusy();
    // The picker counts levels from zero, hence the minus one. Escape later answers through
    // TradeLevelPicked, which ends the busy state.
    OpenLevelPicker(theEngine->CurrentModuleProcs(), TradeLevelPicked, 200,
                    static_cast<std::int16_t>(TradeController()->Generator().Level() - 1), 910,
                    nullptr);
    RunFor(1000);
    KeepWindow("trading_level_picker");
    // A picker that cannot open answers at once.
    EXPECT_TRUE(TradeController()->IsBusy());
    m_platform->pressKey(platform::VK_ESCAPE);
    RunFor(1000);
    EXPECT_FALSE(TradeController()->IsBusy());
    TradingStep();
    EXPECT_EQ(m_title.CurrentModule(), 1);
}

TEST_F(TradingPlaythroughTest, TheBarsCalculatorMarksTheFactorPairsOf36) {
    Start();
    EnterTrading(20000);
    const CDigitCalculator& calculator = *TradeController()->TradeBar().Calculator();
    ClearStartedSounds();
    PressAndRelease({233, 457}, 100, 1000);
    ASSERT_TRUE(calculator.IsShown()) << "the calculator did not open";
    EXPECT_TRUE(SoundStarted(4850));
    EXPECT_TRUE(TradeController()->IsBusy());

    for (const std::uint32_t key : {std::uint32_t{'3'}, std::uint32_t{'6'}, platform::VK_RETURN}) {
        m_platform->pressKey(key);
        RunFor(300);
    }
    // Both orders of 4 and 9 are expected but 6 x 6 once, and the order in the list counts too. 3
    // x 12 is not among the marks.
    const std::vector<std::pair<std::int16_t, std::int16_t>> pairs{{4, 9}, {9, 4}, {6, 6}};
    EXPECT_EQ(calculator.FactorMarks()->Pairs(), pairs);
    // On the window: the marked cells differ from their unmarked neighbours in the same row.
    Rect16 table;
    GetAnimBounds(calculator.TableAnim(), &table);
    // Cells are 16 by 14 pixels apart, and the sample lies 3 pixels inside the corner. For 4 x 9
    // that is 69 right of and 212 below the table's corner.
    const auto cellCorner = [&](std::int16_t a, std::int16_t b) {
        return Point16(static_cast<std::int16_t>(table.left + 2 + 16 * a + 3),
                       static_cast<std::int16_t>(table.top + 83 + 14 * b + 3));
    };
    for (const auto& [a, b] : pairs) {
        const Point16 marked = cellCorner(a, b);
        // The right-hand neighbour is used, except in column 9, where the left one is. The
        // neighbours' products are 45, 32 and 42, so none of them is marked.
        const Point16 plain = cellCorner(static_cast<std::int16_t>(a == 9 ? 8 : a + 1), b);
        EXPECT_NE(ShownAt(marked.x, marked.y), ShownAt(plain.x, plain.y)) << a << " x " << b;
    }
    KeepWindow("trading_calculator_36");

    // Its close key.
    PressAndRelease({370, 258}, 100, 1000);
    EXPECT_FALSE(calculator.IsShown());
    EXPECT_FALSE(TradeController()->IsBusy());
    TradingStep();
    EXPECT_EQ(m_title.CurrentModule(), 1);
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
