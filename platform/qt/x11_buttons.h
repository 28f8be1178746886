// The desktop's swapped-button setting where the X server holds it.
#pragma once

namespace platform::qt {

// Whether the X server's pointer mapping makes the physical left button report as the right one
// (a left-handed mouse). False when Qt does not run on X11.
bool X11ButtonsSwapped();

} // namespace platform::qt
