/*
 * Carries out file and folder operations on paths that mapPath turns into native ones, reporting
 * failures through FileError and errno. Sharing between handles rests on two one-byte read locks
 * far past the data, one for writers and one for DenyWrite holders: a handle sets its own mark,
 * then looks for the opposite one. Whole-file changes go through FileUpdate, which locks the
 * folder and sweeps leftover temporary files, and then replaceFile, which writes a new file beside
 * the target and renames it over. The FileUpdate must outlive the replaceFile call, since its
 * destructor drops the folder lock.
 */
#include "platform/file.h"

#include "platform/paths.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

// Bytes far beyond any real file size whose locks mark the holders of write access and of
// deny-write, so the share check never touches the file's data.
constexpr off_t kWriterMark = 0x7FFFFFFFFFFFFF00;
// One byte past the writer mark, so the two one-byte locks do not overlap.
constexpr off_t kDenyWriteMark = 0x7FFFFFFFFFFFFF01;

// Answers false so that callers can return it directly. errno is set last because making the text
// may change it, and it is set even when error is null.
bool fail(FileError* error, int code, std::string text = {}) {
    if (error != nullptr) {
        error->code = code;
        error->text = text.empty() ? systemErrorText(code) : std::move(text);
    }
    errno = code;
    return false;
}

std::optional<fs::path> mapOrFail(std::string_view path, FileError* error) {
    std::string reason;
    // ENOENT stands unless mapPath gives another code.
    int code = ENOENT;
    auto mapped = mapPath(path, &reason, &code);
    if (!mapped) {
        fail(error, code, reason);
    }
    return mapped;
}

std::optional<struct stat> statOrFail(std::string_view path, FileError* error) {
    const auto mapped = mapOrFail(path, error);
    struct stat info {};
    if (!mapped) {
        return std::nullopt;
    }
    if (::stat(mapped->c_str(), &info) != 0) {
        fail(error, errno);
        return std::nullopt;
    }
    return info;
}

// A read lock, so several writers, or several DenyWrite holders, can hold the same mark at once.
// The lock belongs to the open file description: two opens within one process count as two
// holders, and closing the descriptor releases it. fd must be open for reading.
bool takeSharedMark(int fd, off_t mark) {
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = mark;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Whether another open file description holds a lock on the mark.
bool markHeldByOthers(int fd, off_t mark) {
    struct flock lock {};
    // Asks about a write lock because that conflicts with the read locks used as marks. Nothing is
    // locked by the question, and the descriptor's own marks do not conflict.
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = mark;
    lock.l_len = 1;
    // When the question itself fails, the mark counts as held, so the caller refuses.
    if (::fcntl(fd, F_OFD_GETLK, &lock) != 0) {
        return true;
    }
    return lock.l_type != F_UNLCK;
}

bool writeAll(int fd, const char* data, std::size_t n) {
    while (n > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped. On
        // failure errno is left for the caller.
        const ssize_t done = ::write(fd, data, n);
        if (done < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += done;
        n -= static_cast<std::size_t>(done);
    }
    return true;
}

// An open descriptor that closes with its owner.
class Descriptor {
public:
    // Takes -1 as well, which means there is nothing to close.
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

private:
    int m_fd;
};

// Before a file is replaced or deleted: fails with a sharing violation when another handle
// holds it with DenyWrite; else marks it as being written (so no DenyWrite open succeeds
// meanwhile) until the answered descriptor closes. A missing file needs no mark.
std::optional<int> claimForChange(const fs::path& target, FileError* error) {
    // O_NOFOLLOW keeps a link from being followed, and O_NONBLOCK keeps the open from waiting on a
    // pipe without a writer.
    const int fd = ::open(target.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A value and not a failure: callers go on without a mark, and Descriptor closes nothing.
        return -1;
    }
    // The own mark is set before looking for the other. Were it the other way round, a writer and
    // a DenyWrite open could both look, both see nothing, and both succeed.
    if (!takeSharedMark(fd, kWriterMark) || markHeldByOthers(fd, kDenyWriteMark)) {
        ::close(fd);
        fail(error, kSharingViolation);
        return std::nullopt;
    }
    return fd;
}

// Names of the temporary files that replacing target makes beside it: "." + name + "."
// and six characters from mkstemp.
std::string temporaryPrefix(const fs::path& target) {
    // Built by appending: GCC's -O3 warns falsely of an overlap for "." + name + ".".
    std::string prefix = ".";
    // For scores.dat the prefix is ".scores.dat.".
    prefix += target.filename().string();
    prefix += '.';
    return prefix;
}

// The exact length keeps similar names apart: for target a the prefix ".a." asks for 9 characters,
// so the 13-character temporary file of a.dat does not match.
bool isTemporaryOf(const std::string& entry, const std::string& prefix) {
    constexpr std::size_t kRandomPart = 6;
    return entry.size() == prefix.size() + kRandomPart && entry.compare(0, prefix.size(), prefix) == 0;
}

// Writes a new file beside target with fill(fd), then renames it over target. holder is a
// descriptor the caller has open on target, whose own marks do not count against it, or -1.
// ownerOnly: the new file is rw------- whatever the old one allowed; else it keeps the old
// file's bits (rw-r--r-- when there was none).
bool replaceFile(const fs::path& target, const std::function<bool(int)>& fill, FileError* error,
                 int holder = -1, bool ownerOnly = false) {
    mode_t mode = 0644;
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            return fail(error, EISDIR);
        }
        // Renaming needs write permission on the folder only, so without this test a read-only
        // file would be replaced.
        if ((info.st_mode & S_IWUSR) == 0) {
            return fail(error, EACCES);
        }
        mode = info.st_mode & 07777;
    }
    if (ownerOnly) {
        mode = 0600;
    }
    // The marks go on the caller's own descriptor here, because a fresh open would see the
    // caller's DenyWrite mark as somebody else's.
    if (holder >= 0 &&
        (!takeSharedMark(holder, kWriterMark) || markHeldByOthers(holder, kDenyWriteMark))) {
        return fail(error, kSharingViolation);
    }
    const auto claim = holder >= 0 ? -1 : claimForChange(target, error);
    if (!claim) {
        return false;
    }
    // Keeps the writer mark until this function returns, past the rename.
    const Descriptor claimed(*claim);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    // Made in the target's folder because rename can only swap files within one file system.
    std::string pattern = (folder / (temporaryPrefix(target) + "XXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return fail(error, errno);
    }
    // The data is flushed before the rename, so a crash cannot leave the target's name on a file
    // whose bytes were not yet stored. fchmod sets the exact bits, which the umask does not
    // reduce.
    const bool written = fill(fd) && ::fchmod(fd, mode) == 0 && ::fsync(fd) == 0;
    // Saved because the close below may overwrite it.
    const int writeErrno = errno;
    // close stands first in the condition so that the descriptor is closed after a failed write
    // too. If writing succeeded, errno now comes from close.
    if (::close(fd) != 0 || !written) {
        const int code = written ? errno : writeErrno;
        ::unlink(pattern.c_str());
        // EIO stands in when fill failed without setting errno.
        return fail(error, code == 0 ? EIO : code);
    }
    if (::rename(pattern.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::unlink(pattern.c_str());
        return fail(error, code);
    }
    // Flushing the folder makes the rename itself last through a crash. A failure here is not
    // reported, since the target is already replaced.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace

std::string systemErrorText(int code) {
    if (code == kSharingViolation) {
        return "The file is in use by another program.";
    }
    return std::strerror(code);
}

std::optional<File> File::open(std::string_view path, FileAccess access, FileCreation creation,
                               FileShare share, FileError* error) {
    const auto mapped = mapOrFail(path, error);
    if (!mapped) {
        return std::nullopt;
    }
    // Write access opens for reading too, since the share marks are read locks.
    int flags = (access == FileAccess::Read ? O_RDONLY : O_RDWR) | O_CLOEXEC;
    if (creation != FileCreation::OpenExisting) {
        // An open that may create never goes through a link: a planted link would otherwise
        // make it create or empty a file elsewhere.
        flags |= O_CREAT | O_NOFOLLOW;
    }
    const int fd = ::open(mapped->c_str(), flags, 0644);
    if (fd < 0) {
        fail(error, errno);
        return std::nullopt;
    }
    // From here on the File owns the descriptor, so each early return closes it and with it drops
    // the marks taken.
    File file(fd, mapped->string());
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        fail(error, errno);
        return std::nullopt;
    }
    // Opening a folder for reading succeeds on its own, so it is refused here.
    if (S_ISDIR(info.st_mode)) {
        fail(error, EISDIR);
        return std::nullopt;
    }
    const bool writes = access != FileAccess::Read;
    // Looks at the mode bit itself, because a privileged user can open a read-only file for
    // writing.
    if (writes && (info.st_mode & S_IWUSR) == 0) {
        fail(error, EACCES);
        return std::nullopt;
    }
    // A reads with DenyWrite and B then asks to write: B sets the writer mark, finds A's mark and
    // fails. Two DenyWrite readers get along, as neither finds a writer mark.
    if (writes && (!takeSharedMark(fd, kWriterMark) || markHeldByOthers(fd, kDenyWriteMark))) {
        fail(error, kSharingViolation);
        return std::nullopt;
    }
    // A handle that writes and denies others carries both marks; its own do not count against it.
    if (share == FileShare::DenyWrite &&
        (!takeSharedMark(fd, kDenyWriteMark) || markHeldByOthers(fd, kWriterMark))) {
        fail(error, kSharingViolation);
        return std::nullopt;
    }
    // Emptied only after the share checks, instead of with O_TRUNC in the open, so a refused open
    // leaves the contents alone.
    if (creation == FileCreation::CreateAlways && ::ftruncate(fd, 0) != 0) {
        fail(error, errno);
        return std::nullopt;
    }
    return file;
}

std::optional<File> File::openScratch(std::string_view folder, FileError* error) {
    const auto mapped = mapOrFail(folder, error);
    if (!mapped) {
        return std::nullopt;
    }
    // O_TMPFILE makes a file without a name, which vanishes when its last descriptor closes.
    int fd = ::open(mapped->c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    // EISDIR is what a kernel that does not know O_TMPFILE answers.
    if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR)) {
        // A file system without unnamed files: name one and take the name away at once.
        std::string pattern = (*mapped / ".scratch.XXXXXX").string();
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd >= 0) {
            ::unlink(pattern.c_str());
        }
    }
    if (fd < 0) {
        fail(error, errno);
        return std::nullopt;
    }
    // The stored path is the folder, as the file has no name.
    return File(fd, mapped->string());
}

File::File(File&& other) noexcept
    : m_fd(other.m_fd), m_path(std::move(other.m_path)), m_lastError(other.m_lastError) {
    // The moved-from File must not close the descriptor it gave away.
    other.m_fd = -1;
}

File& File::operator=(File&& other) noexcept {
    // Without this test a self-move would close the descriptor it is meant to keep.
    if (this != &other) {
        close();
        m_fd = other.m_fd;
        m_lastError = other.m_lastError;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
    }
    return *this;
}

File::~File() {
    close();
}

bool File::close() {
    if (m_fd < 0) {
        return true;
    }
    const int result = ::close(m_fd);
    // Cleared even when close fails, because Linux has released the number by then and a second
    // close could hit another file. Closing again answers true.
    m_fd = -1;
    if (result != 0) {
        m_lastError = errno;
        return false;
    }
    return true;
}

bool File::replaceContents(std::string_view bytes, FileError* error) {
    // Holds the folder lock until the replacement is done.
    const FileUpdate update(m_path);
    // m_fd is passed as the holder, so this handle's own DenyWrite does not block the change.
    // Afterwards m_fd is still open on the old file: reads through it give the old bytes, and a
    // new open gives the new ones.
    return replaceFile(
        m_path, [&](int fd) { return writeAll(fd, bytes.data(), bytes.size()); }, error, m_fd);
}

std::optional<std::size_t> File::read(void* destination, std::size_t n) {
    auto* out = static_cast<char*>(destination);
    std::size_t total = 0;
    while (total < n) {
        const ssize_t got = ::read(m_fd, out + total, n - total);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            m_lastError = errno;
            return std::nullopt;
        }
        // End of file: a count below n means the file ended, not that reading failed.
        if (got == 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    return total;
}

// A file that ends early gives false without touching the last error; only a failed read sets it.
bool File::readExact(void* destination, std::size_t n) {
    const auto got = read(destination, n);
    return got && *got == n;
}

bool File::write(const void* source, std::size_t n) {
    if (!writeAll(m_fd, static_cast<const char*>(source), n)) {
        m_lastError = errno;
        return false;
    }
    return true;
}

std::optional<std::uint64_t> File::seek(std::int64_t offset, SeekFrom from) {
    const int whence = from == SeekFrom::Begin     ? SEEK_SET
                       : from == SeekFrom::Current ? SEEK_CUR
                                                   : SEEK_END;
    const off_t position = ::lseek(m_fd, offset, whence);
    if (position < 0) {
        m_lastError = errno;
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(position);
}

std::optional<std::uint64_t> File::size() const {
    struct stat info {};
    if (::fstat(m_fd, &info) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

bool File::setSize(std::uint64_t size) {
    // Checked before the cast below, which would turn a larger value negative.
    if (size > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) {
        m_lastError = EFBIG;
        return false;
    }
    if (::ftruncate(m_fd, static_cast<off_t>(size)) != 0) {
        m_lastError = errno;
        return false;
    }
    return true;
}

bool File::sync() {
    while (::fdatasync(m_fd) != 0) {
        if (errno != EINTR) {
            m_lastError = errno;
            return false;
        }
    }
    return true;
}

bool fileExists(std::string_view path) {
    // Only regular files that this process may read count; a folder or device answers false.
    const auto mapped = mapPath(path);
    struct stat info {};
    return mapped && ::stat(mapped->c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(mapped->c_str(), R_OK) == 0;
}

bool folderExists(std::string_view path) {
    const auto mapped = mapPath(path);
    struct stat info {};
    return mapped && ::stat(mapped->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRealFolder(std::string_view path) {
    const auto mapped = mapPath(path);
    struct stat info {};
    // lstat looks at the link itself, so a link to a folder answers false here while folderExists
    // answers true.
    return mapped && ::lstat(mapped->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool createNewFolder(std::string_view path, FileError* error, FolderAccess access) {
    const auto mapped = mapOrFail(path, error);
    if (!mapped) {
        return false;
    }
    return ::mkdir(mapped->c_str(), access == FolderAccess::OwnerOnly ? 0700 : 0755) == 0 ||
           fail(error, errno);
}

bool createFolder(std::string_view path, FileError* error, FolderAccess access) {
    // Kept apart so that an already existing folder does not leave an error in the caller's
    // FileError.
    FileError failure;
    if (createNewFolder(path, &failure, access)) {
        return true;
    }
    // An existing folder counts as success and keeps its permissions; access applies only to a new
    // one. A file of that name still fails with EEXIST.
    if (failure.code == EEXIST && folderExists(path)) {
        return true;
    }
    return fail(error, failure.code, failure.text);
}

bool createFolderPath(std::string_view path, FileError* error, FolderAccess access) {
    const auto isSeparator = [](char c) { return c == '\\' || c == '/'; };
    if (!path.empty() && isSeparator(path.back())) {
        path.remove_suffix(1);
    }
    const auto first = std::find_if(path.begin(), path.end(), isSeparator);
    if (first == path.end()) {
        return fail(error, ENOENT, "createFolderPath: " + std::string(path) + " has no folder");
    }
    // The part up to the first separator is taken as given. For C:\Games\Saves\One the loop
    // handles C:\Games, then C:\Games\Saves, and the return below handles the full path.
    for (auto at = std::find_if(first + 1, path.end(), isSeparator); at != path.end();
         at = std::find_if(at + 1, path.end(), isSeparator)) {
        const std::string_view above = path.substr(0, static_cast<std::size_t>(at - path.begin()));
        // In C:\a\\b the second of the two separators gives C:\a\, which was already handled as
        // C:\a.
        if (isSeparator(above.back())) {
            continue; // a doubled separator
        }
        if (!folderExists(above) && !createFolder(above, error, access)) {
            return false;
        }
    }
    return folderExists(path) || createFolder(path, error, access);
}

std::optional<std::vector<FolderEntry>> listFolder(std::string_view path, FileError* error) {
    const auto mapped = mapOrFail(path, error);
    if (!mapped) {
        return std::nullopt;
    }
    DIR* folder = ::opendir(mapped->c_str());
    if (folder == nullptr) {
        fail(error, errno);
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    while (const dirent* item = ::readdir(folder)) {
        const std::string name = item->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat info {};
        // Looks the name up relative to the open folder and does not follow links, so a link to a
        // folder is listed as not being a folder.
        if (::fstatat(::dirfd(folder), item->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue; // gone meanwhile
        }
        entries.push_back(FolderEntry{name, S_ISDIR(info.st_mode), (info.st_mode & S_IWUSR) == 0});
    }
    ::closedir(folder);
    return entries;
}

bool removeFolder(std::string_view path, FileError* error) {
    const auto mapped = mapOrFail(path, error);
    if (!mapped) {
        return false;
    }
    struct stat info {};
    if (::lstat(mapped->c_str(), &info) != 0) {
        return fail(error, errno);
    }
    if (!S_ISDIR(info.st_mode)) {
        return fail(error, ENOTDIR);
    }
    // rmdir refuses a folder that still has entries, so nothing inside is deleted.
    return ::rmdir(mapped->c_str()) == 0 || fail(error, errno);
}

std::optional<std::uint64_t> fileSize(std::string_view path, FileError* error) {
    const auto info = statOrFail(path, error);
    if (info && S_ISDIR(info->st_mode)) {
        fail(error, EISDIR);
        return std::nullopt;
    }
    return info ? std::optional<std::uint64_t>(static_cast<std::uint64_t>(info->st_size))
                : std::nullopt;
}

std::optional<std::int64_t> fileModifiedTime(std::string_view path, FileError* error) {
    const auto info = statOrFail(path, error);
    return info ? std::optional<std::int64_t>(static_cast<std::int64_t>(info->st_mtime))
                : std::nullopt;
}

bool deleteFile(std::string_view path, FileError* error) {
    const auto mapped = mapOrFail(path, error);
    if (!mapped) {
        return false;
    }
    struct stat info {};
    if (::lstat(mapped->c_str(), &info) != 0) {
        return fail(error, errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return fail(error, EISDIR);
    }
    // Deleting needs write permission on the folder only, so the file's own bit is tested here.
    if (S_ISREG(info.st_mode) && (info.st_mode & S_IWUSR) == 0) {
        return fail(error, EACCES);
    }
    // Only regular files carry share marks; for the rest -1 becomes a present value, and the test
    // below lets it through.
    const auto claim = S_ISREG(info.st_mode) ? claimForChange(*mapped, error) : -1;
    if (!claim) {
        return false;
    }
    const Descriptor claimed(*claim);
    return ::unlink(mapped->c_str()) == 0 || fail(error, errno);
}

bool copyFile(std::string_view source, std::string_view destination, FileError* error,
              CopyReaders readers) {
    auto in = File::open(source, FileAccess::Read, FileCreation::OpenExisting, FileShare::DenyNone,
                         error);
    if (!in) {
        return false;
    }
    // Locks the destination's folder for the whole copy.
    const FileUpdate update(destination);
    if (!update.m_target) {
        return fail(error, update.m_mapError.code, update.m_mapError.text);
    }
    return replaceFile(
        *update.m_target,
        [&](int fd) {
            // Copies in pieces of 64 KiB, so the file's size does not decide how much memory is
            // needed.
            std::array<char, 65536> chunk{};
            for (;;) {
                const auto got = in->read(chunk.data(), chunk.size());
                if (!got) {
                    // replaceFile reads errno when fill fails, so the error kept in the File is
                    // put back there.
                    errno = in->lastError();
                    return false;
                }
                if (*got == 0) {
                    return true;
                }
                if (!writeAll(fd, chunk.data(), *got)) {
                    return false;
                }
            }
        },
        error, -1, readers == CopyReaders::OwnerOnly);
}

std::optional<bool> isReadOnly(std::string_view path) {
    const auto mapped = mapPath(path);
    struct stat info {};
    if (!mapped || ::stat(mapped->c_str(), &info) != 0) {
        return std::nullopt;
    }
    return (info.st_mode & S_IWUSR) == 0;
}

bool setReadOnly(std::string_view path, bool readOnly, FileError* error) {
    const auto mapped = mapOrFail(path, error);
    struct stat info {};
    if (!mapped) {
        return false;
    }
    if (::stat(mapped->c_str(), &info) != 0) {
        return fail(error, errno);
    }
    // Only the owner's write bit changes: 0644 becomes 0444 and back again.
    const mode_t mode = readOnly ? (info.st_mode & ~mode_t{S_IWUSR}) : (info.st_mode | S_IWUSR);
    return ::chmod(mapped->c_str(), mode & 07777) == 0 || fail(error, errno);
}

std::optional<std::uint64_t> freeSpace(std::string_view path, FileError* error) {
    const auto mapped = mapOrFail(path, error);
    struct statvfs info {};
    if (!mapped) {
        return std::nullopt;
    }
    if (::statvfs(mapped->c_str(), &info) != 0) {
        fail(error, errno);
        return std::nullopt;
    }
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize: 1000 blocks of 4096
    // give 4,096,000 bytes. Widening first keeps the product from overflowing a narrower type.
    return static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
}

bool writeFileAtomically(std::string_view path, std::string_view bytes, FileError* error) {
    // The temporary FileUpdate lives to the end of the expression, so the folder stays locked
    // during the replace.
    return FileUpdate(path).replace(bytes, error);
}

// There is no error parameter, so a mapping failure is kept in m_mapError for replace or copyFile
// to report.
FileUpdate::FileUpdate(std::string_view path) {
    auto mapped = mapOrFail(path, &m_mapError);
    if (!mapped) {
        return;
    }
    m_target = mapped->string();
    const fs::path folder = mapped->has_parent_path() ? mapped->parent_path() : fs::path(".");
    // A folder we cannot open cannot take the new file either, so the replace fails anyway.
    m_folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folderFd < 0) {
        return;
    }
    // Waits for other holders and retries after a signal. Each FileUpdate opens the folder anew,
    // so a second one for the same folder on the same thread would wait forever while the first
    // lives.
    while (::flock(m_folderFd, LOCK_EX) != 0 && errno == EINTR) {
    }
    // No replace of ours runs in the folder now, so a temporary file of this file is left
    // from one that crashed.
    const std::string prefix = temporaryPrefix(*mapped);
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        struct stat info {};
        // Only regular files owned by this user are removed; links and other users' files stay. An
        // error while listing just ends the sweep.
        if (isTemporaryOf(entry, prefix) && ::lstat(it->path().c_str(), &info) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) {
            ::unlink(it->path().c_str());
        }
    }
}

FileUpdate::~FileUpdate() {
    // Closing the descriptor releases the folder lock.
    if (m_folderFd >= 0) {
        ::close(m_folderFd);
    }
}

bool FileUpdate::replace(std::string_view bytes, FileError* error) {
    if (!m_target) {
        return fail(error, m_mapError.code, m_mapError.text);
    }
    return replaceFile(
        *m_target, [&](int fd) { return writeAll(fd, bytes.data(), bytes.size()); }, error);
}

std::optional<std::string> readWholeFile(std::string_view path, std::size_t maxBytes,
                                         FileError* error) {
    auto file =
        File::open(path, FileAccess::Read, FileCreation::OpenExisting, FileShare::DenyNone, error);
    if (!file) {
        return std::nullopt;
    }
    const auto size = file->size();
    // The limit is tested before the buffer is allocated, and it also ensures that the size fits
    // the cast below.
    if (!size || *size > maxBytes) {
        fail(error, EFBIG);
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(*size), '\0');
    const auto got = file->read(bytes.data(), bytes.size());
    if (!got) {
        fail(error, file->lastError());
        return std::nullopt;
    }
    // The file may have shrunk since its size was taken, so the string is cut to what was read.
    bytes.resize(*got);
    return bytes;
}

} // namespace platform
