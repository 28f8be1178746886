// The quantity pictures' timing on the largest product they show, 29 x 34 small things: the
// composite redraw (under 2 ms) and the frames its arrival plays, drawn ahead (under 40 ms).
#include "activities/tradestore/quantity_pictures.h"
#include "media/sprite.h"
#include "started_engine.h"
#include "tools/sprite_items.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr std::int16_t kItemSide = 13;

// Module 1 holds a small round thing, transparent in its corners as the real ones are.
std::vector<engine_bench::BenchItem> SmallThing() {
    // Pixels are written at y * stride + x, so any padding at a row's end keeps the 0 that the
    // vector was filled with.
    const std::int32_t stride = SpriteStride(kItemSide);
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride * kItemSide), 0);
    for (std::int32_t y = 0; y < kItemSide; ++y) {
        for (std::int32_t x = 0; x < kItemSide; ++x) {
            // Offsets from the centre are doubled to stay whole for any side length: x from 0 to
            // 12 gives dx from -12 to 12, and x = 6 gives 0.
            const std::int32_t dx = 2 * x - (kItemSide - 1);
            const std::int32_t dy = 2 * y - (kItemSide - 1);
            // A corner gives 144 + 144 = 288, over the limit of 169, and stays 0. The middle of
            // the left edge gives 144, so it is painted; being over 100 it takes the rim's 10,
            // while its inner neighbour, at exactly 100, takes 40.
            if (dx * dx + dy * dy <= kItemSide * kItemSide) {
                rows[static_cast<std::size_t>(y * stride + x)] = dx * dx + dy * dy > 100 ? 10 : 40;
            }
        }
    }
    // The item is filed under 1000 plus the number, while the grids below ask for the bare number.
    return {{"SPR", static_cast<std::uint16_t>(1000 + quantity::kFirstSmallItem),
             resbuild::SprItemBytes(kItemSide, kItemSide, rows, resbuild::SprPacking::Plain)}};
}

class ProductStage {
public:
    ProductStage() : m_engine(m_home, SmallThing()) {}
    bool Ok() const { return m_engine.Ok(); }

private:
    // Has to stay above m_engine, which keeps a reference to it and still shuts down through that
    // reference when destroyed.
    ModuleProcs m_home{};
    engine_bench::StartedEngine m_engine;
};

const Rect16 kArea(265, 10, 630, 470);

void BM_LargestProductRedraw(benchmark::State& state) {
    ProductStage stage;
    if (!stage.Ok()) {
        state.SkipWithError("no stage");
        return;
    }
    // Built after the stage and outside the loop, so it goes before the engine does and its
    // construction is not timed.
    CRegroupGrid grid(kArea, quantity::kFirstSmallItem, 29, 34, 4, 2);
    for (auto _ : state) {
        grid.Redraw();
    }
    // A negative composite turns the run into an error, so redraws that had no picture to draw
    // into are not reported as a time.
    if (grid.Composite() < 0) {
        state.SkipWithError("no composite");
    }
}
BENCHMARK(BM_LargestProductRedraw)->Unit(benchmark::kMicrosecond);

void BM_LargestProductArrivalFrames(benchmark::State& state) {
    ProductStage stage;
    if (!stage.Ok()) {
        state.SkipWithError("no stage");
        return;
    }
    CRegroupGrid grid(kArea, quantity::kFirstSmallItem, 29, 34, 4, 2);
    for (auto _ : state) {
        // The frames are destroyed at the end of each pass, so the measured time includes freeing
        // them as well as drawing them.
        const ItemMotionFrames frames = grid.RenderArrival();
        benchmark::DoNotOptimize(frames.flight.Frames().data());
    }
}
BENCHMARK(BM_LargestProductArrivalFrames)->Unit(benchmark::kMillisecond);

} // namespace
