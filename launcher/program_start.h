// Starting a program for the caller, without a shell and without leaving it a child.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vrnl {

// The program a command's first word names: a word with a '/' must itself be an executable
// regular file; a bare name is looked for in the folders of $PATH. nullopt when there is none.
std::optional<std::filesystem::path> FindProgram(std::string_view word);

// Whether path is an executable regular file.
bool IsExecutableFile(const std::filesystem::path& path);

// Starts program with argv (argv[0] is what the program sees as its name) in the caller's
// folder and environment. The caller's descriptors above 2 are not passed on, and signals the
// caller blocks or ignores are unblocked and reset. The program is started by a short-lived
// intermediate process, which the call waits for, so it is never the caller's child and no
// zombie stays behind. Answers 0 when the program was started, else the errno of the failure
// (ENOENT, EACCES, ENOEXEC, ...).
int StartProgram(const std::filesystem::path& program, const std::vector<std::string>& argv);

} // namespace vrnl
