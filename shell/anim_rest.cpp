/*
 * Holds the caller in a one-tick polling loop, ending early if the engine stops.
 */
#include "shell/anim_rest.h"

#include "engine/game_calls.h"

void WaitAllAnims() {
    while (AnimIsDone(kAllAnims) == 0 && IsEngineRunning() != 0) {
        WaitTicks(1);
    }
}
