/*
 * Steps the engine's idle pump by hand under a fake clock and checks what a pass does. A typical
 * test starts the engine, sets the clock to the start of a fresh tick, calls Idle or WaitTicks,
 * and reads the outcome from the engine's log, its current module or counters captured by a hook.
 * Module hooks run inside a pass, and a wait inside a hook runs passes of its own, so some tests
 * check that the two do not nest. A hook must be in place before the pass that should use it.
 */
#include "engine/engine_test_access.h"
#include "engine/idle.h"
#include "engine/wait_ticks.h"
#include "media/ticks.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "test_engine.h"

#include <gtest/gtest.h>
#include <memory>

namespace enginetest {
namespace {

TEST(TicksTest, MillisecondsToTicks) {
    struct Case {
        std::uint32_t ms;
        std::uint32_t ticks;
    };
    // Ticks run at 60 a second and are rounded down: 17 ms is 1.02 ticks and gives 1, while 999 ms
    // is 59.94 and gives 59. The last row needs a product wider than 32 bits, as 0xFFFFFFFF * 60
    // does not fit.
    const Case cases[] = {{0, 0},     {16, 0},    {17, 1},       {999, 59},
                          {1000, 60}, {1017, 61}, {60000, 3600}, {0xFFFFFFFFu, 257698037u}};
    for (const Case& c : cases) {
        EXPECT_EQ(TicksFromMilliseconds(c.ms), c.ticks) << c.ms << " ms";
    }
}

class IdlePumpTest : public EngineFixture {
protected:
    // Moves the fake clock to the start of a tick well after everything done so far.
    void ToNextTickStart() {
        const std::uint32_t tick = TicksNow() + 2;
        // Rounds up to the first millisecond of the tick: tick 61 gives (61000 + 59) / 60 = 1017
        // ms, and 1016 ms would still be tick 60. The product is 32-bit and fits only up to about
        // tick 4.29 million, so near the wrap the clock has to be set directly.
        m_platform->fakeClock().set((tick * 1000 + 59) / 60);
    }
    std::size_t IdleCalls(int module) const {
        return m_engine->LogLines("Idle " + std::to_string(module)).size();
    }
};

TEST_F(IdlePumpTest, ModuleIdleRunsOncePerTick) {
    Start();
    ToNextTickStart();
    const std::size_t before = IdleCalls(1);
    m_engine->Idle();
    m_engine->Idle();
    EXPECT_EQ(IdleCalls(1), before + 1);

    ToNextTickStart();
    m_engine->Idle();
    EXPECT_EQ(IdleCalls(1), before + 2);
}

TEST_F(IdlePumpTest, NothingRunsBeforeBeginOrAfterShutdown) {
    // Startup alone does not make the module's hook run; that takes Begin.
    m_engine->Startup();
    ToNextTickStart();
    m_engine->Idle();
    EXPECT_EQ(IdleCalls(1), 0u);

    m_engine->m_hooks[1].idle = [] {};
    m_engine->Begin();
    m_engine->Shutdown();
    ToNextTickStart();
    m_engine->Idle();
    EXPECT_EQ(IdleCalls(1), 0u);
}

TEST_F(IdlePumpTest, WaitingIdleIsNotReentered) {
    int depth = 0;
    int deepest = 0;
    int waits = 0;
    m_engine->m_hooks[1].idle = [&] {
        ++depth;
        deepest = std::max(deepest, depth);
        // Only the first run waits. A nested run would return at once, so a broken guard shows as
        // a depth of 2 and not as endless recursion.
        if (waits++ == 0) {
            WaitTicks(5);
        }
        --depth;
    };
    Start();
    ToNextTickStart();
    const std::uint32_t start = TicksNow();
    m_engine->Idle();
    EXPECT_GE(TicksNow(), start + 5);
    EXPECT_EQ(deepest, 1);
    EXPECT_EQ(waits, 1);

    ToNextTickStart();
    // A pass after the wait shows that the guard was let go again.
    m_engine->Idle();
    EXPECT_EQ(waits, 2);
}

// The last tick before the count wraps is 257,698,037 (at 0xFFFFFFFF ms); 0xFFFFFF00 ms is
// tick 257,698,022, 16 ticks before the wrap.
constexpr std::uint32_t kNearTheWrapMs = 0xFFFFFF00u;

TEST_F(IdlePumpTest, TickTimeHoldsAcrossTheRealWrap) {
    // Started a little earlier, as the clock only ever moves forward.
    m_platform->fakeClock().set(kNearTheWrapMs - 1000);
    Start();
    // If starting had already moved the clock past this point, the next set would turn it back.
    ASSERT_LT(platform::timeGetTime(), kNearTheWrapMs);
    m_platform->fakeClock().set(kNearTheWrapMs);
    ASSERT_EQ(TicksNow(), 257'698'022u);

    // The module's Idle goes on running once per tick after the wrap.
    const std::size_t idleBefore = IdleCalls(1);
    m_engine->Idle();
    // 100 ms is tick 6, a smaller number than the tick of the pass before, yet it is a new tick
    // and the hook is due again.
    m_platform->fakeClock().set(100);
    m_engine->Idle();
    EXPECT_EQ(IdleCalls(1), idleBefore + 2);

    // A wait spanning the wrap ends after its ticks.
    m_platform->fakeClock().set(kNearTheWrapMs);
    // From tick 257,698,022, 16 ticks lead to tick 0 and the other 14 to tick 14; one tick of
    // slack is allowed.
    WaitTicks(30);
    EXPECT_GE(TicksNow(), 14u) << "16 ticks before the wrap and 14 after";
    EXPECT_LE(TicksNow(), 15u);

    // Entering a module right before the wrap ends its fades.
    m_platform->fakeClock().set(kNearTheWrapMs);
    GoToModule(2);
    EXPECT_EQ(m_engine->CurrentModule(), 2);
    // A tick this low also proves that the wrap was crossed during the change of module.
    EXPECT_LT(TicksNow(), 100u);
}

TEST_F(IdlePumpTest, AWaitTooLongToCountRunsOnePass) {
    Start();
    // Both lengths are negative when read as signed 32-bit numbers. Counted in full, even the
    // shorter would last more than 400 days.
    for (const std::uint32_t ticks : {0x80000000u, 0xFFFFFFFFu}) {
        const std::uint32_t before = TicksNow();
        WaitTicks(ticks);
        EXPECT_LE(TicksSince(before, TicksNow()), 1) << ticks;
    }
}

TEST_F(IdlePumpTest, WaitTicksZeroRunsOnePass) {
    // Each pass takes at most one focus message, so the messages left count the passes.
    int focusMessages = 0;
    platform::WindowParams params;
    params.proc = [&](const platform::Message& message) -> std::int64_t {
        if (message.message == platform::WM_SETFOCUS) {
            ++focusMessages;
        }
        return 0;
    };
    const platform::WindowHandle counter = platform::CreateWindow(params);
    Start();
    // Posted after Start, so that its passes cannot use them up. A count of one then means exactly
    // one pass, with four messages still queued.
    for (int i = 0; i < 5; ++i) {
        platform::PostMessage(counter, platform::WM_SETFOCUS, 0, 0);
    }
    WaitTicks(0);
    EXPECT_EQ(focusMessages, 1);
    platform::DestroyWindow(counter);
}

TEST_F(IdlePumpTest, PumpLeavesInputQueued) {
    Start();
    platform::PostMessage(m_window, platform::WM_KEYDOWN, 'A', 0);
    m_engine->Idle();
    platform::Message message;
    EXPECT_TRUE(platform::PeekMessage(message, platform::kNoWindow, platform::WM_KEYDOWN,
                                      platform::WM_KEYDOWN, platform::Peek::Keep));
}

TEST_F(IdlePumpTest, LeaveRequestActsAtNextPass) {
    Start();
    GoToModule(2);
    ASSERT_EQ(m_engine->CurrentModule(), 2);

    RequestLeave();
    EXPECT_EQ(m_engine->CurrentModule(), 2);
    // A fresh tick makes the module's Idle due, so its absence comes from the request and not from
    // the clock.
    ToNextTickStart();
    const std::size_t idleBefore = IdleCalls(2);
    m_engine->Idle();
    EXPECT_EQ(IdleCalls(2), idleBefore) << "no module Idle while a leave is asked for";
    EXPECT_EQ(m_engine->CurrentModule(), 1);
    EXPECT_EQ(EngineTestAccess::LeaveRequested(*m_engine), 0);
}

TEST_F(IdlePumpTest, LeaveRequestInsideAWaitStopsIdleAndLeavesAfterTheCallback) {
    bool asked = false;
    int passesAfterRequest = 0;
    m_engine->m_hooks[2].idle = [&] {
        if (asked) {
            ++passesAfterRequest;
            return;
        }
        // Set before the wait, so that a run of this hook from inside the wait would be counted.
        asked = true;
        RequestLeave();
        WaitTicks(3);
        m_engine->Log("wait over");
    };
    Start();
    GoToModule(2);
    ToNextTickStart();
    m_engine->Idle();
    EXPECT_EQ(passesAfterRequest, 0);
    EXPECT_EQ(m_engine->CurrentModule(), 1);
    const auto lines = m_engine->m_log;
    const auto waitOver = std::find(lines.begin(), lines.end(), "wait over");
    const auto exit2 = std::find(lines.begin(), lines.end(), "Exit 2");
    ASSERT_NE(waitOver, lines.end());
    ASSERT_NE(exit2, lines.end());
    EXPECT_LT(waitOver, exit2) << "the module is left once its callback has returned";
}

TEST_F(IdlePumpTest, RequestLeaveInHomeModuleQuits) {
    Start();
    // Module 1 is home, so there is no module to go back to and the request becomes a quit.
    RequestLeave();
    m_engine->Idle();
    EXPECT_EQ(m_engine->m_quits, 1);
    EXPECT_EQ(m_engine->CurrentModule(), 1);
}

int gTimedCalls = 0;
void CountTimedCall() {
    ++gTimedCalls;
}

TEST_F(IdlePumpTest, DueTimedCallRunsOnceOnTheNextPass) {
    Start();
    gTimedCalls = 0;
    const std::uint32_t now = platform::timeGetTime();
    m_engine->Idles()->Add(std::make_unique<CIdle>(CountTimedCall, now));
    // Due times are in milliseconds, not ticks: this call lies 100 seconds ahead, while
    // ToNextTickStart moves the clock by about two ticks.
    m_engine->Idles()->Add(std::make_unique<CIdle>(CountTimedCall, now + 100000));
    ToNextTickStart();
    m_engine->Idle();
    m_engine->Idle();
    EXPECT_EQ(gTimedCalls, 1);
    EXPECT_FALSE(m_engine->Idles()->IsEmpty()) << "the later call waits";
}

} // namespace
} // namespace enginetest
