/*
 * Turns fake clock time into recorded bytes without a thread: add(), start(), stop() and isDone()
 * first work out how many bytes are due since the start and push them into the queued buffers. The
 * script and its reading position belong to the input, so a device opened later goes on where the
 * earlier one stopped.
 */
#include "platform/headless/headless_wave_in.h"

#include <algorithm>
#include <array>
#include <span>

namespace platform::headless {

class HeadlessWaveIn final : public WaveIn {
public:
    HeadlessWaveIn(HeadlessWaveInput& input, const WaveFormat& format)
        : m_input(input), m_format(format) {}
    ~HeadlessWaveIn() override { reset(); }

    MmResult add(WaveInBuffer& buffer) override {
        catchUp();
        m_queue.add(buffer);
        return MMSYSERR_NOERROR;
    }

    void start() override {
        catchUp();
        if (!m_running) {
            m_running = true;
            m_startMs = m_input.m_clock.milliseconds();
            m_taken = 0;
        }
    }

    void stop() override {
        // Has to come before m_running is cleared, because catchUp() does nothing on a stopped
        // device.
        catchUp();
        m_running = false;
        m_queue.handBackPartial();
    }

    void reset() override {
        m_running = false;
        m_queue.handBackAll();
    }

    bool isDone(const WaveInBuffer& buffer) override {
        catchUp();
        if (!buffer.isDone()) {
            m_input.m_clock.sleep(1);
            catchUp();
        }
        return buffer.isDone();
    }

private:
    // Records what the clock says is due since the start into the queued buffers.
    void catchUp() {
        if (!m_running) {
            return;
        }
        // The unsigned 32-bit difference stays right when the clock wraps. Counting from the start
        // keeps rounding from adding up: at 11025 bytes per second, 40 ms makes 441 bytes due,
        // while forty separate steps of 11 would give 440.
        const std::uint64_t elapsed = m_input.m_clock.milliseconds() - m_startMs;
        const std::uint64_t due = elapsed * m_format.bytesPerSecond() / 1000;
        // Heard in pieces, so a long step of the clock needs no long buffer.
        std::array<std::uint8_t, 1024> heard{};
        while (m_taken < due) {
            const auto count =
                static_cast<std::size_t>(std::min<std::uint64_t>(heard.size(), due - m_taken));
            for (std::size_t i = 0; i < count; ++i) {
                heard[i] = m_input.next();
            }
            m_queue.record(std::span<const std::uint8_t>(heard).first(count));
            m_taken += count;
        }
    }

    HeadlessWaveInput& m_input;
    WaveFormat m_format;
    WaveInQueue m_queue;
    bool m_running{false};
    std::uint32_t m_startMs{0};
    std::uint64_t m_taken{0};
};

std::uint8_t HeadlessWaveInput::next() {
    // The script moves on even when no buffer is queued. 128 is the midpoint of unsigned 8-bit
    // samples.
    return m_heard < m_script.size() ? m_script[m_heard++] : std::uint8_t{128};
}

MmResult HeadlessWaveInput::open(const WaveFormat& format, std::unique_ptr<WaveIn>* device) {
    if (!format.isSupported()) {
        return WAVERR_BADFORMAT;
    }
    if (!m_available) {
        return MMSYSERR_NODRIVER;
    }
    *device = std::make_unique<HeadlessWaveIn>(*this, format);
    return MMSYSERR_NOERROR;
}

} // namespace platform::headless
