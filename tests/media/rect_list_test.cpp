/*
 * Feeds rectangles to a CRectList and compares what it keeps. Add cuts each one to the stage and
 * merges overlaps, so the order of adding and the newest-first order of Rects() both shape the
 * expected lists. The later tests start from two separate rectangles and clip, query or merge
 * them.
 */
#include "media/rect_list.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct AddCase {
    // Also ends the generated test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::vector<RECT> added;
    std::vector<RECT> expected; // newest first
};

class RectListAdd : public testing::TestWithParam<AddCase> {};

TEST_P(RectListAdd, KeepsRectanglesApartAndOnStage) {
    CRectList list(640, 480);
    for (const RECT& r : GetParam().added) {
        list.Add(r);
    }
    const std::vector<RECT> got(list.Rects().begin(), list.Rects().end());
    EXPECT_EQ(got, GetParam().expected);
}

// Right and bottom edges are exclusive, so rectangles that share only x = 10 stay apart. In the
// rescan case {5, 0, 25, 10} first grows to {5, 0, 30, 30}, which then reaches {0, 20, 10, 30}.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectListAdd,
    testing::Values(AddCase{"OverlapMerges", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}},
                    AddCase{"TouchingKeptApart",
                            {{0, 0, 10, 10}, {10, 0, 20, 10}},
                            {{10, 0, 20, 10}, {0, 0, 10, 10}}},
                    AddCase{"BridgeMergesChain",
                            {{0, 0, 10, 10}, {20, 0, 30, 10}, {5, 0, 25, 10}},
                            {{0, 0, 30, 10}}},
                    // The union with the second listed rectangle overlaps the first, which the scan
                    // had already passed.
                    AddCase{"GrownUnionRescans",
                            {{20, 0, 30, 30}, {0, 20, 10, 30}, {5, 0, 25, 10}},
                            {{0, 0, 30, 30}}},
                    AddCase{"CutToStage", {{-5, -5, 5, 5}}, {{0, 0, 5, 5}}},
                    AddCase{"OffStageDropped", {{700, 0, 800, 10}}, {}},
                    AddCase{"EmptyIgnored", {{10, 10, 10, 20}, {5, 5, 2, 2}}, {}}),
    [](const testing::TestParamInfo<AddCase>& info) { return info.param.name; });

TEST(RectList, ClipToDropsWhatFallsOutside) {
    CRectList list;
    list.Add({0, 0, 10, 10});
    list.Add({100, 100, 120, 120});
    list.ClipTo({5, 5, 110, 110});
    const std::vector<RECT> got(list.Rects().begin(), list.Rects().end());
    // Clipping cuts each rectangle in place and keeps the newest-first order.
    EXPECT_EQ(got, (std::vector<RECT>{{100, 100, 110, 110}, {5, 5, 10, 10}}));

    list.ClipTo({300, 300, 310, 310});
    EXPECT_TRUE(list.IsEmpty());
}

TEST(RectList, IntersectsAndUnionWithin) {
    CRectList list;
    list.Add({0, 0, 10, 10});
    list.Add({50, 0, 60, 10});
    EXPECT_TRUE(list.Intersects({5, 5, 6, 6}));
    // This area exactly fills the gap between the two and touches both without sharing a pixel.
    EXPECT_FALSE(list.Intersects({10, 0, 50, 10}));
    // Each rectangle is cut to the area before joining: {5, 0, 10, 5} and {50, 0, 55, 5} give a
    // union that also covers the gap.
    EXPECT_EQ(list.UnionWithin({5, 0, 55, 5}), (RECT{5, 0, 55, 5}));
    EXPECT_EQ(list.UnionWithin({0, 0, 20, 20}), (RECT{0, 0, 10, 10}));
    EXPECT_TRUE(IsRectEmpty(list.UnionWithin({20, 20, 40, 40})));
}

TEST(RectList, MergeAllGivesUncutUnionAndKeepsOneCutRectangle) {
    CRectList list(100, 100);
    list.Add({0, 0, 10, 10});
    list.Add({50, 50, 100, 100});
    // The union takes in the corners neither rectangle covered, and it replaces both in the list.
    EXPECT_EQ(list.MergeAll(), (RECT{0, 0, 100, 100}));
    ASSERT_EQ(list.GetCount(), 1u);
    EXPECT_EQ(list.Rects().front(), (RECT{0, 0, 100, 100}));
}

} // namespace
