// Game time: ticks of 1/60 second derived from the platform's millisecond clock.
#pragma once

#include "platform/clock.h"

#include <cstdint>

// Ticks from milliseconds: (ms / 1000) x 60 + ((ms mod 1000) x 60) / 1000, in unsigned 32-bit
// arithmetic. The millisecond clock's last value gives 257,698,037, so ticks wrap to 0 after
// that, not at 2^32.
std::uint32_t TicksFromMilliseconds(std::uint32_t milliseconds);

// How many tick values there are before the count wraps to 0.
inline constexpr std::uint32_t kTicksPerCycle = 257'698'038;

// The current tick.
std::uint32_t TicksNow();

// Ticks from `from` to `now`, negative when `from` lies after `now`; holds across the wrap.
inline std::int32_t TicksSince(std::uint32_t from, std::uint32_t now) {
    return static_cast<std::int32_t>(platform::WrappedDistance(from, now, kTicksPerCycle));
}

// The tick n ticks after (n < 0: before) tick, wrapping as the count does.
inline std::uint32_t TicksAfter(std::uint32_t tick, std::int64_t n) {
    const std::int64_t cycle = kTicksPerCycle;
    return static_cast<std::uint32_t>(((tick % cycle + n % cycle) + cycle) % cycle);
}
