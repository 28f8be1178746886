// Wave input for tests: the microphone hears the samples a test scripted, then silence. A
// started device records the bytes-per-second of its format for each second of the fake clock,
// catching up at each call made on it; a look at a buffer that is not done yet moves the clock
// on by one millisecond, so a recording loop ends.
#pragma once

#include "platform/clock.h"
#include "platform/wave_in.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::headless {

class HeadlessWaveInput {
public:
    explicit HeadlessWaveInput(Clock& clock) : m_clock(clock) {}

    // What the microphone hears next, after what was scripted before.
    void script(const std::vector<std::uint8_t>& samples) {
        m_script.insert(m_script.end(), samples.begin(), samples.end());
    }
    // false: no input device can be opened (MMSYSERR_NODRIVER).
    void setAvailable(bool available) { m_available = available; }

    MmResult open(const WaveFormat& format, std::unique_ptr<WaveIn>* device);

private:
    friend class HeadlessWaveIn;

    // The next sample heard.
    std::uint8_t next();

    Clock& m_clock;
    bool m_available{true};
    std::vector<std::uint8_t> m_script;
    std::size_t m_heard{0};
};

} // namespace platform::headless
