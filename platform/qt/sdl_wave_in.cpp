/*
 * Captures sound through SDL into buffers the caller supplies. OpenSdlWaveIn refuses unsupported
 * formats, opens the device and hands over the object that owns it. Buffers wait in m_queue, which
 * the caller's thread and SDL's audio thread share: once start unpauses the device, Callback
 * records into them. Both stop and reset pause the device before they hand buffers back.
 */
#include "platform/qt/sdl_wave_in.h"

#include <SDL.h>
#include <span>

namespace platform::qt {
namespace {

// SDL's audio thread records captured samples into the queued buffers in order.
class SdlWaveIn final : public WaveIn {
public:
    ~SdlWaveIn() override {
        // The device goes first because its callback reaches m_queue through this object.
        if (m_device != 0) {
            SDL_CloseAudioDevice(m_device); // waits for a running callback
        }
        reset();
        // SDL counts subsystem starts, so a quit is due only when the one in open succeeded.
        if (m_subsystem) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    bool open(const WaveFormat& format) {
        m_subsystem = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!m_subsystem) {
            return false;
        }
        SDL_AudioSpec want = MonoU8Format(format, &SdlWaveIn::Callback, this);
        SDL_AudioSpec have{};
        // The last 0 allows no changes to the format, so SDL converts and Callback gets the
        // samples as asked for. The device starts paused, and an id of 0 means failure.
        m_device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
        return m_device != 0;
    }

    MmResult add(WaveInBuffer& buffer) override {
        m_queue.add(buffer);
        return MMSYSERR_NOERROR;
    }

    void start() override { SDL_PauseAudioDevice(m_device, 0); }

    void stop() override {
        SDL_PauseAudioDevice(m_device, 1);
        m_queue.handBackPartial();
    }

    void reset() override {
        if (m_device != 0) {
            SDL_PauseAudioDevice(m_device, 1);
        }
        m_queue.handBackAll();
    }

private:
    static void SDLCALL Callback(void* userdata, Uint8* stream, int length) {
        static_cast<SdlWaveIn*>(userdata)->m_queue.record(
            std::span<const std::uint8_t>(stream, static_cast<std::size_t>(length)));
    }

    SDL_AudioDeviceID m_device{0};
    bool m_subsystem{false};
    WaveInQueue m_queue;
};

} // namespace

SDL_AudioSpec MonoU8Format(const WaveFormat& format, SDL_AudioCallback callback, void* userdata) {
    // About 23 ms at 11025 Hz, well under one mixer buffer.
    constexpr Uint16 kDeviceSamples = 256;
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(format.samplesPerSecond);
    wanted.format = AUDIO_U8;
    wanted.channels = 1;
    wanted.samples = kDeviceSamples;
    wanted.callback = callback;
    wanted.userdata = userdata;
    return wanted;
}

MmResult OpenSdlWaveIn(const WaveFormat& format, std::unique_ptr<WaveIn>* device) {
    if (!format.isSupported()) {
        return WAVERR_BADFORMAT;
    }
    auto input = std::make_unique<SdlWaveIn>();
    // On failure the destructor undoes what open managed to do, and *device is left as it was.
    if (!input->open(format)) {
        return MMSYSERR_NODRIVER;
    }
    *device = std::move(input);
    return MMSYSERR_NOERROR;
}

} // namespace platform::qt
