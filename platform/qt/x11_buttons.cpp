#include "platform/qt/x11_buttons.h"

#include <QGuiApplication>

// After Qt: the X11 headers define macros that clash with Qt's names.
#include <X11/Xlib.h>

namespace platform::qt {

bool X11ButtonsSwapped() {
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) {
        return false;
    }
    unsigned char map[5] = {};
    return XGetPointerMapping(display, map, 5) >= 3 && map[0] == 3;
}

} // namespace platform::qt
