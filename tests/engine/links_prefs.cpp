// Least bodies for members that other rooms declare but have not defined yet, so the engine
// tests link. Kept in a static library linked last: the linker takes a file from it only while
// its symbols are still missing, so each file drops out once the real definitions land.
#include "engine/engine.h"

// Preferences: the defaults (everything allowed, entry sound on).
void CZebEngine::FindLauncher() {}
void CZebEngine::CreatePrefs() {}
void CZebEngine::SetDefaultPrefs() {}
void CZebEngine::LoadPrefs() {}
void CZebEngine::SavePrefs() {}
void CZebEngine::ReloadGameBlock() {}
bool CZebEngine::PrefsAllowExit() const {
    return true;
}
bool CZebEngine::PrefsAllowPrint() const {
    return true;
}
bool CZebEngine::PrefsMiddleButton() const {
    return true;
}
bool CZebEngine::PrefsEntrySound() const {
    return true;
}
void CZebEngine::PrefsDeleter::operator()(CPrefs*) const {}
