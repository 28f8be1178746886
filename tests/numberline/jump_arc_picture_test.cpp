// The jump arc's and the trail's pictures as the engine holds them.
#include "activities/numberline/jump_arc.h"
#include "kit/drawing.h"
#include "kit/stage_kit_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks arcs and trails once they are pictures held by a running engine, which is why the tests
// stand on the stage kit's fixture. DrawJumpArc gives back a picture number and fills in the
// height, the point count and the points. That number is then measured, read as rows of text or
// handed to MakeArcTrailPicture as a trail's source. The tests own the pictures they make and free
// them with SpriteFree.
class ArcPictureOnStage : public kit_test::StageKitTest {};

TEST_F(ArcPictureOnStage, DrawJumpArcMakesTheArcsPictureAndGivesItsPoints) {
    ArcPoints points{};
    std::int16_t height = 0;
    std::int16_t count = 0;
    const std::int16_t picture = DrawJumpArc(100, &height, &count, points.data(), 0);
    ASSERT_GT(picture, 0);
    EXPECT_EQ(height, 40);
    EXPECT_EQ(count, 17);
    std::int16_t width = 0;
    std::int16_t pictureHeight = 0;
    SpriteGetSize(picture, &width, &pictureHeight);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(pictureHeight, 40);
    // Facing left: from the far end back to the start; the rest of the array untouched.
    EXPECT_EQ(points[0], Point16(99, 0));
    EXPECT_EQ(points[16], Point16(0, 0));
    EXPECT_EQ(points[8], Point16(50, 39));

    // The reference is drawn into plain memory with the same length and facing. The loop compares
    // empty with drawn pixels and leaves the colour itself out.
    const ArcShape arc = ComputeJumpArc(100, false);
    std::vector<std::uint8_t> expected(100 * 40, 0);
    RasterizeJumpArc(arc, expected, 100, 40, 100);
    const kit_test::Rows rows = Text(picture);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            EXPECT_EQ(kit_test::CharPixel(rows[y][x]) == 0, expected[y * 100 + x] == 0)
                << x << "," << y;
        }
    }
    SpriteFree(picture);
}

TEST_F(ArcPictureOnStage, AJumpShorterThanAPixelStillHasAPicture) {
    // All three lengths are raised to 2 pixels, and 2 x 0.3 + 10 = 10.6 gives the height 10.
    for (const std::int16_t length : {1, 0, -5}) {
        ArcPoints points{};
        std::int16_t height = 0;
        std::int16_t count = 0;
        const std::int16_t picture = DrawJumpArc(length, &height, &count, points.data(), 1);
        ASSERT_GT(picture, 0) << length;
        EXPECT_EQ(GetImageWidth(picture), 2) << length;
        EXPECT_EQ(GetImageHeight(picture), 10) << length;
        EXPECT_EQ(count, 17);
        SpriteFree(picture);
    }
}

TEST_F(ArcPictureOnStage, TrailsLayCopiesSideBySideWithinASixteenBitWidth) {
    ArcPoints points{};
    std::int16_t height = 0;
    std::int16_t count = 0;
    const std::int16_t arc = DrawJumpArc(100, &height, &count, points.data(), 1);
    struct TrailCase {
        std::int16_t copies;
        std::int16_t width;
    };
    // Neighbouring copies share a column, so 3 copies take 3 x 99 + 1 = 298 pixels, and 0 copies
    // still give one. For 1000 the count stops at 330, since 331 x 99 + 1 = 32,770 is over 32,767.
    for (const TrailCase c : {TrailCase{1, 100}, TrailCase{3, 298}, TrailCase{0, 100},
                              // 1000 copies would be 99,001 pixels wide.
                              TrailCase{1000, 330 * 99 + 1}}) {
        const std::int16_t trail = MakeArcTrailPicture(arc, c.copies);
        ASSERT_GT(trail, 0) << c.copies;
        EXPECT_EQ(GetImageWidth(trail), c.width) << c.copies;
        EXPECT_EQ(GetImageHeight(trail), 40) << c.copies;
        SpriteFree(trail);
    }
    const std::int16_t trail = MakeArcTrailPicture(arc, 3);
    const kit_test::Rows rows = Text(trail);
    // Each copy's ends on the bottom row, its peak on the top row.
    for (const int x : {0, 99, 198, 297}) {
        EXPECT_NE(rows[39][x], '.') << x;
    }
    for (const int x : {50, 149, 248}) {
        EXPECT_NE(rows[0][x], '.') << x;
    }
    SpriteFree(trail);
    SpriteFree(arc);
}

} // namespace
