// The software mixer: up to eight sounds at once through one wave-output device.
//
// Each channel (0..7 here; the sound manager shows them as 1..8) holds a queue of sample
// segments. Three output buffers circulate through the device; whenever the device has played
// one, a step refills it by adding the next stretch of every active channel through a
// saturating table and writes it back. Steps come from the multimedia timer's thread every
// 16 ms and from the user-interface thread (the sound manager's pump, or the hidden window's
// 55 ms timer where no multimedia timer can be had).
//
// One lock guards the whole mixer: every operation holds it from start to end, on either
// thread; a step only tries it and skips its turn when it is held. Samples are unsigned 8-bit
// mono, silence 128; queued segments stay owned by the caller and must live until the channel
// has finished with them or has been stopped.
#pragma once

#include "platform/messages.h"
#include "platform/mm_timer.h"
#include "platform/wave_out.h"

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

inline constexpr std::int16_t kMixChannelCount = 8;
inline constexpr std::int16_t kMixSegmentSlots = 32;
inline constexpr std::int16_t kMixBufferCount = 3;
inline constexpr std::uint32_t kMixTimerPeriodMs = 16;
inline constexpr std::uint32_t kMixWindowTimerId = 1101;
inline constexpr std::uint32_t kMixWindowTimerMs = 55;
// Errors of Open and SetActive besides the device's own.
inline constexpr platform::MmResult kMixNoBuffersOrWindow = 7;

// The saturating add of a channel sample x into an output byte y: table[x + y] =
// clamp(x + y - 128, 0, 255). Output starts at 128, so the first channel passes unchanged and
// each further one adds its signed value.
using MixTable = std::array<std::uint8_t, 512>;
const MixTable& GetMixTable();
// Mixes `samples` into `out` (same length) through the table.
void MixInto(std::uint8_t* out, const std::uint8_t* samples, std::int32_t length);

// A part of a channel's current segment to mix at some offset of a buffer.
struct MixStretch {
    const std::uint8_t* data{nullptr};
    std::int32_t length{0};
    bool segmentEnded{false};
};

// One channel: its queue of segments and its state. The 32 segment slots form a ring: a slot is
// free again once its segment has been played, so a channel that keeps getting segments while
// it plays (speech clip after clip) never runs out; only 32 segments waiting at once are the
// limit, and one more is dropped.
class CMixChannel {
public:
    struct Segment {
        const std::uint8_t* data{nullptr};
        std::int32_t length{0};
    };

    // Cleared, as at construction: idle, dry, nothing queued.
    void Reset(std::int16_t index, std::int32_t bufferSize);
    // Appends a segment (data non-null, length > 0). An idle channel starts a new queue; a dry
    // one makes the segment current at once. The state becomes 2 (also when the segment is
    // dropped because 32 wait already).
    void Append(const std::uint8_t* data, std::int32_t length);
    // The next stretch for a buffer offset: up to the buffer's end or the segment's end.
    // Nothing when idle or dry.
    MixStretch Take(std::int32_t offset);
    // Mixes the channel into a buffer from offset 0, segment after segment without a gap.
    // Answers whether anything was mixed; when nothing was, the state counts down and an idle
    // channel loses its claim.
    bool Mix(std::uint8_t* buffer);
    // State 0, claim and pause cleared (the queue is dropped at the next append).
    void Stop();
    bool IsIdle() const { return m_state <= 0; }
    // Bytes of the queued segments not yet mixed; 0 when idle.
    std::int32_t QueuedBytes() const;

    std::int16_t m_index{0};
    std::int16_t m_state{0}; // 2 when a segment is queued; each empty refill takes one off
    bool m_paused{false};
    bool m_dry{true};
    bool m_claimed{false};
    std::int32_t m_bufferSize{0};

private:
    std::array<Segment, kMixSegmentSlots> m_segments{};
    std::int16_t m_current{0}; // slot of the current segment
    std::int16_t m_waiting{0}; // segments not yet played out, the current one included
    const std::uint8_t* m_read{nullptr};
    std::int32_t m_consumed{0};
};

// One of the mixer's output buffers: the samples of one refill, written whole to the device,
// which marks it done once it has played them. A new buffer holds silence and is done.
class CWaveBuffer : public platform::WaveBuffer {
public:
    using platform::WaveBuffer::WaveBuffer;
};

class CSoundMixer {
public:
    CSoundMixer();
    ~CSoundMixer();
    CSoundMixer(const CSoundMixer&) = delete;
    CSoundMixer& operator=(const CSoundMixer&) = delete;

    // Opens the device at `rate` and starts the timers. Buffers are rate / 8 bytes (1378 at
    // 11025 Hz) with the multimedia timer, (rate / 11025) x 3400 with the window timer, and
    // (rate / 11025) x `bufferFigure` on the old-Windows line. Answers 0, the device's error,
    // or 7 when the buffers or the timer window cannot be made.
    platform::MmResult Open(std::int32_t rate, std::int32_t bufferFigure, bool oldWindows);
    // Stops playback, stops every channel, puts back the volume found at opening and closes the
    // device. Nothing when closed.
    void CloseDevice();
    // 0: stops the timers, closes the device, frees the buffers. 1: when closed, makes the
    // buffers, opens the device and starts the timers, undoing all on a failure.
    platform::MmResult SetActive(bool active);

    // Queues a segment on channel 0..7, or on a picked one for -1. Answers the channel, or -1
    // when closed, for another channel, null data or a length of 0 or less.
    std::int16_t Queue(std::int16_t channel, const std::uint8_t* data, std::int32_t length);
    void PauseChannel(std::int16_t channel);
    // Unpauses; on an idle device primes and writes all three buffers so the sound starts at
    // once.
    void StartChannel(std::int16_t channel);
    // Stops one active channel; what is mixed into buffers already still plays.
    void StopChannel(std::int16_t channel);
    // Drops the device's buffers at once and stops every active channel.
    void StopAll();
    // True for a channel outside 0..7 too.
    bool IsChannelIdle(std::int16_t channel);
    bool AllIdle();
    // Bytes still to be mixed on channel 0..7, or the most any channel holds for -1.
    std::int32_t QueuedBytes(std::int16_t channel);
    // The first idle, unclaimed channel from the round-robin position (claimed for the caller),
    // else the one started longest ago (not claimed).
    std::int16_t PickChannel();
    // Gives back the claim of an idle channel that a pick handed out but nothing was queued on.
    void ReleaseClaim(std::int16_t channel);

    platform::MmResult GetVolume(std::uint32_t* volume);
    platform::MmResult SetVolume(std::uint32_t volume);

    // One refill of the device's next buffer when it has been played; from either thread.
    void Step();

    // Refills buffer `index` from every active, unpaused channel; whether anything was mixed.
    // Called under the lock by the step and the priming; public for timing runs.
    bool Fill(std::int16_t index);

    bool IsOpen();
    bool IsRunning();
    std::int32_t BufferSize();
    bool UsesWindowTimer();
    // A channel's copy, for tests.
    CMixChannel Channel(std::int16_t channel);

private:
    bool MakeBuffers(std::int32_t size);
    platform::MmResult OpenDevice();
    void CloseDeviceLocked();
    platform::MmResult StartTimers();
    // Makes the output buffers and opens the device; the caller holds the lock. On failure
    // nothing is left made or open.
    platform::MmResult MakeBuffersAndOpenLocked();
    // Starts the refill timers; on failure closes the device and frees the buffers again.
    platform::MmResult StartTimersOrClose();
    void StopTimers();
    void StopChannelLocked(CMixChannel& channel);
    std::int16_t PickChannelLocked();
    bool ValidChannel(std::int16_t channel) const {
        return channel >= 0 && channel < kMixChannelCount;
    }

    std::mutex m_lock;
    bool m_oldWindows{false};
    bool m_busy{false};
    bool m_windowTimer{false};
    std::unique_ptr<platform::WaveOut> m_device;
    platform::WaveFormat m_format;
    bool m_running{false};
    std::int16_t m_currentBuffer{0};
    std::uint32_t m_savedVolume{0xFFFFFFFF};
    std::array<CMixChannel, kMixChannelCount> m_channels{};
    std::array<std::uint32_t, kMixChannelCount> m_startTimes{};
    std::vector<std::unique_ptr<CWaveBuffer>> m_buffers;
    std::int16_t m_inFlight{0};
    std::int32_t m_bufferSize{0};
    std::unique_ptr<platform::MultimediaTimer> m_timer;
    platform::WindowHandle m_timerWindow;
    std::int16_t m_nextPick{0};
};
