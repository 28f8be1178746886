/*
 * Reads resource items, string lists, preference flags and random numbers for the game. An item
 * read takes one path: FindItem maps the id and finds the entry, and ReadGameItem reads the whole
 * item into a vector. LoadResItem copies that vector into a heap block the caller owns, while the
 * string-list calls use it as a temporary. An item that is not there and a read given up at the
 * disc prompt both come out as empty bytes.
 */
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/game_items.h"
#include "engine/prefs.h"
#include "media/sound_mgr.h"
#include "platform/random.h"
#include "resources/res_mgr.h"
#include "resources/string_list.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

// The entry of the item, or null when its module's file has none.
ResEntry* FindItem(std::int32_t type, std::int16_t id, CResMgr** reader) {
    // The mapped id both picks the manager and is the key searched for in it.
    const std::int32_t mapped = theEngine->MapResId(id);
    *reader = theEngine->GetResMgr(mapped);
    return *reader != nullptr ? (*reader)->Find(type, mapped) : nullptr;
}

} // namespace

std::vector<std::uint8_t> ReadGameItem(std::int32_t type, std::int16_t id) {
    CResMgr* reader = nullptr;
    ResEntry* entry = FindItem(type, id, &reader);
    if (entry == nullptr) {
        return {};
    }
    std::vector<std::uint8_t> bytes(entry->size);
    for (;;) {
        // A failed attempt may have moved the read position, so each attempt starts again at 0. An
        // empty item counts as read without calling Read.
        entry->readPos = 0;
        if (bytes.empty() || reader->Read(bytes.data(), entry, bytes.size()) == 1) {
            return bytes;
        }
        // A nonzero answer gives up; 0 tries the read again.
        if (theEngine->PromptInsertDisc() != 0) {
            return {};
        }
    }
}

std::int16_t ResItemExists(std::int32_t type, std::int16_t id) {
    CResMgr* reader = nullptr;
    return FindItem(type, id, &reader) != nullptr ? 1 : 0;
}

std::uint8_t* LoadResItem(std::int32_t type, std::int16_t id, std::uint32_t* size) {
    if (theEngine->Sound()) {
        theEngine->Sound()->Pump();
    }
    const std::vector<std::uint8_t> bytes = ReadGameItem(type, id);
    // The block is one zeroed byte longer than the item: 5 bytes give a block of 6 and a size of
    // 5. A missing item still gives a valid block of one zero byte, to be released with
    // FreeResItem.
    auto* block = new std::uint8_t[bytes.size() + 1]();
    std::copy(bytes.begin(), bytes.end(), block);
    if (size != nullptr) {
        *size = static_cast<std::uint32_t>(bytes.size());
    }
    return block;
}

void FreeResItem(std::uint8_t* block) {
    delete[] block;
}

std::uint16_t GetStringListCount(std::int16_t id) {
    return StringListCount(ReadGameItem(kResTypeIST, id));
}

void GetStringListItem(char* buffer, std::size_t bufferSize, std::int16_t id, std::uint16_t k) {
    if (buffer == nullptr || bufferSize == 0) {
        return;
    }
    CopyStringListItem(ReadGameItem(kResTypeIST, id), k, std::span<char>(buffer, bufferSize));
}

std::int16_t IsPrintingAllowed() {
    return static_cast<std::int16_t>(theEngine->Prefs()->m_printingAllowed);
}
std::int16_t IsColorPrinting() {
    return static_cast<std::int16_t>(theEngine->Prefs()->m_colorPrinting);
}
std::int16_t IsExitAllowed() {
    return static_cast<std::int16_t>(theEngine->Prefs()->m_exitAllowed);
}
std::int16_t IsSavingAllowed() {
    return static_cast<std::int16_t>(theEngine->Prefs()->m_savingAllowed);
}
std::int16_t IsUserSelfAddAllowed() {
    return static_cast<std::int16_t>(theEngine->Prefs()->m_selfAddUsers);
}

std::int16_t Random(std::int16_t n) {
    // Zero would divide by zero. For n = 6, a draw of 20 gives 2.
    if (n == 0) {
        return 0;
    }
    return static_cast<std::int16_t>(platform::Random() % n);
}
