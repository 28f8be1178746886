/*
 * Keeps window timers as entries found by window and id in the back end's timer table. SetTimer
 * reads the clock once and hands the time in, so the table does only arithmetic on the times it is
 * given. Nothing here posts a message: a timer is just a due time that is compared with the clock
 * when someone asks.
 */
#include "platform/timers.h"

#include "platform/backend.h"

#include <algorithm>

namespace platform {

bool SetTimer(WindowHandle window, std::uint32_t id, std::uint32_t intervalMs) {
    Backend& backend = CurrentBackend();
    if (backend.windows().find(window) == nullptr) {
        return false;
    }
    backend.timers().set(window, id, intervalMs, backend.clock().milliseconds());
    return true;
}

bool KillTimer(WindowHandle window, std::uint32_t id) {
    return CurrentBackend().timers().kill(window, id);
}

void TimerTable::set(WindowHandle window, std::uint32_t id, std::uint32_t intervalMs,
                     std::uint32_t now) {
    // With an interval of 0, takeDue would set the next due time to now and the timer would stay
    // due forever.
    const std::uint32_t interval = std::max<std::uint32_t>(intervalMs, 1);
    for (Timer& timer : m_timers) {
        if (timer.window == window && timer.id == id) {
            timer.interval = interval;
            // Unsigned addition may wrap: 0xFFFFFFF0 + 32 gives 0x10, which the wrapped
            // comparisons still place after now.
            timer.due = now + interval;
            return;
        }
    }
    m_timers.push_back(Timer{window, id, interval, now + interval});
}

bool TimerTable::kill(WindowHandle window, std::uint32_t id) {
    // Erasing the entry also drops a pending WM_TIMER, because takeDue builds that message from
    // the entry.
    return std::erase_if(m_timers,
                         [&](const Timer& t) { return t.window == window && t.id == id; }) > 0;
}

void TimerTable::killAllOf(WindowHandle window) {
    std::erase_if(m_timers, [&](const Timer& t) { return t.window == window; });
}

std::optional<std::uint32_t> TimerTable::untilNextDue(std::uint32_t now) const {
    std::optional<std::uint32_t> soonest;
    for (const Timer& timer : m_timers) {
        const std::int64_t distance = WrappedDistance(now, timer.due);
        const std::uint32_t wait = distance <= 0 ? 0 : static_cast<std::uint32_t>(distance);
        if (!soonest || wait < *soonest) {
            soonest = wait;
        }
    }
    return soonest;
}

} // namespace platform
