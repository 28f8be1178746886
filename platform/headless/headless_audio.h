// Sound for tests: output devices that play against the fake clock and keep every sample, and a
// multimedia timer that the test fires by hand (or a real timer thread, or none).
//
// A device plays the bytes-per-second of its format for each second of the clock while it has
// buffers and is not paused; time with nothing queued plays nothing. It catches up with the
// clock at each call made on it and whenever the test asks for the played samples. A look at a
// buffer that is not done yet moves the clock on by one millisecond, as a look at an empty
// message queue does, so the program's waits for a sound to end end.
#pragma once

#include "platform/clock.h"
#include "platform/headless/headless_wave_in.h"
#include "platform/mm_timer.h"
#include "platform/wave_out.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace platform::headless {

// What the test back end gives for the multimedia timer.
enum class TimerMode {
    Manual, // callbacks run when the test calls fireTimers (the default)
    Thread, // a real timer thread, as on the desktop
    None,   // no multimedia timer can be had
};

class HeadlessAudio : public AudioHost {
public:
    explicit HeadlessAudio(Clock& clock) : m_clock(clock) {}
    ~HeadlessAudio() override;

    MmResult query(const WaveFormat& format) override;
    MmResult open(const WaveFormat& format, std::unique_ptr<WaveOut>* device) override;
    MmResult openInput(const WaveFormat& format, std::unique_ptr<WaveIn>* device) override {
        return m_input.open(format, device);
    }
    // The microphone: what it hears and whether it is there.
    HeadlessWaveInput& input() { return m_input; }
    std::unique_ptr<MultimediaTimer> startTimer(std::uint32_t periodMs,
                                                std::function<void()> callback) override;

    // false: no device can be opened (MMSYSERR_NODRIVER), as on a machine without sound.
    void setDeviceAvailable(bool available);
    void setTimerMode(TimerMode mode);
    // true: the devices stop playing, as a device that hangs (buffers written are never done).
    void setStalled(bool stalled);
    // Runs the callback of every manual timer once, on the calling thread.
    void fireTimers();
    // Manual timers running now.
    std::size_t timerCount() const;

    // Every sample the devices played, after the volume, oldest first; catches up first.
    std::vector<std::uint8_t> played();
    void clearPlayed();
    // Buffers written to the devices so far.
    std::size_t writeCount() const;

private:
    class Device;
    class ManualTimer;

    void attach(Device* device);
    void detach(Device* device);

    Clock& m_clock;
    HeadlessWaveInput m_input{m_clock};
    mutable std::mutex m_mutex; // devices, played samples, settings
    bool m_available{true};
    bool m_stalled{false};
    TimerMode m_timerMode{TimerMode::Manual};
    std::vector<Device*> m_devices;
    std::vector<std::uint8_t> m_played;
    std::size_t m_writes{0};

    mutable std::mutex m_timerMutex;
    std::vector<std::shared_ptr<std::function<void()>>> m_timers;
};

} // namespace platform::headless
