/*
 * Covers an audio host that hands out wave devices, and how a buffer becomes done: by playing out,
 * even on the fallback driver, or by a reset while the device is paused.
 */
#include "platform/qt/sdl_audio.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace platform::qt {
namespace {

TEST(SdlAudio, OpensTheDummyDriverWhenNoDeviceCanBeHadAndStillMarksBuffersDone) {
    SdlAudioHost host("no-such-driver");
    std::unique_ptr<WaveOut> device;
    ASSERT_EQ(host.open(WaveFormat{}, &device), MMSYSERR_NOERROR);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(host.driverName(), "dummy");

    WaveBuffer buffer(256);
    ASSERT_EQ(device->write(buffer), MMSYSERR_NOERROR);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls with a deadline, so a buffer that never finishes fails the test instead of hanging it.
    while (!device->isDone(buffer) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(device->isDone(buffer));
}

TEST(SdlAudio, ResetMarksWaitingBuffersDoneAtOnceAndBadFormatsAreRefused) {
    SdlAudioHost host("dummy");
    std::unique_ptr<WaveOut> device;
    ASSERT_EQ(host.open(WaveFormat{}, &device), MMSYSERR_NOERROR);
    device->pause();
    // Written while the device is paused, so the buffer is still waiting when the next check
    // looks.
    WaveBuffer buffer(11025);
    device->write(buffer);
    EXPECT_FALSE(device->isDone(buffer));
    device->reset();
    EXPECT_TRUE(device->isDone(buffer));

    WaveFormat stereo;
    stereo.channels = 2;
    EXPECT_EQ(host.query(stereo), WAVERR_BADFORMAT);
}

} // namespace
} // namespace platform::qt
