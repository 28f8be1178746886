/*
 * Keeps the command line and the program's location in the back end's process record, which
 * setArguments fills and the free functions read back.
 */
#include "platform/process.h"

#include "platform/backend.h"

#include <filesystem>
#include <system_error>

namespace platform {

void ProcessInfo::setArguments(const std::vector<std::string>& argv) {
    m_commandLine.clear();
    // Starts at 1 to leave out the program's name: "game", "-x", "1" gives "-x 1".
    for (std::size_t i = 1; i < argv.size(); ++i) {
        if (i > 1) {
            m_commandLine += ' ';
        }
        m_commandLine += argv[i];
    }
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        m_programFile = self.string();
    } else if (!argv.empty() && !argv[0].empty()) {
        // Without the /proc link, a relative argv[0] is completed from the working folder, so that
        // folder must not have changed since the start.
        m_programFile = std::filesystem::absolute(argv[0], error).lexically_normal().string();
    } else {
        m_programFile.clear();
    }
}

std::string ProcessInfo::programFolder() const {
    if (m_programFile.empty()) {
        return {};
    }
    const std::string folder = std::filesystem::path(m_programFile).parent_path().string();
    // A program directly in "/" has a folder that already ends with a slash.
    return folder.ends_with('/') ? folder : folder + '/';
}

std::uint32_t GetVersion() {
    return kReportedVersion;
}

std::string GetCommandLine() {
    return CurrentBackend().process().commandLine();
}

std::string GetProgramFile() {
    return CurrentBackend().process().programFile();
}

std::string GetProgramFolder() {
    return CurrentBackend().process().programFolder();
}

} // namespace platform
