// Timed screen transitions: the new stage picture brought onto the screen in strips.
#pragma once

#include "media/rect_list.h"

#include <cstdint>
#include <functional>

// Where a transition draws. The implementation for the window draws from the stage surface.
class TransitionScreen {
public:
    virtual ~TransitionScreen() = default;
    // Draws the stage rectangle r at the same place on the screen (r may reach past the stage;
    // only the part on it is drawn).
    virtual void Show(const RECT& r) = 0;
    // Draws the stage rectangle source with its top-left at destination.
    virtual void ShowAt(const RECT& source, POINT destination) = 0;
    // Moves what the screen shows: the width x height block at from is copied to to.
    virtual void Scroll(POINT from, POINT to, std::int32_t width, std::int32_t height) = 0;
    // Draws the whole stage at (0, 0).
    virtual void ShowAll() = 0;
};

// The millisecond clock a transition is timed by, and what it does while a step is not due
// yet (yield the processor; on a test clock, let time pass).
struct TransitionClock {
    std::function<std::uint32_t()> now;
    std::function<void()> idle;
};

// Screen transition kinds.
enum TransitionKind : std::int16_t {
    kTransitionNone = 0,
    kTransitionBoxOpen = 1,
    kTransitionWipeRight = 2,
    kTransitionWipeLeft = 3,
    kTransitionOffscreen = 5,
    kTransitionBoxOpenToo = 7,
    kTransitionBoxClose = 8,
    kTransitionPushFromLeft = 9,
    kTransitionPushFromRight = 10,
};

// Runs a transition of the given kind over a stage of stageWidth x stageHeight, blocking until
// it is done. Steps are due every 20 ms (boxes) or 12 ms (wipes and pushes); a step drawn late,
// right after the one before, widens the steps after it by 2 pixels so the length holds on a
// slow machine. Answers 1 when the kind shows the stage (1, 2, 3, 7, 8, 9, 10) or is 5 (which
// shows nothing), 0 for every other kind (nothing is drawn).
std::int32_t RunTransition(TransitionScreen& screen, std::int32_t stageWidth,
                           std::int32_t stageHeight, std::int16_t kind,
                           const TransitionClock& clock);
