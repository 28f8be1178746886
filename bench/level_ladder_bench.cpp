// Timing run for building the lab's level tables, as its Init does at every entry (aim: under
// 0.5 ms in Release).
#include "activities/shapelab/level_ladder.h"

#include "platform/headless/headless_backend.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

void BM_BuildLevelTables(benchmark::State& state) {
    platform::headless::HeadlessPlatform platform;
    SilentLadderHost host;
    for (auto _ : state) {
        auto ladder = BuildPuzzleLevelTables(host);
        benchmark::DoNotOptimize(ladder.get());
    }
}
BENCHMARK(BM_BuildLevelTables)->Unit(benchmark::kMicrosecond);

} // namespace
