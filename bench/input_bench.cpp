// One click routed through every step to the last hot spot of the list: 200 animations and 50
// statics under the point decline it, and 99 hot spots there have no handler.
#include "engine/spot_list.h"
#include "media/anim.h"
#include "media/sprite.h"
#include "started_engine.h"
#include "tools/sprite_items.h"

#include <benchmark/benchmark.h>

namespace {

// Used whole for the resource item and the animations, but as kPicture % 1000, which is 100, for
// the statics.
constexpr std::uint16_t kPicture = 1100;
int gTaken = 0;

// Returning 0 passes the click on; a nonzero answer from this or either of the next two handlers
// would end the route before the hot spots.
std::int16_t DeclineAnim(CZebAnim*, std::int16_t) {
    return 0;
}
std::int16_t DeclineStatic(CZebStatic*, std::int16_t) {
    return 0;
}
std::int16_t DeclinePoint(Point16) {
    return 0;
}
void Take(std::int16_t) {
    ++gTaken;
}

ModuleProcs gHome = [] {
    ModuleProcs procs{};
    procs.AnimClick = DeclineAnim;
    procs.StaticClick = DeclineStatic;
    procs.PointClick = DeclinePoint;
    return procs;
}();

void BM_ClickToTheLastHotSpot(benchmark::State& state) {
    const std::vector<std::uint8_t> rows(static_cast<std::size_t>(SpriteStride(20)) * 20, 40);
    engine_bench::StartedEngine started(
        gHome, {{"SPR", kPicture, resbuild::SprItemBytes(20, 20, rows, resbuild::SprPacking::Plain)}});
    if (!started.Ok()) {
        state.SkipWithError("no temporary folder");
        return;
    }
    CZebEngine& engine = started.Engine();
    for (int i = 0; i < 200; ++i) {
        // The small offsets spread the pictures yet keep them all under the click: x runs from 91
        // to 100, so with the position as top left corner the leftmost 20-pixel picture still
        // covers 105.
        engine.Animations()->Create(POINT{100 - i % 10, 100 - i % 7}, kPicture);
    }
    for (int i = 0; i < 50; ++i) {
        engine.AddStatic(kPicture % 1000, static_cast<std::int16_t>(100 - i % 9),
                         static_cast<std::int16_t>(100 - i % 5), 0);
    }
    for (int i = 0; i < 100; ++i) {
        auto spot = std::make_unique<CSpot>(1001 + i);
        spot->SetRect(RECT{90, 90, 130, 130});
        spot->m_handler = i == 99 ? Take : nullptr;
        engine.Spots()->Add(std::move(spot));
    }
    // The library may call this function several times with different iteration counts, and the
    // counter is global.
    gTaken = 0;
    for (auto _ : state) {
        engine.OnMouseDown(platform::Point{105, 105});
    }
    // A click stopped early would give a flattering time, so a mismatch marks the run as failed.
    if (gTaken != static_cast<int>(state.iterations())) {
        state.SkipWithError("the last hot spot did not take every click");
    }
}
BENCHMARK(BM_ClickToTheLastHotSpot);

} // namespace
