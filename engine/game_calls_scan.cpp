/*
 * Fills the scan list for the game and switches scanning off and on around other activity. Targets
 * of each kind go through AddTarget, which sets the common flags and gives the list ownership. Two
 * separate flags remember who turned scanning off: one serves ScanPause and ScanResume, the other
 * AllowScanning together with the engine's suspended state. The module is told through
 * NotifyModule after each switch.
 */
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/module_procs.h"
#include "engine/prefs.h"
#include "engine/scan_list.h"
#include "media/sprite_cache.h"

#include <memory>

namespace {

// Scanning was on when AllowScanning(0) turned it off.
std::int32_t g_scanWasOn = 0;
// ScanPause turned scanning off; ScanResume turns it back on.
std::int32_t g_scanPaused = 0;

CScanList& Scan() {
    return *theEngine->Scanning();
}

// Answers 0 with or without a Notify procedure, so ScanPause and ScanResume answer 0 on each of
// their paths.
std::int16_t NotifyModule(std::int16_t event) {
    const ModuleProcs* procs = theEngine->CurrentModuleProcs();
    if (procs != nullptr && procs->Notify != nullptr) {
        procs->Notify(event);
    }
    return 0;
}


std::int16_t AddTarget(std::unique_ptr<CScanTarget> target, std::int16_t slot,
                       std::int16_t eraseFirst, std::int16_t enabled) {
    // Both flags are set before the move below, after which target is empty.
    target->m_clearFirst = eraseFirst;
    target->m_enabled = enabled;
    return static_cast<std::int16_t>(Scan().Add(std::move(target), slot));
}

} // namespace

std::int16_t IsScanning() {
    return Scan().IsOn() != 0 ? 1 : 0;
}

void ScanClearTargets() {
    Scan().RemoveAll();
}

std::int16_t ScanAddAnim(std::int16_t slot, CZebAnim* anim, std::int16_t dx, std::int16_t dy,
                         std::int16_t eraseFirst, std::int16_t enabled) {
    // No animation, no target: the list is left as it was.
    if (anim == nullptr) {
        return 0;
    }
    return AddTarget(std::make_unique<CScanObjectTarget>(anim, dx, dy), slot, eraseFirst, enabled);
}

std::int16_t ScanAddPoint(std::int16_t slot, std::int16_t x, std::int16_t y,
                          std::int16_t eraseFirst, std::int16_t enabled) {
    return AddTarget(std::make_unique<CScanPointTarget>(POINT{x, y}), slot, eraseFirst, enabled);
}

std::int16_t ScanAddSpot(std::int16_t slot, std::int16_t spot, std::int16_t dx, std::int16_t dy,
                         std::int16_t eraseFirst, std::int16_t enabled) {
    return AddTarget(std::make_unique<CScanSpotTarget>(theEngine->MapResId(spot), dx, dy), slot,
                     eraseFirst, enabled);
}

void ScanSetHighlight(std::int16_t image, std::int16_t dx, std::int16_t dy) {
    CSpriteCache& cache = *theEngine->SpriteCache();
    CSprite* picture = cache.Get(theEngine->MapResId(image), true);
    if (picture == nullptr) {
        // The fallback picture is id 1, used without mapping.
        picture = cache.Get(1, true);
    }
    Scan().SetHighlight(picture, dx, dy);
}

std::int16_t ScanPause() {
    const bool prefsOn = theEngine->Prefs() && theEngine->Prefs()->m_scanningOn != 0;
    // A second pause in a row stops here, since scanning is already off, and leaves the pause flag
    // set for ScanResume.
    if (!prefsOn || theEngine->IsScanSuspended() || Scan().IsOn() == 0) {
        return 0;
    }
    Scan().SetOn(0);
    g_scanPaused = 1;
    return NotifyModule(kNotifyScanOff);
}

std::int16_t ScanResume() {
    // Without an earlier pause there is nothing to turn back on.
    if (g_scanPaused == 0) {
        return 0;
    }
    Scan().SetOn(1);
    g_scanPaused = 0;
    return NotifyModule(kNotifyScanOn);
}

void AllowScanning(std::int16_t allow) {
    CZebEngine& engine = *theEngine;
    if (allow == 0) {
        // Calling with 0 twice is harmless to the memory of the earlier state: the second call
        // finds scanning off and leaves g_scanWasOn at 1, so a later allow still turns it on.
        if (Scan().IsOn() != 0) {
            g_scanWasOn = 1;
            Scan().SetOn(0);
            NotifyModule(kNotifyScanOff);
        }
        engine.SuspendScan(true);
        return;
    }
    // If scanning was off before it was suspended, only the suspension is lifted. In both
    // directions the module is notified before the suspended state changes.
    if (engine.IsScanSuspended()) {
        if (g_scanWasOn != 0) {
            Scan().SetOn(1);
            NotifyModule(kNotifyScanOn);
        }
        engine.SuspendScan(false);
        g_scanWasOn = 0;
    }
}
