// The sound manager: turns sound ids into playing sound.
//
// It loads SND items into memory once (see sound_item.h for the stored forms), keeps them in a
// list, reverses a sound whose id is negative (the reversed copy is a sound of its own), and
// queues the loaded chunks on the mixer's channels. Channels are numbered 1 to 8 here; -1 means
// any (Play) or all (StopChannel, IsPlaying). It opens and closes the device with the engine,
// sets the volume from the preferences and gives the device up while the program is inactive.
// Everything runs on the user-interface thread.
#pragma once

#include "media/sound_host.h"
#include "media/sound_item.h"
#include "media/sound_mixer.h"

#include <cstdint>
#include <functional>
#include <list>
#include <utility>

// One loaded sound.
struct LoadedSound {
    std::int16_t id{0}; // the full id, negative for the reversed copy
    SoundChunks chunks;
    std::int32_t totalLength{0};
    // StopAll frees the sound; the speech call clears it for the clips it keeps.
    bool freeOnStop{true};
};

class CSoundMgr {
public:
    explicit CSoundMgr(SoundHost& host);
    // Frees every sound and closes the device.
    ~CSoundMgr();
    // The same, at the engine's shutdown; Open may follow.
    void Close();
    CSoundMgr(const CSoundMgr&) = delete;
    CSoundMgr& operator=(const CSoundMgr&) = delete;

    // Opens the mixer at the host's sample rate (closing it and freeing every sound first when
    // it is open) and sets the volume the preferences ask for. Answers 1, or 0 when the device
    // cannot be opened: the manager stays closed and the program runs silent.
    std::int32_t Open();
    // Program deactivated (0: stops all sounds and releases the device, which puts back the
    // volume found at opening) or activated (1: takes the device again at the preferences'
    // volume).
    void SetActive(std::int32_t active);
    // One mixer step on the user-interface thread.
    void Pump();

    // The loaded sound of this exact id, loading it when needed; null when it cannot be loaded.
    LoadedSound* LoadSound(std::int32_t id);
    void Preload(std::int32_t id);
    // Plays sound id on channel 1..8 (any other value picks one), after whatever the channel
    // still plays. Answers the channel, also when the sound cannot be loaded (the channel is
    // then idle and left unclaimed); -1 when closed.
    std::int32_t Play(std::int32_t id, std::int32_t channel);
    // Queues every chunk of the sound on channel 1..8 and starts it; answers the channel.
    std::int32_t PlayLoaded(LoadedSound& sound, std::int32_t channel);
    // -1 stops all (StopAll), 1..8 that channel; other values do nothing.
    void StopChannel(std::int32_t channel);
    // When open: stops every channel, then frees the sounds marked free-on-stop.
    void StopAll();
    // Stops every channel, then frees every sound (module exit, shutdown, reopening).
    void FreeAll();
    // Whether channel 1..8 (any, for -1) plays, after one pump step; 0 when closed or for
    // another channel.
    std::int32_t IsPlaying(std::int32_t channel);
    // How long channel 1..8 (for -1 the longest of all) can go on sounding, in milliseconds:
    // what it still has queued plus what the device and the mixer's idle refills hold. A wait
    // for a channel ends by then even when the channel is stuck. 0 when closed.
    std::uint32_t PlayTimeLeftMs(std::int32_t channel);
    // Stops all sounds, sets the volume to percent (0..100) and plays sound id on a picked
    // channel, handling window messages until it ends or a left click or key press comes (which
    // is then handled as usual). Answers the channel, or -1 when nothing played.
    std::int32_t PlayAndWait(std::int32_t id, std::int32_t percent);

    // Told of each sound Play starts: its full id (negative for a reversed sound) and its
    // channel 1..8. Tests hear through it what the program said; empty removes it.
    using StartListener = std::function<void(std::int32_t id, std::int32_t channel)>;
    void SetStartListener(StartListener listener) { m_startListener = std::move(listener); }

    bool IsOpen() const { return m_open; }
    const std::list<LoadedSound>& Sounds() const { return m_sounds; }
    CSoundMixer& Mixer() { return m_mixer; }

private:
    bool LoadSamples(std::int32_t magnitude, SoundChunks& chunks);
    bool SamplesOfItem(std::span<const std::uint8_t> item, SoundChunks& chunks);
    void FreeSounds(bool onlyFreeOnStop);
    // Sets the volume the preferences ask for, when they ask for one.
    void ApplyOwnVolume();

    SoundHost& m_host;
    CSoundMixer m_mixer;
    bool m_open{false};
    std::list<LoadedSound> m_sounds; // oldest first; records stay put while others come and go
    StartListener m_startListener;
};

// A wait for channel 1..8 (-1: every channel) to fall silent, bounded by how long the channel
// could still sound (CSoundMgr::PlayTimeLeftMs). The bound moves out whenever that time changes:
// as the device plays, and when more sound is queued meanwhile (a module's Idle may start some).
// Sound that stays queued because the device has stopped playing moves nothing, so a stuck
// device cannot hold the wait for ever.
class SoundWait {
public:
    SoundWait(CSoundMgr& sounds, std::int32_t channel);
    // Whether to wait on: the channel still plays (one pump step, as IsPlaying) and its time has
    // not run out.
    bool StillPlaying();

private:
    CSoundMgr& m_sounds;
    std::int32_t m_channel;
    std::uint32_t m_leftMs;
    std::uint32_t m_dueMs;
};

// The volume word for a percentage (clamped to 0..100): the level in both halves.
std::uint32_t VolumeWord(std::int32_t percent);
