// Wave input: buffers that one input device fills in the order they were added, each reporting
// when it is full, or when a stop or reset handed it back with what it holds.
//
// The desktop back end records through SDL2's capture device; the test back end records the
// samples a test scripted, against the fake clock (the bytes-per-second of the format for each
// fake second, silence once the script has run out).
#pragma once

#include "platform/wave_out.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace platform {

// One buffer handed to an input device. The owner keeps it alive from WaveIn::add until it is
// done. A new buffer is done and holds nothing.
class WaveInBuffer {
public:
    explicit WaveInBuffer(std::size_t size) : m_samples(size, 128) {}
    WaveInBuffer(const WaveInBuffer&) = delete;
    WaveInBuffer& operator=(const WaveInBuffer&) = delete;

    std::span<const std::uint8_t> samples() const { return m_samples; }
    std::size_t size() const { return m_samples.size(); }
    // The samples recorded into it, from its start.
    std::size_t recorded() const { return m_recorded.load(std::memory_order_acquire); }
    bool isDone() const { return m_done.load(std::memory_order_acquire); }

    // For the devices only.
    std::span<std::uint8_t> space() { return m_samples; }
    void setRecorded(std::size_t count) { m_recorded.store(count, std::memory_order_release); }
    void markDone(bool done) { m_done.store(done, std::memory_order_release); }

private:
    std::vector<std::uint8_t> m_samples;
    std::atomic<std::size_t> m_recorded{0};
    std::atomic<bool> m_done{true};
};

// An open input device. Destroying it stops recording, hands every added buffer back and
// closes the device.
class WaveIn {
public:
    virtual ~WaveIn() = default;
    // Queues an empty buffer after those added before it.
    virtual MmResult add(WaveInBuffer& buffer) = 0;
    // Starts filling the queued buffers.
    virtual void start() = 0;
    // Stops recording: the buffer being filled is done with what it holds; the others wait.
    virtual void stop() = 0;
    // Stops and hands every queued buffer back, done.
    virtual void reset() = 0;
    // Whether a buffer is done. The test back end catches up with its clock first.
    virtual bool isDone(const WaveInBuffer& buffer) { return buffer.isDone(); }
};

// Opens the input device for the format (the formats wave output takes); `device` is set only
// on MMSYSERR_NOERROR.
MmResult waveInOpen(const WaveFormat& format, std::unique_ptr<WaveIn>* device);

} // namespace platform
