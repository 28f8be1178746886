// Lip-sync cues made from a recorded clip's loudness, for CUE items:
//
//   CUE 2100 @speech/frog_hello.wav mouths 300 301 302
//
// makes the cues of clip 2100 from the WAV file it is made from (its SND line names the same
// file), showing the mouth pictures given, from closed to widest open, as the voice grows
// louder. The clip is measured in steps of 1/15 s (four ticks): a step below a quarter of the
// clip's loudest (12 dB down) shows the closed mouth, the others a mouth opened by the step's
// loudness on a decibel scale up to the loudest. A cue is written where the mouth changes, the
// first at 0 ms, and the last shows the closed mouth at the clip's end, since the picture of the
// last cue stays on when the speech is over.
#pragma once

#include "tools/item_encoder.h"
#include "tools/sound_items.h"

#include <cstdint>
#include <span>
#include <vector>

namespace resbuild {

struct LipSyncCue {
    std::int32_t milliseconds{0};
    std::int16_t picture{0};

    bool operator==(const LipSyncCue&) const = default;
};

// The cues of a clip for mouth pictures from closed to widest open (at least two).
std::vector<LipSyncCue> CuesFromLoudness(const WavAudio& audio,
                                         std::span<const std::int16_t> mouths);

// A CUE item from an "@file.wav mouths A B ..." source.
EncodeResult EncodeCuesFromSpeech(const ItemSource& source);

// The bytes of a CUE item: i16 count, then 12-byte records {i32 milliseconds, 4 unread bytes,
// i32 picture}.
std::vector<std::uint8_t> CueItemBytes(std::span<const LipSyncCue> cues);

} // namespace resbuild
