// The problem screen's level button: opens the kit's level picker over the lab at the child's
// level. The picker reports through LabLevelChosen (problem_screen.h).
#pragma once

class CZebAnim;

// The level button was pressed and released on: the button's sound and picture, then the picker
// over the lab's callbacks, opened at the current level (0 to 24, the last place for every level
// mastered).
void LabOpenLevelPicker(CZebAnim* levelButton);
