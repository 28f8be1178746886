/*
 * Gives the engine the lab's callbacks and routes start, idle, clicks and presses to the painting
 * or the problem screen according to g_lab.kind. Init must run first, since it resets the shared
 * state and adds the scene spot that the later callbacks rely on. Once leftAtOnce is set, the
 * later callbacks do no work.
 */
#include "activities/shapelab/lab_module.h"

#include "activities/shapelab/lab_guide.h"
#include "activities/shapelab/paint_screen.h"
#include "activities/shapelab/problem_screen.h"
#include "activities/shapelab/region_buffer.h"
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/spot_calls.h"

namespace {

constexpr std::int16_t kSceneSpot = 850;

// Init found switch scanning on and asked to leave: nothing was set up.
bool leftAtOnce = false;

void LabInit() {
    // Assigned on every entry, not just set, because the flag outlives a visit and an old true
    // would disable the next one.
    leftAtOnce = IsScanning() != 0;
    if (leftAtOnce) {
        // The lab does not run under switch scanning.
        RequestLeave();
        return;
    }
    ShowExitButton(0);
    LabBuildLadder();
    g_lab.leaving = 0;
    g_lab.cursorShown = 0;
    g_lab.cursorsOn = 0;
    g_guide.yesNoJustOpened = 0;
    g_lab.arrowHeld = 0;
    g_lab.dragRotating = 0;
    // Kind 1 selects the problem screen in LabAfterStart; 0 would select painting.
    g_lab.kind = 1;
    const Rect16 stage{0, 0, 640, 480};
    AddSpot(kSceneSpot, &stage);
    SetSpotHandler(kSceneSpot, LabSceneMouse);
    LabReadGameBlock();
    LabMakeFurniture();
}

void LabAfterStart() {
    if (leftAtOnce) {
        // Init has asked to leave; asking again would leave the module entered next.
        return;
    }
    // Asked again because scanning may have been switched on since Init.
    if (IsScanning() != 0) {
        leftAtOnce = true;
        RequestLeave();
        return;
    }
    if (g_lab.kind == 0) {
        LabPaintStart();
    } else {
        LabEnterProblems(false);
    }
}

void LabIdle() {
    if (leftAtOnce) {
        return;
    }
    if (g_lab.kind == 0) {
        LabPaintIdle();
    } else {
        LabProblemIdle();
    }
}

std::int16_t LabKey(std::int32_t) {
    return 0;
}

std::int16_t LabAnimClick(CZebAnim* anim, std::int16_t picture) {
    // Neither screen sees clicks once the lab is leaving, so they cannot start anything new.
    if (leftAtOnce || g_lab.leaving != 0) {
        return 1;
    }
    if (g_lab.kind == 0) {
        return LabPaintClick(anim, picture);
    }
    return LabProblemClick(anim, picture);
}

void LabExit() {
    if (leftAtOnce) {
        return;
    }
    LabPaintSetFirstVisit();
    g_lab.firstVisit = 1;
    // Both screens are released, whichever is up.
    LabPaintFree();
    LabLeaveProblems();
    RemoveSpot(kSceneSpot);
    LabFreeLadder();
    FreeRegionBuffer();
}

} // namespace

std::int32_t LabKind() {
    return g_lab.kind;
}

void LabSceneMouse(std::int16_t) {
    if (leftAtOnce) {
        return;
    }
    if (g_lab.kind == 0) {
        LabPaintMouseDown();
    } else {
        LabProblemMouseDown();
    }
}

ModuleProcs MakeShapesLabRecord() {
    // Value-initialised, so callbacks not assigned below keep their defaults.
    ModuleProcs record{};
    record.Init = LabInit;
    record.AfterStart = LabAfterStart;
    record.Idle = LabIdle;
    record.Key = LabKey;
    record.AnimClick = LabAnimClick;
    record.Exit = LabExit;
    return record;
}
