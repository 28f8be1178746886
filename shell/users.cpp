#include "shell/users.h"

#include "engine/prefs.h"
#include "kit/font_charset.h"
#include "platform/file.h"
#include "platform/home.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "shell/brel_app.h"
#include "shell/game_block.h"
#include "shell/string_table.h"
#include "shell/user_files_host.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>

namespace {

constexpr int kMaxKidNumber = 99;
constexpr std::size_t kPathLimit = 260;
constexpr const char* kPublicWarning =
    "Could not create a directory for user.  Assigning user public directory.";
constexpr const char* kPublicWarningCaption = "Quorra";

std::string Text(std::uint32_t id) {
    return LoadStringResource(id).value_or("");
}

std::string KidFolderName(int number) {
    std::array<char, 8> digits{};
    std::snprintf(digits.data(), digits.size(), "%03d", number);
    return "Kid" + std::string(digits.data());
}

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether a sorts after b, ignoring ASCII case.
bool SortsAfterNoCase(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [](char x, char y) {
        return LowerAscii(x) < LowerAscii(y);
    });
}

bool IsPlainFolderName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '\\' || c == '/' || c == ':' || static_cast<unsigned char>(c) < 0x20;
    });
}

// The user list's value for name; empty when there is none.
std::string ListedFolder(std::string_view name, const std::string& userListFile) {
    std::array<char, kPathLimit> buffer{};
    const std::string key(name);
    platform::GetPrivateProfileString(Text(strings::kUserListSection).c_str(), key.c_str(), "",
                                      buffer.data(), static_cast<std::uint32_t>(buffer.size()),
                                      userListFile.c_str());
    return buffer.data();
}

// The public folder for a user who cannot have a Kid folder; empty when it cannot be made.
std::string AssignPublicFolder(const std::string& root) {
    const std::string folder = Text(strings::kPublicFolder);
    if (MakePath(root + folder) == 0) {
        return {};
    }
    platform::MessageBox(platform::kNoWindow, kPublicWarning, kPublicWarningCaption,
                         platform::MB_OK | platform::MB_ICONWARNING);
    return folder;
}

// The stem of the preferences file name ("Brel"); empty without a host.
std::string PrefsFileStem() {
    UserFilesHost* host = GetUserFilesHost();
    return host != nullptr ? host->PrefsFileStem() : std::string();
}

// The default block into a new user's folder. A folder that already holds a preferences file
// (the shared public folder) keeps the block its users stored.
void GiveDefaultGameBlock(const std::string& folder) {
    UserFilesHost* host = GetUserFilesHost();
    if (host == nullptr || host->UserPrefs() == nullptr ||
        platform::fileExists(folder + host->PrefsFileStem() + ".PRF")) {
        return;
    }
    const GameBlock::Bytes defaults = GameBlock{}.ToBytes();
    host->UserPrefs()->WriteGameBlock(folder.c_str(), defaults.data(),
                                       static_cast<std::int16_t>(defaults.size()));
}

// Names the user in a user folder's SETTINGS.INI; false when it cannot be written.
bool WriteSettingsName(const std::string& folder, const std::string& name) {
    return platform::WritePrivateProfileString(Text(strings::kUserSettingsSection).c_str(),
                                               Text(strings::kUserNameKey).c_str(), name.c_str(),
                                               (folder + Text(strings::kUserSettingsFile)).c_str());
}

// Takes back a Kid folder made for a user who could not be listed after all.
void ForgetNewKidFolder(const std::string& folder) {
    platform::deleteFile(folder + Text(strings::kUserSettingsFile));
    platform::removeFolder(folder);
}

} // namespace

std::int32_t MakePath(std::string_view path) {
    return platform::createFolderPath(path) ? 1 : 0;
}

std::string GetProgramDir() {
    std::string folder = platform::programFolder();
    if (folder.empty() || folder.back() != '\\') {
        folder += '\\';
    }
    return folder;
}

std::string UsersRoot() {
    // A network installation keeps its users in the same folder: the program folder stands in
    // for the workstation's own folder there too.
    return GetProgramDir();
}

std::string UserListFile() {
    return UsersRoot() + Text(strings::kUserListFile);
}

bool IsValidUserName(std::string_view name) {
    // A key beginning with ";" reads back as a comment: its user would vanish from the list.
    if (name.empty() || name.size() > kMaxUserNameLength || name.front() == ' ' ||
        name.front() == ';' || name.back() == ' ') {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '[' || c == ']' || c == '=' || static_cast<unsigned char>(c) < 0x20 ||
               c == 0x7F;
    });
}

UserNameCheck CheckNewUserName(std::string_view typed, const std::vector<std::string>& taken) {
    const std::size_t first = typed.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {UserNameProblem::Blank, {}};
    }
    const std::string name(typed.substr(first, typed.find_last_not_of(' ') - first + 1));
    // Characters are counted as UTF-8 sequences: every byte but a continuation byte starts one.
    const auto characters = std::count_if(name.begin(), name.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    if (static_cast<std::size_t>(characters) > kMaxNewUserNameChars ||
        name.size() > kMaxUserNameLength) {
        return {UserNameProblem::TooLong, name};
    }
    if (!IsValidUserName(name)) {
        return {UserNameProblem::BadCharacter, name};
    }
    if (std::optional<std::string> character = font_charset::FirstUndrawable(name)) {
        return {UserNameProblem::Undrawable, name, -1, std::move(*character)};
    }
    // Case is ignored in every letter the name edit lets through, not only in the basic Latin
    // ones: "ZOË" is taken when "Zoë" is.
    const QString typedName = QString::fromStdString(name);
    const auto clash =
        std::find_if(taken.begin(), taken.end(), [&typedName](const std::string& other) {
            return QString::fromStdString(other).compare(typedName, Qt::CaseInsensitive) == 0;
        });
    if (clash == taken.end()) {
        return {UserNameProblem::None, name};
    }
    return {UserNameProblem::Taken, name, static_cast<std::int32_t>(clash - taken.begin())};
}

bool IsUserFolder(std::string_view folder) {
    const std::string publicFolder = Text(strings::kPublicFolder);
    const std::string kids = Text(strings::kKidsFolder);
    if (platform::equalsNoCase(folder, publicFolder)) {
        return true;
    }
    if (folder.size() <= kids.size() + 1 ||
        !platform::equalsNoCase(folder.substr(0, kids.size()), kids) || folder.back() != '\\') {
        return false;
    }
    return IsPlainFolderName(folder.substr(kids.size(), folder.size() - kids.size() - 1));
}

bool IsKidFolder(std::string_view folder) {
    const std::string kids = Text(strings::kKidsFolder);
    const std::string kid = "Kid";
    const std::size_t digitsAt = kids.size() + kid.size();
    if (folder.size() != digitsAt + 4 || folder.back() != '\\' ||
        !platform::equalsNoCase(folder.substr(0, kids.size()), kids) ||
        !platform::equalsNoCase(folder.substr(kids.size(), kid.size()), kid)) {
        return false;
    }
    return std::all_of(folder.begin() + static_cast<std::ptrdiff_t>(digitsAt), folder.end() - 1,
                       [](char c) { return c >= '0' && c <= '9'; });
}

std::string UserDirFor(std::string_view name) {
    const std::string folder = ListedFolder(name, UserListFile());
    return IsUserFolder(folder) ? UsersRoot() + folder : UsersRoot();
}

std::int32_t CreateUserDir(UserEntry& entry, const std::string& userListFile) {
    if (!IsValidUserName(entry.name)) {
        return 0;
    }
    const std::string root = UsersRoot();
    const std::string kids = Text(strings::kKidsFolder);
    std::string folder;
    if (MakePath(root + kids) != 0) {
        for (int n = 1; n <= kMaxKidNumber && folder.empty(); ++n) {
            const std::string kid = kids + KidFolderName(n) + "\\";
            if (!platform::createNewFolder(root + kid)) {
                continue;
            }
            if (!WriteSettingsName(root + kid, entry.name)) {
                ForgetNewKidFolder(root + kid);
                return 0;
            }
            folder = kid;
        }
    }
    if (folder.empty()) {
        folder = AssignPublicFolder(root);
        if (folder.empty()) {
            return 0;
        }
    }
    if (!platform::WritePrivateProfileString(Text(strings::kUserListSection).c_str(),
                                             entry.name.c_str(), folder.c_str(),
                                             userListFile.c_str())) {
        if (IsKidFolder(folder)) {
            ForgetNewKidFolder(root + folder);
        }
        return 0;
    }
    entry.folder = folder;
    GiveDefaultGameBlock(root + folder);
    return 1;
}

std::vector<UserEntry> ReadUserList(const std::string& userListFile) {
    const std::string guest = Text(strings::kGuestName);
    const std::vector<std::string> names =
        platform::profileKeys(Text(strings::kUserListSection), userListFile);
    if (names.empty()) {
        std::vector<UserEntry> rebuilt;
        RebuildUserList(&rebuilt, kMaxUsers, userListFile);
        return rebuilt;
    }
    const std::string root = UsersRoot();
    std::vector<UserEntry> entries;
    for (const std::string& name : names) {
        if (entries.size() >= kMaxUsers) {
            break;
        }
        if (!IsValidUserName(name)) {
            continue; // a key no user could have been given; left in the file as it is
        }
        UserEntry entry{name, ListedFolder(name, userListFile)};
        std::size_t at = entries.size();
        if (platform::equalsNoCase(name, guest)) {
            at = 0;
        } else {
            // Entry 0 is never compared: Guest, or else the first name read, stays in front.
            for (std::size_t i = 1; i < entries.size(); ++i) {
                if (SortsAfterNoCase(entries[i].name, name)) {
                    at = i;
                    break;
                }
            }
        }
        if (!IsUserFolder(entry.folder) || !platform::folderExists(root + entry.folder)) {
            CreateUserDir(entry, userListFile);
        }
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    }
    return entries;
}

std::int32_t RebuildUserList(std::vector<UserEntry>* entries, std::size_t maximum,
                             const std::string& userListFile) {
    const std::string kids = Text(strings::kKidsFolder);
    std::int32_t filled = 0;
    const auto items = platform::listFolder(UsersRoot() + kids);
    if (!items) {
        return 0;
    }
    for (const platform::FolderEntry& item : *items) {
        const std::string& dir = item.name;
        // Links are not user folders: a user's files never leave the users root.
        if (!item.isFolder || item.readOnly || dir.starts_with('.') || !IsPlainFolderName(dir)) {
            continue;
        }
        const std::string settings =
            UsersRoot() + kids + dir + "\\" + Text(strings::kUserSettingsFile);
        std::array<char, kMaxUserNameLength + 1> name{};
        platform::GetPrivateProfileString(
            Text(strings::kUserSettingsSection).c_str(), Text(strings::kUserNameKey).c_str(), "",
            name.data(), static_cast<std::uint32_t>(name.size()), settings.c_str());
        // The list's keys are found without regard to case: a folder naming a user already
        // listed from another folder would take that user's key, and with it their folder.
        if (!IsValidUserName(name.data()) || !ListedFolder(name.data(), userListFile).empty()) {
            continue;
        }
        const std::string folder = kids + dir + "\\";
        platform::WritePrivateProfileString(Text(strings::kUserListSection).c_str(), name.data(),
                                            folder.c_str(), userListFile.c_str());
        if (entries != nullptr && static_cast<std::size_t>(filled) < maximum) {
            entries->push_back(UserEntry{name.data(), folder});
            ++filled;
        }
    }
    return filled;
}

std::int32_t RenameUser(std::string_view oldName, std::string_view newName,
                        const std::string& userListFile) {
    const std::string folder = ListedFolder(oldName, userListFile);
    if (folder.empty()) {
        return 0;
    }
    const std::string oldKey(oldName);
    const std::string newKey(newName);
    // The folder's own name goes first: a list rebuilt from the folders then finds the user
    // under one of the two names, never under none.
    const std::string kidFolder = IsKidFolder(folder) ? UsersRoot() + folder : std::string();
    if (!kidFolder.empty() && !WriteSettingsName(kidFolder, newKey)) {
        return 0;
    }
    // One replace of the list file takes the old key out and puts the new one in, so a failed
    // write leaves the user listed under the old name.
    const std::string section = Text(strings::kUserListSection);
    const bool renamed = platform::updateProfile(userListFile, [&](platform::ProfileFile& list) {
        list.removeKey(section, oldKey);
        return list.setValue(section, newKey, folder);
    });
    if (!renamed) {
        if (!kidFolder.empty()) {
            WriteSettingsName(kidFolder, oldKey);
        }
        return 0;
    }
    return 1;
}

void RemoveUser(std::string_view name, const std::string& userListFile) {
    const std::string folder = ListedFolder(name, userListFile);
    // Only a real folder is emptied: through a link the files would be another folder's.
    const std::string kids = UsersRoot() + Text(strings::kKidsFolder);
    const std::string stem = PrefsFileStem();
    if (!stem.empty() && IsKidFolder(folder) && platform::isRealFolder(kids) &&
        platform::isRealFolder(UsersRoot() + folder)) {
        const std::string path = UsersRoot() + folder;
        if (platform::deleteFile(path + stem + ".prf") &&
            platform::deleteFile(path + Text(strings::kUserSettingsFile))) {
            platform::removeFolder(path);
        }
    }
    const std::string key(name);
    platform::WritePrivateProfileString(Text(strings::kUserListSection).c_str(), key.c_str(),
                                        nullptr, userListFile.c_str());
}

// ---- CUserList ----

void CUserList::Load() {
    m_iniPath = UserListFile();
    m_entries = ReadUserList(m_iniPath);
    if (Find(Text(strings::kGuestName)) == 0) {
        // A Guest who cannot have a folder leaves the list empty.
        if (Add(Text(strings::kGuestName)) == 0) {
            m_entries.clear();
        }
    }
    m_current = IndexOf(CBrelApp::GetSettings().Loaded().CurrentUser());
    LoadUserGame();
}

std::int32_t CUserList::Find(std::string_view name) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [name](const UserEntry& e) { return e.name == name; })
               ? 1
               : 0;
}

std::int32_t CUserList::Add(std::string_view name) {
    if (m_entries.size() >= kMaxUsers) {
        return 0;
    }
    UserEntry entry{std::string(name), {}};
    if (CreateUserDir(entry, m_iniPath) == 0) {
        return 0;
    }
    m_entries.push_back(std::move(entry));
    return Count();
}

const std::string& CUserList::GetName(std::int32_t index) const {
    static const std::string none;
    if (index < 0 || index >= Count()) {
        return none;
    }
    return m_entries[static_cast<std::size_t>(index)].name;
}

std::int32_t CUserList::IndexOf(std::string_view name) const {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [name](const UserEntry& e) { return e.name == name; });
    return found == m_entries.end() ? 0 : static_cast<std::int32_t>(found - m_entries.begin());
}

void CUserList::Select(std::int32_t index, std::int32_t switchUser) {
    if (index == m_current) {
        return;
    }
    if (switchUser != 0) {
        SwitchUser(m_current, index);
        m_current = index;
        return;
    }
    CBrelApp::GetSettings().SetCurrentUser(GetName(index));
    LoadUserGame();
}

void CUserList::SwitchUser(std::int32_t oldIndex, std::int32_t newIndex) {
    WriteUserGame(GetName(oldIndex));
    CBrelApp::GetSettings().SetCurrentUser(GetName(newIndex));
    LoadUserGame();
}
