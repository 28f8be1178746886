// The work pad's timing: one keystroke on the long-multiplication pad of a two-stage problem,
// with the keypad shown: the digit typed, the selection moved on, the pad redrawn and the
// scanning list rebuilt for the boxes that moved (under 0.5 ms).
#include "activities/tradestore/keypad_panel.h"
#include "activities/tradestore/long_multiplication_pad.h"
#include "engine/wait_ticks.h"
#include "kit/hotspot_order.h"
#include "media/sprite.h"
#include "started_engine.h"
#include "tools/sprite_items.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <vector>

namespace {

engine_bench::BenchItem Picture(std::uint16_t id, std::int32_t width, std::int32_t height) {
    const std::vector<std::uint8_t> rows(static_cast<std::size_t>(SpriteStride(width)) * static_cast<std::size_t>(height), 80);
    return {"SPR", static_cast<std::uint16_t>(1000 + id), resbuild::SprItemBytes(width, height, rows, resbuild::SprPacking::Plain)};
}

// Module 1 holds the pad's strips at their real sizes and the keypad's two pictures.
std::vector<engine_bench::BenchItem> PadPictures() {
    return {Picture(kPadLargeBox, 7 * kPadLargeBoxWidth, 22), Picture(kPadLargeGlyphs, 17 * kPadLargeGlyphWidth, 20),
            Picture(kPadSmallBox, 7 * kPadSmallBoxWidth, 14), Picture(kPadSmallGlyphs, 20 * kPadSmallGlyphWidth, 12),
            Picture(kPadRule, 144, 4), Picture(kKeypadPicture, 230, 110), Picture(kKeypadPressedPicture, 230, 110)};
}

void BM_LongMultiplicationKeystroke(benchmark::State& state) {
    ModuleProcs home{};
    engine_bench::StartedEngine engine(home, PadPictures());
    if (!engine.Ok()) {
        state.SkipWithError("no stage");
        return;
    }
    CHotSpotOrder order;
    CKeypadPanel keypad(order);
    keypad.Show(3, 318);
    CLongMultiplicationPad pad(40, 150, &keypad, {}, {}, &order);
    pad.SetProblem(47, 36, 0);
    std::int16_t digit = 0;
    for (auto _ : state) {
        // The first stage's four boxes in turn, the selection wrapping round them.
        benchmark::DoNotOptimize(pad.OnChar(static_cast<std::int16_t>('0' + digit)));
        digit = static_cast<std::int16_t>((digit + 1) % 10);
        state.PauseTiming();
        WaitTicks(1);
        state.ResumeTiming();
    }
    state.counters["stops"] = static_cast<double>(order.Entries().size());
    keypad.Hide();
}
BENCHMARK(BM_LongMultiplicationKeystroke)->Unit(benchmark::kMicrosecond);

} // namespace
