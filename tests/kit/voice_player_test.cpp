// Voice clips on a running engine with the headless sound device: one remembered channel where
// clips queue, the player's waits on its own channel, clicks that silence a clip, and disabled
// clips.
#include "kit/voice_player.h"

#include "engine/game_calls.h"
#include "engine/test_engine.h"
#include "platform/message_queue.h"

#include <gtest/gtest.h>

namespace {

using enginetest::EngineFixture;
using enginetest::SolidSound;

// A channel plays until its last sample has been mixed, about half a second of buffers ahead of
// the sound's end: the short clip plays for some 30 ticks, the long one for some 270.
constexpr std::int16_t kShortClip = 1500; // 1 s
constexpr std::int16_t kLongClip = 1501;  // 5 s
constexpr std::uint32_t kShortTicks = 25;
constexpr std::uint32_t kLongerThanShort = 150;

class VoicePlayerTest : public EngineFixture {
protected:
    VoicePlayerTest() {
        enginetest::WriteModuleFile(m_home.ProgramFolder(), 1, {},
                                    {SolidSound(kShortClip, 11025, 150),
                                     SolidSound(kLongClip, 55125, 150)});
        Start();
        m_engine->SetStageView(m_window);
        ResetVoiceChannel();
        EnableVoiceClips();
    }
    ~VoicePlayerTest() override { EnableVoiceClips(); }

    void PostClick(int x, int y) {
        platform::PostMessage(m_window, platform::WM_LBUTTONDOWN, 0, platform::MakePointParam(x, y));
        platform::PostMessage(m_window, platform::WM_LBUTTONUP, 0, platform::MakePointParam(x, y));
    }

    // Ticks that a call took.
    template <typename F> std::uint32_t TicksOf(F&& call) {
        const std::uint32_t start = GetTicks();
        call();
        return GetTicks() - start;
    }
};

TEST_F(VoicePlayerTest, VoiceClipsQueueOnOneChannel) {
    // Nothing played yet: channel 0 counts as idle.
    EXPECT_EQ(IsVoicePlaying(0), 0);
    EXPECT_EQ(TicksOf([] { WaitVoice(0); }), 0u);

    const std::int16_t first = PlayVoice(kShortClip);
    const std::int16_t second = PlayVoice(kShortClip);
    ASSERT_GE(first, 1);
    ASSERT_LE(first, 8);
    EXPECT_EQ(second, first);
    EXPECT_EQ(IsVoicePlaying(0), 1);
    // The second clip starts after the first: the wait lasts both.
    EXPECT_GE(TicksOf([] { WaitVoice(0); }), 2 * kShortTicks);
    EXPECT_EQ(IsVoicePlaying(0), 0);
}

TEST_F(VoicePlayerTest, WaitingForAllLastsWhileAnyChannelPlays) {
    PlayVoice(kShortClip);
    PlaySoundOnChannel(kShortClip, 7);
    PlaySoundOnChannel(kShortClip, 7);
    EXPECT_EQ(IsVoicePlaying(1), 1);
    EXPECT_GE(TicksOf([] { WaitVoice(1); }), 2 * kShortTicks);
    EXPECT_EQ(IsSoundPlaying(-1), 0);
}

TEST_F(VoicePlayerTest, PlayWaitsForItsOwnClipOnly) {
    CVoicePlayer player;
    EXPECT_TRUE(IsLipSyncEnabled());
    // A long sound elsewhere (a background that might loop) does not hold the wait.
    PlaySoundOnChannel(kLongClip, 8);
    const std::uint32_t ticks = TicksOf([&] { player.Play(kShortClip, CVoicePlayer::kWaitDone); });
    EXPECT_GE(ticks, kShortTicks);
    EXPECT_LT(ticks, kLongerThanShort);
    EXPECT_EQ(IsSoundPlaying(8), 1);
    EXPECT_EQ(player.GetChannel(), 0);

    // No wait at all: the clip still sounds.
    player.Play(kShortClip, CVoicePlayer::kNoWait);
    EXPECT_EQ(IsSoundPlaying(-1), 1);
    StopAllSounds();
}

TEST_F(VoicePlayerTest, DisabledClipsPlayNothingAndStillWaitForOtherSounds) {
    CVoicePlayer player;
    DisableVoiceClips();
    EXPECT_EQ(player.StartClip(kLongClip), 0);
    PlaySoundOnChannel(kShortClip, 3);
    EXPECT_EQ(IsSoundPlaying(3), 1);
    const std::uint32_t ticks = TicksOf([&] { player.Play(kLongClip, CVoicePlayer::kWaitDone); });
    // The pause lasts while the other sound plays, not as long as the clip would have.
    EXPECT_GE(ticks, kShortTicks);
    EXPECT_LT(ticks, kLongerThanShort);
    EXPECT_EQ(IsSoundPlaying(-1), 0);
    // PlayVoice ignores the switch.
    EXPECT_GE(PlayVoice(kShortClip), 1);
    EXPECT_EQ(IsVoicePlaying(0), 1);
    WaitVoice(0);
}

TEST_F(VoicePlayerTest, AClickSilencesTheClipAndStaysQueued) {
    CVoicePlayer player;
    PostClick(123, 45);
    const std::uint32_t ticks =
        TicksOf([&] { player.Play(kLongClip, CVoicePlayer::kWaitOrClick); });
    EXPECT_LT(ticks, kShortTicks);
    EXPECT_EQ(IsSoundPlaying(-1), 0);
    // The click is left queued for the module's click handling.
    EXPECT_EQ(PeekMouseClick(1), 1);
    EXPECT_EQ(PeekMouseClick(0), 0);

    // Without a click the wait lasts the clip.
    EXPECT_GE(TicksOf([&] { player.Play(kShortClip, CVoicePlayer::kWaitOrClick); }), kShortTicks);
}

} // namespace

namespace {

TEST_F(VoicePlayerTest, SpeechCutShortByAClickTakesTheClick) {
    CVoicePlayer player;
    ASSERT_TRUE(IsLipSyncEnabled());
    // Speech drops the input waiting before it: the click comes while it speaks.
    bool clicked = false;
    m_engine->m_hooks[1].idle = [&] {
        if (!clicked) {
            clicked = true;
            PostClick(200, 100);
        }
    };
    const std::uint32_t ticks =
        TicksOf([&] { EXPECT_EQ(player.SpeakWithAnim(nullptr, kLongClip), 1); });
    EXPECT_TRUE(clicked);
    EXPECT_LT(ticks, kShortTicks);
    // Unlike a clip played in mode 0, speech takes the click that cut it short.
    EXPECT_EQ(PeekMouseClick(0), 0);

    EXPECT_EQ(player.SpeakWithAnim(nullptr, kShortClip), 0);
}

} // namespace
