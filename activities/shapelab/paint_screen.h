// The painting screen of the shapes lab: the child paints a solid's net and watches the
// painted solid turn. Plain functions over one set of screen-wide values that live while the
// screen is open; the lab's callbacks hand their events here while the painting screen is up.
#pragma once

#include <cstdint>

class CZebAnim;

// Makes the screen's buttons and sets the screen's values to their starting state.
void LabPaintInit();
// The opening talk (on the first visit since the module was entered), then the rest of the
// screen.
void LabPaintStart();
// The AnimClick handler; non-zero when the click was taken.
std::int16_t LabPaintClick(CZebAnim* anim, std::int16_t picture);
// A press on the scene that no button took.
void LabPaintMouseDown();
// Once per tick.
void LabPaintIdle();
// Tears the screen down; safe to call when it is not up.
void LabPaintFree();
// The next painting screen opened gives the opening talk again (the module was left).
void LabPaintSetFirstVisit();
