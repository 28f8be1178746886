// Timing runs of the stage redraw, the animation tick and picture loading.
#include "media/compositor.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "media/warp.h"
#include "media_bench_engine.h"

#include <benchmark/benchmark.h>

namespace media_bench {
namespace {

void PlaceAnims(CZebEngine& engine, int count, bool moving) {
    for (int i = 0; i < count; ++i) {
        CZebAnim* anim =
            engine.Animations()->Create(POINT{20 + (i % 10) * 60, 20 + (i / 10) * 80}, 1005);
        if (moving) {
            anim->AppendXY(kOpMoveBy, 1, 0);
            anim->Append(kOpYield, 0);
            anim->AppendXY(kOpMoveBy, -1, 0);
            anim->Append(kOpYield, 0);
            anim->Append(kOpRestart, 0);
        }
    }
}

// Redrawing the whole stage with 50 pictures of 64 x 64 (target: under 0.3 ms).
void BM_RedrawWholeStage(benchmark::State& state) {
    BenchStage stage;
    CZebEngine& engine = stage.Engine();
    PlaceAnims(engine, 50, false);
    platform::IndexedDC dc = stage.WindowDC();
    for (auto _ : state) {
        engine.Redraw(&dc, nullptr, 0, 0);
    }
}
BENCHMARK(BM_RedrawWholeStage)->Unit(benchmark::kMicrosecond);

// One tick of 50 moving animations: step, dirty rectangles, redraw (target: under 0.3 ms).
void BM_AnimationTick(benchmark::State& state) {
    BenchStage stage;
    CZebEngine& engine = stage.Engine();
    PlaceAnims(engine, 50, true);
    platform::IndexedDC dc = stage.WindowDC();
    std::uint32_t tick = 0;
    for (auto _ : state) {
        engine.Animations()->StepAll(++tick);
        engine.Redraw(&dc, engine.DirtyList(), 0, 0);
    }
}
BENCHMARK(BM_AnimationTick)->Unit(benchmark::kMicrosecond);

// Loading and inflating a packed 640 x 480 background (target: under 3 ms).
void BM_LoadPackedBackground(benchmark::State& state) {
    BenchStage stage;
    CSprite* background = stage.Engine().SpriteCache()->Get(1000, false);
    for (auto _ : state) {
        background->FreePixels();
        benchmark::DoNotOptimize(background->Load());
    }
}
BENCHMARK(BM_LoadPackedBackground)->Unit(benchmark::kMicrosecond);

// Warping a 128 x 128 texture onto a quad covering 300 x 300 pixels (target: under 1 ms).
void BM_WarpTextureOntoQuad(benchmark::State& state) {
    CPurgeList purgeList;
    CSprite texture(1, purgeList);
    texture.CreateBlank(128, 128);
    for (std::int32_t i = 0; i < texture.Stride() * texture.Height(); ++i) {
        texture.Pixels()[i] = static_cast<std::uint8_t>(10 + i % 200);
    }
    CSprite face(2, purgeList);
    face.CreateBlank(300, 300);
    const Point16 from[] = {{0, 0}, {127, 0}, {127, 127}, {0, 127}};
    const Point16 to[] = {{0, 0}, {300, 0}, {300, 300}, {0, 300}};
    for (auto _ : state) {
        WarpQuad(texture, face, from, to, 4);
        benchmark::DoNotOptimize(face.Pixels());
    }
}
BENCHMARK(BM_WarpTextureOntoQuad)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace media_bench
