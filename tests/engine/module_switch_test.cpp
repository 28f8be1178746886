/*
 * Tests the order of calls and the engine state when one module is left and another entered. The
 * test engine writes the module callbacks to m_log and runs the functions a test puts into
 * m_hooks, so a test can act from inside Init, Idle, Key or Exit. Start() brings the engine up in
 * home module 1, and the log is usually cleared after that so only the switch under test is seen.
 * The last group covers requests made while a module callback is still running, which have to wait
 * until it returns.
 */
#include "engine/engine_test_access.h"
#include "engine/game_calls.h"
#include "engine/wait_ticks.h"
#include "media/ticks.h"
#include "media/anim.h"
#include "test_engine.h"
#include "tools/sound_items.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace enginetest {
namespace {

using ModuleSwitchTest = EngineFixture;

TEST_F(ModuleSwitchTest, EntryCallsInitNotifyThenAfterStartOnceTheScreenIsUp) {
    Start();
    const std::vector<std::string> expected = {"OnBegin", "Init 1 inInit busy", "Notify 1 1",
                                               "AfterStart 1"};
    EXPECT_EQ(m_engine->m_log, expected);
    EXPECT_EQ(m_engine->IsInputHeld(), false);
    EXPECT_EQ(m_engine->IsBusy(), 0);
}

// The second argument of EnterModule() is 0 for an entry that is not normal: Init still runs, but
// the log ends there, without Notify or AfterStart.
TEST_F(ModuleSwitchTest, EntryThatIsNotNormalSkipsNotifyAndAfterStart) {
    Start();
    m_engine->m_log.clear();
    m_engine->LeaveModule(1);
    m_engine->EnterModule(2, 0);
    const std::vector<std::string> expected = {"BeforeExit 1", "Exit 1", "Init 2 inInit busy"};
    EXPECT_EQ(m_engine->m_log, expected);
}

TEST_F(ModuleSwitchTest, AModuleNumberWithoutAReaderIsRefused) {
    Start();
    m_engine->m_log.clear();
    // Both the game call and the engine member are tried. 32767 is the largest value that survives
    // the cast to 16 bits. The refusal has to come before the current module is left, or the
    // engine would end up in no module at all.
    for (const std::int32_t module : {10, 12, 32767, -1}) {
        GoToModule(static_cast<std::int16_t>(module));
        m_engine->EnterModule(module, 1);
        EXPECT_EQ(m_engine->CurrentModule(), 1) << module;
    }
    EXPECT_TRUE(m_engine->m_log.empty()) << "the home module was not left";
}

TEST_F(ModuleSwitchTest, EntryResetsTheDefaultFrameDelay) {
    Start();
    // 9 differs from the expected 2, so the value can only be right if the entry sets it again.
    m_engine->Animations()->SetDefaultFrameDelay(9);
    GoToModule(2);
    EXPECT_EQ(m_engine->Animations()->GetDefaultFrameDelay(), 2);
}

// A device that stops playing would hold the opening and entry sounds' waits for ever: each gives
// up once the sound queued and the device's buffers have had their time. A sound the module's
// Idle starts meanwhile is still waited for.
TEST_F(ModuleSwitchTest, EntryWaitsForItsSoundsButNotForAStuckDevice) {
    // 11025 samples are one second of sound. Items 2990 and 2991 are the opening and entry sounds;
    // 2500 is the five-second sound that Idle starts by its relative id 500.
    const std::vector<std::uint8_t> second(11025, 150);
    const std::vector<std::uint8_t> fiveSeconds(5 * 11025, 150);
    WriteModuleFile(m_home.ProgramFolder(), 2, {},
                    {{"SND", 2990, resbuild::SndItemBytes(second)},
                     {"SND", 2991, resbuild::SndItemBytes(second)},
                     {"SND", 2500, resbuild::SndItemBytes(fiveSeconds)}});
    struct Case {
        const char* name;
        bool stalled;
        bool idlePlaysASound;
    };
    const Case cases[] = {{"stuck device", true, false},
                          {"a sound started by the module's Idle", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine lets each case start from module 1 with nothing played; it needs the
        // fixture's window before Start().
        m_engine = std::make_unique<TestEngine>();
        m_engine->m_window = m_window;
        Start();
        // The device stalls only after Start(), so the home module's own entry is not held up by
        // it.
        m_platform->audio().setStalled(c.stalled);
        std::uint32_t playedAt = 0;
        std::uint32_t afterStartAt = 0;
        m_engine->m_hooks[2].idle = [&] {
            // Idle is called repeatedly during the waits; playedAt lets it start the sound once
            // and later proves that Idle ran at all.
            if (c.idlePlaysASound && playedAt == 0) {
                PlaySoundOnChannel(500, 2);
                playedAt = platform::timeGetTime();
            }
        };
        m_engine->m_hooks[2].afterStart = [&] { afterStartAt = platform::timeGetTime(); };
        const std::uint32_t before = platform::timeGetTime();
        m_engine->GoToModule(2);
        EXPECT_EQ(m_engine->CurrentModule(), 2);
        if (c.idlePlaysASound) {
            ASSERT_NE(playedAt, 0u);
            // AfterStart must come no sooner than the 5000 ms the sound lasts, which shows that
            // the entry waited for it too.
            EXPECT_GE(afterStartAt - playedAt, 5000u) << "the Idle's sound was cut short";
        } else {
            // One second each for the opening and the entry sound, and the buffers after them.
            EXPECT_LT(afterStartAt - before, 4000u);
        }
        // The platform's audio outlives the engine of this case, so the stall is lifted before the
        // next one starts.
        m_platform->audio().setStalled(false);
    }
}

TEST_F(ModuleSwitchTest, CurrentAndPreviousThroughOneTwoAndBack) {
    Start();
    EXPECT_EQ(m_engine->CurrentModule(), 1);
    GoToModule(2);
    EXPECT_EQ(m_engine->CurrentModule(), 2);
    EXPECT_EQ(m_engine->PreviousModule(), 1);
    // In module 2 this goes back to module 1, and 2 becomes the previous module. In module 1 the
    // same call asks to quit instead, which the test engine only counts, so module 1 stays
    // current.
    m_engine->ReturnOrQuit();
    EXPECT_EQ(m_engine->CurrentModule(), 1);
    EXPECT_EQ(m_engine->PreviousModule(), 2);
    EXPECT_EQ(m_engine->m_quits, 0);
    m_engine->ReturnOrQuit();
    EXPECT_EQ(m_engine->m_quits, 1);
    EXPECT_EQ(m_engine->CurrentModule(), 1);
}

TEST_F(ModuleSwitchTest, AdultOptionsAnswers) {
    struct Case {
        std::int16_t answer;
        std::int32_t current;
        std::int32_t previous;
        int quits;
    };
    // Entered 1 -> 2 -> 3, so module 3 is interrupted and 2 is its previous module.
    const Case cases[] = {{0, 1, 2, 0}, {1, 3, 2, 0}, {2, 3, 2, 1}};
    // Answer 0 goes to the home module, 1 returns to module 3, and 2 quits. While the options
    // show, the current module is 0 and the previous one is 3, yet afterwards the previous module
    // must be 2 again in all three cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        m_engine = std::make_unique<TestEngine>();
        m_engine->m_window = m_window;
        Start();
        GoToModule(2);
        GoToModule(3);
        m_engine->m_adultAnswer = c.answer;
        m_engine->m_log.clear();
        m_engine->RunAdultOptionsSequence();
        EXPECT_EQ(m_engine->LogLines("RunAdultOptions"),
                  std::vector<std::string>{"RunAdultOptions current=0 previous=3"});
        EXPECT_EQ(m_engine->CurrentModule(), c.current);
        EXPECT_EQ(m_engine->PreviousModule(), c.previous);
        EXPECT_EQ(m_engine->m_quits, c.quits);
        EXPECT_EQ(EngineTestAccess::InAdultOptions(*m_engine), c.answer == 2);
        // The module was left without BeforeExit.
        EXPECT_TRUE(m_engine->LogLines("BeforeExit").empty());
    }
    // After the Quit answer, shutdown does not leave a module a second time.
    m_engine->m_log.clear();
    // This uses the engine left by the last case, so the Quit answer has to stay last in the
    // table. Module 3 was already left for the options, and a second Exit would act on a module
    // that has been torn down.
    m_engine->Shutdown();
    EXPECT_TRUE(m_engine->LogLines("Exit").empty());
    EXPECT_EQ(m_engine->LogLines("OnShutdown").size(), 1u);
}

TEST_F(ModuleSwitchTest, BeforeExitRunsTheAnimationsToRestButNotForever) {
    struct Case {
        const char* name;
        std::vector<std::pair<AnimOp, std::int32_t>> script;
        std::int16_t stateAtExit;
        bool givesUp;
    };
    // The first script rests after 30 ticks, so Exit sees state 1. The second jumps back for good
    // and never reaches its last step; the engine gives up on it after kRunToRestMaxTicks, and
    // Exit sees state 0, still running.
    const Case cases[] = {
        {"ends after a wait", {{kOpWait, 30}, {kOpNothing, 0}}, 1, false},
        {"restarts without being counted as endless",
         {{kOpWait, 1}, {kOpRestart, 0}, {kOpNothing, 0}},
         0,
         true},
    };
    Start();
    // -3 is a state neither case expects, so in the first case an Exit that never ran would show.
    std::int16_t stateAtExit = -3;
    std::uint32_t exitTick = 0;
    m_engine->m_hooks[2].beforeExit = [] { return std::int16_t{1}; };
    m_engine->m_hooks[2].exit = [&] {
        stateAtExit = m_engine->Animations()->GetState();
        // The time is taken inside Exit, so that entering module 1 afterwards does not count
        // towards the wait.
        exitTick = TicksNow();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoToModule(2);
        CZebAnim* anim = m_engine->Animations()->Create(POINT{100, 100}, 2);
        for (const auto& [op, value] : c.script) {
            anim->Append(op, value);
        }
        const std::uint32_t start = TicksNow();
        m_engine->ReturnOrQuit();
        EXPECT_EQ(m_engine->CurrentModule(), 1) << "the module was left";
        EXPECT_EQ(stateAtExit, c.stateAtExit);
        const std::uint32_t elapsed = exitTick - start;
        if (c.givesUp) {
            EXPECT_GT(elapsed, CAnimList::kRunToRestMaxTicks);
            // The 60 ticks allow for the last steps before the limit is noticed.
            EXPECT_LT(elapsed, CAnimList::kRunToRestMaxTicks + 60);
        } else {
            EXPECT_GE(elapsed, 30u);
            EXPECT_LT(elapsed, CAnimList::kRunToRestMaxTicks);
        }
    }
}

TEST_F(ModuleSwitchTest, OriginOfThePictureArea) {
    struct Case {
        const char* name;
        PictureArea area;
        std::int16_t x;
        std::int16_t y;
    };
    // Without an origin the picture is centred on a 640 x 480 stage: (640 - 512) / 2 = 64 and (480
    // - 342) / 2 = 69. Odd remainders round down, so 321 x 241 gives 319 / 2 = 159 and 239 / 2 =
    // 119.
    const Case cases[] = {
        {"origin item", {true, 10, -20, false, 0, 0}, 10, -20},
        {"no item: 512 x 342 centred", {false, 0, 0, false, 0, 0}, 64, 69},
        {"size item only", {false, 0, 0, true, 321, 241}, 159, 119},
        {"origin wins over size", {true, 5, 6, true, 100, 100}, 5, 6},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteModuleFile(m_home.ProgramFolder(), 2, c.area);
        GoToModule(2);
        EXPECT_EQ(m_engine->StageOrigin().x, c.x);
        EXPECT_EQ(m_engine->StageOrigin().y, c.y);
        // Leaving module 2 makes the next case a fresh entry, which reads the rewritten file.
        m_engine->ReturnOrQuit();
    }
}

TEST_F(ModuleSwitchTest, OuterWaitCursorPairAroundAnEntryEndsAtZero) {
    Start();
    m_engine->BeginWaitCursor();
    GoToModule(2);
    m_engine->EndWaitCursor();
    EXPECT_EQ(m_engine->IsInputHeld(), false);
    // This call has no matching BeginWaitCursor(); it must leave input free as well.
    m_engine->EndWaitCursor();
    EXPECT_EQ(m_engine->IsInputHeld(), false);
}

// A module controller that its Exit deletes, as the activities do.
struct Controller {
    int value{7};
};
// Lives exactly as long as module 2 is entered: a null pointer after a test means its Exit has
// run.
std::unique_ptr<Controller> gController;

// Checks that a switch, leave or close asked for inside a callback is put off until the callback
// returns. If it happened at once, module 2's Exit would delete the controller while the callback
// still holds a plain pointer to it.
class SwitchInsideCallbackTest : public EngineFixture {
protected:
    void SetUp() override {
        m_engine->m_hooks[2].init = [] { gController = std::make_unique<Controller>(); };
        m_engine->m_hooks[2].exit = [] { gController.reset(); };
    }
    // A test may end with module 2 still entered, and the global would then carry its controller
    // into the next test.
    void TearDown() override { gController.reset(); }

    // Runs action inside module 2's key callback, entered as the view's key handler does, and
    // then reads the controller the callback started with.
    void InKeyCallback(std::function<void()> action) {
        m_engine->m_hooks[2].key = [this, action](std::int32_t) -> std::int16_t {
            // The pointer is taken before the action and read after it, so the line "controller 7"
            // is logged only if the callback ran on to its end with its controller in place.
            Controller* controller = gController.get();
            action();
            m_engine->Log("controller " + std::to_string(controller->value));
            return 1;
        };
        // The scope marks the engine as entered while Key() runs. It ends as this function
        // returns, so callers can check the finished switch straight after InKeyCallback().
        CZebEngine::EntryScope entry(*m_engine);
        m_engine->CurrentModuleProcs()->Key('A');
    }
};

TEST_F(SwitchInsideCallbackTest, GoToModuleWaitsForTheCallbackToReturn) {
    Start();
    GoToModule(2);
    InKeyCallback([] { GoToModule(3); });
    EXPECT_EQ(m_engine->CurrentModule(), 3);
    EXPECT_EQ(m_engine->LogLines("controller 7").size(), 1u);
    EXPECT_EQ(gController, nullptr);
}

TEST_F(SwitchInsideCallbackTest, LeaveRequestInsideAWaitWaitsForTheCallbackToReturn) {
    Start();
    GoToModule(2);
    InKeyCallback([] {
        RequestLeave();
        // The wait gives the engine a chance to act on the request while the callback is still on
        // the stack, which it must not take.
        WaitTicks(3);
    });
    EXPECT_EQ(m_engine->CurrentModule(), 1);
    EXPECT_EQ(m_engine->LogLines("controller 7").size(), 1u);
}

TEST_F(SwitchInsideCallbackTest, CloseRequestInsideAWaitShutsDownAfterTheCallback) {
    Start();
    GoToModule(2);
    InKeyCallback([this] {
        PostClose();
        WaitTicks(3);
    });
    EXPECT_EQ(m_engine->LogLines("controller 7").size(), 1u);
    // The close is carried out once the callback is done: the engine stops, OnShutdown runs once,
    // and the null controller shows that module 2 was left through its Exit.
    EXPECT_EQ(m_engine->IsRunning(), 0);
    EXPECT_EQ(m_engine->LogLines("OnShutdown").size(), 1u);
    EXPECT_EQ(gController, nullptr);
}

TEST_F(SwitchInsideCallbackTest, SwitchAskedForInInitHappensAfterTheEntry) {
    // Init of module 3 asks for module 2 before its own entry is complete. The entry must still
    // run through to AfterStart 3 before the switch begins.
    m_engine->m_hooks[3].init = [] { GoToModule(2); };
    Start();
    GoToModule(3);
    EXPECT_EQ(m_engine->CurrentModule(), 2);
    const std::vector<std::string> order = m_engine->LogLines("AfterStart");
    // Only the last two lines matter, since Start() has already logged an AfterStart for module 1.
    // The size check stops the test before the index could fall below zero.
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[order.size() - 2], "AfterStart 3");
    EXPECT_EQ(order.back(), "AfterStart 2");
}

} // namespace
} // namespace enginetest
