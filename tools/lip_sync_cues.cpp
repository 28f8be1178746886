#include "tools/lip_sync_cues.h"

#include "tools/le_bytes.h"
#include "tools/text_scanner.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <string>

namespace resbuild {

namespace {

// The clip is measured in steps of 1/15 s: four ticks, as often as a drawn mouth changes.
constexpr std::uint32_t kStepsPerSecond = 15;
// A step this far below the loudest step, or quieter than the floor, shows the closed mouth;
// above it, the mouth opens by equal parts of the decibels up to the loudest. Speech keeps
// within a few decibels of its loudest, so the mouth closes between words at a quarter of the
// loudest amplitude.
constexpr double kQuietDecibels = -12.0;
constexpr double kSilentLoudness = 0.01;

// The mouth (0 = closed) for a step of the given loudness in a clip whose loudest step has
// `loudest`.
std::size_t MouthFor(double loudness, double loudest, std::size_t mouths) {
    if (loudness < kSilentLoudness) {
        return 0;
    }
    const double decibels = 20.0 * std::log10(loudness / loudest);
    if (decibels < kQuietDecibels) {
        return 0;
    }
    const auto open = static_cast<std::size_t>((decibels - kQuietDecibels) / -kQuietDecibels *
                                               static_cast<double>(mouths - 1));
    return std::min(open + 1, mouths - 1);
}

std::int32_t Milliseconds(std::size_t sample, std::uint32_t rate) {
    return static_cast<std::int32_t>(static_cast<std::uint64_t>(sample) * 1000 / rate);
}

} // namespace

std::vector<LipSyncCue> CuesFromLoudness(const WavAudio& audio,
                                         std::span<const std::int16_t> mouths) {
    assert(mouths.size() >= 2 && audio.rate > 0);
    const std::size_t step = std::max<std::size_t>(1, audio.rate / kStepsPerSecond);
    const std::size_t steps = (audio.samples.size() + step - 1) / step;
    std::vector<double> loudness(steps, 0.0);
    for (std::size_t k = 0; k < steps; ++k) {
        const std::size_t first = k * step;
        const std::size_t end = std::min(first + step, audio.samples.size());
        double sum = 0.0;
        for (std::size_t i = first; i < end; ++i) {
            sum += audio.samples[i] * audio.samples[i];
        }
        loudness[k] = std::sqrt(sum / static_cast<double>(end - first));
    }
    const double loudest =
        loudness.empty() ? 0.0 : *std::max_element(loudness.begin(), loudness.end());

    std::vector<LipSyncCue> cues;
    std::size_t shown = mouths.size();
    for (std::size_t k = 0; k < steps; ++k) {
        const std::size_t mouth = MouthFor(loudness[k], loudest, mouths.size());
        if (mouth != shown) {
            cues.push_back({Milliseconds(k * step, audio.rate), mouths[mouth]});
            shown = mouth;
        }
    }
    if (shown != 0) {
        cues.push_back({Milliseconds(audio.samples.size(), audio.rate), mouths[0]});
    }
    return cues;
}

std::vector<std::uint8_t> CueItemBytes(std::span<const LipSyncCue> cues) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 + 12 * cues.size());
    PutI16(bytes, static_cast<std::int16_t>(cues.size()));
    for (const LipSyncCue& cue : cues) {
        PutI32(bytes, cue.milliseconds);
        PutI32(bytes, 0);
        PutI32(bytes, cue.picture);
    }
    return bytes;
}

EncodeResult EncodeCuesFromSpeech(const ItemSource& source) {
    TextScanner options(source.options);
    std::vector<std::int16_t> mouths;
    if (options.NextWord() == "mouths") {
        while (!options.AtEnd()) {
            const auto picture = options.NextInt(0, std::numeric_limits<std::int16_t>::max());
            if (!picture) {
                return EncodeResult::Fail("CUE mouths: " + options.Error());
            }
            mouths.push_back(static_cast<std::int16_t>(*picture));
        }
    }
    if (mouths.size() < 2) {
        return EncodeResult::Fail("CUE from a WAV file takes \"mouths CLOSED ... OPEN\", at least "
                                  "two pictures, after the file name");
    }
    const WavAudio audio =
        DecodeWav({reinterpret_cast<const std::uint8_t*>(source.text.data()), source.text.size()});
    if (!audio.error.empty()) {
        return EncodeResult::Fail("CUE " + audio.error);
    }
    const std::vector<LipSyncCue> cues = CuesFromLoudness(audio, mouths);
    if (cues.size() > static_cast<std::size_t>(std::numeric_limits<std::int16_t>::max())) {
        return EncodeResult::Fail("CUE holds too many cues");
    }
    return {CueItemBytes(cues), {}, {}};
}

} // namespace resbuild
