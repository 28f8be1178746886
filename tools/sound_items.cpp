/*
 * Turns a WAV file or a rendered tone recipe into the bytes of a sound item. Both kinds of source
 * go through the WAV decoder, which averages the channels; the result is then brought to the
 * item's rate and depth, packed in three ways, and the shortest form is kept. The delta form cuts
 * the samples into chunks and codes each as its own stream of runs, blocks of small steps and
 * single values. One sample that cannot be coded exactly rules that form out for the whole sound.
 */
#include "tools/sound_items.h"

#include "tools/le_bytes.h"
#include "tools/tone_generator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <zlib.h>

namespace resbuild {

namespace {

constexpr std::size_t kChunkBytes = 10240;
// The delta item begins with its chunk count, so this limit also keeps it apart from the 32896
// that a raw item begins with.
constexpr std::size_t kMaxDeltaChunks = 1000;
constexpr char kZlibTag[] = "ZLIB COMMPRESSED DATA FILE"; // spelled as the stored files have it
constexpr std::uint8_t kDeltaBlock = 8;                   // samples per block in our streams

// Neither this nor ReadU16 checks bounds: the caller must know that the bytes from `at` on are
// there.
std::uint32_t ReadU32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint16_t ReadU16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

// One sample of a WAV data block as -1..1.
double ReadSample(const std::uint8_t* p, std::uint16_t bits, bool isFloat) {
    if (isFloat) {
        float value = 0;
        std::memcpy(&value, p, 4);
        return std::clamp(static_cast<double>(value), -1.0, 1.0);
    }
    switch (bits) {
    case 8:
        return (p[0] - 128) / 128.0;
    case 16:
        // The cast brings back the sign: bytes 00 80 are 0x8000, read as -32768, which gives -1.
        return static_cast<std::int16_t>(p[0] | p[1] << 8) / 32768.0;
    case 24: {
        std::int32_t v = p[0] | p[1] << 8 | p[2] << 16;
        // No 24-bit type exists to restore the sign, so it is done by hand: 0xFFFFFF is 16777215
        // and becomes -1.
        if ((v & 0x800000) != 0) {
            v -= 0x1000000;
        }
        return v / 8388608.0;
    }
    default:
        return static_cast<std::int32_t>(p[0] | p[1] << 8 | p[2] << 16 |
                                         static_cast<std::uint32_t>(p[3]) << 24) /
               2147483648.0;
    }
}

// ---- The delta codec, as the reader decodes it ----

std::int32_t DeltaStep(std::int32_t row, std::int32_t code) {
    // Codes 0..7 stand for -8..-1 and 8..15 for 1..8, each times row + 1, so row 2 with code 9
    // gives 3 * 2 = 6. The last code of the last row would give 128 and gives 127 instead.
    if (row == 15 && code == 15) {
        return 127;
    }
    return (row + 1) * (code < 8 ? code - 8 : code - 7);
}

// The code giving exactly `delta` in a block of `bits`-bit codes on `row`; -1 when none does.
int CodeFor(std::int32_t delta, int bits, std::int32_t row) {
    // Tries the codes in rising order. No code in any width means a step of 0, so a repeated
    // sample inside a block makes that block fail. With 2 bits on row 4 the steps are -10, -5, 5
    // and 10, and a delta of 10 gets code 3.
    const std::int32_t step = row + 1;
    const int codes = 1 << bits;
    for (int code = 0; code < codes; ++code) {
        std::int32_t value = 0;
        if (bits == 1) {
            value = code != 0 ? step : -step;
        } else if (bits == 2) {
            constexpr std::int32_t kPairSteps[] = {-2, -1, 1, 2};
            value = kPairSteps[code] * step;
        } else {
            value = DeltaStep(row, code);
        }
        if (value == delta) {
            return code;
        }
    }
    return -1;
}

// Tries to code the next block exactly: the op and its code bytes, or nothing.
std::optional<std::vector<std::uint8_t>> ExactBlock(std::span<const std::uint8_t> ahead,
                                                    std::uint8_t running) {
    const std::size_t covered = std::min<std::size_t>(kDeltaBlock, ahead.size());
    // Narrow codes come first, so the first fit is also the shortest: eight codes take 1, 2 or 4
    // bytes after the op. From 100, the samples 103, 100, 103, 100 and so on fit 1-bit codes on
    // row 2, giving 0x12 0xAA.
    for (const auto& [bits, mode] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{4, 0}}) {
        for (std::int32_t row = 0; row < 16; ++row) {
            std::vector<std::uint8_t> out{static_cast<std::uint8_t>(mode << 4 | row)};
            std::uint8_t value = running;
            bool exact = true;
            std::uint32_t packed = 0;
            int filled = 0;
            for (std::size_t i = 0; i < kDeltaBlock; ++i) {
                int code = 0; // past the end: any code, the reader stops at the sample count
                if (i < covered) {
                    // The difference is not wrapped at 256, so a fall from 250 to 5 is -245 and
                    // fits no code.
                    code = CodeFor(ahead[i] - value, bits, row);
                    if (code < 0) {
                        exact = false;
                        break;
                    }
                    value = ahead[i];
                }
                // Earlier samples land in the higher bits. Eight codes of any of these widths fill
                // whole bytes, so nothing is left over after the loop.
                packed = packed << bits | static_cast<std::uint32_t>(code);
                filled += bits;
                if (filled == 8) {
                    out.push_back(static_cast<std::uint8_t>(packed));
                    packed = 0;
                    filled = 0;
                }
            }
            if (exact) {
                return out;
            }
        }
    }
    return std::nullopt;
}

// One chunk as a delta stream, or nothing when some sample cannot be coded exactly.
std::optional<std::vector<std::uint8_t>> DeltaStream(std::span<const std::uint8_t> chunk) {
    std::vector<std::uint8_t> stream;
    PutU16(stream, static_cast<std::uint16_t>(chunk.size()));
    PutU16(stream, 0);
    PutU8(stream, kDeltaBlock);
    stream.insert(stream.end(), {0, 0, 0});
    // The first sample is stored whole because the steps need a value to start from; the chunk
    // must not be empty.
    PutU8(stream, chunk[0]);
    std::uint8_t running = chunk[0];
    std::size_t at = 1;
    while (at < chunk.size()) {
        std::size_t run = 0;
        // The length shares its byte with the 0x40 op and has six bits. A run of 100 becomes 0x7F
        // for 63 and 0x65 for 37. Runs are tried before blocks, which cannot code a repeated
        // sample.
        while (at + run < chunk.size() && chunk[at + run] == running && run < 63) {
            ++run;
        }
        if (run > 0) {
            PutU8(stream, static_cast<std::uint8_t>(0x40 | run));
            at += run;
            continue;
        }
        if (auto block = ExactBlock(chunk.subspan(at), running)) {
            stream.insert(stream.end(), block->begin(), block->end());
            // The last block may cover fewer than eight samples, so the step forward is cut to
            // what is left.
            at += std::min<std::size_t>(kDeltaBlock, chunk.size() - at);
            running = chunk[at - 1];
            continue;
        }
        // The single-value op keeps only the upper seven bits. 200 is stored as 0x80 | 100 = 0xE4,
        // but an odd value would lose its lowest bit, so the stream is given up.
        if (chunk[at] % 2 != 0) {
            return std::nullopt;
        }
        PutU8(stream, static_cast<std::uint8_t>(0x80 | chunk[at] >> 1));
        running = chunk[at];
        ++at;
    }
    return stream;
}

std::optional<std::vector<std::uint8_t>> DeltaItem(std::span<const std::uint8_t> samples) {
    // Rounds up: 10241 samples need two chunks, the second holding one sample.
    const std::size_t count = (samples.size() + kChunkBytes - 1) / kChunkBytes;
    if (count == 0 || count > kMaxDeltaChunks) {
        return std::nullopt;
    }
    std::vector<std::vector<std::uint8_t>> streams;
    std::size_t largest = 0;
    for (std::size_t at = 0; at < samples.size(); at += kChunkBytes) {
        const auto chunk = samples.subspan(at, std::min(kChunkBytes, samples.size() - at));
        auto stream = DeltaStream(chunk);
        if (!stream || stream->size() > 0xFFFF) {
            return std::nullopt;
        }
        largest = std::max(largest, chunk.size());
        streams.push_back(std::move(*stream));
    }
    std::vector<std::uint8_t> item;
    PutU16(item, static_cast<std::uint16_t>(count));
    PutI32(item, 1);
    PutU16(item, static_cast<std::uint16_t>(largest));
    PutU16(item, 0);
    // The header is 10 bytes and each chunk's entry 8, so with two chunks the first stream starts
    // at 26. The streams are made beforehand because the entries need their sizes.
    auto offset = static_cast<std::uint32_t>(10 + 8 * count);
    for (std::size_t i = 0; i < count; ++i) {
        PutU32(item, offset);
        PutU16(item, static_cast<std::uint16_t>(streams[i].size()));
        PutU16(item,
               static_cast<std::uint16_t>(std::min(kChunkBytes, samples.size() - i * kChunkBytes)));
        offset += static_cast<std::uint32_t>(streams[i].size());
    }
    for (const auto& stream : streams) {
        item.insert(item.end(), stream.begin(), stream.end());
    }
    return item;
}

std::vector<std::uint8_t> ZlibItem(std::span<const std::uint8_t> samples) {
    uLongf packedSize = compressBound(static_cast<uLong>(samples.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, samples.data(), static_cast<uLong>(samples.size()),
              Z_BEST_COMPRESSION);
    packed.resize(packedSize);
    // sizeof counts the terminating zero, so that byte is stored with the tag. The unpacked size
    // follows, then the packed size.
    std::vector<std::uint8_t> item(kZlibTag, kZlibTag + sizeof(kZlibTag));
    PutU32(item, static_cast<std::uint32_t>(samples.size()));
    PutU32(item, static_cast<std::uint32_t>(packed.size()));
    item.insert(item.end(), packed.begin(), packed.end());
    return item;
}

} // namespace

WavAudio DecodeWav(std::span<const std::uint8_t> file) {
    const auto fail = [](std::string what) { return WavAudio{0, {}, "WAV: " + std::move(what)}; };
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
        return fail("not a RIFF WAVE file");
    }
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    std::span<const std::uint8_t> data;
    bool haveFormat = false;
    bool haveData = false;
    // Chunks may come in any order, and of two with the same name the later one counts. The format
    // is therefore judged only after the walk.
    for (std::size_t at = 12; at + 8 <= file.size();) {
        const std::uint32_t size = ReadU32(file, at + 4);
        // The loop condition guarantees the 8 header bytes, so this subtraction cannot go below
        // zero.
        if (size > file.size() - at - 8) {
            return fail("a chunk runs past the end of the file");
        }
        const auto body = file.subspan(at + 8, size);
        if (std::memcmp(file.data() + at, "fmt ", 4) == 0 && size >= 16) {
            format = ReadU16(body, 0);
            channels = ReadU16(body, 2);
            rate = ReadU32(body, 4);
            bits = ReadU16(body, 14);
            if (format == 0xFFFE && size >= 26) {
                format = ReadU16(body, 24); // the sub-format's first two bytes
            }
            haveFormat = true;
        } else if (std::memcmp(file.data() + at, "data", 4) == 0) {
            data = body;
            haveData = true;
        }
        // Chunks start at even distances: one of 5 bytes is followed by a padding byte, so the
        // step is 14.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || !haveData) {
        return fail("no fmt or data chunk");
    }
    const bool isFloat = format == 3 && bits == 32;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat) {
        return fail("only 8, 16, 24 or 32-bit PCM and 32-bit float are read");
    }
    // With no channels the frame size below would be 0, and the loop over the frames would never
    // advance.
    if (channels == 0 || rate < 1000 || rate > 384000) {
        return fail("channels or rate out of range");
    }
    const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8);
    WavAudio audio;
    audio.rate = rate;
    audio.samples.reserve(data.size() / frameBytes);
    // An incomplete frame at the end is dropped: 10 bytes of 16-bit stereo give two frames.
    for (std::size_t at = 0; at + frameBytes <= data.size(); at += frameBytes) {
        double sum = 0;
        for (std::uint16_t c = 0; c < channels; ++c) {
            sum += ReadSample(data.data() + at + static_cast<std::size_t>(c) * (bits / 8), bits, isFloat);
        }
        audio.samples.push_back(sum / channels);
    }
    return audio;
}

std::vector<std::uint8_t> ToSoundSamples(const WavAudio& audio) {
    if (audio.samples.empty() || audio.rate == 0) {
        return {};
    }
    // Input samples per output sample. At 44100 Hz it is 4, and 10 input samples give 3 output
    // samples, the last one averaging only the two that remain.
    const double ratio = static_cast<double>(audio.rate) / kSoundRate;
    const auto count = static_cast<std::size_t>(std::ceil(audio.samples.size() / ratio));
    std::vector<std::uint8_t> out(count);
    const auto last = audio.samples.size() - 1;
    for (std::size_t j = 0; j < count; ++j) {
        double value = 0;
        if (ratio > 1) {
            // Each output sample averages the input it spans, which keeps higher tones from
            // folding back into the audible range.
            const auto from = std::min(last, static_cast<std::size_t>(j * ratio));
            // The lower bound of from + 1 keeps at least one sample in the average, so the
            // division below is never by zero.
            const auto to = std::clamp(static_cast<std::size_t>((j + 1) * ratio), from + 1,
                                       audio.samples.size());
            for (std::size_t i = from; i < to; ++i) {
                value += audio.samples[i];
            }
            value /= static_cast<double>(to - from);
        } else {
            // Blends the two nearest inputs. At 8000 Hz, output 3 falls at about 2.18 and takes
            // 82% of sample 2 and 18% of sample 3; past the end the last sample is repeated.
            const double at = j * ratio;
            const auto i = std::min(last, static_cast<std::size_t>(at));
            const double fraction = at - static_cast<double>(i);
            value =
                audio.samples[i] * (1 - fraction) + audio.samples[std::min(last, i + 1)] * fraction;
        }
        // Full scale 1 would give 256, one more than a byte holds, hence the clamp.
        out[j] = static_cast<std::uint8_t>(std::clamp(std::lround(128 + value * 128), 0L, 255L));
    }
    return out;
}

std::optional<std::vector<std::uint8_t>> PackSound(std::span<const std::uint8_t> samples,
                                                   SndPacking packing) {
    switch (packing) {
    case SndPacking::Delta:
        return DeltaItem(samples);
    case SndPacking::Zlib:
        return ZlibItem(samples);
    case SndPacking::Raw:
        break;
    }
    // Two silent samples first read as a chunk count of 32896, which no packed form has.
    std::size_t silent = 0;
    while (silent < 2 && silent < samples.size() && samples[silent] == 128) {
        ++silent;
    }
    // Adds only what is missing: a sound starting 128, 130 gets one more 128, and an empty one
    // becomes two silent samples.
    std::vector<std::uint8_t> raw(2 - silent, 128);
    raw.insert(raw.end(), samples.begin(), samples.end());
    return raw;
}

std::vector<std::uint8_t> SndItemBytes(std::span<const std::uint8_t> samples, SndPacking* chosen) {
    SndPacking best = SndPacking::Raw;
    std::vector<std::uint8_t> smallest = *PackSound(samples, SndPacking::Raw);
    for (const SndPacking packing : {SndPacking::Zlib, SndPacking::Delta}) {
        auto packed = PackSound(samples, packing);
        // Only a strictly smaller form replaces the best so far, so raw wins a tie with either
        // packing, and zlib wins one with delta.
        if (packed && packed->size() < smallest.size()) {
            smallest = std::move(*packed);
            best = packing;
        }
    }
    if (chosen != nullptr) {
        *chosen = best;
    }
    return smallest;
}

EncodeResult EncodeSound(const ItemSource& source, const BuiltItems&) {
    if (source.file.empty()) {
        return EncodeResult::Fail("SND needs a sound file (@name.wav or @name.tones)");
    }
    std::string extension = source.file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::vector<std::uint8_t> wav;
    if (extension == ".tones") {
        ToneRender rendered = RenderTones(source.text);
        if (!rendered.error.empty()) {
            return EncodeResult::Fail("tones: " + rendered.error);
        }
        wav = std::move(rendered.wav);
    } else if (extension == ".wav") {
        wav.assign(source.text.begin(), source.text.end());
    } else {
        return EncodeResult::Fail("SND sounds are .wav or .tones files");
    }
    const WavAudio audio = DecodeWav(wav);
    if (!audio.error.empty()) {
        return EncodeResult::Fail(audio.error);
    }
    return {SndItemBytes(ToSoundSamples(audio)), {}, {}};
}

} // namespace resbuild
