/*
 * Checks sound output and timers. The headless device plays on a fake clock that tests move with
 * advance(), and it collects the played bytes, so amounts can be checked exactly and without
 * waiting. Buffers are written to an open device and stay queued until their bytes are played or
 * the device is reset. The last test differs: it runs a real timer thread in real time.
 */
#include "platform/headless/headless_backend.h"
#include "platform/mm_timer.h"
#include "platform/wave_out.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace platform {
namespace {

using headless::HeadlessPlatform;

// Uses EXPECT because the ASSERT macros don't work in a function that returns a value.
std::unique_ptr<WaveOut> OpenDefault() {
    std::unique_ptr<WaveOut> device;
    EXPECT_EQ(waveOutOpen(WaveFormat{}, &device), MMSYSERR_NOERROR);
    return device;
}

void Fill(WaveBuffer& buffer, std::uint8_t value) {
    std::fill(buffer.samples().begin(), buffer.samples().end(), value);
}

TEST(HeadlessWaveOut, PlaysTheRateInBytesPerFakeSecondInWriteOrder) {
    HeadlessPlatform platform;
    auto device = OpenDefault();
    WaveBuffer first(11025);
    WaveBuffer second(11025);
    Fill(first, 10);
    Fill(second, 20);
    ASSERT_EQ(device->write(first), MMSYSERR_NOERROR);
    ASSERT_EQ(device->write(second), MMSYSERR_NOERROR);

    platform->advance(999);
    EXPECT_EQ(platform->audio().played().size(), 11013u); // 999 ms of 11025 Hz, cut down
    // A look at a buffer still playing lets the clock move on by a millisecond.
    EXPECT_FALSE(device->isDone(first));
    // The clock now stands at 1000 ms, which is exactly 11025 bytes. The fraction of 11013.975
    // from the step before must be carried over: 11013 plus 11 for the last millisecond would be
    // one byte short.
    EXPECT_TRUE(device->isDone(first));
    platform->advance(1000);
    EXPECT_TRUE(device->isDone(second));

    const auto played = platform->audio().played();
    ASSERT_EQ(played.size(), 22050u);
    EXPECT_EQ(played.front(), 10);
    // Last byte of the first buffer; the next one is from the second, with no gap between them.
    EXPECT_EQ(played[11024], 10);
    EXPECT_EQ(played[11025], 20);
    // Time with nothing queued plays nothing.
    platform->advance(500);
    EXPECT_EQ(platform->audio().played().size(), 22050u);
}

TEST(HeadlessWaveOut, PauseHoldsRestartGoesOnResetDropsEverything) {
    HeadlessPlatform platform;
    auto device = OpenDefault();
    WaveBuffer a(1102);
    WaveBuffer b(1102);
    device->pause();
    device->write(a);
    device->write(b);
    // Time that passes while paused is lost, not made up for after the restart.
    platform->advance(1000);
    EXPECT_TRUE(platform->audio().played().empty());
    device->restart();
    platform->advance(50); // 551 bytes
    EXPECT_EQ(platform->audio().played().size(), 551u);
    // Stops in the middle of a. Both buffers count as done afterwards, even b, of which nothing
    // was played.
    device->reset();
    EXPECT_TRUE(a.isDone());
    EXPECT_TRUE(b.isDone());
    platform->advance(1000);
    EXPECT_EQ(platform->audio().played().size(), 551u);
}

TEST(HeadlessWaveOut, VolumeIsAGainOnTheSamplesAndIsKeptAcrossDevices) {
    HeadlessPlatform platform;
    std::uint32_t volume = 0;
    ASSERT_EQ(waveOutGetVolume(&volume), MMSYSERR_NOERROR);
    EXPECT_EQ(volume, 0xFFFFFFFFu);
    ASSERT_EQ(waveOutSetVolume(0x80008000u), MMSYSERR_NOERROR);
    auto device = OpenDefault();
    WaveBuffer buffer(4);
    buffer.samples()[0] = 228; // +100
    buffer.samples()[1] = 28;  // -100
    buffer.samples()[2] = 128;
    buffer.samples()[3] = 255; // +127
    device->write(buffer);
    platform->advance(10);
    // Samples are scaled by their distance from 128, the silent level, here by about one half: 228
    // is +100 and becomes 128 + 50 = 178, 28 becomes 78, and 255 is +127, whose half of 63.5 is
    // cut to 63 and gives 191.
    EXPECT_EQ(platform->audio().played(), (std::vector<std::uint8_t>{178, 78, 128, 191}));
    // This is the reset of the unique_ptr, which destroys the device; it isn't WaveOut::reset().
    device.reset();
    ASSERT_EQ(waveOutGetVolume(&volume), MMSYSERR_NOERROR);
    EXPECT_EQ(volume, 0x80008000u);
}

TEST(HeadlessWaveOut, FormatsOtherThanMono8BitAndMissingDevicesAreRefused) {
    HeadlessPlatform platform;
    std::unique_ptr<WaveOut> device;
    WaveFormat stereo;
    // One field differs from the default format, which is accepted elsewhere, so the refusal is
    // due to that field.
    stereo.channels = 2;
    EXPECT_EQ(waveOutQuery(stereo), WAVERR_BADFORMAT);
    WaveFormat wide;
    wide.bitsPerSample = 16;
    EXPECT_EQ(waveOutOpen(wide, &device), WAVERR_BADFORMAT);
    EXPECT_EQ(device, nullptr);
    platform->audio().setDeviceAvailable(false);
    EXPECT_EQ(waveOutOpen(WaveFormat{}, &device), MMSYSERR_NODRIVER);
    EXPECT_EQ(device, nullptr);
}

TEST(MultimediaTimer, ManualTimersFireWhenTheTestSaysAndStopWhenDestroyed) {
    HeadlessPlatform platform;
    int calls = 0;
    {
        // In this mode the interval of 16 has no effect on the count; callbacks run when
        // fireTimers() is called.
        auto timer = StartMultimediaTimer(16, [&calls] { ++calls; });
        ASSERT_NE(timer, nullptr);
        platform->audio().fireTimers();
        platform->audio().fireTimers();
        EXPECT_EQ(calls, 2);
    }
    platform->audio().fireTimers();
    EXPECT_EQ(calls, 2);
    platform->audio().setTimerMode(headless::TimerMode::None);
    EXPECT_EQ(StartMultimediaTimer(16, [] {}), nullptr);
}

TEST(MultimediaTimer, TheThreadTicksAndItsStopWaitsForARunningCallback) {
    std::atomic<int> ticks{0};
    std::atomic<bool> inside{false};
    std::atomic<bool> finished{false};
    auto timer = std::make_unique<PeriodicTimerThread>(2, [&] {
        // Just the third tick sleeps, which gives the main thread time to destroy the timer while
        // the callback is running.
        if (++ticks == 3) {
            inside = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
        }
    });
    while (!inside) {
        std::this_thread::yield();
    }
    // Must not return before the callback does. Since finished is set after the 50 ms sleep,
    // finding it true shows that the destructor waited.
    timer.reset();
    EXPECT_TRUE(finished);
    const int after = ticks;
    // Five periods of 2 ms, in which a thread still running would tick again.
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(ticks, after);
}

} // namespace
} // namespace platform
