/*
 * Defines the global engine pointer, which is null until something assigns it.
 */
#include "engine/engine.h"

CZebEngine* theEngine = nullptr;
