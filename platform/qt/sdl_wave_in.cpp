#include "platform/qt/sdl_wave_in.h"

#include <SDL.h>
#include <algorithm>
#include <deque>
#include <mutex>

namespace platform::qt {
namespace {

// SDL's audio thread pushes captured samples into the queued buffers in order; the mutex guards
// the queue between that thread and the callers.
class SdlWaveIn final : public WaveIn {
public:
    ~SdlWaveIn() override {
        if (m_device != 0) {
            SDL_CloseAudioDevice(m_device); // waits for a running callback
        }
        reset();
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
        m_device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
        return m_device != 0;
    }

    MmResult add(WaveInBuffer& buffer) override {
        std::lock_guard lock(m_mutex);
        buffer.setRecorded(0);
        buffer.markDone(false);
        m_queue.push_back(&buffer);
        return MMSYSERR_NOERROR;
    }

    void start() override { SDL_PauseAudioDevice(m_device, 0); }

    void stop() override {
        SDL_PauseAudioDevice(m_device, 1);
        std::lock_guard lock(m_mutex);
        if (!m_queue.empty() && m_queue.front()->recorded() > 0) {
            m_queue.front()->markDone(true);
            m_queue.pop_front();
        }
    }

    void reset() override {
        if (m_device != 0) {
            SDL_PauseAudioDevice(m_device, 1);
        }
        std::lock_guard lock(m_mutex);
        for (WaveInBuffer* buffer : m_queue) {
            buffer->markDone(true);
        }
        m_queue.clear();
    }

private:
    static void SDLCALL Callback(void* userdata, Uint8* stream, int length) {
        static_cast<SdlWaveIn*>(userdata)->take(stream, static_cast<std::size_t>(length));
    }

    void take(const Uint8* stream, std::size_t length) {
        std::lock_guard lock(m_mutex);
        while (length > 0 && !m_queue.empty()) {
            WaveInBuffer& buffer = *m_queue.front();
            const std::size_t at = buffer.recorded();
            const std::size_t count = std::min(length, buffer.size() - at);
            std::copy_n(stream, count, buffer.space().begin() + static_cast<std::ptrdiff_t>(at));
            buffer.setRecorded(at + count);
            stream += count;
            length -= count;
            if (buffer.recorded() == buffer.size()) {
                buffer.markDone(true);
                m_queue.pop_front();
            }
        }
    }

    SDL_AudioDeviceID m_device{0};
    bool m_subsystem{false};
    std::mutex m_mutex;
    std::deque<WaveInBuffer*> m_queue;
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
    if (!input->open(format)) {
        return MMSYSERR_NODRIVER;
    }
    *device = std::move(input);
    return MMSYSERR_NOERROR;
}

} // namespace platform::qt
