/*
 * Moves game blocks between memory and the users' preferences files by two routes. ReadUserGame
 * and WriteUserGame transfer the engine's current block through the installed host, and do nothing
 * until a host with preferences is set. ReadUserBlock and WriteUserBlock use a separate buffer, so
 * the current block is not involved. Both routes find the file through OwnFolder and skip a user
 * who has no folder.
 */
#include "shell/game_block.h"

#include "engine/game_calls.h"
#include "engine/launcher_user.h"
#include "engine/prefs.h"
#include "shell/user_files_host.h"
#include "shell/users.h"

#include <utility>

namespace {

enum class Direction { Read, Write };

// Reads or writes the engine's block in folder (null: the launcher's folder for its user).
void TransferBlock(Direction direction, const char* folder) {
    UserFilesHost* host = GetUserFilesHost();
    if (host == nullptr || host->UserPrefs() == nullptr) {
        return;
    }
    std::int16_t length = 0;
    std::uint8_t* block = host->CurrentGameBlock(&length);
    if (block == nullptr) {
        return;
    }
    CPrefs& prefs = *host->UserPrefs();
    if (direction == Direction::Read) {
        prefs.ReadGameBlock(folder, block, length);
    } else {
        prefs.WriteGameBlock(folder, block, length);
    }
}

// The user's own folder, or null for the launcher's user; false for a user without a folder
// (UserDirFor then names the users root, whose preferences file is the installation's own).
bool OwnFolder(std::string_view name, std::string& folder, const char*& path) {
    path = nullptr;
    if (IsLauncherActive(kEitherLauncher) != 0) {
        return true;
    }
    const std::string listed = UserDirFor(name);
    if (listed == UsersRoot()) {
        return false;
    }
    folder = listed;
    // The pointer refers to the caller's string, which must stay alive and unchanged while path is
    // in use.
    path = folder.c_str();
    return true;
}

void TransferUserBlock(Direction direction, std::string_view name) {
    std::string folder;
    const char* path = nullptr;
    if (OwnFolder(name, folder, path)) {
        TransferBlock(direction, path);
    }
}

UserFilesHost* installedHost = nullptr;

} // namespace

UserFilesHost* GetUserFilesHost() {
    return installedHost;
}

UserFilesHost* SetUserFilesHost(UserFilesHost* host) {
    // Answers the previous host, so a caller can put it back later.
    return std::exchange(installedHost, host);
}

void ReadUserGame(std::string_view name) {
    TransferUserBlock(Direction::Read, name);
}

void WriteUserGame(std::string_view name) {
    TransferUserBlock(Direction::Write, name);
}

GameBlock ReadUserBlock(std::string_view name) {
    std::string folder;
    const char* path = nullptr;
    // Starts from a default block, which is what a user without a folder gets.
    GameBlock::Bytes bytes = GameBlock{}.ToBytes();
    if (OwnFolder(name, folder, path)) {
        ReadGameBlockAt(path, bytes.data(), static_cast<std::int16_t>(bytes.size()));
    }
    return GameBlock::FromBytes(bytes.data());
}

void WriteUserBlock(std::string_view name, const GameBlock& block) {
    std::string folder;
    const char* path = nullptr;
    // For a user without a folder nothing is written and the caller is not told.
    if (OwnFolder(name, folder, path)) {
        const GameBlock::Bytes bytes = block.ToBytes();
        WriteGameBlockAt(path, bytes.data(), static_cast<std::int16_t>(bytes.size()));
    }
}
