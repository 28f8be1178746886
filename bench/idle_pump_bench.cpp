// One pass of the engine's idle pump with nothing due: a module entered, no message queued,
// the module's Idle already run in this tick.
#include "started_engine.h"

#include <benchmark/benchmark.h>

namespace {

void NoIdle() {}

ModuleProcs gHome = [] {
    ModuleProcs procs{};
    procs.Idle = NoIdle;
    return procs;
}();

void BM_IdlePassNothingDue(benchmark::State& state) {
    engine_bench::StartedEngine started(gHome);
    if (!started.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    started.Engine().Idle();
    for (auto _ : state) {
        // Hold the clock inside one tick so the module's Idle is not due.
        started.Platform().fakeClock().set(100000);
        started.Engine().Idle();
    }
}
BENCHMARK(BM_IdlePassNothingDue);

} // namespace
