// The SND item: a sound's samples as stored in a resource file, and the framework's delta codec.
//
// Samples are unsigned 8-bit mono at 11025 Hz, silence 128. A loaded sound is a chain of chunks
// of at most 10240 bytes (the delta form keeps its own chunk sizes), so the mixer can queue them
// as segments without copying. The item's first bytes choose its form, tested in this order
// (little-endian):
//
//   1. File reference: 46 45 00 00 ("FE", a zero u16), then at 4 a zero-terminated file name.
//      The sound is the whole content of that file in the user's preferences folder.
//   2. zlib: the 26 characters "ZLIB COMMPRESSED DATA FILE" and a zero byte (spelled so in the
//      stored files), u32 inflated size at 27, u32 stream size p at 31, p bytes of zlib stream
//      at 35.
//   3. Delta: a valid 10-byte header {u16 n in 1..1000, i32 >= 1, u16 <= 10240, 2 unused}, then
//      n entries of {u32 offset of the chunk's stream in the item, u16 stream length, u16
//      decoded length}; each stream decodes to one chunk (DecodeDeltaSound).
//   4. Raw: anything else is samples.
//
// Every count, offset and length is checked against the item and the output: a form whose
// fields do not fit the item does not load.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

inline constexpr std::size_t kSoundChunkBytes = 10240;
// The most samples one sound may hold (1000 full chunks, about 15 minutes).
inline constexpr std::size_t kMaxSoundBytes = 1000 * kSoundChunkBytes;
inline constexpr char kZlibSoundTag[] = "ZLIB COMMPRESSED DATA FILE";
inline constexpr std::size_t kZlibSoundHeaderSize = 35;
inline constexpr std::size_t kDeltaHeaderSize = 10;
inline constexpr std::size_t kDeltaEntrySize = 8;
inline constexpr std::size_t kDeltaStreamHeaderSize = 9;

using SoundChunk = std::vector<std::uint8_t>;
using SoundChunks = std::vector<SoundChunk>;

enum class SndForm { FileReference, Zlib, Delta, Raw };

// The form an item's first bytes choose.
SndForm DetectSndForm(std::span<const std::uint8_t> item);

// The file name of a file-reference item: a plain name within the preferences folder. Empty
// when the name has no terminating zero in the item, is empty, or names a folder ("/", "\",
// ":", "." or "..") so it could reach outside the folder.
std::optional<std::string> SndFileName(std::span<const std::uint8_t> item);

// The samples of an item in any form but the file reference, in chunks. Empty when the item's
// fields do not fit it, the zlib stream does not inflate, or the sound would pass
// kMaxSoundBytes.
std::optional<SoundChunks> DecodeSndItem(std::span<const std::uint8_t> item);

// Samples cut into chunks of 10240 bytes, the last holding the rest; no empty chunk.
SoundChunks SplitIntoChunks(std::span<const std::uint8_t> samples);

// Reverses the order of all samples across the chain, in place.
void ReverseSamples(SoundChunks& chunks);

// Decodes one delta stream into `output`, stopping at the stream's sample count N, at the end of
// the output and at the end of the stream. Answers the samples written.
//
// Stream: u16 N (samples, the first included), u16 unused, u8 B (samples per block), 3 unused,
// u8 first sample, then ops until N samples are out; every sample becomes the running value:
//   1xxxxxxx  one literal sample, the low 7 bits times 2;
//   01nnnnnn  the running value n more times;
//   00mmrrrr  a block of B samples against step-table row r (s = r + 1): mm = 01, B/8 bytes of
//             1-bit codes, top bit first, adding +s or -s; mm = 10, B/4 bytes of 2-bit codes,
//             top pair first, adding -2s, -s, +s, +2s; otherwise B/2 bytes of 4-bit codes, high
//             nibble first, adding the row's entry. The running value is clamped to 0..255.
std::size_t DecodeDeltaSound(std::span<const std::uint8_t> stream, std::span<std::uint8_t> output);

// Entry k of step-table row r (0..15): (r + 1) x (-8..-1, 1..8), but 127 for row 15's last.
std::int32_t DeltaStep(std::int32_t row, std::int32_t code);
