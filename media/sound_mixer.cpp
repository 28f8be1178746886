/*
 * Sound data passes from Queue, which stores only its pointer, through StartChannel, which primes
 * the device, to Step, which refills one played buffer per call by way of Fill, Mix, Take and
 * MixInto. Queue accepts nothing until Open or SetActive(true) has opened the device. Timers are
 * started and stopped with m_lock released, because StartTimersOrClose takes it on a failure and
 * StopTimers waits for a running tick. m_running says whether buffers are circulating; Step clears
 * it when the last one comes back with nothing to refill it, and the next StartChannel primes all
 * three again.
 */
#include "media/sound_mixer.h"

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/timers.h"
#include "platform/window.h"

#include <algorithm>
#include <new>

namespace {

// 3400 bytes per 11025 Hz bridge the window timer's 55 ms.
constexpr std::int32_t kWindowTimerBufferFigure = 3400;

MixTable MakeMixTable() {
    MixTable table{};
    for (std::size_t s = 0; s < table.size(); ++s) {
        // Two bytes add up to at most 510, so the table covers every index. 200 + 250 = 450 gives
        // 322 and is held at 255; 20 + 30 = 50 gives -78 and is held at 0.
        table[s] = static_cast<std::uint8_t>(
            std::clamp<std::int32_t>(static_cast<std::int32_t>(s) - 128, 0, 255));
    }
    return table;
}

} // namespace

const MixTable& GetMixTable() {
    static const MixTable table = MakeMixTable();
    return table;
}

// Reads `out` as well as writing it, so the buffer must already hold silence or the channels mixed
// before. Each call clamps its own result, so order matters once something clips: 200, 250, 50
// over silence give 200, 255, 177, while 50, 200, 250 end at 244.
void MixInto(std::uint8_t* out, const std::uint8_t* samples, std::int32_t length) {
    const MixTable& table = GetMixTable();
    for (std::int32_t i = 0; i < length; ++i) {
        out[i] = table[static_cast<std::size_t>(samples[i]) + out[i]];
    }
}

// ---- CMixChannel ----

void CMixChannel::Reset(std::int16_t index, std::int32_t bufferSize) {
    *this = CMixChannel{};
    m_index = index;
    m_bufferSize = bufferSize;
}

void CMixChannel::Append(const std::uint8_t* data, std::int32_t length) {
    // Stop leaves the old segments in their slots; this is where they are forgotten, by starting
    // again from slot 0.
    if (IsIdle()) {
        m_waiting = 0;
        m_current = 0;
        m_dry = true;
    }
    if (m_waiting < kMixSegmentSlots) {
        if (m_waiting == 0) {
            // Dry: the played-out current slot takes the new segment, which starts at once.
            m_segments[static_cast<std::size_t>(m_current)] = Segment{data, length};
            m_read = data;
            m_consumed = 0;
            m_dry = false;
        } else {
            // The first free slot lies just behind the waiting ones and wraps round the ring: with
            // m_current 30 and 3 waiting, 33 % 32 gives slot 1.
            const auto slot = static_cast<std::size_t>((m_current + m_waiting) % kMixSegmentSlots);
            m_segments[slot] = Segment{data, length};
        }
        ++m_waiting;
    }
    // 2 lets a channel that has run dry survive one empty refill, so a segment arriving in that
    // time continues the same queue; the second empty refill makes it idle.
    m_state = 2;
}

MixStretch CMixChannel::Take(std::int32_t offset) {
    if (IsIdle() || m_waiting == 0) {
        return {};
    }
    const Segment& segment = m_segments[static_cast<std::size_t>(m_current)];
    const std::int32_t room = m_bufferSize - offset;
    const std::int32_t left = segment.length - m_consumed;
    // A segment that ends exactly at the buffer's end counts as ended too, so the next buffer
    // opens with the following one. With 1378-byte buffers a 2000-byte segment yields 1378 bytes,
    // then 622 with segmentEnded set, leaving 756 bytes for its successor.
    MixStretch stretch{m_read, std::min(room, left), left <= room};
    m_consumed += stretch.length;
    m_read += stretch.length;
    if (stretch.segmentEnded) {
        --m_waiting;
        if (m_waiting > 0) {
            m_current = static_cast<std::int16_t>((m_current + 1) % kMixSegmentSlots);
            m_read = m_segments[static_cast<std::size_t>(m_current)].data;
            m_consumed = 0;
        } else {
            // m_current and m_consumed stay on the finished segment; m_waiting at 0 keeps Take
            // from reading it again, and Append reuses its slot.
            m_dry = true;
        }
    }
    return stretch;
}

bool CMixChannel::Mix(std::uint8_t* buffer) {
    std::int32_t offset = 0;
    for (;;) {
        const MixStretch stretch = Take(offset);
        if (stretch.length <= 0) {
            break;
        }
        MixInto(buffer + offset, stretch.data, stretch.length);
        offset += stretch.length;
        if (!stretch.segmentEnded || offset >= m_bufferSize) {
            break;
        }
    }
    // A buffer filled only in part still counts as mixed, its rest staying as Fill prepared it.
    // Only a wholly empty turn reaches the countdown below.
    if (offset > 0) {
        return true;
    }
    --m_state;
    if (m_state <= 0) {
        m_claimed = false;
    }
    return false;
}

std::int32_t CMixChannel::QueuedBytes() const {
    if (IsIdle()) {
        return 0;
    }
    // m_consumed belongs to the current segment alone, so it is taken off the sum once. On a dry
    // channel nothing is added back and the result is negative, hence the floor of 0.
    std::int32_t bytes = -m_consumed;
    for (std::int16_t i = 0; i < m_waiting; ++i) {
        bytes += m_segments[static_cast<std::size_t>((m_current + i) % kMixSegmentSlots)].length;
    }
    return std::max(bytes, 0);
}

void CMixChannel::Stop() {
    m_state = 0;
    m_claimed = false;
    m_paused = false;
}

// ---- CSoundMixer ----

CSoundMixer::CSoundMixer() {
    for (std::int16_t i = 0; i < kMixChannelCount; ++i) {
        m_channels[static_cast<std::size_t>(i)].Reset(i, 0);
    }
    // Builds the shared table now, so no refill on the timer's thread has to do it first.
    GetMixTable();
}

CSoundMixer::~CSoundMixer() {
    // The ticks end first, since they call into this object. The device is closed before the
    // buffers are freed because it may still be playing from them.
    StopTimers();
    std::lock_guard lock(m_lock);
    CloseDeviceLocked();
    m_buffers.clear();
}

platform::MmResult CSoundMixer::Open(std::int32_t rate, std::int32_t bufferFigure,
                                     bool oldWindows) {
    SetActive(false);
    {
        std::lock_guard lock(m_lock);
        m_oldWindows = oldWindows;
        // Both divisions drop the remainder: 22050 Hz gives 2 x bufferFigure or 2756 bytes. On the
        // old-Windows line a rate below 11025 gives 0, which MakeBuffers refuses.
        m_bufferSize = oldWindows ? (rate / 11025) * bufferFigure : rate / 8;
        m_format = platform::WaveFormat{};
        m_format.samplesPerSecond = static_cast<std::uint32_t>(rate);
        if (const platform::MmResult refused = platform::waveOutQuery(m_format);
            refused != platform::MMSYSERR_NOERROR) {
            return refused;
        }
        if (const platform::MmResult error = MakeBuffersAndOpenLocked();
            error != platform::MMSYSERR_NOERROR) {
            return error;
        }
    }
    if (const platform::MmResult error = StartTimersOrClose(); error != platform::MMSYSERR_NOERROR) {
        return error;
    }
    // The lock was released for starting the timers and is taken again here. Ticks may already
    // arrive, but Step does nothing while m_running is false, so the buffers can be replaced.
    std::lock_guard lock(m_lock);
    if (m_windowTimer && !m_oldWindows) {
        // No buffer is with the device yet, so they can simply be made again, larger.
        m_bufferSize = (rate / 11025) * kWindowTimerBufferFigure;
        if (!MakeBuffers(m_bufferSize)) {
            CloseDeviceLocked();
            return kMixNoBuffersOrWindow;
        }
    }
    for (CMixChannel& channel : m_channels) {
        // Take measures the room in a buffer by the channel's own copy of the size, so it has to
        // match the buffers really made; a larger value would write past their end. Stop leaves it
        // alone, so it lasts through SetActive.
        channel.m_bufferSize = m_bufferSize;
    }
    return platform::MMSYSERR_NOERROR;
}

bool CSoundMixer::MakeBuffers(std::int32_t size) {
    m_buffers.clear();
    if (size <= 0) {
        return false;
    }
    try {
        for (std::int16_t i = 0; i < kMixBufferCount; ++i) {
            m_buffers.push_back(
                std::make_unique<CWaveBuffer>(static_cast<std::size_t>(size)));
        }
    } catch (const std::bad_alloc&) {
        // A partly made set is dropped, so m_buffers holds either all the buffers or none.
        m_buffers.clear();
        return false;
    }
    return true;
}

platform::MmResult CSoundMixer::OpenDevice() {
    const platform::MmResult error = platform::waveOutOpen(m_format, &m_device);
    if (error == platform::MMSYSERR_NOERROR) {
        // Kept for CloseDeviceLocked, which puts this volume back.
        platform::waveOutGetVolume(&m_savedVolume);
    }
    return error;
}

// Leaves timers and buffers in place; later ticks find no device and do nothing.
void CSoundMixer::CloseDevice() {
    std::lock_guard lock(m_lock);
    CloseDeviceLocked();
}

void CSoundMixer::CloseDeviceLocked() {
    // Makes repeated closing harmless: the saved volume is put back once for each opening and does
    // not overwrite a later setting.
    if (!m_device) {
        return;
    }
    m_running = false;
    m_inFlight = 0;
    m_device->reset();
    for (CMixChannel& channel : m_channels) {
        channel.Stop();
    }
    platform::waveOutSetVolume(m_savedVolume);
    m_device.reset();
}

platform::MmResult CSoundMixer::MakeBuffersAndOpenLocked() {
    if (!MakeBuffers(m_bufferSize)) {
        return kMixNoBuffersOrWindow;
    }
    if (const platform::MmResult error = OpenDevice(); error != platform::MMSYSERR_NOERROR) {
        m_buffers.clear();
        return error;
    }
    return platform::MMSYSERR_NOERROR;
}

platform::MmResult CSoundMixer::StartTimersOrClose() {
    const platform::MmResult error = StartTimers();
    if (error != platform::MMSYSERR_NOERROR) {
        std::lock_guard lock(m_lock);
        CloseDeviceLocked();
        m_buffers.clear();
    }
    return error;
}

platform::MmResult CSoundMixer::StartTimers() {
    if (!m_oldWindows) {
        // Step runs on the timer's own thread here, which is why the mixer's state needs the lock.
        // When no such timer can be had, control falls through to the window timer.
        m_timer = platform::StartMultimediaTimer(kMixTimerPeriodMs, [this] { Step(); });
        if (m_timer) {
            m_windowTimer = false;
            return platform::MMSYSERR_NOERROR;
        }
    }
    platform::WindowParams params;
    params.proc = [this](const platform::Message& message) -> std::int64_t {
        if (message.message == platform::WM_TIMER && message.wParam == kMixWindowTimerId) {
            Step();
            return 0;
        }
        return platform::DefWindowProc(message);
    };
    m_timerWindow = platform::CreateWindow(params);
    if (!m_timerWindow ||
        !platform::SetTimer(m_timerWindow, kMixWindowTimerId, kMixWindowTimerMs)) {
        // Also destroys a window that was made but got no timer.
        StopTimers();
        return kMixNoBuffersOrWindow;
    }
    m_windowTimer = true;
    return platform::MMSYSERR_NOERROR;
}

void CSoundMixer::StopTimers() {
    // The step only tries the lock, so waiting here for a running tick cannot dead-lock.
    m_timer.reset();
    // Without a backend there is no call to destroy the window through, so the handle is only
    // forgotten.
    if (m_timerWindow && platform::HasBackend()) {
        platform::DestroyWindow(m_timerWindow);
    }
    m_timerWindow = platform::WindowHandle{};
    m_windowTimer = false;
}

platform::MmResult CSoundMixer::SetActive(bool active) {
    if (!active) {
        StopTimers();
        std::lock_guard lock(m_lock);
        CloseDeviceLocked();
        m_buffers.clear();
        return platform::MMSYSERR_NOERROR;
    }
    {
        std::lock_guard lock(m_lock);
        if (m_device) {
            return platform::MMSYSERR_NOERROR;
        }
        if (const platform::MmResult error = MakeBuffersAndOpenLocked();
            error != platform::MMSYSERR_NOERROR) {
            // m_bufferSize and m_format are those of the last Open; SetActive(false) does not
            // clear them, so reactivating uses the same settings.
            return error;
        }
    }
    if (const platform::MmResult error = StartTimersOrClose(); error != platform::MMSYSERR_NOERROR) {
        return error;
    }
    return platform::MMSYSERR_NOERROR;
}

std::int16_t CSoundMixer::Queue(std::int16_t channel, const std::uint8_t* data,
                                std::int32_t length) {
    std::lock_guard lock(m_lock);
    if (!m_device || channel < -1 || channel >= kMixChannelCount || data == nullptr ||
        length <= 0) {
        return -1;
    }
    if (channel == -1) {
        // With every channel busy or claimed the pick may be a playing one, and the segment then
        // waits behind what is already queued there.
        channel = PickChannelLocked();
    }
    m_channels[static_cast<std::size_t>(channel)].Append(data, length);
    if (!m_running) {
        // StartChannel writes the buffers in the order 0, 1, 2, so Step must wait for buffer 0
        // first. While the mixer runs the position stays, and the next refill picks up the new
        // segment without a StartChannel unless the channel is paused.
        m_currentBuffer = 0;
    }
    return channel;
}

void CSoundMixer::PauseChannel(std::int16_t channel) {
    std::lock_guard lock(m_lock);
    if (m_device && ValidChannel(channel)) {
        // Fill passes over a paused channel entirely, so its queue, position and state countdown
        // stand still. What is already mixed into buffers still plays.
        m_channels[static_cast<std::size_t>(channel)].m_paused = true;
    }
}

void CSoundMixer::StartChannel(std::int16_t channel) {
    std::lock_guard lock(m_lock);
    if (!m_device || !ValidChannel(channel)) {
        return;
    }
    m_channels[static_cast<std::size_t>(channel)].m_paused = false;
    if (!m_running) {
        // Paused while the three are written, so they play in order.
        m_device->pause();
        for (std::int16_t i = 0; i < kMixBufferCount; ++i) {
            // All three are written even when empty. A sound shorter than one buffer is mixed by
            // the first Fill, and the next two take its state from 2 to 0, so its channel is idle
            // before the sound has been heard.
            Fill(i);
            m_device->write(*m_buffers[static_cast<std::size_t>(i)]);
            m_inFlight = static_cast<std::int16_t>(m_inFlight | (1 << i));
        }
        m_device->restart();
        m_running = true;
    }
    m_startTimes[static_cast<std::size_t>(channel)] = platform::timeGetTime();
}

void CSoundMixer::StopChannelLocked(CMixChannel& channel) {
    // An idle channel is left alone because Stop would also clear its claim, and a channel handed
    // out by PickChannel may not have been queued on yet.
    if (!channel.IsIdle()) {
        channel.Stop();
    }
}

void CSoundMixer::StopChannel(std::int16_t channel) {
    std::lock_guard lock(m_lock);
    if (ValidChannel(channel)) {
        StopChannelLocked(m_channels[static_cast<std::size_t>(channel)]);
    }
}

void CSoundMixer::StopAll() {
    std::lock_guard lock(m_lock);
    if (!m_device) {
        return;
    }
    m_running = false;
    m_device->reset();
    for (CMixChannel& channel : m_channels) {
        StopChannelLocked(channel);
    }
}

// Idle means that nothing is left to mix, not that the device has finished playing; IsRunning
// tells whether buffers are still circulating.
bool CSoundMixer::IsChannelIdle(std::int16_t channel) {
    std::lock_guard lock(m_lock);
    return !ValidChannel(channel) || m_channels[static_cast<std::size_t>(channel)].IsIdle();
}

bool CSoundMixer::AllIdle() {
    std::lock_guard lock(m_lock);
    return std::all_of(m_channels.begin(), m_channels.end(),
                       [](const CMixChannel& channel) { return channel.IsIdle(); });
}

std::int32_t CSoundMixer::QueuedBytes(std::int16_t channel) {
    std::lock_guard lock(m_lock);
    if (ValidChannel(channel)) {
        return m_channels[static_cast<std::size_t>(channel)].QueuedBytes();
    }
    // Any number outside 0..7 comes here, not just -1. The result is the largest backlog and not
    // the sum: 500 and 2000 bytes give 2000.
    std::int32_t most = 0;
    for (const CMixChannel& each : m_channels) {
        most = std::max(most, each.QueuedBytes());
    }
    return most;
}

std::int16_t CSoundMixer::PickChannel() {
    std::lock_guard lock(m_lock);
    return PickChannelLocked();
}

void CSoundMixer::ReleaseClaim(std::int16_t channel) {
    std::lock_guard lock(m_lock);
    if (ValidChannel(channel) && m_channels[static_cast<std::size_t>(channel)].IsIdle()) {
        m_channels[static_cast<std::size_t>(channel)].m_claimed = false;
    }
}

std::int16_t CSoundMixer::PickChannelLocked() {
    const std::uint32_t now = platform::timeGetTime();
    std::int16_t oldest = 0;
    std::uint32_t oldestAge = 0;
    for (std::int16_t look = 0; look < kMixChannelCount; ++look) {
        const std::int16_t index = m_nextPick;
        // Advances with each look, so after channel 3 is picked the next search begins at 4. A
        // search that finds none free goes full circle and leaves the position where it was.
        m_nextPick = static_cast<std::int16_t>((m_nextPick + 1) % kMixChannelCount);
        CMixChannel& channel = m_channels[static_cast<std::size_t>(index)];
        if (channel.IsIdle() && !channel.m_claimed) {
            // The claim keeps a second pick from handing out the same channel before anything is
            // queued on it. Mix or Stop takes it off later, or ReleaseClaim if it goes unused.
            channel.m_claimed = true;
            return index;
        }
        // Ages as differences, so the comparison holds across the clock's wrap.
        const std::uint32_t age = now - m_startTimes[static_cast<std::size_t>(index)];
        if (age > oldestAge) {
            oldest = index;
            oldestAge = age;
        }
    }
    return oldest;
}

platform::MmResult CSoundMixer::GetVolume(std::uint32_t* volume) {
    std::lock_guard lock(m_lock);
    return platform::waveOutGetVolume(volume);
}

// Lasts until the device is closed, when the volume found at opening is put back.
platform::MmResult CSoundMixer::SetVolume(std::uint32_t volume) {
    std::lock_guard lock(m_lock);
    return platform::waveOutSetVolume(volume);
}

void CSoundMixer::Step() {
    std::unique_lock lock(m_lock, std::try_to_lock);
    // A skipped turn loses nothing: m_currentBuffer has not moved, so a later step refills the
    // same buffer while the others play.
    if (!lock.owns_lock() || m_busy) {
        return;
    }
    m_busy = true;
    if (m_device && m_running) {
        CWaveBuffer& buffer = *m_buffers[static_cast<std::size_t>(m_currentBuffer)];
        if (m_device->isDone(buffer)) {
            const auto bit = static_cast<std::int16_t>(1 << m_currentBuffer);
            if (Fill(m_currentBuffer)) {
                m_device->write(buffer);
                m_inFlight = static_cast<std::int16_t>(m_inFlight | bit);
            } else {
                // The buffer is not written back, so its bit goes out. When a sound ends,
                // m_inFlight runs 7, 6, 4, 0 as the three come back, and only at 0 does the mixer
                // stop running, so the last samples are played out.
                m_inFlight = static_cast<std::int16_t>(m_inFlight & ~bit);
                if (m_inFlight == 0) {
                    m_running = false;
                }
            }
            m_currentBuffer = static_cast<std::int16_t>((m_currentBuffer + 1) % kMixBufferCount);
        }
    }
    m_busy = false;
}

bool CSoundMixer::Fill(std::int16_t index) {
    const auto samples = m_buffers[static_cast<std::size_t>(index)]->samples();
    // Mixing adds to what the buffer holds, so the previous refill must be wiped to silence first.
    std::fill(samples.begin(), samples.end(), std::uint8_t{128});
    bool mixed = false;
    for (CMixChannel& channel : m_channels) {
        if (!channel.IsIdle() && !channel.m_paused) {
            // Mix stands first on purpose: with `mixed ||` in front, the channels after the first
            // one that sounded would be skipped and fall behind.
            mixed = channel.Mix(samples.data()) || mixed;
        }
    }
    return mixed;
}

bool CSoundMixer::IsOpen() {
    std::lock_guard lock(m_lock);
    return m_device != nullptr;
}

bool CSoundMixer::IsRunning() {
    std::lock_guard lock(m_lock);
    return m_running;
}

std::int32_t CSoundMixer::BufferSize() {
    std::lock_guard lock(m_lock);
    return m_bufferSize;
}

bool CSoundMixer::UsesWindowTimer() {
    std::lock_guard lock(m_lock);
    return m_windowTimer;
}

// The index must be 0..7. The copy is taken under the lock and so is consistent, but its segments
// still point at the callers' sample data.
CMixChannel CSoundMixer::Channel(std::int16_t channel) {
    std::lock_guard lock(m_lock);
    return m_channels[static_cast<std::size_t>(channel)];
}
