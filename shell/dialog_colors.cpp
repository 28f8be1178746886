/*
 * Holds one shared colour pair; until it is set, readers get the struct's defaults.
 */
#include "shell/dialog_colors.h"

namespace {

DialogColors theDialogColors;

} // namespace

void SetDialogBkColor(std::uint32_t background, std::uint32_t text) {
    theDialogColors = DialogColors{background, text};
}

DialogColors GetDialogColors() {
    return theDialogColors;
}
