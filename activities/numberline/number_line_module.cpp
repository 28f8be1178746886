#include "activities/numberline/number_line_module.h"

#include "activities/numberline/module_state.h"
#include "engine/game_calls.h"

namespace {

void NumberLineInit() {
    // The line's objects queue their own holds; moves and pictures show at once.
    g_savedAnimDelay = GetAnimDelay();
    SetAnimDelay(0);
}

void NumberLineExit() {
    SetAnimDelay(g_savedAnimDelay);
}

} // namespace

ModuleProcs MakeNumberLineRecord() {
    ModuleProcs procs{};
    procs.Init = NumberLineInit;
    procs.Exit = NumberLineExit;
    return procs;
}
