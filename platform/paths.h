// The path mapper: turns the Windows paths the game builds into native paths.
//
//   "C:\Data\Brel0.res"  -> <root of drive C>/Data/Brel0.res   (drive table, drives.h)
//   "kids\Kid001\"        -> kids/Kid001                         (relative to the working folder)
//   "/opt/brel/data\B.res" -> /opt/brel/data/B.res               (native absolute path)
//
// Backslashes become slashes; empty and "." components are dropped. Every component is
// matched against the folder's entries without regard to ASCII case: an exact match wins,
// then the first case-insensitive match in name order; a component with no match keeps
// its spelling (so a file can be created), and so do all components after it.
//
// A drive path may not leave its drive: ".." above the drive root, or a symbolic link
// inside the drive that leads outside it, is refused. UNC names ("\\server\share") and
// drive letters missing from the drive table are refused too.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Maps a Windows or native path. Answers nullopt for a refused path, with the reason in
// *error when given ("mapPath: drive Q: is not in the drive table", ...).
std::optional<std::filesystem::path> mapPath(std::string_view path, std::string* error = nullptr);

// True when two names are equal without regard to ASCII case.
bool equalsNoCase(std::string_view a, std::string_view b);

} // namespace platform
