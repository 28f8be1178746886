/*
 * Answers the sound code's questions from the engine's state and preferences, and fetches sound
 * items from module resources. Queries that can fail return false and leave the output argument
 * untouched. Reading an item may open its module first.
 */
#include "engine/engine_sound_host.h"

#include "engine/engine.h"
#include "engine/prefs.h"
#include "resources/res_mgr.h"

#include <array>
#include <vector>

std::int32_t EngineSoundHost::GetSampleRate() {
    return m_engine.GetSampleRate();
}

std::int32_t EngineSoundHost::GetAudioBufferSize() {
    return m_engine.GetAudioBufferSize();
}

bool EngineSoundHost::IsOldWindows() {
    return m_engine.IsWin32s();
}

bool EngineSoundHost::GetOwnVolume(std::int32_t* volume) {
    if (!m_engine.Prefs() || m_engine.Prefs()->m_ownVolume == 0) {
        return false;
    }
    *volume = m_engine.Prefs()->m_volume;
    return true;
}

// Finds the item, reads it whole into memory and hands it to the callback, whose result decides
// success.
bool EngineSoundHost::ReadSoundItem(std::int32_t id, const SoundItemUse& use) {
    // Integer division maps a block of kIdSplit ids to one module: ids from kIdSplit to 2 *
    // kIdSplit - 1 give module 1.
    const std::int32_t module = id / kIdSplit;
    CResMgr* reader = m_engine.GetResMgr(id);
    if (reader == nullptr) {
        return false;
    }
    // Remembers whether this call opens the module, so a failure never closes one that was already
    // open.
    const bool opened = !reader->IsOpen();
    if (opened && m_engine.OpenModule(module, 0) == 0) {
        return false;
    }
    ResEntry* entry = reader->Find(kResTypeSND, id);
    std::vector<std::uint8_t> item(entry != nullptr ? entry->size : 0);
    if (entry != nullptr) {
        entry->readPos = 0;
    }
    // The order matters: the callback runs only after the entry was found and read. A zero-length
    // item skips the read and reaches the callback empty.
    if (entry == nullptr ||
        (!item.empty() &&
         reader->Read(item.data(), entry, static_cast<std::uint32_t>(item.size())) == 0) ||
        !use(item)) {
        if (opened) {
            m_engine.CloseModule(module);
        }
        return false;
    }
    return true;
}

bool EngineSoundHost::GetPrefsFolder(std::string* folder) {
    if (!m_engine.Prefs()) {
        return false;
    }
    std::array<char, 260> buffer{};
    if (m_engine.Prefs()->GetPrefsDir(buffer.data(), static_cast<std::int32_t>(buffer.size())) ==
        0) {
        return false;
    }
    *folder = buffer.data();
    return true;
}

bool EngineSoundHost::PreTranslateMessage(const platform::Message& message) {
    return m_engine.FilterMessage(message);
}
