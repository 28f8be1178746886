// The multimedia timer: a callback run every period (16 ms for the mixer) on a thread of its
// own, beside the user-interface thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

// A running periodic timer. Destroying it stops it; when its callback is running on the timer's
// thread at that moment, the destructor waits for the callback to return, so nothing the
// callback uses may go away before. Never destroy a timer from inside its own callback.
class MultimediaTimer {
public:
    virtual ~MultimediaTimer() = default;
};

// The timer of the desktop: a thread that calls back every period, measured from the start so
// the ticks do not drift. A callback that overruns delays the next tick; missed ticks are not
// made up.
class PeriodicTimerThread final : public MultimediaTimer {
public:
    PeriodicTimerThread(std::uint32_t periodMs, std::function<void()> callback);
    ~PeriodicTimerThread() override;
    PeriodicTimerThread(const PeriodicTimerThread&) = delete;
    PeriodicTimerThread& operator=(const PeriodicTimerThread&) = delete;

private:
    void run();

    std::chrono::milliseconds m_period;
    std::function<void()> m_callback;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping{false};
    std::thread m_thread;
};

// Starts the installed back end's multimedia timer (see AudioHost::startTimer); null when there
// is none, and the caller falls back on a window timer.
std::unique_ptr<MultimediaTimer> StartMultimediaTimer(std::uint32_t periodMs,
                                                      std::function<void()> callback);

} // namespace platform
