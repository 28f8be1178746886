/*
 * Derives each path from one home folder, chosen by the first environment variable that is set and
 * not empty. The path functions only build names and touch no disk; ensureHomeFolder() is the one
 * that creates folders and checks access, so it has to succeed before files are written under the
 * others.
 */
#include "platform/home.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::filesystem::path fromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An empty value counts as unset; otherwise an empty XDG_DATA_HOME would give the relative
    // path "brel".
    if (value == nullptr || *value == '\0') {
        return {};
    }
    return value;
}

} // namespace

std::filesystem::path homeFolder() {
    if (auto home = fromEnvironment("BREL_HOME"); !home.empty()) {
        return home;
    }
    if (auto data = fromEnvironment("XDG_DATA_HOME"); !data.empty()) {
        return data / "brel";
    }
    if (auto user = fromEnvironment("HOME"); !user.empty()) {
        return user / ".local" / "share" / "brel";
    }
    return ".brel";
}

std::optional<std::filesystem::path> ensureHomeFolder(std::string* error) {
    const std::filesystem::path home = homeFolder();
    // Takes the code by value, so building the message cannot change the errno being reported.
    auto fail = [&](int code) -> std::optional<std::filesystem::path> {
        if (error != nullptr) {
            *error =
                "Brel's data folder " + home.string() + " cannot be used: " + std::strerror(code);
        }
        return std::nullopt;
    };
    std::error_code ec;
    // The default ".brel" has no parent, hence ".". A failure here is not examined, since the
    // mkdir below then fails and reports the reason.
    std::filesystem::create_directories(home.parent_path().empty() ? "." : home.parent_path(), ec);
    // EEXIST also covers a regular file of that name, which the S_ISDIR check below turns away.
    if (::mkdir(home.c_str(), 0700) != 0 && errno != EEXIST) {
        return fail(errno);
    }
    struct stat info {};
    if (::stat(home.c_str(), &info) != 0) {
        return fail(errno);
    }
    if (!S_ISDIR(info.st_mode)) {
        return fail(ENOTDIR);
    }
    if (::access(home.c_str(), R_OK | W_OK | X_OK) != 0) {
        return fail(errno);
    }
    for (const char* sub : {"windows", "program"}) {
        const std::filesystem::path folder = home / sub;
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            return fail(errno);
        }
    }
    return home;
}

std::filesystem::path windowsFolder() {
    return homeFolder() / "windows";
}

std::filesystem::path driveTableFile() {
    return homeFolder() / "drives.ini";
}

std::filesystem::path registryFile() {
    return homeFolder() / "registry.txt";
}

std::filesystem::path defaultProgramRoot() {
    return homeFolder() / "program";
}

std::string programFolder() {
    return "C:\\";
}

} // namespace platform
