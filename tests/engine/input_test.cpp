// Keys, clicks and switch presses: the engine's own keys, the order a click is offered in, the
// click rectangle, scanning, and what lies under the mouse.
#include "engine/engine_test_access.h"
#include "media/point16.h"
#include "engine/prefs.h"
#include "engine/scan_list.h"
#include "engine/spot_calls.h"
#include "engine/spot_list.h"
#include "engine/two_state_button.h"
#include "media/anim.h"
#include "media/sprite.h"
#include "media/static.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "test_engine.h"
#include "tools/sprite_items.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

using platform::VK_CONTROL;
using platform::VK_MENU;
using platform::VK_SHIFT;

// A 20 x 20 opaque picture in module 1 (for an animation and a static) and 32 x 32 corner-button
// pictures in module 0.
constexpr std::uint16_t kPicture = 1100;

// Builds a picture filled with one colour index. Rows are SpriteStride(side) bytes long, which may
// be more than side, so the buffer is sized by the stride and any padding gets the index too.
std::vector<std::uint8_t> Square(std::int32_t side, std::uint8_t index) {
    const std::vector<std::uint8_t> rows(
        static_cast<std::size_t>(SpriteStride(side)) * side, index);
    return resbuild::SprItemBytes(side, side, rows, resbuild::SprPacking::Plain);
}

// The click callbacks are plain functions without access to the test object, so their record and
// their answers live at namespace scope. They outlast a test, which is why the fixture's
// constructor resets them.
std::vector<std::string> gCalls;
// What each click callback answers.
std::int16_t gAnimTakes = 1;
std::int16_t gStaticTakes = 1;
std::int16_t gPointTakes = 0;

// Records the offer before answering, so gCalls shows the layers that declined a click as well as
// the one that took it. An answer of 0 passes the click on to the next layer. The picture arrives
// as its number within the module: 1100 is reported as 100.
std::int16_t AnimClickProc(CZebAnim*, std::int16_t picture) {
    gCalls.push_back("AnimClick " + std::to_string(picture));
    return gAnimTakes;
}
std::int16_t StaticClickProc(CZebStatic*, std::int16_t picture) {
    gCalls.push_back("StaticClick " + std::to_string(picture));
    return gStaticTakes;
}
// Asked before any picture or spot. It declines by default, so that clicks reach the layers below
// unless a test sets gPointTakes.
std::int16_t PointClickProc(Point16 p) {
    gCalls.push_back("PointClick " + std::to_string(p.x) + "," + std::to_string(p.y));
    return gPointTakes;
}
void ScanPointProc(std::int16_t value) {
    gCalls.push_back("ScanPoint " + std::to_string(value));
}
void PrintButtonProc() {
    gCalls.push_back("PrintButton");
}
// Receives the id without its module part: the spot 1009 is reported as 9.
void SpotHandler(std::int16_t id) {
    gCalls.push_back("Spot " + std::to_string(id));
}

class InputTest : public EngineFixture {
protected:
    // The module files are written before Start, so that they exist when the engine runs. The
    // callbacks go in after it, because they belong to the module that is then current, module 1.
    // The log is cleared last, which leaves a test only the lines it causes itself.
    InputTest() {
        std::vector<FixtureItem> buttons;
        for (std::uint16_t id = 100; id <= 107; ++id) {
            buttons.push_back({"SPR", id, Square(32, 30)});
        }
        WriteModuleFile(m_home.ProgramFolder(), 0, {}, buttons);
        WriteModuleFile(m_home.ProgramFolder(), 1, {}, {{"SPR", kPicture, Square(20, 40)}});
        gCalls.clear();
        gAnimTakes = 1;
        gStaticTakes = 1;
        gPointTakes = 0;
        Start();
        ModuleProcs& procs = *m_engine->CurrentModuleProcs();
        procs.AnimClick = AnimClickProc;
        procs.StaticClick = StaticClickProc;
        procs.PointClick = PointClickProc;
        procs.ScanPoint = ScanPointProc;
        procs.PrintButton = PrintButtonProc;
        // Answers 7, an otherwise unused value, so that a test can tell the module's own answer
        // from one made up by the engine. It writes to the engine's log and not to gCalls, which
        // keeps keys apart from clicks and selections.
        m_engine->m_hooks[1].key = [this](std::int32_t key) -> std::int16_t {
            m_engine->Log("key " + std::string(1, static_cast<char>(key)));
            return 7;
        };
        m_engine->m_log.clear();
    }

    // An animation, a static and a hot spot all covering (100..119, 100..119).
    void StackAtOneHundred() {
        m_engine->Animations()->Create(POINT{100, 100}, kPicture);
        // A static is named by its number within the module, here 100, while the animation above
        // takes the full 1100.
        m_engine->AddStatic(static_cast<std::int16_t>(kPicture % 1000), 100, 100, 0);
        // The spot reaches 10 pixels beyond the pictures on each side, which leaves points such as
        // (124, 105) that lie on the spot but on no picture.
        AddSpot(1009, RECT{90, 90, 130, 130});
    }

    // Takes a full id such as 1009 and stage coordinates, unlike the engine's flat AddSpot, which
    // works with ids and an origin relative to the module. This member hides the flat call inside
    // the fixture, so tests reach that one as ::AddSpot. The list takes ownership of the spot.
    void AddSpot(std::int32_t id, RECT rect) {
        auto spot = std::make_unique<CSpot>(id);
        spot->SetRect(rect);
        spot->m_handler = SpotHandler;
        m_engine->Spots()->Add(std::move(spot));
    }

    // The target goes in before scanning is switched on, so there is something to highlight from
    // the start.
    void ScanningOnAt(POINT target) {
        m_engine->Scanning()->Add(std::make_unique<CScanPointTarget>(target), -1);
        m_engine->Scanning()->SetOn(1);
    }

    // Returns only the calls made by this one click. It calls the engine directly, without the
    // message queue, so the result is complete when OnMouseDown returns.
    std::vector<std::string> Clicked(POINT p) {
        gCalls.clear();
        m_engine->OnMouseDown(p);
        return gCalls;
    }
};

TEST_F(InputTest, EngineKeysWithTheirSwitchesAndModifiers) {
    struct Case {
        const char* name;
        std::vector<std::uint32_t> held;
        std::uint32_t key;
        std::int32_t adultKey;
        std::int32_t quitKey;
        std::uint32_t scanningAllowed;
        std::int32_t suspended;
        std::int32_t waitCount;
        // The log lines the key leaves, without "Key 1".
        std::vector<std::string> expected;
    };
    const std::vector<std::string> adult{"RunAdultOptions current=0 previous=1"};
    const std::vector<std::string> scanOn{"Notify 1 2"};
    // A key whose switch is off, or whose modifiers are incomplete, is not swallowed but goes on
    // to the module: with the adult key off, ctrl+shift+A logs "key A". Ctrl+X quits even with the
    // quit key off. While the engine waits, a key does nothing at all, so that row expects an
    // empty list although ctrl+X would otherwise quit.
    const Case cases[] = {
        {"ctrl+shift+A", {VK_CONTROL, VK_SHIFT}, 'A', 1, 1, 0, 0, 0, adult},
        {"ctrl+alt+A", {VK_CONTROL, VK_MENU}, 'A', 1, 1, 0, 0, 0, adult},
        {"adult key off", {VK_CONTROL, VK_SHIFT}, 'A', 0, 1, 0, 0, 0, {"key A"}},
        {"ctrl+A alone", {VK_CONTROL}, 'A', 1, 1, 0, 0, 0, {"key A"}},
        {"ctrl+Q", {VK_CONTROL}, 'Q', 1, 1, 0, 0, 0, {"Quit"}},
        {"quit key off", {VK_CONTROL}, 'Q', 1, 0, 0, 0, 0, {"key Q"}},
        {"ctrl+X always", {VK_CONTROL}, 'X', 0, 0, 0, 0, 0, {"Quit"}},
        {"ctrl+alt+S", {VK_CONTROL, VK_MENU}, 'S', 1, 1, 1, 0, 0, scanOn},
        {"ctrl+shift+S", {VK_CONTROL, VK_SHIFT}, 'S', 1, 1, 1, 0, 0, scanOn},
        {"scanning not allowed", {VK_CONTROL, VK_MENU}, 'S', 1, 1, 0, 0, 0, {"key S"}},
        {"scanning suspended", {VK_CONTROL, VK_MENU}, 'S', 1, 1, 1, 1, 0, {"key S"}},
        {"waiting", {VK_CONTROL}, 'X', 1, 1, 1, 0, 1, {}},
        {"plain key", {}, 'S', 1, 1, 1, 0, 0, {"key S"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row sets every switch afresh, so no row depends on the one before.
        m_engine->AllowAdultHotKey(c.adultKey != 0);
        m_engine->AllowQuitKey(c.quitKey != 0);
        m_engine->Prefs()->m_scanningOn = c.scanningAllowed;
        m_engine->SuspendScan(c.suspended != 0);
        EngineTestAccess::SetWaitCount(*m_engine, c.waitCount);
        m_engine->m_log.clear();
        // The modifiers are held on the platform and not passed to OnKeyDown, so they must be down
        // during the call and released before the next row.
        for (const std::uint32_t modifier : c.held) {
            m_platform->keyDown(modifier);
        }
        m_engine->OnKeyDown(c.key);
        for (const std::uint32_t modifier : c.held) {
            m_platform->keyUp(modifier);
        }
        std::vector<std::string> seen;
        for (const std::string& line : m_engine->m_log) {
            // Other log lines are left out, as a key may cause more than its outcome. No row
            // expects "Notify 1 3", so that line fails the row in which it appears.
            if (line == "RunAdultOptions current=0 previous=1" || line == "Quit" ||
                line.rfind("key ", 0) == 0 || line == "Notify 1 2" || line == "Notify 1 3") {
                seen.push_back(line);
            }
        }
        EXPECT_EQ(seen, c.expected);
        // The reset comes after the lines are collected, and the next row clears the log first, so
        // whatever it logs is not compared.
        EngineTestAccess::SetWaitCount(*m_engine, 0);
        m_engine->Scanning()->SetOn(0);
    }
}

TEST_F(InputTest, TheModulesKeyAnswerIsReturnedAndScanKeysSelectFirst) {
    EXPECT_EQ(m_engine->OnKeyDown('Z'), 7);
    ScanningOnAt(POINT{5, 6});
    gCalls.clear();
    // F10 and space select the highlighted target and still go on to the module, whose answer 7
    // comes back. F12 below selects nothing.
    EXPECT_EQ(m_engine->OnKeyDown(platform::VK_F10), 7);
    EXPECT_EQ(m_engine->OnKeyDown(platform::VK_SPACE), 7);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"ScanPoint 3", "ScanPoint 3"}));
    gCalls.clear();
    m_engine->OnKeyDown(platform::VK_F12);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(InputTest, ScanRateKeysWorkOnlyWhileScanning) {
    CScanList& scan = *m_engine->Scanning();
    const std::uint32_t before = scan.Interval();
    m_engine->OnKeyDown(platform::VK_SUBTRACT);
    EXPECT_EQ(scan.Interval(), before);
    ScanningOnAt(POINT{5, 6});
    // From the preferences' 600 ms: minus lengthens only below 390 ms.
    m_engine->OnKeyDown(platform::VK_SUBTRACT);
    EXPECT_EQ(scan.Interval(), before);
    // Sixty presses are more than enough to reach the limit, so the test fixes the ends of the
    // range and not the size of a step. The way back up stops at 390 ms, so the keys cannot
    // restore the 600 ms that scanning started from.
    for (int i = 0; i < 60; ++i) {
        m_engine->OnKeyDown(platform::VK_ADD);
    }
    EXPECT_EQ(scan.Interval(), 30u);
    for (int i = 0; i < 60; ++i) {
        m_engine->OnKeyDown(platform::VK_SUBTRACT);
    }
    EXPECT_EQ(scan.Interval(), 390u);
}

TEST_F(InputTest, AClickGoesToTheFirstTakerInOrderWithTheToleranceLast) {
    StackAtOneHundred();
    struct Case {
        const char* name;
        POINT p;
        std::int16_t point;
        std::int16_t anim;
        std::int16_t still;
        std::vector<std::string> expected;
    };
    // Each expected list ends with the layer that took the click, which also proves that the
    // layers below it were not asked. In the last row the animation and the static would both
    // accept, yet the spot wins because the point lies on it directly.
    const Case cases[] = {
        {"module first", {105, 105}, 1, 1, 1, {"PointClick 105,105"}},
        {"animation", {105, 105}, 0, 1, 1, {"PointClick 105,105", "AnimClick 100"}},
        {"static below",
         {105, 105},
         0,
         0,
         1,
         {"PointClick 105,105", "AnimClick 100", "StaticClick 100"}},
        {"hot spot below",
         {105, 105},
         0,
         0,
         0,
         {"PointClick 105,105", "AnimClick 100", "StaticClick 100", "Spot 9"}},
        // 5 pixels right of the pictures, on the spot: the spot before any tolerance.
        {"spot before tolerance", {124, 105}, 0, 1, 1, {"PointClick 124,105", "Spot 9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPointTakes = c.point;
        gAnimTakes = c.anim;
        gStaticTakes = c.still;
        EXPECT_EQ(Clicked(c.p), c.expected);
    }
    // Off the spot too: the animation within 8 pixels, then the static.
    m_engine->Spots()->RemoveAll();
    // With the spot gone, (126, 105) is on nothing but is 7 pixels past the pictures' last column,
    // 119. The static still accepts, as the last row of the table left gStaticTakes at 1.
    gAnimTakes = 1;
    EXPECT_EQ(Clicked(POINT{126, 105}),
              (std::vector<std::string>{"PointClick 126,105", "AnimClick 100"}));
    gAnimTakes = 0;
    EXPECT_EQ(Clicked(POINT{126, 105}),
              (std::vector<std::string>{"PointClick 126,105", "AnimClick 100", "StaticClick 100"}));
    // 21 pixels past the pictures is beyond the tolerance, so only the module hears of the click.
    EXPECT_EQ(Clicked(POINT{140, 105}), std::vector<std::string>{"PointClick 140,105"});
}

TEST_F(InputTest, ClicksOutsideTheClickRectangleOnlyBeep) {
    StackAtOneHundred();
    const Rect16 area(100, 100, 200, 200);
    m_engine->SetClickRect(&area);
    EXPECT_TRUE(Clicked(POINT{10, 10}).empty());
    EXPECT_EQ(m_platform->beeps(), std::vector<std::uint32_t>{platform::MB_OK});
    // Starting from -1 shows that GetLastClick writes both values. They come back as 0, so the
    // refused click at (10, 10) was not recorded as the last one.
    std::int16_t x = -1;
    std::int16_t y = -1;
    m_engine->GetLastClick(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Two calls: the module declines and the animation accepts.
    EXPECT_EQ(Clicked(POINT{105, 105}).size(), 2u);
    m_engine->GetLastClick(&x, &y);
    EXPECT_EQ(x, 105);
    EXPECT_EQ(y, 105);
    // A null rectangle lifts the limit, so the same point now reaches the module and the beep
    // count stays at one.
    m_engine->SetClickRect(nullptr);
    EXPECT_EQ(Clicked(POINT{10, 10}), std::vector<std::string>{"PointClick 10,10"});
    EXPECT_EQ(m_platform->beeps().size(), 1u);
}

TEST_F(InputTest, WhileScanningAClickSelectsTheHighlightedTarget) {
    StackAtOneHundred();
    ScanningOnAt(POINT{300, 200});
    // The point lies on all three stacked items, but while scanning none of them is offered the
    // click. The last click becomes the target's point, not the mouse's.
    EXPECT_EQ(Clicked(POINT{105, 105}), std::vector<std::string>{"ScanPoint 3"});
    std::int16_t x = 0;
    std::int16_t y = 0;
    m_engine->GetLastClick(&x, &y);
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 200);
    // A switch press does the same; nothing while the wait cursor is up.
    gCalls.clear();
    m_engine->OnSwitchPress();
    // The press made during the wait leaves no entry, so two presses give a single selection.
    EngineTestAccess::SetWaitCount(*m_engine, 1);
    m_engine->OnSwitchPress();
    EngineTestAccess::SetWaitCount(*m_engine, 0);
    EXPECT_EQ(gCalls, std::vector<std::string>{"ScanPoint 3"});
}

TEST_F(InputTest, AClickOnTheFrameOutsideTheViewIsASwitchPress) {
    ScanningOnAt(POINT{300, 200});
    // A frame as the main frame is: its clicks outside the view are switch presses.
    platform::WindowParams frameParams;
    frameParams.width = 800;
    frameParams.height = 600;
    frameParams.visibility = platform::Visibility::Shown;
    frameParams.proc = [this](const platform::Message& m) -> std::int64_t {
        if (m.message == platform::WM_LBUTTONDOWN) {
            m_engine->OnSwitchPress();
            return 0;
        }
        return platform::DefWindowProc(m);
    };
    const platform::WindowHandle frame = platform::CreateWindow(frameParams);
    platform::WindowParams viewParams;
    viewParams.parent = frame;
    // The view covers x 80 to 719 and y 60 to 539 of the frame. (790, 590) is therefore bare
    // frame, while (100, 100) falls on the view and must not reach the frame's procedure.
    viewParams.position = {80, 60};
    viewParams.width = 640;
    viewParams.height = 480;
    viewParams.visibility = platform::Visibility::Shown;
    const platform::WindowHandle view = platform::CreateWindow(viewParams);
    gCalls.clear();
    m_platform->mouseDown(frame, {790, 590});
    m_platform->mouseUp(frame, {790, 590});
    m_platform->mouseDown(frame, {100, 100}); // on the view: no switch press
    platform::Message message;
    // The mouse calls only queue messages; the frame's procedure runs when they are dispatched
    // here.
    while (platform::PeekMessage(message, platform::kNoWindow, 0, 0, platform::Peek::Remove)) {
        platform::DispatchMessage(message);
    }
    EXPECT_EQ(gCalls, std::vector<std::string>{"ScanPoint 3"});
    platform::DestroyWindow(frame);
    (void)view;
}

TEST_F(InputTest, CornerButtonsReturnOrQuitAndPrint) {
    // Home module: the left button is the exit; the print button shows when the game asks.
    CTwoStateButton& print = m_engine->CornerButton(2);
    EXPECT_TRUE(Clicked(POINT{610, 450}).size() == 1); // hidden: the module gets the click
    print.SetShown(1);
    EXPECT_EQ(Clicked(POINT{610, 450}), std::vector<std::string>{"PrintButton"});
    // The print button springs back once its callback has run.
    EXPECT_EQ(print.GetState(), 0);
    m_engine->m_log.clear();
    // The exit button takes the click before the module is asked, so no click callback runs.
    EXPECT_TRUE(Clicked(POINT{10, 450}).empty());
    EXPECT_EQ(m_engine->LogLines("Quit"), std::vector<std::string>{"Quit"});
}

TEST_F(InputTest, SpotCallsMapIdsAndPlaceRectanglesByTheOrigin) {
    WriteModuleFile(m_home.ProgramFolder(), 2, PictureArea{true, 64, 69});
    m_engine->GoToModule(2);
    ASSERT_EQ(m_engine->CurrentModule(), 2);
    const Rect16 area(10, 20, 30, 40);
    ::AddSpot(5, &area);
    ::AddSpot(7, nullptr);
    ASSERT_EQ(m_engine->Spots()->GetCount(), 1u);
    const CSpot* spot = m_engine->Spots()->Find(2005);
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->Rect(), (RECT{74, 89, 94, 109}));

    EXPECT_EQ(GetSpotHandler(5), nullptr);
    SetSpotHandler(5, SpotHandler);
    EXPECT_EQ(GetSpotHandler(5), SpotHandler);
    // Clicks are in stage coordinates, and the top left corner belongs to the spot. The handler
    // gets the id as the caller gave it, 5 and not 2005.
    EXPECT_EQ(Clicked(POINT{74, 89}), std::vector<std::string>{"Spot 5"});
    EnableSpot(5, 0);
    EXPECT_TRUE(Clicked(POINT{74, 89}).empty());

    // Ids that name no spot change nothing.
    EXPECT_EQ(GetSpotHandler(6), nullptr);
    SetSpotHandler(6, SpotHandler);
    EnableSpot(6, 1);
    RemoveSpot(6);
    EXPECT_EQ(m_engine->Spots()->GetCount(), 1u);
    RemoveSpot(5);
    EXPECT_EQ(m_engine->Spots()->GetCount(), 0u);

    // A hidden back button is not hit, even where its picture would be.
    ShowExitButton(0);
    m_engine->m_log.clear();
    // Leaving the module would write to the log, so an empty log shows that the click had no
    // effect there. Once the button is shown, the same point leads back to module 1.
    Clicked(POINT{10, 450});
    EXPECT_TRUE(m_engine->m_log.empty());
    ShowExitButton(1);
    Clicked(POINT{10, 450});
    EXPECT_EQ(m_engine->CurrentModule(), 1);
}

TEST_F(InputTest, HitTestAtMouseFollowsTheMouseOrTheScanHighlight) {
    StackAtOneHundred();
    AddSpot(1010, RECT{400, 300, 420, 320});
    m_engine->SetStageView(m_window);
    std::int32_t kind = -1;
    std::intptr_t item = -1;

    m_platform->setMouseButtonsSwapped(true);
    m_platform->mouseDown(m_window, {105, 105});
    // The first argument is a mask of the kinds to look for, and kind tells which was found. The
    // return value is whether the button is down, which has to hold with the buttons swapped too.
    // A spot is given by its full id, an animation by its address.
    EXPECT_EQ(m_engine->HitTestAtMouse(1, &kind, &item), 1);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(item, 1009);
    // 6 asks for kinds 2 and 4 together, and 2 wins although an animation lies at the same point.
    EXPECT_EQ(m_engine->HitTestAtMouse(6, &kind, &item), 1);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ(m_engine->HitTestAtMouse(4, &kind, &item), 1);
    EXPECT_EQ(kind, 4);
    EXPECT_EQ(item, reinterpret_cast<std::intptr_t>(m_engine->Animations()->TopmostAt(POINT{105, 105})));
    m_platform->mouseUp(m_window, {105, 105});
    EXPECT_EQ(m_engine->HitTestAtMouse(1, &kind, &item), 0);
    m_platform->setMouseButtonsSwapped(false);

    // Scanning: the highlighted spot's centre, whatever the mouse does.
    m_engine->Scanning()->Add(std::make_unique<CScanSpotTarget>(1010, 0, 0), -1);
    m_engine->Scanning()->SetOn(1);
    m_platform->mouseDown(m_window, {105, 105});
    // The highlighted spot's centre, (410, 310), is tested in place of the mouse, which is at
    // (105, 105). The answer is 0 although the button is down.
    EXPECT_EQ(m_engine->HitTestAtMouse(1, &kind, &item), 0);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(item, 1010);
    m_engine->Scanning()->RemoveAll();
    // With scanning on but no target left there is no point to test. The mouse is not used
    // instead, even though it is over all three items.
    EXPECT_EQ(m_engine->HitTestAtMouse(7, &kind, &item), 0);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(item, 0);
    m_engine->SetStageView(platform::kNoWindow);
}

} // namespace
} // namespace enginetest
