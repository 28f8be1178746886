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
#include <deque>
#include <memory>
#include <mutex>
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

// The buffers added to an input device and not yet handed back, in the order they were added:
// what each back end's device fills from its capture. Its calls may come from a capture thread
// and from the device's user at once.
class WaveInQueue {
public:
    // Queues an empty buffer after the others (WaveIn::add).
    void add(WaveInBuffer& buffer);
    // Records the samples into the queued buffers in order, handing each back done as it fills.
    // Samples that find no buffer waiting are lost, as on a real device.
    void record(std::span<const std::uint8_t> samples);
    // Hands back the buffer being filled, if it holds anything (WaveIn::stop).
    void handBackPartial();
    // Hands back every queued buffer (WaveIn::reset).
    void handBackAll();

private:
    std::mutex m_mutex;
    std::deque<WaveInBuffer*> m_buffers;
};

// Opens the input device for the format (the formats wave output takes); `device` is set only
// on MMSYSERR_NOERROR.
MmResult waveInOpen(const WaveFormat& format, std::unique_ptr<WaveIn>* device);

} // namespace platform
