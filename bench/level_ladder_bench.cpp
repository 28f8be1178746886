// Timing run for building the lab's level tables, as its Init does at every entry (aim: under
// 0.5 ms in Release).
#include "activities/shapelab/level_ladder.h"

#include "platform/headless/headless_backend.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// A host that does nothing: building the tables presents no problem.
class QuietHost : public LadderHost {
public:
    void ReactToAnswer(const CLabProblem& /*problem*/, bool /*right*/) override {}
    void PresentProblem(CLabProblem& /*problem*/) override {}
    void SetLevel(std::int16_t /*level*/) override {}
    std::int16_t Misses() const override { return 0; }
    void SetMisses(std::int16_t /*misses*/) override {}
};

void BM_BuildLevelTables(benchmark::State& state) {
    platform::headless::HeadlessPlatform platform;
    QuietHost host;
    for (auto _ : state) {
        auto ladder = BuildPuzzleLevelTables(host);
        benchmark::DoNotOptimize(ladder.get());
    }
}
BENCHMARK(BM_BuildLevelTables)->Unit(benchmark::kMicrosecond);

} // namespace
