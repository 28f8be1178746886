// The generator of the game's own short sounds: chimes, plinks and glides rendered from a small
// readable recipe, so a sound is a few numbers, not a recording.
//
// A recipe has one entry a line ('#' starts a comment line); times are seconds, frequencies Hz,
// all numbers in the C locale:
//
//   level PEAK                         peak of the finished sound, 0.05..1 of full scale
//                                      (0.45 by default, so no sound is much louder than speech)
//   note START LENGTH FREQ VOICE [GAIN] a tone; VOICE is bell (struck, ringing partials),
//                                      pluck (short and bright) or soft (swelling and fading)
//   glide START LENGTH FROM TO [GAIN]  a soft tone sliding from one frequency to another
//
// Tones add; the sum is scaled so its largest sample reaches the level.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace resbuild {

inline constexpr std::uint32_t kToneRate = 22050;

struct ToneRender {
    std::vector<std::uint8_t> wav; // 16-bit mono PCM at kToneRate, as a WAV file
    std::string error;             // "line N: what is wrong"; empty on success
};

ToneRender RenderTones(std::string_view recipe);

// A WAV file of 16-bit mono samples.
std::vector<std::uint8_t> WavFileBytes(std::span<const std::int16_t> samples, std::uint32_t rate);

} // namespace resbuild
