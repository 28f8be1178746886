/*
 * Drives the window, message, timer and input calls on a headless platform whose input and clock
 * the tests control. Most tests use a frame with a child view, each writing down what its window
 * procedure gets. Injected input waits in a queue until PeekMessage or GetMessage takes it, and
 * DispatchMessage then hands it to a procedure. SendMessage, SetFocus and DestroyWindow reach the
 * procedure at once, and key state changes as soon as the input is injected.
 */
#include "platform/headless/headless_backend.h"
#include "platform/messages.h"
#include "platform/timers.h"
#include "platform/window.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace platform {
namespace {

using headless::HeadlessPlatform;

// A window that writes down every message it gets.
struct Recorder {
    std::vector<Message> got;

    // The procedure keeps this Recorder's address, so the Recorder must stay in place for as long
    // as its window can get messages.
    WindowHandle make(WindowHandle parent, Point position, std::int32_t width,
                      std::int32_t height) {
        WindowParams params;
        params.parent = parent;
        params.position = position;
        params.width = width;
        params.height = height;
        params.visibility = Visibility::Shown;
        params.proc = [this](const Message& m) {
            got.push_back(m);
            return DefWindowProc(m);
        };
        return CreateWindow(params);
    }
    std::vector<std::uint32_t> numbers() const {
        std::vector<std::uint32_t> out;
        for (const Message& m : got) {
            out.push_back(m.message);
        }
        return out;
    }
};

// Empties the queue without sleeping: PeekMessage answers false when nothing is left, where
// GetMessage would wait. The range 0, 0 lets every message number through.
void dispatchAll() {
    Message message;
    while (PeekMessage(message, kNoWindow, 0, 0, Peek::Remove)) {
        DispatchMessage(message);
    }
}

// A 640 x 480 frame at screen (100, 50) with a 320 x 240 view centred in it.
class WindowTree : public ::testing::Test {
protected:
    // The view's position counts from the frame's corner: (640 - 320) / 2 = 160 and (480 - 240) /
    // 2 = 120, which puts it at (260, 170) on the screen.
    void SetUp() override {
        frame = frameLog.make(kNoWindow, {100, 50}, 640, 480);
        view = viewLog.make(frame, {160, 120}, 320, 240);
        dispatchAll();
        frameLog.got.clear();
        viewLog.got.clear();
    }

    HeadlessPlatform platform;
    Recorder frameLog;
    Recorder viewLog;
    WindowHandle frame;
    WindowHandle view;
};

TEST_F(WindowTree, MouseMessagesGoToTheWindowUnderThePointInItsClientCoordinates) {
    struct Case {
        Point inFrame;
        bool toView;
        Point expected;
    };
    // The view covers 160..479 by 120..359 of the frame. So (479, 359) is its last pixel, (319,
    // 239), and (480, 360), just past the corner, stays with the frame unconverted.
    for (const Case& c : {Case{{170, 130}, true, {10, 10}}, Case{{479, 359}, true, {319, 239}},
                          Case{{480, 360}, false, {480, 360}}, Case{{5, 6}, false, {5, 6}}}) {
        frameLog.got.clear();
        viewLog.got.clear();
        platform->mouseDown(frame, c.inFrame);
        dispatchAll();
        const std::vector<Message>& got = c.toView ? viewLog.got : frameLog.got;
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].message, WM_LBUTTONDOWN);
        EXPECT_EQ(got[0].wParam & MK_LBUTTON, MK_LBUTTON);
        EXPECT_EQ(PointParamX(got[0].lParam), c.expected.x);
        EXPECT_EQ(PointParamY(got[0].lParam), c.expected.y);
        EXPECT_EQ(GetCursorPos(), (Point{100 + c.inFrame.x, 50 + c.inFrame.y}));
        platform->mouseUp(frame, c.inFrame);
        // Left in the queue, the release would be dispatched with the next case's press and could
        // spoil its count of one message.
        DiscardInputMessages();
    }
}

TEST_F(WindowTree, CaptureTakesEveryMouseMessageWithPointsOutsideTheClientArea) {
    SetCapture(view);
    platform->mouseMove(frame, {10, 20});
    platform->mouseUp(frame, {10, 20});
    dispatchAll();
    ASSERT_EQ(viewLog.numbers(), (std::vector<std::uint32_t>{WM_MOUSEMOVE, WM_LBUTTONUP}));
    // The point (10, 20) in the frame is (10 - 160, 20 - 120) in the view, so the packed
    // coordinates must be read back as signed numbers.
    EXPECT_EQ(PointParamX(viewLog.got[1].lParam), -150);
    EXPECT_EQ(PointParamY(viewLog.got[1].lParam), -100);
    ReleaseCapture();
    platform->mouseMove(frame, {10, 20});
    dispatchAll();
    EXPECT_EQ(frameLog.numbers(), (std::vector<std::uint32_t>{WM_MOUSEMOVE}));
}

TEST_F(WindowTree, OnlyTheLatestOfBackToBackMouseMovesIsKept) {
    // Moves merge only while nothing stands between them: (2, 2) replaces (1, 1), the key press
    // ends that run, and (4, 4) replaces (3, 3), which leaves two moves.
    platform->mouseMove(view, {1, 1});
    platform->mouseMove(view, {2, 2});
    platform->pressKey('A');
    platform->mouseMove(view, {3, 3});
    platform->mouseMove(view, {4, 4});
    SetFocus(view);
    // SetFocus has already sent WM_SETFOCUS to the view, which would stand before the moves. The
    // key went to the frame, since it was pressed before the focus moved.
    viewLog.got.clear();
    dispatchAll();
    ASSERT_EQ(viewLog.numbers(), (std::vector<std::uint32_t>{WM_MOUSEMOVE, WM_MOUSEMOVE}));
    EXPECT_EQ(PointParamX(viewLog.got[0].lParam), 2);
    EXPECT_EQ(PointParamX(viewLog.got[1].lParam), 4);
}

TEST_F(WindowTree, KeysGoToTheFocusWindowElseTheActiveWindow) {
    // A key's target is fixed when it is pressed, not when it is dispatched: F1 stays with the
    // frame although the view has the focus by the time the queue is emptied.
    platform->pressKey(VK_F1);
    SetFocus(view);
    platform->keyDown(VK_CONTROL);
    platform->pressKey('Q');
    platform->keyUp(VK_CONTROL);
    platform->keyDown(VK_MENU);
    platform->pressKey('X');
    platform->keyUp(VK_MENU);
    dispatchAll();
    EXPECT_EQ(frameLog.numbers(), (std::vector<std::uint32_t>{WM_KEYDOWN, WM_KEYUP}));
    EXPECT_EQ(frameLog.got[0].wParam, VK_F1);
    // Ctrl+Q uses the plain key messages. Alt's press and both messages of the X use the SYSKEY
    // numbers, but Alt's release after the X is a plain WM_KEYUP.
    EXPECT_EQ(viewLog.numbers(),
              (std::vector<std::uint32_t>{WM_SETFOCUS, WM_KEYDOWN, WM_KEYDOWN, WM_KEYUP, WM_KEYUP,
                                          WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_KEYUP}));
}

TEST_F(WindowTree, KeyAndButtonStateIsLive) {
    // Nothing is dispatched in this test, so the state must follow the injected input itself and
    // not the messages taken from the queue.
    EXPECT_EQ(GetKeyState(VK_CONTROL), 0);
    platform->keyDown(VK_CONTROL);
    EXPECT_NE(GetKeyState(VK_CONTROL) & 0x8000, 0);
    platform->keyUp(VK_CONTROL);
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);

    // Pressed and released between two queries: "pressed since" shows once.
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    platform->click(view, {1, 1});
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 1);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    platform->mouseDown(view, {1, 1});
    // Reading does not use up the down bit, unlike the low "pressed since" bit, so a second query
    // gives it again.
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0x8000);
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON) & 0x8000, 0x8000);
    EXPECT_EQ(GetKeyState(0x1234), 0);
}

TEST_F(WindowTree, LockLightsSetTheToggleBitsAndTheExtendedMarkRidesOnTheKeyMessage) {
    platform->setLockStates(true, false);
    // Exactly 1: the key is toggled but not held, so the high bit must be clear.
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 1);
    EXPECT_EQ(GetKeyState(VK_NUMLOCK), 0);
    platform->setLockStates(false, true);
    EXPECT_EQ(GetKeyState(VK_CAPITAL), 0);
    EXPECT_EQ(GetKeyState(VK_NUMLOCK), 1);

    SetFocus(view);
    // Both presses are VK_DELETE; only the bit in lParam tells the navigation block's key from the
    // keypad's.
    platform->pressKey(VK_DELETE, true);
    platform->pressKey(VK_DELETE);
    dispatchAll();
    std::vector<bool> extended;
    for (const Message& m : viewLog.got) {
        if (m.message == WM_KEYDOWN) {
            extended.push_back((m.lParam & kKeyExtendedBit) != 0);
        }
    }
    EXPECT_EQ(extended, (std::vector<bool>{true, false}));
}

TEST(Windows, TheCurrentMessageIsTheInnermostBeingHandled) {
    HeadlessPlatform platform;
    std::vector<std::uint32_t> seen;
    WindowParams params;
    params.width = 10;
    params.height = 10;
    params.proc = [&seen](const Message& m) {
        if (m.message == WM_KEYDOWN) {
            // A handler that waits dispatches what comes meanwhile, then goes on with its own.
            SendMessage(m.window, WM_USER, 0, 0);
            // Read after the nested send has returned, so this is WM_KEYDOWN only if the send put
            // the outer message back.
            seen.push_back(CurrentMessage().message);
        } else if (m.message == WM_USER) {
            seen.push_back(CurrentMessage().message);
        }
        return DefWindowProc(m);
    };
    const WindowHandle window = CreateWindow(params);
    EXPECT_EQ(CurrentMessage().message, WM_NULL);
    DispatchMessage(Message{window, WM_KEYDOWN, VK_DELETE, kKeyExtendedBit, 0});
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{WM_USER, WM_KEYDOWN}));
    EXPECT_EQ(CurrentMessage().message, WM_NULL);
}

TEST_F(WindowTree, SwappedButtonsKeepMessagesByRoleAndKeyStateByButton) {
    EXPECT_FALSE(MouseButtonsSwapped());
    platform->setMouseButtonsSwapped(true);
    EXPECT_TRUE(MouseButtonsSwapped());
    // The primary button (reported as Left) is the physical right one.
    platform->mouseDown(view, {1, 1});
    EXPECT_EQ(GetAsyncKeyState(VK_RBUTTON) & 0x8000, 0x8000);
    // Zero as a whole, so the physical left button does not even have its "pressed since" bit set.
    EXPECT_EQ(GetAsyncKeyState(VK_LBUTTON), 0);
    dispatchAll();
    ASSERT_EQ(viewLog.numbers(), std::vector<std::uint32_t>{WM_LBUTTONDOWN});
    EXPECT_EQ(viewLog.got[0].wParam & (MK_LBUTTON | MK_RBUTTON), MK_LBUTTON);
    platform->mouseUp(view, {1, 1});
    // The release is injected before the setting changes, so that it counts for the same physical
    // button as the press.
    EXPECT_EQ(GetKeyState(VK_RBUTTON) & 0x8000, 0);
    // The setting is read live: unswapped again, Left is the left button.
    platform->setMouseButtonsSwapped(false);
    platform->mouseDown(view, {1, 1});
    EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0x8000);
}

TEST_F(WindowTree, PaintComesAfterPostedMessagesAndOnlyForShownWindows) {
    PostMessage(view, WM_USER, 0, 0);
    const Rect area{10, 10, 20, 20};
    InvalidateRect(view, &area, false);
    Message message;
    ASSERT_TRUE(PeekMessage(message, kNoWindow, 0, 0, Peek::Remove));
    EXPECT_EQ(message.message, WM_USER);
    ASSERT_TRUE(PeekMessage(message, kNoWindow, 0, 0, Peek::Remove));
    EXPECT_EQ(message.message, WM_PAINT);
    EXPECT_EQ(message.window, view);
    // Taking WM_PAINT left the update area in place. BeginPaint gives it back and validates it, so
    // the next look finds nothing.
    EXPECT_EQ(BeginPaint(view), area);
    EXPECT_FALSE(PeekMessage(message, kNoWindow, 0, 0, Peek::Remove));

    ShowWindow(frame, Visibility::Hidden);
    InvalidateRect(view, nullptr, true);
    // Hiding the frame makes the view invisible too. Its update area is still kept, here the whole
    // client area because of the nullptr, but no WM_PAINT is given out for it.
    EXPECT_FALSE(IsWindowVisible(view));
    EXPECT_FALSE(PeekMessage(message, kNoWindow, WM_PAINT, WM_PAINT, Peek::Remove));
    EXPECT_EQ(GetUpdateRect(view), (Rect{0, 0, 320, 240}));
}

TEST_F(WindowTree, DestroyingAFrameDestroysItsViewAndForgetsTheirMessagesAndTimers) {
    SetTimer(view, 1, 55);
    PostMessage(view, WM_USER, 0, 0);
    PostMessage(frame, WM_USER, 0, 0);
    SetFocus(view);
    SetCapture(view);
    viewLog.got.clear();
    EXPECT_TRUE(DestroyWindow(frame));
    EXPECT_EQ(frameLog.numbers().back(), WM_DESTROY);
    EXPECT_EQ(viewLog.numbers().back(), WM_DESTROY);
    EXPECT_FALSE(IsWindow(view));
    EXPECT_EQ(GetFocus(), kNoWindow);
    EXPECT_EQ(GetCapture(), kNoWindow);
    EXPECT_TRUE(platform->topLevelStates().empty());
    // 100 ms is past the timer's 55, so a timer that had outlived its window would show up in the
    // next look.
    platform->advance(100);
    Message message;
    EXPECT_FALSE(PeekMessage(message, kNoWindow, 0, 0, Peek::Remove));
    EXPECT_FALSE(PostMessage(view, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(view));
}

TEST(Windows, AHandlerThatDestroysItsWindowAgainOnDestroyIsSafe) {
    HeadlessPlatform platform;
    int destroys = 0;
    WindowParams params;
    params.proc = [&destroys](const Message& m) {
        if (m.message == WM_DESTROY) {
            ++destroys;
            // The window is already being destroyed, so the nested call is refused and sends no
            // second WM_DESTROY, which would call this handler again.
            EXPECT_FALSE(DestroyWindow(m.window));
        }
        return DefWindowProc(m);
    };
    const WindowHandle window = CreateWindow(params);
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(destroys, 1);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowTree, CloseAndActivationFromTheHostArePosted) {
    platform->activate(frame, false);
    platform->requestClose(frame);
    Message message;
    std::vector<std::uint32_t> seen;
    // The messages are taken but not dispatched, so the frame's procedure does not get to act on
    // WM_CLOSE.
    while (PeekMessage(message, kNoWindow, 0, 0, Peek::Remove)) {
        seen.push_back(message.message);
    }
    EXPECT_EQ(seen, (std::vector<std::uint32_t>{WM_ACTIVATEAPP, WM_KILLFOCUS, WM_CLOSE}));
    EXPECT_TRUE(IsWindow(frame)); // the program decides
}

TEST(RunLoop, GetMessageSleepsToTheNextTimerAndEndsOnQuitAfterPostedMessages) {
    HeadlessPlatform platform;
    Recorder log;
    const WindowHandle window = log.make(kNoWindow, {}, 10, 10);
    // A new shown window is due a paint, which would come before the timer message.
    ValidateRect(window, nullptr);
    SetTimer(window, 1, 55);
    Message message;
    ASSERT_TRUE(GetMessage(message, kNoWindow, 0, 0));
    EXPECT_EQ(message.message, WM_TIMER);
    EXPECT_EQ(timeGetTime(), 55u);

    // The quit is asked for first but comes out last: WM_QUIT is held back until the posted
    // messages are gone. GetMessage then answers false, with the exit code 3 in wParam.
    PostQuitMessage(3);
    PostMessage(window, WM_USER, 0, 0);
    ASSERT_TRUE(GetMessage(message, kNoWindow, 0, 0));
    EXPECT_EQ(message.message, WM_USER);
    EXPECT_FALSE(GetMessage(message, kNoWindow, 0, 0));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
}

TEST(RunLoop, AWaitWithNothingToWaitForFailsInsteadOfHanging) {
    HeadlessPlatform platform;
    Message message;
    // With no timer and no message nothing could end this wait, so the headless platform throws.
    EXPECT_THROW(GetMessage(message, kNoWindow, 0, 0), std::runtime_error);

    // The hook is called during the wait, and the message it posts is what ends it.
    platform->setWaitHook([] { PostMessage(kNoWindow, WM_USER + 1, 0, 0); });
    ASSERT_TRUE(GetMessage(message, kNoWindow, 0, 0));
    EXPECT_EQ(message.message, WM_USER + 1);
}

TEST(RunLoop, EveryEmptyLookMovesTheTestClockOn) {
    HeadlessPlatform platform;
    const std::uint32_t start = timeGetTime();
    Message message;
    int looks = 0;
    // Each look that finds nothing moves the clock by 1 ms, so a loop that polls until some time
    // has passed comes to an end.
    while (timeGetTime() - start < 10) {
        EXPECT_FALSE(PeekMessage(message, kNoWindow, WM_CLOSE, WM_CLOSE, Peek::Remove));
        ++looks;
    }
    EXPECT_EQ(looks, 10);
    Sleep(1000);
    EXPECT_EQ(timeGetTime() - start, 1010u);
}

} // namespace
} // namespace platform
