// One running copy: a named lock held with flock on a file in the runtime folder. The system
// drops the lock when the process ends in any way, so a crashed copy never blocks the next one.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The folder for locks and mailboxes: $BREL_RUNTIME_DIR when set, else $XDG_RUNTIME_DIR/brel,
// else /tmp/brel-<uid>.
std::string DefaultRuntimeFolder();

// Makes the folder (mode 0700, in one step) when missing and checks that it is ours, open to
// no other user (no group or other permission at all) and writable. Gives an empty text when
// it is usable, else a message naming the folder and the reason.
std::string PrepareRuntimeFolder(const std::string& folder);

// A name turned into a file-name part: letters, digits, '.', '_' and '-' stay, every other byte
// becomes %XX (so "Quorra Tallisk" gives "Quorra%20Tallisk").
std::string EncodeNameForFile(std::string_view name);

class InstanceLock {
public:
    enum class Status { Acquired, HeldElsewhere, Failed };
    struct Result {
        Status status{Status::Failed};
        std::unique_ptr<InstanceLock> lock; // set when Acquired; the lock lasts as long as it
        std::string error;                  // set when Failed
    };

    // Takes the lock named `name` in `runtimeFolder` without waiting.
    static Result acquire(const std::string& runtimeFolder, std::string_view name);

    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int fd) : m_fd(fd) {}
    int m_fd{-1};
};

// Takes the named lock in the installed platform's runtime folder.
InstanceLock::Result CreateInstanceLock(std::string_view name);

} // namespace platform
