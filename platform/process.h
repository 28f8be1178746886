// Facts about the running program: its command line, its program file and folder, and the
// version of the system it believes it runs on.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Recorded once at start-up from main's arguments (and by test fixtures).
class ProcessInfo {
public:
    // argv[0] is the program as started; the program file comes from /proc/self/exe when it can be
    // read, else from argv[0] made absolute. An empty argument list is allowed.
    void setArguments(const std::vector<std::string>& argv);

    // The arguments after the program name, joined by single spaces. The program's own path is
    // left out on purpose: callers look for switches such as "/w" anywhere in the line, and a
    // Linux path ("/work/...") would match them.
    const std::string& commandLine() const { return m_commandLine; }
    // The program file as a native absolute path; empty when unknown.
    const std::string& programFile() const { return m_programFile; }
    // The folder of the program file, native, ending with '/'; empty when unknown.
    std::string programFolder() const;

private:
    std::string m_commandLine;
    std::string m_programFile;
};

// The packed version Windows' GetVersion gives: major in the low byte, minor in the next byte, the
// build in bits 16..30 and the high bit set for the Windows 95 line. We always report that line,
// version 4.0.
inline constexpr std::uint32_t kReportedVersion = 0x80000000u | (950u << 16) | (0u << 8) | 4u;

std::uint32_t GetVersion();
// The command line of the installed platform's ProcessInfo (see commandLine()).
std::string GetCommandLine();
std::string GetProgramFile();
std::string GetProgramFolder();

} // namespace platform
