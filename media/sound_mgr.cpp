/*
 * Loads sounds by id, keeps them in m_sounds and hands their chunks to the mixer by pointer. Play
 * runs LoadSound, which reads and decodes through the host, and then PlayLoaded, which queues the
 * chunks on a channel. Because the mixer is given pointers into m_sounds, channels are stopped
 * before sounds are freed. Channels 1 to 8 become 0 to 7 for the mixer. IsPlaying also steps the
 * mixer, so SoundWait keeps it running while it polls.
 */
#include "media/sound_mgr.h"

#include "platform/clock.h"
#include "platform/file.h"
#include "platform/messages.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A folder and file name together fit in 260 characters with the terminating zero.
constexpr std::size_t kMaxPath = 259;

bool IsPress(const platform::Message& message) {
    return message.message == platform::WM_LBUTTONDOWN || message.message == platform::WM_KEYDOWN;
}

} // namespace

std::uint32_t VolumeWord(std::int32_t percent) {
    // 50 gives 50 x 65535 / 100 = 32767, or 0x7FFF, and so the word 0x7FFF7FFF.
    const auto level = static_cast<std::uint32_t>(std::clamp(percent, 0, 100)) * 0xFFFFu / 100u;
    return level | level << 16;
}

CSoundMgr::CSoundMgr(SoundHost& host) : m_host(host) {}

CSoundMgr::~CSoundMgr() {
    Close();
}

void CSoundMgr::Close() {
    FreeAll();
    m_mixer.SetActive(false);
    m_open = false;
}

std::int32_t CSoundMgr::Open() {
    if (m_open) {
        // The channels stop with the device before the sounds they play are freed.
        m_mixer.CloseDevice();
        FreeAll();
        m_open = false;
    }
    if (m_mixer.Open(m_host.GetSampleRate(), m_host.GetAudioBufferSize(), m_host.IsOldWindows()) !=
        platform::MMSYSERR_NOERROR) {
        return 0;
    }
    ApplyOwnVolume();
    m_open = true;
    return 1;
}

void CSoundMgr::ApplyOwnVolume() {
    std::int32_t volume = 0;
    if (m_host.GetOwnVolume(&volume)) {
        m_mixer.SetVolume(VolumeWord(volume));
    }
}

void CSoundMgr::SetActive(std::int32_t active) {
    if (!m_open) {
        return;
    }
    if (active == 0) {
        // m_open stays true while the device is released, so the later activation gets past the
        // test above.
        StopAll();
        m_mixer.SetActive(false);
    } else if (m_mixer.SetActive(true) == platform::MMSYSERR_NOERROR) {
        // Releasing the device put the volume found at opening back.
        ApplyOwnVolume();
    }
}

void CSoundMgr::Pump() {
    m_mixer.Step();
}

bool CSoundMgr::LoadSamples(std::int32_t magnitude, SoundChunks& chunks) {
    // The decoder's answer is passed on as the callback's, which tells the host whether the item
    // was usable. The samples are copied into chunks, so nothing refers to the host's bytes
    // afterwards.
    return m_host.ReadSoundItem(magnitude, [this, &chunks](std::span<const std::uint8_t> item) {
        return SamplesOfItem(item, chunks);
    });
}

bool CSoundMgr::SamplesOfItem(std::span<const std::uint8_t> item, SoundChunks& chunks) {
    if (DetectSndForm(item) != SndForm::FileReference) {
        auto decoded = DecodeSndItem(item);
        if (!decoded) {
            return false;
        }
        chunks = std::move(*decoded);
        return true;
    }
    const auto name = SndFileName(item);
    std::string folder;
    // The folder brings its own final backslash, so the two lengths add up to the full path: 250 +
    // 9 characters pass, 250 + 10 do not.
    if (!name || !m_host.GetPrefsFolder(&folder) || folder.size() + name->size() > kMaxPath) {
        return false;
    }
    const auto samples = platform::readWholeFile(folder + *name, kMaxSoundBytes);
    if (!samples) {
        return false;
    }
    chunks = SplitIntoChunks(
        std::span(reinterpret_cast<const std::uint8_t*>(samples->data()), samples->size()));
    return true;
}

// The search compares the signed id, so 5012 and -5012 are separate entries; both read item 5012
// and the negative one is then reversed. A failed load adds nothing, so the next call tries again.
// The pointer stays valid until the sound is freed, as list elements do not move.
LoadedSound* CSoundMgr::LoadSound(std::int32_t id) {
    const auto found = std::find_if(m_sounds.begin(), m_sounds.end(),
                                    [id](const LoadedSound& sound) { return sound.id == id; });
    if (found != m_sounds.end()) {
        return &*found;
    }
    LoadedSound sound;
    sound.id = static_cast<std::int16_t>(id);
    if (!LoadSamples(std::abs(id), sound.chunks)) {
        return nullptr;
    }
    if (id < 0) {
        ReverseSamples(sound.chunks);
    }
    for (const SoundChunk& chunk : sound.chunks) {
        sound.totalLength += static_cast<std::int32_t>(chunk.size());
    }
    m_sounds.push_back(std::move(sound));
    return &m_sounds.back();
}

void CSoundMgr::Preload(std::int32_t id) {
    LoadSound(id);
}

std::int32_t CSoundMgr::Play(std::int32_t id, std::int32_t channel) {
    if (!m_open) {
        return -1;
    }
    if (channel < 1 || channel > kMixChannelCount) {
        channel = m_mixer.PickChannel() + 1;
    }
    if (LoadedSound* sound = LoadSound(id)) {
        PlayLoaded(*sound, channel);
        if (m_startListener) {
            m_startListener(id, channel);
        }
    }
    // When nothing was queued (the sound cannot be loaded or holds no samples, or the device is
    // released), the channel is idle: give the pick's claim back so it can be picked again.
    m_mixer.ReleaseClaim(static_cast<std::int16_t>(channel - 1));
    return channel;
}

std::int32_t CSoundMgr::PlayLoaded(LoadedSound& sound, std::int32_t channel) {
    const auto index = static_cast<std::int16_t>(channel - 1);
    // The channel is paused while the chunks go in and started only once all of them are queued.
    m_mixer.PauseChannel(index);
    for (const SoundChunk& chunk : sound.chunks) {
        m_mixer.Queue(index, chunk.data(), static_cast<std::int32_t>(chunk.size()));
    }
    m_mixer.StartChannel(index);
    return channel;
}

void CSoundMgr::StopChannel(std::int32_t channel) {
    if (channel == -1) {
        StopAll();
    } else if (channel >= 1 && channel <= kMixChannelCount) {
        // Stopping one channel frees no sound, since another channel may be playing the same one.
        m_mixer.StopChannel(static_cast<std::int16_t>(channel - 1));
    }
}

void CSoundMgr::StopAll() {
    if (!m_open) {
        return;
    }
    m_mixer.StopAll();
    FreeSounds(true);
}

void CSoundMgr::FreeAll() {
    m_mixer.StopAll();
    FreeSounds(false);
}

void CSoundMgr::FreeSounds(bool onlyFreeOnStop) {
    m_sounds.remove_if(
        [onlyFreeOnStop](const LoadedSound& sound) { return !onlyFreeOnStop || sound.freeOnStop; });
}

std::int32_t CSoundMgr::IsPlaying(std::int32_t channel) {
    if (!m_open) {
        return 0;
    }
    // The step comes before the test, so the answer reflects the mixer's present state and a
    // polling loop keeps the mixer running.
    Pump();
    if (channel == -1) {
        return m_mixer.AllIdle() ? 0 : 1;
    }
    if (channel < 1 || channel > kMixChannelCount) {
        return 0;
    }
    return m_mixer.IsChannelIdle(static_cast<std::int16_t>(channel - 1)) ? 0 : 1;
}

std::uint32_t CSoundMgr::PlayTimeLeftMs(std::int32_t channel) {
    const std::int32_t rate = m_host.GetSampleRate();
    if (!m_open || rate <= 0) {
        return 0;
    }
    const auto mixerChannel =
        static_cast<std::int16_t>(channel >= 1 && channel <= kMixChannelCount ? channel - 1 : -1);
    // The device holds every output buffer, and a channel counts as playing for two empty
    // refills after its last sample.
    const std::int64_t held = std::int64_t{kMixBufferCount + 2} * m_mixer.BufferSize();
    const std::int64_t bytes = m_mixer.QueuedBytes(mixerChannel) + held;
    // A sample is one byte, so bytes / rate is seconds: 22050 bytes at 11025 give 2000 ms plus one
    // timer period. The product needs 64 bits, as 10240000 bytes x 1000 exceeds 32.
    return static_cast<std::uint32_t>(bytes * 1000 / rate + kMixTimerPeriodMs);
}

// m_dueMs is computed from m_leftMs, which is declared before it and so initialised first; the
// order of those members matters.
SoundWait::SoundWait(CSoundMgr& sounds, std::int32_t channel)
    : m_sounds(sounds), m_channel(channel), m_leftMs(sounds.PlayTimeLeftMs(channel)),
      m_dueMs(platform::timeGetTime() + m_leftMs) {}

bool SoundWait::StillPlaying() {
    if (m_sounds.IsPlaying(m_channel) == 0) {
        return false;
    }
    // While the device plays or more sound is queued, the time left changes and the bound moves
    // out to cover it (also after a long pass of the caller's own work); a stalled device leaves
    // it as it was.
    const std::uint32_t now = platform::timeGetTime();
    const std::uint32_t left = m_sounds.PlayTimeLeftMs(m_channel);
    // The bound only moves later. With 500 ms left at time 1000 it is 1500; if 400 are left at
    // 1200, it becomes 1600. If 500 are still left at 1200, the bound stays at 1500 and the wait
    // ends then.
    if (left != m_leftMs && platform::TimeReached(now + left, m_dueMs)) {
        m_dueMs = now + left;
    }
    m_leftMs = left;
    return !platform::TimeReached(now, m_dueMs);
}

std::int32_t CSoundMgr::PlayAndWait(std::int32_t id, std::int32_t percent) {
    StopAll();
    // This volume stays in force after the call; nothing here puts the earlier one back.
    if (m_mixer.SetVolume(VolumeWord(percent)) != platform::MMSYSERR_NOERROR) {
        return -1;
    }
    const std::int32_t channel = Play(id, -1);
    if (channel == -1) {
        return -1;
    }
    SoundWait wait(*this, channel);
    while (wait.StillPlaying()) {
        platform::Message message;
        if (!platform::PeekMessage(message, platform::kNoWindow, 0, 0, platform::Peek::Remove)) {
            continue;
        }
        if (message.message == platform::WM_QUIT) {
            // Leave the quit request for the run loop.
            platform::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        if (!m_host.PreTranslateMessage(message)) {
            platform::TranslateMessage(message);
            platform::DispatchMessage(message);
        }
        // Tested after dispatch, so the press takes its usual effect first. It ends only the wait;
        // the channel is not stopped here.
        if (IsPress(message)) {
            break;
        }
    }
    return channel;
}
