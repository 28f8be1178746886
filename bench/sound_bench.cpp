// Timing of the mixer's refill: one output buffer from eight playing channels must take well
// under 20 microseconds, so the timer thread never holds the user-interface thread for long.
#include "media/sound_mixer.h"
#include "platform/headless/headless_backend.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int kFillsPerQueue = 500;

void BM_FillOneBufferFromEightChannels(benchmark::State& state) {
    platform::headless::HeadlessPlatform platform;
    CSoundMixer mixer;
    if (mixer.Open(11025, 1750, false) != platform::MMSYSERR_NOERROR) {
        state.SkipWithError("no mixer");
        return;
    }
    std::vector<std::uint8_t> sound(static_cast<std::size_t>(mixer.BufferSize()) * kFillsPerQueue);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        sound[i] = static_cast<std::uint8_t>(96 + (i * 7) % 64);
    }
    int fills = kFillsPerQueue;
    for (auto _ : state) {
        if (fills == kFillsPerQueue) {
            state.PauseTiming();
            mixer.StopAll();
            for (std::int16_t channel = 0; channel < kMixChannelCount; ++channel) {
                mixer.Queue(channel, sound.data(), static_cast<std::int32_t>(sound.size()));
            }
            fills = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(mixer.Fill(0));
        ++fills;
    }
    state.SetBytesProcessed(state.iterations() * mixer.BufferSize() * kMixChannelCount);
}
BENCHMARK(BM_FillOneBufferFromEightChannels)->Unit(benchmark::kMicrosecond);

} // namespace
