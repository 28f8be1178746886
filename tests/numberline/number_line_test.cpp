// CNumberLine: values and stage pixels, the layouts it draws and refuses, its ticks on the stage
// in strip and in tile mode, and scrolling.
#include "activities/numberline/line_constants.h"
#include "activities/numberline/number_label.h"
#include "engine/game_calls.h"
#include "line_fixture.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace numberline_test {
namespace {

// One line of minor intervals every 50 pixels over a span of 10, labels at each.
constexpr LineLayout kTens{1, 10, 1, 1};

using NumberLineTest = LineFixture;

TEST_F(NumberLineTest, MapsValuesToPixelsAndBack) {
    Layout(kTens);
    EXPECT_EQ(Line().MinorSpacing(), 50);
    EXPECT_EQ(Line().LineLeft(), 70);
    Line().SetLeftValue(Value(-32, 5)); // -6.4
    struct Case {
        CFraction value;
        std::int16_t row;
        Point16 expected;
    };
    const Case cases[] = {
        {Value(0), 1, {320, 166}},       {Value(1), 0, {370, 166}},
        {Value(-1, 50), 2, {319, 191}},  // one pixel's worth left of 0
        {Value(-1, 100), 3, {319, 227}}, // half a pixel: the floor, not toward 0
        {Value(1, 100), 4, {320, 295}},  {Value(-32, 5), 1, {0, 166}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Line().ValueToPosition(c.value, c.row), c.expected)
            << c.value.ToDouble() << " on row " << c.row;
    }
    EXPECT_EQ(Line().PositionToValue(320), Value(0));
    EXPECT_EQ(Line().PositionToValue(370), Value(1));
    EXPECT_EQ(Line().ValueToPixels(Value(3)), 150);
}

TEST_F(NumberLineTest, FractionsLayTheLineOutOn480Pixels) {
    Layout({1, 8, 1, 1}, kFractions);
    EXPECT_EQ(Line().MinorSpacing(), 60);
    EXPECT_EQ(Line().LineLeft(), 80);
    EXPECT_EQ(Line().ValuePerPixel(), Value(1, 48));
    EXPECT_EQ(Line().MinorValue(), Value(5, 4));
    Layout({1, 8, 1, 1}, kWholeNumbers);
    EXPECT_EQ(Line().MinorSpacing(), 62);
}

// Values far off the stage go to the off-stage point; positions are worked out wider than 16
// bits first, so a value 65856 pixels away (320 after a 16-bit wrap) is not put on the stage.
TEST_F(NumberLineTest, ValuesFarOffTheStageGoOffStage) {
    Layout(kTens);
    Line().SetLeftValue(Value(0));
    struct Case {
        std::int32_t pixels;
        bool onStage;
    };
    const Case cases[] = {
        {1279, true},
        {1280, false},
        {-639, true},
        {-640, false},
        {65856, false},
        {-65216, false},
        {2 * 65536 + 100, false},
    };
    for (const Case& c : cases) {
        const Point16 point = Line().ValueToPosition(Value(c.pixels, 50), 1);
        if (c.onStage) {
            EXPECT_EQ(point, Point16(static_cast<std::int16_t>(c.pixels), 166)) << c.pixels;
        } else {
            EXPECT_EQ(point, kOffStagePoint) << c.pixels;
        }
    }
    EXPECT_EQ(Line().ValueToPixels(Value(-9999) - Value(9999)), -32768);
    EXPECT_EQ(Line().ValueToPixels(Value(9999)), 32767);
}

// A layout the line cannot draw would divide by zero or draw nothing; it is refused and the line
// keeps the layout it had.
TEST_F(NumberLineTest, RefusesLayoutsItCannotDraw) {
    Layout(kTens);
    struct Case {
        LineLayout layout;
        std::int16_t style;
        const char* why;
    };
    const Case cases[] = {
        {{1, 0, 1, 1}, kWholeNumbers, "no minor intervals"},
        {{1, 501, 1, 1}, kWholeNumbers, "more than 500"},
        {{1, 481, 1, 1}, kFractions, "more than 480 on a line of fractions"},
        {{1, -3, 1, 1}, kWholeNumbers, "a negative count"},
        {{1, 10, 0, 1}, kWholeNumbers, "no minor intervals per major tick"},
        {{1, 10, 1, 0}, kWholeNumbers, "no minor intervals per label"},
        {{4, 10, 1, 1}, kWholeNumbers, "no such scale"},
        {{-1, 10, 1, 1}, kWholeNumbers, "no such scale"},
        {{3, 10, 1, 1}, kWholeNumbers, "a scale without segment pictures"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Line().SetLayout(&c.layout, c.style, 0)) << c.why;
        EXPECT_EQ(Line().GetScale(), 10) << c.why;
        EXPECT_EQ(Line().MinorSpacing(), 50) << c.why;
    }
    const LineLayout most{1, 500, 1, 1};
    EXPECT_TRUE(Line().SetLayout(&most, kWholeNumbers, 0));
    EXPECT_EQ(Line().MinorSpacing(), 1);
}

TEST_F(NumberLineTest, ChoosesStripOrTileModeByTheMajorInterval) {
    struct Case {
        LineLayout layout;
        bool stripMode;
    };
    const Case cases[] = {
        {{1, 10, 20, 1}, true},  // a major interval of 1000 pixels
        {{1, 10, 12, 1}, true},  // 600 pixels, wider than the strip
        {{1, 10, 11, 1}, false}, // 550 pixels fit once
        {{2, 20, 2, 2}, false},  // free play: 50 pixels
    };
    for (const Case& c : cases) {
        Layout(c.layout);
        EXPECT_EQ(Line().InStripMode(), c.stripMode) << c.layout.minorPerMajor;
    }
    // The tile holds the largest whole number of major intervals that fits the strip.
    Layout({2, 20, 2, 2});
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(Line().TickPicture(), &width, &height);
    EXPECT_EQ(width, 550);
    EXPECT_EQ(Line().Tiles().size(), 3U);
}

// The strip's rows on the stage: 't' where a tick is drawn, '.' elsewhere.
std::vector<std::string> StripOnStage(const platform::headless::CapturedFrame& frame) {
    std::vector<std::string> rows;
    for (std::int32_t y = 167; y < 180; ++y) {
        std::string row;
        for (std::int32_t x = 38; x < 602; ++x) {
            row += frame.indexAt(x, y) == CNumberLine::kTickColour ? 't' : '.';
        }
        rows.push_back(row);
    }
    return rows;
}

// What the strip must show: a tick every 50 pixels from x0, long at every majorEvery-th.
std::vector<std::string> ExpectedStrip(std::int32_t zeroX, std::int32_t majorPixels) {
    std::vector<std::string> rows(13, std::string(564, '.'));
    for (std::int32_t x = 38; x < 602; ++x) {
        if ((x - zeroX) % 50 != 0) {
            continue;
        }
        const bool major = (x - zeroX) % majorPixels == 0;
        for (std::int32_t y = 0; y < (major ? 13 : 6); ++y) {
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x - 38)] = 't';
        }
    }
    return rows;
}

// Strip mode draws the ticks into one picture, tile mode shows a picture of whole major
// intervals three times; both show the same ticks at the same pixels, before and after scrolls.
TEST_F(NumberLineTest, StripAndTileModeShowTheTicksAtTheSamePixels) {
    struct Case {
        LineLayout layout;
        bool stripMode;
        std::int32_t majorPixels;
    };
    const Case cases[] = {
        {{1, 10, 20, 1}, true, 1000},
        {{1, 10, 2, 1}, false, 100},
        {{1, 10, 3, 1}, false, 150},
    };
    for (const Case& c : cases) {
        Layout(c.layout);
        ASSERT_EQ(Line().InStripMode(), c.stripMode);
        Line().SetLeftValue(Value(-32, 5)); // 0 at x 320
        Line().Update();
        Settle();
        EXPECT_EQ(StripOnStage(ShowWholeStage()), ExpectedStrip(320, c.majorPixels));
        std::int32_t zeroX = 320;
        for (const auto& [forward, pixels] : std::vector<std::pair<int, int>>{
                 {1, 40}, {1, 40}, {1, 7}, {0, 40}, {0, 4}, {0, 200}}) {
            ASSERT_EQ(Line().Scroll(static_cast<std::int16_t>(forward),
                                    static_cast<std::int16_t>(pixels)),
                      1);
            zeroX += forward != 0 ? -pixels : pixels;
            Settle();
            EXPECT_EQ(StripOnStage(ShowWholeStage()), ExpectedStrip(zeroX, c.majorPixels))
                << "mode " << c.stripMode << " zero at " << zeroX;
        }
    }
}

// A step that would carry the centre past -9999 or 9999 is refused whole: nothing moves, even
// where a smaller step would still fit.
TEST_F(NumberLineTest, ARefusedScrollAtTheLimitMovesNothing) {
    for (const bool strip : {true, false}) {
        Layout(strip ? LineLayout{1, 10, 20, 1} : kTens);
        // The centre 20 pixels short of 9999.
        Line().SetLeftValue(Value(9999) - Line().PixelsToValue(320 + 20));
        Line().Update();
        Settle();
        const std::vector<std::string> before = StripOnStage(ShowWholeStage());
        const Point16 segment = SpritePosition(*Line().Segments().front());
        const CFraction left = Line().LeftValue();

        EXPECT_EQ(Line().Scroll(1, 40), 0);
        Settle();
        EXPECT_EQ(Line().LeftValue(), left);
        EXPECT_EQ(SpritePosition(*Line().Segments().front()), segment);
        EXPECT_EQ(StripOnStage(ShowWholeStage()), before);

        EXPECT_EQ(Line().Scroll(1, 20), 1);
        EXPECT_EQ(Line().Scroll(1, 1), 0);
        Line().SetLeftValue(Value(-9999) - Line().PixelsToValue(320 - 3));
        EXPECT_EQ(Line().Scroll(0, 4), 0);
        EXPECT_EQ(Line().Scroll(0, 3), 1);
    }
}

// The body's four pictures follow the values: a value keeps its picture whatever the scroll,
// and the cycle runs on across 0 (the segment left of 0 shows the fourth picture).
TEST_F(NumberLineTest, SegmentPicturesFollowTheirValuesAcrossZero) {
    Layout(kTens);
    const CFraction span = Line().PixelsToValue(kSegmentWidth);
    const auto expectPictureCycle = [&](const std::string& where) {
        Settle();
        for (const auto& segment : Line().Segments()) {
            const std::int64_t k = FloorQuotient(segment->GetValue(), span);
            EXPECT_EQ(segment->GetValue(), span * CFraction(static_cast<std::int32_t>(k)));
            EXPECT_EQ(segment->GetImage() % 1000, 150 + ((k % 4) + 4) % 4)
                << where << ": segment " << k;
        }
    };
    Line().SetLeftValue(Value(-5));
    Line().Update();
    Settle();
    EXPECT_EQ(Line().Segments().front()->GetImage() % 1000, 152); // -6.4 is span x -2
    expectPictureCycle("from -5");
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(Line().Scroll(1, 40), 1);
        expectPictureCycle("forward " + std::to_string(i));
    }
    for (int i = 0; i < 45; ++i) {
        ASSERT_EQ(Line().Scroll(0, 40), 1);
        expectPictureCycle("back " + std::to_string(i));
    }
    // Every pixel of the stage stays covered by the body.
    Settle();
    std::vector<bool> covered(640, false);
    for (const auto& segment : Line().Segments()) {
        const Point16 at = SpritePosition(*segment);
        for (std::int32_t x = std::max<std::int32_t>(at.x, 0);
             x < std::min<std::int32_t>(at.x + kSegmentWidth, 640); ++x) {
            covered[static_cast<std::size_t>(x)] = true;
        }
    }
    EXPECT_EQ(std::count(covered.begin(), covered.end(), false), 0);
}

// The values whose labels show on the strip, with their texts.
std::vector<std::string> LabelsOnStrip() {
    std::vector<std::string> shown;
    for (const auto& label : g_numberLine->Labels()) {
        if (g_numberLine->IsOnStrip(label->GetValue()) != 0 && !label->Text().empty()) {
            shown.push_back(label->Text());
        }
    }
    return shown;
}

// Scrolling moves labels from one end to the other instead of making them again; the strip
// then shows the labels a full rebuild at the same place shows.
TEST_F(NumberLineTest, ScrolledLabelsMatchAFullRebuild) {
    for (const LineLayout layout : {LineLayout{2, 20, 2, 2}, LineLayout{2, 20, 2, 1}, kTens}) {
        Layout(layout);
        Line().FrameFrom(Value(0), 1);
        Line().Update();
        for (const auto& [forward, steps] :
             std::vector<std::pair<int, int>>{{1, 17}, {0, 40}, {1, 3}}) {
            for (int i = 0; i < steps; ++i) {
                ASSERT_EQ(Line().Scroll(static_cast<std::int16_t>(forward), 40), 1);
            }
            const std::vector<std::string> scrolled = LabelsOnStrip();
            EXPECT_FALSE(scrolled.empty());
            Line().SetLeftValue(Line().LeftValue());
            Line().Update();
            EXPECT_EQ(scrolled, LabelsOnStrip()) << layout.minorPerLabel;
        }
    }
}

TEST_F(NumberLineTest, CloseLabelsBeyondAHundredShowEverySecondValue) {
    Layout({2, 20, 2, 1}); // labels every 25 pixels, a value of 5 apart
    struct Case {
        std::int32_t value;
        bool shown;
    };
    const Case cases[] = {
        {150, true}, {155, false}, {100, true},   {105, false}, {95, true}, {55, true},
        {-95, true}, {-100, true}, {-105, false}, {-110, true}, {3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Line().IsLabelShown(Value(c.value)), c.shown ? 1 : 0) << c.value;
    }
    Layout({2, 20, 2, 2}); // 50 pixels apart: every label shows
    EXPECT_EQ(Line().IsLabelShown(Value(150)), 1);
    EXPECT_EQ(Line().IsLabelShown(Value(160)), 1);
}

TEST_F(NumberLineTest, LandingMarksOnlyInAGameAndGoneWithTheNextLayout) {
    Layout(kTens);
    SetCurrentGameMode(kFreePlay);
    Line().AddLandingMark(Value(2));
    EXPECT_TRUE(Line().Marks().empty());
    SetCurrentGameMode(kOnePlayer);
    Line().AddLandingMark(Value(2));
    Line().AddLandingMark(Value(3));
    EXPECT_EQ(Line().Marks().size(), 2U);
    Layout(kTens);
    EXPECT_TRUE(Line().Marks().empty());
    SetCurrentGameMode(kFreePlay);
}

TEST_F(NumberLineTest, FramingPutsTheValueNearOneEndOfTheDrawnLine) {
    Layout(kTens);
    Line().FrameFrom(Value(0), 1);
    EXPECT_EQ(Line().ValueToPosition(Value(0), 1).x, 70);
    Line().FrameFrom(Value(0), 0);
    EXPECT_EQ(Line().ValueToPosition(Value(0), 1).x, 570);
    Line().CenterOn(Value(7, 3));
    EXPECT_EQ(Line().ValueToPosition(Value(7, 3), 1).x, 320);
}

TEST_F(NumberLineTest, HidingTheLineShowsTheCoverAndEmptiesTheLabels) {
    Layout(kTens);
    Line().HideLine();
    EXPECT_TRUE(Line().IsHidden());
    EXPECT_TRUE(LabelsOnStrip().empty());
    for (const auto& segment : Line().Segments()) {
        EXPECT_FALSE(segment->IsShown());
    }
    Line().ShowLine();
    EXPECT_FALSE(Line().IsHidden());
    EXPECT_FALSE(LabelsOnStrip().empty());
}

} // namespace
} // namespace numberline_test
