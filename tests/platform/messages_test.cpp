/*
 * Checks the message queue and timers of the headless platform in one process. Tests put messages
 * in with PostMessage or simulated input, take them out with PeekMessage under a number range, and
 * compare what came out with what stayed. Time moves only when a test advances it, so the timer
 * results do not depend on the machine's speed.
 */
#include "platform/headless/headless_backend.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/window.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace platform {
namespace {

using headless::HeadlessPlatform;

// The size matters to the input tests: the points they click and move to, such as {10, 10}, lie
// inside 100 by 80.
WindowHandle makeWindow(WindowHandle parent = kNoWindow) {
    WindowParams params;
    params.parent = parent;
    params.width = 100;
    params.height = 80;
    return CreateWindow(params);
}

// Empties the whole queue, as the range 0 to 0 lets every number through, so a test calls it last
// to see what was left and in which order.
std::vector<std::uint32_t> drainNumbers() {
    std::vector<std::uint32_t> numbers;
    Message message;
    while (PeekMessage(message, kNoWindow, 0, 0, Peek::Remove)) {
        numbers.push_back(message.message);
    }
    return numbers;
}

// One peek against the same six queued messages. The expected number is compared only when a
// message should be found.
struct PeekCase {
    const char* name;
    std::uint32_t first;
    std::uint32_t last;
    Peek mode;
    bool found;
    std::uint32_t expected;              // the message the peek gives
    std::vector<std::uint32_t> leftOver; // what stays queued, in order
};

// gtest finds this by its name and prints the case's name on failure instead of the raw bytes of
// the struct.
void PrintTo(const PeekCase& c, std::ostream* out) {
    *out << c.name;
}

class PeekFilter : public ::testing::TestWithParam<PeekCase> {};

TEST_P(PeekFilter, TakesTheFirstMatchAndKeepsTheRestInOrder) {
    const PeekCase& c = GetParam();
    // A new platform for each case keeps messages left by one case out of the next.
    HeadlessPlatform platform;
    const WindowHandle window = makeWindow();
    for (std::uint32_t number :
         {WM_KEYDOWN, WM_MOUSEMOVE, WM_CLOSE, WM_LBUTTONDOWN, WM_KEYUP, WM_SETFOCUS}) {
        ASSERT_TRUE(PostMessage(window, number, 0, 0));
    }
    Message message;
    EXPECT_EQ(PeekMessage(message, kNoWindow, c.first, c.last, c.mode), c.found);
    if (c.found) {
        EXPECT_EQ(message.message, c.expected);
        EXPECT_EQ(message.window, window);
    }
    EXPECT_EQ(drainNumbers(), c.leftOver);
}

// The mouse and key ranges each match two queued messages, and the earlier one must be taken: the
// mouse range gives the move and leaves the button press behind. The Keep case and the case
// without a match must leave all six in place.
INSTANTIATE_TEST_SUITE_P(
    Queue, PeekFilter,
    ::testing::Values(
        PeekCase{"AnyRemoves",
                 0,
                 0,
                 Peek::Remove,
                 true,
                 WM_KEYDOWN,
                 {WM_MOUSEMOVE, WM_CLOSE, WM_LBUTTONDOWN, WM_KEYUP, WM_SETFOCUS}},
        PeekCase{"OneKindRemoves",
                 WM_CLOSE,
                 WM_CLOSE,
                 Peek::Remove,
                 true,
                 WM_CLOSE,
                 {WM_KEYDOWN, WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_KEYUP, WM_SETFOCUS}},
        PeekCase{"OneKindKeeps",
                 WM_SETFOCUS,
                 WM_SETFOCUS,
                 Peek::Keep,
                 true,
                 WM_SETFOCUS,
                 {WM_KEYDOWN, WM_MOUSEMOVE, WM_CLOSE, WM_LBUTTONDOWN, WM_KEYUP, WM_SETFOCUS}},
        PeekCase{"MouseRange",
                 WM_MOUSEFIRST,
                 WM_MOUSELAST,
                 Peek::Remove,
                 true,
                 WM_MOUSEMOVE,
                 {WM_KEYDOWN, WM_CLOSE, WM_LBUTTONDOWN, WM_KEYUP, WM_SETFOCUS}},
        PeekCase{"KeyRangeSkipsToFirstKey",
                 WM_KEYFIRST,
                 WM_KEYLAST,
                 Peek::Remove,
                 true,
                 WM_KEYDOWN,
                 {WM_MOUSEMOVE, WM_CLOSE, WM_LBUTTONDOWN, WM_KEYUP, WM_SETFOCUS}},
        PeekCase{"NoMatch",
                 WM_ACTIVATEAPP,
                 WM_ACTIVATEAPP,
                 Peek::Remove,
                 false,
                 0,
                 {WM_KEYDOWN, WM_MOUSEMOVE, WM_CLOSE, WM_LBUTTONDOWN, WM_KEYUP, WM_SETFOCUS}}),
    [](const auto& info) { return info.param.name; });

TEST(Queue, DiscardInputRemovesOnlyKeyAndMouseMessages) {
    HeadlessPlatform platform;
    const WindowHandle window = makeWindow();
    // The timer-based number and WM_COMMAND lie between the key and the mouse numbers, so removing
    // one wide range from the first key to the last mouse message would lose them as well.
    for (std::uint32_t number : {WM_KEYDOWN, WM_TIMER + 100, WM_MOUSEMOVE, WM_CLOSE,
                                 WM_MBUTTONDBLCLK, WM_KEYUP, WM_COMMAND}) {
        PostMessage(window, number, 0, 0);
    }
    DiscardInputMessages();
    EXPECT_EQ(drainNumbers(), (std::vector<std::uint32_t>{WM_TIMER + 100, WM_CLOSE, WM_COMMAND}));
}

TEST(Queue, PostsPastTenThousandQueuedAreRefused) {
    HeadlessPlatform platform;
    const WindowHandle window = makeWindow();
    // The limit is written out here, so changing the constant alone makes this test fail. Posts 0
    // to 9999 fit and 10000 is refused; taking 0 out lets 10001 in, and 10002 is refused again.
    for (int i = 0; i < 10000; ++i) {
        ASSERT_TRUE(PostMessage(window, WM_USER, static_cast<std::uint64_t>(i), 0)) << i;
    }
    EXPECT_FALSE(PostMessage(window, WM_USER, 10000, 0));
    Message message;
    ASSERT_TRUE(PeekMessage(message, kNoWindow, 0, 0, Peek::Remove));
    EXPECT_EQ(message.wParam, 0u);
    EXPECT_TRUE(PostMessage(window, WM_USER, 10001, 0)) << "room again after one is taken";
    EXPECT_FALSE(PostMessage(window, WM_USER, 10002, 0));
}

TEST(Queue, InputAndTheSystemsMessagesAreNeverRefused) {
    // A flood of posts fills the queue; the child's click, keys, the close request and the
    // activation still arrive, and taking them frees no room for posts.
    HeadlessPlatform platform;
    const WindowHandle window = makeWindow();
    ShowWindow(window, Visibility::Shown);
    // Clears the paint that showing the window asked for, since a paint message would otherwise
    // turn up among the others below.
    ValidateRect(window, nullptr);
    for (std::uint64_t i = 0; i < kMaxQueuedMessages; ++i) {
        ASSERT_TRUE(PostMessage(window, WM_USER, i, 0)) << i;
    }
    platform->click(window, {10, 10});
    platform->activate(window, true);
    platform->keyDown(VK_SPACE);
    platform->mouseMove(window, {20, 20});
    platform->requestClose(window);
    EXPECT_FALSE(PostMessage(window, WM_USER, kMaxQueuedMessages, 0));

    Message message;
    std::vector<std::uint32_t> others;
    // The range stops just below WM_USER, so the flood stays queued while everything else is
    // taken. It starts at 1 because WM_NULL is 0.
    while (PeekMessage(message, kNoWindow, WM_NULL + 1, WM_USER - 1, Peek::Remove)) {
        others.push_back(message.message);
    }
    // Five calls give seven messages: the click is a press and a release, and the activation also
    // brings the focus.
    EXPECT_EQ(others, (std::vector<std::uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_ACTIVATEAPP,
                                                  WM_SETFOCUS, WM_KEYDOWN, WM_MOUSEMOVE,
                                                  WM_CLOSE}));
    EXPECT_FALSE(PostMessage(window, WM_USER, kMaxQueuedMessages, 0))
        << "taking input made room for a post";
    std::size_t posts = 0;
    // The count must be exactly the limit, which shows that the input pushed no post out and the
    // refused posts left nothing behind.
    while (PeekMessage(message, kNoWindow, 0, 0, Peek::Remove)) {
        posts += message.message == WM_USER ? 1 : 0;
    }
    EXPECT_EQ(posts, kMaxQueuedMessages);
}

TEST(Timers, CoalesceWhileTheProgramIsBusy) {
    HeadlessPlatform platform;
    const WindowHandle window = makeWindow();
    ASSERT_TRUE(SetTimer(window, 7, 55));
    Message message;
    // Nothing is due until the first 55 ms have passed.
    EXPECT_FALSE(PeekMessage(message, kNoWindow, WM_TIMER, WM_TIMER, Peek::Remove));

    // The ninth interval ends at 495 ms. The missed ticks merge into one message, so the second
    // look finds nothing.
    platform->advance(500); // nine intervals pass without a look
    ASSERT_TRUE(PeekMessage(message, kNoWindow, WM_TIMER, WM_TIMER, Peek::Remove));
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_EQ(message.window, window);
    EXPECT_FALSE(PeekMessage(message, kNoWindow, WM_TIMER, WM_TIMER, Peek::Remove));

    // The clock now stands at 555 ms, so one more tick is due whether the next interval is counted
    // from 495 or from the look at 500.
    platform->advance(55);
    // A look with Keep must not use up the tick, so the next one still finds it.
    EXPECT_TRUE(PeekMessage(message, kNoWindow, WM_TIMER, WM_TIMER, Peek::Keep));
    EXPECT_TRUE(PeekMessage(message, kNoWindow, WM_TIMER, WM_TIMER, Peek::Remove));

    KillTimer(window, 7);
    platform->advance(1000);
    EXPECT_FALSE(PeekMessage(message, kNoWindow, WM_TIMER, WM_TIMER, Peek::Remove));
}

} // namespace
} // namespace platform
