// Timing runs of the painting tools' flood fill and of cutting a painted net into face textures.
#include "activities/shapelab/flood_fill.h"
#include "activities/shapelab/net_space.h"
#include "engine/game_calls.h"
#include "started_engine.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

constexpr std::int32_t kNetWidth = 349;
constexpr std::int32_t kNetHeight = 395;

struct Grid {
    std::vector<std::uint8_t> pixels;
    std::vector<std::uint8_t*> rows;

    explicit Grid(std::uint8_t value) : pixels(static_cast<std::size_t>(kNetWidth) * kNetHeight, value) {
        for (std::int32_t y = 0; y < kNetHeight; ++y) {
            rows.push_back(pixels.data() + static_cast<std::size_t>(y) * kNetWidth);
        }
    }
};

// A uniform face as large as the net (target: under 0.3 ms).
void BM_FloodFillUniformNet(benchmark::State& state) {
    Grid grid(229);
    std::uint8_t colour = 0;
    for (auto _ : state) {
        colour = colour == 40 ? 41 : 40;
        FloodFill(grid.rows.data(), kNetWidth, kNetHeight, 100, 100, colour);
    }
}
BENCHMARK(BM_FloodFillUniformNet)->Unit(benchmark::kMicrosecond);

// A comb as large as the net: a bar along the top with teeth one pixel wide (target: under 2 ms).
void BM_FloodFillComb(benchmark::State& state) {
    Grid grid(1);
    std::size_t peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::int32_t y = 0; y < kNetHeight; ++y) {
            for (std::int32_t x = 0; x < kNetWidth; ++x) {
                grid.rows[y][x] = (y == 0 || x % 2 == 0) ? 0 : 1;
            }
        }
        state.ResumeTiming();
        FloodFill(grid.rows.data(), kNetWidth, kNetHeight, 0, 0, 5, &peak);
    }
    state.counters["peak_pending_spans"] = static_cast<double>(peak);
}
BENCHMARK(BM_FloodFillComb)->Unit(benchmark::kMicrosecond);

// Cutting a painted net-sized canvas into the six textures of a cube's net (target: under
// 0.3 ms).
void BM_CutFaceTextures(benchmark::State& state) {
    ModuleProcs home{};
    engine_bench::StartedEngine started(home);
    if (!started.Ok()) {
        state.SkipWithError("no engine");
        return;
    }
    const std::int16_t region = SpriteNew(kNetWidth, kNetHeight, 1);
    const std::int16_t canvas = SpriteNew(kNetWidth, kNetHeight, 1);
    std::uint8_t* bits = SpriteGetBits(region);
    const std::int16_t stride = SpriteGetStride(region);
    // The cube's cross: four squares in a row, one above and one below the second.
    const std::int32_t origins[6][2] = {{90, 160}, {90, 239}, {90, 81}, {11, 160}, {169, 160}, {248, 160}};
    for (std::int32_t f = 0; f < 6; ++f) {
        for (std::int32_t r = 0; r < 76; ++r) {
            std::memset(bits + (origins[f][1] + r) * stride + origins[f][0], 72 + f, 76);
        }
    }
    SpriteReleaseBits(region);
    std::uint8_t* paint = SpriteGetBits(canvas);
    for (std::int32_t i = 0; i < kNetHeight * SpriteGetStride(canvas); ++i) {
        paint[i] = static_cast<std::uint8_t>(i % 200 + 10);
    }
    SpriteReleaseBits(canvas);
    if (!LoadRegionPicture(region)) {
        state.SkipWithError("region refused");
        return;
    }
    FindFaceBounds();
    for (auto _ : state) {
        CutFaceTextures(canvas);
    }
    FreeFaceTextures();
    FreeRegionBuffer();
}
BENCHMARK(BM_CutFaceTextures)->Unit(benchmark::kMicrosecond);

} // namespace
