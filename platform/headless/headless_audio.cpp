/*
 * Plays sound against the clock: written buffers wait in a device's queue, and catchUpLocked turns
 * elapsed milliseconds into bytes appended to the host's one list of played samples. Calls that
 * change or query a device catch up first, so a change counts only from that moment. Devices and
 * settings are guarded by m_mutex and the timer list by m_timerMutex; manual callbacks run with
 * neither held. Devices and manual timers keep a reference to the host, so they must be destroyed
 * before it.
 */
#include "platform/headless/headless_audio.h"

#include <algorithm>

namespace platform::headless {

// A device playing against the clock. Every member is guarded by the host's mutex.
class HeadlessAudio::Device final : public WaveOut {
public:
    // Starts m_last at the present time, so time before the opening is not played. The mutex is
    // not recursive: open may construct a device only because query has released it again.
    Device(HeadlessAudio& host, const WaveFormat& format)
        : m_host(host), m_bytesPerSecond(format.bytesPerSecond()) {
        std::lock_guard lock(m_host.m_mutex);
        m_last = m_host.m_clock.milliseconds();
        m_host.attach(this);
    }

    ~Device() override {
        std::lock_guard lock(m_host.m_mutex);
        // Marks waiting buffers done so that nobody keeps waiting for them. Detaching under the
        // same lock matters because played() walks the raw device pointers.
        dropQueued();
        m_host.detach(this);
    }

    MmResult write(WaveBuffer& buffer) override {
        std::lock_guard lock(m_host.m_mutex);
        // Must come before the push, or time that passed with an empty queue would be charged to
        // the new buffer.
        catchUpLocked();
        ++m_host.m_writes;
        if (buffer.size() == 0) {
            buffer.markDone(true);
            return MMSYSERR_NOERROR;
        }
        buffer.markDone(false);
        // Only the address is queued: the buffer must stay alive and in place until it is marked
        // done.
        m_queue.push_back(&buffer);
        return MMSYSERR_NOERROR;
    }

    void pause() override {
        std::lock_guard lock(m_host.m_mutex);
        catchUpLocked();
        m_paused = true;
    }

    void restart() override {
        std::lock_guard lock(m_host.m_mutex);
        // Runs while still paused, so it moves m_last past the pause and none of that time is
        // played later.
        catchUpLocked();
        m_paused = false;
    }

    void reset() override {
        std::lock_guard lock(m_host.m_mutex);
        // Sound due up to now is still played; only the remainder is dropped.
        catchUpLocked();
        dropQueued();
        m_paused = false;
    }

    bool isDone(const WaveBuffer& buffer) override {
        std::lock_guard lock(m_host.m_mutex);
        catchUpLocked();
        if (buffer.isDone()) {
            return true;
        }
        // Whoever looks is waiting for the sound: the clock moves on, as at a look at an empty
        // message queue, so a wait for a sound to end ends.
        m_host.m_clock.sleep(1);
        return false;
    }

    // Plays what the time since the last look allows.
    void catchUpLocked() {
        const std::uint32_t now = m_host.m_clock.milliseconds();
        // Unsigned subtraction survives a wrap of the 32-bit clock: 5 - 4294967290 gives 11.
        const std::uint32_t elapsed = now - m_last;
        m_last = now;
        // m_last has already moved on, so time spent paused, stalled or without buffers is lost,
        // not saved up.
        if (m_paused || m_host.m_stalled || m_queue.empty()) {
            m_carry = 0;
            return;
        }
        // The remainder is carried so that short steps lose nothing. At 11025 bytes per second, 1
        // ms gives 11 bytes and carries 25; the 40th such step reaches 12000 and plays 12.
        const std::uint64_t due = static_cast<std::uint64_t>(elapsed) * m_bytesPerSecond + m_carry;
        std::uint64_t bytes = due / 1000;
        m_carry = due % 1000;
        const std::uint32_t volume = m_host.volume();
        while (bytes > 0 && !m_queue.empty()) {
            WaveBuffer& front = *m_queue.front();
            const auto samples = front.samples();
            // One step may span buffers: with 30 bytes due and 20 left in the front one, that one
            // finishes and the next gives 10.
            const std::size_t take = static_cast<std::size_t>(
                std::min<std::uint64_t>(bytes, samples.size() - m_position));
            for (std::size_t i = 0; i < take; ++i) {
                m_host.m_played.push_back(ApplyVolume(samples[m_position + i], volume));
            }
            m_position += take;
            bytes -= take;
            if (m_position == samples.size()) {
                front.markDone(true);
                m_queue.pop_front();
                m_position = 0;
            }
        }
        if (m_queue.empty()) {
            m_carry = 0;
        }
    }

private:
    void dropQueued() {
        for (WaveBuffer* buffer : m_queue) {
            buffer->markDone(true);
        }
        m_queue.clear();
        m_position = 0;
        m_carry = 0;
    }

    HeadlessAudio& m_host;
    std::uint32_t m_bytesPerSecond;
    std::deque<WaveBuffer*> m_queue;
    std::size_t m_position{0}; // bytes of the front buffer played
    std::uint32_t m_last{0};   // the clock at the last catch-up
    std::uint64_t m_carry{0};  // byte-milliseconds not yet a whole byte
    bool m_paused{false};
};

class HeadlessAudio::ManualTimer final : public MultimediaTimer {
public:
    // The shared pointer also identifies this timer in the host's list, as std::function objects
    // cannot be compared with each other.
    ManualTimer(HeadlessAudio& host, std::shared_ptr<std::function<void()>> callback)
        : m_host(host), m_callback(std::move(callback)) {
        std::lock_guard lock(m_host.m_timerMutex);
        m_host.m_timers.push_back(m_callback);
    }
    ~ManualTimer() override {
        std::lock_guard lock(m_host.m_timerMutex);
        std::erase(m_host.m_timers, m_callback);
    }

private:
    HeadlessAudio& m_host;
    std::shared_ptr<std::function<void()>> m_callback;
};

HeadlessAudio::~HeadlessAudio() = default;

MmResult HeadlessAudio::query(const WaveFormat& format) {
    std::lock_guard lock(m_mutex);
    if (!m_available) {
        return MMSYSERR_NODRIVER;
    }
    return format.isSupported() ? MMSYSERR_NOERROR : WAVERR_BADFORMAT;
}

// On failure *device is left untouched.
MmResult HeadlessAudio::open(const WaveFormat& format, std::unique_ptr<WaveOut>* device) {
    const MmResult result = query(format);
    if (result == MMSYSERR_NOERROR) {
        *device = std::make_unique<Device>(*this, format);
    }
    return result;
}

std::unique_ptr<MultimediaTimer> HeadlessAudio::startTimer(std::uint32_t periodMs,
                                                           std::function<void()> callback) {
    TimerMode mode;
    {
        std::lock_guard lock(m_mutex);
        mode = m_timerMode;
    }
    switch (mode) {
    case TimerMode::Manual:
        // A manual timer ignores the period; it runs only when fireTimers is called.
        return std::make_unique<ManualTimer>(
            *this, std::make_shared<std::function<void()>>(std::move(callback)));
    case TimerMode::Thread:
        return std::make_unique<PeriodicTimerThread>(periodMs, std::move(callback));
    case TimerMode::None:
        break;
    }
    return nullptr;
}

void HeadlessAudio::setDeviceAvailable(bool available) {
    std::lock_guard lock(m_mutex);
    m_available = available;
}

void HeadlessAudio::setTimerMode(TimerMode mode) {
    std::lock_guard lock(m_mutex);
    m_timerMode = mode;
}

void HeadlessAudio::setStalled(bool stalled) {
    std::lock_guard lock(m_mutex);
    m_stalled = stalled;
}

void HeadlessAudio::fireTimers() {
    std::vector<std::shared_ptr<std::function<void()>>> timers;
    {
        std::lock_guard lock(m_timerMutex);
        // Working on a copy lets a callback start or stop timers without locking the mutex twice
        // or disturbing the loop. A timer destroyed during the round still has its callback run,
        // as the copy keeps it alive.
        timers = m_timers;
    }
    for (const auto& callback : timers) {
        (*callback)();
    }
}

std::size_t HeadlessAudio::timerCount() const {
    std::lock_guard lock(m_timerMutex);
    return m_timers.size();
}

std::vector<std::uint8_t> HeadlessAudio::played() {
    std::lock_guard lock(m_mutex);
    // Devices catch up one after another, so sounds playing at once are appended in turn, not
    // mixed.
    for (Device* device : m_devices) {
        device->catchUpLocked();
    }
    return m_played;
}

void HeadlessAudio::clearPlayed() {
    std::lock_guard lock(m_mutex);
    m_played.clear();
}

std::size_t HeadlessAudio::writeCount() const {
    std::lock_guard lock(m_mutex);
    return m_writes;
}

// attach and detach expect the caller to hold m_mutex.
void HeadlessAudio::attach(Device* device) {
    m_devices.push_back(device);
}

void HeadlessAudio::detach(Device* device) {
    std::erase(m_devices, device);
}

} // namespace platform::headless
