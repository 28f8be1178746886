// Timing of the path mapper on a drive path, the call behind every file the game opens.
#include "platform/paths.h"
#include "platform/temp_home.h"

#include <benchmark/benchmark.h>
#include <chrono>

namespace {

namespace fs = std::filesystem;

void BM_MapDrivePath(benchmark::State& state) {
    brel_test::TempHome home;
    const fs::path table = home.home() / "drives.ini";
    brel_test::writeFile(table, "[Drives]\nC=fixed," + (home.root() / "c").string() + "\n");
    brel_test::writeFile(home.root() / "c" / "Data" / "BREL0.RES", "");
    // A table written a while ago, as on a machine in use.
    fs::last_write_time(table, fs::last_write_time(table) - std::chrono::hours(1));
    for (auto _ : state) {
        benchmark::DoNotOptimize(platform::mapPath("C:\\Data\\Brel0.res"));
    }
}
BENCHMARK(BM_MapDrivePath);

} // namespace
