#include "shell/string_table.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct Entry {
    std::uint32_t id;
    std::string_view text;
};

constexpr std::array kTable{
    Entry{strings::kProductTitle, "Quorra Tallisk"},
    Entry{strings::kKidsFolder, "kids\\"},
    Entry{strings::kPublicFolder, "Public\\"},
    Entry{strings::kUserListSection, "User List"},
    Entry{strings::kUserSettingsFile, "SETTINGS.INI"},
    Entry{strings::kUserSettingsSection, "Settings"},
    Entry{strings::kUserNameKey, "Name"},
    Entry{strings::kGeneralSection, "General"},
    Entry{strings::kCurrentUserKey, "Current User"},
    Entry{strings::kVersionSection, "1.15"},
    Entry{strings::kResourcePathKey, "Resource Path"},
    Entry{strings::kResourceDirectoryKey, "ResourceDirectory"},
    Entry{strings::kInstallPathKey, "Install Path"},
    Entry{strings::kGuestName, "Guest"},
    Entry{strings::kUserListFile, "Brel.ini"},
};

} // namespace

std::optional<std::string> LoadStringResource(std::uint32_t id) {
    const auto* found =
        std::find_if(kTable.begin(), kTable.end(), [id](const Entry& e) { return e.id == id; });
    if (found == kTable.end()) {
        return std::nullopt;
    }
    return std::string(found->text);
}
