// The desktop's swapped-button setting and keyboard lock lights where the X server holds them.
#pragma once

namespace platform::qt {

// Whether the X server's pointer mapping makes the physical left button report as the right one
// (a left-handed mouse). False when Qt does not run on X11.
bool X11ButtonsSwapped();

// The keyboard's CapsLock and NumLock lights; false when Qt does not run on X11 or the server
// has no such indicators.
struct LockStates {
    bool known{false};
    bool capsLock{false};
    bool numLock{false};
};
LockStates X11LockStates();

} // namespace platform::qt
