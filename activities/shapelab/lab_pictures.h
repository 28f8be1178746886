// Pictures the lab's problems cut from sheets: everyday objects (kinds 3 and 4) from the object
// sheets 163 to 171, three cells by two, and the four choices of kinds 5 and 6 from a choice
// sheet's row, four cells by two. Each call gives a new program-made picture the caller frees.
//
// Cells are cut from the sheet's pixel rows (top-down, as SpriteGetBits gives them); a sheet
// smaller than its cells leaves the part of a cell it lacks blank (0, transparent).
#pragma once

#include <cstdint>
#include <span>

// Where an object key's picture lies on the object sheets.
struct ObjectCell {
    std::int16_t key;
    std::int16_t sheet;
    std::int16_t row;
    std::int16_t column;
};
// Every key that has a picture, with its cell.
std::span<const ObjectCell> ObjectCells();

// The object picture of a kind-3 or kind-4 problem's key, or -1 for a key without one.
std::int16_t ObjectPictureForKey(std::int16_t key);

// The cell (row 1 or 2, column from 0) of an object sheet, as a 203 x 221 picture; the sheet is
// freed. -1 when no picture can be made.
std::int16_t CutObjectPicture(std::int16_t sheet, std::int16_t row, std::int16_t column);

// The cell of a choice sheet, as a 161 x 169 picture; the sheet is freed. -1 when no picture can
// be made.
std::int16_t CutChoicePicture(std::int16_t sheet, std::int16_t row, std::int16_t column);
