/*
 * Forwards the free time calls to the installed back end's clock, so one must be installed first.
 */
#include "platform/clock.h"

#include "platform/backend.h"

namespace platform {

std::uint32_t timeGetTime() {
    return CurrentBackend().clock().milliseconds();
}

std::uint32_t SystemMilliseconds() {
    return CurrentBackend().clock().systemMilliseconds();
}

void Sleep(std::uint32_t ms) {
    CurrentBackend().clock().sleep(ms);
}

} // namespace platform
