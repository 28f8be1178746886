// The chunk file format (.rsc): a 16-byte header, data blocks, then an index of 20-byte entries.
//
//   header  u32 index offset (16 when empty), u32 index size (20 x count), u32 count,
//           u32 tag 0x50432020 (bytes 20 20 43 50); a tag read as 0x2043414D (bytes "MAC ")
//           marks a file from a machine of the other byte order
//   blocks  from offset 16, one per chunk at the offset its entry names, gaps allowed
//   index   entries in ascending order of data offset; the file ends right after it
//   entry   i16 id, u16 flags (bit 15: data in this program's byte order), u32 type (a
//           four-character code as a number, 'sprt' = 0x73707274), u32 data offset,
//           u32 data size, u32 run-time handle (written as 0, ignored on reading)
//
// All integers are little-endian in files this program writes. Decoding is kept apart from
// the file access so it can be checked on its own.
#pragma once

#include "kit/handle_memory.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

inline constexpr std::uint32_t kRsrcHeaderSize = 16;
inline constexpr std::uint32_t kRsrcEntrySize = 20;
inline constexpr std::uint32_t kRsrcNativeTag = 0x50432020;
inline constexpr std::uint32_t kRsrcForeignTag = 0x2043414D; // "MAC " in file order
inline constexpr std::uint16_t kRsrcNativeFlag = 0x8000;

// A four-character chunk type as the number files hold: ChunkType("sprt") == 0x73707274.
constexpr std::uint32_t ChunkType(const char (&code)[5]) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0])) << 24 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(code[3]));
}

inline constexpr std::uint32_t kPictureChunk = ChunkType("sprt");

struct RsrcHeader {
    std::uint32_t indexOffset{kRsrcHeaderSize};
    std::uint32_t indexSize{0};
    std::uint32_t count{0};
    std::uint32_t tag{kRsrcNativeTag};
};

struct RsrcEntry {
    std::int16_t id{0};
    std::uint16_t flags{kRsrcNativeFlag};
    std::uint32_t type{0};
    std::uint32_t offset{0};
    std::uint32_t size{0};
    Handle handle{nullptr}; // the loaded data, kept only in memory

    std::uint64_t end() const { return std::uint64_t{offset} + size; }
};

// A header read from a file, with whether it came from the other byte order.
struct DecodedRsrcHeader {
    RsrcHeader header;
    bool foreign{false};
};

// Reads the 16 header bytes; a "MAC " file has its four words byte-swapped.
DecodedRsrcHeader DecodeRsrcHeader(std::span<const std::uint8_t, kRsrcHeaderSize> bytes);

// Whether a header fits a file of `fileLength` bytes: the index starts at 16 or later, its size
// is 20 x count, and it ends within the file (bytes after it are tolerated: a write cut short
// before the file was trimmed leaves them, and the next write trims them).
bool RsrcHeaderFits(const RsrcHeader& header, std::uint64_t fileLength);

// Reads `count` entries. A foreign file's entries are byte-swapped field by field and marked as
// not in this program's order. Answers nullopt unless every block lies between offset 16 and the
// index, in ascending order, without overlapping another.
std::optional<std::vector<RsrcEntry>> DecodeRsrcIndex(std::span<const std::uint8_t> bytes,
                                                      const RsrcHeader& header, bool foreign);

void EncodeRsrcHeader(const RsrcHeader& header, std::span<std::uint8_t, kRsrcHeaderSize> bytes);
// The index as files hold it, run-time handles written as 0.
std::vector<std::uint8_t> EncodeRsrcIndex(std::span<const RsrcEntry> entries);

// Whether entries lie in ascending order between 16 and indexOffset without overlapping.
bool RsrcLayoutIsSound(std::span<const RsrcEntry> entries, std::uint64_t indexOffset);
