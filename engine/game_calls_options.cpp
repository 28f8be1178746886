// The calls by which the adult options read and replace the engine's preferences.
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/prefs.h"
#include "media/sound_mgr.h"

// No length is passed, so image must have room for all that CopyTo writes.
void CopyPrefsTo(std::uint8_t* image) {
    theEngine->Prefs()->CopyTo(image);
}

// Replaces the preferences in memory; storing them is the separate step SaveUserPrefs.
void CopyPrefsFrom(const std::uint8_t* image) {
    theEngine->Prefs()->CopyFrom(image);
}

std::int16_t SaveUserPrefs() {
    return static_cast<std::int16_t>(theEngine->Prefs()->Save());
}

void UseSystemVolume() {
    // Cleared first, so the flag is already 0 when Open runs. Without a sound manager only the
    // flag changes.
    theEngine->Prefs()->m_ownVolume = 0;
    if (theEngine->Sound()) {
        theEngine->Sound()->Open();
    }
}

std::int16_t GetPreviousModule() {
    return static_cast<std::int16_t>(theEngine->PreviousModule());
}

std::int16_t GetCurrentModule() {
    return static_cast<std::int16_t>(theEngine->CurrentModule());
}

std::int16_t IsWin95Line() {
    return theEngine->IsWin95() ? 1 : 0;
}

std::int16_t ReadGameBlockAt(const char* folder, std::uint8_t* block, std::int16_t length) {
    // The answer of the preferences is passed back, narrowed to 16 bits.
    return static_cast<std::int16_t>(theEngine->Prefs()->ReadGameBlock(folder, block, length));
}

std::int16_t WriteGameBlockAt(const char* folder, const std::uint8_t* block, std::int16_t length) {
    return static_cast<std::int16_t>(theEngine->Prefs()->WriteGameBlock(folder, block, length));
}
