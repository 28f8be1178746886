// The work pads' strips as the build puts them in the files of the two modules that show pads
// (the trading post and the store): each strip holds its frames at the pitch the pads step
// through it, a glyph fits the box it is seen in, and the point shows only in the part of a box
// that a point cell uncovers.
#include "activities/tradestore/work_pad.h"
#include "resources/built_module_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

class PadContentTest : public ::testing::TestWithParam<int> {
protected:
    PadContentTest() : m_file(GetParam()) {}
    std::optional<DecodedSpr> Picture(std::int16_t id) const { return m_file.Picture(id); }

private:
    BuiltModuleFile m_file;
};

// Whether any pixel of the picture in columns [left, right) is not transparent.
bool Inked(const DecodedSpr& picture, std::int32_t left, std::int32_t right) {
    const std::int32_t stride = SpriteStride(picture.width);
    for (std::int32_t y = 0; y < picture.height; ++y) {
        for (std::int32_t x = left; x < right; ++x) {
            if (picture.pixels[static_cast<std::size_t>((y * stride) + x)] != 0) {
                return true;
            }
        }
    }
    return false;
}

TEST_P(PadContentTest, StripsHoldTheirFramesAtThePadsPitch) {
    struct Strip {
        std::int16_t id;
        std::int32_t frames;
        std::int32_t pitch;
        std::int16_t box; // the box the frames are seen in, for glyphs
    };
    const Strip strips[] = {
        {kPadLargeBox, 7, kPadLargeBoxWidth, -1},
        {kPadLargeGlyphs, 17, kPadLargeGlyphWidth, kPadLargeBox},
        {kPadSmallBox, 7, kPadSmallBoxWidth, -1},
        {kPadSmallGlyphs, 20, kPadSmallGlyphWidth, kPadSmallBox},
    };
    for (const Strip& s : strips) {
        const auto picture = Picture(s.id);
        ASSERT_TRUE(picture) << s.id;
        EXPECT_EQ(picture->width, s.frames * s.pitch) << s.id;
        for (std::int32_t frame = 0; frame < s.frames; ++frame) {
            // A small box is never a point cell: its point frame is empty.
            const bool empty = s.id == kPadSmallBox && frame == 4;
            EXPECT_EQ(Inked(*picture, frame * s.pitch, (frame + 1) * s.pitch), !empty) << s.id << " frame " << frame;
        }
        if (s.box >= 0) {
            // Seen from 2 pixels inside the box, down to the box's bottom.
            EXPECT_LE(picture->height + kPadGlyphOffset, Picture(s.box)->height) << s.id;
        }
    }
}

TEST_P(PadContentTest, OnlyAPointCellUncoversThePoint) {
    const auto box = Picture(kPadLargeBox);
    ASSERT_TRUE(box);
    const std::int32_t cut = kPadLargeBoxWidth - kPadLargeBoxInset;
    for (std::int32_t frame = 0; frame < 7; ++frame) {
        const std::int32_t left = frame * kPadLargeBoxWidth;
        EXPECT_TRUE(Inked(*box, left + cut, left + kPadLargeBoxWidth)) << "the point in frame " << frame;
        EXPECT_EQ(Inked(*box, left, left + cut), frame != 4) << "frame " << frame;
    }
}

TEST_P(PadContentTest, TheBarsAndMarkAreDrawn) {
    for (const std::int16_t id : {kPadRule, kPadBracket, kPadMark}) {
        const auto picture = Picture(id);
        ASSERT_TRUE(picture) << id;
        EXPECT_TRUE(Inked(*picture, 0, picture->width)) << id;
    }
    // A rule spans the widest pad's columns; its clip shortens it.
    EXPECT_GE(Picture(kPadRule)->width, 9 * kPadLargeBoxWidth);
}

INSTANTIATE_TEST_SUITE_P(PadModules, PadContentTest, ::testing::Values(4, 5));

} // namespace
