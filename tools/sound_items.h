// Sounds: SND items from WAV files or tone recipes.
//
//   SND  @file.wav    PCM of 8, 16, 24 or 32 bits (or 32-bit float), any number of channels
//                     and any rate; channels are averaged and the rate converted to 11025 Hz
//                     unsigned 8-bit samples.
//        @file.tones  a recipe of our tone generator (tone_generator.h), rendered to WAV first.
//
// The item holds the samples delta-packed or zlib-packed when that is smaller, else raw. The
// delta form is only used when it gives back every sample exactly. A raw item starts with two
// silent samples (added when needed), so its first bytes can never read as a packed form.
#pragma once

#include "tools/item_encoder.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace resbuild {

inline constexpr std::uint32_t kSoundRate = 11025;

EncodeResult EncodeSound(const ItemSource& source, const BuiltItems& built);

// A WAV file's samples, mixed to mono, as -1..1.
struct WavAudio {
    std::uint32_t rate{0};
    std::vector<double> samples;
    std::string error;
};
WavAudio DecodeWav(std::span<const std::uint8_t> file);

// Mono audio at any rate to 11025 Hz unsigned 8-bit samples (silence 128).
std::vector<std::uint8_t> ToSoundSamples(const WavAudio& audio);

enum class SndPacking { Raw, Zlib, Delta };

// The item for the samples in the smallest form, and the form chosen.
std::vector<std::uint8_t> SndItemBytes(std::span<const std::uint8_t> samples,
                                       SndPacking* chosen = nullptr);
// The samples in one form: raw and zlib always; delta only when it gives back every sample.
std::optional<std::vector<std::uint8_t>> PackSound(std::span<const std::uint8_t> samples,
                                                   SndPacking packing);

} // namespace resbuild
