/*
 * Passes the game's sound calls to the engine's sound manager, which must exist for all of them
 * but HasVolumeControl. PlaySoundOnChannel and PreloadSound send their ids through MapSoundId
 * first.
 */
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "media/sound_mgr.h"
#include "platform/wave_out.h"

#include <cstdlib>

namespace {

// A game sound id mapped as a resource id, its sign (reversed playing) kept.
std::int32_t MapSoundId(std::int16_t id) {
    // The sign is taken off before mapping and put back after: if 12 maps to 3012, -12 gives
    // -3012.
    const std::int32_t magnitude = theEngine->MapResId(static_cast<std::int16_t>(std::abs(id)));
    return id < 0 ? -magnitude : magnitude;
}

CSoundMgr& Sounds() {
    return *theEngine->Sound();
}

} // namespace

std::int16_t PlaySoundId(std::int16_t id) {
    return PlaySoundOnChannel(id, 0);
}

std::int16_t PlaySoundOnChannel(std::int16_t id, std::int16_t channel) {
    return static_cast<std::int16_t>(Sounds().Play(MapSoundId(id), channel));
}

void PreloadSound(std::int16_t id) {
    Sounds().Preload(MapSoundId(id));
}

void StopAllSounds() {
    Sounds().StopAll();
}

void FreeAllSounds() {
    Sounds().FreeAll();
}

std::int16_t IsSoundPlaying(std::int16_t channel) {
    return Sounds().IsPlaying(channel) != 0 ? 1 : 0;
}

std::int16_t HasVolumeControl() {
    std::uint32_t volume = 0;
    // The volume itself is dropped; only whether the device can report one matters.
    return platform::waveOutGetVolume(&volume) == platform::MMSYSERR_NOERROR ? 1 : 0;
}

void PlaySoundAtVolume(std::int16_t id, std::int16_t percent) {
    Sounds().PlayAndWait(id, percent);
}
