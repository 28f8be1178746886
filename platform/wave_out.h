// Wave output: whole buffers of samples played in order by one output device, each buffer
// reporting when it has been played; pause, restart and reset; and a volume word applied as a
// gain inside our process (the system's mixer is never touched).
//
// The desktop back end plays through SDL2's audio device; the test back end plays against the
// fake clock (bytes-per-second of the format for each fake second) and keeps every sample.
// Devices may be used from any thread, one call at a time per device; done flags may be read at
// any time.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace platform {

// Result codes of the wave and timer calls, with the values callers store and compare.
using MmResult = std::uint32_t;
inline constexpr MmResult MMSYSERR_NOERROR = 0;
inline constexpr MmResult MMSYSERR_ERROR = 1;
inline constexpr MmResult MMSYSERR_NODRIVER = 6;
inline constexpr MmResult MMSYSERR_NOMEM = 7;
inline constexpr MmResult WAVERR_BADFORMAT = 32;

// PCM format: the only one the devices accept is 1 channel of unsigned 8-bit samples (silence
// 128), at any rate from 1000 to 48000 samples a second.
struct WaveFormat {
    std::uint16_t channels{1};
    std::uint32_t samplesPerSecond{11025};
    std::uint16_t bitsPerSample{8};

    std::uint16_t blockAlign() const {
        return static_cast<std::uint16_t>(channels * bitsPerSample / 8);
    }
    std::uint32_t bytesPerSecond() const { return samplesPerSecond * blockAlign(); }
    // Whether the devices play this format.
    bool isSupported() const;
};

// One buffer of samples handed to a device. The owner keeps it alive, and leaves its samples
// alone, from WaveOut::write until it is done. A new buffer is done (nothing of it is queued).
class WaveBuffer {
public:
    explicit WaveBuffer(std::size_t size) : m_samples(size, 128) {}
    WaveBuffer(const WaveBuffer&) = delete;
    WaveBuffer& operator=(const WaveBuffer&) = delete;

    std::span<std::uint8_t> samples() { return m_samples; }
    std::span<const std::uint8_t> samples() const { return m_samples; }
    std::size_t size() const { return m_samples.size(); }

    // Played wholly, dropped by a reset, or never written.
    bool isDone() const { return m_done.load(std::memory_order_acquire); }
    // Set by the devices only.
    void markDone(bool done) { m_done.store(done, std::memory_order_release); }

private:
    std::vector<std::uint8_t> m_samples;
    std::atomic<bool> m_done{true};
};

// An open output device. Destroying it stops playback, marks every written buffer done and
// closes the device.
class WaveOut {
public:
    virtual ~WaveOut() = default;

    // Queues a buffer after those written before it and clears its done flag. An empty buffer
    // is done at once.
    virtual MmResult write(WaveBuffer& buffer) = 0;
    // Holds playback where it is; written buffers wait.
    virtual void pause() = 0;
    // Goes on playing after a pause.
    virtual void restart() = 0;
    // Stops at once: every written buffer is marked done and its unplayed samples are dropped.
    // The device is no longer paused afterwards.
    virtual void reset() = 0;
    // Whether a buffer is done. The test back end catches up with its clock first.
    virtual bool isDone(const WaveBuffer& buffer) { return buffer.isDone(); }
};

class MultimediaTimer;
class WaveIn;

// What a back end gives for sound: output devices, the process's output volume, and the
// periodic timer thread of the multimedia timer (see mm_timer.h).
class AudioHost {
public:
    virtual ~AudioHost() = default;

    // Whether an output device would accept the format: MMSYSERR_NOERROR, WAVERR_BADFORMAT, or
    // the error of a device that cannot be had.
    virtual MmResult query(const WaveFormat& format) = 0;
    // Opens an output device for the format; `device` is set only on MMSYSERR_NOERROR.
    virtual MmResult open(const WaveFormat& format, std::unique_ptr<WaveOut>* device) = 0;
    // Opens the input device for the format (see wave_in.h); `device` is set only on
    // MMSYSERR_NOERROR.
    virtual MmResult openInput(const WaveFormat& format, std::unique_ptr<WaveIn>* device) = 0;
    // Starts calling `callback` every `periodMs` milliseconds from a thread of its own; null when
    // the back end has no such timer.
    virtual std::unique_ptr<MultimediaTimer> startTimer(std::uint32_t periodMs,
                                                        std::function<void()> callback) = 0;

    // The volume word of the output devices: the left channel's level in the low 16 bits and the
    // right's in the high 16 bits, 0xFFFF being full level. It scales the samples the devices
    // play; mono output follows the left channel. Full level at start.
    std::uint32_t volume() const { return m_volume.load(std::memory_order_relaxed); }
    void setVolume(std::uint32_t volume) { m_volume.store(volume, std::memory_order_relaxed); }

private:
    std::atomic<std::uint32_t> m_volume{0xFFFFFFFF};
};

// `sample` scaled about silence (128) by the left level of the volume word.
std::uint8_t ApplyVolume(std::uint8_t sample, std::uint32_t volume);

// The Windows-shaped calls, forwarding to the installed back end's audio host.
MmResult waveOutQuery(const WaveFormat& format);
MmResult waveOutOpen(const WaveFormat& format, std::unique_ptr<WaveOut>* device);
MmResult waveOutGetVolume(std::uint32_t* volume);
MmResult waveOutSetVolume(std::uint32_t volume);

} // namespace platform
