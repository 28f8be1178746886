// What the users' folders and their game blocks need of the engine: the name of the preferences
// file, the preferences that read and write the blocks in it, and the current user's block. The
// users code reaches the engine only through this seam; the game title installs it.
#pragma once

#include <cstdint>
#include <string>

class CPrefs;

class UserFilesHost {
public:
    virtual ~UserFilesHost() = default;
    // The stem of the preferences file name ("Brel").
    virtual std::string PrefsFileStem() = 0;
    // The preferences whose files hold the users' blocks; null before they exist.
    virtual CPrefs* UserPrefs() = 0;
    // The current user's game block and its length in bytes; null when there is none.
    virtual std::uint8_t* CurrentGameBlock(std::int16_t* length) = 0;
};

// The host in use; null when none is installed.
UserFilesHost* GetUserFilesHost();
// Installs host (null: none), answering the one it replaces.
UserFilesHost* SetUserFilesHost(UserFilesHost* host);
