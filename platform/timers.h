// Window timers: SetTimer makes a window get WM_TIMER (wParam = timer id) every `interval`
// milliseconds. As on Windows, a timer that comes due while its message is still pending does
// not add a second one: however long the program is busy, each timer has at most one WM_TIMER
// waiting, and the next one is due `interval` after the pending one was taken.
#pragma once

#include "platform/clock.h"
#include "platform/messages.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace platform {

// Starts or restarts timer `id` of the window; the first WM_TIMER is due `intervalMs` from now.
// An interval of 0 is taken as 1. Gives false when the window does not exist.
bool SetTimer(WindowHandle window, std::uint32_t id, std::uint32_t intervalMs);
// Stops the timer and drops its pending message. Gives false when there was no such timer.
bool KillTimer(WindowHandle window, std::uint32_t id);

// The table of running timers behind SetTimer and KillTimer; the message queue asks it for the
// due timer message when no posted message matches a look.
class TimerTable {
public:
    void set(WindowHandle window, std::uint32_t id, std::uint32_t intervalMs, std::uint32_t now);
    bool kill(WindowHandle window, std::uint32_t id);
    void killAllOf(WindowHandle window);

    // The first due timer whose window passes `accepts`; when `remove` is set its next due time
    // becomes now + interval. Due means now - due time, taken as a signed 32-bit distance, is 0
    // or more, so the comparison survives the clock wrapping.
    template <typename Accepts>
    std::optional<Message> takeDue(std::uint32_t now, bool remove, Accepts accepts) {
        for (Timer& timer : m_timers) {
            if (isDue(timer, now) && accepts(timer.window)) {
                if (remove) {
                    timer.due = now + timer.interval;
                }
                return Message{timer.window, WM_TIMER, timer.id, 0, now};
            }
        }
        return std::nullopt;
    }

    // Milliseconds until the earliest timer is due (0 when one is due now); nothing when there is
    // no timer.
    std::optional<std::uint32_t> untilNextDue(std::uint32_t now) const;

private:
    struct Timer {
        WindowHandle window;
        std::uint32_t id{0};
        std::uint32_t interval{1};
        std::uint32_t due{0};
    };
    static bool isDue(const Timer& timer, std::uint32_t now) {
        return TimeReached(now, timer.due);
    }

    std::vector<Timer> m_timers;
};

} // namespace platform
