// Choosing colours of the stage palette: the nearest entry to a colour, a table that maps the
// colours of one palette onto another, and the darkest entry. The stage palette itself is read
// and written with GetStagePalette and SetStagePalette (engine/game_calls.h).
#pragma once

#include "kit/drawing.h"
#include "platform/display.h"

#include <cstdint>

using PaletteTable = std::array<platform::PaletteEntry, 256>;

// Over entries first .. first + count - 1 of palette, the index nearest to colour (smallest
// sum of squared differences of red, green and blue); the first exact match ends the search and
// the first of equal distances wins. first when the range is empty.
std::uint8_t NearestPaletteIndex(platform::PaletteEntry colour, const PaletteTable& palette,
                                 std::int32_t first, std::int32_t count);
// Entries first .. first + count - 1 of table map the source palette's colour to the nearest of
// the target's entries 1..255; every other entry maps to itself.
void BuildRemapTable(const PaletteTable& source, const PaletteTable& target, std::int32_t first,
                     std::int32_t count, ColourTable* table);
// Among the stage palette's entries 1..255 the one with the smallest red + green + blue (the
// first of equal ones); 25 when none is darker than white.
std::uint8_t DarkestPaletteIndex();
