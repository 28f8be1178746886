// Binary files and folders with the Windows behaviour the game relies on.
//
// Every path argument is a Windows or native path and goes through the path mapper
// (paths.h); a refused path fails like a missing file, with the mapper's reason as the
// error text. Failures carry a system error code (errno values) and its text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An errno value and the system's text for it ("No such file or directory").
struct FileError {
    int code{0};
    std::string text;
};

// The system's text for an errno value.
std::string systemErrorText(int code);

enum class FileAccess { Read, Write, ReadWrite };

// What opening does when the file exists or not.
enum class FileCreation {
    OpenExisting, // fail when missing
    CreateAlways, // create, or empty an existing file
    OpenAlways,   // create when missing, keep an existing file's bytes
};

// Windows share modes. DenyWrite: while this handle is open nobody else may open the
// file with write access, and this open fails when someone already has write access.
// Held with open-file-description locks, so it also holds between handles of one process
// and ends when the handle closes or the process dies.
enum class FileShare { DenyNone, DenyWrite };

enum class SeekFrom { Begin, Current, End };

// The error code a sharing violation reports.
inline constexpr int kSharingViolation = 16; // EBUSY

// An open file; closes on destruction. Move-only.
class File {
public:
    // Opens path. Write access to a file whose read-only attribute is set fails with
    // EACCES (also for root). CreateAlways empties the file only after the share check.
    // CreateAlways and OpenAlways refuse a symbolic link as the file (ELOOP).
    static std::optional<File> open(std::string_view path, FileAccess access, FileCreation creation,
                                    FileShare share, FileError* error = nullptr);
    // A new file without a name in `folder`, for reading and writing, that nobody else can
    // open and that is gone once closed, also when the process dies: where a whole file is
    // put together before it replaces another.
    static std::optional<File> openScratch(std::string_view folder, FileError* error = nullptr);

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // Reads up to n bytes; answers the count read (short at the end of the file), or
    // nullopt on an error.
    std::optional<std::size_t> read(void* destination, std::size_t n);
    // Reads exactly n bytes; false when fewer were there or on an error.
    [[nodiscard]] bool readExact(void* destination, std::size_t n);
    // Writes all n bytes; false on an error (for example a full disk).
    [[nodiscard]] bool write(const void* source, std::size_t n);
    // Moves the position; answers the new position from the start, or nullopt.
    std::optional<std::uint64_t> seek(std::int64_t offset, SeekFrom from);
    std::optional<std::uint64_t> size() const;
    // Cuts the file to `size` bytes, or lengthens it with zeros; false on an error (for example a
    // handle opened for reading only).
    [[nodiscard]] bool setSize(std::uint64_t size);
    // Waits until the bytes written through this handle, and the file's size, are on the disk;
    // false on an error.
    [[nodiscard]] bool sync();
    // Replaces the file this handle has open as writeFileAtomically does, for a holder that
    // keeps others out while it reads, changes and writes the file back. Its own DenyWrite
    // does not count against it; another handle's does. The handle stays open on the old
    // file.
    bool replaceContents(std::string_view bytes, FileError* error = nullptr);
    // Closes now; false when the close reported an error.
    bool close();

    // errno of the last failed call on this handle.
    int lastError() const { return m_lastError; }

private:
    File(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    int m_fd{-1};
    std::string m_path; // the mapped path it was opened by
    int m_lastError{0};
};

// Whether path names an existing regular file we may read.
bool fileExists(std::string_view path);
// Whether path names an existing folder.
bool folderExists(std::string_view path);
// Whether path names a folder itself, not a symbolic link to one.
bool isRealFolder(std::string_view path);

// Who may use a folder we make.
enum class FolderAccess {
    Shared,    // rwxr-xr-x, less what the umask takes away
    OwnerOnly, // rwx------ whatever the umask, so it is never open to others even briefly
};

// Creates one folder (its parent must exist); fails with EEXIST when anything of that name is
// there already, so of two programs making one folder only one succeeds.
bool createNewFolder(std::string_view path, FileError* error = nullptr,
                     FolderAccess access = FolderAccess::Shared);
// Creates one folder (its parent must exist). True when it was created or already is a
// folder.
bool createFolder(std::string_view path, FileError* error = nullptr,
                  FolderAccess access = FolderAccess::Shared);
// Creates a folder and every missing folder above it, from the top down, each as createFolder
// does. A final separator is dropped; the text before the first separator (a drive, or nothing
// for a native path) is taken as there, and a path without a separator fails.
bool createFolderPath(std::string_view path, FileError* error = nullptr,
                      FolderAccess access = FolderAccess::Shared);

// One entry of a folder as listFolder finds it.
struct FolderEntry {
    std::string name;
    bool isFolder{false}; // a folder itself; a link to one is not
    bool readOnly{false}; // the owner may not write it
};
// The entries of a folder in the file system's order, "." and ".." left out; nullopt when it
// cannot be read.
std::optional<std::vector<FolderEntry>> listFolder(std::string_view path,
                                                   FileError* error = nullptr);
// Removes an empty folder. A symbolic link is never followed nor removed (ENOTDIR), and a
// folder with entries stays (ENOTEMPTY).
bool removeFolder(std::string_view path, FileError* error = nullptr);

std::optional<std::uint64_t> fileSize(std::string_view path, FileError* error = nullptr);
// Last-modified time in seconds since 1970.
std::optional<std::int64_t> fileModifiedTime(std::string_view path, FileError* error = nullptr);
// Deletes the file; fails with a sharing violation while another handle holds it with
// DenyWrite, as on Windows.
bool deleteFile(std::string_view path, FileError* error = nullptr);
// Who may read a copy.
enum class CopyReaders {
    AsDestination, // the replaced file's permission bits (rw-r--r-- for a new file)
    OwnerOnly,     // rw------- from the moment it appears, whatever it replaces
};
// Copies source over destination (replacing it), through a temporary file, so a failed
// copy leaves an existing destination whole.
bool copyFile(std::string_view source, std::string_view destination, FileError* error = nullptr,
              CopyReaders readers = CopyReaders::AsDestination);

// The read-only attribute is the owner's write permission bit.
std::optional<bool> isReadOnly(std::string_view path);
bool setReadOnly(std::string_view path, bool readOnly, FileError* error = nullptr);

// Bytes free for us on the file system holding path (64-bit, no wrap above 4 GB).
std::optional<std::uint64_t> freeSpace(std::string_view path, FileError* error = nullptr);

// Replaces the file at path with bytes: writes a new file beside it, flushes it, and
// renames it over the old one. On any failure the old file stays whole and the new one is
// removed. The replacement keeps the old file's permission bits (0644 for a new file).
// While another handle holds the file with DenyWrite the replace fails with a sharing
// violation, as on Windows. Takes the file's update lock (FileUpdate) for the replace.
bool writeFileAtomically(std::string_view path, std::string_view bytes, FileError* error = nullptr);

// The right to load, change and replace one file without losing another process's change
// made in between: an exclusive lock on the file's folder, waited for and held while the
// object lives. Every replace of ours holds it, so under it no other replace of ours runs in
// the folder; temporary files of this file left there by a replace that crashed are
// removed when the lock is taken. Readers need no lock: a replace is atomic.
class FileUpdate {
public:
    explicit FileUpdate(std::string_view path);
    ~FileUpdate();
    FileUpdate(const FileUpdate&) = delete;
    FileUpdate& operator=(const FileUpdate&) = delete;

    // Replaces the file as writeFileAtomically does.
    bool replace(std::string_view bytes, FileError* error = nullptr);

private:
    friend class File;
    friend bool copyFile(std::string_view, std::string_view, FileError*, CopyReaders);
    std::optional<std::string> m_target; // the mapped path; nullopt when refused
    FileError m_mapError;
    int m_folderFd{-1};
};

// Reads a whole file of at most maxBytes; nullopt when missing, unreadable or larger.
std::optional<std::string> readWholeFile(std::string_view path, std::size_t maxBytes,
                                         FileError* error = nullptr);

} // namespace platform
