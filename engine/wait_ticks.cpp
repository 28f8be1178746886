/*
 * Waits by running idle passes and adding up the tick count's forward steps in a 64-bit total.
 */
#include "engine/wait_ticks.h"

#include "engine/engine.h"
#include "media/ticks.h"
#include "platform/clock.h"

#include <algorithm>

void WaitTicks(std::uint32_t ticks) {
    constexpr std::uint32_t kLongest = 0x7FFFFFFFu;
    std::uint32_t last = TicksNow();
    std::uint64_t elapsed = 0;
    do {
        theEngine->Idle();
        if (!theEngine->IsPumping()) {
            // The pass did nothing: let time pass without spinning.
            platform::Sleep(1);
        }
        const std::uint32_t now = TicksNow();
        // A step that reads as negative adds 0, so the total never shrinks.
        elapsed += static_cast<std::uint64_t>(std::max<std::int32_t>(TicksSince(last, now), 0));
        last = now;
    } while (ticks <= kLongest && elapsed < ticks);
}
