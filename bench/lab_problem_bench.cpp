// Timing run for putting a kind-5 problem of the lab on the screen (which net folds into the
// solid: the solid, four choices cut from their sheet and the buttons) without the guide's waits,
// on the whole program with the built resource files (aim: under 5 ms in Release).
#include "activities/shapelab/lab_module.h"
#include "activities/shapelab/level_ladder.h"
#include "activities/shapelab/problem_present.h"
#include "activities/shapelab/problem_screen.h"
#include "engine/game_calls.h"
#include "headless_program.h"
#include "shell/name_picker.h"
#include "shell/game_block.h"
#include "shell/game_title.h"

#include <benchmark/benchmark.h>

namespace {

using program_bench::Machine;
using program_bench::RunFor;

void BM_PresentKindFiveProblem(benchmark::State& state) {
    Machine machine;
    CGameTitle title;
    CBrelApp app;
    auto& backend = machine.platform.backend();
    app.InitInstance(title);
    for (int waited = 0; waited < 250 && CNamePicker::Current() == nullptr; ++waited) {
        RunFor(app, backend, 100);
    }
    backend.pressKey(platform::VK_RETURN);
    RunFor(app, backend, 1000);
    // Level 12 is three sets of kind 5.
    std::int16_t length = 0;
    std::uint8_t* bytes = GetGameBlockPtr(&length);
    GameBlock block = GameBlock::FromBytes(bytes);
    block.activities[1].level = 11;
    block.ToBytes(bytes);
    SaveUserGame();
    title.GoToModule(3);
    RunFor(app, backend, 60000);
    CLevelLadder* ladder = LabLadder();
    if (ladder == nullptr || ladder->CurrentProblem().kind != 5) {
        state.SkipWithError("the lab did not open on a kind-5 problem");
        return;
    }
    for (auto _ : state) {
        LabSetUpProblem(ladder->CurrentProblem());
    }
    title.ReturnOrQuit();
    RunFor(app, backend, 2000);
}
BENCHMARK(BM_PresentKindFiveProblem)->Unit(benchmark::kMillisecond);

} // namespace
