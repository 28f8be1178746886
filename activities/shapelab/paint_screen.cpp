#include "activities/shapelab/paint_screen.h"

#include "engine/engine.h"
#include "engine/game_calls.h"

namespace {

// Button pictures (normal, pressed).
constexpr std::int16_t kBack = 78;
constexpr std::int16_t kBackPressed = 79;
constexpr std::int16_t kDone = 74;
constexpr std::int16_t kDonePressed = 75;

struct PaintScreen {
    bool open{false};
    bool leaving{false};
    bool firstVisit{true};
    CZebAnim* back{nullptr};
    CZebAnim* done{nullptr};
};

PaintScreen theScreen;

void Dispose(CZebAnim*& anim) {
    if (anim != nullptr) {
        AnimDispose(anim);
        anim = nullptr;
    }
}

} // namespace

void LabPaintInit() {
    theScreen.open = true;
    theScreen.leaving = false;
    theScreen.back = AnimNew(26, 425, kBack);
    theScreen.done = AnimNew(8, 368, kDone);
}

void LabPaintStart() {
    theScreen.firstVisit = false;
    UpdateStage(0);
}

std::int16_t LabPaintClick(CZebAnim* anim, std::int16_t picture) {
    if (!theScreen.open || theScreen.leaving) {
        return 1;
    }
    switch (picture) {
    case kBack:
    case kDone:
        if (TrackButtonPress(anim, picture == kBack ? kBackPressed : kDonePressed, picture) == 0) {
            return 0;
        }
        // Until the lab's problems are built, Done returns to the hub like the back button.
        theScreen.leaving = true;
        AnimShowImage(anim, picture);
        AnimWaitDone(anim);
        RequestLeave();
        return 1;
    default:
        return 0;
    }
}

void LabPaintMouseDown() {}

void LabPaintIdle() {}

void LabPaintFree() {
    if (!theScreen.open) {
        return;
    }
    Dispose(theScreen.back);
    Dispose(theScreen.done);
    theScreen.open = false;
}

void LabPaintSetFirstVisit() {
    theScreen.firstVisit = true;
}
