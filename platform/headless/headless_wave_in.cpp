#include "platform/headless/headless_wave_in.h"

#include <deque>

namespace platform::headless {

class HeadlessWaveIn final : public WaveIn {
public:
    HeadlessWaveIn(HeadlessWaveInput& input, const WaveFormat& format)
        : m_input(input), m_format(format) {}
    ~HeadlessWaveIn() override { reset(); }

    MmResult add(WaveInBuffer& buffer) override {
        catchUp();
        buffer.setRecorded(0);
        buffer.markDone(false);
        m_queue.push_back(&buffer);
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
        catchUp();
        m_running = false;
        if (!m_queue.empty() && m_queue.front()->recorded() > 0) {
            m_queue.front()->markDone(true);
            m_queue.pop_front();
        }
    }

    void reset() override {
        m_running = false;
        for (WaveInBuffer* buffer : m_queue) {
            buffer->markDone(true);
        }
        m_queue.clear();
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
        const std::uint64_t elapsed = m_input.m_clock.milliseconds() - m_startMs;
        const std::uint64_t due = elapsed * m_format.bytesPerSecond() / 1000;
        while (m_taken < due && !m_queue.empty()) {
            WaveInBuffer& buffer = *m_queue.front();
            const std::size_t at = buffer.recorded();
            buffer.space()[at] = m_input.next();
            buffer.setRecorded(at + 1);
            ++m_taken;
            if (buffer.recorded() == buffer.size()) {
                buffer.markDone(true);
                m_queue.pop_front();
            }
        }
        // Samples due while no buffer waits are lost, as on a real device.
        while (m_taken < due) {
            m_input.next();
            ++m_taken;
        }
    }

    HeadlessWaveInput& m_input;
    WaveFormat m_format;
    std::deque<WaveInBuffer*> m_queue;
    bool m_running{false};
    std::uint32_t m_startMs{0};
    std::uint64_t m_taken{0};
};

std::uint8_t HeadlessWaveInput::next() {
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
