// Where a dragged picture may go: the rectangles of a drag region and the pixel steps it allows.
#include "media/drag_mgr.h"

#include <gtest/gtest.h>

namespace {

// A 20 x 20 knob fills this track's height exactly, so it can only slide sideways, with its left
// edge between 100 and 280.
const RECT kTrack{100, 200, 300, 220};

TEST(DragRegionTest, TwoSpotsApartAreJoinedByABridgeAndEveryEdgeGrowsByOne) {
    struct Case {
        const char* name;
        RECT second;
        RECT grownSecond;
        RECT bridge;
    };
    // The bridge spans the gap in x, from 300 to 400, and in y the rows both spots share, 210 to
    // 220; growing right and bottom by one gives {300, 210, 401, 221}. Overlapping spots need no
    // bridge, and an empty second spot stays empty instead of growing.
    const Case cases[] = {
        {"one spot", {}, {}, {}},
        {"apart to the right", {400, 210, 420, 260}, {400, 210, 421, 261}, {300, 210, 401, 221}},
        {"overlapping", {290, 210, 320, 230}, {290, 210, 321, 231}, {}},
    };
    for (const Case& c : cases) {
        DragRegion region;
        region.Set(kTrack, c.second);
        EXPECT_EQ(region.First(), (RECT{100, 200, 301, 221})) << c.name;
        EXPECT_EQ(region.Second(), c.grownSecond) << c.name;
        EXPECT_EQ(region.Bridge(), c.bridge) << c.name;
    }
}

TEST(DragRegionTest, AKnobStepsAlongItsTrackAndStopsAtItsEdges) {
    DragRegion region;
    region.Set(kTrack, RECT{});
    struct Case {
        const char* name;
        RECT from;
        std::int32_t dx;
        std::int32_t dy;
        RECT to;
    };
    // The grown right edge of 301 lets a knob's right edge reach 300 but no further, so a move of
    // 500 from x 250 ends after 30 pixels, at 280.
    const Case cases[] = {
        {"50 pixels right", {100, 200, 120, 220}, 50, 0, {150, 200, 170, 220}},
        {"up and right: only x moves", {100, 200, 120, 220}, 30, -10, {130, 200, 150, 220}},
        {"past the end", {250, 200, 270, 220}, 500, 40, {280, 200, 300, 220}},
        {"before the start", {110, 200, 130, 220}, -40, 0, {100, 200, 120, 220}},
        {"outside at the start: every step refused", {50, 50, 70, 70}, 80, 160, {50, 50, 70, 70}},
    };
    for (const Case& c : cases) {
        RECT r = c.from;
        region.ConstrainMove(r, c.dx, c.dy);
        EXPECT_EQ(r, c.to) << c.name;
    }
}

TEST(DragRegionTest, TheStepsAlternateAxesSoACornerIsRounded) {
    // An L of two spots: the knob can only reach the second by going right first, then down.
    DragRegion region;
    region.Set(RECT{0, 0, 100, 10}, RECT{90, 0, 100, 100});
    RECT r{0, 0, 10, 10};
    region.ConstrainMove(r, 90, 90);
    // Refused down steps are spent, not saved: y is still 0 when x arrives at 90, and a second
    // call has to bring the knob down.
    EXPECT_EQ(r, (RECT{90, 0, 100, 10})) << "down is refused until x is used up, then stops";
    region.ConstrainMove(r, 0, 90);
    EXPECT_EQ(r, (RECT{90, 90, 100, 100}));
}

TEST(DragRegionTest, PointsAreTestedAgainstTheRectanglesWidenedByTheTolerance) {
    DragRegion region;
    region.Set(kTrack, RECT{});
    EXPECT_TRUE(region.ContainsPoint(POINT{100, 200}, 0));
    EXPECT_TRUE(region.ContainsPoint(POINT{300, 220}, 0)) << "the grown edge";
    EXPECT_FALSE(region.ContainsPoint(POINT{95, 200}, 0));
    EXPECT_TRUE(region.ContainsPoint(POINT{95, 200}, 5));
    // An empty rectangle at the origin, widened by 5, would take in (0, 0), so empty ones must not
    // be widened.
    EXPECT_FALSE(region.ContainsPoint(POINT{0, 0}, 5)) << "the empty rectangles hold nothing";
}

} // namespace
