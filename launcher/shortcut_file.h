// Our reader of Windows shortcut (.lnk) files, in the published shell-link layout:
//
//   header         76 bytes: size 0x4C, the link class id, flags (below), times, show command
//   id list        when HasIdList: u16 size, then that many bytes (skipped)
//   link info      when HasLinkInfo: u32 total size, u32 header size (0x1C, or 0x24 and more
//                  with Unicode offsets), u32 flags (1 = local base path), then u32 offsets
//                  from the start of the link info to the volume id, the local base path, the
//                  network link and the common path suffix, and (header >= 0x24) the Unicode
//                  local base path and suffix; strings end with a NUL
//   string data    in this order, each when its flag is set: name, relative path, working
//                  folder, arguments, icon location; each a u16 count of characters, then
//                  the characters (UTF-16LE when IsUnicode, else bytes of the ANSI code page)
//   extra data     blocks of u32 size, u32 signature, up to a block of size below 4; the
//                  environment block (signature 0xA0000001, 788 bytes) holds the target as
//                  260 ANSI bytes and 260 UTF-16 characters, each NUL-ended
//
// Every size and offset is checked against the bytes it must lie in before it is read, and a
// file over kMaxShortcutFileSize is not read, so a damaged or hostile file costs no more than
// its own size. Text comes back as UTF-8; ANSI text is taken as Windows-1252.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace vrnl {

inline constexpr std::size_t kMaxShortcutFileSize = std::size_t{1024} * 1024;

// The header's link flags this reader looks at.
inline constexpr std::uint32_t kHasIdList = 0x1;
inline constexpr std::uint32_t kHasLinkInfo = 0x2;
inline constexpr std::uint32_t kHasName = 0x4;
inline constexpr std::uint32_t kHasRelativePath = 0x8;
inline constexpr std::uint32_t kHasWorkingDir = 0x10;
inline constexpr std::uint32_t kHasArguments = 0x20;
inline constexpr std::uint32_t kHasIconLocation = 0x40;
inline constexpr std::uint32_t kIsUnicode = 0x80;

inline constexpr std::uint32_t kShortcutHeaderSize = 0x4C;
inline constexpr std::uint32_t kEnvironmentBlockSignature = 0xA0000001;
inline constexpr std::uint32_t kEnvironmentBlockSize = 0x314;

// What a shortcut says; a field the file does not hold is empty.
struct Shortcut {
    std::string localPath;         // link info: local base path + common path suffix
    std::string name;              // the description
    std::string relativePath;      // from the shortcut's folder
    std::string workingDir;
    std::string arguments;         // one Windows argument string
    std::string iconLocation;
    std::string environmentTarget; // the environment block's target ("%windir%\...")
    bool hasIdList{false};         // the shell's item list, which this reader does not decode

    // The target the shortcut names: the local path, else the environment block's target,
    // else the relative path; "" when it names none (a shortcut with only an id list).
    const std::string& targetPath() const;
};

// Reads a shortcut from its bytes. nullopt, with the reason in *error when given, for bytes
// that are not a shortcut or whose sizes, offsets or counts run past what holds them.
std::optional<Shortcut> ReadShortcut(std::span<const std::uint8_t> bytes,
                                     std::string* error = nullptr);

// Reads a shortcut file (native path). nullopt with the reason for a file that cannot be read,
// is not a regular file, is larger than kMaxShortcutFileSize, or is not a shortcut.
std::optional<Shortcut> ReadShortcutFile(const std::filesystem::path& file,
                                         std::string* error = nullptr);

} // namespace vrnl
