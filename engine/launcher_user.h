// Who is playing when an outside launcher started the program.
//
// Two launchers can name the child and the child's folder:
//  - the child-desktop launcher, through its swap file ZORBLAT.SWP in a drive's root
//    (written while it runs), its program ZORBLAT.EXE (whose size tells the file layout),
//    and its child lists KIDNAMES.INF (newer layout) or STUDENT.INF (older layout);
//  - the network launcher, through the registry key
//    HKEY_LOCAL_MACHINE\Software\Vornel\Network Launcher or volaunch.ini [General]
//    ("User Name", "Prefs Directory"), with the class roster students.ini [Students]
//    ("Num", "Pupil001" ...) in the folder part of "Prefs Directory".
//
// The program never writes the launchers' files; it only creates a missing child folder.
// What the files hold is outside input: names are cut to their fields, and a name or folder
// with a control character, a ".." component, or (for a name) a folder separator is refused
// like an unreadable file. A launcher file that cannot be read makes the call answer 0 (no
// launcher user), so a launcher that goes away mid-run does not end the program.
//
// Buffer arguments follow one rule: a result is cut to size - 1 characters and ends with a
// NUL; a null buffer or a size below 1 receives nothing.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// One child in the launcher's files, and one pupil of the roster (34 bytes when stored,
// little-endian): first name[16], last name[16], number (i16). A roster record keeps the
// pupil's name (up to 31 characters and its NUL) across the 32 name bytes and the pupil
// number (u16) in `number`.
struct LauncherChildRecord {
    static constexpr std::size_t kStoredSize = 34;

    std::array<char, 16> first{};
    std::array<char, 16> last{};
    std::int16_t number{0};

    // From 34 stored bytes; a name that fills its field is cut to 15 characters.
    static LauncherChildRecord Decode(const std::uint8_t* bytes);
    void Encode(std::uint8_t* bytes) const;

    std::string FirstName() const;
    std::string LastName() const;
    // The roster name spread over both name fields.
    std::string RosterName() const;
    void SetRosterName(std::string_view name);
};

// Where the network launcher's settings are read from.
enum class NetworkLauncherSource {
    Registry, // HKEY_LOCAL_MACHINE\Software\Vornel\Network Launcher
    Ini,      // volaunch.ini [General]
};

// The launchers IsLauncherActive asks about.
inline constexpr std::int32_t kChildDesktopLauncher = 1;
inline constexpr std::int32_t kNetworkLauncher = 2;
inline constexpr std::int32_t kEitherLauncher = kChildDesktopLauncher | kNetworkLauncher;

// The launcher facts start-up settles for the run.
struct LauncherState {
    // The child-desktop launcher is active, and its swap file's path.
    std::int32_t childDesktop{0};
    std::string swapPath;
    // The network launcher is active, and where its settings live.
    std::int32_t networkLauncher{0};
    NetworkLauncherSource networkSource{NetworkLauncherSource::Registry};
};

// The launcher calls, answering from the state given and the launchers' files, read afresh
// at every call.
class LauncherUser {
public:
    // The launcher program's size above which the files have the newer layout.
    static constexpr std::uint64_t kNewerLayoutSize = 256000;
    // A swap file counts only when modified within this many seconds.
    static constexpr std::int64_t kSwapFreshSeconds = 30;

    explicit LauncherUser(LauncherState state) : m_state(std::move(state)) {}

    // Whether the program was started with "/NETLAUNCH" (exactly that text, anywhere in the
    // command line) and the network launcher names a user and a preferences folder at source.
    // This is the network-launcher flag of start-up.
    static std::int32_t DetectNetworkLauncher(std::string_view commandLine,
                                              NetworkLauncherSource source);

    // flags: kChildDesktopLauncher, kNetworkLauncher or both. Not 0 when an asked launcher is
    // active.
    std::int16_t IsLauncherActive(std::int32_t flags) const;
    std::int16_t IsChildDesktopActive() const { return IsLauncherActive(kChildDesktopLauncher); }

    // The child desktop's user when it is active, else the network launcher's, else 0.
    std::int32_t GetLauncherUser(char* name, std::int32_t nameSize, char* folder,
                                 std::int32_t folderSize) const;
    std::int32_t QueryLauncherUser(char* name, std::int32_t nameSize, char* folder,
                                   std::int32_t folderSize) const {
        return GetLauncherUser(name, nameSize, folder, folderSize);
    }

    // "User Name" and "Prefs Directory" of the network launcher; 0 when either asked value
    // is missing, empty or refused.
    std::int32_t ReadNetworkLauncherUser(char* name, std::int32_t nameSize, char* folder,
                                         std::int32_t folderSize) const;
    // "Num" of the roster; 0 without the network launcher or its folder.
    std::int32_t GetRosterCount() const;
    // Fills up to n records with the pupils 1..98 that have a name, in number order. Answers
    // 1 when n were found, else 0 (the records found are still filled).
    std::int32_t ReadRosterNames(LauncherChildRecord* records, std::int32_t n) const;
    // The roster folder + "Pupil" + three digits + backslash.
    std::int32_t GetPupilDir(std::uint16_t pupil, char* buffer, std::int32_t size) const;

    // Searches the drives for a fresh swap file, from the current drive on around the
    // alphabet, skipping drives of unknown kind and removable drives other than the current
    // one. Answers 1 with the path, else 0 with an emptied buffer.
    static std::int32_t FindLauncherSwapFile(char* buffer, std::int32_t size);
    // The same at a given time (seconds since 1970).
    static std::int32_t FindLauncherSwapFileAt(char* buffer, std::int32_t size,
                                               std::int64_t nowSeconds);
    // The swap file path of the state; null when it is empty.
    const char* GetLauncherSwapPath() const;

    // The signed-in child: "first last" and the child's folder without a final backslash
    // (created when missing, one level). Both buffers are emptied first.
    std::int32_t ReadLauncherUser(char* name, std::int32_t nameSize, char* folder,
                                  std::int32_t folderSize) const;
    // The number of children in the launcher's list, or -1 when it cannot be read.
    std::int32_t CountLauncherChildren() const;
    // Fills up to max records from the launcher's list (the rest are zeroed). 1 or 0.
    std::int32_t ReadLauncherChildNames(LauncherChildRecord* records, std::int32_t max) const;
    // That child's folder with a final backslash (created when missing, one level). Answers 0
    // when it cannot be made or does not fit the buffer.
    std::int32_t GetLauncherChildFolder(const LauncherChildRecord& child, char* buffer,
                                        std::int32_t size) const;

private:
    struct SwapInfo;
    bool ReadSwapFile(SwapInfo& info) const;
    bool NetworkValue(std::string_view valueName, std::string& value) const;
    bool RosterFolder(std::string& folder) const;

    LauncherState m_state;
};

// ---- The game-facing launcher calls, answering for the running engine (theEngine) ----

class CZebEngine;

// The launcher state start-up left in an engine.
LauncherState EngineLauncherState(const CZebEngine& engine);

std::int16_t IsLauncherActive(std::int32_t flags);
std::int16_t IsChildDesktopActive();
std::int32_t GetLauncherUser(char* name, std::int32_t nameSize, char* folder,
                             std::int32_t folderSize);
std::int32_t QueryLauncherUser(char* name, std::int32_t nameSize, char* folder,
                               std::int32_t folderSize);
std::int32_t ReadNetworkLauncherUser(char* name, std::int32_t nameSize, char* folder,
                                     std::int32_t folderSize);
std::int32_t GetRosterCount();
std::int32_t ReadRosterNames(LauncherChildRecord* records, std::int32_t n);
std::int32_t GetPupilDir(std::uint16_t pupil, char* buffer, std::int32_t size);
std::int32_t FindLauncherSwapFile(char* buffer, std::int32_t size);
const char* GetLauncherSwapPath();
std::int32_t ReadLauncherUser(char* name, std::int32_t nameSize, char* folder,
                              std::int32_t folderSize);
std::int32_t CountLauncherChildren();
std::int32_t ReadLauncherChildNames(LauncherChildRecord* records, std::int32_t max);
std::int32_t GetLauncherChildFolder(const LauncherChildRecord& child, char* buffer,
                                    std::int32_t size);
