// The shapes lab (module 3): the callback record through which the engine drives it, and the
// module-wide state both of its screens read.
#pragma once

#include "engine/module_procs.h"

#include <cstdint>

// The record the shell hands the engine for module 3.
ModuleProcs MakeShapesLabRecord();

// Which screen is up: 0 the painting screen, 1 to 7 the problem screen with a problem of that
// kind.
std::int32_t LabKind();

// The press handler of the scene spot 850 that covers the whole stage.
void LabSceneMouse(std::int16_t spot);
