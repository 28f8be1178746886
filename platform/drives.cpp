/*
 * Builds a table of 26 drives from a profile file and the mounts file, and keeps one copy of the
 * machine's table for the process. DriveTable::load fills letters from the profile first, then
 * gives disc mounts the letters still free. DriveTable::machine puts a cache behind a mutex in
 * front of it: it stamps the table file and polls the mounts, loads again when either differs or
 * the file is too fresh to judge, and adds a default drive C. driveKind and currentDrive go
 * through that cache, so they see such changes without a restart.
 */
#include "platform/drives.h"

#include "platform/home.h"
#include "platform/paths.h"
#include "platform/profile.h"

#include <cctype>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

namespace fs = std::filesystem;

std::optional<DriveKind> kindFromName(std::string_view name) {
    struct Entry {
        std::string_view name;
        DriveKind kind;
    };
    static constexpr Entry kKinds[] = {
        {"removable", DriveKind::Removable}, {"fixed", DriveKind::Fixed},
        {"remote", DriveKind::Remote},       {"cdrom", DriveKind::CdRom},
        {"ramdisk", DriveKind::RamDisk},
    };
    for (const Entry& entry : kKinds) {
        if (equalsNoCase(entry.name, name)) {
            return entry.kind;
        }
    }
    return std::nullopt;
}

std::string trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// 'c' and 'C' both give 2; anything outside A..Z gives -1. The cast is needed because toupper is
// undefined for negative char values.
int letterIndex(char letter) {
    const int upper = std::toupper(static_cast<unsigned char>(letter));
    return upper >= 'A' && upper <= 'Z' ? upper - 'A' : -1;
}

// Undoes the octal escapes (\040 for a space) of a mounts file field.
std::string unescapeMountField(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // Three characters must follow the backslash; otherwise it is copied as it stands.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const std::string_view digits = field.substr(i + 1, 3);
            bool octal = true;
            for (char d : digits) {
                octal = octal && d >= '0' && d <= '7';
            }
            if (octal) {
                // \040 becomes (0 << 6) | (4 << 3) | 0 = 32, a space.
                out += static_cast<char>(((digits[0] - '0') << 6) | ((digits[1] - '0') << 3) |
                                         (digits[2] - '0'));
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

} // namespace

std::vector<fs::path> readDiscMounts(const fs::path& mountsFile) {
    std::vector<fs::path> mounts;
    std::ifstream in(mountsFile);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device;
        std::string mountPoint;
        std::string type;
        // Fields are split on white space while still escaped, so a mount point with a space in
        // its name stays one field until it is unescaped below.
        if (!(fields >> device >> mountPoint >> type)) {
            continue;
        }
        if (type == "iso9660" || type == "udf") {
            mounts.push_back(unescapeMountField(mountPoint));
        }
    }
    return mounts;
}

DriveTable DriveTable::load(const fs::path& tableFile, const fs::path& mountsFile) {
    DriveTable table;
    std::ifstream in(tableFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const ProfileFile profile = ProfileFile::parse(text.str());
    for (const std::string& key : profile.keys("Drives")) {
        const std::string value = profile.value("Drives", key).value_or("");
        if (equalsNoCase(key, "Current")) {
            // An invalid Current leaves the letter set so far, at first the default C.
            const int index = value.size() == 1 ? letterIndex(value[0]) : -1;
            if (index >= 0) {
                table.m_current = static_cast<char>('A' + index);
            }
            continue;
        }
        const int index = key.size() == 1 ? letterIndex(key[0]) : -1;
        // Only the first comma separates, so a folder name may itself contain commas.
        const auto comma = value.find(',');
        if (index < 0 || comma == std::string::npos) {
            continue;
        }
        const auto kind = kindFromName(trim(std::string_view(value).substr(0, comma)));
        const std::string root = trim(std::string_view(value).substr(comma + 1));
        // The first accepted entry for a letter keeps it; later ones, such as c after C, are
        // dropped.
        if (!kind || root.empty() || table.m_drives[index].kind != DriveKind::Unknown) {
            continue;
        }
        table.m_drives[index] = Drive{*kind, root};
    }
    int next = 'D' - 'A';
    for (const fs::path& mount : readDiscMounts(mountsFile)) {
        // next only moves forward. With D and F taken by the table file, two discs get E and G: 3
        // is taken, 4 is free, then 4 and 5 are taken and 6 is free. Discs left over after Z get
        // no letter.
        while (next < 26 && table.m_drives[next].kind != DriveKind::Unknown) {
            ++next;
        }
        if (next >= 26) {
            break;
        }
        table.m_drives[next] = Drive{DriveKind::CdRom, mount};
    }
    return table;
}

namespace {

constexpr const char* kMountsFile = "/proc/self/mounts";

// What identifies one version of the drive table file.
struct FileStamp {
    bool exists{false};
    dev_t device{};
    ino_t inode{};
    off_t size{};
    timespec modified{};
    timespec changed{};

    static FileStamp of(const fs::path& file) {
        FileStamp stamp;
        struct stat info {};
        // A failed stat leaves the default stamp, so a file that stays missing compares equal and
        // does not force a reload.
        if (::stat(file.c_str(), &info) == 0) {
            stamp = FileStamp{true,         info.st_dev, info.st_ino,
                              info.st_size, info.st_mtim, info.st_ctim};
        }
        return stamp;
    }
    // The inode catches a file replaced by renaming another over it, and the change time catches
    // an edit whose modification time was set back.
    bool operator==(const FileStamp& other) const {
        const auto same = [](const timespec& a, const timespec& b) {
            return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
        };
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && same(modified, other.modified) &&
               same(changed, other.changed);
    }
};

// The machine's table as last read, with what it was read from.
struct MachineTable {
    // Held by machine() and machineReads() for their whole run; it guards the fields below, the
    // watch descriptor included.
    std::mutex mutex;
    bool loaded{false};
    fs::path tableFile;
    FileStamp stamp;
    std::time_t loadedAt{0};
    DriveTable table;
    int mountsWatch{-1}; // open on the mounts file: poll reports a change of the mounts
    std::uint64_t reads{0};
};

MachineTable& machineTable() {
    static MachineTable cache;
    return cache;
}

// Whether the mounts changed since the last look (or cannot be watched).
bool mountsChanged(MachineTable& cache) {
    // The first look opens the watch and counts as a change. If the open fails, the descriptor
    // stays -1 and the next call tries again, so the table is read each time.
    if (cache.mountsWatch < 0) {
        cache.mountsWatch = ::open(kMountsFile, O_RDONLY | O_CLOEXEC);
        return true;
    }
    // The zero timeout makes this a question, not a wait. The kernel reports a change relative to
    // this descriptor's last poll, which is why it stays open; a poll error counts as a change
    // too.
    pollfd watch{cache.mountsWatch, POLLPRI, 0};
    return ::poll(&watch, 1, 0) != 0;
}

// File times are coarse: a table changed within a second of being read may change again
// without its stamp changing, so such a table is read again every time until it is older.
constexpr std::time_t kRacyWindowSeconds = 1;

} // namespace

DriveTable DriveTable::machine() {
    MachineTable& cache = machineTable();
    const std::lock_guard<std::mutex> hold(cache.mutex);
    const fs::path tableFile = driveTableFile();
    // Stamped before the file is read: an edit during the load leaves the older stamp in the
    // cache, and the next call sees a difference.
    const FileStamp stamp = FileStamp::of(tableFile);
    const bool changedMounts = mountsChanged(cache);
    // A file modified at second 100 and loaded at 101 is read again (101 >= 101); once loaded at
    // 102 it can be served from the cache.
    const bool racy = stamp.exists && stamp.modified.tv_sec + kRacyWindowSeconds >= cache.loadedAt;
    if (cache.loaded && !changedMounts && !racy && tableFile == cache.tableFile &&
        stamp == cache.stamp) {
        return cache.table;
    }
    DriveTable table = load(tableFile, kMountsFile);
    Drive& c = table.m_drives['C' - 'A'];
    // Filled in here and not in load(), so a table loaded from other files can lack drive C.
    if (c.kind == DriveKind::Unknown) {
        ensureHomeFolder();
        c = Drive{DriveKind::Fixed, defaultProgramRoot()};
    }
    cache.loaded = true;
    cache.tableFile = tableFile;
    cache.stamp = stamp;
    cache.loadedAt = std::time(nullptr);
    cache.table = table;
    ++cache.reads;
    return table;
}

std::uint64_t DriveTable::machineReads() {
    MachineTable& cache = machineTable();
    const std::lock_guard<std::mutex> hold(cache.mutex);
    return cache.reads;
}

const Drive& DriveTable::drive(char letter) const {
    static const Drive kNone{};
    const int index = letterIndex(letter);
    return index < 0 ? kNone : m_drives[index];
}

DriveKind driveKind(int driveIndex) {
    if (driveIndex < 0 || driveIndex >= 26) {
        return DriveKind::Unknown;
    }
    // drive() answers a reference into the temporary table, which lives to the end of this
    // expression; the kind is copied out before that.
    return DriveTable::machine().drive(static_cast<char>('A' + driveIndex)).kind;
}

char currentDrive() {
    return DriveTable::machine().currentDrive();
}

} // namespace platform
