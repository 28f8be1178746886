// The store (module 5): the callback record through which the engine drives it.
#pragma once

#include "engine/module_procs.h"

// The record the shell hands the engine for module 5.
ModuleProcs MakeStoreRecord();
