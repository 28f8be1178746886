// The path mapper: turns the Windows paths the game builds into native paths.
//
//   "C:\Data\Brel0.res"  -> <root of drive C>/Data/Brel0.res   (drive table, drives.h)
//   "kids\Kid001\"        -> kids/Kid001                         (relative to the working folder)
//   "/opt/brel/data\B.res" -> /opt/brel/data/B.res               (native absolute path)
//
// A path from the root without a drive ("\etc\passwd") is on the current drive, as on
// Windows; only a path that starts with "/" is native.
//
// Backslashes become slashes; empty and "." components are dropped, and in Windows paths
// (all but native ones) the dots and spaces that end a component are ignored, as Windows
// ignores them. A Windows path of 260 characters or more, a native one of PATH_MAX or
// more, or a name longer than NAME_MAX is refused as too long. Every component is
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
// *error when given ("mapPath: drive Q: is not in the drive table", ...) and in *errorCode
// the errno a file call reports for it: ENAMETOOLONG for a path that is too long, else
// ENOENT.
std::optional<std::filesystem::path> mapPath(std::string_view path, std::string* error = nullptr,
                                             int* errorCode = nullptr);

// True when two names are equal without regard to ASCII case.
bool equalsNoCase(std::string_view a, std::string_view b);

} // namespace platform
