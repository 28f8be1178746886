/*
 * Renders a recipe of tones to the bytes of a WAV file. RenderTones first reads the whole recipe
 * into Tone values, stopping at the first fault with its line number, and only then makes one mix
 * buffer long enough for the latest end. AddTone adds the tones into that buffer as doubles, so
 * overlapping ones can pass full scale without clipping. The peak of the finished mix then sets a
 * single scale for all samples, and WavFileBytes puts the header before them.
 */
#include "tools/tone_generator.h"

#include "tools/le_bytes.h"
#include "tools/text_scanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>

namespace resbuild {

namespace {

constexpr double kTail = 0.05; // silence after the last tone, seconds
// Seconds, about 132 samples at kToneRate. Bell and pluck climb over this time, as a start at full
// strength would be heard as a click; the soft voice has its own slow rise.
constexpr double kAttack = 0.006;

enum class Voice { Bell, Pluck, Soft };

// One parsed entry, in seconds and Hz. A note has the same frequency in from and to, so AddTone
// treats it as a glide that stays put.
struct Tone {
    double start{0};
    double length{0};
    double from{0};
    double to{0};
    Voice voice{Voice::Soft};
    double gain{1};
};

std::optional<double> ParseNumber(std::string_view word) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars also accepts "inf" and "nan". A NaN would slip through the range checks in
    // RenderTones, since its comparisons are false, so it is refused here.
    if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The envelope of a tone at time t of its length: a short rise, then the voice's fall.
double Envelope(const Tone& tone, double t) {
    const double rise = std::min(1.0, t / kAttack);
    // x runs from 0 to 1 over the tone. At x = 1 the bell's exponential is still about 0.018, so
    // the factor (1 - x) brings the fall down to zero and the tone ends without a step.
    const double x = t / tone.length;
    switch (tone.voice) {
    case Voice::Bell:
        return rise * std::exp(-4.0 * x) * (1.0 - x);
    case Voice::Pluck:
        return rise * std::exp(-7.0 * x) * (1.0 - x);
    case Voice::Soft:
        break;
    }
    // Half a sine wave, zero at both ends and 1 in the middle. The power below 1 widens the swell:
    // at a quarter of the length it gives about 0.78 where the plain sine has 0.71.
    return std::pow(std::sin(std::numbers::pi * x), 0.7);
}

// Partials of each voice: frequency ratio and weight.
struct Partial {
    double ratio;
    double weight;
};

std::span<const Partial> Partials(Voice voice) {
    // The arrays are static because the returned span only points at them. The bell's 4.16 is no
    // whole multiple of the base frequency, which makes it sound like metal.
    static constexpr Partial kBell[] = {{1.0, 1.0}, {2.0, 0.45}, {3.0, 0.2}, {4.16, 0.1}};
    static constexpr Partial kPluck[] = {{1.0, 1.0}, {2.0, 0.3}, {3.0, 0.12}};
    static constexpr Partial kSoft[] = {{1.0, 1.0}, {2.0, 0.15}};
    switch (voice) {
    case Voice::Bell:
        return kBell;
    case Voice::Pluck:
        return kPluck;
    case Voice::Soft:
        break;
    }
    return kSoft;
}

void AddTone(const Tone& tone, std::vector<double>& mix) {
    const auto first = static_cast<std::size_t>(tone.start * kToneRate);
    const auto count = static_cast<std::size_t>(tone.length * kToneRate);
    // One running phase per partial, kept from sample to sample. In a glide the frequency changes
    // at each sample, and sin(2 * pi * f * t) with a moving f would give the wrong pitch.
    std::vector<double> phases(Partials(tone.voice).size(), 0.0);
    for (std::size_t i = 0; i < count && first + i < mix.size(); ++i) {
        const double t = static_cast<double>(i) / kToneRate;
        const double frequency = tone.from + (tone.to - tone.from) * (t / tone.length);
        double value = 0;
        std::size_t p = 0;
        for (const Partial& partial : Partials(tone.voice)) {
            // At 440 Hz the first partial moves on by about 0.125 radians a sample. The phase
            // advances even when the partial is left out below, so a falling glide takes it up
            // again in step.
            phases[p] += 2 * std::numbers::pi * frequency * partial.ratio / kToneRate;
            // Partials above the output's range would only alias.
            if (frequency * partial.ratio < 5000) {
                value += partial.weight * std::sin(phases[p]);
            }
            ++p;
        }
        mix[first + i] += tone.gain * Envelope(tone, t) * value;
    }
}

} // namespace

std::vector<std::uint8_t> WavFileBytes(std::span<const std::int16_t> samples, std::uint32_t rate) {
    std::vector<std::uint8_t> out;
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    PutTag(out, "RIFF");
    // The size of all that follows this field: 4 bytes of "WAVE", 24 of the format chunk and 8 of
    // the data chunk's head make 36, then come the samples.
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVEfmt ");
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, rate);
    // Bytes per second, followed by bytes per sample frame and bits per sample. All three follow
    // from mono 16-bit samples and must change together with them.
    PutU32(out, rate * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (const std::int16_t sample : samples) {
        PutI16(out, sample);
    }
    return out;
}

ToneRender RenderTones(std::string_view recipe) {
    // A level line may stand anywhere in the recipe and the last one counts, since scaling waits
    // until the tones are mixed.
    double level = 0.45;
    std::vector<Tone> tones;
    LineReader lines(recipe);
    std::string_view line;
    // The message is built by appending its parts: GCC 12 at -O3 warns falsely of an overlap
    // for a chain of "+" on strings.
    const auto fail = [&lines](std::initializer_list<std::string_view> parts) {
        std::string message = "line ";
        message += std::to_string(lines.LineNumber());
        message += ": ";
        for (const std::string_view part : parts) {
            message += part;
        }
        return ToneRender{{}, message};
    };
    while (lines.Next(line)) {
        TextScanner scanner(line);
        const std::string_view kind = scanner.NextWord();
        std::vector<std::string_view> words;
        while (!scanner.AtEnd()) {
            words.push_back(scanner.NextWord());
        }
        std::vector<double> numbers;
        std::optional<Voice> voice;
        for (std::size_t i = 0; i < words.size(); ++i) {
            // The voice is the fourth word after "note" and is kept out of numbers, so an optional
            // gain ends up in numbers[3].
            if (kind == "note" && i == 3) {
                if (words[i] == "bell") {
                    voice = Voice::Bell;
                } else if (words[i] == "pluck") {
                    voice = Voice::Pluck;
                } else if (words[i] == "soft") {
                    voice = Voice::Soft;
                } else {
                    return fail({"unknown voice '", words[i], "'"});
                }
                continue;
            }
            const auto number = ParseNumber(words[i]);
            if (!number) {
                return fail({"'", words[i], "' is not a number"});
            }
            numbers.push_back(*number);
        }
        if (kind == "level") {
            if (numbers.size() != 1 || numbers[0] < 0.05 || numbers[0] > 1) {
                return fail({"level takes one peak from 0.05 to 1"});
            }
            level = numbers[0];
            continue;
        }
        Tone tone;
        if (kind == "note" && voice && (numbers.size() == 3 || numbers.size() == 4)) {
            tone = Tone{numbers[0], numbers[1], numbers[2],
                        numbers[2], *voice,     numbers.size() == 4 ? numbers[3] : 1.0};
        } else if (kind == "glide" && (numbers.size() == 4 || numbers.size() == 5)) {
            tone = Tone{numbers[0], numbers[1],  numbers[2],
                        numbers[3], Voice::Soft, numbers.size() == 5 ? numbers[4] : 1.0};
        } else {
            return fail({"expected 'level PEAK', 'note START LENGTH FREQ VOICE [GAIN]' or "
                         "'glide START LENGTH FROM TO [GAIN]'"});
        }
        // The limit of 10 seconds also bounds the mix buffer, to about 221,600 samples with the
        // tail.
        if (tone.start < 0 || tone.length <= 0 || tone.start + tone.length > 10 || tone.from <= 0 ||
            tone.to <= 0 || tone.from > 5000 || tone.to > 5000 || tone.gain < 0) {
            return fail({"times must lie within 10 seconds, frequencies within 0..5000 Hz"});
        }
        tones.push_back(tone);
    }
    if (tones.empty()) {
        return ToneRender{{}, "a recipe needs at least one note or glide"};
    }
    double end = 0;
    for (const Tone& tone : tones) {
        end = std::max(end, tone.start + tone.length);
    }
    std::vector<double> mix(static_cast<std::size_t>((end + kTail) * kToneRate), 0.0);
    for (const Tone& tone : tones) {
        AddTone(tone, mix);
    }
    double peak = 0;
    for (const double value : mix) {
        peak = std::max(peak, std::abs(value));
    }
    // With a level of 0.45 and a peak of 1.5 the scale is about 9830, and the largest sample
    // becomes 14745. As the level is at most 1, rounded values fit 16 bits. A mix with only zero
    // gains has no peak and stays silent instead of dividing by zero.
    const double scale = peak > 0 ? level * 32767.0 / peak : 0;
    std::vector<std::int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(), [scale](double value) {
        return static_cast<std::int16_t>(std::lround(value * scale));
    });
    return ToneRender{WavFileBytes(samples, kToneRate), {}};
}

} // namespace resbuild
