// What the sound manager needs from the engine: the device settings, the volume the preferences
// ask for, sound items from the resource files and the user's preferences folder. The engine
// implements it; tests use a small fake.
#pragma once

#include "platform/messages.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>

using SoundItemUse = std::function<bool(std::span<const std::uint8_t> item)>;

class SoundHost {
public:
    virtual ~SoundHost() = default;

    // Samples per second of the output (11025 for this game).
    virtual std::int32_t GetSampleRate() = 0;
    // The buffer figure used on the old-Windows line (1750).
    virtual std::int32_t GetAudioBufferSize() = 0;
    // The program runs on the old-Windows line (never on Linux).
    virtual bool IsOldWindows() = 0;
    // The volume (0..100) when the preferences ask for a volume of their own; false when they
    // leave the volume alone.
    virtual bool GetOwnVolume(std::int32_t* volume) = 0;
    // Hands the whole SND item of a full sound id (module x 1000 + number) to `use`, which
    // answers whether it could make a sound of it. The module's resource file is opened when it
    // is not open yet, and closed again when the item cannot be read or `use` refuses it. False
    // when the file cannot be opened, holds no such item, the read fails or `use` refuses.
    virtual bool ReadSoundItem(std::int32_t id, const SoundItemUse& use) = 0;
    // The current user's preferences folder with its final backslash; false when there is none.
    virtual bool GetPrefsFolder(std::string* folder) = 0;
    // Offers a message taken while a sound is waited for to the application's message filter;
    // true when the filter consumed it.
    virtual bool PreTranslateMessage(const platform::Message& message) = 0;
};
