// Markers and labels on the number line: where they stand, how they follow the line, and what
// the labels say in each number style.
#include "activities/numberline/line_constants.h"
#include "activities/numberline/number_label.h"
#include "activities/numberline/target_marker.h"
#include "activities/numberline/target_pool.h"
#include "engine/game_calls.h"
#include "line_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace numberline_test {
namespace {

// Checks markers and labels against a line whose pixel places are known. The constructor lays the
// line out and brings 0 to x 320, where one whole takes 50 pixels, so a sprite's expected x is 320
// + 50 x value + the anchor's x. Markers and labels are built without being handed the line, which
// the base fixture keeps in g_numberLine. Moves are queued, so a test that moves a marker calls
// Settle before it reads the sprite's place.
class LineMarkerTest : public LineFixture {
protected:
    LineMarkerTest() {
        Layout({1, 10, 1, 1});
        Line().SetLeftValue(Value(-32, 5)); // 0 at x 320
        Line().Update();
        Settle();
    }
};

TEST_F(LineMarkerTest, ACentreAnchorCentresThePictureOnTheValue) {
    CLineMarker centred(Value(0), 1, kMarkerPicture, 2, kCentreAnchor);
    // Half of the 31 x 20 picture, cut to whole pixels: 15 left and 10 up. That takes x from 320
    // to 305 and y from row 1's 166 to 156.
    EXPECT_EQ(centred.Anchor(), Point16(-15, -10));
    EXPECT_EQ(SpritePosition(centred), Point16(305, 156));
    CLineMarker empty(Value(0), 1, 2, 2, kCentreAnchor);
    EXPECT_EQ(empty.Anchor(), Point16(0, 0));
    CLineMarker anchored(Value(1), 2, kMarkerPicture, 2, Point16(-3, 4));
    EXPECT_EQ(SpritePosition(anchored), Point16(367, 195));
}

TEST_F(LineMarkerTest, FollowsItsValueWhenMovedOrWhenTheLineScrolls) {
    CLineMarker marker(Value(0), 1, kMarkerPicture, 2, kOrigin);
    marker.SetValue(Value(2), kKeepRow);
    Settle();
    EXPECT_EQ(marker.Row(), 1);
    EXPECT_EQ(SpritePosition(marker), Point16(420, 166));
    marker.SetValue(Value(2), 4);
    Settle();
    EXPECT_EQ(SpritePosition(marker), Point16(420, 295));
    ASSERT_EQ(Line().Scroll(1, 40), 1);
    // The line has gone 40 pixels; Reposition works the place out again from the marker's value:
    // 420 - 40 = 380.
    marker.Reposition();
    Settle();
    EXPECT_EQ(SpritePosition(marker), Point16(380, 295));
    // 100 would stand at 320 - 40 + 5000 = 5280; a value that far out of view is parked at
    // kOffStagePoint, not at its own x.
    marker.SetValue(Value(100), kKeepRow);
    Settle();
    EXPECT_EQ(SpritePosition(marker), kOffStagePoint);
}

TEST_F(LineMarkerTest, CoversAndOverlapsBySpritePixels) {
    CLineMarker marker(Value(0), 1, kMarkerPicture, 2, kCentreAnchor); // x 305..335
    Settle();
    struct Case {
        CFraction value;
        std::int16_t covers;
    };
    // At 50 pixels a whole, n/50 is n pixels from x 320. -15 and 15 hit the picture's outermost
    // columns, 305 and 335; one pixel further misses.
    const Case cases[] = {
        {Value(-15, 50), 1},
        {Value(-16, 50), 0},
        {Value(15, 50), 1},
        {Value(16, 50), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(marker.CoversValue(c.value), c.covers) << c.value.ToDouble();
    }
    // 1 to 2 is x 370 to 420, past the picture. -1 to 1 is 270 to 370 and holds it whole, though
    // neither end touches it.
    EXPECT_EQ(marker.OverlapsRange(Value(1), Value(2)), 0);
    EXPECT_EQ(marker.OverlapsRange(Value(-2), Value(-1)), 0);
    EXPECT_EQ(marker.OverlapsRange(Value(-1), Value(1)), 1);
    marker.Hide(kShowAtOnce);
    EXPECT_EQ(marker.CoversValue(Value(0)), 0);
}

TEST_F(LineMarkerTest, OrdersByRowThenValue) {
    CLineMarker a(Value(5), 3, 2, 2, kOrigin);
    CLineMarker b(Value(1), 4, 2, 2, kOrigin);
    CLineMarker c(Value(7), 3, 2, 2, kOrigin);
    CLineMarker d(Value(5), 3, 2, 2, kOrigin);
    // The row counts before the value: 5 on row 3 comes before 1 on row 4.
    EXPECT_EQ(a.Precedes(b), 1);
    EXPECT_EQ(b.Precedes(a), 0);
    EXPECT_EQ(a.Precedes(c), 1);
    EXPECT_EQ(a.Precedes(d), 0);
    EXPECT_EQ(a.SamePlace(d), 1);
    EXPECT_EQ(a.SamePlace(c), 0);
}

// What a label shows: whole numbers only in style 0, decimals to their digits (a whole value
// without them), fractions in the line's unit during a game and in lowest terms in free play.
TEST_F(LineMarkerTest, LabelsShowTheirValueInTheirStyle) {
    struct Case {
        std::int16_t style;
        std::int16_t decimals;
        CFraction value;
        std::string text;
        // A fraction is one inline object and leaves the text empty; a whole value stays text even
        // in the fraction style.
        std::size_t pictures;
    };
    const Case cases[] = {
        {kWholeNumbers, 0, Value(3), "3", 0},     {kWholeNumbers, 0, Value(5, 2), "", 0},
        {kWholeNumbers, 0, Value(-12), "-12", 0}, {kDecimals, 2, Value(1, 4), "0.25", 0},
        {kDecimals, 2, Value(1), "1", 0},         {kDecimals, 1, Value(-5, 2), "-2.5", 0},
        {kDecimals, 9, Value(1, 3), "0.3333", 0}, {kFractions, 0, Value(2), "2", 0},
        {kFractions, 0, Value(3, 4), "", 1},
    };
    for (const Case& c : cases) {
        CNumberLabel label(c.value, Line().LabelFont(), Line().FractionFont(), c.style, c.decimals,
                           0, 7, 3, 2, kOrigin);
        EXPECT_EQ(label.Text(), c.text) << c.value.ToDouble();
        EXPECT_EQ(label.TextLabel()->InlineObjectCount(), c.pictures) << c.value.ToDouble();
    }
    EXPECT_EQ(DecimalFormat(2), "%.2f");
    // The digits are held within 0 to 4, which fits 1/3 with 9 digits reading 0.3333 above.
    EXPECT_EQ(DecimalFormat(40), "%.4f");
    EXPECT_EQ(DecimalFormat(-1), "%.0f");
}

// A fraction stays in the line's unit when it is a whole number of them: the minor tick's in a
// game, the labels' in free play.
TEST_F(LineMarkerTest, FractionLabelsUseTheLinesUnitInAGame) {
    Layout({0, 8, 1, 2}, kFractions); // a span of 1: minor ticks every 1/8, labels every 1/4
    EXPECT_EQ(Line().MinorValue(), Value(1, 8));
    EXPECT_EQ(Line().LabelValue(), Value(1, 4));
    // 1/2 is 4 x 1/8 in minor ticks and 2 x 1/4 in label steps, so free play shows 2/4 here and
    // does not reduce it to 1/2.
    for (const auto& [mode, shown] : std::vector<std::pair<std::int32_t, std::string>>{
             {kOnePlayer, "4/8"}, {kFreePlay, "2/4"}}) {
        SetCurrentGameMode(mode);
        CNumberLabel label(Value(1, 2), Line().LabelFont(), Line().FractionFont(), kFractions, 0, 0,
                           7, 3, 2, kOrigin);
        ASSERT_EQ(label.TextLabel()->InlineObjectCount(), 1U);
        EXPECT_EQ(label.ShownFraction(), shown) << mode;
    }
    SetCurrentGameMode(kFreePlay);
}

TEST_F(LineMarkerTest, AStyleOneLabelBetweenLabelledValuesIsEmptyWhenTheLineDecides) {
    // The 1 after the digit count turns on the check against the line's labelled values; the style
    // test passes 0 there and gets 0.25 shown.
    CNumberLabel checked(Value(1, 2), Line().LabelFont(), Line().FractionFont(), kDecimals, 1, 1, 7,
                         3, 2, kOrigin);
    EXPECT_EQ(checked.Text(), "");
    checked.SetValue(Value(2));
    EXPECT_EQ(checked.Text(), "2");
}

} // namespace
} // namespace numberline_test
