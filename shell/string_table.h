// The program's string table: the texts the shell finds by number (section and key names of the
// product settings and the user files, the product title).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace strings {

inline constexpr std::uint32_t kProductTitle = 57344;    // "Quorra Tallisk"
inline constexpr std::uint32_t kKidsFolder = 61205;      // "kids\"
inline constexpr std::uint32_t kPublicFolder = 61206;    // "Public\"
inline constexpr std::uint32_t kUserListSection = 61207; // "User List"
inline constexpr std::uint32_t kUserSettingsFile = 61208;
inline constexpr std::uint32_t kUserSettingsSection = 61209;
inline constexpr std::uint32_t kUserNameKey = 61215;
inline constexpr std::uint32_t kGeneralSection = 61218;
inline constexpr std::uint32_t kCurrentUserKey = 61223;
inline constexpr std::uint32_t kVersionSection = 61227; // "1.15"
inline constexpr std::uint32_t kResourcePathKey = 61228;
inline constexpr std::uint32_t kResourceDirectoryKey = 61229;
inline constexpr std::uint32_t kInstallPathKey = 61231;
inline constexpr std::uint32_t kGuestName = 61232;    // "Guest"
inline constexpr std::uint32_t kUserListFile = 61241; // "Brel.ini"

} // namespace strings

// The text of string id; nullopt when the table has no such entry.
std::optional<std::string> LoadStringResource(std::uint32_t id);
