// Timing runs of the stage redraw, the animation tick, a drag step and picture loading.
#include "media/compositor.h"
#include "media/drag_mgr.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "media/warp.h"
#include "media_bench_engine.h"
#include "platform/messages.h"

#include <benchmark/benchmark.h>

#include <utility>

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

// A drag host over the bench engine: one spot covering the stage; steps are shown in the window.
class BenchDragHost final : public DragHost {
public:
    BenchDragHost(CZebEngine& engine, platform::IndexedDC& dc) : m_engine(engine), m_dc(dc) {}

    bool SpotRect(std::int32_t, RECT* rect) override {
        *rect = RECT{0, 0, 640, 480};
        return true;
    }
    CStageDib& Stage() override { return *m_engine.StageSurface(); }
    platform::WindowHandle View() override { return platform::kNoWindow; }
    platform::WindowHandle Frame() override { return platform::kNoWindow; }
    POINT MousePosition() override { return POINT{100, 100}; }
    void RedrawOffscreen() override { m_engine.RedrawOffscreen(); }
    void Update() override {}
    void UpdateScene() override {}
    bool SetBusy(bool busy) override { return std::exchange(m_busy, busy); }
    void ShowStageArea(const RECT& area) override {
        m_engine.StageSurface()->BlitRectToDC(m_dc, area, area, 0);
    }
    void AddStatic(std::int32_t, POINT) override {}
    bool PreTranslateMessage(const platform::Message&) override { return false; }

private:
    CZebEngine& m_engine;
    platform::IndexedDC& m_dc;
    bool m_busy{false};
};

// One drag step of a 64 x 64 picture: restore, save under, draw, show (target: under 100 us).
void BM_DragStep(benchmark::State& state) {
    constexpr int kSteps = 64;
    BenchStage stage;
    CZebEngine& engine = stage.Engine();
    PlaceAnims(engine, 1, false);
    CZebAnim* knob = engine.Animations()->Objects().front();
    platform::IndexedDC dc = stage.WindowDC();
    BenchDragHost host(engine, dc);
    CDragMgr drags;
    for (auto _ : state) {
        for (int i = 0; i < kSteps; ++i) {
            const int x = 100 + (i % 2 == 0 ? i : -i);
            platform::PostMessage(platform::kNoWindow, platform::WM_MOUSEMOVE, 0,
                                  platform::MakePointParam(x, 100 + i % 7));
        }
        platform::PostMessage(platform::kNoWindow, platform::WM_LBUTTONUP, 0,
                              platform::MakePointParam(100, 100));
        drags.StartDrag(host, knob, 1, 0, 0x7FFF, nullptr);
    }
    state.counters["per_step"] =
        benchmark::Counter(kSteps, benchmark::Counter::kIsIterationInvariantRate |
                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond);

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
