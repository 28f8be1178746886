/*
 * Runs a callback periodically on its own thread, with m_mutex and m_wake guarding m_stopping so
 * that the destructor can cut short the wait between ticks.
 */
#include "platform/mm_timer.h"

#include "platform/backend.h"

namespace platform {

PeriodicTimerThread::PeriodicTimerThread(std::uint32_t periodMs, std::function<void()> callback)
    : m_period(periodMs == 0 ? 1 : periodMs), m_callback(std::move(callback)),
      m_thread([this] { run(); }) {}

PeriodicTimerThread::~PeriodicTimerThread() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void PeriodicTimerThread::run() {
    auto due = std::chrono::steady_clock::now() + m_period;
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_until(lock, due, [this] { return m_stopping; })) {
        // The callback runs unlocked, so the destructor can set m_stopping meanwhile; the next
        // wait tests it before sleeping.
        lock.unlock();
        m_callback();
        lock.lock();
        const auto now = std::chrono::steady_clock::now();
        due += m_period;
        // With a 16 ms period, a callback started at 16 and ending at 50 moves due from 32 to 66.
        if (due < now) {
            due = now + m_period;
        }
    }
}

std::unique_ptr<MultimediaTimer> StartMultimediaTimer(std::uint32_t periodMs,
                                                      std::function<void()> callback) {
    return CurrentBackend().audioHost().startTimer(periodMs, std::move(callback));
}

} // namespace platform
