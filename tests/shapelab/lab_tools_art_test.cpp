// The painting screen's pictures as the build puts them in the lab's module file: what the tools
// read out of them must hold.
#include "shapelab/lab_module_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::uint8_t PixelAt(const DecodedSpr& picture, int column, int row) {
    return picture.pixels[static_cast<std::size_t>(row * SpriteStride(picture.width) + column)];
}

// A pattern's pixels go into a face as they are, and 0 there means "not in the face": a pattern
// must have no transparent pixel, or filling would punch holes in the face.
TEST(LabToolsArtTest, PatternsAreOpaque) {
    for (int id = 131; id <= 146; ++id) {
        SCOPED_TRACE("pattern " + std::to_string(id));
        const auto pattern = BuiltLabModule().Picture(id);
        ASSERT_TRUE(pattern.has_value());
        for (int row = 0; row < pattern->height; ++row) {
            for (int column = 0; column < pattern->width; ++column) {
                ASSERT_NE(PixelAt(*pattern, column, row), 0) << column << "," << row;
            }
        }
    }
}

// The colour of cell c is read from the popup at column (c mod 4) x 18 + 8, row (c div 4) x 18
// + 13: every cell but the first ("no colour") gives a colour, none of the lab's shading ramp
// (135..230, rewritten at run time), and the cells are not all alike.
TEST(LabToolsArtTest, ColourPopupCellsGiveColours) {
    const auto popup = BuiltLabModule().Picture(84);
    ASSERT_TRUE(popup.has_value());
    std::set<int> colours;
    for (int cell = 1; cell < 64; ++cell) {
        const int colour = PixelAt(*popup, (cell % 4) * 18 + 8, (cell / 4) * 18 + 13);
        EXPECT_NE(colour, 0) << "cell " << cell;
        EXPECT_TRUE(colour < 135 || colour > 230) << "cell " << cell << " gives " << colour;
        colours.insert(colour);
    }
    EXPECT_GT(colours.size(), 32u);
}

// Every stamp fits its 40 x 40 cell of the strip, and every page is full.
TEST(LabToolsArtTest, StampsFitTheirCells) {
    for (int id = 460; id <= 499; ++id) {
        const auto stamp = BuiltLabModule().Picture(id);
        ASSERT_TRUE(stamp.has_value()) << "stamp " << id;
        EXPECT_LE(stamp->width, 40);
        EXPECT_LE(stamp->height, 40);
    }
}

// Each tool exists at every thickness, plain and selected.
TEST(LabToolsArtTest, EveryToolHasEveryThickness) {
    for (const int tool : {14, 23, 34, 43, 52}) {
        for (int picture = tool; picture < tool + 8; ++picture) {
            EXPECT_TRUE(BuiltLabModule().Picture(picture).has_value()) << "picture " << picture;
        }
    }
    for (int picture : {32, 33, 180, 181, 182, 183, 184, 185, 186, 187}) {
        EXPECT_TRUE(BuiltLabModule().Picture(picture).has_value()) << "picture " << picture;
    }
}

// The painting screen's cursor sets: each CUR item names a picture that exists, fits the 32 x 32
// cursor (a larger one would be cut) and holds its hot spot.
TEST(LabToolsArtTest, CursorsNameFittingPictures) {
    for (const int set : {1, 2, 3, 4, 5, 7}) {
        SCOPED_TRACE("cursor " + std::to_string(set));
        const auto item = BuiltLabModule().Item(kResTypeCUR, set);
        ASSERT_TRUE(item.has_value());
        ASSERT_EQ(item->size(), 6u);
        const auto word = [&](std::size_t at) {
            return static_cast<std::int16_t>((*item)[at] | ((*item)[at + 1] << 8));
        };
        const auto picture = BuiltLabModule().Picture(word(0));
        ASSERT_TRUE(picture.has_value()) << "picture " << word(0);
        EXPECT_LE(picture->width, 32);
        EXPECT_LE(picture->height, 32);
        EXPECT_TRUE(word(2) >= 0 && word(2) < picture->width);
        EXPECT_TRUE(word(4) >= 0 && word(4) < picture->height);
    }
}

TEST(LabToolsArtTest, EverySoundOfTheLabIsThere) {
    for (int id = 500; id <= 533; ++id) {
        EXPECT_TRUE(BuiltLabModule().Item(kResTypeSND, id).has_value()) << "sound " << id;
    }
}

// The opening talk: every clip is there, and the two spoken with the robot's moving mouth have
// cues whose mouth pictures exist.
TEST(LabToolsArtTest, OpeningTalkHasItsClipsAndMouths) {
    for (const int clip : {80, 81, 82, 63}) {
        EXPECT_TRUE(BuiltLabModule().Item(kResTypeSND, clip).has_value()) << "clip " << clip;
    }
    for (const int clip : {80, 81}) {
        SCOPED_TRACE("clip " + std::to_string(clip));
        const auto cues = BuiltLabModule().Item(kResTypeCUE, clip);
        ASSERT_TRUE(cues.has_value());
        // A 16-bit count, then records of 32-bit milliseconds, 4 bytes, a 32-bit picture.
        ASSERT_GE(cues->size(), 2u);
        const int count = (*cues)[0] | ((*cues)[1] << 8);
        ASSERT_GT(count, 0);
        ASSERT_EQ(cues->size(), 2u + 12u * static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) {
            const std::size_t at = 2 + 12 * static_cast<std::size_t>(k) + 8;
            const int picture = (*cues)[at] | ((*cues)[at + 1] << 8);
            EXPECT_TRUE(BuiltLabModule().Picture(picture).has_value()) << "mouth " << picture;
        }
    }
}

} // namespace
