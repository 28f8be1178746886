// The layout of a resource file (.res), shared by the reader (resources/res_mgr) and the
// builder that writes the files (tools/res_file_writer). Depends on nothing but the standard
// library, so the builder can include it.
//
// All fields are little-endian:
//
//   header (8 bytes)        u16 magic 0x921A (bytes 1A 92), u32 directory offset, u16 reserved
//   item data               addressed by the directory
//   directory               16-byte entries from the directory offset to the end of the file,
//                           sorted by type value, then id
//
//   directory entry         tag[4] (three characters and a zero byte, or four characters),
//                           u16 id, u32 item offset, u32 item size, u16 flags
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::uint16_t kResMagic = 0x921A;

inline constexpr std::size_t kResHeaderSize = 8;
inline constexpr std::size_t kResHeaderMagicAt = 0;
inline constexpr std::size_t kResHeaderDirectoryAt = 2;
inline constexpr std::size_t kResHeaderReservedAt = 6;

inline constexpr std::size_t kResEntrySize = 16;
inline constexpr std::size_t kResEntryTagSize = 4;
inline constexpr std::size_t kResEntryTagAt = 0;
inline constexpr std::size_t kResEntryIdAt = 4;
inline constexpr std::size_t kResEntryOffsetAt = 6;
inline constexpr std::size_t kResEntrySizeAt = 10;
inline constexpr std::size_t kResEntryFlagsAt = 14;

// The type value of a tag: its characters read as a big-endian number ("SPR" is 0x535052,
// "ABCD" 0x41424344). A fourth character that is a zero byte, as a directory entry stores a
// three-character tag, does not count. The caller passes three or four characters.
constexpr std::uint32_t ResTagValue(std::string_view tag) {
    if (tag.size() == kResEntryTagSize && tag.back() == '\0') {
        tag.remove_suffix(1);
    }
    std::uint32_t value = 0;
    for (const char c : tag) {
        value = value << 8 | static_cast<std::uint8_t>(c);
    }
    return value;
}
