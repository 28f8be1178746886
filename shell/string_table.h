// The program's string table: the texts the shell finds by number (section and key names of the
// product settings and the user files, the product title).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
// The adult options.
inline constexpr std::uint32_t kScanNotice = 57347;
inline constexpr std::uint32_t kCannotRemoveGuest = 61245;
inline constexpr std::uint32_t kCannotRemoveSignedIn = 61246;
inline constexpr std::uint32_t kTooManyUsers = 61248;
inline constexpr std::uint32_t kCannotRenameGuest = 61249;
inline constexpr std::uint32_t kCannotRenameSignedIn = 61250;
inline constexpr std::uint32_t kNameTooLong = 61251;
inline constexpr std::uint32_t kNameBadCharacter = 61252;
inline constexpr std::uint32_t kNameTaken = 61253;
inline constexpr std::uint32_t kNameCannotBeShown = 61254;
inline constexpr std::uint32_t kStillSignedIn = 61256;
inline constexpr std::uint32_t kConfirmRemove = 61257;
inline constexpr std::uint32_t kSkerrinTopics = 61272;
inline constexpr std::uint32_t kPlinthorTopics = 61273;
inline constexpr std::uint32_t kMarrowbyTopics = 61274;
inline constexpr std::uint32_t kGlimmoryTopics = 61275;
inline constexpr std::uint32_t kAdultOptionsCaption = 61277;

} // namespace strings

// The text of string id; nullopt when the table has no such entry.
std::optional<std::string> LoadStringResource(std::uint32_t id);
// The text of string id with "%1" replaced by argument; empty when there is no such entry.
std::string FormatStringResource(std::uint32_t id, std::string_view argument);
