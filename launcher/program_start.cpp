#include "launcher/program_start.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vrnl {
namespace {

// A posix_spawnattr_t that unblocks every signal and resets every one to its default action.
class SpawnAttributes {
public:
    SpawnAttributes() {
        posix_spawnattr_init(&m_attributes);
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&m_attributes, &none);
        posix_spawnattr_setsigdefault(&m_attributes, &all);
        posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&m_attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    const posix_spawnattr_t* get() const { return &m_attributes; }

private:
    posix_spawnattr_t m_attributes{};
};

} // namespace

bool IsExecutableFile(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::filesystem::path> FindProgram(std::string_view word) {
    if (word.empty()) {
        return std::nullopt;
    }
    if (word.find('/') != std::string_view::npos) {
        const std::filesystem::path program(word);
        return IsExecutableFile(program) ? std::optional(program) : std::nullopt;
    }
    const char* path = std::getenv("PATH");
    const std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    for (std::size_t from = 0; from <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', from), folders.size());
        const std::string_view folder = folders.substr(from, end - from);
        // An empty entry would mean the current folder; a program is never taken from there.
        if (!folder.empty() && folder.front() == '/') {
            const std::filesystem::path candidate = std::filesystem::path(folder) / word;
            if (IsExecutableFile(candidate)) {
                return candidate;
            }
        }
        from = end + 1;
    }
    return std::nullopt;
}

int StartProgram(const std::filesystem::path& program, const std::vector<std::string>& argv) {
    // Everything the intermediate process needs is made before it exists: after fork() only
    // calls that take no locks are safe in a process that may have other threads.
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    const SpawnAttributes attributes;
    const std::string programPath = program.string();

    // The intermediate process reports posix_spawn's answer through a pipe rather than its exit
    // status, which a caller that ignores SIGCHLD never gets to see.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        return errno;
    }
    const pid_t intermediate = ::fork();
    if (intermediate < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return error;
    }
    if (intermediate == 0) {
        const unsigned keep = static_cast<unsigned>(report[1]);
        if (keep > 3) {
            ::close_range(3, keep - 1, 0);
        }
        ::close_range(keep + 1, ~0U, 0);
        pid_t started = 0;
        const int error = ::posix_spawn(&started, programPath.c_str(), nullptr, attributes.get(),
                                        args.data(), environ);
        [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
        ::_exit(0);
    }
    ::close(report[1]);
    int error = ECHILD;
    int answer = 0;
    ssize_t got = 0;
    do {
        got = ::read(report[0], &answer, sizeof answer);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof answer)) {
        error = answer;
    }
    ::close(report[0]);
    while (::waitpid(intermediate, nullptr, 0) < 0 && errno == EINTR) {
    }
    return error;
}

} // namespace vrnl
