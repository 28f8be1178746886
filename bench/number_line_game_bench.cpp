// The number line's games on the headless program with the built resource files: showing a
// problem without its waits (under 2 ms), and a whole one-player game of ten rounds played on
// the fake clock, each round answered with a target's number (under 1 s of real time).
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line_activity.h"
#include "activities/numberline/target_marker.h"
#include "activities/numberline/target_pool.h"
#include "headless_program.h"
#include "kit/sprite_actor.h"
#include "shell/game_title.h"
#include "shell/name_picker.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using program_bench::Machine;
using program_bench::RunFor;

// The program started, the user signed in and the number line entered, its opening explained.
class NumberLineRunning {
public:
    NumberLineRunning() {
        m_app.InitInstance(m_title);
        for (int k = 0; k < 250 && CNamePicker::Current() == nullptr; ++k) {
            Run(100);
        }
        if (CNamePicker::Current() != nullptr) {
            Backend().pressKey(platform::VK_RETURN);
            Run(1000);
        }
        m_title.GoToModule(2);
        Run(4000);
    }
    bool Ok() const { return g_activity != nullptr && CurrentGameMode() == kOnePlayer; }
    void Run(std::uint32_t ms) { RunFor(m_app, Backend(), ms); }
    void Type(std::uint32_t key) {
        Backend().pressKey(key);
        Run(200);
    }
    // A target's number typed and Enter; the move and the turn's end run their course.
    void AnswerATarget() {
        std::int32_t numerator = 0;
        std::int32_t denominator = 1;
        g_targetPool->Targets().front()->GetValue().GetImproperParts(numerator, denominator);
        const std::int32_t value = numerator / denominator;
        if (value < 0) {
            Type(platform::VK_OEM_MINUS);
        }
        for (const char digit : std::to_string(value < 0 ? -value : value)) {
            Type(static_cast<std::uint32_t>(digit));
        }
        Type(platform::VK_RETURN);
        Run(15000);
    }

private:
    platform::headless::HeadlessBackend& Backend() { return m_machine.platform.backend(); }

    Machine m_machine;
    CGameTitle m_title;
    CBrelApp m_app;
};

void BM_ShowProblemWithoutWaits(benchmark::State& state) {
    NumberLineRunning program;
    if (!program.Ok()) {
        state.SkipWithError("the number line did not start");
        return;
    }
    for (auto _ : state) {
        // Held updates leave out the waits: no animation is queued or waited for.
        HoldStageUpdates();
        benchmark::DoNotOptimize(g_activity->ShowProblem(-1, -1));
        state.PauseTiming();
        ReleaseStageUpdates();
        program.Run(100);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ShowProblemWithoutWaits)->Unit(benchmark::kMillisecond);

void BM_WholeOnePlayerGame(benchmark::State& state) {
    NumberLineRunning program;
    if (!program.Ok()) {
        state.SkipWithError("the number line did not start");
        return;
    }
    for (auto _ : state) {
        for (int round = 0; round < 10 && g_activity->Popup() == nullptr &&
                            !g_targetPool->Targets().empty();
             ++round) {
            program.AnswerATarget();
        }
        // The score panel's OK deals the next game.
        program.Type(platform::VK_RETURN);
        program.Run(15000);
    }
}
BENCHMARK(BM_WholeOnePlayerGame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace
