/*
 * Runs RunTransition against a screen that only records its calls and a clock that the test
 * controls, so no picture is drawn and no real time passes. Each transition reveals the stage in
 * strips through Show, ShowAt or Scroll, and those that draw finish with ShowAll. The recorder
 * stamps each call with the clock's current value, which lets the tests check geometry, order and
 * timing from one log. The expected rectangles work within 638 x 478 for a 640 x 480 stage.
 */
#include "media/transition.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Records what a transition draws and when.
class RecordingScreen : public TransitionScreen {
public:
    // Keeps a reference and not a copy, so each call is stamped with the time it happens. The
    // clock variable must outlive the screen.
    explicit RecordingScreen(const std::uint32_t& clock) : m_clock(clock) {}

    struct Call {
        std::string what;
        RECT rect;
        POINT point;
        std::uint32_t at;
    };

    void Show(const RECT& r) override { m_calls.push_back({"show", r, {}, m_clock}); }
    void ShowAt(const RECT& source, POINT destination) override {
        m_calls.push_back({"at", source, destination, m_clock});
    }
    void Scroll(POINT from, POINT to, std::int32_t width, std::int32_t) override {
        // A scroll is packed into the same record: left and top are the origin, right is the width
        // and not an edge, and bottom stays 0 because the height is dropped.
        m_calls.push_back({"scroll", RECT{from.x, from.y, width, 0}, to, m_clock});
    }
    void ShowAll() override { m_calls.push_back({"all", {}, {}, m_clock}); }

    std::vector<Call> m_calls;

private:
    const std::uint32_t& m_clock;
};

// A test clock: each look at it while a step is not due lets 1 ms pass.
struct FakeClock {
    std::uint32_t now{1000};
    TransitionClock Get() {
        // The first function reads the time and the second waits. Both capture this, so the
        // FakeClock must stay alive and in place while the transition runs.
        return TransitionClock{[this] { return now; }, [this] { ++now; }};
    }
};

TEST(Transition, BoxOpeningGeometryAndTiming) {
    FakeClock clock;
    RecordingScreen screen(clock.now);
    ASSERT_EQ(RunTransition(screen, 640, 480, kTransitionBoxOpen, clock.Get()), 1);
    const auto& calls = screen.m_calls;
    ASSERT_EQ(calls.size(), 1u + 12 * 4 + 1) << "centre, 12 steps of four strips, whole stage";
    // The centre box is 26 x 19. Each step adds a ring of that thickness: left 306 - 26 = 280, top
    // 229 - 19 = 210, right 332 + 26 = 358, bottom 248 + 19 = 267.
    EXPECT_EQ(calls[0].rect, (RECT{306, 229, 332, 248}));
    EXPECT_EQ(calls[1].rect, (RECT{280, 210, 358, 229})) << "top strip first";
    EXPECT_EQ(calls[2].rect, (RECT{280, 229, 306, 248})) << "left";
    EXPECT_EQ(calls[3].rect, (RECT{332, 229, 358, 248})) << "right";
    EXPECT_EQ(calls[4].rect, (RECT{280, 248, 358, 267})) << "bottom";
    EXPECT_EQ(calls[5].rect, (RECT{254, 191, 384, 210})) << "second top strip moved out";
    for (std::size_t step = 0; step < 12; ++step) {
        // Strips of a step start at index 1 + step * 4. The first ring comes at 1000 without a
        // wait and the twelfth at 1220.
        EXPECT_EQ(calls[1 + step * 4].at, 1000 + 20 * step) << "one step each 20 ms";
    }
    EXPECT_EQ(calls.back().what, "all");
}

TEST(Transition, LateStepsWidenTheFollowingOnes) {
    // A slow machine: every look at the clock finds 100 ms gone, so every step is late and
    // from the third step on each one is 2 pixels wider than the one before.
    std::uint32_t now = 0;
    // Reading the time is what advances it, so the wait function can be empty without the loop
    // hanging.
    TransitionClock slow{[&] { return now += 100; }, [] {}};
    RecordingScreen screen(now);
    RunTransition(screen, 640, 480, kTransitionWipeRight, slow);
    std::vector<std::int32_t> widths;
    for (const auto& c : screen.m_calls) {
        // Skips the closing ShowAll, whose empty rectangle would add a width of 0.
        if (c.what == "show") {
            widths.push_back(c.rect.right - c.rect.left);
        }
    }
    ASSERT_GE(widths.size(), 4u);
    EXPECT_EQ(widths[0], 8);
    EXPECT_EQ(widths[1], 8) << "the first step came after the start's wait";
    EXPECT_EQ(widths[2], 10);
    EXPECT_EQ(widths[3], 12);
}

TEST(Transition, WipesAndPushesCoverTheStageInOrder) {
    struct Case {
        std::int16_t kind;
        std::string firstCall;
        RECT firstRect;
        POINT firstPoint;
    };
    // Leftward movements start at the far edge, 638 - 8 = 630. A push from the left first scrolls
    // 630 columns from x 0 to x 8, which frees the 8 columns the new strip needs.
    const Case cases[] = {
        {kTransitionWipeRight, "show", {0, 0, 8, 478}, {}},
        {kTransitionWipeLeft, "show", {630, 0, 638, 478}, {}},
        {kTransitionPushFromLeft, "scroll", {0, 0, 630, 0}, {8, 0}},
        {kTransitionPushFromRight, "scroll", {8, 0, 630, 0}, {0, 0}},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        RecordingScreen screen(clock.now);
        ASSERT_EQ(RunTransition(screen, 640, 480, c.kind, clock.Get()), 1);
        ASSERT_FALSE(screen.m_calls.empty());
        EXPECT_EQ(screen.m_calls[0].what, c.firstCall) << c.kind;
        EXPECT_EQ(screen.m_calls[0].rect, c.firstRect) << c.kind;
        EXPECT_EQ(screen.m_calls[0].point, c.firstPoint) << c.kind;
        EXPECT_EQ(screen.m_calls.back().what, "all");
        // 79 strips of 8 while step + done < 638.
        const auto strips = std::count_if(screen.m_calls.begin(), screen.m_calls.end(),
                                          [](const auto& call) { return call.what != "scroll"; });
        // 79 strips cover 632 columns. Another would reach 640, past 638, so the closing ShowAll,
        // counted as the extra 1, brings in the rest.
        EXPECT_EQ(strips, 79 + 1) << c.kind;
    }
}

TEST(Transition, PushFromLeftDrawsTheNewPictureRightEndFirst) {
    FakeClock clock;
    RecordingScreen screen(clock.now);
    RunTransition(screen, 640, 480, kTransitionPushFromLeft, clock.Get());
    ASSERT_GE(screen.m_calls.size(), 2u);
    EXPECT_EQ(screen.m_calls[1].what, "at");
    // The picture slides in from the left, so its rightmost 8 columns appear first, in the space
    // at x 0 that the scroll has just freed.
    EXPECT_EQ(screen.m_calls[1].rect, (RECT{630, 0, 638, 478}));
    EXPECT_EQ(screen.m_calls[1].point, (POINT{0, 0}));
}

TEST(Transition, BoxClosingEndsWhenTheStripsMeet) {
    FakeClock clock;
    RecordingScreen screen(clock.now);
    RunTransition(screen, 640, 480, kTransitionBoxClose, clock.Get());
    ASSERT_GE(screen.m_calls.size(), 5u);
    EXPECT_EQ(screen.m_calls[0].rect, (RECT{0, 0, 638, 19}));
    // The left strip runs down to 478, while the right one stops at 459 = 478 - 19, where the
    // bottom strip begins. The bottom strip therefore draws the lower left corner a second time.
    EXPECT_EQ(screen.m_calls[1].rect, (RECT{0, 19, 26, 478}));
    EXPECT_EQ(screen.m_calls[2].rect, (RECT{612, 19, 638, 459}));
    EXPECT_EQ(screen.m_calls[3].rect, (RECT{0, 459, 638, 478}));
    // Each ring moves in by 26 across and 19 down: left 26, right 638 - 26 = 612, top 19, bottom
    // 38.
    EXPECT_EQ(screen.m_calls[4].rect, (RECT{26, 19, 612, 38})) << "second top strip moved in";
    // Apart from the final ShowAll the calls come in whole groups of four, so no ring is left half
    // drawn.
    EXPECT_EQ((screen.m_calls.size() - 1) % 4, 0u);
    EXPECT_EQ(screen.m_calls.back().what, "all");
}

TEST(Transition, KindsThatShowNothing) {
    for (std::int16_t kind : {0, 4, 5, 6, 11, -1}) {
        FakeClock clock;
        RecordingScreen screen(clock.now);
        // Kind 5 answers 1 although it draws nothing, so the return value does not tell whether
        // anything was shown.
        EXPECT_EQ(RunTransition(screen, 640, 480, kind, clock.Get()), kind == 5 ? 1 : 0);
        EXPECT_TRUE(screen.m_calls.empty()) << kind;
    }
}

TEST(Transition, EndsAcrossTheClockWrap) {
    FakeClock clock;
    // This is 16 ms before the 32-bit clock returns to 0, less than one 20 ms step, so the first
    // wait already crosses the wrap.
    clock.now = 0xFFFFFFF0u;
    RecordingScreen screen(clock.now);
    RunTransition(screen, 640, 480, kTransitionBoxOpen, clock.Get());
    EXPECT_EQ(screen.m_calls.size(), 1u + 12 * 4 + 1);
    EXPECT_LT(clock.now, 1000u) << "stepped on past the wrap";
}

} // namespace
