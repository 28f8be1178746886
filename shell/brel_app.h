// The application object: owns the product settings and runs the program.
#pragma once

#include "platform/messages.h"
#include "shell/settings_store.h"

// The one application object. Its constructor makes it the object GetSettings answers for.
class CBrelApp {
public:
    CBrelApp();
    ~CBrelApp();
    CBrelApp(const CBrelApp&) = delete;
    CBrelApp& operator=(const CBrelApp&) = delete;

    // The product settings of the one application object (which must exist). Readers load
    // them first when they are not loaded yet (CAppSettings::Loaded).
    static CAppSettings& GetSettings();
    // The program's main window; kNoWindow when there is no application object or window.
    static platform::WindowHandle GetMainWindow();

private:
    CAppSettings m_settings;
    platform::WindowHandle m_mainWindow;
};
