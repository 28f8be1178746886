// The texture warp through its game-facing call and the kit's rectangle form.
#include "kit/drawing.h"
#include "stage_kit_fixture.h"

namespace kit_test {
namespace {

using WarpTest = StageKitTest;

// A program-made picture whose pixel (x, y) is 10 + (3x + 7y) % 200.
std::int16_t Gradient(std::int16_t width, std::int16_t height) {
    // SpriteGetBits hands out the sprite's own memory, so the loop below fills the picture in
    // place.
    const std::int16_t id = SpriteNew(width, height, 1);
    std::uint8_t* bits = SpriteGetBits(id);
    const std::int16_t stride = SpriteGetStride(id);
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            // Values run from 10 to 209: they fit a byte and are never 0, the value the triangle
            // test takes for clear. Neighbours differ, so a copy shifted by one pixel shows: (1,
            // 0) holds 13 and (0, 1) holds 17.
            bits[y * stride + x] = static_cast<std::uint8_t>(10 + (3 * x + 7 * y) % 200);
        }
    }
    return id;
}

// Rows are stride bytes apart, which need not equal the width. Nothing checks x and y, so callers
// must stay inside the picture.
std::uint8_t PixelAt(std::int16_t id, std::int32_t x, std::int32_t y) {
    return SpriteGetBits(id)[y * SpriteGetStride(id) + x];
}

TEST_F(WarpTest, ARectangleOneSmallerCopiesExactly) {
    const std::int16_t source = Gradient(100, 50);
    const std::int16_t warped =
        WarpSpriteToQuad(source, Point16(0, 0), Point16(99, 0), Point16(99, 49), Point16(0, 49));
    ASSERT_GT(warped, 0);
    EXPECT_LT(warped, 1000) << "the number within the module";
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(warped, &width, &height);
    ASSERT_EQ(width, 99);
    ASSERT_EQ(height, 49);
    // Counted and checked once at the end, so a bad warp gives one number and not up to 99 * 49
    // failures.
    int differences = 0;
    for (std::int32_t y = 0; y < height; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            differences += PixelAt(warped, x, y) != PixelAt(source, x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST_F(WarpTest, TwoEqualCornersMakeATriangleAndLeaveTheRestClear) {
    const std::int16_t source = Picture(Rows(20, std::string(20, '9')));
    const std::int16_t warped =
        WarpSpriteToQuad(source, Point16(0, 0), Point16(20, 0), Point16(0, 20), Point16(0, 20));
    ASSERT_GT(warped, 0);
    int outside = 0;
    int inside = 0;
    for (std::int32_t y = 0; y < 20; ++y) {
        for (std::int32_t x = 0; x < 20; ++x) {
            const std::uint8_t p = PixelAt(warped, x, y);
            // The slanted side is the line x + y = 20, so (15, 10) must be clear and (5, 5) must
            // be 9. Sums from 18 to 20 are left unchecked because rounding at the edge may go
            // either way.
            outside += x + y > 20 && p != 0 ? 1 : 0;
            inside += x + y < 18 && p != 9 ? 1 : 0;
        }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(inside, 0);
}

TEST_F(WarpTest, TheHotPointPutsTheShapeWhereItsFirstCornerIsDrawn) {
    const std::int16_t source = Picture(Rows(10, std::string(10, '9')));
    const std::int16_t warped = WarpSpriteToQuad(source, Point16(120, 100), Point16(200, 100),
                                                 Point16(200, 150), Point16(100, 150));
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(warped, &width, &height);
    // The corners span x from 100 to 200 and y from 100 to 150. The first corner lies 20 pixels
    // right of that box's left edge, and the stamp below has to allow for this.
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);
    // Drawn at its first corner, the bounding box's top-left lies at (100, 100).
    SpriteStamp(warped, 120, 100);
    const platform::headless::CapturedFrame& frame = ShowWholeStage();
    EXPECT_EQ(frame.indexAt(100, 149), 9);
    EXPECT_NE(frame.indexAt(99, 149), 9);
    EXPECT_EQ(frame.indexAt(120, 100), 9);
    EXPECT_NE(frame.indexAt(118, 100), 9);
}

TEST_F(WarpTest, ShapesTallerThanTheEdgeTablesAreRefused) {
    const std::int16_t source = Picture(Rows(4, std::string(4, '9')));
    // Notes which number the next new sprite gets. Getting it again after the refused call shows
    // that the call kept no sprite.
    const std::int16_t free = SpriteNew(1, 1, 1);
    SpriteFree(free);
    EXPECT_EQ(WarpSpriteToQuad(source, Point16(0, 0), Point16(10, 0), Point16(10, 641),
                               Point16(0, 641)),
              -1);
    EXPECT_EQ(SpriteNew(1, 1, 1), free) << "no picture was made";
    // The limit is on the height of the shape, not on its coordinates: 540 - (-100) = 640 rows
    // pass where 641 were refused. Row 639 is the last one.
    const std::int16_t tallest = WarpSpriteToQuad(source, Point16(0, -100), Point16(10, -100),
                                                  Point16(10, 540), Point16(0, 540));
    ASSERT_GT(tallest, 0);
    EXPECT_EQ(PixelAt(tallest, 5, 639), 9);
}

TEST_F(WarpTest, AMissingSourceLeavesTheNewPictureBlank) {
    // The size is given as height, then width: 8 rows of 12.
    const std::int16_t warped = WarpSpriteToRect(444, 8, 12);
    ASSERT_GT(warped, 0);
    EXPECT_EQ(Text(warped), Rows(8, std::string(12, '.')));
    // The source's last row and column are where the far corners go, so they show only there.
    const std::int16_t scaled = WarpSpriteToRect(Picture({"123", "456", "789"}), 4, 4);
    // Four pixels share a span of 2 source pixels, so x = 0, 1, 2, 3 reads 0, 0.5, 1, 1.5, cut
    // down to columns 0, 0, 1, 1. Rows go the same way, so 3, 6 and the last row never show.
    EXPECT_EQ(Text(scaled), (Rows{"1122", "1122", "4455", "4455"}));
}

} // namespace
} // namespace kit_test
