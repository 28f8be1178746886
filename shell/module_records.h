// The callback records of the game's five modules: 1 the hub, 2 the number line, 3 the shapes
// lab, 4 trading, 5 the store. The engine reads the live record at every call, so overlays may
// patch slots of the current module's record while they are shown.
#pragma once

#include "engine/module_procs.h"

#include <cstdint>

// The record of module 1 to 5; null for any other number.
ModuleProcs* ModuleRecord(std::int32_t module);
