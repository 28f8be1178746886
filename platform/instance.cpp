/*
 * Lets one holder at a time own a name, by means of a locked file in a private runtime folder.
 * Acquiring first creates or checks the folder, then encodes the name into a file name, opens that
 * file and tries to lock it without waiting. The open descriptor is the lock: the InstanceLock
 * object keeps it and its destructor closes it. The file itself stays behind, so its presence does
 * not mean that the name is held.
 */
#include "platform/instance.h"

#include "platform/backend.h"
#include "platform/file.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::string errorText(int error) {
    return std::strerror(error);
}

} // namespace

std::string DefaultRuntimeFolder() {
    if (const char* own = std::getenv("BREL_RUNTIME_DIR"); own != nullptr && *own != '\0') {
        return own;
    }
    if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/brel";
    }
    // The user id in the name gives each user a separate folder under the shared /tmp.
    return "/tmp/brel-" + std::to_string(static_cast<unsigned long>(geteuid()));
}

// Answers an empty string when the folder can be used, otherwise the reason. An existing folder is
// only checked, never altered: mode 0700 passes, while 0755 is refused for its group and other
// bits.
std::string PrepareRuntimeFolder(const std::string& folder) {
    if (folder.empty()) {
        return "the runtime folder is not set";
    }
    struct stat info {};
    if (lstat(folder.c_str(), &info) != 0) {
        // The folder, and any missing folder above it, are made private in one step, so they
        // are never open to others even briefly.
        FileError error;
        if (!createFolderPath(folder, &error, FolderAccess::OwnerOnly)) {
            return "cannot make the runtime folder " + folder + ": " + error.text;
        }
    }
    // Read again because the folder may just have been made. lstat does not follow a symbolic link
    // in the last place, so a link there fails the folder check.
    if (lstat(folder.c_str(), &info) != 0) {
        return "cannot read the runtime folder " + folder + ": " + errorText(errno);
    }
    if (!S_ISDIR(info.st_mode)) {
        return "the runtime folder " + folder + " is not a folder";
    }
    if (info.st_uid != geteuid()) {
        return "the runtime folder " + folder + " belongs to another user";
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return "the runtime folder " + folder + " is open to other users";
    }
    if (access(folder.c_str(), W_OK | X_OK) != 0) {
        return "the runtime folder " + folder + " is not writable: " + errorText(errno);
    }
    return {};
}

std::string EncodeNameForFile(std::string_view name) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '.' || byte == '_' ||
                           byte == '-';
        // A leading dot is encoded to avoid hidden files and the names "." and "..", and "%" is
        // encoded too, so different names never share a file. For example, ".a/b" becomes
        // "%2Ea%2Fb".
        if (plain && !(encoded.empty() && byte == '.')) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

InstanceLock::Result InstanceLock::acquire(const std::string& runtimeFolder,
                                           std::string_view name) {
    Result result;
    if (std::string problem = PrepareRuntimeFolder(runtimeFolder); !problem.empty()) {
        result.error = std::move(problem);
        return result;
    }
    const std::string path = runtimeFolder + "/lock-" + EncodeNameForFile(name);
    // O_CLOEXEC keeps a program started by exec from inheriting the descriptor and holding the
    // lock on. O_NOFOLLOW makes the open fail on a symbolic link.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        result.error = "cannot open the lock file " + path + ": " + errorText(errno);
        return result;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close() may change errno.
        const int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
            result.status = Status::HeldElsewhere;
        } else {
            result.error = "cannot lock " + path + ": " + errorText(error);
        }
        return result;
    }
    result.status = Status::Acquired;
    result.lock.reset(new InstanceLock(fd));
    return result;
}

InstanceLock::~InstanceLock() {
    if (m_fd >= 0) {
        close(m_fd);
    }
}

InstanceLock::Result CreateInstanceLock(std::string_view name) {
    return InstanceLock::acquire(CurrentBackend().runtimeFolder(), name);
}

} // namespace platform
