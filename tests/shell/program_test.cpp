// The program as a person starts it, on the headless back end with our built resource files:
// start-up, the colour test, the hub, the exit keys, a second copy, the exit notice and the
// stage's layout.
#include "engine/exceptions.h"
#include "engine/game_calls.h"
#include "kit/random.h"
#include "media/ticks.h"
#include "platform/display.h"
#include "platform/display_window.h"
#include "platform/instance.h"
#include "platform/message_box.h"
#include "platform/profile.h"
#include "platform/registry.h"
#include "program_fixture.h"
#include "shell/main_frame.h"
#include "shell/module_records.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace shelltest {
namespace {

namespace fs = std::filesystem;
using platform::headless::CapturedFrame;

// The fixture writes its resource path under this same key; tests that build a platform of their
// own must create it again before InitInstance, because each platform starts with its own
// registry.
constexpr const char* kProductKey = "Software\\Vornel\\Quorra Tallisk\\1.15";
constexpr const char* kGeneralKey = "Software\\Vornel\\Quorra Tallisk\\General";

// Adds readings of the captured frames to the fixture. Both work on what the window was given, so
// a test can tell a drawn stage from a black one without knowing its picture.
class ProgramTest : public ProgramFixture {
protected:
    // The last frame that showed the whole stage (later ones may show only what changed, such
    // as a blinking caret).
    const CapturedFrame& LastWholeStage() {
        // The search runs from the newest frame back. With no 640 by 480 frame the expectation
        // fails but the test goes on with the last frame, so the list must not be empty. The
        // result refers into the platform's own record: read it before pumping further.
        const auto& frames = m_platform->frames();
        const auto whole = std::find_if(frames.rbegin(), frames.rend(), [](const CapturedFrame& f) {
            return f.width == 640 && f.height == 480;
        });
        EXPECT_NE(whole, frames.rend());
        return whole != frames.rend() ? *whole : frames.back();
    }
    static bool OneFlatColour(const CapturedFrame& frame) {
        // Palette indices are compared, not colours, so two indices showing the same colour still
        // count as two. A frame without pixels counts as flat.
        const std::set<std::uint8_t> indices(frame.pixels.begin(), frame.pixels.end());
        return indices.size() <= 1;
    }

    platform::WindowHandle View() { return platform::GetFocus(); }
};

TEST_F(ProgramTest, StartsOnOurDataEntersTheHubAndEndsWithCtrlX) {
    Start();
    EXPECT_EQ(m_title.CurrentModule(), 1);
    EXPECT_NE(m_title.IsRunning(), 0);
    ASSERT_FALSE(m_platform->frames().empty());
    const CapturedFrame& shown = LastWholeStage();
    EXPECT_FALSE(OneFlatColour(shown));
    EXPECT_EQ(platform::GetWindowText(CBrelApp::GetMainWindow()), "Quorra Tallisk");

    CtrlKey('X');
    // RunFor answers false as soon as the pump reports the end, so 5000 ms is only the upper
    // limit. It also answers false after an exception it caught, which is why m_failed and the
    // exit code are checked next.
    EXPECT_FALSE(RunFor(5000));
    EXPECT_FALSE(m_failed);
    EXPECT_EQ(m_exitCode, 0);
    EXPECT_EQ(m_title.IsRunning(), 0);
    EXPECT_EQ(CBrelApp::GetMainWindow(), platform::kNoWindow);
    EXPECT_EQ(fs::file_size(Root() / "Brel.PRF"), 316u);
    auto general = platform::RegistryKey::open(platform::RegRoot::LocalMachine, kGeneralKey);
    ASSERT_TRUE(general);
    EXPECT_EQ(general->queryString("Current User").value_or(""), "Guest");
}

TEST_F(ProgramTest, TheShiftRegisterIsSeededFromTheSystemsClockAtTheStart) {
    // The program's clock reads nearly alike at the start of every run; the system's does not.
    constexpr std::uint32_t kSystemStart = 0x2468ACE0;
    // The start must be set before InitInstance so that any reading taken while starting includes
    // it. Setting the register to 1 gives it a known value, so a seed left by an earlier test
    // cannot pass for this run's.
    m_platform->fakeClock().setSystemStart(kSystemStart);
    SetRandomBitRegister(1);
    ASSERT_TRUE(m_app.InitInstance(m_title));
    m_running = true;
    RunFor(200);
    // The register is read before the search below, because each SeedRandomBit call there
    // overwrites it.
    const std::uint32_t seeded = GetRandomBitRegister();
    const std::uint32_t now = m_platform->fakeClock().milliseconds();
    bool fromSystemClock = false;
    // The moment of seeding is not known, only that it lies between 0 and now. Each millisecond t
    // is tried as kSystemStart + t, turned into ticks and seeded; one match proves the system's
    // clock was the source.
    for (std::uint32_t t = 0; t <= now && !fromSystemClock; ++t) {
        SeedRandomBit(TicksFromMilliseconds(kSystemStart + t));
        fromSystemClock = GetRandomBitRegister() == seeded;
    }
    EXPECT_TRUE(fromSystemClock) << std::hex << seeded;
}

TEST_F(ProgramTest, TheAdultOptionsKeyPlaysOnInTheSameModule) {
    Start();
    m_title.GoToModule(3);
    RunFor(1000);
    ASSERT_EQ(m_title.CurrentModule(), 3);
    // Entering module 3 may have left flat frames of its own. Dropping them means a flat frame
    // found below can only come from the options key.
    m_platform->clearFrames();
    AdultKey();
    EXPECT_TRUE(m_running);
    EXPECT_EQ(m_title.CurrentModule(), 3);
    // The options went through the black stage and the module was entered again.
    const auto& frames = m_platform->frames();
    // The module number is 3 before and after, so the frames are the evidence here: one flat frame
    // on the way, and a last frame with more than one index, showing that the stage came back.
    EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), OneFlatColour));
    ASSERT_FALSE(frames.empty());
    EXPECT_FALSE(OneFlatColour(frames.back()));
}

TEST_F(ProgramTest, TheFixtureHearsEachSoundStartedWithItsChannel) {
    Start();
    // The hub's sounds from Start are dropped so that index 0 below is the first sound after
    // leaving it.
    ClearStartedSounds();
    m_title.GoToModule(2);
    RunFor(3000);
    ASSERT_EQ(m_title.CurrentModule(), 2);
    // The module's opening on a free channel, then its entry sound on channel 1.
    ASSERT_GE(StartedSounds().size(), 2u);
    // The full id is module x 1000 + item, so 2991 is item 991 of module 2. Its channel may be
    // whichever is free and is checked only for the range 1 to 8, while the entry sound must be
    // exactly on channel 1.
    EXPECT_EQ(StartedSounds()[0].id, 2991);
    EXPECT_GE(StartedSounds()[0].channel, 1);
    EXPECT_LE(StartedSounds()[0].channel, 8);
    EXPECT_EQ(StartedSounds()[1], (StartedSound{2990, 1}));
}

// Activities tell a mouse from a switch by the button being down when their callback runs, and
// track a press until its release.
TEST_F(ProgramTest, TheFixturesClickHoldsTheButtonWhileTheProgramRunsThenReleasesIt) {
    Start();
    m_title.GoToModule(2);
    RunFor(3000);
    // This is a reference into the module table, so changing PointClick changes what the running
    // program calls. The saved copy is put back before the result is checked.
    ModuleProcs& record = *ModuleRecord(2);
    const ModuleProcs saved = record;
    // At the click: IsMouseDown and the button down now; after a wait: the button down now.
    static std::vector<std::int16_t> seen;
    // The callback captures nothing and reaches the list because it is static. A static list also
    // outlives the test, so it is emptied for a repeated run in the same process.
    seen.clear();
    record.PointClick = [](Point16) -> std::int16_t {
        std::int16_t x = 0;
        std::int16_t y = 0;
        seen.push_back(IsMouseDown());
        seen.push_back(GetMousePos(&x, &y));
        // This wait has to outlast the 200 ms hold. The platform's look hook, set by
        // PressAndRelease, lets the button go while the callback is still waiting here, so the
        // readings are 1 and 1 before the wait and 0 after it.
        WaitTicks(30);
        seen.push_back(GetMousePos(&x, &y));
        return 1;
    };
    PressAndRelease({320, 240}, 200);
    record = saved;
    EXPECT_EQ(seen, (std::vector<std::int16_t>{1, 1, 0}));
}

TEST(ProgramPrinterTest, PrintsAcrossThePageByDefaultWhenThereIsAPrinter) {
    for (const bool printer : {true, false}) {
        SCOPED_TRACE(printer ? "a default printer" : "no printer");
        brel_test::TempHome home;
        platform::headless::HeadlessPlatform platform;
        auto key = platform::RegistryKey::create(platform::RegRoot::LocalMachine, kProductKey);
        key->setString("Resource Path", BREL_BUILD_DIR);
        if (printer) {
            // The printer is set before InitInstance, since the device mode is read straight after
            // it. With no default printer there must be no mode at all, rather than one with
            // another orientation.
            platform->printers().setDefaultPrinter(platform::PrinterEntry{"Hall", "QPRINT", "Hall"});
        }
        CGameTitle title;
        CBrelApp app;
        ASSERT_TRUE(app.InitInstance(title));
        const auto mode = platform::ApplicationDeviceMode();
        EXPECT_EQ(mode.has_value(), printer);
        if (mode) {
            EXPECT_EQ(mode->orientation, platform::PageOrientation::Landscape);
        }
        title.Shutdown();
    }
}

TEST_F(ProgramTest, CtrlDDoesNothing) {
    Start();
    CtrlKey('D');
    // A true answer means the program is still running after the key; the module check then shows
    // that it did not leave the hub either.
    EXPECT_TRUE(RunFor(300));
    EXPECT_EQ(m_title.CurrentModule(), 1);
}

TEST_F(ProgramTest, ASecondCopyBringsTheFirstToTheFrontAndWritesNothing) {
    // The test plays the first copy itself: it holds the instance lock under the program's name
    // and opens a window with the same title. The lock object has to stay alive until InitInstance
    // has been tried.
    auto first = platform::CreateInstanceLock("Quorra Tallisk");
    ASSERT_EQ(first.status, platform::InstanceLock::Status::Acquired);
    platform::WindowParams params;
    params.title = "Quorra Tallisk";
    params.visibility = platform::Visibility::Shown;
    const platform::WindowHandle firstWindow = platform::CreateWindow(params);
    // The fixture's constructor has already stored the resource path. Removing the registry file
    // makes its absence afterwards proof that the refused start wrote nothing.
    fs::remove(m_home.home() / "registry.txt");

    EXPECT_FALSE(m_app.InitInstance(m_title));
    ASSERT_EQ(m_platform->raised().size(), 1u);
    EXPECT_EQ(m_platform->raised()[0], firstWindow);
    EXPECT_FALSE(fs::exists(m_home.home() / "registry.txt"));
    // Passes when the folder is missing and also when it exists but is empty; only content in it
    // fails.
    EXPECT_FALSE(fs::exists(Root()) && !fs::is_empty(Root()));
    EXPECT_EQ(m_title.SpriteCache(), nullptr); // the engine never started
    EXPECT_EQ(CBrelApp::GetMainWindow(), platform::kNoWindow);
}

// A machine of its own with the program's data where it was built, for a test that makes and
// ends the application object itself.
struct Machine {
    // The members are constructed before this body runs, so the key goes into this machine's own
    // registry. Tests declare their CBrelApp after the Machine, so the application is destroyed
    // while the title and platform still exist.
    Machine() {
        platform::RegistryKey::create(platform::RegRoot::LocalMachine, kProductKey)
            ->setString("Resource Path", BREL_BUILD_DIR);
    }
    platform::headless::HeadlessPlatform platform;
    brel_test::TempHome home;
    CGameTitle title;
};

// The display must show at least 256 colours at once: 8 bits per pixel or more.
TEST(ProgramColourTest, FewerThan256ColoursEndStartUpWithTheMessage) {
    struct Case {
        platform::DisplayCaps display;
        bool runs;
    };
    // The 8-bit display is the lowest that must run; 4 bits give 16 colours and are refused. The
    // 16-bit case has no palette and must run too, so the depth decides and not the palette.
    const std::vector<Case> cases = {
        {{.palette = true, .sizePalette = 16, .numReserved = 16, .bitsPerPixel = 4}, false},
        {{.palette = true, .bitsPerPixel = 8}, true},
        {{.palette = false, .bitsPerPixel = 16}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.display.bitsPerPixel);
        Machine run;
        CBrelApp app;
        // The display is replaced before InitInstance because the check is part of starting up.
        run.platform->systemPalette() = platform::SystemPalette(c.display);
        EXPECT_EQ(app.InitInstance(run.title), c.runs);
        EXPECT_EQ(CBrelApp::GetMainWindow() != platform::kNoWindow, c.runs);
        if (c.runs) {
            EXPECT_TRUE(run.platform->boxes().empty());
            // What follows describes a refused start only: one message box, without an owner
            // because no main window exists yet.
            continue;
        }
        ASSERT_EQ(run.platform->boxes().size(), 1u);
        const platform::MessageBoxRequest& box = run.platform->boxes()[0].request;
        EXPECT_EQ(box.text, "This program requires a video mode capable of displaying at least "
                            "256 simultaneous colors");
        EXPECT_EQ(box.caption, "Quorra Tallisk");
        EXPECT_EQ(box.owner, platform::kNoWindow);
        EXPECT_EQ(box.icon, platform::MessageBoxIcon::Information);
        EXPECT_EQ(run.title.SpriteCache(), nullptr); // the engine never started
    }
}

// Around the stage kept at its own size: the frame's tile pattern on a screen wider than 640
// pixels, black on one that is not, seen in the window as the desktop composes it.
TEST(FrameTileTest, AroundTheStageTheFrameLaysItsTilesOnAWideScreenAndBlackOnANarrowOne) {
    struct Case {
        platform::ScreenSize screen;
        bool tiled;
    };
    // The second screen is as wide as the stage but 120 rows taller, so it still has room above
    // and below the stage in which black can be seen.
    const Case cases[] = {{{1024, 768}, true}, {{640, 600}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.width);
        Machine machine;
        machine.platform->setScreenSize(c.screen);
        // The /R argument keeps the stage at its own size, which leaves an area around it to look
        // at.
        machine.platform->process().setArguments({"/srv/root/brel", "/R"});
        CBrelApp app;
        ASSERT_TRUE(app.InitInstance(machine.title));
        // The passes give the window time to be created and painted; the exit code is of no
        // interest, hence the null pointer.
        for (int pass = 0; pass < 200; ++pass) {
            app.PumpMessage(nullptr);
        }
        const platform::WindowHandle frame = CBrelApp::GetMainWindow();
        const platform::Rect client = platform::GetClientRect(frame);
        ASSERT_EQ(client, (platform::Rect{0, 0, c.screen.width, c.screen.height}));
        std::vector<std::uint8_t> shown(static_cast<std::size_t>(client.width() * client.height()));
        platform::ComposeTopLevel(frame, client,
                                  {shown.data(), client.width(), client.height(), client.width()});
        const auto at = [&](int x, int y) {
            return shown[static_cast<std::size_t>(y * client.width() + x)];
        };
        // The tile: a teal diamond's quarter in each corner, deep blue, a light blue star in the
        // middle; the same every 32 pixels.
        const std::uint8_t teal = 6;
        const std::uint8_t deepBlue = 4;
        const std::uint8_t lightBlue = 9;
        const int below = client.height() - 20; // under the stage, left of the middle
        struct Probe {
            int x, y;
            std::uint8_t index;
        };
        // The probes all lie in the rows above the stage, which begins at row 144 on the wide
        // screen and row 60 on the narrow one. Probes one and seven tiles along check that the
        // pattern repeats every 32 pixels.
        for (const Probe& p : {Probe{0, 0, teal}, Probe{8, 8, deepBlue}, Probe{16, 16, lightBlue},
                               Probe{32 + 16, 16, lightBlue}, Probe{7 * 32 + 8, 8, deepBlue},
                               Probe{0, 32, teal}}) {
            EXPECT_EQ(at(p.x, p.y), c.tiled ? p.index : 0) << p.x << "," << p.y;
        }
        // On the wide screen below is 748 and 748 % 32 is 12, so the pixel under the stage must
        // equal the one at row 12. This shows that the tiles are laid from the window's corner and
        // do not start afresh below the stage.
        EXPECT_EQ(at(16, below), c.tiled ? at(16, below % 32) : 0);
    }
}

TEST_F(ProgramTest, TheExitNoticeGoesOnlyToAnExistingLauncherAndOnlyFromTheExitCommand) {
    struct Case {
        const char* name;
        bool launcherWindow;
        bool exitCommand; // Ctrl+X, else the engine's own quit (the hub's exit sign)
        int notices;
    };
    const std::vector<Case> cases = {
        {"Ctrl+X with the launcher's window", true, true, 1},
        {"Ctrl+X without it", false, true, 0},
        {"the engine's quit", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own home, platform, title and application, so no window, setting or
        // queued message carries over into the next count.
        brel_test::TempHome home;
        platform::headless::HeadlessPlatform platform;
        auto key = platform::RegistryKey::create(platform::RegRoot::LocalMachine, kProductKey);
        key->setString("Resource Path", BREL_BUILD_DIR);
        CGameTitle title;
        CBrelApp app;
        int notices = 0;
        if (c.launcherWindow) {
            platform::WindowParams params;
            params.title = "TVFLauncher";
            params.proc = [&](const platform::Message& m) -> std::int64_t {
                // Only a command with exactly these two parameters counts as the notice. Other
                // messages go to the default procedure, so ordinary window traffic leaves the
                // count alone.
                if (m.message == platform::WM_COMMAND && m.wParam == 666 && m.lParam == 0) {
                    ++notices;
                }
                return platform::DefWindowProc(m);
            };
            platform::CreateWindow(params);
        }
        ASSERT_TRUE(app.InitInstance(title));
        int exitCode = -1;
        for (int i = 0; i < 20; ++i) {
            app.PumpMessage(&exitCode);
        }
        if (c.exitCommand) {
            platform->keyDown(platform::VK_CONTROL);
            platform->pressKey('X');
        } else {
            title.Quit();
        }
        int passes = 0;
        // The limit of 1000 passes turns a program that does not end into a failed IsRunning check
        // instead of a test that hangs.
        while (app.PumpMessage(&exitCode) && ++passes < 1000) {
        }
        EXPECT_EQ(title.IsRunning(), 0);
        // The notice is posted to the launcher's window; take what is left in the queue.
        platform::Message message;
        while (platform::PeekMessage(message, platform::kNoWindow, 0, 0, platform::Peek::Remove)) {
            platform::DispatchMessage(message);
        }
        EXPECT_EQ(notices, c.notices);
    }
}

TEST_F(ProgramTest, AFailureInAnEngineEntryIsReportedOnceAndEndsTheProgram) {
    ModuleProcs& hub = *ModuleRecord(1);
    const ModuleProcs saved = hub;
    // The failing Idle is in place before Start, so it strikes while the hub opens. RunFor catches
    // only CZebExceptionBase, so m_failed also shows that the pump turned this runtime_error into
    // the engine's own type.
    hub.Idle = [] { throw std::runtime_error("broken idle"); };
    Start();
    // Put back before the checks, because a failing ASSERT_EQ leaves the test at once and the
    // broken entry would stay in the table.
    hub = saved;
    EXPECT_TRUE(m_failed);
    ASSERT_EQ(m_platform->boxes().size(), 1u);
    EXPECT_EQ(m_platform->boxes()[0].request.text, "UNHANDELED EXCEPTION IN TARVIX!");
}

// A failure ends the run loop with the window still open; closing it at the end shuts the
// engine down, and a second failure there (the module's leaving reading from a disc that is
// gone) is reported and the program still ends, storing its settings.
TEST(ProgramEndTest, AFailureWhileClosingAfterAFailureStillEndsTheProgramWhole) {
    // Declared outside the inner block so that the message boxes and the registry can still be
    // read once the application object is gone.
    Machine machine;
    ModuleProcs& hub = *ModuleRecord(1);
    const ModuleProcs saved = hub;
    static bool idleFailed;
    static bool exitFailed;
    idleFailed = exitFailed = false;
    {
        CBrelApp app;
        ASSERT_TRUE(app.InitInstance(machine.title));
        hub.Idle = [] {
            // The exchange sets the flag and gives its old value: false at the first call, which
            // throws, and true afterwards, when the entry does nothing. Each entry therefore fails
            // once, which makes two boxes in all.
            if (!std::exchange(idleFailed, true)) {
                throw std::runtime_error("broken idle");
            }
        };
        hub.Exit = [] {
            if (!std::exchange(exitFailed, true)) {
                throw std::runtime_error("broken exit");
            }
        };
        EXPECT_EQ(app.Run(), CBrelApp::kFailureExitCode);
        ASSERT_NE(CBrelApp::GetMainWindow(), platform::kNoWindow);
        // The value is deleted after the first failure, so finding it again at the end proves that
        // it was stored while closing.
        platform::RegistryKey::open(platform::RegRoot::LocalMachine, kGeneralKey)
            ->deleteValue("Current User");
    }
    // The application was destroyed at the brace above, and that called the failing Exit.
    // Restoring the record any earlier would take the second failure out of the test.
    hub = saved;
    EXPECT_TRUE(exitFailed);
    EXPECT_EQ(machine.platform->boxes().size(), 2u);
    EXPECT_EQ(platform::RegistryKey::open(platform::RegRoot::LocalMachine, kGeneralKey)
                  ->queryString("Current User")
                  .value_or(""),
              "Guest");
}

TEST_F(ProgramTest, OnAWideScreenTheStageKeepsItsSizeCentredWhenAsked) {
    m_platform->setScreenSize({1024, 768});
    m_platform->process().setArguments({"/srv/root/brel", "/R"});
    Start();
    const platform::WindowHandle frame = CBrelApp::GetMainWindow();
    EXPECT_EQ(platform::GetClientRect(frame), (platform::Rect{0, 0, 1024, 768}));
    const CapturedFrame& shown = LastWholeStage();
    EXPECT_EQ(shown.window, frame);
    // The stage is centred: (1024 - 640) / 2 = 192 across and (768 - 480) / 2 = 144 down.
    EXPECT_EQ(shown.offset, (platform::Point{192, 144}));
    const auto& state = m_platform->topLevelStates().at(frame.value);
    EXPECT_TRUE(state.fullScreen);
}

TEST(MainFrameTest, StageLayoutAndWinG) {
    // A null pointer means that the setting is not written at all, which differs from writing an
    // empty one. The cases show that one source saying off, in any mixture of case, is enough even
    // when the other says on.
    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        const char* registryAutoResize;
        const char* iniAutoResize;
        const char* registryWinG;
        const char* iniWinG;
        CMainFrame::StageLayout layout;
        bool winG;
    };
    using Layout = CMainFrame::StageLayout;
    // clang-format off
    const std::vector<Case> cases = {
        {"nothing set", {"/opt/brel/brel"}, nullptr, nullptr, nullptr, nullptr,
         Layout::Scaled, true},
        {"a program path holding /r and /w is not an argument", {"/srv/www/root/brel"},
         nullptr, nullptr, nullptr, nullptr, Layout::Scaled, true},
        {"/R and /w among the arguments", {"brel", "/R", "/w"}, nullptr, nullptr, nullptr,
         nullptr, Layout::OwnSize, false},
        {"registry off, any case", {"brel"}, "off", nullptr, "oFF", nullptr, Layout::OwnSize,
         false},
        {"registry on, ini off", {"brel"}, "ON", "OFF", "ON", "Off", Layout::OwnSize, false},
        {"ini on", {"brel"}, nullptr, "ON", nullptr, "on", Layout::Scaled, true},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new home and platform for each case, since registry and ini values would otherwise
        // remain for the next.
        brel_test::TempHome home;
        platform::headless::HeadlessPlatform platform;
        platform->process().setArguments(c.arguments);
        auto key =
            platform::RegistryKey::create(platform::RegRoot::LocalMachine, "Software\\Vornel");
        // Both settings follow the same path: the name goes with its registry value and its ini
        // value, and each is written only where the case gives one.
        for (const auto& [name, inRegistry, inIni] :
             {std::tuple{"AUTORESIZE", c.registryAutoResize, c.iniAutoResize},
              std::tuple{"WING", c.registryWinG, c.iniWinG}}) {
            if (inRegistry != nullptr) {
                key->setString(name, inRegistry);
            }
            if (inIni != nullptr) {
                platform::WritePrivateProfileString("COMMON", name, inIni, "VORNEL.INI");
            }
        }
        EXPECT_EQ(CMainFrame::ChooseLayout(), c.layout);
        EXPECT_EQ(CMainFrame::WinGAllowed(), c.winG);
    }
}

TEST(MainFrameTest, Placement) {
    using Layout = CMainFrame::StageLayout;
    struct Case {
        Layout layout;
        std::int32_t screenWidth, screenHeight;
        platform::Point view;
        std::int32_t width, height;
    };
    // Scaled keeps the stage's own 640 by 480 at the origin whatever the screen. OwnSize takes the
    // screen's size and centres the view, rounding down: (1025 - 640) / 2 gives 192. On a screen
    // smaller than the stage the size stays 640 by 480 and the offset stays 0 instead of going
    // negative.
    const std::vector<Case> cases = {
        {Layout::Scaled, 1920, 1080, {0, 0}, 640, 480},
        {Layout::OwnSize, 1920, 1080, {640, 300}, 1920, 1080},
        {Layout::OwnSize, 1025, 769, {192, 144}, 1025, 769},
        {Layout::OwnSize, 640, 480, {0, 0}, 640, 480},
        {Layout::OwnSize, 320, 200, {0, 0}, 640, 480},
    };
    for (const Case& c : cases) {
        const auto place = CMainFrame::Place(c.layout, 640, 480, c.screenWidth, c.screenHeight);
        EXPECT_EQ(place.view, c.view) << c.screenWidth;
        EXPECT_EQ(place.width, c.width);
        EXPECT_EQ(place.height, c.height);
    }
}

} // namespace
} // namespace shelltest
