// The hub, module 1: four animated characters lead into the activities, a name plate shows the
// signed-in user, an exit sign ends the program, and once per run an opening sequence plays
// before the child signs in with the name picker.
#pragma once

#include "engine/module_procs.h"

#include <array>
#include <string_view>

class CZebAnim;

// The hub's callback record.
ModuleProcs MakeHubRecord();

// Marks the opening sequence as not yet played; start-up calls it once per run.
void HubStartOfRun();

// Shows the user's name on the name plate and starts the characters' idle loops; the name
// picker calls it with the chosen name when it closes.
void HubBuildUserList(std::string_view name);

// What the hub shows now (all null before its Init and after its Exit): its anims and the
// user label's anim and text.
struct HubParts {
    CZebAnim* title{nullptr};
    // Number line, shapes lab, trading, store.
    std::array<CZebAnim*, 4> characters{};
    CZebAnim* namePlate{nullptr};
    CZebAnim* exitSign{nullptr};
    CZebAnim* label{nullptr};
    std::string_view labelText; // as the font draws it (kit/font_charset.h)
};
HubParts CurrentHubParts();
