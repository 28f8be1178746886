#include "activities/shapelab/lab_module.h"

#include "activities/shapelab/paint_screen.h"
#include "activities/shapelab/region_buffer.h"
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/spot_calls.h"

namespace {

constexpr std::int16_t kSceneSpot = 850;

struct LabModule {
    std::int32_t kind{0};
    // Init found switch scanning on and asked to leave: nothing was set up.
    bool leftAtOnce{false};
};

LabModule theLab;

void LabInit() {
    theLab.leftAtOnce = IsScanning() != 0;
    if (theLab.leftAtOnce) {
        // The lab does not run under switch scanning.
        RequestLeave();
        return;
    }
    ShowExitButton(0);
    theLab.kind = 0;
    const Rect16 stage{0, 0, 640, 480};
    AddSpot(kSceneSpot, &stage);
    SetSpotHandler(kSceneSpot, LabSceneMouse);
    SetBackground(0);
    LabPaintInit();
}

void LabAfterStart() {
    if (theLab.leftAtOnce) {
        // Init has asked to leave; asking again would leave the module entered next.
        return;
    }
    if (IsScanning() != 0) {
        theLab.leftAtOnce = true;
        RequestLeave();
        return;
    }
    LabPaintStart();
}

void LabIdle() {
    if (!theLab.leftAtOnce) {
        LabPaintIdle();
    }
}

std::int16_t LabKey(std::int32_t) {
    return 0;
}

std::int16_t LabAnimClick(CZebAnim* anim, std::int16_t picture) {
    if (theLab.leftAtOnce) {
        return 1;
    }
    return LabPaintClick(anim, picture);
}

void LabExit() {
    if (theLab.leftAtOnce) {
        return;
    }
    LabPaintSetFirstVisit();
    LabPaintFree();
    RemoveSpot(kSceneSpot);
    FreeRegionBuffer();
}

} // namespace

std::int32_t LabKind() {
    return theLab.kind;
}

void LabSceneMouse(std::int16_t) {
    if (!theLab.leftAtOnce) {
        LabPaintMouseDown();
    }
}

ModuleProcs MakeShapesLabRecord() {
    ModuleProcs record{};
    record.Init = LabInit;
    record.AfterStart = LabAfterStart;
    record.Idle = LabIdle;
    record.Key = LabKey;
    record.AnimClick = LabAnimClick;
    record.Exit = LabExit;
    return record;
}
