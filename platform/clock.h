// The program's millisecond clock and Sleep.
//
// The clock is an unsigned 32-bit count of milliseconds since the program started (so it does
// not wrap in practice). The desktop back end reads a monotonic clock; the test back end keeps a
// fake clock that the test advances and that moves on by itself at each look at an empty queue,
// so busy waits end. Every tick, wait and retry of the program derives from this one clock.
#pragma once

#include <cstdint>

namespace platform {

// What a back end gives for time.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the program started.
    virtual std::uint32_t milliseconds() = 0;
    // Milliseconds since the system started, wrapping at 2^32. Its value differs from one run to
    // the next, which the program clock's does not: it seeds the random numbers, and times
    // nothing.
    virtual std::uint32_t systemMilliseconds() = 0;
    // Blocks the calling thread for at least `ms` milliseconds (the fake clock just moves on).
    virtual void sleep(std::uint32_t ms) = 0;
};

// Milliseconds since the program started, from the installed back end's clock.
std::uint32_t timeGetTime();

// Milliseconds since the system started, for seeds (see Clock::systemMilliseconds).
std::uint32_t SystemMilliseconds();

// Waits `ms` milliseconds without handling messages.
void Sleep(std::uint32_t ms);

// The one comparison of two readings of a counter that wraps to 0 after period - 1 (the
// millisecond clock after 2^32, game ticks sooner): how far `to` lies after `from`, negative when
// it lies before, taken the short way round, so it holds across a wrap. Readings are taken
// modulo the period first.
constexpr std::int64_t WrappedDistance(std::uint32_t from, std::uint32_t to,
                                       std::uint64_t period = std::uint64_t{1} << 32) {
    const std::uint64_t forward = (to % period + period - from % period) % period;
    return forward < period / 2 ? static_cast<std::int64_t>(forward)
                                : static_cast<std::int64_t>(forward) - static_cast<std::int64_t>(period);
}

// Whether the clock reading `now` has reached the due time `due` (both in milliseconds).
constexpr bool TimeReached(std::uint32_t now, std::uint32_t due) {
    return WrappedDistance(due, now) >= 0;
}

} // namespace platform
