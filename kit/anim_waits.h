// Small waits on animations that run the engine's idle pump or the animation steps.
#pragma once

#include <cstdint>

class CZebAnim;

// Shows image id + 1, holds it 5 ticks and waits for the animation; nothing for null.
void ShowImageHeld(CZebAnim* anim, std::int16_t id);
// Shows image id and waits for the animation; nothing for null.
void ShowImageWait(CZebAnim* anim, std::int16_t id);
// Runs the idle pump until the animation (kAllAnims: every one) is no longer running. With
// stopOnClick it stops early when a mouse press is waiting, answering 1; answers 0 when the
// animation came to rest and 1 at once for null.
std::int16_t WaitAnimUnlessClicked(CZebAnim* anim, std::int16_t stopOnClick);
// Lets the idle pump run, a tick at a time, until no animation is still running or the engine
// stops; endless loops do not hold it up.
void WaitAllAnims();
