/*
 * Checks that cells cut from a picture sheet match it pixel for pixel, and that unknown object
 * keys yield -1. Sheet paints a sprite by a formula of position, and CheckCut has one cell cut
 * from it, then uses the same formula to work out what each pixel of the copy must be. The cases
 * cover full sheets, sheets too small for the cell and a column before the first.
 */
#include "activities/shapelab/lab_pictures.h"

#include "engine/game_calls.h"
#include "stage_kit_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace {

// A sheet whose pixel at (x, y) tells where it lies: 1 + (x / 8 + y / 8 * 7) % 250, so every copy
// can be checked pixel by pixel.
std::uint8_t SheetPixel(std::int32_t x, std::int32_t y) {
    // Adding 1 keeps 0 out of the sheet, so a 0 in a copy can only mean a pixel that was not
    // copied. The pixel (16, 8) gives 1 + (2 + 7) = 10, and the largest value, 250, fits a byte.
    return static_cast<std::uint8_t>(1 + (((x / 8) + ((y / 8) * 7)) % 250));
}

std::int16_t Sheet(std::int16_t width, std::int16_t height) {
    const std::int16_t id = SpriteNew(width, height, 1);
    std::uint8_t* bits = SpriteGetBits(id);
    const std::int16_t stride = SpriteGetStride(id);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            // Rows are stepped by the sprite's stride, which need not equal its width.
            bits[(y * stride) + x] = SheetPixel(x, y);
        }
    }
    SpriteReleaseBits(id);
    return id;
}

struct CutCase {
    const char* name;
    bool choice; // a choice cell, else an object cell
    std::int16_t sheetWidth;
    std::int16_t sheetHeight;
    std::int16_t row;
    std::int16_t column;
};

class LabPicturesTest : public kit_test::StageKitTest {
protected:
    // Cuts the case's cell and checks every pixel of the copy: the sheet's pixel where the sheet
    // has it, 0 beyond the sheet and in the picture's last row and column; a column before the
    // sheet's first leaves the picture blank.
    static void CheckCut(const CutCase& c) {
        SCOPED_TRACE(c.name);
        const std::int16_t sheet = Sheet(c.sheetWidth, c.sheetHeight);
        const std::int16_t picture = c.choice ? CutChoicePicture(sheet, c.row, c.column)
                                              : CutObjectPicture(sheet, c.row, c.column);
        ASSERT_GT(picture, 0);
        std::int16_t width = 0;
        std::int16_t height = 0;
        SpriteGetSize(picture, &width, &height);
        EXPECT_EQ(width, c.choice ? 161 : 203);
        EXPECT_EQ(height, c.choice ? 169 : 221);
        const std::int32_t cellRows = c.choice ? 168 : 220;
        const std::int32_t cellBytes = c.choice ? 160 : 202;
        // Choice cells are 160 wide but start 159 apart, so neighbours share a column; the fourth
        // ends at 159 * 3 + 160 = 637, the full sheet's width. Object cells do not overlap: 3 *
        // 202 = 606.
        const std::int32_t pitch = c.choice ? 159 : 202;
        // Rows count from 1, columns from 0.
        const std::int32_t top = c.row == 1 ? 0 : cellRows;
        const std::int32_t left = pitch * c.column;
        const std::uint8_t* bits = SpriteGetBits(picture);
        const std::int16_t stride = SpriteGetStride(picture);
        // Mismatches are counted so that a bad cut gives one failure, not one for every pixel.
        int wrong = 0;
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                const std::int32_t sx = left + x;
                const std::int32_t sy = top + y;
                const bool copied = y < cellRows && x < cellBytes && left >= 0 && sx < c.sheetWidth &&
                                    sy < c.sheetHeight;
                const std::uint8_t want = copied ? SheetPixel(sx, sy) : 0;
                wrong += bits[(y * stride) + x] != want ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
        SpriteReleaseBits(picture);
        SpriteFree(picture);
    }
};

TEST_F(LabPicturesTest, CellsAreCutFromTheirRowAndColumnAndClippedToTheSheet) {
    // On the 500-wide sheet column 2 starts at 404, so 96 columns are copied and the rest stay 0.
    // On the 300-high sheet the second row starts at 220 and has 80 rows to copy.
    const std::array<CutCase, 9> cases{{
        {"object sheet, first cell", false, 606, 440, 1, 0},
        {"object sheet, last cell", false, 606, 440, 2, 2},
        {"choice sheet, second row", true, 637, 336, 2, 1},
        {"choice sheet, last cell", true, 637, 336, 2, 3},
        {"object sheet too narrow for the column", false, 500, 440, 1, 2},
        {"object sheet too short for the second row", false, 606, 300, 2, 1},
        {"object sheet with one row only", false, 606, 220, 2, 0},
        {"choice sheet far too small", true, 40, 30, 1, 3},
        {"a column before the sheet", true, 637, 336, 1, -1},
    }};
    for (const CutCase& c : cases) {
        CheckCut(c);
    }
}

TEST_F(LabPicturesTest, UnknownObjectKeysHaveNoPicture) {
    for (std::int16_t key : {-1, 0, 14, 27, 48, 57, 65}) {
        EXPECT_EQ(ObjectPictureForKey(key), -1) << key;
    }
}

} // namespace
