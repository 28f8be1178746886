// A wait shared by the hub and the name picker.
#pragma once

// Lets the idle pump run, a tick at a time, until no anim is still running or the engine stops;
// endless loops do not hold it up.
void WaitAllAnims();
