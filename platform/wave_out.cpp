/*
 * Checks wave formats, scales samples by the volume word, and passes the wave output calls to the
 * current back end's audio host, which holds the volume.
 */
#include "platform/wave_out.h"

#include "platform/backend.h"

namespace platform {

bool WaveFormat::isSupported() const {
    return channels == 1 && bitsPerSample == 8 && samplesPerSecond >= 1000 &&
           samplesPerSecond <= 48000;
}

std::uint8_t ApplyVolume(std::uint8_t sample, std::uint32_t volume) {
    const std::int32_t level = static_cast<std::int32_t>(volume & 0xFFFF);
    if (level == 0xFFFF) {
        return sample;
    }
    const std::int32_t offset = static_cast<std::int32_t>(sample) - 128;
    // Scales the distance from silence and truncates toward it: at level 0x8000, sample 228 has
    // offset 100, which becomes 50 and gives 178, while 28 gives 78. The product stays within 32
    // bits.
    return static_cast<std::uint8_t>(128 + offset * level / 0xFFFF);
}

MmResult waveOutQuery(const WaveFormat& format) {
    return CurrentBackend().audioHost().query(format);
}

MmResult waveOutOpen(const WaveFormat& format, std::unique_ptr<WaveOut>* device) {
    return CurrentBackend().audioHost().open(format, device);
}

MmResult waveOutGetVolume(std::uint32_t* volume) {
    if (volume == nullptr) {
        return MMSYSERR_ERROR;
    }
    *volume = CurrentBackend().audioHost().volume();
    return MMSYSERR_NOERROR;
}

MmResult waveOutSetVolume(std::uint32_t volume) {
    CurrentBackend().audioHost().setVolume(volume);
    return MMSYSERR_NOERROR;
}

} // namespace platform
