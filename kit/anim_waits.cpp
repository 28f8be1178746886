/*
 * Shows images and waits for animations to come to rest; its own loops poll through WaitTicks so
 * the engine keeps running in between.
 */
#include "kit/anim_waits.h"

#include "engine/game_calls.h"

namespace {
constexpr std::int16_t kHeldTicks = 5;
} // namespace

void ShowImageHeld(CZebAnim* anim, std::int16_t id) {
    if (anim == nullptr) {
        return;
    }
    AnimShowImage(anim, static_cast<std::int16_t>(id + 1));
    AnimPause(anim, kHeldTicks);
    AnimWaitDone(anim);
}

void ShowImageWait(CZebAnim* anim, std::int16_t id) {
    if (anim == nullptr) {
        return;
    }
    AnimShowImage(anim, id);
    AnimWaitDone(anim);
}

std::int16_t WaitAnimUnlessClicked(CZebAnim* anim, std::int16_t stopOnClick) {
    if (anim == nullptr) {
        return 1;
    }
    // Rest is tested before the click, so an animation already done answers 0 even with a press
    // waiting.
    while (AnimIsDone(anim) == 0) {
        if (stopOnClick != 0 && PeekMouseClick(0) != 0) {
            return 1;
        }
        WaitTicks(0);
    }
    return 0;
}

void WaitAllAnims() {
    // A stopped engine ends the wait too, even while an animation still reports itself running.
    while (AnimIsDone(kAllAnims) == 0 && IsEngineRunning() != 0) {
        WaitTicks(1);
    }
}
