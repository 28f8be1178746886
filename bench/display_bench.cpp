// Timing of the emulated palette display: showing a stage frame through the palette, and one
// fade step with the re-present it causes.
#include "platform/display.h"
#include "platform/display_window.h"
#include "platform/headless/headless_backend.h"
#include "platform/window.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

std::vector<std::uint8_t> StageFrame() {
    std::vector<std::uint8_t> frame(kWidth * kHeight);
    for (std::size_t i = 0; i < frame.size(); ++i) {
        frame[i] = static_cast<std::uint8_t>(i * 7 % 256);
    }
    return frame;
}

// A 640 x 480 frame of 8-bit indices to 32-bit pixels through the system palette.
void BM_PresentFrameToRgb32(benchmark::State& state) {
    const std::vector<std::uint8_t> frame = StageFrame();
    std::vector<std::uint32_t> out(frame.size());
    const platform::SystemPalette display;
    for (auto _ : state) {
        platform::ConvertIndexedToRgb32(frame.data(), kWidth, kWidth, kHeight, display.Colours32(),
                                        out.data(), kWidth);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PresentFrameToRgb32)->Unit(benchmark::kMicrosecond);

// Animating the 236 free entries of the realised palette, which shows the 640 x 480 stage
// window again through the new colours.
void BM_FadeStepWithPresent(benchmark::State& state) {
    platform::headless::HeadlessPlatform host;
    platform::WindowParams params;
    params.title = "stage";
    params.width = kWidth;
    params.height = kHeight;
    params.visibility = platform::Visibility::Shown;
    const platform::WindowHandle window = platform::CreateWindow(params);

    platform::PaletteEntries entries{};
    for (int i = platform::kFirstFreeEntry; i < 246; ++i) {
        entries[static_cast<std::size_t>(i)] = {200, 150, 100, platform::PC_RESERVED};
    }
    platform::LogicalPalette palette(entries);
    auto dc = platform::GetDC(window);
    dc->SelectPalette(&palette);
    dc->RealizePalette();
    const std::vector<std::uint8_t> frame = StageFrame();
    platform::BitmapInfo info;
    info.header.width = kWidth;
    info.header.height = -kHeight;
    for (int i = 0; i < 256; ++i) {
        info.indices[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
    }
    dc->StretchDIBits(0, 0, kWidth, kHeight, 0, 0, kWidth, kHeight, frame.data(), info,
                      platform::ColorUsage::PaletteIndices);

    std::vector<platform::PaletteEntry> step(platform::kFreeEntryCount);
    std::uint8_t level = 0;
    for (auto _ : state) {
        ++level;
        for (platform::PaletteEntry& e : step) {
            e = {level, level, level, 0};
        }
        platform::TheSystemPalette().Animate(palette, platform::kFirstFreeEntry,
                                             platform::kFreeEntryCount, step.data());
        state.PauseTiming();
        host->clearFrames();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FadeStepWithPresent)->Unit(benchmark::kMicrosecond);

} // namespace
