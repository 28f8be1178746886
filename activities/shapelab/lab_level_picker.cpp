#include "activities/shapelab/lab_level_picker.h"

#include "activities/shapelab/problem_screen.h"
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "kit/level_picker.h"

namespace {

constexpr std::int16_t kSoundLevel = 527;

} // namespace

void LabOpenLevelPicker(CZebAnim* levelButton) {
    PurgeSprites();
    g_lab.pickerOpen = 1;
    PlaySoundId(kSoundLevel);
    AnimShowImage(levelButton, kLevelButton);
    AnimWaitDone(levelButton);
    // The level is checked where it is read; the picker shows it at its place on the ladder.
    OpenLevelPicker(theEngine->CurrentModuleProcs(), LabLevelChosen, kLevelPickerLayout,
                    CheckedLabLevel(g_lab.level), kLevelPickerBase, nullptr);
}
