// Both threads on one mixer: the timer thread steps every 16 ms, and a second thread steps back
// to back as a timer thread that never sleeps would, while the user-interface thread queues,
// starts, stops, picks and steps as fast as it can. Run under ThreadSanitizer in CI
// (scripts/tsan.sh) as well as with the other tests.
#include "media/sound_mixer.h"
#include "platform/headless/headless_backend.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <thread>
#include <vector>

namespace {

using platform::headless::HeadlessPlatform;
using platform::headless::TimerMode;

TEST(SoundMixerThreads, TheTimerThreadAndTheUserInterfaceThreadShareTheMixer) {
    HeadlessPlatform platform;
    platform->audio().setTimerMode(TimerMode::Thread);
    // Segments live until the mixer has been closed.
    std::vector<std::vector<std::uint8_t>> sounds;
    for (int i = 0; i < 8; ++i) {
        sounds.emplace_back(static_cast<std::size_t>(200 + 700 * i),
                            static_cast<std::uint8_t>(20 + 25 * i));
    }
    {
        CSoundMixer mixer;
        ASSERT_EQ(mixer.Open(11025, 1750, false), platform::MMSYSERR_NOERROR);
        std::atomic<bool> stop{false};
        std::thread stepper([&] {
            while (!stop) {
                mixer.Step();
            }
        });
        std::mt19937 random(12345);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        int rounds = 0;
        while (std::chrono::steady_clock::now() < end || rounds < 200) {
            ++rounds;
            const auto& sound = sounds[random() % sounds.size()];
            const auto channel = static_cast<std::int16_t>(static_cast<int>(random() % 9) - 1);
            const std::int16_t queued =
                mixer.Queue(channel, sound.data(), static_cast<std::int32_t>(sound.size()));
            mixer.StartChannel(queued);
            switch (random() % 8) {
            case 0:
                mixer.StopChannel(static_cast<std::int16_t>(random() % 8));
                break;
            case 1:
                mixer.StopAll();
                break;
            case 2:
                mixer.PauseChannel(queued);
                mixer.StartChannel(queued);
                break;
            default:
                break;
            }
            mixer.IsChannelIdle(queued);
            mixer.AllIdle();
            mixer.Step();
            platform->advance(1 + random() % 20);
            if (rounds % 50 == 0) {
                mixer.SetActive(false);
                ASSERT_EQ(mixer.SetActive(true), platform::MMSYSERR_NOERROR);
            }
        }
        stop = true;
        stepper.join();
        mixer.StopAll();
        // With nothing queued, three empty refills each take a channel one step nearer idle.
        for (int i = 0; i < 10; ++i) {
            platform->advance(200);
            mixer.Step();
        }
        EXPECT_TRUE(mixer.AllIdle());
    }
    EXPECT_FALSE(platform->audio().played().empty());
}

} // namespace
