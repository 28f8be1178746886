/*
 * Starts the program, feeds its messages to the windows and shuts it down. RunProgram calls
 * InitInstance and, if that succeeds, Run, which repeats PumpMessage until the quit message or an
 * exception. The static members have no object of their own and reach the application through
 * theApp, which the constructor sets and the destructor clears. Quit only posts a close request,
 * so the loop has to keep running for the window to act on it.
 */
#include "shell/brel_app.h"

#include "engine/exceptions.h"
#include "platform/display.h"
#include "platform/file.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/printer.h"
#include "platform/registry.h"
#include "platform/window.h"
#include "shell/dialog_colors.h"
#include "shell/game_title.h"
#include "shell/main_frame.h"
#include "shell/tarvix_view.h"

#include <cassert>

namespace {

CBrelApp* theApp = nullptr;

constexpr const char* kMakerName = "Vornel";
constexpr std::uint32_t kDialogTextColor = 0x00000000; // black
constexpr const char* kTooFewColours =
    "This program requires a video mode capable of displaying at least 256 simultaneous colors";

} // namespace

CBrelApp::CBrelApp() {
    theApp = this;
}

// The frame goes first, while theApp and the settings still exist for code that runs as the window
// closes. The comparison keeps this destructor from clearing another object's registration.
CBrelApp::~CBrelApp() {
    m_frame.reset();
    if (theApp == this) {
        theApp = nullptr;
    }
}

bool CBrelApp::AnotherCopyRuns(const char* title) {
    auto lock = platform::CreateInstanceLock(title);
    if (lock.status != platform::InstanceLock::Status::HeldElsewhere) {
        // Without a lock the program runs unprotected.
        m_instanceLock = std::move(lock.lock);
        return false;
    }
    // The other copy may have no window yet; this copy still ends, just without bringing anything
    // forward.
    const platform::WindowHandle running = platform::FindWindow(title);
    if (running) {
        platform::SetForegroundWindow(running);
    }
    return true;
}

void CBrelApp::RegisterInstallation(CGameTitle& title) {
    const std::string key = std::string("Software\\") + kMakerName + "\\" + title.GetTitle() +
                            "\\" + title.GetVersionString();
    // This file serves as the probe for a usable resource folder, both for the stored path and for
    // the program's own folder.
    const std::string moduleZero = std::string(title.GetShortName()) + "0.res";
    auto product = platform::RegistryKey::open(platform::RegRoot::LocalMachine, key);
    if (product) {
        if (const auto stored = product->queryString("Resource Path")) {
            if (platform::fileExists(*stored + "\\" + moduleZero)) {
                return;
            }
        }
    }
    std::string folder = platform::GetProgramFolder();
    // A folder without the probe file is not recorded, so the registry stays as it was.
    if (folder.empty() || !platform::fileExists(folder + moduleZero)) {
        return;
    }
    folder.pop_back(); // the engine adds its own separator
    // A key that exists but names a wrong folder is reused and its value replaced. If no key can
    // be created, nothing is written and start-up goes on.
    if (!product) {
        product = platform::RegistryKey::create(platform::RegRoot::LocalMachine, key);
    }
    if (product) {
        product->setString("Resource Path", folder);
    }
}

bool CBrelApp::InitInstance(CGameTitle& title) {
    if (AnotherCopyRuns(title.GetTitle())) {
        return false;
    }
    m_settings.SetProfileNames({kMakerName, title.GetTitle()});
    RegisterInstallation(title);
    // Defaults come before Load, so they cannot overwrite stored values; the profile names are set
    // earlier still, because they say whose settings to load.
    m_settings.SetDefaults();
    m_settings.Load();

    // Eight bits per pixel give 2^8 = 256 colours; a 4-bit display has 16 and ends the program
    // here.
    if (platform::TheSystemPalette().GetDeviceCaps(platform::DeviceCap::BitsPixel) < 8) {
        platform::MessageBox(platform::kNoWindow, kTooFewColours, title.GetTitle(),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return false;
    }

    SetDialogBkColor(title.GetDialogColor(), kDialogTextColor);

    // The filter captures this object, so it must not be called after the object is gone. It is
    // installed before the frame exists, which is one reason PreTranslateMessage tests m_frame.
    title.SetMessageFilter([this](const platform::Message& message) {
        return PreTranslateMessage(message);
    });
    m_frame = std::make_unique<CMainFrame>(title);
    if (!m_frame->Create()) {
        return false;
    }
    PrintLandscapeByDefault();
    return true;
}

void CBrelApp::PrintLandscapeByDefault() {
    if (!platform::GetDefaultPrinter()) {
        return;
    }
    // Starts from the application's present printer settings, so only the orientation changes;
    // default values are used when there are none.
    platform::DeviceMode mode = platform::ApplicationDeviceMode().value_or(platform::DeviceMode{});
    mode.orientation = platform::PageOrientation::Landscape;
    platform::SetApplicationDeviceMode(mode);
}

void CBrelApp::RefreshMainWindow() {
    if (theApp == nullptr || theApp->m_frame == nullptr) {
        return;
    }
    if (CTarvixView* view = theApp->m_frame->View()) {
        platform::SetFocus(view->Window());
    }
    const platform::WindowHandle main = theApp->m_frame->Window();
    platform::InvalidateRect(main, nullptr, false);
    platform::InvalidateRect(main, nullptr, true);
    // Paints now instead of waiting until the message queue is empty.
    platform::UpdateWindow(main);
}

bool CBrelApp::PreTranslateMessage(const platform::Message& message) {
    return m_frame != nullptr && m_frame->TranslateAccelerator(message);
}

bool CBrelApp::PumpMessage(int* exitCode) {
    platform::Message message;
    // GetMessage answers false for the quit message, whose wParam carries the exit code. Callers
    // that do not need the code may pass null.
    if (!platform::GetMessage(message, platform::kNoWindow, 0, 0)) {
        if (exitCode != nullptr) {
            *exitCode = static_cast<int>(message.wParam);
        }
        return false;
    }
    // A key taken as an accelerator must not also be dispatched, or the focused window would
    // handle it a second time.
    if (!PreTranslateMessage(message)) {
        platform::TranslateMessage(message);
        platform::DispatchMessage(message);
    }
    return true;
}

int CBrelApp::RunProgram(CGameTitle& title) {
    try {
        // A refused start answers 0, as a normal end can; only an exception gives
        // kFailureExitCode.
        if (!InitInstance(title)) {
            return 0;
        }
    } catch (CZebExceptionBase& failure) {
        failure.Report();
        return kFailureExitCode;
    }
    return Run();
}

int CBrelApp::Run() {
    int exitCode = 0;
    // The try surrounds the whole loop, so the first framework exception is reported and ends the
    // program instead of resuming with the next message.
    try {
        while (PumpMessage(&exitCode)) {
        }
    } catch (CZebExceptionBase& failure) {
        failure.Report();
        return kFailureExitCode;
    }
    return exitCode;
}

void CBrelApp::Quit() {
    // Once the lock is released, a new copy can start even while this one is still closing.
    m_instanceLock.reset();
    m_settings.Save();
    const platform::WindowHandle main = GetMainWindow();
    if (main) {
        platform::PostMessage(main, platform::WM_CLOSE, 0, 0);
    }
}

void CBrelApp::OnExitCommand() {
    if (theApp != nullptr) {
        theApp->Quit();
    }
    // The launcher is told even when there is no application object to quit.
    const platform::WindowHandle launcher = platform::FindWindow(kLauncherWindowTitle);
    if (launcher) {
        platform::PostMessage(launcher, platform::WM_COMMAND, kExitNoticeCommand, 0);
    }
}

CAppSettings& CBrelApp::GetSettings() {
    assert(theApp != nullptr);
    return theApp->m_settings;
}

platform::WindowHandle CBrelApp::GetMainWindow() {
    if (theApp == nullptr || theApp->m_frame == nullptr) {
        return platform::kNoWindow;
    }
    const platform::WindowHandle window = theApp->m_frame->Window();
    // The frame object can outlive its window, so the handle is checked before it is handed out.
    return platform::IsWindow(window) ? window : platform::kNoWindow;
}
