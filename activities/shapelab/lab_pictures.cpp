/*
 * Copies single cells out of sheet sprites into new pictures. ObjectPictureForKey finds a key's
 * sheet and cell in a constant table and hands them to CutObjectPicture; this and CutChoicePicture
 * differ only in the layout they pass to CutCell, which does the copying. CutCell frees the sheet
 * on every path, so a caller must not rely on that sheet staying loaded.
 */
#include "activities/shapelab/lab_pictures.h"

#include "engine/game_calls.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// Rows count from 1 and columns from 0. Keys may have gaps: 14 and 27 to 30 have no cell, so
// looking them up gives -1.
constexpr std::array<ObjectCell, 52> kObjectCells{{
    {1, 165, 2, 0},  {2, 165, 2, 1},  {3, 165, 2, 2},  {4, 164, 1, 0},  {5, 164, 1, 1},
    {6, 164, 1, 2},  {7, 164, 2, 0},  {8, 164, 2, 1},  {9, 164, 2, 2},  {10, 163, 1, 0},
    {11, 163, 2, 0}, {12, 163, 1, 1}, {13, 165, 1, 1}, {15, 163, 2, 2}, {16, 165, 1, 2},
    {17, 166, 1, 0}, {18, 166, 1, 1}, {19, 166, 1, 2}, {20, 165, 1, 0}, {21, 171, 1, 0},
    {22, 171, 1, 1}, {23, 171, 1, 2}, {24, 171, 2, 0}, {25, 171, 2, 1}, {26, 171, 2, 2},
    {31, 170, 1, 0}, {32, 170, 1, 1}, {33, 170, 1, 2}, {34, 170, 2, 0}, {35, 170, 2, 1},
    {36, 170, 2, 2}, {40, 168, 1, 0}, {41, 169, 1, 0}, {42, 169, 2, 2}, {43, 168, 1, 1},
    {44, 169, 1, 2}, {45, 169, 1, 1}, {46, 169, 2, 0}, {47, 169, 2, 1}, {49, 168, 1, 2},
    {50, 168, 2, 0}, {51, 168, 2, 1}, {52, 168, 2, 2}, {53, 167, 1, 0}, {54, 167, 2, 0},
    {55, 167, 2, 1}, {56, 167, 2, 2}, {58, 167, 1, 1}, {61, 167, 1, 2}, {62, 166, 2, 0},
    {63, 166, 2, 1}, {64, 166, 2, 2},
}};

// The cells of a sheet: the picture made for one, the pixel rows and bytes copied into it, and
// how far apart the cells lie.
struct CellLayout {
    std::int16_t width;
    std::int16_t height;
    std::int32_t rows;
    std::int32_t bytes;
    std::int32_t columnPitch;
};

// The picture is one pixel wider and higher than the area copied, so CutCell leaves its last
// column and row unwritten. The same holds for the choice layout.
constexpr CellLayout kObjectCellLayout{203, 221, 220, 202, 202};
// The pitch is one less than the bytes copied, so neighbouring cells share a column: byte 159 ends
// cell 0 and begins cell 1.
constexpr CellLayout kChoiceCellLayout{161, 169, 168, 160, 159};

// Copies a cell of the sheet into a new picture, clipped to what the sheet holds.
std::int16_t CutCell(std::int16_t sheet, std::int16_t row, std::int16_t column, const CellLayout& cell) {
    const std::int16_t picture = SpriteNew(cell.width, cell.height, 1);
    // A failed SpriteNew skips loading the sheet. If only the sheet fails to load, the new picture
    // is still returned, with nothing copied into it.
    if (picture < 0 || SpriteLoad(sheet) == 0) {
        SpriteFree(sheet);
        return picture;
    }
    std::int16_t sheetWidth = 0;
    std::int16_t sheetHeight = 0;
    SpriteGetSize(sheet, &sheetWidth, &sheetHeight);
    const std::int32_t sheetStride = SpriteGetStride(sheet);
    const std::uint8_t* from = SpriteGetBits(sheet);
    std::uint8_t* to = SpriteGetBits(picture);
    const std::int32_t toStride = SpriteGetStride(picture);
    // Any row other than 1 is taken as the second.
    const std::int32_t top = row == 1 ? 0 : cell.rows;
    const std::int32_t left = std::int32_t{cell.columnPitch} * column;
    // A sheet 400 rows high gives 400 - 220 = 180 rows for an object cell in row 2; one shorter
    // than 220 gives 0, not a negative count.
    const std::int32_t rows = std::clamp<std::int32_t>(sheetHeight - top, 0, cell.rows);
    // Bounded by width and stride, so a copy cannot run into the next pixel row. Object column 2
    // starts at 404, so a sheet 600 wide gives 196 bytes instead of 202.
    const std::int32_t bytes = std::clamp<std::int32_t>(std::min<std::int32_t>(sheetWidth, sheetStride) - left, 0,
                                                        cell.bytes);
    // A negative column would pass the clamp above, so it is caught here.
    if (from != nullptr && to != nullptr && left >= 0) {
        for (std::int32_t r = 0; r < rows; ++r) {
            const std::ptrdiff_t toRow = std::ptrdiff_t{r} * toStride;
            const std::ptrdiff_t fromRow = (std::ptrdiff_t{top + r} * sheetStride) + left;
            std::memcpy(to + toRow, from + fromRow, static_cast<std::size_t>(bytes));
        }
    }
    // Released only after the copy, since both pointers refer to these bits.
    SpriteReleaseBits(picture);
    SpriteReleaseBits(sheet);
    SpriteFree(sheet);
    return picture;
}

} // namespace

std::span<const ObjectCell> ObjectCells() {
    return kObjectCells;
}

std::int16_t ObjectPictureForKey(std::int16_t key) {
    for (const ObjectCell& cell : kObjectCells) {
        if (cell.key == key) {
            return CutObjectPicture(cell.sheet, cell.row, cell.column);
        }
    }
    return -1;
}

std::int16_t CutObjectPicture(std::int16_t sheet, std::int16_t row, std::int16_t column) {
    return CutCell(sheet, row, column, kObjectCellLayout);
}

std::int16_t CutChoicePicture(std::int16_t sheet, std::int16_t row, std::int16_t column) {
    return CutCell(sheet, row, column, kChoiceCellLayout);
}
