// The engine's answers to what the sound manager asks of it (media/sound_host.h).
#pragma once

#include "media/sound_host.h"

class CZebEngine;

class EngineSoundHost final : public SoundHost {
public:
    explicit EngineSoundHost(CZebEngine& engine) : m_engine(engine) {}

    std::int32_t GetSampleRate() override;
    std::int32_t GetAudioBufferSize() override;
    bool IsOldWindows() override;
    bool GetOwnVolume(std::int32_t* volume) override;
    bool ReadSoundItem(std::int32_t id, const SoundItemUse& use) override;
    bool GetPrefsFolder(std::string* folder) override;
    bool PreTranslateMessage(const platform::Message& message) override;

private:
    // Held by reference, not owned: the engine has to outlive this host. A reference cannot be
    // reseated, so one host answers for the same engine for as long as it exists.
    CZebEngine& m_engine;
};
