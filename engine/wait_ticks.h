#pragma once

#include <cstdint>

// Runs the engine's full idle pump until n ticks have passed since the call, counted across the
// wrap of the tick count; at least one pass, also for n = 0. A count of 2^31 or more (a negative
// count in a caller's signed terms) ends after that one pass, as a wait whose end wraps past the
// 32-bit range does.
void WaitTicks(std::uint32_t ticks);
