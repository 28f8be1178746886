// Drives of the Windows machine Brel plays on: a table of drive letters, each with a kind
// and a native root folder, and the current drive.
//
// The table comes from the drive table file (home/drives.ini), a profile file:
//
//   [Drives]
//   Current=C
//   C=fixed,/home/anna/.local/share/brel/program
//   N=remote,/mnt/class
//
// Kinds: removable, fixed, remote, cdrom, ramdisk. Lines naming other kinds, letters
// outside A..Z, or no folder are ignored. Without the file, or without a C entry, drive C
// is a fixed drive at the default program root (home.h). The current drive defaults to C.
// Mounted ISO 9660 and UDF file systems (from /proc/self/mounts) become CD-ROM drives on
// the free letters from D on, in the order the mounts file lists them.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The values the game's drive-kind query answers (0 for a letter without a drive).
enum class DriveKind : std::int32_t {
    Unknown = 0,
    Removable = 1,
    Fixed = 2,
    Remote = 3,
    CdRom = 4,
    RamDisk = 6,
};

struct Drive {
    DriveKind kind{DriveKind::Unknown};
    std::filesystem::path root; // native folder; empty for a letter without a drive
};

class DriveTable {
public:
    // Reads the table file and the mounts file. A missing or unreadable file counts as
    // empty; malformed lines are skipped.
    static DriveTable load(const std::filesystem::path& tableFile,
                           const std::filesystem::path& mountsFile);

    // The machine's table: driveTableFile() and /proc/self/mounts. Kept between calls and read
    // again only when the table file (or which file that is) or the mounts change.
    static DriveTable machine();
    // How many times machine() has read the files, for tests and timing runs.
    static std::uint64_t machineReads();

    // letter: 'A'..'Z' or 'a'..'z'; anything else answers a drive of kind Unknown.
    const Drive& drive(char letter) const;
    char currentDrive() const { return m_current; }

private:
    std::array<Drive, 26> m_drives{};
    char m_current{'C'};
};

// The mount points of ISO 9660 and UDF file systems in a mounts file (the format of
// /proc/self/mounts, with its octal escapes), in file order.
std::vector<std::filesystem::path> readDiscMounts(const std::filesystem::path& mountsFile);

// Kind of drive index i of the machine's table (0 = A .. 25 = Z); Unknown outside.
DriveKind driveKind(int driveIndex);

// The current drive letter ('A'..'Z') of the machine's table.
char currentDrive();

} // namespace platform
