// What a person sees on the desktop: the whole program on the Qt back end (offscreen), with the
// headless back end's fake clock and sound so it plays as the headless tests play it, and the
// window's own pixels, grabbed from the widget, compared with the stage through the palette.
#include "engine/engine.h"
#include "engine/exceptions.h"
#include "media/dib.h"
#include "media/stage_dib.h"
#include "platform/display.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_backend.h"
#include "platform/messages.h"
#include "platform/qt/qt_backend.h"
#include "platform/registry.h"
#include "platform/temp_home.h"
#include "platform/window.h"
#include "qt_test_support.h"
#include "shell/adult_sheet.h"
#include "shell/brel_app.h"
#include "shell/game_title.h"
#include "shell/name_picker.h"

#include <QCoreApplication>
#include <QPushButton>
#include <filesystem>
#include <sstream>

namespace shelltest {
namespace {

// The desktop back end on a fake clock that moves on at each look at an empty queue, with the
// test back end's sound devices on the same clock.
class FakeTimeQtBackend : public platform::qt::QtBackend {
public:
    platform::Clock& clock() override { return m_clock; }
    platform::AudioHost& audioHost() override { return m_audio; }
    platform::headless::FakeClock& fakeClock() { return m_clock; }

private:
    void pumpEvents() override {
        m_clock.advance(1);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    void waitForEvents(std::uint32_t timeoutMs) override {
        if (timeoutMs != platform::kWaitForever) {
            m_clock.advance(timeoutMs);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    platform::headless::FakeClock m_clock;
    platform::headless::HeadlessAudio m_audio{m_clock};
};

class WindowPictureTest : public ::testing::Test {
protected:
    WindowPictureTest() {
        // A runtime folder of its own, so tests running side by side are separate programs.
        const std::filesystem::path run = m_home.root() / "run";
        std::filesystem::create_directory(run);
        std::filesystem::permissions(run, std::filesystem::perms::owner_all);
        m_backend.setRuntimeFolder(run.string());
        CBrelApp::GetSettings().SetProfileNames({"Vornel", "Quorra Tallisk"});
        CBrelApp::GetSettings().SetDefaults();
        m_title.ResetGameBlock();
        auto key = platform::RegistryKey::create(platform::RegRoot::LocalMachine,
                                                 "Software\\Vornel\\Quorra Tallisk\\1.15");
        EXPECT_EQ(key->setString("Resource Path", BREL_BUILD_DIR), platform::RegStatus::Ok);
    }

    bool RunFor(std::uint32_t ms) {
        const std::uint32_t until = m_backend.fakeClock().milliseconds() + ms;
        while (m_running && m_backend.fakeClock().milliseconds() < until) {
            try {
                m_running = m_app.PumpMessage(nullptr);
            } catch (const CZebExceptionBase&) {
                m_running = false;
            }
        }
        return m_running;
    }
    void StartUp() {
        ASSERT_TRUE(m_app.InitInstance(m_title));
        m_running = true;
    }
    // Runs until the name picker is up (the opening is over), then signs in with Enter.
    void SignIn() {
        for (int waited = 0; waited < 250 && CNamePicker::Current() == nullptr; ++waited) {
            RunFor(100);
        }
        ASSERT_NE(CNamePicker::Current(), nullptr);
        PressKey(platform::VK_RETURN);
        RunFor(1000);
    }
    // Another window takes the desktop's activation and gives it back, as when the window
    // first shows under a window manager or a dialog over it closes.
    void Reactivate() {
        platform::qt::StageWindow* window = m_backend.stageWindow(CBrelApp::GetMainWindow());
        ASSERT_NE(window, nullptr);
        {
            QWidget other;
            other.show();
            other.activateWindow();
            RunFor(200);
            ASSERT_FALSE(window->isActiveWindow());
        }
        window->activateWindow();
        RunFor(200);
        ASSERT_TRUE(window->isActiveWindow());
    }
    void PressKey(std::uint32_t key) {
        m_backend.hostKey(key, platform::KeyAction::Down);
        m_backend.hostKey(key, platform::KeyAction::Up);
    }
    // Ctrl+Shift+A, then the time the options and the module's entry take.
    void AdultKey() {
        m_backend.hostKey(platform::VK_CONTROL, platform::KeyAction::Down);
        m_backend.hostKey(platform::VK_SHIFT, platform::KeyAction::Down);
        PressKey('A');
        RunFor(100);
        m_backend.hostKey(platform::VK_SHIFT, platform::KeyAction::Up);
        m_backend.hostKey(platform::VK_CONTROL, platform::KeyAction::Up);
        RunFor(3000);
    }

    // A click on the back button in the stage's bottom-left corner, and the way home.
    void BackButton() {
        const platform::WindowHandle frame = CBrelApp::GetMainWindow();
        m_backend.hostMouseButton(frame, {20, 455}, platform::MouseButton::Left,
                                  platform::ButtonAction::Down);
        m_backend.hostMouseButton(frame, {20, 455}, platform::MouseButton::Left,
                                  platform::ButtonAction::Up);
        RunFor(3000);
    }

    // Where the window shows something else than the stage through the system palette, or
    // black bars beside it: empty when it shows exactly that.
    std::string WhereTheWindowDiffers() {
        platform::qt::StageWindow* window = m_backend.stageWindow(CBrelApp::GetMainWindow());
        if (window == nullptr) {
            return "no desktop window";
        }
        const QImage shown = window->grab().toImage();
        const CStageDib* stage = m_title.StageSurface();
        const platform::PaletteEntries& palette = platform::TheSystemPalette().Entries();
        const QRect place = window->stageRect();
        if (place.isEmpty() || stage == nullptr) {
            return "no stage shown";
        }
        // The view's place in the frame's client area, which the widget shows scaled in place.
        const platform::Point view = m_backend.windows().offsetInTopLevel(m_title.StageView());
        const int clientWidth = window->clientImage().width();
        const int clientHeight = window->clientImage().height();
        const int width = stage->Width();
        const int height = stage->Height();
        std::ostringstream differences;
        int count = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const platform::PaletteEntry& want = palette[stage->GetPixelXY(x, y)];
                const int wx =
                    place.left() + (2 * (view.x + x) + 1) * place.width() / (2 * clientWidth);
                const int wy =
                    place.top() + (2 * (view.y + y) + 1) * place.height() / (2 * clientHeight);
                const QRgb got = shown.pixel(wx, wy);
                if (qRgb(want.red, want.green, want.blue) != (got | 0xFF000000u) && ++count <= 3) {
                    differences << "stage " << x << "," << y << " shows " << std::hex << got
                                << " for " << qRgb(want.red, want.green, want.blue) << std::dec
                                << "; ";
                }
            }
        }
        for (const QPoint bar : {QPoint(0, 0), QPoint(shown.width() - 1, shown.height() - 1)}) {
            if (!place.contains(bar) && (shown.pixel(bar) & 0xFFFFFFu) != 0) {
                differences << "the bar at " << bar.x() << "," << bar.y() << " is not black; ";
            }
        }
        if (count > 0) {
            differences << count << " stage pixels differ";
        }
        return differences.str();
    }

    FakeTimeQtBackend m_backend;
    platform::ScopedBackend m_installed{m_backend};
    brel_test::TempHome m_home;
    CGameTitle m_title;
    CBrelApp m_app;
    bool m_running{false};
};

TEST_F(WindowPictureTest, TheFirstFramesOfAFirstStartShowTheStage) {
    StartUp();
    RunFor(100);
    Reactivate();
    for (const std::uint32_t ms : {100u, 400u, 1500u, 3000u, 6000u}) {
        RunFor(ms);
        EXPECT_EQ(WhereTheWindowDiffers(), "") << "after " << ms << " ms more";
    }
    SignIn();
    EXPECT_EQ(WhereTheWindowDiffers(), "") << "on the hub after signing in";
}

TEST_F(WindowPictureTest, TheHubShowsWholeAfterAFadeAndAfterTheAdultOptionsFromAnActivity) {
    StartUp();
    SignIn();
    m_title.GoToModule(2);
    RunFor(3000);
    ASSERT_EQ(m_title.CurrentModule(), 2);
    EXPECT_EQ(WhereTheWindowDiffers(), "") << "in the activity after its fade";

    struct Case {
        const char* name;
        std::function<void(CAdultSheet&)> close;
    };
    const Case cases[] = {
        {"Play", [](CAdultSheet& sheet) { Click(Find<QPushButton>(&sheet, "1")); }},
        {"Escape", [](CAdultSheet& sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); }},
    };
    platform::qt::StageWindow* window = m_backend.stageWindow(CBrelApp::GetMainWindow());
    for (const Case& c : cases) {
        // The sheet takes the desktop's activation while it is up and gives it back as it
        // closes, as a window manager does.
        WhenShown<CAdultSheet>([&c, window](CAdultSheet& sheet) {
            sheet.activateWindow();
            QCoreApplication::processEvents();
            c.close(sheet);
            window->activateWindow();
            QCoreApplication::processEvents();
        });
        AdultKey();
        ASSERT_TRUE(m_running) << c.name;
        EXPECT_EQ(WhereTheWindowDiffers(), "") << "in the activity after closing with " << c.name;
        BackButton();
        EXPECT_EQ(m_title.CurrentModule(), 1) << c.name;
        EXPECT_EQ(WhereTheWindowDiffers(), "") << "on the hub after closing with " << c.name;
        m_title.GoToModule(2);
        RunFor(3000);
    }
}

// With the stage kept at its own size on a screen wider than it, the frame's tiles lie around it.
TEST_F(WindowPictureTest, AroundTheStageAtItsOwnSizeTheWindowShowsTheFramesTiles) {
    ASSERT_GT(platform::GetSystemMetrics(platform::SM_CXSCREEN), 640);
    m_backend.process().setArguments({"/srv/root/brel", "/R"});
    StartUp();
    RunFor(2000);
    EXPECT_EQ(WhereTheWindowDiffers(), "");
    const QImage shown =
        m_backend.stageWindow(CBrelApp::GetMainWindow())->grab().toImage();
    struct Probe {
        int x, y;
        QRgb colour;
    };
    const QRgb teal = qRgb(0, 128, 128);
    const QRgb deepBlue = qRgb(0, 0, 128);
    const QRgb lightBlue = qRgb(166, 202, 240);
    for (const Probe& p : {Probe{0, 0, teal}, Probe{8, 8, deepBlue}, Probe{16, 16, lightBlue},
                           Probe{48, 16, lightBlue}, Probe{16, 48, lightBlue},
                           // The last whole tile, beyond the stage's bottom-right corner.
                           Probe{(shown.width() / 32 - 1) * 32 + 16,
                                 (shown.height() / 32 - 1) * 32 + 16, lightBlue}}) {
        EXPECT_EQ(shown.pixel(p.x, p.y) | 0xFF000000u, p.colour) << p.x << "," << p.y;
    }
}

} // namespace
} // namespace shelltest
