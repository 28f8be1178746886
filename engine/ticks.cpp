/*
 * Converts the platform's millisecond clock to 60ths of a second and waits on it while the engine
 * keeps pumping.
 */
#include "engine/ticks.h"

#include "engine/engine.h"
#include "platform/clock.h"

std::uint32_t TicksFromMilliseconds(std::uint32_t milliseconds) {
    // Splitting off whole seconds keeps both products within 32 bits: 4294967295 ms gives 4294967
    // x 60 + 17 = 257698037.
    return (milliseconds / 1000u) * 60u + ((milliseconds % 1000u) * 60u) / 1000u;
}

std::uint32_t TicksNow() {
    return TicksFromMilliseconds(platform::timeGetTime());
}

void WaitTicks(std::uint32_t ticks) {
    const std::uint32_t start = TicksNow();
    do {
        theEngine->Idle();
        if (!theEngine->IsPumping()) {
            // The pass did nothing: let time pass without spinning.
            platform::Sleep(1);
        }
    } while (static_cast<std::int64_t>(TicksSince(start, TicksNow())) < ticks);
}
