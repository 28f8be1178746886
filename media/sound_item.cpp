/*
 * Recognises the stored form of a sound item and turns it into chunks of unsigned 8-bit samples.
 * DecodeSndItem asks DetectSndForm for the form, then inflates, delta-decodes or simply cuts up
 * the bytes; a file reference yields no samples here, only a name through SndFileName.
 * ReverseSamples works on chunks that are already decoded. The functions keep no state between
 * calls, and a refused item comes back as an empty optional.
 */
#include "media/sound_item.h"

#include "platform/little_endian.h"

#include <algorithm>
#include <cstring>
#include <zlib.h>

namespace {

constexpr std::uint16_t kMaxDeltaChunks = 1000;
constexpr std::size_t kZlibTagSize = sizeof(kZlibSoundTag); // the text and its zero byte

bool IsFileReference(std::span<const std::uint8_t> item) {
    return item.size() >= 4 && item[0] == 0x46 && item[1] == 0x45 && item[2] == 0 && item[3] == 0;
}

bool IsZlib(std::span<const std::uint8_t> item) {
    return item.size() >= kZlibTagSize &&
           std::memcmp(item.data(), kZlibSoundTag, kZlibTagSize) == 0;
}

// The header fields are read before the size is tested, but the size test in the result rejects an
// item shorter than the header. Raw sound that opens with silence is not mistaken for this form:
// bytes 128, 128 read as 32896 chunks, far above 1000.
bool IsDelta(std::span<const std::uint8_t> item) {
    const platform::LittleEndianReader header(item);
    const std::uint16_t chunks = header.U16(0);
    const std::int32_t unusedCount = header.I32(2);
    const std::uint16_t largest = header.U16(6);
    return item.size() >= kDeltaHeaderSize && chunks >= 1 && chunks <= kMaxDeltaChunks &&
           unusedCount >= 1 && largest <= kSoundChunkBytes;
}

std::optional<SoundChunks> DecodeZlib(std::span<const std::uint8_t> item) {
    const platform::LittleEndianReader header(item);
    const std::uint32_t inflated = header.U32(27);
    const std::uint32_t packed = header.U32(31);
    // The packed stream must lie inside the item, and the claimed size is limited before memory is
    // allocated for it.
    if (!header.ok() || !platform::LeFieldFits(item.size(), kZlibSoundHeaderSize, packed) ||
        inflated > kMaxSoundBytes) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> samples(inflated);
    uLongf produced = inflated;
    if (uncompress(samples.data(), &produced, item.data() + kZlibSoundHeaderSize, packed) != Z_OK) {
        return std::nullopt;
    }
    // uncompress sets produced to the bytes actually written, which can be fewer than the header
    // claimed; the surplus is cut off.
    samples.resize(produced);
    return SplitIntoChunks(samples);
}

std::optional<SoundChunks> DecodeDelta(std::span<const std::uint8_t> item) {
    const platform::LittleEndianReader reader(item);
    const std::uint16_t count = reader.U16(0);
    if (!platform::LeFieldFits(item.size(), kDeltaHeaderSize, count * kDeltaEntrySize)) {
        return std::nullopt;
    }
    SoundChunks chunks;
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t entry = kDeltaHeaderSize + i * kDeltaEntrySize;
        const std::uint32_t offset = reader.U32(entry);
        const std::uint16_t streamLength = reader.U16(entry + 4);
        const std::uint16_t decodedLength = reader.U16(entry + 6);
        if (!platform::LeFieldFits(item.size(), offset, streamLength)) {
            return std::nullopt;
        }
        // The limit applies to the running sum of decoded lengths, and is tested before this chunk
        // is allocated.
        total += decodedLength;
        if (total > kMaxSoundBytes) {
            return std::nullopt;
        }
        // Samples a short stream leaves out stay silent.
        SoundChunk chunk(decodedLength, 128);
        DecodeDeltaSound(item.subspan(offset, streamLength), chunk);
        chunks.push_back(std::move(chunk));
    }
    return chunks;
}

} // namespace

SndForm DetectSndForm(std::span<const std::uint8_t> item) {
    if (IsFileReference(item)) {
        return SndForm::FileReference;
    }
    if (IsZlib(item)) {
        return SndForm::Zlib;
    }
    if (IsDelta(item)) {
        return SndForm::Delta;
    }
    return SndForm::Raw;
}

std::optional<std::string> SndFileName(std::span<const std::uint8_t> item) {
    if (!IsFileReference(item)) {
        return std::nullopt;
    }
    const auto name = item.subspan(4);
    const auto end = std::find(name.begin(), name.end(), std::uint8_t{0});
    if (end == name.end()) {
        return std::nullopt;
    }
    std::string text(name.begin(), end);
    if (text.empty() || text == "." || text == ".." ||
        text.find_first_of("/\\:") != std::string::npos) {
        return std::nullopt;
    }
    return text;
}

std::optional<SoundChunks> DecodeSndItem(std::span<const std::uint8_t> item) {
    switch (DetectSndForm(item)) {
    // The samples lie in another file, which CSoundMgr::SamplesOfItem reads instead.
    case SndForm::FileReference:
        return std::nullopt;
    case SndForm::Zlib:
        return DecodeZlib(item);
    case SndForm::Delta:
        return DecodeDelta(item);
    case SndForm::Raw:
        break;
    }
    if (item.size() > kMaxSoundBytes) {
        return std::nullopt;
    }
    return SplitIntoChunks(item);
}

SoundChunks SplitIntoChunks(std::span<const std::uint8_t> samples) {
    SoundChunks chunks;
    // 25000 samples give chunks of 10240, 10240 and 4520; an empty input gives no chunks.
    for (std::size_t at = 0; at < samples.size(); at += kSoundChunkBytes) {
        const auto part = samples.subspan(at, std::min(kSoundChunkBytes, samples.size() - at));
        chunks.emplace_back(part.begin(), part.end());
    }
    return chunks;
}

// Chunks keep their sizes; only samples move. With {1,2,3} and {4,5}, 1 swaps with 5 and 2 with 4,
// then the back cursor steps into the first chunk and 3 stays, giving {5,4,3} and {2,1}.
void ReverseSamples(SoundChunks& chunks) {
    if (chunks.empty()) {
        return;
    }
    // Two cursors, one from each end, meeting in the middle across chunk borders.
    std::size_t frontChunk = 0;
    std::size_t front = 0;
    std::size_t backChunk = chunks.size() - 1;
    std::size_t back = chunks[backChunk].size();
    for (;;) {
        // These are loops rather than single steps because a delta sound may contain chunks of
        // length zero.
        while (frontChunk < chunks.size() && front == chunks[frontChunk].size()) {
            ++frontChunk;
            front = 0;
        }
        while (back == 0 && backChunk > 0) {
            --backChunk;
            back = chunks[backChunk].size();
        }
        if (back == 0 || frontChunk > backChunk || (frontChunk == backChunk && front + 1 >= back)) {
            return;
        }
        --back;
        std::swap(chunks[frontChunk][front], chunks[backChunk][back]);
        ++front;
    }
}

std::int32_t DeltaStep(std::int32_t row, std::int32_t code) {
    if (row == 15 && code == 15) {
        return 127;
    }
    // Codes 0 to 7 become -8 to -1 and 8 to 15 become 1 to 8, so no code means zero; row 2, code 5
    // gives 3 x -3 = -9.
    const std::int32_t unit = code < 8 ? code - 8 : code - 7;
    return (row + 1) * unit;
}

std::size_t DecodeDeltaSound(std::span<const std::uint8_t> stream, std::span<std::uint8_t> output) {
    if (stream.size() < kDeltaStreamHeaderSize) {
        return 0;
    }
    const platform::LittleEndianReader header(stream);
    const std::size_t wanted = std::min<std::size_t>(header.U16(0), output.size());
    const std::size_t blockSamples = header.U8(4);
    std::uint8_t running = header.U8(8);
    std::size_t out = 0;
    // emit does not test for room, so its callers check out < wanted first. The clamped value is
    // the base for the next delta: 250 + 16 stores 255, and a following -16 gives 239.
    const auto emit = [&](std::int32_t value) {
        running = static_cast<std::uint8_t>(std::clamp(value, 0, 255));
        output[out++] = running;
    };
    if (wanted == 0) {
        return 0;
    }
    output[out++] = running;

    std::size_t in = kDeltaStreamHeaderSize;
    while (out < wanted && in < stream.size()) {
        const std::uint8_t op = stream[in++];
        if ((op & 0x80) != 0) {
            emit((op & 0x7F) << 1);
            continue;
        }
        if ((op & 0x40) != 0) {
            for (int n = op & 0x3F; n > 0 && out < wanted; --n) {
                emit(running);
            }
            continue;
        }
        const int mode = (op >> 4) & 0x3;
        const std::int32_t row = op & 0x0F;
        const std::int32_t step = row + 1;
        const int bits = mode == 1 ? 1 : mode == 2 ? 2 : 4;
        // The block size counts samples, not bytes: 16 samples take 2, 4 or 8 bytes with codes of
        // 1, 2 or 4 bits.
        const std::size_t bytes = blockSamples * static_cast<std::size_t>(bits) / 8;
        for (std::size_t b = 0; b < bytes && in < stream.size(); ++b) {
            const std::uint8_t codes = stream[in++];
            for (int shift = 8 - bits; shift >= 0 && out < wanted; shift -= bits) {
                const int code = (codes >> shift) & ((1 << bits) - 1);
                std::int32_t delta = 0;
                if (bits == 1) {
                    delta = code != 0 ? step : -step;
                } else if (bits == 2) {
                    constexpr std::int32_t kPairSteps[] = {-2, -1, 1, 2};
                    // Op 0x21 selects row 1, so step is 2, and byte 0x1B holds the codes 0, 1, 2,
                    // 3: from 100 the samples are 96, 94, 96 and 100.
                    delta = kPairSteps[code] * step;
                } else {
                    delta = DeltaStep(row, code);
                }
                emit(running + delta);
            }
        }
    }
    return out;
}
