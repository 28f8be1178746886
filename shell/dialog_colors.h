// The colours every dialog of the program is given: the engine's dialog colour behind, black
// text, set once at start-up.
#pragma once

#include <cstdint>

struct DialogColors {
    std::uint32_t background{0x00C0C0C0}; // 0x00BBGGRR
    std::uint32_t text{0x00000000};
};

void SetDialogBkColor(std::uint32_t background, std::uint32_t text);
DialogColors GetDialogColors();
