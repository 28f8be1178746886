// Sound on the desktop: wave output through SDL2's audio device and the multimedia timer as a
// thread of our own.
//
// The device is SDL's default output of the audio driver SDL picks (the SDL_AUDIODRIVER
// environment variable overrides the pick). When no device can be opened with it (no sound card:
// SDL reports an ALSA or PulseAudio error), SDL's dummy driver is used instead, which takes the
// samples at the playing rate and sounds nothing, so the program goes on silently.
#pragma once

#include "platform/wave_out.h"

#include <mutex>
#include <string>

namespace platform::qt {

class SdlAudioHost : public AudioHost {
public:
    // `driver`: the SDL audio driver to try first; empty for SDL's own pick.
    explicit SdlAudioHost(std::string driver = {});
    ~SdlAudioHost() override;
    SdlAudioHost(const SdlAudioHost&) = delete;
    SdlAudioHost& operator=(const SdlAudioHost&) = delete;

    MmResult query(const WaveFormat& format) override;
    MmResult open(const WaveFormat& format, std::unique_ptr<WaveOut>* device) override;
    // SDL's default capture device.
    MmResult openInput(const WaveFormat& format, std::unique_ptr<WaveIn>* device) override;
    std::unique_ptr<MultimediaTimer> startTimer(std::uint32_t periodMs,
                                                std::function<void()> callback) override;

    // The SDL audio driver in use ("dummy" after the fallback); empty before the first use.
    std::string driverName() const;

private:
    // Starts SDL's audio with the wanted driver, or with the dummy driver when `fallback`.
    bool startDriver(bool fallback);
    void stopDriver();

    std::string m_wantedDriver;
    mutable std::mutex m_mutex;
    bool m_started{false};
    bool m_onDummy{false};
};

} // namespace platform::qt
