// Users of a plain installation, their folders and the user list.
//
// Every user owns a folder under the users root (the program folder, "C:\"), holding
// SETTINGS.INI ([Settings] Name=<user>) and the user's preferences file with the game block:
// "kids\Kid001\" ... "kids\Kid099\", or the shared "Public\" when no Kid folder can be made.
// The user list is section [User List] of "Brel.ini" in the users root, one key per user,
// the user's folder relative to the root as the value. "Guest" is always a user.
//
// A name never chooses a path: folders come from the numbering alone, and a stored folder
// that is not one of those forms is treated as missing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kMaxUsers = 90;
// Longest user name, in bytes.
inline constexpr std::size_t kMaxUserNameLength = 31;

struct UserEntry {
    std::string name;
    std::string folder; // relative to the users root, ending with a backslash
};

// Creates every missing directory of the path; 0 on the first failure or for a path without
// a backslash.
std::int32_t MakePath(std::string_view path);
// The program's folder with its final backslash.
std::string GetProgramDir();
// The users root with its final backslash.
std::string UsersRoot();
// The user list file: users root + "Brel.ini".
std::string UserListFile();

// Whether a name may be a user: 1 to 31 bytes, no control characters, none of "[", "]", "=",
// no blanks at either end (the list file would trim them) and no ";" in front (it would read
// as a comment).
bool IsValidUserName(std::string_view name);
// The longest name a person may give a new user or a user's new name, in characters.
inline constexpr std::size_t kMaxNewUserNameChars = 15;

// Why a name typed for a new user (or as a user's new name) is refused.
enum class UserNameProblem {
    None,
    Blank,        // empty, or blanks only
    TooLong,      // more than 15 characters (or more than 31 bytes)
    BadCharacter, // "[", "]", "=", a line break or another control character, or ";" in front
    Undrawable,   // a character the game's fonts cannot draw on the name plate and the list
    Taken,        // another user has that name, ignoring case
};
struct UserNameCheck {
    UserNameProblem problem{UserNameProblem::None};
    std::string name; // the typed name without blanks at either end
    std::int32_t takenIndex{-1}; // Taken: the index in taken of the name it clashes with
    std::string character{};     // Undrawable: the first character the fonts cannot draw
};
// The one check of a name typed by a person, shared by the users page and sign-in: blanks at
// either end are dropped, then the name must be 1 to 15 characters without "[", "]", "=" or
// control characters, every one a character the game's fonts draw, and differ, ignoring case,
// from every name in taken (the user being renamed included, so a change of case alone is
// refused).
UserNameCheck CheckNewUserName(std::string_view typed, const std::vector<std::string>& taken);
// Whether a stored folder is one the numbering makes: "kids\<one folder name>\" or "Public\".
bool IsUserFolder(std::string_view folder);

// Whether a stored folder is a numbered user folder "kids\KidNNN\" (any case).
bool IsKidFolder(std::string_view folder);

// Users root + the user's folder from the user list; the root alone when the user has no
// entry (or a folder that is not a user folder).
std::string UserDirFor(std::string_view name);
// Makes a folder for entry.name (the next free Kid number, else the public folder with a
// warning), records it in entry.folder and in the user list file, and gives the new folder
// the default game block. 1 made, 0 failed (nothing written; also for an invalid name).
std::int32_t CreateUserDir(UserEntry& entry, const std::string& userListFile);
// The user list in list order ("Guest" first, then the others sorted ignoring case, the
// first name read staying in front), at most 90 entries; users whose folder is missing get a
// new one. An empty list is rebuilt from the Kid folders.
std::vector<UserEntry> ReadUserList(const std::string& userListFile);
// Rebuilds the user list file from the names in the Kid folders' SETTINGS.INI; fills entries
// (when given) with up to maximum of them. Answers the number filled. A name already listed
// (ignoring case) keeps the folder it has; the later folder naming it is left out.
std::int32_t RebuildUserList(std::vector<UserEntry>* entries, std::size_t maximum,
                             const std::string& userListFile);
// Gives a listed user a new name: the new name's key takes the old one's folder, the old key
// goes, and a numbered folder's SETTINGS.INI names the user anew. The folder and its files
// keep their names. 1 done; 0, with nothing changed, when the old name has no folder in the
// list or a file could not be written.
std::int32_t RenameUser(std::string_view oldName, std::string_view newName,
                        const std::string& userListFile);
// Takes a user off the list. Files go only from a numbered folder under the users root, never
// through a link: the preferences file, then (when that went) SETTINGS.INI, then (when that
// went) the folder. The shared public folder, and any folder the list names elsewhere, are
// never touched.
void RemoveUser(std::string_view name, const std::string& userListFile);

// The list the sign-in overlay and the adult options work on.
class CUserList {
public:
    CUserList() = default;

    // Reads the list, adding Guest when missing, selects the settings' current user and loads
    // that user's game block.
    void Load();
    // 1 when an entry has exactly that name (case matters).
    std::int32_t Find(std::string_view name) const;
    // Adds the user with a new folder; answers the new count, or 0 (count unchanged) when the
    // folder cannot be made or the list is full.
    std::int32_t Add(std::string_view name);
    const std::string& GetName(std::int32_t index) const;
    // Index of the first entry with exactly that name, else 0.
    std::int32_t IndexOf(std::string_view name) const;
    // Makes entry index the current user. switchUser 1 stores the old user's block first and
    // moves the list's current index; 0 only changes the settings' user and loads the block.
    void Select(std::int32_t index, std::int32_t switchUser);
    void SwitchUser(std::int32_t oldIndex, std::int32_t newIndex);

    std::int32_t Count() const { return static_cast<std::int32_t>(m_entries.size()); }
    std::int32_t Current() const { return m_current; }
    const std::vector<UserEntry>& Entries() const { return m_entries; }

private:
    std::string m_iniPath;
    std::vector<UserEntry> m_entries;
    std::int32_t m_current{0};
};
