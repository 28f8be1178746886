// Reads arbitrary bytes as the launchers' files. The first byte chooses the launcher folder
// the swap file names (bit 0: the fuzzed bytes as they are, else N:\L or N:\M), bit 2 the
// launcher program's size (older or newer layout); the second byte says where the rest
// splits into the swap file and the list (KIDNAMES.INF, STUDENT.INF and the roster
// students.ini all get the list bytes).
#include "engine/launcher_user.h"
#include "fuzz_home.h"

#include <array>
#include <cstdint>
#include <string>

namespace {

void Setup(const brel_fuzz::FuzzHome& home) {
    home.Clear();
    brel_fuzz::FuzzHome::Write(home.Drive() / "L" / "ZORBLAT.EXE", std::string(16, 'x'));
    brel_fuzz::FuzzHome::Write(home.Drive() / "M" / "ZORBLAT.EXE", std::string(256001, 'x'));
    brel_fuzz::FuzzHome::Write(std::filesystem::path(std::getenv("BREL_HOME")) / "windows" /
                                   "volaunch.ini",
                               "[General]\nUser Name=x\nPrefs Directory=N:\\CLASS\\x\n");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const brel_fuzz::FuzzHome home;
    static const bool ready = (Setup(home), true);
    (void)ready;
    if (size < 2) {
        return 0;
    }
    const std::size_t split =
        std::min<std::size_t>(size - 2, static_cast<std::size_t>(data[1]) * 16);
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    std::string swap(rest.substr(0, split));
    const std::string_view list = rest.substr(split);
    if ((data[0] & 1) == 0) {
        const std::string folder =
            (data[0] & 4) != 0 ? std::string("N:\\M\0", 5) : std::string("N:\\L\0", 5);
        swap.replace(0, std::min(swap.size(), folder.size()), folder);
    }
    for (const char* launcher : {"L", "M"}) {
        for (const char* adult : {"ADULT", "AD1", "AD2"}) {
            const std::filesystem::path folder = home.Drive() / launcher / adult;
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
            brel_fuzz::FuzzHome::Write(folder / "KIDNAMES.INF", list);
            brel_fuzz::FuzzHome::Write(folder / "STUDENT.INF", list);
        }
    }
    brel_fuzz::FuzzHome::Write(home.Drive() / "ZORBLAT.SWP", swap);
    brel_fuzz::FuzzHome::Write(home.Drive() / "CLASS" / "students.ini", list);

    LauncherState state;
    state.childDesktop = 1;
    state.swapPath = "N:\\ZORBLAT.SWP";
    const LauncherUser desktop(state);
    std::array<char, 64> name{};
    std::array<char, 300> folder{};
    desktop.ReadLauncherUser(name.data(), name.size(), folder.data(), folder.size());
    desktop.CountLauncherChildren();
    std::array<LauncherChildRecord, 8> children{};
    desktop.ReadLauncherChildNames(children.data(), children.size());
    for (const LauncherChildRecord& child : children) {
        desktop.GetLauncherChildFolder(child, folder.data(), folder.size());
    }

    state = LauncherState{};
    state.networkLauncher = 1;
    state.networkSource = NetworkLauncherSource::Ini;
    const LauncherUser network(state);
    network.GetRosterCount();
    std::array<LauncherChildRecord, 8> pupils{};
    network.ReadRosterNames(pupils.data(), pupils.size());
    network.GetPupilDir(7, folder.data(), folder.size());
    return 0;
}
