// The per-user folder that plays the Windows machine for Brel.
//
// $BREL_HOME (by default $XDG_DATA_HOME/brel, or ~/.local/share/brel) holds the registry
// stand-in (registry.txt), the "Windows folder" for bare ini names (windows/), the drive
// table (drives.ini) and the root of drive C:, which is the program folder where user
// folders and preferences are written (program/).
//
// Every call reads the environment afresh, so a test that points BREL_HOME at a fresh
// folder gets a fresh machine.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The home folder as configured; it may not exist yet. Never empty: with neither
// BREL_HOME, XDG_DATA_HOME nor HOME set it is "./.brel".
std::filesystem::path homeFolder();

// Creates the home folder and its windows/ and program/ folders (mode 0700) when missing and checks
// that it is a folder we may read, write and enter. Answers the folder, or nullopt with a readable
// reason in *error (for example when BREL_HOME names a regular file or a folder without access).
std::optional<std::filesystem::path> ensureHomeFolder(std::string* error = nullptr);

// The "Windows folder": home/windows. Bare profile names such as VORNEL.INI live here.
std::filesystem::path windowsFolder();

// The drive table file: home/drives.ini (see drives.h for its format).
std::filesystem::path driveTableFile();

// The registry stand-in's file: home/registry.txt.
std::filesystem::path registryFile();

// The native folder behind drive C: when the drive table does not say otherwise:
// home/program.
std::filesystem::path defaultProgramRoot();

// The program folder as the game's code sees it, where user folders and preferences are
// written: the Windows path "C:\" (with its final backslash). Paths built on it go through
// the path mapper to home/program. (GetProgramFolder in process.h is where the program file
// itself lives; the game writes nothing there.)
std::string programFolder();

} // namespace platform
