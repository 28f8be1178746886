// Where the quantity pictures put their items: tens grids in rows of ten (wider rows when the
// rows would not fit), regroup arrays with the ones rows and columns apart, and which items a
// product gets.
#include "activities/tradestore/quantity_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>

namespace {

using quantity::ItemSize;
using quantity::LayOutRegroupGrid;
using quantity::LayOutTensGrid;

// The item sizes the content makes.
constexpr std::int16_t kLarge = 20;
constexpr std::int16_t kSmall = 13;

struct TensCase {
    std::int32_t count;
    std::int16_t width;
    std::int16_t height;
    std::int16_t overlap;
    std::int16_t perRow;
    std::int16_t rows;
    std::int16_t gridWidth;
    std::int16_t gridHeight;
};

TEST(TensGridLayout, RowsOfTenWidenOnlyWhenTheRowsWouldNotFit) {
    const TensCase cases[] = {
        // 47 large items: five rows of ten, the last with seven.
        {47, kLarge, kLarge, 6, 10, 5, 146, 20 + 4 * 22},
        // 180 large items would take 18 rows; nine rows of twenty fit.
        {180, kLarge, kLarge, 6, 20, 9, 146 + 154, 20 + 8 * 22},
        // Taller items fit only six rows below the first: rows of thirty.
        {180, kLarge, 30, 6, 30, 6, 146 + 2 * 154, 30 + 5 * 32},
        // 420 small items: fourteen rows of thirty, the group gap above the tenth row.
        {420, kSmall, kSmall, 3, 30, 14, 3 * 103 + 2 * 8, 13 + 13 * 15 + 6},
        {10, kLarge, kLarge, 6, 10, 1, 146, 20},
        {1, kSmall, kSmall, 3, 10, 1, 103, 13},
    };
    for (const TensCase& c : cases) {
        const quantity::TensGridLayout layout =
            LayOutTensGrid(c.count, c.width, c.height, c.overlap, 2, 8);
        SCOPED_TRACE(c.count);
        EXPECT_EQ(layout.perRow, c.perRow);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.width, c.gridWidth);
        EXPECT_EQ(layout.height, c.gridHeight);
        ASSERT_EQ(layout.positions.size(), static_cast<std::size_t>(c.count));
        for (const Point16& p : layout.positions) {
            EXPECT_GE(p.x, 0);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.x + c.width, layout.width);
            EXPECT_LE(p.y + c.height, layout.height);
        }
        EXPECT_LE(layout.height, quantity::kGridAreaHeight);
    }
}

TEST(TensGridLayout, ItemsFillFromTheBottomRowUpInGroupsOfTen) {
    const quantity::TensGridLayout layout = LayOutTensGrid(47, kLarge, kLarge, 6, 2, 8);
    const std::int16_t bottom = layout.height - kLarge;
    EXPECT_EQ(layout.positions[0], Point16(0, bottom));
    EXPECT_EQ(layout.positions[9], Point16(9 * 14, bottom));
    EXPECT_EQ(layout.positions[10], Point16(0, bottom - 22));
    EXPECT_EQ(layout.positions[46], Point16(6 * 14, 0));

    // A second group of ten in a row stands a group gap from the first.
    const quantity::TensGridLayout wide = LayOutTensGrid(180, kLarge, kLarge, 6, 2, 8);
    EXPECT_EQ(wide.positions[10].x, 146 + 8);
    EXPECT_EQ(wide.positions[20], Point16(0, wide.height - kLarge - 22));

    // Above every tenth row the gap is the group gap.
    const quantity::TensGridLayout many = LayOutTensGrid(420, kSmall, kSmall, 3, 2, 8);
    EXPECT_EQ(many.positions[9 * 30].y - many.positions[10 * 30].y, kSmall + 8);
    EXPECT_EQ(many.positions[10 * 30].y - many.positions[11 * 30].y, kSmall + 2);
    EXPECT_EQ(many.positions[13 * 30].y, 0);
}

TEST(RegroupGridLayout, TwentyThreeRowsOfFourteenSetTheOnesApart) {
    const quantity::RegroupGridLayout layout = LayOutRegroupGrid(23, 14, kSmall, kSmall, 4, 2);
    EXPECT_EQ(layout.margin, 5);
    EXPECT_EQ(layout.bigGap, 12);
    EXPECT_EQ(layout.width, 5 + 94 + 12 + 13 + 3 * 9 + 5);
    EXPECT_EQ(layout.height, 10 + 23 * 13 + 22 * 2 + 4 + 10);
    ASSERT_EQ(layout.positions.size(), 23u * 14u);

    const auto at = [&](int rowFromBottom, int column) {
        return layout.positions[static_cast<std::size_t>(rowFromBottom * 14 + column)];
    };
    // Columns: a strip of ten, then the four ones columns a big gap to the right.
    EXPECT_EQ(at(0, 0).x, 5);
    EXPECT_EQ(at(0, 9).x, 5 + 9 * 9);
    EXPECT_EQ(at(0, 10).x, 5 + 9 * 9 + 13 + 12);
    EXPECT_EQ(at(0, 13).x + kSmall + 5, layout.width);
    // Rows: two stacks of ten tens rows three row gaps apart, the three ones rows on top.
    EXPECT_EQ(at(0, 0).y, layout.height - 5 - kSmall);
    EXPECT_EQ(at(9, 0).y - at(10, 0).y, kSmall + 6);
    EXPECT_EQ(at(19, 0).y - at(20, 0).y, kSmall + 12);
    EXPECT_EQ(at(22, 0).y, 5);
}

TEST(RegroupGridLayout, EveryProductWithinTheLimitsFitsTheArea) {
    struct Case {
        std::int16_t a;
        std::int16_t b;
    };
    // The largest arrays of each item size, and shapes with no ones rows or columns.
    const Case cases[] = {{19, 22}, {29, 34}, {10, 10}, {20, 30}, {1, 1},
                          {7, 8},   {11, 19}, {2, 20},  {9, 30},  {20, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
        const ItemSize size = quantity::RegroupItemSize(c.a, c.b);
        ASSERT_NE(size, ItemSize::kNone);
        const std::int16_t item = size == ItemSize::kLarge ? kLarge : kSmall;
        const quantity::RegroupGridLayout layout =
            LayOutRegroupGrid(c.a, c.b, item, item, quantity::RegroupOverlap(size), 2);
        EXPECT_LE(layout.width, 630 - 265);
        EXPECT_LE(layout.height, 470 - 10);
        std::set<std::pair<int, int>> distinct;
        int left = layout.width;
        int top = layout.height;
        int right = 0;
        int bottom = 0;
        for (const Point16& p : layout.positions) {
            left = std::min<int>(left, p.x);
            top = std::min<int>(top, p.y);
            right = std::max(right, p.x + item);
            bottom = std::max(bottom, p.y + item);
            distinct.insert({p.x, p.y});
        }
        EXPECT_EQ(distinct.size(), static_cast<std::size_t>(c.a * c.b));
        // The picture holds its items with a margin all round and nothing more, so that they
        // stand centred in the area and the whole array's frame lies on the picture's edge.
        EXPECT_EQ(left, layout.margin);
        EXPECT_EQ(top, layout.margin);
        EXPECT_EQ(right + layout.margin, layout.width);
        EXPECT_EQ(bottom + layout.margin, layout.height);
    }
}

TEST(QuantityItems, SizesAndOverlapsFollowTheQuantity) {
    struct Case {
        std::int16_t a;
        std::int16_t b;
        ItemSize size;
    };
    const Case products[] = {{19, 22, ItemSize::kLarge}, {20, 22, ItemSize::kSmall},
                             {19, 23, ItemSize::kSmall}, {29, 34, ItemSize::kSmall},
                             {30, 2, ItemSize::kNone},   {2, 35, ItemSize::kNone},
                             {0, 5, ItemSize::kNone},    {7, 8, ItemSize::kLarge}};
    for (const Case& c : products) {
        EXPECT_EQ(quantity::RegroupItemSize(c.a, c.b), c.size) << c.a << " x " << c.b;
    }
    EXPECT_EQ(quantity::RegroupOverlap(ItemSize::kLarge), 7);
    EXPECT_EQ(quantity::RegroupOverlap(ItemSize::kSmall), 4);

    EXPECT_EQ(quantity::TensGridItemSize(180), ItemSize::kLarge);
    EXPECT_EQ(quantity::TensGridItemSize(181), ItemSize::kSmall);
    EXPECT_EQ(quantity::TensGridItemSize(420), ItemSize::kSmall);
    EXPECT_EQ(quantity::TensGridItemSize(421), ItemSize::kNone);
    EXPECT_EQ(quantity::TensGridOverlap(ItemSize::kLarge), 6);
    EXPECT_EQ(quantity::TensGridOverlap(ItemSize::kSmall), 3);
}

} // namespace
