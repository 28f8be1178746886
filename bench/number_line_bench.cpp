// The number line's timing: one 40-pixel scroll step in strip mode and in tile mode (under
// 50 us each), and a new layout with its first full build (under 1 ms).
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line.h"
#include "engine/wait_ticks.h"
#include "kit/sprite_actor.h"
#include "started_engine.h"
#include "tools/sprite_items.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

// Module 1 holds the segment pictures of the four spans.
std::vector<engine_bench::BenchItem> LinePictures() {
    std::vector<engine_bench::BenchItem> items;
    const std::vector<std::uint8_t> plank(160 * 18, 80);
    for (std::uint16_t id = 150; id < 166; ++id) {
        items.push_back({"SPR", static_cast<std::uint16_t>(1000 + id),
                         resbuild::SprItemBytes(160, 18, plank, resbuild::SprPacking::Plain)});
    }
    return items;
}

class LineStage {
public:
    LineStage() : m_engine(m_home, LinePictures()) {
        CreateSpriteLayers(10);
        g_numberLine = new CNumberLine();
    }
    ~LineStage() {
        delete g_numberLine;
        g_numberLine = nullptr;
        FreeSpriteLayers();
    }
    bool Ok() const { return m_engine.Ok(); }

private:
    ModuleProcs m_home{};
    engine_bench::StartedEngine m_engine;
};

void ScrollSteps(benchmark::State& state, LineLayout layout) {
    LineStage stage;
    if (!stage.Ok() || !g_numberLine->SetLayout(&layout, kWholeNumbers, 0)) {
        state.SkipWithError("no stage");
        return;
    }
    g_numberLine->Update();
    std::int16_t forward = 1;
    std::int32_t steps = 0;
    for (auto _ : state) {
        // Back and forth, so the line never reaches its end.
        if (++steps % 20 == 0) {
            forward = static_cast<std::int16_t>(1 - forward);
        }
        benchmark::DoNotOptimize(g_numberLine->Scroll(forward, 40));
        // The game shows the stage after each step, which runs the queued moves and pictures;
        // without it the sprites' scripts would grow without end.
        state.PauseTiming();
        WaitTicks(1);
        state.ResumeTiming();
    }
}

void BM_ScrollStripMode(benchmark::State& state) {
    ScrollSteps(state, {1, 10, 20, 1});
}
BENCHMARK(BM_ScrollStripMode)->Unit(benchmark::kMicrosecond);

void BM_ScrollTileMode(benchmark::State& state) {
    ScrollSteps(state, {2, 20, 2, 2});
}
BENCHMARK(BM_ScrollTileMode)->Unit(benchmark::kMicrosecond);

void BM_NewLayoutAndFirstBuild(benchmark::State& state) {
    LineStage stage;
    if (!stage.Ok()) {
        state.SkipWithError("no stage");
        return;
    }
    const LineLayout layouts[2] = {{2, 20, 2, 2}, {1, 10, 20, 1}};
    std::int32_t k = 0;
    for (auto _ : state) {
        const LineLayout& layout = layouts[k++ % 2];
        benchmark::DoNotOptimize(g_numberLine->SetLayout(&layout, kWholeNumbers, 0));
        g_numberLine->Update();
        state.PauseTiming();
        WaitTicks(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewLayoutAndFirstBuild)->Unit(benchmark::kMicrosecond);

} // namespace
