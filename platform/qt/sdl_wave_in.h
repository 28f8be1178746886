// Wave input for the desktop: SDL2's default capture device.
#pragma once

#include "platform/wave_in.h"

#include <SDL.h>

namespace platform::qt {

// What the devices ask SDL for: the format's rate, one channel of unsigned 8-bit samples, a
// short period, and the callback SDL's audio thread calls with userdata.
SDL_AudioSpec MonoU8Format(const WaveFormat& format, SDL_AudioCallback callback, void* userdata);

// Opens SDL's default capture device for the format: MMSYSERR_NODRIVER when there is none.
MmResult OpenSdlWaveIn(const WaveFormat& format, std::unique_ptr<WaveIn>* device);

} // namespace platform::qt
