/*
 * Finds out which user a launcher has started the program for, and where that user's folder is.
 * The child desktop hands this over in a swap file, which ReadSwapFile checks and turns into a
 * SwapInfo that the child calls build their paths from. The network launcher uses an ini file or
 * the registry instead, read through NetworkValue, and its roster lies beside the user's
 * preferences folder. Names and folders read from outside are checked before they become part of a
 * path or an answer. Nothing is cached, so each call reads its source again.
 */
#include "engine/launcher_user.h"

#include "platform/drives.h"
#include "platform/file.h"
#include "platform/little_endian.h"
#include "platform/profile.h"
#include "platform/registry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>
#include <span>
#include <vector>

namespace {

constexpr std::string_view kSwapName = "ZORBLAT.SWP";
constexpr std::string_view kLauncherProgram = "ZORBLAT.EXE";
constexpr std::string_view kNetworkKey = "Software\\Vornel\\Network Launcher";
constexpr std::string_view kStudentFile = "STUDENT.INF";
constexpr std::string_view kKidNames = "KIDNAMES.INF";

// Swap file layout.
constexpr std::size_t kFolderOffset = 0;
constexpr std::size_t kFolderSize = 128;
constexpr std::size_t kAdultFlagOffset = 138;
constexpr std::size_t kAdultNumberOffset = 170;
// The least a swap file must hold, 172 bytes, to name the adult's folder. The child record lies
// further on and may be absent.
constexpr std::size_t kCommonSize = kAdultNumberOffset + 2;
constexpr std::size_t kChildOffset = 2247;
constexpr std::size_t kSwapSize = kChildOffset + LauncherChildRecord::kStoredSize;

// One record of STUDENT.INF; only its first 34 bytes are read.
constexpr std::uint64_t kStudentRecordSize = 2142;
// Network settings longer than this are refused, as a 260-byte read would fail on them.
constexpr std::size_t kMaxSettingLength = 259;
// Roster values are read up to this many characters.
constexpr std::size_t kMaxRosterValue = 1024;
constexpr std::uint16_t kLastRosterPupil = 98;

void WriteI16(std::uint8_t* bytes, std::int16_t value) {
    platform::WriteLeU16(bytes, static_cast<std::uint16_t>(value));
}

// Text of a fixed field up to its first NUL (or the whole field).
std::string FieldText(const char* field, std::size_t size) {
    // strnlen stops at the field's end, so a field filled to its last byte without a NUL is not
    // read past.
    return std::string(field, strnlen(field, size));
}

bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

// A name that may end up as part of a path or a list line.
bool IsSafeName(std::string_view name) {
    // An empty name passes; a caller that cannot use one has to test for it, as ReadRosterNames
    // does.
    return !HasControl(name) && name.find_first_of("\\/") == std::string_view::npos &&
           name != "." && name != "..";
}

// A folder path that does not climb out of the tree it names.
bool IsSafeFolder(std::string_view folder) {
    if (folder.empty() || HasControl(folder)) {
        return false;
    }
    std::size_t start = 0;
    // Checks the path part by part, so "A\..\B" is refused while "A..B" passes. The last part ends
    // at the text's size, and a final separator just gives one more empty part.
    while (start <= folder.size()) {
        const std::size_t end = std::min(folder.find_first_of("\\/", start), folder.size());
        if (folder.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool EndsWithSeparator(std::string_view text) {
    return !text.empty() && (text.back() == '\\' || text.back() == '/');
}

// Copies text cut to size - 1 characters. Answers whether all of it fitted.
bool CopyCut(std::string_view text, char* buffer, std::int32_t size) {
    if (buffer == nullptr || size < 1) {
        return false;
    }
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return n == text.size();
}

void Empty(char* buffer, std::int32_t size) {
    if (buffer != nullptr && size > 0) {
        std::memset(buffer, 0, static_cast<std::size_t>(size));
    }
}

void DebugOutput(const char* text) {
    std::fputs(text, stderr);
}

std::optional<platform::File> OpenForReading(const std::string& path) {
    return platform::File::open(path, platform::FileAccess::Read,
                                platform::FileCreation::OpenExisting,
                                platform::FileShare::DenyNone);
}

bool ChildNamesAreSafe(const LauncherChildRecord& child) {
    return IsSafeName(child.FirstName()) && IsSafeName(child.LastName());
}

} // namespace

// The stored form is 16 bytes of first name, 16 of last name and a little-endian number at offset
// 32. The last byte of each name is forced to NUL, so a decoded name has at most 15 characters.
LauncherChildRecord LauncherChildRecord::Decode(const std::uint8_t* bytes) {
    LauncherChildRecord record;
    std::memcpy(record.first.data(), bytes, record.first.size());
    std::memcpy(record.last.data(), bytes + 16, record.last.size());
    record.first.back() = '\0';
    record.last.back() = '\0';
    record.number = platform::LittleEndianReader(std::span(bytes, kStoredSize)).I16(32);
    return record;
}

void LauncherChildRecord::Encode(std::uint8_t* bytes) const {
    std::memcpy(bytes, first.data(), first.size());
    std::memcpy(bytes + 16, last.data(), last.size());
    WriteI16(bytes + 32, number);
}

std::string LauncherChildRecord::FirstName() const {
    return FieldText(first.data(), first.size());
}

std::string LauncherChildRecord::LastName() const {
    return FieldText(last.data(), last.size());
}

// Reads both fields as one 32-byte text, the reverse of SetRosterName. The last name is reached
// only when the first field holds no NUL.
std::string LauncherChildRecord::RosterName() const {
    std::array<char, 32> name{};
    std::copy(first.begin(), first.end(), name.begin());
    std::copy(last.begin(), last.end(), name.begin() + 16);
    return FieldText(name.data(), name.size());
}

// A roster name is one text spread over both fields, at most 31 characters. One of 20 puts 16 in
// first, without a NUL, and 4 in last, so RosterName gives it back whole while FirstName gives
// only the first 16.
void LauncherChildRecord::SetRosterName(std::string_view name) {
    std::array<char, 32> bytes{};
    std::copy_n(name.begin(), std::min<std::size_t>(name.size(), bytes.size() - 1), bytes.begin());
    std::copy_n(bytes.begin(), 16, first.begin());
    std::copy_n(bytes.begin() + 16, 16, last.begin());
}

// What every child-desktop call reads from the swap file first.
struct LauncherUser::SwapInfo {
    bool newerLayout{false};
    std::string adultFolder; // without a final backslash
    bool hasChild{false};
    LauncherChildRecord child;

    // The child folder of a child number; empty for a refused number.
    std::string ChildFolder(std::int16_t number) const {
        if (number < 0) {
            return {};
        }
        return adultFolder + (newerLayout ? "\\KD" : "\\ST") + std::to_string(number);
    }
};

// Fills info and answers true only when the file gives a usable adult folder. A file that ends
// before the child record still succeeds, with hasChild false, so callers that need the child must
// test that.
bool LauncherUser::ReadSwapFile(SwapInfo& info) const {
    auto file = OpenForReading(m_state.swapPath);
    if (m_state.swapPath.empty() || !file) {
        return false;
    }
    std::vector<std::uint8_t> bytes(kSwapSize, 0);
    const auto got = file->read(bytes.data(), bytes.size());
    if (!got || *got < kCommonSize) {
        return false;
    }
    std::string folder =
        FieldText(reinterpret_cast<const char*>(bytes.data() + kFolderOffset), kFolderSize);
    if (!IsSafeFolder(folder)) {
        return false;
    }
    if (!EndsWithSeparator(folder)) {
        folder += '\\';
    }
    // The layout is not stored in the swap file; it is judged by the size of the launcher program
    // in the named folder. A program that is not there counts as the older layout.
    const auto programSize = platform::fileSize(folder + std::string(kLauncherProgram));
    info.newerLayout = programSize && *programSize > kNewerLayoutSize;
    std::int16_t adult = platform::LittleEndianReader(bytes).I16(kAdultNumberOffset);
    // Number 0 stands for adult 1; negative numbers are refused.
    if (adult == 0) {
        adult = 1;
    }
    if (adult < 0) {
        return false;
    }
    // With folder "C:\Z\" and adult 3 the result is "C:\Z\AD3". In the older layout with a zero
    // flag byte it is "C:\Z\ADULT", whatever the number.
    const bool numbered = info.newerLayout || bytes[kAdultFlagOffset] != 0;
    info.adultFolder = folder + (numbered ? "AD" + std::to_string(adult) : std::string("ADULT"));
    info.hasChild = *got >= kSwapSize;
    if (info.hasChild) {
        info.child = LauncherChildRecord::Decode(bytes.data() + kChildOffset);
    }
    return true;
}

// The switch alone is not enough: the settings are read on trial into scratch buffers. Both
// buffers must be non-null, because ReadNetworkLauncherUser skips the check of a setting whose
// buffer is null.
std::int32_t LauncherUser::DetectNetworkLauncher(std::string_view commandLine,
                                                 NetworkLauncherSource source) {
    if (commandLine.find("/NETLAUNCH") == std::string_view::npos) {
        return 0;
    }
    LauncherState state;
    state.networkSource = source;
    std::array<char, 260> name{};
    std::array<char, 260> folder{};
    return LauncherUser(state).ReadNetworkLauncherUser(name.data(), name.size(), folder.data(),
                                                       folder.size());
}

std::int16_t LauncherUser::IsLauncherActive(std::int32_t flags) const {
    std::int32_t active = 0;
    if ((flags & kChildDesktopLauncher) != 0) {
        active = m_state.childDesktop;
    }
    if (active == 0 && (flags & kNetworkLauncher) != 0) {
        active = m_state.networkLauncher;
    }
    return active != 0 ? 1 : 0;
}

// The child desktop goes first, and when its read fails the network launcher is not tried instead.
std::int32_t LauncherUser::GetLauncherUser(char* name, std::int32_t nameSize, char* folder,
                                           std::int32_t folderSize) const {
    if (m_state.childDesktop != 0) {
        return ReadLauncherUser(name, nameSize, folder, folderSize);
    }
    if (m_state.networkLauncher != 0) {
        return ReadNetworkLauncherUser(name, nameSize, folder, folderSize);
    }
    return 0;
}

// A missing key or value becomes an empty text, and an empty or overlong text answers false. The
// value is overwritten even then, so it may be used only after true.
bool LauncherUser::NetworkValue(std::string_view valueName, std::string& value) const {
    if (m_state.networkSource == NetworkLauncherSource::Ini) {
        value = platform::profileString("General", valueName, "", "volaunch.ini");
    } else {
        const auto key = platform::RegistryKey::open(platform::RegRoot::LocalMachine, kNetworkKey);
        value = key ? key->queryString(valueName).value_or("") : "";
    }
    return !value.empty() && value.size() <= kMaxSettingLength;
}

// A null buffer leaves its setting unread, so a caller can ask for one of the two. The name is
// copied before the folder is checked, so it may be filled although the answer is 0. A cut text
// still counts as success.
std::int32_t LauncherUser::ReadNetworkLauncherUser(char* name, std::int32_t nameSize, char* folder,
                                                   std::int32_t folderSize) const {
    std::string value;
    if (name != nullptr) {
        if (!NetworkValue("User Name", value) || HasControl(value)) {
            return 0;
        }
        CopyCut(value, name, nameSize);
    }
    if (folder != nullptr) {
        if (!NetworkValue("Prefs Directory", value) || !IsSafeFolder(value)) {
            return 0;
        }
        CopyCut(value, folder, folderSize);
    }
    return 1;
}

bool LauncherUser::RosterFolder(std::string& folder) const {
    std::string value;
    if (m_state.networkLauncher == 0 || !NetworkValue("Prefs Directory", value) ||
        !IsSafeFolder(value)) {
        return false;
    }
    // The roster lies in the parent of the user's preferences folder: "N:\Class\Pupil007" gives
    // "N:\Class\". A value that already ends in a separator is kept whole, and one without any
    // separator has no parent to use.
    const auto last = value.find_last_of("\\/");
    if (last == std::string::npos) {
        return false;
    }
    folder = value.substr(0, last + 1);
    return true;
}

std::int32_t LauncherUser::GetRosterCount() const {
    std::string folder;
    if (!RosterFolder(folder)) {
        return 0;
    }
    const std::uint32_t count =
        platform::GetPrivateProfileInt("Students", "Num", 0, (folder + "students.ini").c_str());
    // Capped so that a huge count does not turn negative in the signed answer.
    return static_cast<std::int32_t>(std::min<std::uint32_t>(count, 0x7FFFFFFF));
}

// Fills records from the front, passing over pupils without a usable name, so a record's place
// says nothing about the pupil; its number does. Answers 1 only when all n were filled. On 0 the
// records found so far stay written, but their count is not given.
std::int32_t LauncherUser::ReadRosterNames(LauncherChildRecord* records, std::int32_t n) const {
    std::string folder;
    if (!RosterFolder(folder) || (records == nullptr && n > 0)) {
        return 0;
    }
    const std::string roster = folder + "students.ini";
    std::int32_t found = 0;
    for (std::uint16_t pupil = 1; pupil <= kLastRosterPupil && found < n; ++pupil) {
        char key[16];
        std::snprintf(key, sizeof key, "Pupil%03u", static_cast<unsigned>(pupil));
        std::string name = platform::profileString("Students", key, "", roster);
        name.resize(std::min(name.size(), kMaxRosterValue));
        if (name.empty() || !IsSafeName(name)) {
            continue;
        }
        LauncherChildRecord& record = records[found++];
        record = LauncherChildRecord{};
        record.SetRosterName(name);
        record.number = static_cast<std::int16_t>(pupil);
    }
    return found == n ? 1 : 0;
}

// Builds the path from the number alone, so pupil 7 gives a folder ending in "Pupil007\". Whether
// the pupil or the folder exists is not looked at, and a path cut to the buffer still answers 1.
std::int32_t LauncherUser::GetPupilDir(std::uint16_t pupil, char* buffer, std::int32_t size) const {
    std::string folder;
    if (buffer == nullptr || !RosterFolder(folder)) {
        return 0;
    }
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03u", static_cast<unsigned>(pupil));
    CopyCut(folder + "Pupil" + digits + "\\", buffer, size);
    return 1;
}

std::int32_t LauncherUser::FindLauncherSwapFile(char* buffer, std::int32_t size) {
    return FindLauncherSwapFileAt(buffer, size, static_cast<std::int64_t>(std::time(nullptr)));
}

std::int32_t LauncherUser::FindLauncherSwapFileAt(char* buffer, std::int32_t size,
                                                  std::int64_t nowSeconds) {
    Empty(buffer, size);
    const platform::DriveTable drives = platform::DriveTable::machine();
    const char current = drives.currentDrive();
    std::string found;
    for (int step = 0; step < 26 && found.empty(); ++step) {
        // Starts at the current drive and wraps round the alphabet: from D it goes on to Z and
        // then A, B and C. Each letter is tried once, and the first file found ends the search.
        const char letter = static_cast<char>('A' + (current - 'A' + step) % 26);
        const platform::DriveKind kind = drives.drive(letter).kind;
        // Removable drives are passed over unless the program is running from one.
        if (kind == platform::DriveKind::Unknown ||
            (kind == platform::DriveKind::Removable && letter != current)) {
            continue;
        }
        const std::string path = std::string(1, letter) + ":\\" + std::string(kSwapName);
        if (platform::fileExists(path)) {
            found = path;
        }
    }
    if (found.empty()) {
        return 0;
    }
    const auto modified = platform::fileModifiedTime(found);
    // Only the first file found is judged: a stale one ends the call and later drives are not
    // tried. A time ahead of the clock is refused too, since its age would come out negative and
    // pass the limit.
    if (!modified || *modified > nowSeconds || nowSeconds - *modified > kSwapFreshSeconds) {
        return 0;
    }
    CopyCut(found, buffer, size);
    return 1;
}

// The pointer leads into the state's own string, so it must not outlive that string.
const char* LauncherUser::GetLauncherSwapPath() const {
    return m_state.swapPath.empty() ? nullptr : m_state.swapPath.c_str();
}

// Both buffers are cleared first, so a failure leaves them empty. The child's folder is created on
// the way, even when the caller passes no folder buffer, and failing to create it fails the call.
std::int32_t LauncherUser::ReadLauncherUser(char* name, std::int32_t nameSize, char* folder,
                                            std::int32_t folderSize) const {
    Empty(name, nameSize);
    Empty(folder, folderSize);
    SwapInfo info;
    if (!ReadSwapFile(info) || !info.hasChild || !ChildNamesAreSafe(info.child)) {
        return 0;
    }
    const std::string childFolder = info.ChildFolder(info.child.number);
    if (childFolder.empty() || !platform::createFolder(childFolder)) {
        return 0;
    }
    if (name != nullptr) {
        CopyCut(info.child.FirstName() + " " + info.child.LastName(), name, nameSize);
    }
    if (folder != nullptr) {
        CopyCut(childFolder, folder, folderSize);
    }
    return 1;
}

std::int32_t LauncherUser::CountLauncherChildren() const {
    SwapInfo info;
    if (!ReadSwapFile(info)) {
        return -1;
    }
    if (!info.newerLayout) {
        // The older file has no count, so it comes from the size: 5000 bytes hold two whole
        // records of 2142, and the rest is dropped. A missing file gives -1, an empty one 0.
        const auto size = platform::fileSize(info.adultFolder + "\\" + std::string(kStudentFile));
        return size ? static_cast<std::int32_t>(
                          std::min<std::uint64_t>(*size / kStudentRecordSize, 0x7FFFFFFF))
                    : -1;
    }
    auto list = OpenForReading(info.adultFolder + "\\" + std::string(kKidNames));
    std::uint8_t count[2];
    if (!list || !list->readExact(count, sizeof count)) {
        DebugOutput("Error reading number of kids in list\n");
        return -1;
    }
    // The stored count is signed, and any negative value is brought to the -1 that marks failure.
    return std::max<std::int32_t>(platform::LittleEndianReader(count).I16(0), -1);
}

std::int32_t LauncherUser::ReadLauncherChildNames(LauncherChildRecord* records,
                                                  std::int32_t max) const {
    if (records == nullptr || max < 0) {
        return 0;
    }
    // Clears all max records, so those beyond the names read stay blank. The answer 1 does not
    // tell how many were filled.
    std::fill_n(records, max, LauncherChildRecord{});
    SwapInfo info;
    if (!ReadSwapFile(info)) {
        return 0;
    }
    // Newer layout: a count, then the records; older: as many 2142-byte records as fit,
    // each beginning with a child record.
    std::optional<platform::File> list;
    std::int64_t first = 0;
    std::int64_t stride = static_cast<std::int64_t>(LauncherChildRecord::kStoredSize);
    std::int32_t n = 0;
    if (info.newerLayout) {
        list = OpenForReading(info.adultFolder + "\\" + std::string(kKidNames));
        std::uint8_t count[2];
        if (!list || !list->readExact(count, sizeof count)) {
            DebugOutput("Error reading number of kids in list\n");
            return 0;
        }
        first = sizeof count;
        // A negative stored count leaves n below zero; the loop is then skipped and the call
        // succeeds with blank records.
        n = std::min<std::int32_t>(platform::LittleEndianReader(count).I16(0), max);
    } else {
        list = OpenForReading(info.adultFolder + "\\" + std::string(kStudentFile));
        const auto size = list ? list->size() : std::nullopt;
        if (!size) {
            return 0;
        }
        stride = static_cast<std::int64_t>(kStudentRecordSize);
        n = static_cast<std::int32_t>(
            std::min<std::uint64_t>(*size / kStudentRecordSize, static_cast<std::uint64_t>(max)));
    }
    std::uint8_t bytes[LauncherChildRecord::kStoredSize];
    for (std::int32_t i = 0; i < n; ++i) {
        // Seeks for each record because the older ones are much longer than the part read: the
        // third starts at 2 × 2142 = 4284, while in the newer file it comes right after the count
        // and two stored records.
        if (!list->seek(first + i * stride, platform::SeekFrom::Begin) ||
            !list->readExact(bytes, sizeof bytes)) {
            DebugOutput("Error reading kid's names\n");
            return 0;
        }
        records[i] = LauncherChildRecord::Decode(bytes);
        // One refused name fails the whole call, though the records decoded up to then, this one
        // included, stay in the array.
        if (!ChildNamesAreSafe(records[i])) {
            return 0;
        }
    }
    return 1;
}

std::int32_t LauncherUser::GetLauncherChildFolder(const LauncherChildRecord& child, char* buffer,
                                                  std::int32_t size) const {
    Empty(buffer, size);
    SwapInfo info;
    if (buffer == nullptr || !ReadSwapFile(info)) {
        return 0;
    }
    // Only the child's number goes into the path; the names in the record are not used.
    const std::string childFolder = info.ChildFolder(child.number);
    if (childFolder.empty() || !platform::createFolder(childFolder)) {
        return 0;
    }
    // Unlike GetPupilDir, a path that does not fit answers 0, with the cut text left in the buffer
    // and the folder already created.
    return CopyCut(childFolder + "\\", buffer, size) ? 1 : 0;
}
