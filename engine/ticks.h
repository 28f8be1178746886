#pragma once

#include <cstdint>

// Game time in ticks of 1/60 second, derived from the platform's millisecond clock:
// (ms / 1000) x 60 + ((ms mod 1000) x 60) / 1000, in unsigned 32-bit arithmetic.
std::uint32_t TicksFromMilliseconds(std::uint32_t milliseconds);

// The current tick.
std::uint32_t TicksNow();

// Ticks from `from` to `now` as a signed difference, so comparisons hold across a wrap of the
// counter; negative when `from` lies after `now`.
inline std::int32_t TicksSince(std::uint32_t from, std::uint32_t now) {
    return static_cast<std::int32_t>(now - from);
}

// Runs the engine's full idle pump until n ticks have passed since the call (measured with
// TicksSince); at least one pass, also for n = 0.
void WaitTicks(std::uint32_t ticks);
