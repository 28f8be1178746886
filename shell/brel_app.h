// The application object: owns the product settings and the single-instance lock, starts the
// program (settings, main frame, game view and engine) and runs its message loop.
//
// Start-up order: the single-instance test comes first, so a second copy brings the running
// copy's window to the front and ends before it reads or writes anything. Then the product
// settings, the colour test, and the main frame whose view starts the engine.
#pragma once

#include "platform/instance.h"
#include "platform/messages.h"
#include "shell/settings_store.h"

#include <memory>

class CGameTitle;
class CMainFrame;

class CBrelApp {
public:
    // The exit notice: command 666 posted to a top-level window with this title.
    static constexpr const char* kLauncherWindowTitle = "TVFLauncher";
    static constexpr std::uint32_t kExitNoticeCommand = 666;
    // What Run answers after a failure ended the program.
    static constexpr int kFailureExitCode = 1;

    // Makes this the one application object; nothing is read or started yet.
    CBrelApp();
    // Closes the main window if it is still open; the settings save themselves.
    ~CBrelApp();
    CBrelApp(const CBrelApp&) = delete;
    CBrelApp& operator=(const CBrelApp&) = delete;

    // Start-up for the game title object. False ends the program (another copy runs, the
    // display shows fewer than 256 colours, or the main window cannot be made).
    bool InitInstance(CGameTitle& title);
    // The whole program: InitInstance, then Run. Answers the exit code.
    int RunProgram(CGameTitle& title);
    // The message loop, until the main window closes; the last handler of the framework's
    // exceptions. Answers the exit code.
    int Run();
    // One message taken, offered to the accelerators and dispatched; false once the loop is to
    // end (the quit message). A framework exception passes through.
    bool PumpMessage(int* exitCode);
    // Releases the single-instance lock, saves the settings and asks the main window to close.
    void Quit();

    // The product settings of the one application object (which must exist). Readers load
    // them first when they are not loaded yet (CAppSettings::Loaded).
    static CAppSettings& GetSettings();
    // The program's main window; kNoWindow when there is no application object or window.
    static platform::WindowHandle GetMainWindow();
    // Gives the keyboard focus to the game view and redraws the main window at once.
    static void RefreshMainWindow();
    // The main frame's exit command: Quit, then the exit notice to the network launcher's
    // window when one exists.
    static void OnExitCommand();

private:
    // Another copy holds the lock: brings its window to the front. True when this copy is to
    // end.
    bool AnotherCopyRuns(const char* title);
    // Writes where the resource files are for an installation that has not said so yet (or
    // names a folder without them), as an installer would: the program file's folder.
    void RegisterInstallation(CGameTitle& title);
    bool PreTranslateMessage(const platform::Message& message);
    // When the system has a printer, the application's printer settings print across the page.
    static void PrintLandscapeByDefault();

    CAppSettings m_settings;
    std::unique_ptr<platform::InstanceLock> m_instanceLock;
    std::unique_ptr<CMainFrame> m_frame;
};
