#include "shell/brel_app.h"

#include <cassert>

namespace {

CBrelApp* theApp = nullptr;

} // namespace

CBrelApp::CBrelApp() {
    theApp = this;
}

CBrelApp::~CBrelApp() {
    if (theApp == this) {
        theApp = nullptr;
    }
}

CAppSettings& CBrelApp::GetSettings() {
    assert(theApp != nullptr);
    return theApp->m_settings;
}

platform::WindowHandle CBrelApp::GetMainWindow() {
    return theApp != nullptr ? theApp->m_mainWindow : platform::kNoWindow;
}
