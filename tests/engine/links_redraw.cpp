// Least bodies for members that other rooms declare but have not defined yet, so the engine
// tests link. Kept in a static library linked last: the linker takes a file from it only while
// its symbols are still missing, so each file drops out once the real definitions land.
#include "engine/engine.h"

// Redraw.
void CZebEngine::Invalidate(const RECT*) {}
void CZebEngine::Update(std::int32_t) {}
