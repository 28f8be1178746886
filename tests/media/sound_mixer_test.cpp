/*
 * Feeds sample segments straight into a CSoundMixer and compares the device's output with values
 * worked out by hand. Queue hands a channel a pointer and a length, StartChannel sets the output
 * going, and each Step refills the buffers the device has finished; Fill mixes one buffer
 * directly. The test's own vectors hold the samples while they play. The later tests open their
 * own mixer, because the timer mode or the missing device has to be set before Open.
 */
#include "media/sound_mixer.h"
#include "platform/headless/headless_backend.h"
#include "platform/messages.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::headless::HeadlessPlatform;
using platform::headless::TimerMode;
using Samples = std::vector<std::uint8_t>;

Samples Constant(std::size_t length, std::uint8_t value) {
    return Samples(length, value);
}

// A mixer opened at 11025 Hz on the headless device, with the multimedia timer fired by hand.
class SoundMixerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(mixer.Open(11025, 1750, false), platform::MMSYSERR_NOERROR); }

    // Lets the device play for `ms` in 16 ms ticks, stepping the mixer at each.
    void Play(std::uint32_t ms) {
        // The step follows the advance, since only buffers that have been played can be refilled.
        // At 11025 Hz one tick is about 176 samples, far less than a 1378-sample buffer, so no
        // refill comes late.
        for (std::uint32_t t = 0; t < ms; t += 16) {
            platform->advance(16);
            mixer.Step();
        }
    }

    Samples Played() { return platform->audio().played(); }

    // Declared before the mixer so that it outlives it; the mixer still needs the platform when it
    // is destroyed.
    HeadlessPlatform platform;
    CSoundMixer mixer;
};

TEST_F(SoundMixerTest, ChannelsAddTheirSignedValuesAndSaturate) {
    struct Case {
        std::uint8_t a;
        std::uint8_t b;
        std::uint8_t mixed;
    };
    // Samples are unsigned with silence at 128, so two of them mix to a + b - 128: 200 and 100
    // give 172. 250 and 250 would give 372 and stop at 255, 10 and 20 would give -98 and stop at
    // 0, and 128 adds nothing to 77.
    for (const Case& c :
         {Case{200, 100, 172}, Case{250, 250, 255}, Case{10, 20, 0}, Case{128, 77, 77}}) {
        SCOPED_TRACE(testing::Message() << int{c.a} << " + " << int{c.b});
        platform->audio().clearPlayed();
        const Samples a = Constant(100, c.a);
        const Samples b = Constant(100, c.b);
        ASSERT_EQ(mixer.Queue(0, a.data(), 100), 0);
        ASSERT_EQ(mixer.Queue(1, b.data(), 100), 1);
        // Starting one channel is enough here: channel 1 was queued beforehand and is mixed into
        // the same buffers.
        mixer.StartChannel(0);
        Play(500);
        const Samples played = Played();
        ASSERT_GE(played.size(), 101u);
        EXPECT_EQ(played[0], c.mixed);
        EXPECT_EQ(played[99], c.mixed);
        EXPECT_EQ(played[100], 128);
        mixer.StopAll();
    }
}

// The second segment covers samples 1000 to 1499 and so crosses the first buffer's edge at 1378:
// 378 of its samples fall before the edge and 122 after. The rest of the three buffers must be
// silence.
TEST_F(SoundMixerTest, SegmentsFollowEachOtherAcrossBufferEdgesWithoutAGap) {
    const Samples first = Constant(1000, 60);
    const Samples second = Constant(500, 90);
    mixer.Queue(0, first.data(), 1000);
    mixer.Queue(0, second.data(), 500);
    mixer.StartChannel(0);
    ASSERT_EQ(mixer.BufferSize(), 1378);
    Play(1000);

    const Samples played = Played();
    ASSERT_GE(played.size(), 3u * 1378u);
    Samples expected(3 * 1378, 128);
    std::copy(first.begin(), first.end(), expected.begin());
    std::copy(second.begin(), second.end(), expected.begin() + 1000);
    EXPECT_EQ(Samples(played.begin(), played.begin() + 3 * 1378), expected);
}

// Fill answers whether it mixed any samples. The 100 samples fit in the first buffer; the first
// empty refill still leaves the channel active, and the second makes it idle.
TEST_F(SoundMixerTest, AChannelStaysActiveOneRefillAfterItsLastSamples) {
    const Samples sound = Constant(100, 200);
    mixer.Queue(2, sound.data(), 100);
    EXPECT_TRUE(mixer.Fill(0)); // mixes the last samples
    EXPECT_FALSE(mixer.IsChannelIdle(2));
    EXPECT_FALSE(mixer.Fill(1));
    EXPECT_FALSE(mixer.IsChannelIdle(2));
    EXPECT_FALSE(mixer.Fill(2));
    EXPECT_TRUE(mixer.IsChannelIdle(2));
}

TEST_F(SoundMixerTest, PicksRoundRobinPassingClaimedChannelsThenTheOldest) {
    // Round robin from 0; a claimed idle channel is passed by.
    EXPECT_EQ(mixer.PickChannel(), 0);
    EXPECT_EQ(mixer.PickChannel(), 1);
    // Every channel busy, started at different times: the oldest wins, and stays unclaimed.
    const Samples long_sound = Constant(20000, 150);
    // Channel 5 starts first and the others follow 3 ms apart, so the oldest channel is neither
    // the lowest number nor the next one in the round.
    for (std::int16_t channel : {5, 6, 7, 0, 1, 2, 3, 4}) {
        mixer.Queue(channel, long_sound.data(), 20000);
        platform->advance(3);
        mixer.StartChannel(channel);
    }
    EXPECT_EQ(mixer.PickChannel(), 5);
    EXPECT_FALSE(mixer.Channel(5).m_claimed);
    // Channel 3 idle and unclaimed: found and claimed when the search reaches it, once.
    mixer.StopChannel(3);
    EXPECT_EQ(mixer.PickChannel(), 3);
    EXPECT_TRUE(mixer.Channel(3).m_claimed);
    // Channel 3 still has nothing to play, but its claim now makes the search pass it by.
    EXPECT_NE(mixer.PickChannel(), 3);
}

TEST_F(SoundMixerTest, ThirtyTwoSegmentsWaitAtMostAndPlayedSlotsAreReused) {
    // 33 at once: the 33rd is dropped.
    Samples tones;
    // All the tones are in place before any address is taken, because a growing vector could move
    // them. Each has its own value, 100 to 132, so a lost or swapped one shows.
    for (int i = 0; i < 33; ++i) {
        tones.push_back(static_cast<std::uint8_t>(100 + i));
    }
    // Everything is queued before the start, so no slot is freed in between and the 33rd finds all
    // 32 taken.
    for (int i = 0; i < 33; ++i) {
        mixer.Queue(0, &tones[static_cast<std::size_t>(i)], 1);
    }
    mixer.StartChannel(0);
    Play(500);
    Samples played = Played();
    ASSERT_GE(played.size(), 33u);
    EXPECT_EQ(Samples(played.begin(), played.begin() + 32),
              Samples(tones.begin(), tones.begin() + 32));
    EXPECT_EQ(played[32], 128);

    // Clip after clip on one playing channel, 40 in all: none is lost.
    mixer.StopAll();
    platform->audio().clearPlayed();
    const Samples clip = Constant(400, 180);
    // A clip lasts 36 ms and one is added every 32 ms, so the channel never runs dry and its
    // backlog grows slowly. After 40 clips about 1900 samples wait, some five clips, well under
    // the 32 slots; only reused slots can carry all 40.
    for (int i = 0; i < 40; ++i) {
        mixer.Queue(0, clip.data(), 400);
        mixer.StartChannel(0);
        Play(32);
    }
    Play(1000);
    played = Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), 180), 40 * 400);
}

TEST_F(SoundMixerTest, StopAllSilencesAtOnceWhileStopChannelLetsMixedBuffersPlay) {
    const Samples sound = Constant(20000, 220);
    for (bool all : {true, false}) {
        SCOPED_TRACE(all ? "StopAll" : "StopChannel");
        mixer.StopAll();
        Play(100);
        platform->audio().clearPlayed();
        mixer.Queue(0, sound.data(), 20000);
        mixer.StartChannel(0);
        Play(64); // 705 samples played, three buffers mixed
        const std::size_t before = Played().size();
        if (all) {
            mixer.StopAll();
        } else {
            mixer.StopChannel(0);
        }
        Play(2000);
        const Samples played = Played();
        const auto loud = static_cast<std::size_t>(std::count(played.begin(), played.end(), 220));
        if (all) {
            // Nothing more is heard than the samples played before the stop.
            EXPECT_EQ(loud, before);
        } else {
            // The three buffers mixed before the stop play to their end, 4134 samples, and nothing
            // is mixed after them.
            EXPECT_EQ(loud, 3u * 1378u);
        }
        EXPECT_TRUE(mixer.IsChannelIdle(0));
    }
}

TEST_F(SoundMixerTest, TheMultimediaTimerStepsTheMixer) {
    EXPECT_FALSE(mixer.UsesWindowTimer());
    const Samples sound = Constant(5000, 30);
    mixer.Queue(0, sound.data(), 5000);
    mixer.StartChannel(0);
    // Step is not called here, so the refills come from the timer callback alone. 60 ticks are 960
    // ms, more than twice the length of the 5000 samples, which leaves time for the mixer to stop
    // running by itself.
    for (int tick = 0; tick < 60; ++tick) {
        platform->advance(16);
        platform->audio().fireTimers();
    }
    const Samples played = Played();
    EXPECT_EQ(std::count(played.begin(), played.end(), 30), 5000);
    EXPECT_FALSE(mixer.IsRunning());
}

TEST_F(SoundMixerTest, ClosingStopsChannelsAndPutsTheVolumeBack) {
    // SetUp opened the mixer with another volume in force. It is closed and opened again so that
    // 0x40004000 is the level saved at opening and put back at closing.
    mixer.CloseDevice();
    ASSERT_EQ(platform::waveOutSetVolume(0x40004000), platform::MMSYSERR_NOERROR);
    ASSERT_EQ(mixer.Open(11025, 1750, false), platform::MMSYSERR_NOERROR);
    mixer.SetVolume(0x10001000);
    const Samples sound = Constant(100, 30);
    mixer.Queue(4, sound.data(), 100);
    mixer.CloseDevice();
    EXPECT_TRUE(mixer.IsChannelIdle(4));
    std::uint32_t volume = 0;
    platform::waveOutGetVolume(&volume);
    EXPECT_EQ(volume, 0x40004000u);
    // The same arguments were accepted before; with the device closed, Queue refuses them.
    EXPECT_EQ(mixer.Queue(4, sound.data(), 100), -1);
}

TEST_F(SoundMixerTest, QueueRefusesBadArguments) {
    const Samples sound = Constant(10, 30);
    EXPECT_EQ(mixer.Queue(8, sound.data(), 10), -1);
    EXPECT_EQ(mixer.Queue(-2, sound.data(), 10), -1);
    EXPECT_EQ(mixer.Queue(0, nullptr, 10), -1);
    EXPECT_EQ(mixer.Queue(0, sound.data(), 0), -1);
    EXPECT_EQ(mixer.Queue(-1, sound.data(), 10), 0); // picked
    // A channel number out of range counts as idle.
    EXPECT_TRUE(mixer.IsChannelIdle(8));
}

// With the multimedia timer the buffers are 1378 samples, whatever size the caller passes. Without
// it the window timer takes over with 3400. On the old system line the caller's 1750 is used, with
// the window timer even though a multimedia timer could be had.
TEST(SoundMixerOpen, BufferSizesFollowTheTimerAndTheSystemLine) {
    struct Case {
        TimerMode timers;
        bool oldWindows;
        std::int32_t size;
        bool windowTimer;
    };
    for (const Case& c :
         {Case{TimerMode::Manual, false, 1378, false}, Case{TimerMode::None, false, 3400, true},
          Case{TimerMode::Manual, true, 1750, true}}) {
        HeadlessPlatform platform;
        platform->audio().setTimerMode(c.timers);
        CSoundMixer mixer;
        ASSERT_EQ(mixer.Open(11025, 1750, c.oldWindows), platform::MMSYSERR_NOERROR);
        EXPECT_EQ(mixer.BufferSize(), c.size);
        EXPECT_EQ(mixer.UsesWindowTimer(), c.windowTimer);
    }
}

TEST(SoundMixerOpen, WithoutADeviceOpenAnswersTheDeviceError) {
    HeadlessPlatform platform;
    platform->audio().setDeviceAvailable(false);
    CSoundMixer mixer;
    EXPECT_EQ(mixer.Open(11025, 1750, false), platform::MMSYSERR_NODRIVER);
    EXPECT_FALSE(mixer.IsOpen());
}

TEST(SoundMixerOpen, TheHiddenWindowTimerPlaysWithTheLargerBuffers) {
    HeadlessPlatform platform;
    platform->audio().setTimerMode(TimerMode::None);
    CSoundMixer mixer;
    ASSERT_EQ(mixer.Open(11025, 1750, false), platform::MMSYSERR_NOERROR);
    const Samples sound = Constant(12000, 40);
    mixer.Queue(0, sound.data(), 12000);
    mixer.StartChannel(0);
    // The window's WM_TIMER every 55 ms steps the mixer; the fake clock moves at each empty look.
    int timerMessages = 0;
    // Looks at the queue take the place of a message loop, and the count of 5000 bounds the test
    // if no timer message comes.
    for (int look = 0; look < 5000; ++look) {
        platform::Message message;
        if (platform::PeekMessage(message, {}, 0, 0, platform::Peek::Remove)) {
            timerMessages += message.message == platform::WM_TIMER ? 1 : 0;
            platform::DispatchMessage(message);
        }
    }
    // 12000 samples last 1.09 seconds, about 20 ticks of 55 ms.
    EXPECT_GT(timerMessages, 20);
    const Samples played = platform->audio().played();
    EXPECT_EQ(std::count(played.begin(), played.end(), 40), 12000);
}

TEST(SoundMixerActivation, ReleasingAndReacquiringTheDeviceKeepsPlaying) {
    HeadlessPlatform platform;
    CSoundMixer mixer;
    ASSERT_EQ(mixer.Open(11025, 1750, false), platform::MMSYSERR_NOERROR);
    EXPECT_EQ(platform->audio().timerCount(), 1u);
    mixer.SetActive(false);
    EXPECT_FALSE(mixer.IsOpen());
    EXPECT_EQ(platform->audio().timerCount(), 0u);
    ASSERT_EQ(mixer.SetActive(true), platform::MMSYSERR_NOERROR);
    // One timer again, not two: releasing the device removed the first, and taking it back adds
    // exactly one.
    EXPECT_EQ(platform->audio().timerCount(), 1u);
    const Samples sound = Constant(100, 50);
    mixer.Queue(0, sound.data(), 100);
    mixer.StartChannel(0);
    // No step is needed: the start has already mixed the 100 samples into the first buffers, and
    // 200 ms is long enough to play them.
    platform->advance(200);
    const Samples played = platform->audio().played();
    EXPECT_EQ(std::count(played.begin(), played.end(), 50), 100);
}

} // namespace
