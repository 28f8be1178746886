/*
 * Plays voice clips and holds the caller in a loop that runs WaitTicks until the sound ends. The
 * class chooses which channel to watch from the result of each start, while the free functions
 * share one remembered channel. The enable switches and that channel live in a single state
 * object, so a change made through one player affects all of them.
 */
#include "kit/voice_player.h"

#include "engine/game_calls.h"

namespace {

// One copy for the whole program, as the activities share the voice.
struct VoiceState {
    bool clipsEnabled{true};
    bool lipSync{false};
    std::int16_t lastChannel{0};
};

// A local static is built on first use, so even a player constructed during program start finds it
// ready.
VoiceState& Voice() {
    static VoiceState state;
    return state;
}

bool IsChannel(std::int16_t channel) {
    return channel >= 1 && channel <= 8;
}

} // namespace

CVoicePlayer::CVoicePlayer() {
    EnableLipSync();
}

void CVoicePlayer::Play(std::int16_t clip, std::int32_t mode) {
    const std::int16_t started = StartClip(clip);
    if (mode == kWaitOrClick) {
        WaitOrInterrupt(WaitChannel(started));
    } else if (mode == kWaitDone) {
        WaitDone(WaitChannel(started));
    }
    // Reset after each clip, so the next StartClip asks for the restore channel again.
    m_channel = m_restoreChannel;
}

std::int16_t CVoicePlayer::StartClip(std::int16_t clip) {
    if (!AreVoiceClipsEnabled()) {
        return m_restoreChannel;
    }
    return PlaySoundOnChannel(clip, m_channel);
}

// A start that gave no channel from 1 to 8 also yields -1: a result of 3 waits on channel 3, a
// result of 0 on any sound.
std::int16_t CVoicePlayer::WaitChannel(std::int16_t started) {
    return AreVoiceClipsEnabled() && IsChannel(started) ? started : -1;
}

std::int16_t CVoicePlayer::WaitOrInterrupt(std::int16_t channel) {
    std::int16_t clicked = 0;
    while (IsSoundPlaying(channel) != 0) {
        // Overwritten on every pass, so the answer reflects the last look; if nothing plays on
        // entry it stays 0.
        clicked = PeekMouseClick(0);
        if (clicked != 0) {
            StopAllSounds();
        }
        WaitTicks(0);
    }
    return clicked;
}

void CVoicePlayer::WaitDone(std::int16_t channel) {
    while (IsSoundPlaying(channel) != 0) {
        WaitTicks(0);
    }
}

std::int16_t CVoicePlayer::SpeakWithAnim(CZebAnim* anim, std::int16_t clip) {
    if (!IsLipSyncEnabled()) {
        Play(clip, kWaitOrClick);
        return 0;
    }
    // Speak gets the address of a local copy, so nothing it writes there changes the player's
    // restore channel.
    std::int16_t channel = m_restoreChannel;
    const std::int16_t list[] = {clip, 0};
    return Speak(anim, 1, 1, &channel, list);
}

void EnableVoiceClips() {
    Voice().clipsEnabled = true;
}

void DisableVoiceClips() {
    Voice().clipsEnabled = false;
}

bool AreVoiceClipsEnabled() {
    return Voice().clipsEnabled;
}

void EnableLipSync() {
    Voice().lipSync = true;
}

bool IsLipSyncEnabled() {
    return Voice().lipSync;
}

std::int16_t PlayVoice(std::int16_t clip) {
    // The previous result is passed back in, which keeps successive clips on one channel.
    Voice().lastChannel = PlaySoundOnChannel(clip, Voice().lastChannel);
    return Voice().lastChannel;
}

std::int16_t WaitVoice(std::int16_t any) {
    while (IsVoicePlaying(any) != 0) {
        WaitTicks(0);
    }
    return 0;
}

std::int16_t IsVoicePlaying(std::int16_t any) {
    if (any != 0) {
        return IsSoundPlaying(-1);
    }
    // No clip yet (channel 0), or none could be started: nothing of ours plays.
    return IsChannel(Voice().lastChannel) ? IsSoundPlaying(Voice().lastChannel) : 0;
}

void ResetVoiceChannel() {
    Voice().lastChannel = 0;
}
