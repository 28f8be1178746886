/*
 * Plays queued wave buffers through SDL and falls back to a silent driver when no device opens.
 * SdlAudioHost starts SDL's audio on the first query or open and makes an SdlWaveOut for the
 * output asked for. There write, pause and reset change state that fill reads on SDL's audio
 * thread, both sides under the device's mutex. The host's own mutex guards which driver runs;
 * startDriver and stopDriver expect it to be held.
 */
#include "platform/qt/sdl_audio.h"

#include "platform/mm_timer.h"
#include "platform/qt/sdl_wave_in.h"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>

namespace platform::qt {

namespace {

constexpr const char* kDummyDriver = "dummy";

// An open SDL device. SDL's audio thread pulls the written buffers in order; the device's mutex
// guards the queue between that thread and the callers.
class SdlWaveOut final : public WaveOut {
public:
    explicit SdlWaveOut(const AudioHost& host) : m_host(host) {}

    ~SdlWaveOut() override {
        if (m_device != 0) {
            SDL_CloseAudioDevice(m_device); // waits for a running callback
        }
        // With the device closed the callback cannot run, so no lock is taken; buffers left over
        // are marked done because nothing will play them.
        dropQueued();
    }

    bool open(const WaveFormat& format) {
        SDL_AudioSpec want = MonoU8Format(format, &SdlWaveOut::Callback, this);
        SDL_AudioSpec have{};
        // The last 0 allows no changes to the format, so SDL converts for the hardware and fill
        // works in the wanted one.
        m_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (m_device == 0) {
            return false;
        }
        // SDL opens devices paused; until this call the callback does not run.
        SDL_PauseAudioDevice(m_device, 0);
        return true;
    }

    MmResult write(WaveBuffer& buffer) override {
        std::lock_guard lock(m_mutex);
        if (buffer.size() == 0) {
            buffer.markDone(true);
            return MMSYSERR_NOERROR;
        }
        buffer.markDone(false);
        // Only the pointer is queued, so the buffer must stay alive and unchanged until it is
        // marked done.
        m_queue.push_back(&buffer);
        return MMSYSERR_NOERROR;
    }

    void pause() override {
        std::lock_guard lock(m_mutex);
        // The SDL device keeps running; fill plays silence and holds its place in the queue.
        m_paused = true;
    }

    void restart() override {
        std::lock_guard lock(m_mutex);
        m_paused = false;
    }

    void reset() override {
        std::lock_guard lock(m_mutex);
        dropQueued();
        m_paused = false;
    }

private:
    static void SDLCALL Callback(void* self, Uint8* stream, int length) {
        static_cast<SdlWaveOut*>(self)->fill(stream, static_cast<std::size_t>(length));
    }

    void fill(Uint8* stream, std::size_t length) {
        std::lock_guard lock(m_mutex);
        const std::uint32_t volume = m_host.volume();
        std::size_t out = 0;
        while (!m_paused && out < length && !m_queue.empty()) {
            WaveBuffer& front = *m_queue.front();
            const auto samples = front.samples();
            // One call may span buffers: with length 1024 and 300 samples left in the front one,
            // it takes 300, then 724 from the next, leaving m_position at 724.
            const std::size_t take = std::min(length - out, samples.size() - m_position);
            for (std::size_t i = 0; i < take; ++i) {
                stream[out + i] = ApplyVolume(samples[m_position + i], volume);
            }
            out += take;
            m_position += take;
            if (m_position == samples.size()) {
                // Runs on SDL's thread with m_mutex held, so markDone must not lead back into this
                // device's locking methods.
                front.markDone(true);
                m_queue.pop_front();
                m_position = 0;
            }
        }
        // 128 is the middle of unsigned 8-bit samples, hence silence, for the part the queue did
        // not fill.
        std::memset(stream + out, 128, length - out);
    }

    void dropQueued() {
        for (WaveBuffer* buffer : m_queue) {
            buffer->markDone(true);
        }
        m_queue.clear();
        m_position = 0;
    }

    // The audio thread reads the volume from the host, so the host must outlive the device.
    const AudioHost& m_host;
    SDL_AudioDeviceID m_device{0};
    std::mutex m_mutex;
    std::deque<WaveBuffer*> m_queue;
    std::size_t m_position{0};
    bool m_paused{false};
};

} // namespace

SdlAudioHost::SdlAudioHost(std::string driver) : m_wantedDriver(std::move(driver)) {}

SdlAudioHost::~SdlAudioHost() {
    std::lock_guard lock(m_mutex);
    stopDriver();
}

bool SdlAudioHost::startDriver(bool fallback) {
    const char* driver = fallback                 ? kDummyDriver
                         : m_wantedDriver.empty() ? nullptr
                                                  : m_wantedDriver.c_str();
    if (SDL_AudioInit(driver) != 0) {
        return false;
    }
    m_started = true;
    m_onDummy = fallback;
    return true;
}

void SdlAudioHost::stopDriver() {
    if (m_started) {
        SDL_AudioQuit();
        m_started = false;
    }
}

MmResult SdlAudioHost::query(const WaveFormat& format) {
    if (!format.isSupported()) {
        return WAVERR_BADFORMAT;
    }
    std::lock_guard lock(m_mutex);
    if (m_started || startDriver(false) || startDriver(true)) {
        return MMSYSERR_NOERROR;
    }
    return MMSYSERR_NODRIVER;
}

MmResult SdlAudioHost::open(const WaveFormat& format, std::unique_ptr<WaveOut>* device) {
    if (!format.isSupported()) {
        return WAVERR_BADFORMAT;
    }
    std::lock_guard lock(m_mutex);
    if (!m_started) {
        startDriver(false);
    }
    auto output = std::make_unique<SdlWaveOut>(*this);
    if (m_started && output->open(format)) {
        *device = std::move(output);
        return MMSYSERR_NOERROR;
    }
    // The dummy driver is itself the fallback, so there is nothing further to try.
    if (m_onDummy) {
        return MMSYSERR_NODRIVER;
    }
    std::fprintf(stderr, "brel: no sound device (%s); going on without sound\n", SDL_GetError());
    stopDriver();
    // A failed open leaves m_device at 0, so the same object can try again on the dummy driver.
    if (!startDriver(true) || !output->open(format)) {
        return MMSYSERR_NODRIVER;
    }
    *device = std::move(output);
    return MMSYSERR_NOERROR;
}

MmResult SdlAudioHost::openInput(const WaveFormat& format, std::unique_ptr<WaveIn>* device) {
    return OpenSdlWaveIn(format, device);
}

std::unique_ptr<MultimediaTimer> SdlAudioHost::startTimer(std::uint32_t periodMs,
                                                          std::function<void()> callback) {
    return std::make_unique<PeriodicTimerThread>(periodMs, std::move(callback));
}

std::string SdlAudioHost::driverName() const {
    std::lock_guard lock(m_mutex);
    if (!m_started) {
        return {};
    }
    const char* name = SDL_GetCurrentAudioDriver();
    return name != nullptr ? name : std::string{};
}

} // namespace platform::qt
