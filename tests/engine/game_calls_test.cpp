// The game-facing calls of memory, time, input, cursors, the stage and sound, on a running
// test engine.
#include "engine/engine_test_access.h"
#include "engine/game_calls.h"
#include "engine/prefs.h"
#include "engine/scan_list.h"
#include "media/anim.h"
#include "media/rect_list.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "media/ticks.h"
#include "resources/res_mgr.h"
#include "platform/cursor.h"
#include "platform/message_queue.h"
#include "platform/window.h"
#include "test_engine.h"
#include "tools/sound_items.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace enginetest {
namespace {

// Calls the free functions a game module uses and checks their return values along with the
// engine, sprite cache, scan list and test platform behind them. The fixtures write a module file
// first and then start the engine, so picture 10 of module 1 is resource 1010. Most waiting is
// scripted: a test posts messages or queues animation steps, then makes one blocking call that
// works through them. The game calls take no engine argument, so they reach the engine the fixture
// started. The last two tests need no engine and cover the 16-bit point and rectangle types.
constexpr std::int32_t kButtonSide = 20;

// A solid square picture of one index.
FixtureItem SquarePicture(std::uint16_t id, std::uint8_t index) {
    return SolidPicture(id, kButtonSide, kButtonSide, index);
}

// Puts the game origin at stage point (40, 20), so a game coordinate is the stage coordinate minus
// 40 across and 20 down. With both offsets nonzero and different, a call that forgets the
// conversion or swaps the axes gives a wrong number. The module file has to exist before Start,
// and the stage view can be set only once Start has made the engine.
class GameCallsTest : public EngineFixture {
protected:
    GameCallsTest() {
        PictureArea area;
        area.x = 40;
        area.y = 20;
        WriteModuleFile(m_home.ProgramFolder(), 1, area,
                        {SquarePicture(1010, 30), SquarePicture(1011, 31)});
        Start();
        m_engine->SetStageView(m_window);
    }

    // A button object at stage point (100, 100) showing the up picture.
    CZebAnim* Button() {
        // The position goes to the animation list as a stage point, without the origin added,
        // unlike AnimNew, which takes game coordinates. MapResId turns 11 into 1011 while module 1
        // is current.
        return m_engine->Animations()->Create(POINT{100, 100}, m_engine->MapResId(11));
    }

    // Only queues the message. Nothing handles it until the call under test reads the queue, so a
    // whole press can be laid out before a blocking call starts.
    void Post(std::uint32_t message, int x, int y) {
        platform::PostMessage(m_window, message, 0, platform::MakePointParam(x, y));
    }
};

TEST(BlockTest, FreeBlockIgnoresStrangersAndNullEmptiesTheTable) {
    // A null pointer frees every recorded block, so this clears whatever was recorded before the
    // test and gives it an empty table.
    FreeBlock(nullptr);
    void* a = NewBlock(16);
    // A block of size zero still gets a real address. It is not freed by name below; the null call
    // that empties the table releases it.
    void* b = NewBlock(0);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    std::memset(a, 1, 16);

    // Not handed out here: left alone (the sanitizer would see a bad free).
    int stranger = 0;
    FreeBlock(&stranger);
    FreeBlock(a);
    // Already freed: no longer recorded, so a second free is ignored as well.
    FreeBlock(a);
    FreeBlock(nullptr);
    // Emptying a table that is already empty has to be harmless too.
    FreeBlock(nullptr);

    // Every slot is free again: 200 blocks can be recorded and freed at once.
    for (int i = 0; i < kTrackedBlocks; ++i) {
        NewBlock(8);
    }
    FreeBlock(nullptr);
}

// The origin at (40, 20) puts the stage's corner at game point (-40, -20), and a stage of 640 x
// 480 ends at 640 - 40 = 600 and 480 - 20 = 460. The return value is a code for the stage's size,
// not a success flag.
TEST_F(GameCallsTest, StageRectIsInGameCoordinatesWithItsSizeCode) {
    EXPECT_EQ(m_engine->StageOrigin().x, 40);
    Rect16 rect;
    EXPECT_EQ(GetStageRect(&rect), 3);
    EXPECT_EQ(rect.left, -40);
    EXPECT_EQ(rect.top, -20);
    EXPECT_EQ(rect.right, 600);
    EXPECT_EQ(rect.bottom, 460);

    struct Case {
        std::int32_t width;
        std::int32_t height;
        std::int16_t code;
    };
    // Width and height are matched together: 512 wide gives 0 or 1 depending on the height. A size
    // outside the four known ones gives -1.
    const Case cases[] = {{512, 342, 0}, {512, 384, 1}, {640, 400, 2}, {640, 480, 3}, {800, 600, -1}};
    for (const Case& c : cases) {
        EngineTestAccess::SetStageSize(*m_engine, c.width, c.height);
        // A null rectangle is allowed when only the size code is wanted.
        EXPECT_EQ(GetStageRect(nullptr), c.code) << c.width << " x " << c.height;
    }
    EngineTestAccess::SetStageSize(*m_engine, 640, 480);
}

// Window point (140, 70) less the origin (40, 20) is game point (100, 50). The recorded click is
// converted in the same way: (45, 25) becomes (5, 5).
TEST_F(GameCallsTest, MousePositionsAreGameCoordinates) {
    m_platform->mouseMove(m_window, platform::Point{140, 70});
    std::int16_t x = 0;
    std::int16_t y = 0;
    EXPECT_EQ(GetMousePos(&x, &y), 0);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(GetMouseX(), 100);
    EXPECT_EQ(GetMouseY(), 50);

    m_engine->RecordClick(POINT{45, 25});
    EXPECT_EQ(GetLastClickPos(&x, &y), 5);
    EXPECT_EQ(x, 5);
}

// The return value tells the two sources apart: 1 while scanning, 0 for the real mouse. With
// scanning on but no target, the call writes (0, 0) over the 9s instead of leaving the caller's
// variables as they were.
TEST_F(GameCallsTest, WhileScanningTheMouseIsTheCurrentTarget) {
    m_engine->Scanning()->SetOn(1);
    std::int16_t x = 9;
    std::int16_t y = 9;
    EXPECT_EQ(GetMousePos(&x, &y), 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    m_engine->Scanning()->SetOn(0);

    // A target at stage point (100, 70) is game point (60, 50).
    m_engine->Scanning()->Add(std::make_unique<CScanPointTarget>(POINT{100, 70}), -1);
    // Scanning is switched on after the target is added, so that there is a current target to
    // report.
    m_engine->Scanning()->SetOn(1);
    ASSERT_NE(m_engine->Scanning()->Current(), nullptr);
    EXPECT_EQ(GetMousePos(&x, &y), 1);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 50);
    m_engine->Scanning()->SetOn(0);
}

TEST_F(GameCallsTest, MouseDownCountsAPressSinceTheLastQuery) {
    // Uses up any press remembered from before, so the 0 on the next line is a true starting
    // point. Each query forgets the press it reports, which is why the last one gives 0 again.
    IsMouseDown();
    EXPECT_EQ(IsMouseDown(), 0);
    m_platform->click(m_window, platform::Point{10, 10});
    EXPECT_EQ(IsMouseDown(), 1);
    EXPECT_EQ(IsMouseDown(), 0);
}

TEST_F(GameCallsTest, FlushInputAndEndWaitCursorDropPendingInputOnly) {
    // Looks for a waiting mouse message and keeps it in the queue, so that checking does not
    // itself drop the input under test.
    auto pending = [] {
        platform::Message message;
        return platform::PeekMessage(message, platform::kNoWindow, platform::WM_MOUSEFIRST,
                                     platform::WM_MOUSELAST, platform::Peek::Keep);
    };
    Post(platform::WM_LBUTTONDOWN, 1, 1);
    // With no kind of input selected nothing is dropped, and the press is still waiting
    // afterwards.
    EXPECT_EQ(FlushInput(0), 0);
    EXPECT_TRUE(pending());
    FlushInput(kAllInput);
    EXPECT_FALSE(pending());

    // Nested: the inner end drops input too, and only the outer one brings the arrow back.
    BeginWaitCursor();
    BeginWaitCursor();
    EXPECT_EQ(m_platform->shownCursor(), platform::CursorShape::Wait);
    Post(platform::WM_LBUTTONDOWN, 1, 1);
    EndWaitCursor();
    EXPECT_FALSE(pending());
    EXPECT_EQ(m_platform->shownCursor(), platform::CursorShape::Wait);
    EndWaitCursor();
    EXPECT_EQ(m_platform->shownCursor(), platform::CursorShape::Arrow);
}

TEST_F(GameCallsTest, PeekMouseClickSeesAWaitingPressAndRemovesItOnRequest) {
    EXPECT_EQ(PeekMouseClick(1), 0);
    // The release is queued ahead of the press, so the call has to look past it and cannot simply
    // test the first mouse message.
    Post(platform::WM_LBUTTONUP, 1, 1);
    Post(platform::WM_LBUTTONDOWN, 1, 1);
    EXPECT_NE(PeekMouseClick(0), 0);
    // The call with 0 left the press in the queue, so this one still finds it; the argument 1 then
    // removes it, and the next look gives 0.
    EXPECT_NE(PeekMouseClick(1), 0);
    EXPECT_EQ(PeekMouseClick(0), 0);
}

// Tracking starts from the recorded click, not from a queued press. The queued moves take the
// mouse off the button and back on, so only the place of the release decides: (105, 105) gives 1
// and leaves the down picture 1010, while (300, 300) gives 0 and leaves the up picture 1011. The
// mouse capture has to be given up either way.
TEST_F(GameCallsTest, TrackButtonPressAnswersWhereTheButtonIsReleased) {
    struct Case {
        const char* name;
        POINT release;
        std::int16_t result;
        std::int32_t image;
    };
    const Case cases[] = {{"released over", {105, 105}, 1, 1010},
                          {"released off", {300, 300}, 0, 1011}};
    for (const Case& c : cases) {
        CZebAnim* button = Button();
        m_engine->RecordClick(POINT{101, 101});
        Post(platform::WM_MOUSEMOVE, 300, 300);
        Post(platform::WM_MOUSEMOVE, 102, 102);
        // A release must be queued before the call, because it is what ends the tracking loop.
        Post(platform::WM_LBUTTONUP, c.release.x, c.release.y);
        EXPECT_EQ(TrackButtonPress(button, 10, 11), c.result) << c.name;
        EXPECT_EQ(button->GetImageId(), c.image) << c.name;
        EXPECT_FALSE(platform::GetCapture()) << c.name;
        m_engine->Animations()->Delete(button);
    }
}

// No release is posted here, so the answer has to come from the recorded click alone; waiting for
// messages would not end.
TEST_F(GameCallsTest, TrackButtonPressOffTheButtonOrWithoutOneGivesZero) {
    CZebAnim* button = Button();
    m_engine->RecordClick(POINT{300, 300});
    EXPECT_EQ(TrackButtonPress(button, 10, 11), 0);
    EXPECT_EQ(button->GetImageId(), 1011);
    EXPECT_EQ(TrackButtonPress(nullptr, 10, 11), 0);
}

// The recorded click lies off the button and no message is queued, yet the press counts: while
// scanning, the position of the click is not what decides.
TEST_F(GameCallsTest, TrackButtonPressWhileScanningShowsTheDownPictureAtOnce) {
    CZebAnim* button = Button();
    m_engine->RecordClick(POINT{300, 300});
    m_engine->Scanning()->SetOn(1);
    EXPECT_EQ(TrackButtonPress(button, 10, 11), 1);
    EXPECT_EQ(button->GetImageId(), 1010);
    m_engine->Scanning()->SetOn(0);
}

TEST_F(GameCallsTest, TrackButtonPressEndsWhenTheWindowCloses) {
    CZebAnim* button = Button();
    m_engine->RecordClick(POINT{101, 101});
    // The close takes the place of the release. The press ends with 0, and the close must show up
    // in the log exactly once, neither swallowed by the tracking loop nor handled twice.
    platform::PostMessage(m_window, platform::WM_CLOSE, 0, 0);
    EXPECT_EQ(TrackButtonPress(button, 10, 11), 0);
    EXPECT_EQ(m_engine->LogLines("WM_CLOSE").size(), 1u);
}

// A stage view that hands keys to the engine, as the program's view does, and runs a callback
// of the test for WM_USER, standing in for a module callback that runs during a press.
class PressTest : public GameCallsTest {
protected:
    PressTest() {
        platform::WindowParams params;
        params.title = "view";
        params.width = 640;
        params.height = 480;
        // The callback is looked up when WM_USER arrives, so a test can set m_callback after the
        // window exists. The procedure captures this fixture, so the window must not outlive it.
        params.proc = [this](const platform::Message& message) -> std::int64_t {
            if (message.message == platform::WM_KEYDOWN) {
                m_engine->OnKeyDown(static_cast<std::uint32_t>(message.wParam));
                return 0;
            }
            if (message.message == platform::WM_USER) {
                m_callback();
                return 0;
            }
            return platform::DefWindowProc(message);
        };
        m_view = platform::CreateWindow(params);
        // Replaces the plain window the base fixture set as the stage view, so the tests here post
        // to m_view instead of using Post.
        m_engine->SetStageView(m_view);
    }
    // The engine gets its earlier view back before m_view is destroyed, so that it is not left
    // holding the handle of a window that is gone.
    ~PressTest() override {
        m_engine->SetStageView(m_window);
        platform::DestroyWindow(m_view);
    }

    void PostToView(std::uint32_t message, std::uint64_t wParam, int x, int y) {
        platform::PostMessage(m_view, message, wParam, platform::MakePointParam(x, y));
    }

    platform::WindowHandle m_view;
    // Does nothing by default, because calling an empty std::function would throw if WM_USER came
    // before a test set its own.
    std::function<void()> m_callback = [] {};
};

// WM_USER is queued first, so the button is deleted before the move and the release are read. The
// release at (105, 105) would have counted as over the button, but the answer must be 0, without
// touching the deleted object and without keeping the capture.
TEST_F(PressTest, TrackButtonPressEndsWhenItsButtonIsDeletedMeanwhile) {
    CZebAnim* button = Button();
    m_callback = [button] { AnimDispose(button); };
    m_engine->RecordClick(POINT{101, 101});
    PostToView(platform::WM_USER, 0, 0, 0);
    PostToView(platform::WM_MOUSEMOVE, 0, 300, 300);
    PostToView(platform::WM_LBUTTONUP, 0, 105, 105);
    EXPECT_EQ(TrackButtonPress(button, 10, 11), 0);
    EXPECT_FALSE(platform::GetCapture());
}

TEST_F(PressTest, TrackButtonPressLeavesKeysForAfterThePress) {
    // Ctrl+Shift+A handled during the press would open the adult options, which leave the
    // module (deleting the button) inside the click that started the press.
    m_engine->m_adultAnswer = 1;
    CZebAnim* button = Button();
    m_engine->RecordClick(POINT{101, 101});
    m_platform->keyDown(platform::VK_CONTROL);
    m_platform->keyDown(platform::VK_SHIFT);
    // Drops the messages the two modifier keys may have queued, so the A posted next is the only
    // key waiting. The keys themselves stay held, which the dispatch further down relies on.
    FlushInput(kAllInput);
    PostToView(platform::WM_KEYDOWN, 'A', 0, 0);
    PostToView(platform::WM_MOUSEMOVE, 0, 102, 102);
    PostToView(platform::WM_LBUTTONUP, 0, 105, 105);
    EXPECT_EQ(TrackButtonPress(button, 10, 11), 1);
    EXPECT_TRUE(m_engine->LogLines("RunAdultOptions").empty());
    EXPECT_EQ(button->GetImageId(), 1010);

    platform::Message key;
    // The key must still be in the queue, not lost. Dispatching it by hand runs the view's
    // procedure and OnKeyDown, and only then is RunAdultOptions logged.
    ASSERT_TRUE(platform::PeekMessage(key, m_view, platform::WM_KEYDOWN, platform::WM_KEYDOWN,
                                      platform::Peek::Remove));
    EXPECT_EQ(key.wParam, 'A');
    platform::DispatchMessage(key);
    EXPECT_EQ(m_engine->LogLines("RunAdultOptions").size(), 1u);
    // Releases the modifiers only after the dispatch, since the key combination needs them held at
    // that moment.
    m_platform->keyUp(platform::VK_SHIFT);
    m_platform->keyUp(platform::VK_CONTROL);
}

TEST_F(GameCallsTest, UpdateStageBringsAnimationsToRestEvenWithNothingDirty) {
    CZebAnim* anim = Button();
    anim->Append(3, 30);
    anim->Append(0, 0);
    // Making the button may have marked its area for redrawing. Emptying the list leaves nothing
    // to paint, so a version of UpdateStage that returned early on an empty list would leave the
    // state at 0.
    m_engine->DirtyList()->RemoveAll();
    ASSERT_EQ(anim->GetState(), 0);
    UpdateStage(11);
    EXPECT_EQ(anim->GetState(), 1);
}

// Asked for kind 4, the call reports the animation's address as the item; asked for kind 1, it
// finds nothing and reports kind 0.
TEST_F(GameCallsTest, HitTestsAreAtTheMouseAndTheClickRectangleIsInStageCoordinates) {
    // Game point (60, 80) is stage point (100, 100) with the origin at (40, 20).
    CZebAnim* anim = AnimNew(60, 80, 11);
    m_platform->mouseMove(m_window, platform::Point{105, 105});
    std::int16_t kind = -1;
    std::intptr_t item = -1;
    HitTestMouse(4, &kind, &item);
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(item, reinterpret_cast<std::intptr_t>(anim));
    HitTestMouse(1, &kind, &item);
    EXPECT_EQ(kind, 0) << "no hot spot there";

    // Read as game coordinates, this corner would lie at stage point (140, 120) and the press at
    // (105, 105) would fall outside and beep. As stage coordinates it is inside, and only (95, 95)
    // beeps.
    const Rect16 area(100, 100, 200, 200);
    SetClickRect(&area);
    m_engine->OnMouseDown(platform::Point{105, 105});
    EXPECT_TRUE(m_platform->beeps().empty());
    m_engine->OnMouseDown(platform::Point{95, 95});
    EXPECT_EQ(m_platform->beeps().size(), 1U);
    // Null lifts the limit, so the same press at (95, 95) adds no second beep.
    SetClickRect(nullptr);
    m_engine->OnMouseDown(platform::Point{95, 95});
    EXPECT_EQ(m_platform->beeps().size(), 1U);
}

// Sound 40 of module 1 rises from 130 to 229.
class SoundCallsTest : public EngineFixture {
protected:
    // The samples run from 130 to 130 + 99 = 229. All differ, which makes the playing order
    // visible, and none is 128, the value Heard strips out as silence.
    SoundCallsTest() {
        std::vector<std::uint8_t> rising;
        for (int i = 0; i < 100; ++i) {
            rising.push_back(static_cast<std::uint8_t>(130 + i));
        }
        WriteModuleFile(m_home.ProgramFolder(), 1, {},
                        {{"SND", 1040, resbuild::SndItemBytes(rising)}});
        Start();
    }

    // What was heard of the sound, silence left out.
    std::vector<std::uint8_t> Heard() {
        // Polls with an empty body until the call answers 0; what the device still holds is played
        // out by the advance that follows.
        while (IsSoundPlaying(-1) != 0) {
        }
        // The device plays out what it holds.
        m_platform->advance(1000);
        // Works on a copy, then clears the device's record, so that the next call returns only
        // what was played after this one.
        std::vector<std::uint8_t> heard = m_platform->audio().played();
        std::erase(heard, std::uint8_t{128});
        m_platform->audio().clearPlayed();
        return heard;
    }
};

// Both directions go through the same Heard, and the second must be the exact mirror of the first,
// sample for sample.
TEST_F(SoundCallsTest, ANegativeIdPlaysTheSoundReversed) {
    m_platform->audio().clearPlayed();
    const std::int16_t channel = PlaySoundId(40);
    EXPECT_GE(channel, 1);
    EXPECT_LE(channel, 8);
    const std::vector<std::uint8_t> forward = Heard();
    ASSERT_EQ(forward.size(), 100U);
    PlaySoundId(-40);
    const std::vector<std::uint8_t> backward = Heard();
    EXPECT_EQ(backward, std::vector<std::uint8_t>(forward.rbegin(), forward.rend()));
}

TEST_F(GameCallsTest, KeySwitchesAndSimpleAnswers) {
    EnableAdultKey(0);
    EXPECT_EQ(m_engine->AdultHotKeyAllowed(), 0);
    EXPECT_EQ(EnableQuitKey(0), 0);
    EXPECT_EQ(m_engine->QuitKeyAllowed(), 0);
    EnableAdultKey(1);
    EnableQuitKey(1);

    Rect16 rect;
    // The edges are given as left, top, right, bottom, and the return value is the last of them.
    EXPECT_EQ(SetRect16(&rect, 1, 2, 3, 4), 4);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(IsNetworkInstall(), 0);
    // The folder ends in a backslash, so a file name can be appended directly.
    EXPECT_EQ(std::string(GetAppDir()).back(), '\\');

    m_platform->keyDown(platform::VK_CONTROL);
    EXPECT_EQ(IsCtrlDown(), 1);
    EXPECT_EQ(IsAltDown(), 0);
    m_platform->keyUp(platform::VK_CONTROL);
}


// Showing a picture also queues the default delay of 2 ticks, and the wait has to last exactly
// that long. The position reads as game x 0 through the call but as stage x 40 on the object
// itself.
TEST_F(GameCallsTest, ShowImageThenWaitDoneTakesTheDefaultDelay) {
    CZebAnim* anim = AnimNew(0, 0, 2);
    EXPECT_EQ(GetAnimDelay(), 2);
    EXPECT_EQ(AnimShowImage(anim, 10), 2);
    const std::uint32_t start = TicksNow();
    EXPECT_EQ(AnimWaitDone(anim), 1);
    EXPECT_EQ(TicksSince(start, TicksNow()), 2);
    EXPECT_EQ(AnimGetImage(anim), 10);
    EXPECT_EQ(AnimGetX(anim), 0);
    EXPECT_EQ(anim->GetPosition().x, 40);
    AnimDispose(anim);
}

TEST_F(GameCallsTest, AScriptEndingInAHoldGetsAnEndStep) {
    CZebAnim* anim = AnimNew(0, 0, 2);
    // op 3 (hold 5): one record, little-endian.
    const std::uint8_t script[] = {3, 0, 5, 0, 0, 0};
    AnimQueueScript(anim, script, sizeof script);
    // The script held a single record, so the second step is the one added at the end. It does not
    // lengthen the wait, which is still the 5 ticks of the hold.
    ASSERT_EQ(anim->Script().size(), 2u);
    EXPECT_EQ(anim->Script().back().op, kOpNothing);
    const std::uint32_t start = TicksNow();
    AnimWaitDone(anim);
    EXPECT_EQ(TicksSince(start, TicksNow()), 5);
    AnimDispose(anim);
}

// A null animation counts as done, so code that loops until AnimIsDone does not hang on it, while
// the wait returns 0 at once.
TEST_F(GameCallsTest, NullHandlesAnswerAsDocumented) {
    EXPECT_EQ(AnimWaitDone(nullptr), 0);
    EXPECT_EQ(AnimIsDone(nullptr), 1);
    EXPECT_EQ(AnimGetImage(nullptr), 2);
    EXPECT_EQ(AnimShowImage(nullptr, 10), 0);
    EXPECT_EQ(AnimGetUserData(nullptr), 0);
    EXPECT_EQ(AnimSetClickable(nullptr, 1), 0);
    AnimPutInFront(nullptr, nullptr);
    // No target follows a null animation: stepping the scan would read through it.
    EXPECT_EQ(ScanAddAnim(-1, nullptr, 0, 0, 0, 1), 0);
    // A return of 0 does not settle it, since 0 is also the slot number of a first successful add.
    // The empty slot shows that no target was stored.
    EXPECT_EQ(m_engine->Scanning()->GetAt(0), nullptr);
}

// Deletes the animation from inside the signal that its own script raised.
void DisposeOnSignal(CZebAnim* anim, std::int32_t) {
    AnimDispose(anim);
}

// The signal comes between two pauses, so the animation disappears while AnimWaitDone is still
// waiting on it. The wait must notice this and return 1, where a null handle would give 0.
TEST_F(GameCallsTest, WaitDoneEndsWhenTheModuleDisposesTheAnimationMeanwhile) {
    m_engine->CurrentModuleProcs()->AnimSignal = DisposeOnSignal;
    CZebAnim* anim = AnimNew(0, 0, 10);
    AnimPause(anim, 2);
    AnimQueueOp(anim, kOpNotifyModule, 1);
    AnimPause(anim, 2);
    EXPECT_EQ(AnimWaitDone(anim), 1);
    EXPECT_EQ(m_engine->Animations()->GetCount(), 0U);
}

// The list runs from back to front. Starting from a, b, c: a to the front gives b, c, a; c to the
// back gives c, b, a; c just in front of b gives b, c, a; a just behind b gives a, b, c.
TEST_F(GameCallsTest, MoveToIsInGameCoordinatesAndOrderCallsRestack) {
    CZebAnim* a = AnimNew(0, 0, 10);
    CZebAnim* b = AnimNew(0, 0, 10);
    CZebAnim* c = AnimNew(0, 0, 10);
    AnimMoveTo(a, 5, 6);
    AnimWaitDone(kAllAnims);
    std::int16_t x = 0;
    std::int16_t y = 0;
    EXPECT_EQ(AnimGetPos(a, &x, &y), 6);
    EXPECT_EQ(x, 5);

    // Reads the list afresh at each call, so each check sees the order after the latest change.
    const auto order = [this] { return m_engine->Animations()->Objects(); };
    AnimToFront(a);
    EXPECT_EQ(order(), (std::vector<CZebAnim*>{b, c, a}));
    AnimToBack(c);
    EXPECT_EQ(order(), (std::vector<CZebAnim*>{c, b, a}));
    AnimPutInFront(c, b);
    EXPECT_EQ(order(), (std::vector<CZebAnim*>{b, c, a}));
    AnimPutBehind(a, b);
    EXPECT_EQ(order(), (std::vector<CZebAnim*>{a, b, c}));
    AnimStop(kAllAnims);
    EXPECT_EQ(AnimIsDone(kAllAnims), 1);
}

TEST_F(GameCallsTest, AClipIsGivenInGameCoordinatesAndNullLiftsIt) {
    CZebAnim* anim = AnimNew(0, 0, 10);
    const Rect16 clip(0, 0, 10, 10);
    AnimSetClip(anim, &clip);
    const auto edges = [anim] {
        const RECT r = anim->GetClip();
        return std::vector<std::int32_t>{r.left, r.top, r.right, r.bottom};
    };
    // The origin (40, 20) is added to all four edges of 0, 0, 10, 10. Lifting the clip sets edges
    // of plus and minus 32767 instead of keeping a separate flag.
    EXPECT_EQ(edges(), (std::vector<std::int32_t>{40, 20, 50, 30}));
    AnimSetClip(anim, nullptr);
    EXPECT_EQ(edges(), (std::vector<std::int32_t>{-32767, -32767, 32767, 32767}));
}

// Module 1's file holds a picture at the first id new pictures would take.
class TopPictureTest : public EngineFixture {
protected:
    TopPictureTest() {
        WriteModuleFile(m_home.ProgramFolder(), 1, PictureArea{}, {SquarePicture(1989, 30)});
        Start();
    }
};

TEST_F(TopPictureTest, NewSpritesPassOverTheFilesPicturesWithoutReadingThem) {
    // Id 989 stands for 1989, which the file already uses, so the new sprite takes the next one
    // down.
    EXPECT_EQ(SpriteNew(8, 4, 1), 988);
    // Lookup reports only what the cache already holds and loads nothing, so it can tell whether
    // the search read the picture. An entry without pixels is acceptable as well as none.
    const CSprite* filePicture = m_engine->SpriteCache()->Lookup(1989);
    EXPECT_TRUE(filePicture == nullptr || !filePicture->HasPixels()) << "passing over it decoded it";
    EXPECT_EQ(SpriteIsProgramMade(989), 0);
    EXPECT_EQ(SpriteLoad(989), 1);
}

// Each new sprite takes the highest free id. Once 989 is freed the next one takes it again rather
// than carrying on at 987, so an id kept after SpriteFree may come to name a different picture.
TEST_F(GameCallsTest, NewSpritesTakeFreeIdsDownFrom989) {
    EXPECT_EQ(SpriteNew(8, 4, 1), 989);
    EXPECT_EQ(SpriteNew(8, 4, 1), 988);
    EXPECT_EQ(SpriteIsProgramMade(989), 1);
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(989, &width, &height);
    EXPECT_EQ(width, 8);
    EXPECT_EQ(height, 4);
    EXPECT_EQ(SpriteHalfWidth(989), 4);
    EXPECT_EQ(SpriteGetBits(989)[0], 0);
    // Picture 2 has no size: the call writes 0 over the 8 left from before instead of leaving it.
    SpriteGetSize(2, &width, &height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(SpriteIsProgramMade(10), 0);
    EXPECT_EQ(SpriteGetStride(500), -1);
    SpriteFree(989);
    EXPECT_EQ(SpriteNew(8, 4, 1), 989);

    // Pictures made without pixels hold their ids too.
    EXPECT_EQ(SpriteNewEmpty(0), 987);
    EXPECT_EQ(SpriteNewEmpty(0), 986);
    EXPECT_EQ(SpriteNew(8, 4, 1), 985);
}

// IST 20 of module 1: a count of 5 over only two strings.
std::vector<std::uint8_t> ShortStringList() {
    // The count takes two bytes, low byte first, and each string ends in a zero: ten bytes in all.
    return {5, 0, 'o', 'n', 'e', 0, 't', 'w', 'o', 0};
}

// An AN_ item holding one record (image, no sound) under the given count.
std::vector<std::uint8_t> LoadList(std::uint8_t count, std::uint16_t image) {
    // A header of 8 bytes and one record of 14. The image id sits at the start of the record, low
    // byte first: 1010 is 0x03F2, stored as F2 03.
    std::vector<std::uint8_t> item(8 + 14, 0);
    item[0] = count;
    item[8] = static_cast<std::uint8_t>(image & 0xFF);
    item[9] = static_cast<std::uint8_t>(image >> 8);
    return item;
}

class DataCallsTest : public GameCallsTest {
protected:
    // Module 1 is already running from the base fixture. The file of module 2 is written before
    // the move, after which ids 20, 30 and 31 mean 2020, 2030 and 2031. The load lists name their
    // pictures by full id, so they still reach those of module 1.
    DataCallsTest() {
        WriteModuleFile(m_home.ProgramFolder(), 2, {},
                        {{"IST", 2020, ShortStringList()},
                         {"AN_", 2030, LoadList(0, 1010)},
                         {"AN_", 2031, LoadList(5, 1011)}});
        GoToModule(2);
    }
};

TEST_F(DataCallsTest, StringListsAreReadWithinTheItemAndTheBuffer) {
    EXPECT_EQ(ResItemExists(kResTypeIST, 20), 1);
    EXPECT_EQ(ResItemExists(kResTypeIST, 21), 0);
    EXPECT_EQ(GetStringListCount(20), 5);

    struct Case {
        std::uint16_t k;
        std::size_t bufferSize;
        const char* text;
    };
    // Strings count from 1. A buffer of 3 holds two letters and the closing zero, so "two" becomes
    // "tw". String 4 is within the count of 5 but past the end of the item, and gives an empty
    // text, as 0 does.
    const Case cases[] = {{1, 16, "one"}, {2, 16, "two"}, {2, 3, "tw"}, {4, 16, ""}, {0, 16, ""}};
    for (const Case& c : cases) {
        char buffer[16];
        // Filled with x so that an empty answer has to be written by the call and cannot be there
        // by chance.
        std::memset(buffer, 'x', sizeof buffer);
        GetStringListItem(buffer, c.bufferSize, 20, c.k);
        EXPECT_STREQ(buffer, c.text) << "string " << c.k << ", buffer " << c.bufferSize;
    }

    std::uint32_t size = 0;
    std::uint8_t* block = LoadResItem(kResTypeIST, 20, &size);
    ASSERT_EQ(size, ShortStringList().size());
    EXPECT_EQ(block[2], 'o');
    FreeResItem(block);
}

TEST_F(DataCallsTest, LoadListReadsOneRecordForACountOfZeroAndNoMoreThanItHolds) {
    CSpriteCache& cache = *m_engine->SpriteCache();
    // Picture 1010 must not be cached beforehand, or finding it after PreloadList would prove
    // nothing.
    ASSERT_EQ(cache.Lookup(1010), nullptr);
    PreloadList(30);
    ASSERT_NE(cache.Lookup(1010), nullptr);
    EXPECT_TRUE(cache.Lookup(1010)->HasPixels());
    // A count of 5 over one record: the record is read, nothing past the item.
    PreloadList(31);
    ASSERT_NE(cache.Lookup(1011), nullptr);
    // Missing: nothing happens.
    PreloadList(32);
}

TEST_F(GameCallsTest, PasteMakesTheDestinationProgramMadeAndStampStaysOnTheStage) {
    const std::int16_t made = SpriteNew(4, 4, 0);
    CSprite* into = SpritePaste(made, 10, 0, 0);
    ASSERT_NE(into, nullptr);
    // The pasted picture is 20 x 20 and the destination 4 x 4, so only the part that fits is
    // copied; its first pixel becomes index 30.
    EXPECT_EQ(SpriteGetBits(made)[0], 30);
    EXPECT_EQ(SpritePaste(made, 2, 0, 0), nullptr);

    // Partly off the stage's bottom right corner: drawn only where the stage is.
    m_engine->DirtyList()->RemoveAll();
    // Game point (595, 455) is stage point (635, 475), which leaves 5 columns and 5 rows before
    // the edges at 640 and 480.
    SpriteStamp(10, 595, 455);
    EXPECT_FALSE(m_engine->DirtyList()->IsEmpty());
    EXPECT_EQ(PurgeSprites(), 1);
}

TEST_F(GameCallsTest, RandomOfOneAndZeroGivesZero) {
    // Repeated because a single draw could land in range by luck.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Random(1), 0);
        EXPECT_EQ(Random(0), 0);
        const std::int16_t r = Random(6);
        EXPECT_TRUE(r >= 0 && r < 6) << r;
    }
}

// Global because Notify is a plain function pointer with no room for a context. A test has to
// clear it first, or it sees events from an earlier one.
std::vector<std::int16_t> gNotified;
void RecordNotify(std::int16_t event) {
    gNotified.push_back(event);
}

// Event 3 comes when scanning goes off and event 2 when it comes back, for a suspension and for a
// pause alike.
TEST_F(GameCallsTest, AllowScanningSuspendsAndRestoresScanning) {
    gNotified.clear();
    m_engine->CurrentModuleProcs()->Notify = RecordNotify;
    m_engine->Scanning()->SetOn(1);
    AllowScanning(0);
    EXPECT_EQ(IsScanning(), 0);
    // Suspended: a pause does nothing.
    m_engine->Prefs()->m_scanningOn = 1;
    EXPECT_EQ(ScanPause(), 0);
    AllowScanning(1);
    EXPECT_EQ(IsScanning(), 1);
    EXPECT_EQ(gNotified, (std::vector<std::int16_t>{3, 2}));

    ScanPause();
    EXPECT_EQ(IsScanning(), 0);
    ScanResume();
    EXPECT_EQ(IsScanning(), 1);
    EXPECT_EQ(gNotified, (std::vector<std::int16_t>{3, 2, 3, 2}));

    // Off to begin with: no events, and it stays off.
    m_engine->Scanning()->SetOn(0);
    gNotified.clear();
    AllowScanning(0);
    AllowScanning(1);
    EXPECT_EQ(IsScanning(), 0);
    EXPECT_TRUE(gNotified.empty());
}

// A slot of -1 asks for the next free one, and the return value is the slot taken, so the first
// success is 0. The last argument is the enabled flag, which the spot target passes as 0.
TEST_F(GameCallsTest, ScanTargetsTakeTheNextFreeSlot) {
    EXPECT_EQ(ScanAddPoint(-1, 10, 10, 0, 1), 0);
    CZebAnim* anim = AnimNew(0, 0, 10);
    EXPECT_EQ(ScanAddAnim(-1, anim, 0, 0, 0, 1), 1);
    EXPECT_EQ(ScanAddSpot(-1, 7, 0, 0, 0, 0), 2);
    EXPECT_EQ(m_engine->Scanning()->GetAt(2)->m_enabled, 0);
    ScanClearTargets();
    EXPECT_EQ(m_engine->Scanning()->GetAt(0), nullptr);
}

} // namespace
} // namespace enginetest

namespace enginetest {
namespace {

TEST(Point16Test, RectangleContainsItsLeftAndTopEdgesButNotItsRightAndBottom) {
    const Rect16 rect(10, 20, 30, 40);
    struct Case {
        Point16 p;
        bool inside;
    };
    // The last point inside is (29, 39), one short of both far edges, so rectangles that share an
    // edge do not both contain a point on it.
    const Case cases[] = {{{10, 20}, true}, {{29, 39}, true}, {{30, 20}, false},
                          {{10, 40}, false}, {{9, 25}, false}, {{15, 19}, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(rect.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
    }
}

// A selector of 1 picks x or the width, and 0 picks y or the height. Deflating by (1, 2) takes
// that much off both sides: the width goes from 10 to 8 and the height from 20 to 16.
TEST(Point16Test, OperatorsMoveAndMeasure) {
    Point16 p(1, 2);
    p += Point16(3, 4);
    EXPECT_EQ(p, Point16(4, 6));
    EXPECT_EQ(p - Point16(4, 6), Point16(0, 0));
    p.Coord(0x100) = 9; // low byte 0: y
    EXPECT_EQ(p.y, 9);
    p.CoordOf(1) = 7;
    EXPECT_EQ(p.x, 7);

    Rect16 rect(0, 0, 10, 20);
    rect += Point16(5, 5);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.bottom, 25);
    rect -= Point16(5, 5);
    rect.Deflate(1, 2);
    EXPECT_EQ(rect.Extent(1), 8);
    EXPECT_EQ(rect.Extent(0), 16);
}

} // namespace
} // namespace enginetest

