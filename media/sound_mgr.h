#pragma once

#include <cstdint>

// The sound manager: loads SND items and plays them on the eight channels of the software
// mixer. Channels are numbered 1 to 8; -1 means any (Play) or all (StopChannel, IsPlaying).
//
// Stand-in: the device is never opened, so the program runs silent as it does when the
// device cannot be opened: Play answers -1, IsPlaying 0, stops do nothing.
class CSoundMgr {
public:
    // Opens the mixer at the engine's sample rate. Answers 1, or 0 when the device cannot be
    // opened (the manager stays closed).
    std::int32_t Open();
    // Program deactivated (0) or activated (1).
    void SetActive(std::int32_t active);
    // One mixer step on the user-interface thread.
    void Pump();
    // Loads and queues sound id (a mapped id; negative plays backwards) on channel 1..8, any
    // other value picks a free one. Answers the channel, -1 when closed.
    std::int32_t Play(std::int32_t id, std::int32_t channel);
    // Loads a sound ahead of playing it.
    void Preload(std::int32_t id);
    // -1 stops all, 1..8 that channel.
    void StopChannel(std::int32_t channel);
    // Stops every channel and frees the sounds loaded to be freed on stop.
    void StopAll();
    // Stops every channel and frees every loaded sound.
    void FreeAll();
    // Whether channel 1..8 (or any, for -1) plays. 0 when closed.
    std::int32_t IsPlaying(std::int32_t channel);
    bool IsOpen() const { return m_open; }

private:
    bool m_open{false};
};
