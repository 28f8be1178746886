// The figures who share a division's quantity: where the crowd stands, what each figure shows
// as it receives and cheers, and that every picture they make is freed again.
#include "activities/tradestore/token_group.h"
#include "engine/game_calls.h"
#include "kit/stage_kit_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using kit_test::Rows;

// ---- The crowd's layout ----

struct CrowdCase {
    std::int32_t d;
    bool stacked;
    std::int16_t width;
    std::int16_t rows;
    std::vector<std::int16_t> rowY;
    // The x of the first two figures of the back row, and of the last figure.
    std::int16_t firstX;
    std::int16_t secondX;
    std::int16_t lastX;
};

TEST(CrowdLayout, StandsUpToThreeRowsOfEightInTheBand) {
    const std::vector<CrowdCase> cases{
        // One figure: gap (370 - 30) / 2 = 170.
        {1, false, 30, 1, {385}, 435, 435, 435},
        // 47 / 6: one row at 385, gap (370 - 180) / 7 = 27.
        {6, false, 30, 1, {385}, 292, 349, 577},
        // Three stacks at 380.
        {3, true, 40, 1, {380}, 327, 429, 531},
        // Nine: the single figure at the back, eight at the front.
        {9, false, 30, 2, {397, 350}, 435, 279, 587},
        // 20: rows of 8, 8 and 4, the four at the back.
        {20, false, 30, 3, {406, 372, 338}, 315, 395, 587},
        {24, false, 30, 3, {406, 372, 338}, 279, 323, 587},
        // More than 24 never overflow the three rows.
        {30, false, 30, 3, {406, 372, 338}, 279, 323, 587},
        // Eight too wide to stand apart overlap, the last inside the band.
        {8, false, 60, 1, {385}, 265, 309, 573},
        // One figure wider than the band stands at its left edge.
        {1, false, 400, 1, {385}, 265, 265, 265},
    };
    for (const CrowdCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d << " figures of width " << c.width);
        const figures::CrowdLayout layout = figures::LayOutCrowd(c.d, c.stacked, c.width);
        const std::int32_t placed = std::min(c.d, 24);
        EXPECT_EQ(layout.count, placed);
        EXPECT_EQ(layout.rows, c.rows);
        for (std::size_t row = 0; row < c.rowY.size(); ++row) {
            EXPECT_EQ(layout.rowY[row], c.rowY[row]) << "row " << row;
        }
        ASSERT_EQ(layout.x.size(), static_cast<std::size_t>(placed));
        EXPECT_EQ(layout.x.front(), c.firstX);
        EXPECT_EQ(layout.x.size() > 1 ? layout.x[1] : layout.x.front(), c.secondX);
        EXPECT_EQ(layout.x.back(), c.lastX);
        EXPECT_EQ(layout.y.front(), c.rowY.back());
        EXPECT_EQ(layout.y.back(), c.rowY.front());
        for (std::size_t i = 0; i < layout.x.size(); ++i) {
            EXPECT_GE(layout.x[i], 265);
            EXPECT_LE(layout.x[i] + std::min<std::int16_t>(c.width, 370), 635);
        }
    }
}

TEST(CrowdLayout, NoFiguresForNoDivisor) {
    for (const std::int32_t d : {0, -3}) {
        const figures::CrowdLayout layout = figures::LayOutCrowd(d, false, 30);
        EXPECT_EQ(layout.count, 0);
        EXPECT_EQ(layout.rows, 0);
        EXPECT_TRUE(layout.x.empty());
    }
}

TEST(CrowdLayout, StacksOnlyForFiveFiguresOrFewerWithTenItemsEachAtMost) {
    struct Case {
        std::int32_t d;
        std::int32_t n;
        bool stacked;
    };
    for (const Case& c : std::vector<Case>{
             {3, 12, true}, {5, 50, true}, {5, 55, false}, {6, 12, false}, {1, 10, true},
             {1, 20, false}, {0, 5, false}}) {
        EXPECT_EQ(figures::UsesStacks(c.d, c.n), c.stacked) << c.n << " / " << c.d;
    }
}

TEST(CrowdLayout, StackFillsFromTheBottomRowOfFourUp) {
    const auto places = figures::StackPlaces();
    const std::vector<std::array<std::int16_t, 2>> expected{
        {0, 30}, {10, 30}, {20, 30}, {30, 30}, {5, 20}, {15, 20}, {25, 20}, {10, 10},
        {20, 10}, {15, 0}};
    EXPECT_EQ(std::vector(places.begin(), places.end()), expected);
}

// ---- The figures on a started engine ----

// Module 1 stands in for the trading module: every figure kind 30 x 40, the seated pictures
// and an item of 6 x 5.
std::vector<enginetest::FixtureItem> FigureItems() {
    std::vector<enginetest::FixtureItem> items;
    for (const std::uint16_t kind : {500, 533, 556, 580, 604, 637, 660, 684}) {
        items.push_back(kit_test::SolidPicture(1000 + kind, 30, 40, 7));
    }
    for (const std::uint16_t seated : {107, 653, 678, 701}) {
        items.push_back(kit_test::SolidPicture(1000 + seated, 30, 20, 8));
    }
    items.push_back(kit_test::SolidPicture(1425, 6, 5, 9));
    return items;
}

// The id the next program-made picture gets: the same again once every one made is freed.
std::int16_t NextFreePicture() {
    const std::int16_t probe = SpriteNew(1, 1, 1);
    SpriteFree(probe);
    return probe;
}

class TokenGroupTest : public kit_test::StageKitTest {
protected:
    TokenGroupTest() : StageKitTest(FigureItems()) {}
};

TEST_F(TokenGroupTest, TwelveForThreeStacksFourItemsEachInTheBottomRow) {
    CTokenGroup group(3, 12, 425);
    ASSERT_TRUE(group.Stacked());
    ASSERT_EQ(group.Members().size(), 3U);
    for (const auto& member : group.Members()) {
        EXPECT_EQ(member->GetY(), 380);
        EXPECT_EQ(member->AwayX(), member->GetX() + 375);
        for (int pull = 0; pull < 4; ++pull) {
            member->AddCount(1);
        }
    }
    auto& stack = dynamic_cast<CStackToken&>(*group.Members().front());
    EXPECT_EQ(stack.Count(), 4);
    const Rows rows = Text(stack.StackPicture());
    ASSERT_EQ(rows.size(), 35U);
    const auto items = [](const std::string& row) {
        return std::count(row.begin(), row.end(), kit_test::PixelChar(9));
    };
    EXPECT_EQ(items(rows[32]), 4 * 6);
    EXPECT_EQ(items(rows[22]), 0);
    // The fifth item goes to the row of three, above the first gap.
    EXPECT_EQ(stack.DropX(), stack.GetX() + 10 + 5);
    EXPECT_EQ(stack.DropY(), stack.GetY() - 5 - 25 + 20);
}

TEST_F(TokenGroupTest, FullStackHasNoDropPlace) {
    CTokenGroup group(1, 10, 425);
    auto& stack = dynamic_cast<CStackToken&>(*group.Members().front());
    stack.SetCount(10);
    EXPECT_EQ(stack.DropX(), -1);
    EXPECT_EQ(stack.DropY(), -1);
}

TEST_F(TokenGroupTest, NumberFiguresReceiveTensAndOnes) {
    CTokenGroup group(6, 47, 425);
    ASSERT_FALSE(group.Stacked());
    ASSERT_EQ(group.Members().size(), 6U);
    for (const auto& member : group.Members()) {
        member->AddCount(10);
        member->AddCount(1);
        EXPECT_EQ(member->Count(), 11);
        EXPECT_EQ(member->DropX(), member->GetX() + 15);
    }
}

TEST_F(TokenGroupTest, NumberFigureSitsDownOnceWhenItCheers) {
    CTokenGroup group(6, 47, 425);
    CCounterToken& figure = *group.Members().front();
    const std::int16_t kind = figure.GetKind();
    const std::int16_t y = figure.GetY();
    figure.AddCount(7);
    figure.Cheer();
    EXPECT_TRUE(figure.Seated());
    EXPECT_EQ(figure.Count(), 0);
    const std::vector<std::array<std::int16_t, 3>> seated{
        {604, 107, 28}, {637, 653, 23}, {660, 678, 26}, {684, 701, 26}};
    const auto form = std::find_if(seated.begin(), seated.end(),
                                   [&](const auto& s) { return s[0] == kind; });
    ASSERT_NE(form, seated.end());
    EXPECT_EQ(figure.GetKind(), (*form)[1]);
    EXPECT_EQ(figure.GetY(), y + (*form)[2]);

    figure.Cheer();
    EXPECT_EQ(figure.GetKind(), (*form)[1]);
    EXPECT_EQ(figure.GetY(), y + (*form)[2]);
}

TEST_F(TokenGroupTest, EveryPictureMadeIsFreed) {
    const std::int16_t baseline = NextFreePicture();
    for (const auto& [d, n] : std::vector<std::pair<std::int16_t, std::int32_t>>{
             {3, 12}, {24, 240}, {30, 300}}) {
        CTokenGroup group(d, n, 425);
        for (const auto& member : group.Members()) {
            member->AddCount(3);
        }
        group.Cheer();
    }
    EXPECT_EQ(NextFreePicture(), baseline);
}

} // namespace
