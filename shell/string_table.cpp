/*
 * Finds the shell's texts by number in a constant table and fills a name into those that have a
 * place for one. LoadStringResource searches the table and hands out a copy; FormatStringResource
 * calls it and edits that copy, so the table itself stays unchanged.
 */
#include "shell/string_table.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// The text only views a string literal, which lives as long as the program, so an entry owns no
// memory.
struct Entry {
    std::uint32_t id;
    std::string_view text;
};

// The array takes its length from the entries, so a new text needs only its id in the header and
// an entry here. The order is free as long as the ids stay unique.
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
    Entry{strings::kScanNotice, "Scan setting changes only take effect for this session."},
    Entry{strings::kCannotRemoveGuest, "Sorry, you cannot remove the \"Guest\" user. "},
    Entry{strings::kCannotRemoveSignedIn, "\"%1\" is currently signed in and cannot be removed ."},
    Entry{strings::kTooManyUsers, "Sorry, the maximum number of users has been exceeded.\n You "
                                  "will need to remove users before adding more."},
    Entry{strings::kCannotRenameGuest, "Sorry, you cannot rename the \"Guest\" user."},
    Entry{strings::kCannotRenameSignedIn, "\"%1\" is currently signed in and cannot be renamed."},
    Entry{strings::kNameTooLong, "User names should be 15 characters or less."},
    Entry{strings::kNameBadCharacter, "User's name cannot contain [, ], or =."},
    Entry{strings::kNameTaken, "That name is already in the list, please choose a different name."},
    Entry{strings::kNameCannotBeShown,
          "Sorry, the game cannot show \"%1\" in a name. Please choose a different name."},
    Entry{strings::kStillSignedIn, "Note that this session is still being played by \"%1.\"\nTo "
                                   "play as a new user, please exit and sign in."},
    Entry{strings::kConfirmRemove, "Are you sure you wish to remove \"%1\" from the users list?"},
    Entry{strings::kSkerrinTopics, "Skerrin Topics"},
    Entry{strings::kPlinthorTopics, "Plinthor Topics"},
    Entry{strings::kMarrowbyTopics, "Marrowby Topics"},
    Entry{strings::kGlimmoryTopics, "Glimmory Topics"},
    Entry{strings::kAdultOptionsCaption, "Adult Options"},
};

} // namespace

std::optional<std::string> LoadStringResource(std::uint32_t id) {
    // The search runs from the front and stops at the first match, so a second entry with the same
    // id would never be found.
    const auto* found =
        std::find_if(kTable.begin(), kTable.end(), [id](const Entry& e) { return e.id == id; });
    // Answering nullopt lets a caller tell an unknown id from an entry whose text is empty.
    if (found == kTable.end()) {
        return std::nullopt;
    }
    return std::string(found->text);
}

std::string FormatStringResource(std::uint32_t id, std::string_view argument) {
    // An unknown id becomes an empty text, which has no mark to replace and is returned empty
    // whatever the argument.
    std::string text = LoadStringResource(id).value_or("");
    // Only the first "%1" is replaced and the inserted text is not searched again, so an argument
    // that itself contains "%1" stays as given. With Ann, kConfirmRemove asks about removing "Ann"
    // from the users list. A text without the mark comes back unchanged.
    if (const std::size_t at = text.find("%1"); at != std::string::npos) {
        text.replace(at, 2, argument);
    }
    return text;
}
