/*
 * Defines the module's shared pointers and its two mode values. The pointers are open to direct
 * use, while the modes are reached only through their get and set functions, which store a value
 * unchecked.
 */
#include "activities/numberline/module_state.h"

CNumberLine* g_numberLine = nullptr;
CTargetPool* g_targetPool = nullptr;
CTargetTag* g_targetTag = nullptr;
CNumberEntryPanel* g_entryPanel = nullptr;
CPlayerPiece* g_pieces[2] = {nullptr, nullptr};
CPlayerPiece* g_currentPiece = nullptr;
CVoicePlayer* g_voice = nullptr;
std::int16_t g_savedAnimDelay = 0;

namespace {

std::int32_t theGameMode = kFreePlay;
std::int16_t theModeIndex = kGoToMode;

} // namespace

std::int32_t CurrentGameMode() {
    return theGameMode;
}

void SetCurrentGameMode(std::int32_t mode) {
    theGameMode = mode;
}

std::int16_t CurrentModeIndex() {
    return theModeIndex;
}

void SetCurrentModeIndex(std::int16_t mode) {
    theModeIndex = mode;
}
