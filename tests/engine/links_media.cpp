// Least bodies for members that other rooms declare but have not defined yet, so the engine
// tests link. Kept in a static library linked last: the linker takes a file from it only while
// its symbols are still missing, so each file drops out once the real definitions land.
#include "media/anim.h"

// Animations: nothing is animated.
CAnimList::CAnimList() = default;
CAnimList::~CAnimList() = default;
void CAnimList::DeleteAll() {}
void CAnimList::StepAll() {}
std::int16_t CAnimList::GetState() const {
    return 1;
}
