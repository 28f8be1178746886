// Drawing the longest jump arc (64 segments) into a new picture and laying its trail, as a far
// arc-mode leap does, on a started engine.
#include "activities/numberline/jump_arc.h"
#include "engine/game_calls.h"
#include "started_engine.h"

#include <benchmark/benchmark.h>

namespace {

ModuleProcs gHome{};

void BM_JumpArcWithTrail64Segments(benchmark::State& state) {
    engine_bench::StartedEngine started(gHome);
    if (!started.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    // 1850 pixels: s = 43, 43 + 21 = 64 segments. Longer than the stage, so one trail copy.
    for (auto _ : state) {
        ArcPoints points{};
        std::int16_t height = 0;
        std::int16_t count = 0;
        const std::int16_t arc = DrawJumpArc(1850, &height, &count, points.data(), 1);
        const std::int16_t trail = MakeArcTrailPicture(arc, 1);
        benchmark::DoNotOptimize(points);
        SpriteFree(trail);
        SpriteFree(arc);
    }
}
BENCHMARK(BM_JumpArcWithTrail64Segments)->Unit(benchmark::kMicrosecond);

} // namespace
