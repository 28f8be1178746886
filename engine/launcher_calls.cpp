// The flat launcher calls, answering for theEngine with the launcher state start-up left
// in it.
#include "engine/engine.h"
#include "engine/launcher_user.h"

namespace {

// Built anew for each call, so an answer follows the engine's present state. theEngine is
// dereferenced without a test, so it must exist before any call that comes through here.
LauncherUser EngineLauncher() {
    return LauncherUser(EngineLauncherState(*theEngine));
}

} // namespace

// Copies the engine's launcher settings into a plain state, which lets LauncherUser work without
// knowing the engine.
LauncherState EngineLauncherState(const CZebEngine& engine) {
    LauncherState state;
    state.childDesktop = engine.ChildDesktopActive();
    state.swapPath = engine.LauncherSwapFile();
    state.networkLauncher = engine.IsNetworkLauncher();
    // Only the 16-bit Windows line keeps the network launcher's settings in its ini file.
    state.networkSource =
        engine.IsWin32s() ? NetworkLauncherSource::Ini : NetworkLauncherSource::Registry;
    return state;
}

std::int16_t IsLauncherActive(std::int32_t flags) {
    return EngineLauncher().IsLauncherActive(flags);
}

std::int16_t IsChildDesktopActive() {
    return EngineLauncher().IsChildDesktopActive();
}

// Takes the user from whichever launcher is active, while QueryLauncherUser,
// ReadNetworkLauncherUser and ReadLauncherUser are passed on under their own names.
std::int32_t GetLauncherUser(char* name, std::int32_t nameSize, char* folder,
                             std::int32_t folderSize) {
    return EngineLauncher().GetLauncherUser(name, nameSize, folder, folderSize);
}

std::int32_t QueryLauncherUser(char* name, std::int32_t nameSize, char* folder,
                               std::int32_t folderSize) {
    return EngineLauncher().QueryLauncherUser(name, nameSize, folder, folderSize);
}

std::int32_t ReadNetworkLauncherUser(char* name, std::int32_t nameSize, char* folder,
                                     std::int32_t folderSize) {
    return EngineLauncher().ReadNetworkLauncherUser(name, nameSize, folder, folderSize);
}

std::int32_t GetRosterCount() {
    return EngineLauncher().GetRosterCount();
}

std::int32_t ReadRosterNames(LauncherChildRecord* records, std::int32_t n) {
    return EngineLauncher().ReadRosterNames(records, n);
}

std::int32_t GetPupilDir(std::uint16_t pupil, char* buffer, std::int32_t size) {
    return EngineLauncher().GetPupilDir(pupil, buffer, size);
}

// Static, so it needs no engine and can be called before theEngine is set.
std::int32_t FindLauncherSwapFile(char* buffer, std::int32_t size) {
    return LauncherUser::FindLauncherSwapFile(buffer, size);
}

// Asks the engine directly instead of going through EngineLauncher: that object is a temporary,
// and a pointer taken from its state would dangle on return. Null stands for no swap file.
const char* GetLauncherSwapPath() {
    return theEngine->LauncherSwapFile().empty() ? nullptr : theEngine->LauncherSwapFile().c_str();
}

std::int32_t ReadLauncherUser(char* name, std::int32_t nameSize, char* folder,
                              std::int32_t folderSize) {
    return EngineLauncher().ReadLauncherUser(name, nameSize, folder, folderSize);
}

std::int32_t CountLauncherChildren() {
    return EngineLauncher().CountLauncherChildren();
}

std::int32_t ReadLauncherChildNames(LauncherChildRecord* records, std::int32_t max) {
    return EngineLauncher().ReadLauncherChildNames(records, max);
}

// More than a lookup: the child's folder is created as part of the call.
std::int32_t GetLauncherChildFolder(const LauncherChildRecord& child, char* buffer,
                                    std::int32_t size) {
    return EngineLauncher().GetLauncherChildFolder(child, buffer, size);
}
