#pragma once

#include <cstdint>

// Game time in ticks of 1/60 second, derived from the platform's millisecond clock:
// (ms / 1000) x 60 + ((ms mod 1000) x 60) / 1000, in unsigned 32-bit arithmetic.
std::uint32_t TicksFromMilliseconds(std::uint32_t milliseconds);

// The current tick.
std::uint32_t TicksNow();

// Runs the engine's full idle pump until TicksNow() has reached now + n (unsigned
// comparison); at least one pass, also for n = 0.
void WaitTicks(std::uint32_t ticks);
