/*
 * Splitting off whole seconds before multiplying by 60 keeps the sum within 32 bits.
 */
#include "media/ticks.h"

std::uint32_t TicksFromMilliseconds(std::uint32_t milliseconds) {
    return (milliseconds / 1000u) * 60u + ((milliseconds % 1000u) * 60u) / 1000u;
}

std::uint32_t TicksNow() {
    return TicksFromMilliseconds(platform::timeGetTime());
}
