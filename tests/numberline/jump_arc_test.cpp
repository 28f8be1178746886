// The jump arcs' shape, picture and trail.
#include "activities/numberline/jump_arc.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks the arc code on plain memory, without an engine. ComputeJumpArc turns a length and a
// facing into a shape of sampled points, RasterizeJumpArc draws that shape into a byte buffer, and
// ComposeArcTrail lays copies of such a buffer side by side. The shape tests look at the numbers
// directly, while most picture tests go through Rasterize, which runs the first two steps and
// returns the buffer. In points y counts up from the ends of the jump; in buffers row 0 is the
// top.
struct ArcCase {
    std::int16_t length;
    std::int16_t height;
    std::int16_t points;
};

class ArcShapeTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcShapeTest, HeightAndPointCountFollowTheLength) {
    const ArcCase c = GetParam();
    for (const bool rightward : {true, false}) {
        const ArcShape arc = ComputeJumpArc(c.length, rightward);
        EXPECT_EQ(arc.height, c.height) << c.length;
        EXPECT_EQ(arc.pointCount, c.points) << c.length;
    }
}

// Height: length x 0.3 + 10, at most 80. Segments: s + s/2 with s = floor(sqrt(length - 1)),
// kept within 16..64.
INSTANTIATE_TEST_SUITE_P(Lengths, ArcShapeTest,
                         ::testing::Values(ArcCase{2, 10, 17},    // s 1: raised to 16 segments
                                           ArcCase{100, 40, 17},  // s 9, 13: raised to 16
                                           ArcCase{300, 80, 26},  // 100 limited; s 17, 25
                                           ArcCase{233, 79, 23},  // 79.9; s 15, 22
                                           ArcCase{1850, 80, 65}, // s 43, 64
                                           ArcCase{4000, 80, 65}, // s 63, 94: cut to 64
                                           // Shorter than one pixel of travel: drawn as 2.
                                           ArcCase{1, 10, 17}, ArcCase{0, 10, 17},
                                           ArcCase{-40, 10, 17}));

TEST(ArcShape, RightwardRunsFromTheStartOverThePeakToTheEnd) {
    const ArcShape arc = ComputeJumpArc(100, true);
    EXPECT_EQ(arc.points[0], Point16(0, 0));
    EXPECT_EQ(arc.points[16], Point16(99, 0));
    // The middle sample is the peak: halfway along, height - 1 up.
    EXPECT_EQ(arc.points[8], Point16(50, 39));
    // Equal neighbours are allowed, as rounding can put two samples on one pixel. The height is
    // followed up to index 8, the peak.
    for (int k = 1; k <= 16; ++k) {
        EXPECT_GE(arc.points[k].x, arc.points[k - 1].x) << k;
    }
    for (int k = 1; k <= 8; ++k) {
        EXPECT_GE(arc.points[k].y, arc.points[k - 1].y) << k;
    }
}

TEST(ArcShape, LeftwardIsStoredFromTheFarEnd) {
    for (const std::int16_t length : {2, 100, 300, 1850}) {
        const ArcShape right = ComputeJumpArc(length, true);
        const ArcShape left = ComputeJumpArc(length, false);
        // Index k from one end must match last - k from the other: length 300 has 26 points, so
        // left 0 is right 25.
        const int last = right.pointCount - 1;
        for (int k = 0; k <= last; ++k) {
            EXPECT_EQ(left.points[k], right.points[last - k]) << length << " " << k;
        }
    }
}

TEST(ArcShape, PointsPastTheCountStayZero) {
    // Facing left is the telling case: 300 uses 26 entries, and turning round the whole array
    // instead of those would leave curve points past the count.
    const ArcShape arc = ComputeJumpArc(300, false);
    for (std::size_t k = static_cast<std::size_t>(arc.pointCount); k < arc.points.size(); ++k) {
        EXPECT_EQ(arc.points[k], Point16(0, 0)) << k;
    }
}

TEST(ArcShape, SamplesRoundToTheNearestPixel) {
    // Length 2: n = 1, control (1, 18), 16 segments: x(t) = 2t - t^2 and y(t) = 36 t (1 - t).
    const ArcShape arc = ComputeJumpArc(2, true);
    // Index k is t = k / 16. For k = 4, y = 36 x 0.25 x 0.75 = 6.75 becomes 7, where cutting off
    // the fraction would give 6.
    EXPECT_EQ(arc.points[4], Point16(0, 7)); // (0.4375, 6.75)
    EXPECT_EQ(arc.points[8], Point16(1, 9)); // (0.75, 9)
    EXPECT_EQ(arc.points[16], Point16(1, 0));
}

// The picture of an arc as a buffer of rows.
struct ArcPicture {
    std::int32_t width;
    std::int32_t height;
    std::int32_t stride;
    std::vector<std::uint8_t> pixels;

    // There is no range check; x may run on to stride - 1, which is how the padding is read.
    std::uint8_t At(std::int32_t x, std::int32_t y) const {
        return pixels[static_cast<std::size_t>(y * stride + x)];
    }
};

ArcPicture Rasterize(std::int16_t length, bool rightward) {
    const ArcShape arc = ComputeJumpArc(length, rightward);
    // Three spare bytes a row make stride and width differ, so code that mixes them up skews the
    // picture or writes into the padding.
    ArcPicture picture{arc.length, arc.height, arc.length + 3, {}};
    picture.pixels.assign(static_cast<std::size_t>(picture.stride * picture.height), 0);
    RasterizeJumpArc(arc, picture.pixels, picture.width, picture.height, picture.stride);
    return picture;
}

TEST(ArcPicture, AConnectedCurveFromCornerToCornerTouchingTheTop) {
    for (const std::int16_t length : {2, 35, 100, 300, 1850}) {
        for (const bool rightward : {true, false}) {
            const ArcPicture picture = Rasterize(length, rightward);
            const std::int32_t bottom = picture.height - 1;
            EXPECT_EQ(picture.At(0, bottom), kArcColour) << length;
            EXPECT_EQ(picture.At(picture.width - 1, bottom), kArcColour) << length;
            bool top = false;
            for (std::int32_t x = 0; x < picture.width; ++x) {
                top = top || picture.At(x, 0) == kArcColour;
                // Every column holds part of the curve, and nothing but the arc's colour.
                bool column = false;
                // Length 1850 has 64 segments, so its samples stand about 29 columns apart; the
                // columns between are filled only when the samples are joined.
                for (std::int32_t y = 0; y < picture.height; ++y) {
                    const std::uint8_t p = picture.At(x, y);
                    EXPECT_TRUE(p == 0 || p == kArcColour);
                    column = column || p == kArcColour;
                }
                EXPECT_TRUE(column) << length << " column " << x;
            }
            EXPECT_TRUE(top) << length;
            // The padding past the width is never written.
            for (std::int32_t y = 0; y < picture.height; ++y) {
                for (std::int32_t x = picture.width; x < picture.stride; ++x) {
                    EXPECT_EQ(picture.At(x, y), 0);
                }
            }
        }
    }
}

TEST(ArcPicture, BothFacingsDrawTheSamePicture) {
    for (const std::int16_t length : {2, 100, 300}) {
        // The two shapes hold the same points in opposite order, so joining two points must set
        // the same pixels from either end.
        EXPECT_EQ(Rasterize(length, true).pixels, Rasterize(length, false).pixels) << length;
    }
}

TEST(ArcPicture, ABufferTooSmallIsLeftAlone) {
    const ArcShape arc = ComputeJumpArc(100, true);
    // One row short: 40 rows of 100 need 4000 bytes and 3900 are there. The drawing must be
    // refused as a whole, not stopped at the last row that fits.
    std::vector<std::uint8_t> pixels(100 * 39, 0);
    RasterizeJumpArc(arc, pixels, 100, 40, 100);
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t p) { return p == 0; }));
}

TEST(ArcTrail, CopiesOverlapByOneColumnAndKeepWhatLiesBelowTheirHoles) {
    // A 4 x 2 arc: its ends on the bottom row, its top in the middle.
    const std::vector<std::uint8_t> arc = {0, 7, 7, 0, //
                                           7, 0, 0, 8};
    struct TrailCase {
        std::int32_t count;
        std::vector<std::uint8_t> trail;
    };
    const std::vector<TrailCase> cases = {
        {1,
         {0, 7, 7, 0, //
          7, 0, 0, 8}},
        // The second copy's first column lies over the first copy's last: its 7 wins.
        {3, {0, 7, 7, 0, 7, 7, 0, 7, 7, 0, //
             7, 0, 0, 7, 0, 0, 7, 0, 0, 8}},
    };
    for (const TrailCase& c : cases) {
        const std::int32_t width = TrailWidth(4, c.count);
        // 3 copies of 4 columns give 3 x 3 + 1 = 10, so two rows take 20 bytes. This must hold
        // before composing, because the buffer is sized from the table while the width passed on
        // comes from TrailWidth.
        ASSERT_EQ(static_cast<std::size_t>(width * 2), c.trail.size());
        std::vector<std::uint8_t> trail(c.trail.size(), 0);
        ComposeArcTrail(arc, 4, 4, trail, width, 2, c.count);
        EXPECT_EQ(trail, c.trail) << c.count;
    }
}

TEST(ArcTrail, CopiesAreLimitedToASixteenBitWidth) {
    // Widths 2 and 32767 meet the limit exactly, with 32,766 copies and with one. For 1281, 25
    // copies take 25 x 1280 + 1 = 32,001 and 26 would take 33,281.
    for (const std::int32_t arcWidth : {2, 100, 1281, 32767}) {
        const std::int32_t copies = MaxTrailCopies(arcWidth);
        EXPECT_GE(copies, 1);
        EXPECT_LE(TrailWidth(arcWidth, copies), 32767) << arcWidth;
        EXPECT_GT(TrailWidth(arcWidth, copies + 1), 32767) << arcWidth;
    }
}

} // namespace
