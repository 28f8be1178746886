// The program on the headless back end with the built resource files: the time from start-up
// to the hub's first frame, the longest pass of the pump while the hub's opening plays and the
// name picker opens, and the resident memory once every module has been entered.
#include "headless_program.h"
#include "engine/game_calls.h"
#include "platform/headless/headless_backend.h"
#include "shell/brel_app.h"
#include "shell/game_title.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>

namespace {

using program_bench::Machine;
using program_bench::RunFor;

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

void BM_StartToHubFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto machine = std::make_unique<Machine>();
        auto title = std::make_unique<CGameTitle>();
        auto app = std::make_unique<CBrelApp>();
        state.ResumeTiming();
        app->InitInstance(*title);
        int exitCode = 0;
        while (!(title->CurrentModule() == 1 && !machine->platform->frames().empty()) &&
               app->PumpMessage(&exitCode)) {
        }
        state.PauseTiming();
        app.reset();
        title.reset();
        machine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToHubFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The opening runs inside the hub's idle callback; every wait in it lets the back end look at
// its queue once per pass, so the longest time between two looks is the longest pass: one
// step of every animation and the redraw of what changed. It has to fit in one 16 ms frame.
// The program runs twice on one machine and the second run is measured: the first also makes
// Guest's folder and files, which the user list does once per machine.
double LongestOpeningPass(Machine& machine, bool measure) {
    using Clock = std::chrono::steady_clock;
    CGameTitle title;
    CBrelApp app;
    auto& backend = machine.platform.backend();
    Clock::time_point last = Clock::now();
    double longest = 0;
    bool measuring = false;
    backend.setLookHook([&] {
        const Clock::time_point now = Clock::now();
        if (measuring) {
            longest =
                std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
        }
        measuring = measure && GetCurrentModule() == 1;
        last = now;
        backend.clearFrames();
    });
    app.InitInstance(title);
    RunFor(app, backend, 30000);
    backend.setLookHook(nullptr);
    title.Quit();
    RunFor(app, backend, 2000);
    return longest;
}

void BM_OpeningLongestPass(benchmark::State& state) {
    for (auto _ : state) {
        Machine machine;
        LongestOpeningPass(machine, false);
        state.counters["longest_pass_ms"] = LongestOpeningPass(machine, true);
    }
}
BENCHMARK(BM_OpeningLongestPass)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EveryModuleEnteredOnce(benchmark::State& state) {
    for (auto _ : state) {
        Machine machine;
        CGameTitle title;
        CBrelApp app;
        app.InitInstance(title);
        RunFor(app, machine.platform.backend(), 1000);
        for (std::int32_t module = 2; module <= 5; ++module) {
            title.GoToModule(module);
            RunFor(app, machine.platform.backend(), 1000);
            title.ReturnOrQuit();
            RunFor(app, machine.platform.backend(), 1000);
        }
        state.counters["resident_MB"] = ResidentMegabytes();
    }
}
BENCHMARK(BM_EveryModuleEnteredOnce)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
