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
    // Blocks the calling thread for at least `ms` milliseconds (the fake clock just moves on).
    virtual void sleep(std::uint32_t ms) = 0;
};

// Milliseconds since the program started, from the installed back end's clock.
std::uint32_t timeGetTime();

// Waits `ms` milliseconds without handling messages.
void Sleep(std::uint32_t ms);

} // namespace platform
