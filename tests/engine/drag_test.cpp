// Dragging an animation object along a track of hot spots through AnimDrag: the steps the
// region allows, the drop back into the list or as a static, the move callback and a drag that
// ends without a drop.
#include "engine/game_calls.h"
#include "engine/spot_calls.h"
#include "platform/display_window.h"
#include "platform/message_queue.h"
#include "platform/window.h"
#include "test_engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace enginetest {
namespace {

constexpr std::uint8_t kKnob = 40;
constexpr std::uint8_t kCover = 41;
constexpr std::uint8_t kLit = 42;

// What the move callbacks saw; the callbacks are plain functions.
struct CallbackLog {
    std::vector<std::pair<std::int16_t, std::int16_t>> mice;
    std::vector<std::uint8_t> lampShown;
    CZebAnim* lamp{nullptr};
    std::int16_t answer{0};
    platform::WindowHandle view;
};
CallbackLog gCallbacks;

std::uint8_t ShownAt(platform::WindowHandle view, int x, int y) {
    const platform::ClientPixels* shown = platform::GetClientPixels(view);
    if (shown == nullptr || shown->pixels.empty()) {
        return 0;
    }
    return shown->pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(shown->width) +
                         static_cast<std::size_t>(x)];
}

// Closes the window from inside the drag, at the first move.
std::int16_t CloseTheWindow(std::int16_t x, std::int16_t y) {
    if (gCallbacks.mice.empty()) {
        platform::PostMessage(gCallbacks.view, platform::WM_CLOSE, 0, 0);
    }
    gCallbacks.mice.emplace_back(x, y);
    return 0;
}

std::int16_t LightTheLamp(std::int16_t x, std::int16_t y) {
    gCallbacks.mice.emplace_back(x, y);
    gCallbacks.lampShown.push_back(ShownAt(gCallbacks.view, 405, 105));
    AnimShowImage(gCallbacks.lamp, 12);
    return gCallbacks.answer;
}

// Pictures 10 (the knob), 11 (a cover) and 12 (a lit lamp) are 20 x 20. Spot 5 is the track, 200 x 20 at (100, 200).
class DragTest : public EngineFixture {
protected:
    DragTest() {
        WriteModuleFile(m_home.ProgramFolder(), 1, {},
                        {SolidPicture(1010, 20, 20, kKnob), SolidPicture(1011, 20, 20, kCover),
                         SolidPicture(1012, 20, 20, kLit)});
        Start();
        m_engine->SetStageView(m_window);
        const Rect16 track(100, 200, 300, 220);
        AddSpot(5, &track);
        m_knob = AnimNew(100, 200, 10);
        Redraw();
        gCallbacks = CallbackLog{};
        gCallbacks.view = m_window;
    }

    void Redraw() {
        Rect16 stage;
        GetStageRect(&stage);
        InvalidateRect16(&stage);
        UpdateStage(0);
    }

    std::uint8_t Shown(int x, int y) const { return ShownAt(m_window, x, y); }

    // Presses at `press`, queues the messages and drags the knob from inside the module's Idle,
    // where a click handler would start it. `after` runs in the same callback once the drag is
    // over.
    std::int16_t Drag(CZebAnim* object, platform::Point press,
                      const std::vector<platform::Message>& then, std::int16_t firstSpot = 5,
                      DragMoveCallback callback = nullptr, std::function<void()> after = {}) {
        m_platform->mouseMove(m_window, press);
        for (platform::Message message : then) {
            if (message.window == platform::kNoWindow) {
                message.window = m_window;
            }
            platform::PostMessage(message.window, message.message, message.wParam,
                                  message.lParam);
        }
        std::int16_t result = -1;
        bool started = false;
        m_engine->m_hooks[1].idle = [&] {
            if (started) {
                return;
            }
            started = true;
            result = AnimDrag(object, firstSpot, 0, 0x7FFF, callback);
            if (after) {
                after();
            }
        };
        WaitTicks(1);
        m_engine->m_hooks[1].idle = nullptr;
        return result;
    }

    static platform::Message MoveTo(int x, int y) {
        return {platform::kNoWindow, platform::WM_MOUSEMOVE, 0, platform::MakePointParam(x, y)};
    }
    static platform::Message ReleaseAt(int x, int y) {
        return {platform::kNoWindow, platform::WM_LBUTTONUP, 0, platform::MakePointParam(x, y)};
    }

    CZebAnim* m_knob{nullptr};
};

TEST_F(DragTest, TheKnobMovesOnlyAlongItsTrackAndStopsAtItsEnds) {
    struct Case {
        const char* name;
        platform::Point mouse;
        std::int16_t x; // the knob's left edge after the drop
    };
    const Case cases[] = {
        {"50 pixels in one message", {155, 205}, 150},
        {"pulled above the track", {155, 150}, 150},
        {"pulled below and past the end", {600, 260}, 280},
        {"pulled before the start", {20, 205}, 100},
    };
    for (const Case& c : cases) {
        AnimMoveTo(m_knob, 100, 200);
        AnimWaitDone(m_knob);
        EXPECT_EQ(Drag(m_knob, {105, 205}, {MoveTo(c.mouse.x, c.mouse.y),
                                            ReleaseAt(c.mouse.x, c.mouse.y)}),
                  0)
            << c.name;
        EXPECT_EQ(AnimGetX(m_knob), c.x) << c.name;
        EXPECT_EQ(AnimGetY(m_knob), 200) << c.name;
        EXPECT_EQ(Shown(c.x + 1, 201), kKnob) << c.name;
        EXPECT_EQ(Shown(c.x + 19, 219), kKnob) << c.name;
        EXPECT_FALSE(platform::GetCapture()) << c.name;
    }
}

TEST_F(DragTest, ADropOnTheTrackKeepsTheObjectsDepth) {
    // The knob is the backmost object; the cover lies over the track's end.
    AnimNew(290, 200, 11);
    Redraw();
    Drag(m_knob, {105, 205}, {MoveTo(400, 205), ReleaseAt(400, 205)});
    EXPECT_EQ(AnimGetX(m_knob), 280);
    EXPECT_EQ(Shown(285, 205), kKnob);
    EXPECT_EQ(Shown(295, 205), kCover) << "the knob came back in front of the cover";
    Redraw();
    EXPECT_EQ(Shown(295, 205), kCover);
}

TEST_F(DragTest, APressOffTheTrackStampsTheObjectWhereItLies) {
    // The press lies left of the track: the picture cannot move and becomes a static.
    CZebAnim* knob = AnimNew(80, 240, 10);
    Redraw();
    Drag(knob, {85, 245}, {MoveTo(150, 245), ReleaseAt(150, 245)});
    std::int16_t kind = -1;
    std::intptr_t item = -1;
    m_platform->mouseMove(m_window, {85, 245});
    HitTestMouse(4, &kind, &item);
    EXPECT_EQ(kind, 0) << "the object is gone";
    Redraw();
    EXPECT_EQ(Shown(80, 240), kKnob);
    EXPECT_EQ(Shown(99, 259), kKnob);
    EXPECT_NE(Shown(79, 240), kKnob);
}

TEST_F(DragTest, TheMoveCallbackDecidesWhetherTheSceneIsShownDuringTheDrag) {
    gCallbacks.lamp = AnimNew(400, 100, 11);
    Redraw();
    for (const std::int16_t answer : {0, 1}) {
        gCallbacks.mice.clear();
        gCallbacks.lampShown.clear();
        gCallbacks.answer = answer;
        AnimShowImage(gCallbacks.lamp, 11);
        AnimWaitDone(gCallbacks.lamp);
        Redraw();
        // A message between the moves keeps them apart: moves in a row come as one.
        Drag(m_knob, {105, 205},
             {MoveTo(120, 205), {platform::kNoWindow, platform::WM_USER, 0, 0}, MoveTo(130, 206),
              ReleaseAt(130, 206)},
             5, LightTheLamp);
        ASSERT_GE(gCallbacks.mice.size(), 2U) << answer;
        EXPECT_EQ(gCallbacks.mice.back(), (std::pair<std::int16_t, std::int16_t>{130, 206}));
        // The first move's callback lit the lamp; the next one sees the view.
        EXPECT_EQ(gCallbacks.lampShown.back(), answer != 0 ? kLit : kCover) << answer;
    }
}

TEST_F(DragTest, AChangeWaitingToBeShownWhenTheDragStartsIsShownAfterIt) {
    // The click that starts the drag has just stamped a picture that is not on the screen yet.
    bool started = false;
    m_engine->m_hooks[1].idle = [&] {
        if (started) {
            return;
        }
        started = true;
        SpriteStamp(11, 400, 100);
        AnimDrag(m_knob, 5, 0, 0x7FFF, nullptr);
    };
    m_platform->mouseMove(m_window, {105, 205});
    for (const platform::Message& message : {MoveTo(150, 205), ReleaseAt(150, 205)}) {
        platform::PostMessage(m_window, message.message, message.wParam, message.lParam);
    }
    WaitTicks(1);
    m_engine->m_hooks[1].idle = nullptr;
    ASSERT_TRUE(started);
    EXPECT_EQ(AnimGetX(m_knob), 145);
    EXPECT_EQ(Shown(405, 105), kCover);
}

TEST_F(DragTest, ADragThatEndsWithoutADropPutsEverythingBack) {
    struct Case {
        const char* name;
        std::uint32_t ending;
    };
    const Case cases[] = {{"quit request", platform::WM_QUIT}, {"window closing", platform::WM_CLOSE}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::int16_t xAfter = -1;
        std::uint8_t shownAfter = 0;
        std::int16_t kindAfter = -1;
        const auto after = [&] {
            xAfter = AnimGetX(m_knob);
            std::intptr_t item = 0;
            m_platform->mouseMove(m_window, {105, 205});
            HitTestMouse(4, &kindAfter, &item);
            // A close's shutdown waits for the callback to return; a quit leaves the engine
            // drawing.
            Redraw();
            shownAfter = Shown(105, 205);
        };
        const std::vector<platform::Message> then{MoveTo(200, 205)};
        DragMoveCallback callback = nullptr;
        if (c.ending == platform::WM_QUIT) {
            platform::PostQuitMessage(0);
        } else {
            // Posted before the drag, the pump would take the close first.
            callback = CloseTheWindow;
        }
        Drag(m_knob, {105, 205}, then, 5, callback, after);
        EXPECT_EQ(xAfter, 100);
        EXPECT_EQ(kindAfter, 4) << "the object is back among the animations";
        EXPECT_FALSE(platform::GetCapture());
        if (c.ending == platform::WM_QUIT) {
            EXPECT_EQ(shownAfter, kKnob) << "the screen is live again";
            platform::Message quit;
            EXPECT_TRUE(platform::PeekMessage(quit, platform::kNoWindow, platform::WM_QUIT,
                                              platform::WM_QUIT, platform::Peek::Remove))
                << "the quit request stays for the run loop";
        } else {
            EXPECT_EQ(m_engine->LogLines("WM_CLOSE").size(), 1U) << "the window got its close";
        }
    }
}

TEST_F(DragTest, TheAdultOptionsKeyDuringADragWaitsUntilTheDragIsOver) {
    // The stage view hands keys to the engine, as the program's view does. Handled inside the
    // drag, Ctrl+Shift+A would leave the module and free the picture the drag still draws.
    platform::WindowParams params;
    params.title = "view";
    params.width = 640;
    params.height = 480;
    params.proc = [this](const platform::Message& message) -> std::int64_t {
        if (message.message == platform::WM_KEYDOWN) {
            m_engine->OnKeyDown(static_cast<std::uint32_t>(message.wParam));
            return 0;
        }
        return platform::DefWindowProc(message);
    };
    const platform::WindowHandle view = platform::CreateWindow(params);
    m_engine->SetStageView(view);
    m_engine->m_adultAnswer = 1;
    m_platform->keyDown(platform::VK_CONTROL);
    m_platform->keyDown(platform::VK_SHIFT);

    std::size_t optionsDuringTheClick = 0;
    std::int16_t dropped = -1;
    Drag(m_knob, {105, 205},
         {MoveTo(150, 205), {view, platform::WM_KEYDOWN, 'A', 0}, MoveTo(160, 205),
          ReleaseAt(160, 205)},
         5, nullptr, [&] {
             optionsDuringTheClick = m_engine->LogLines("RunAdultOptions").size();
             dropped = AnimGetX(m_knob);
         });
    m_platform->keyUp(platform::VK_SHIFT);
    m_platform->keyUp(platform::VK_CONTROL);

    EXPECT_EQ(optionsDuringTheClick, 0U);
    EXPECT_EQ(dropped, 155) << "the drag went on to its drop";
    EXPECT_EQ(m_engine->LogLines("RunAdultOptions").size(), 1U)
        << "the options opened once the callback that started the drag returned";
    EXPECT_EQ(m_engine->CurrentModule(), 1);
    m_engine->SetStageView(m_window);
    platform::DestroyWindow(view);
}

TEST_F(DragTest, ADragWithoutItsFirstSpotIsRefusedAndLeavesTheObjectInPlace) {
    EXPECT_EQ(Drag(m_knob, {105, 205}, {MoveTo(200, 205), ReleaseAt(200, 205)}, 6), 0);
    EXPECT_FALSE(platform::GetCapture());
    FlushInput(kAllInput);
    EXPECT_EQ(AnimGetX(m_knob), 100);
    AnimMoveTo(m_knob, 150, 200);
    AnimWaitDone(m_knob);
    EXPECT_EQ(Shown(155, 205), kKnob) << "the object is still drawn with the others";
}

TEST_F(DragTest, AKnobDraggedOverTheStageEdgeIsCutThere) {
    const Rect16 track(560, 200, 700, 220);
    AddSpot(7, &track);
    CZebAnim* knob = AnimNew(560, 200, 10);
    Redraw();
    Drag(knob, {565, 205}, {MoveTo(635, 205), MoveTo(700, 205), ReleaseAt(700, 205)}, 7);
    EXPECT_EQ(AnimGetX(knob), 680);
    Redraw();
    EXPECT_NE(Shown(639, 205), kKnob);
    Drag(knob, {685, 205}, {MoveTo(630, 205), ReleaseAt(630, 205)}, 7);
    EXPECT_EQ(AnimGetX(knob), 625);
    EXPECT_EQ(Shown(639, 205), kKnob);
}

} // namespace
} // namespace enginetest
