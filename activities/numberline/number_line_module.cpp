/*
 * Connects the number line activity to the engine's module callbacks: MakeNumberLineRecord hands
 * over a table of functions, and these work through the one object behind g_activity. Init has to
 * run first, since it creates that object and the key and click handlers use it unchecked. Input
 * that was acted on ends in a shared refresh of scan targets and pieces. Exit takes the global
 * objects down and puts back the animation delay that Init saved.
 */
#include "activities/numberline/number_line_module.h"

#include "activities/numberline/module_state.h"
#include "activities/numberline/number_entry_panel.h"
#include "activities/numberline/number_line_activity.h"
#include "activities/numberline/number_line_controls.h"
#include "activities/numberline/piece.h"
#include "activities/numberline/piece_host.h"
#include "activities/numberline/round_scoreboard.h"
#include "activities/numberline/target_pool.h"
#include "engine/game_calls.h"
#include "engine/spot_calls.h"
#include "kit/sprite_actor.h"
#include "kit/voice_player.h"

namespace {

void NumberLineInit() {
    // The line's objects queue their own holds; moves and pictures show at once.
    g_savedAnimDelay = GetAnimDelay();
    SetAnimDelay(0);
    // The module shows its own back button.
    ShowExitButton(0);
    // Everything is built between this hold and its release, and scan targets are registered only
    // once Setup has finished.
    HoldStageUpdates();
    CreateSpriteLayers(10);
    g_activity = new CNumberLineActivity();
    g_activity->Setup();
    ReleaseStageUpdates();
    g_activity->RegisterScanTargets();
}

void NumberLineAfterStart() {
    g_activity->Redraw();
    for (CPlayerPiece* piece : g_pieces) {
        if (piece != nullptr) {
            piece->RefreshShadow();
        }
    }
}

void NumberLineIdle() {
    if (g_activity != nullptr) {
        g_activity->OnIdle();
    }
}

// After a key or a taken click: the scanning targets may have changed, and the child is at
// work, so the pieces' idle timers start again and their portraits show themselves.
void AfterInput() {
    g_activity->RegisterScanTargets();
    g_activity->RefreshPieces();
    for (CPlayerPiece* piece : g_pieces) {
        if (piece != nullptr) {
            piece->RefreshShadow();
        }
    }
}

// The refresh follows each key, whether or not it changed something; a click refreshes only when
// it was taken.
std::int16_t NumberLineKey(std::int32_t virtualKey) {
    g_activity->OnKey(static_cast<std::int16_t>(virtualKey));
    AfterInput();
    return 0;
}

std::int16_t NumberLineAnimClick(CZebAnim* anim, std::int16_t image) {
    const std::int16_t taken = g_activity->OnClick(anim, image);
    if (taken != 0) {
        AfterInput();
    }
    return taken;
}

std::int16_t NumberLineBeforeExit() {
    g_activity->BeforeExit();
    return 0;
}

void NumberLineExit() {
    SetAnimDelay(g_savedAnimDelay);
    // The activity is deleted last, so g_activity stays valid while the other objects are
    // destroyed. Each pointer is nulled after its delete, so a repeated exit skips this block and
    // NumberLineIdle does nothing.
    if (g_activity != nullptr) {
        DeletePieces();
        delete g_controls;
        g_controls = nullptr;
        delete g_targetPool;
        g_targetPool = nullptr;
        delete g_numberLine;
        g_numberLine = nullptr;
        delete g_entryPanel;
        g_entryPanel = nullptr;
        delete g_scoreboard;
        g_scoreboard = nullptr;
        delete g_voice;
        g_voice = nullptr;
        delete g_activity;
        g_activity = nullptr;
    }
    SetCurrentGameMode(kFreePlay);
    FreeSpriteLayers();
}

} // namespace

ModuleProcs MakeNumberLineRecord() {
    ModuleProcs procs{};
    procs.Init = NumberLineInit;
    procs.AfterStart = NumberLineAfterStart;
    procs.Idle = NumberLineIdle;
    procs.Key = NumberLineKey;
    procs.AnimClick = NumberLineAnimClick;
    procs.BeforeExit = NumberLineBeforeExit;
    procs.Exit = NumberLineExit;
    return procs;
}
