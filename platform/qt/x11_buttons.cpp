/*
 * Reads the keyboard lights and the pointer mapping from the X server over the connection Qt
 * already has. X11Display gives null when Qt runs on another platform, and both public functions
 * then answer with their defaults.
 */
#include "platform/qt/x11_buttons.h"

#include <QGuiApplication>

// After Qt: the X11 headers define macros that clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/XKBlib.h>

namespace platform::qt {

namespace {

Display* X11Display() {
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    return x11 != nullptr ? x11->display() : nullptr;
}

bool IndicatorOn(Display* display, const char* name, bool& known) {
    // True looks the name up without creating it, so an unknown one gives None. known is only
    // cleared here, so one missing light makes both states count as unknown.
    const Atom atom = XInternAtom(display, name, True);
    Bool on = False;
    if (atom == None || !XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr)) {
        known = false;
        return false;
    }
    return on == True;
}

} // namespace

LockStates X11LockStates() {
    LockStates states;
    Display* display = X11Display();
    if (display == nullptr) {
        return states;
    }
    states.known = true;
    states.capsLock = IndicatorOn(display, "Caps Lock", states.known);
    states.numLock = IndicatorOn(display, "Num Lock", states.known);
    return states;
}

bool X11ButtonsSwapped() {
    Display* display = X11Display();
    if (display == nullptr) {
        return false;
    }
    unsigned char map[5] = {};
    // The call returns the number of physical buttons; map[0] is what the first one reports as,
    // and 3 is X's right button.
    return XGetPointerMapping(display, map, 5) >= 3 && map[0] == 3;
}

} // namespace platform::qt
