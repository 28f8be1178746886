// Timing run for opening the store's change tray in the whole program's store: the money table
// read, the drawer of eight denominations of five pieces put on the stage with its buttons, as
// when the child clicks the drawer's opening short (aim: under 5 ms in Release), then the tray
// taken away again.
#include "activities/tradestore/change_tray.h"
#include "engine/game_calls.h"
#include "headless_program.h"
#include "kit/hotspot_order.h"
#include "platform/window.h"
#include "shell/brel_app.h"
#include "shell/game_title.h"

#include <benchmark/benchmark.h>

namespace {

using program_bench::Machine;
using program_bench::RunFor;

// A counter that says nothing and plays no hand-over.
class SilentCounter : public store::TrayCounter {
public:
    void SayPhrase(std::int16_t /*id*/) override {}
    void SayAmount(std::int32_t /*cents*/) override {}
    bool IsOwnSprite(CZebAnim* /*anim*/) const override { return false; }
    CZebAnim* Face() const override { return nullptr; }
    bool PlayCounterScript(std::int16_t /*script*/) override { return false; }
    bool PlayHandOver(CZebAnim* /*hand*/, bool /*atOnce*/) override { return false; }
    bool PlayHandBack(CZebAnim* /*hand*/, bool /*atOnce*/) override { return false; }
};

void BM_OpenTheDrawerOnTheStage(benchmark::State& state) {
    Machine machine;
    platform::headless::HeadlessBackend& backend = machine.platform.backend();
    CGameTitle title;
    CBrelApp app;
    app.InitInstance(title);
    RunFor(app, backend, 1000);
    title.GoToModule(5);
    RunFor(app, backend, 3000);
    if (title.CurrentModule() != 5) {
        state.SkipWithError("the store did not open");
        return;
    }
    SilentCounter counter;
    CHotSpotOrder order;
    const platform::WindowHandle view = platform::GetFocus();
    std::size_t pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CChangeTray tray(false, counter, order);
        // A click waiting as the drawer starts to open puts it open at once.
        backend.click(view, {600, 20});
        state.ResumeTiming();
        tray.Open();
        pieces = order.Entries().size();
        tray.Clear();
        state.PauseTiming();
        backend.clearFrames();
        state.ResumeTiming();
    }
    state.counters["scan_entries"] = static_cast<double>(pieces);
    title.ReturnOrQuit();
    RunFor(app, backend, 1000);
}
BENCHMARK(BM_OpenTheDrawerOnTheStage)->Unit(benchmark::kMicrosecond);

} // namespace
