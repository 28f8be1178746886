// Voice clips: play a spoken clip and wait for it, letting a click cut it short or not.
//
// CVoicePlayer plays a clip and waits on the channel the clip went to, so a sound that keeps
// playing elsewhere (a looping background) does not hold the wait. The flat calls PlayVoice,
// WaitVoice and IsVoicePlaying keep every clip on one remembered channel, where later clips
// queue behind earlier ones, so voice clips never overlap.
#pragma once

#include <cstdint>

class CZebAnim;

class CVoicePlayer {
public:
    // How Play waits for its clip.
    enum Mode : std::int32_t {
        kWaitOrClick = 0, // until the clip ends or a click silences it
        kWaitDone = 1,    // until the clip ends
        kNoWait = 2,
    };

    // Turns lip-sync on for every later clip (EnableLipSync).
    CVoicePlayer();

    // Starts the clip and waits as mode says (any other mode: no wait).
    void Play(std::int16_t clip, std::int32_t mode);
    // Plays the clip on the player's channel (0: the mixer picks) when voice clips are enabled
    // and answers the channel used; otherwise plays nothing and answers the restore channel.
    std::int16_t StartClip(std::int16_t clip);
    // Runs the idle pump while channel plays (-1: any channel). A left click that waits stops
    // every sound and stays queued for the module; answers whether the last look found one.
    std::int16_t WaitOrInterrupt(std::int16_t channel = -1);
    // Runs the idle pump while channel plays (-1: any channel).
    void WaitDone(std::int16_t channel = -1);
    // With lip-sync on, speaks the clip moving anim's mouth (Speak), a click cutting it short
    // and taken out of the queue, and answers 1 when a click cut it short; with lip-sync off,
    // Play in mode 0 and 0.
    std::int16_t SpeakWithAnim(CZebAnim* anim, std::int16_t clip);

    std::int16_t GetChannel() const { return m_channel; }

private:
    // The channel a wait for the clip started on `started` watches: that channel when a clip
    // was played, every channel when voice clips are off (the pause still lasts while other
    // sounds play).
    static std::int16_t WaitChannel(std::int16_t started);

    std::int16_t m_channel{0};
    std::int16_t m_restoreChannel{0};
};

// Voice clips on or off for CVoicePlayer (on at start). PlayVoice ignores it.
void EnableVoiceClips();
void DisableVoiceClips();
bool AreVoiceClipsEnabled();
// Lip-sync for the players' speech; every CVoicePlayer turns it on, nothing turns it off.
void EnableLipSync();
bool IsLipSyncEnabled();

// Plays the clip on the channel of the last voice clip (the first on one the mixer picks),
// after the clips still queued there; answers that channel, which it remembers.
std::int16_t PlayVoice(std::int16_t clip);
// Runs the idle pump while the last voice clip's channel plays (any != 0: while any channel
// plays). Answers 0. Before any PlayVoice it returns at once.
std::int16_t WaitVoice(std::int16_t any);
// 1 while the last voice clip's channel plays (any != 0: while any channel plays), else 0.
std::int16_t IsVoicePlaying(std::int16_t any);
// Forgets the last voice channel (the next clip goes to one the mixer picks).
void ResetVoiceChannel();
