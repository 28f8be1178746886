/*
 * Fills queued input buffers from a stream of samples, under one mutex for every queue operation.
 * The queue holds plain pointers, and a buffer leaves it once it is marked done.
 */
#include "platform/wave_in.h"

#include "platform/backend.h"

#include <algorithm>

namespace platform {

void WaveInQueue::add(WaveInBuffer& buffer) {
    const std::lock_guard lock(m_mutex);
    buffer.setRecorded(0);
    buffer.markDone(false);
    m_buffers.push_back(&buffer);
}

void WaveInQueue::record(std::span<const std::uint8_t> samples) {
    const std::lock_guard lock(m_mutex);
    while (!samples.empty() && !m_buffers.empty()) {
        WaveInBuffer& buffer = *m_buffers.front();
        const std::size_t at = buffer.recorded();
        // Takes what fits: 50 samples for a buffer of 100 that holds 80 put 20 here, and the loop
        // carries 30 to the next buffer.
        const std::size_t count = std::min(samples.size(), buffer.size() - at);
        std::copy_n(samples.begin(), count, buffer.space().begin() + static_cast<std::ptrdiff_t>(at));
        buffer.setRecorded(at + count);
        samples = samples.subspan(count);
        if (buffer.recorded() == buffer.size()) {
            // Marked after the count is stored, so a reader that sees the done flag also sees the
            // samples and their count.
            buffer.markDone(true);
            m_buffers.pop_front();
        }
    }
}

void WaveInQueue::handBackPartial() {
    const std::lock_guard lock(m_mutex);
    // A front buffer that holds nothing yet stays queued for the next start.
    if (!m_buffers.empty() && m_buffers.front()->recorded() > 0) {
        m_buffers.front()->markDone(true);
        m_buffers.pop_front();
    }
}

void WaveInQueue::handBackAll() {
    const std::lock_guard lock(m_mutex);
    for (WaveInBuffer* buffer : m_buffers) {
        buffer->markDone(true);
    }
    m_buffers.clear();
}

MmResult waveInOpen(const WaveFormat& format, std::unique_ptr<WaveIn>* device) {
    return CurrentBackend().audioHost().openInput(format, device);
}

} // namespace platform
