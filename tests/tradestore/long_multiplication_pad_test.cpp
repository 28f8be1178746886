// The long-multiplication pad worked key by key: its layout, the carries that follow their
// digits, the stage-by-stage checks, and guided mode after the second failed check, with the
// clips and notices each key brings and what the stage shows.
#include "activities/tradestore/long_multiplication_pad.h"

#include "activities/tradestore/keypad_panel.h"
#include "kit/hotspot_order.h"
#include "pad_fixture.h"
#include "platform/window.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using padtest::kLargeBoxColour;
using padtest::kSmallBoxColour;

bool IsPraise(std::int16_t clip) {
    return clip >= 900 && clip <= 906;
}

class LongMultiplicationPadTest : public padtest::PadStageTest {
protected:
    std::vector<std::int16_t> Type(const std::string& keys) { return padtest::TypeKeys(pad, keys); }

    // One key; answers its reply and the clips it had said (any praise clip as 900).
    std::pair<std::int16_t, std::vector<std::int16_t>> Key(char key) {
        said.clear();
        const std::int16_t reply = pad.OnChar(key == 'E' ? std::int16_t{platform::VK_RETURN} : static_cast<std::int16_t>(key));
        std::vector<std::int16_t> clips;
        for (const std::int16_t clip : said) {
            clips.push_back(IsPraise(clip) ? std::int16_t{900} : clip);
        }
        return {reply, clips};
    }

    // The answer cells in entry order as "column,row=expected".
    std::string Order() const {
        std::string text;
        for (const std::int16_t index : pad.EntryOrder()) {
            const auto column = static_cast<std::int16_t>(index % pad.Columns());
            const auto row = static_cast<std::int16_t>(index / pad.Columns());
            text += (text.empty() ? "" : " ") + std::to_string(column) + "," + std::to_string(row) + "=" +
                    std::to_string(pad.Cell(column, row)->expected);
        }
        return text;
    }

    // A row's glyphs, "." for an empty cell, "x" for the times sign.
    std::string Row(std::int16_t row) const {
        std::string text;
        for (std::int16_t column = 0; column < pad.Columns(); ++column) {
            const std::int16_t glyph = pad.Cell(column, row)->entered;
            text += glyph < 0 ? '.' : glyph == kGlyphTimes ? 'x' : static_cast<char>('0' + glyph);
        }
        return text;
    }

    std::vector<std::int16_t> said;
    std::vector<std::int16_t> notices;
    CLongMultiplicationPad pad{40, 150, nullptr, [this](std::int16_t code) { notices.push_back(code); },
                               [this](std::int16_t clip) { said.push_back(clip); }};
};

TEST_F(LongMultiplicationPadTest, ProblemsLayTheirFactorsStagesAndCarriesOut) {
    struct Case {
        std::int32_t a;
        std::int32_t b;
        std::int16_t money;
        std::int16_t steps;
        std::int16_t right;
        const char* top;
        const char* bottom;
        const char* order;
    };
    const Case cases[] = {
        // Two stages and the sum; each carry follows the digit that makes it.
        {23, 14, 0, 3, 6, ".....23..", "....x14..", "6,4=2 5,1=1 5,4=9 5,5=3 4,5=2 6,6=2 5,6=2 4,6=3"},
        {47, 36, 0, 3, 6, ".....47..", "....x36..",
         "6,4=2 5,1=4 5,4=8 4,4=2 5,5=1 5,0=2 4,5=4 3,5=1 6,6=2 5,6=9 4,6=6 3,6=1"},
        // One stage: a one-digit multiplier, and one ending in 0 (its 0 given).
        {23, 4, 0, 1, 6, ".....23..", "....x.4..", "6,4=2 5,1=1 5,4=9"},
        {23, 40, 0, 1, 6, ".....23..", "....x40..", "5,4=2 5,1=1 4,4=9"},
        {99, 9, 0, 1, 6, ".....99..", "....x.9..", "6,4=1 5,1=8 5,4=9 4,4=8"},
        // A longer multiplier than multiplicand keeps the times sign clear of it; the last
        // multiplicand digit's carry is the product's leading digit, with no carry box.
        {7, 12, 0, 3, 6, "......7..", "....x12..", "6,4=4 5,4=1 5,5=7 6,6=4 5,6=8"},
        // Cents written with three digits at least.
        {5, 3, 1, 1, 6, "....005..", "...x..3..", "6,4=5 5,1=1 5,4=1 4,4=0"},
    };
    for (const Case& c : cases) {
        pad.SetProblem(c.a, c.b, c.money);
        const std::string what = std::to_string(c.a) + "x" + std::to_string(c.b);
        EXPECT_EQ(pad.GetStepCount(), c.steps) << what;
        EXPECT_EQ(pad.RightColumn(), c.right) << what;
        EXPECT_EQ(Row(CLongMultiplicationPad::kFirstFactorRow), c.top) << what;
        EXPECT_EQ(Row(CLongMultiplicationPad::kFirstFactorRow + 1), c.bottom) << what;
        EXPECT_EQ(Order(), c.order) << what;
        EXPECT_EQ(pad.Current(), (CellPos{static_cast<std::int16_t>(pad.EntryOrder().front() % 9), 4})) << what;
    }
    // Only the first stage is open; the later ones wait locked.
    pad.SetProblem(23, 14, 0);
    EXPECT_TRUE(pad.Cell(5, 1)->IsOpen());
    EXPECT_FALSE(pad.Cell(5, 5)->IsOpen());
    EXPECT_FALSE(pad.Cell(4, 6)->IsOpen());
    EXPECT_EQ(Row(5), "......0..") << "the second partial product's given 0";
    pad.SetProblem(23, 40, 0);
    EXPECT_EQ(Row(4), "......0..");
    EXPECT_EQ(pad.Cell(0, 0)->height, padtest::kLargeBoxHeight) << "one stage: a large empty row, then one carry row";
    EXPECT_EQ(pad.Cell(0, 1)->height, padtest::kSmallBoxHeight);
    pad.SetProblem(5, 3, 1);
    EXPECT_NE(pad.GetCellFlags(4, 2) & kCellPoint, 0);
    EXPECT_NE(pad.GetCellFlags(4, 4) & kCellPoint, 0);
}

TEST_F(LongMultiplicationPadTest, ProblemsTheGridCannotHoldLeaveNothingToAnswer) {
    for (const auto& [a, b] : std::vector<std::pair<std::int32_t, std::int32_t>>{{23, 114}, {-2, 3}, {123456789, 12}}) {
        pad.SetProblem(a, b, 0);
        EXPECT_TRUE(pad.EntryOrder().empty()) << a << "x" << b;
        EXPECT_EQ(pad.OnChar(platform::VK_RETURN), -1);
        EXPECT_EQ(pad.OnChar('1'), kDigitTaken);
    }
}

TEST_F(LongMultiplicationPadTest, StagesCheckedKeyByKey) {
    struct Case {
        std::int32_t a;
        std::int32_t b;
        const char* keys;
        std::vector<std::int16_t> replies;
        std::vector<std::int16_t> clips;
    };
    const Case cases[] = {
        {23, 14, "219E32E223E", {1, 1, 0}, {}},
        {47, 36, "2482E1241E2961E", {1, 1, 0}, {}},
        {23, 4, "219E", {0}, {}},
        {23, 40, "219E", {0}, {}},
        // A miss, then a right stage: the stage opens and the count of misses stays.
        {23, 14, "21E", {5}, {344}},
        {23, 14, "218E\t\t9E", {6, 1}, {914}},
    };
    for (const Case& c : cases) {
        said.clear();
        pad.SetProblem(c.a, c.b, 0);
        EXPECT_EQ(Type(c.keys), c.replies) << c.a << "x" << c.b << " " << c.keys;
        EXPECT_EQ(said, c.clips) << c.a << "x" << c.b << " " << c.keys;
        EXPECT_FALSE(pad.IsGuided());
    }
    EXPECT_EQ(pad.CheckCount(), 1);
    EXPECT_EQ(pad.CurrentStep(), 2);
    EXPECT_EQ(pad.GetFeedbackStage(), kFeedbackFirst);
}

TEST_F(LongMultiplicationPadTest, AFinishedStageCrossesItsCarriesAndOpensTheNext) {
    pad.SetProblem(47, 36, 0);
    Type("2482E");
    EXPECT_EQ(pad.GetCellFlags(5, 1), kCellCrossed) << "the carry 4, typed, now crossed out";
    EXPECT_EQ(pad.GetCellFlags(6, 4), 0) << "a finished digit is no box any more";
    EXPECT_EQ(pad.Cell(6, 4)->entered, 2);
    EXPECT_EQ(pad.Current(), (CellPos{5, 5}));
    EXPECT_TRUE(pad.Cell(5, 0)->IsOpen()) << "the second stage's carry row opens with it";
    EXPECT_FALSE(pad.Cell(6, 6)->IsOpen());
    EXPECT_EQ(BoxColourAt(*pad.Cell(5, 1)), kSmallBoxColour + 3);
    EXPECT_EQ(BoxColourAt(*pad.Cell(5, 5)), kLargeBoxColour + 1);
    EXPECT_EQ(BoxColourAt(*pad.Cell(5, 0)), kSmallBoxColour + 0);
    EXPECT_EQ(BoxColourAt(*pad.Cell(6, 6)), kLargeBoxColour + 2) << "the sum waits locked";
}

// 23 x 14 with a wrong first stage checked twice: guided mode explains and judges each digit.
TEST_F(LongMultiplicationPadTest, TheSecondFailedCheckWalksTheRestDigitByDigit) {
    pad.SetProblem(23, 14, 0);
    Type("318");
    EXPECT_EQ(Key('E'), (std::pair<std::int16_t, std::vector<std::int16_t>>{kLongWrong, {914}}));
    EXPECT_EQ(pad.GetFeedbackStage(), kFeedbackFirst);
    EXPECT_FALSE(pad.IsGuided());
    EXPECT_EQ(Key('E'), (std::pair<std::int16_t, std::vector<std::int16_t>>{kLongGuidedStart, {303, 337, 349}}));
    EXPECT_TRUE(pad.IsGuided());
    EXPECT_EQ(pad.GetFeedbackStage(), kFeedbackSecond);
    // The stage's boxes emptied and locked, but for the target and the carry it makes.
    EXPECT_EQ(pad.Target(), (CellPos{6, 4}));
    EXPECT_EQ(pad.CarryTarget(), (CellPos{5, 1}));
    EXPECT_EQ(pad.Cell(6, 4)->entered, -1);
    EXPECT_EQ(pad.Cell(5, 4)->entered, -1);
    EXPECT_EQ(pad.GetCellFlags(5, 4), kCellAnswer | kCellLocked);
    EXPECT_EQ(pad.GetCellFlags(6, 4), kCellAnswer | kCellSelected | kCellHighlighted);
    EXPECT_EQ(pad.GetCellFlags(5, 1), kCellAnswer | kCellHighlighted);
    EXPECT_EQ(BoxColourAt(*pad.Cell(6, 4)), kLargeBoxColour + 6);
    EXPECT_EQ(BoxColourAt(*pad.Cell(5, 1)), kSmallBoxColour + 5);
    EXPECT_EQ(pad.OnChar(platform::VK_TAB), -1);
    EXPECT_EQ(pad.Current(), (CellPos{6, 4})) << "Tab does not move in guided mode";

    using Step = std::pair<std::int16_t, std::vector<std::int16_t>>;
    struct Press {
        char key;
        Step step;
        CellPos target;
    };
    const Press presses[] = {
        {'3', {kLongTooHigh, {345}}, {6, 4}},
        {'1', {kLongTooLow, {346}}, {6, 4}},
        {'2', {kLongGuidedNext, {900, 337, 349}}, {5, 1}},       // the carry of 3 x 4
        {'1', {kLongGuidedNext, {900, 337, 336, 349}}, {5, 4}},  // 2 x 4 and the carry 1
        {'9', {kLongGuidedNext, {900, 337, 349}}, {5, 5}},       // the second stage: 3 x 1
        {'3', {kLongGuidedNext, {900, 337, 349}}, {4, 5}},
        {'2', {kLongGuidedNext, {900, 301, 349}}, {6, 6}},       // the sum, nothing carried in
        {'2', {kLongGuidedNext, {900, 301, 349}}, {5, 6}},
        {'2', {kLongGuidedNext, {900, 301, 349, 300}}, {4, 6}},  // 9 + 3 carried one in
        {'3', {kLongGuidedDone, {900, 920}}, kNoCell},
    };
    for (const Press& p : presses) {
        EXPECT_EQ(Key(p.key), p.step) << p.key << " for " << p.target.column << "," << p.target.row;
        EXPECT_EQ(pad.Target(), p.target) << p.key;
        if (p.key == '9') {
            EXPECT_EQ(pad.CurrentStep(), 2);
            EXPECT_EQ(pad.GetCellFlags(5, 1), kCellCrossed) << "the first stage's carry crossed out";
        }
    }
    EXPECT_EQ(notices, (std::vector<std::int16_t>{8, 8, 8, 8, 8, 8, 8, 2}));
    EXPECT_EQ(pad.GetFeedbackStage(), kFeedbackLast);
    EXPECT_TRUE(pad.IsDone());
    EXPECT_EQ(Key('5'), (Step{kDigitTaken, {}})) << "a finished pad takes no digit";
    EXPECT_EQ(Key('E'), (Step{kLongRight, {}}));
    EXPECT_EQ(Row(6), "....322..");
}

// 11 x 91 = 11 + 990: the hundreds hold 0 and 9, yet the tens' carry takes them past 9, so the
// thousands digit is told that a carry comes in.
TEST_F(LongMultiplicationPadTest, ACarryIntoASumDigitCountsEveryColumnToItsRight) {
    pad.SetProblem(11, 91, 0);
    EXPECT_EQ(Type("11E99EEE"), (std::vector<std::int16_t>{kLongStageRight, kLongStageRight, kLongEmpty, kLongGuidedStart}));
    using Step = std::pair<std::int16_t, std::vector<std::int16_t>>;
    EXPECT_EQ(Key('1'), (Step{kLongGuidedNext, {900, 301, 349}}));
    EXPECT_EQ(Key('0'), (Step{kLongGuidedNext, {900, 301, 349, 300}}));
    EXPECT_EQ(Key('0'), (Step{kLongGuidedNext, {900, 301, 349, 300}}));
    EXPECT_EQ(pad.Target(), (CellPos{3, 6}));
    EXPECT_EQ(Key('1'), (Step{kLongGuidedDone, {900, 920}}));
}

// A check before the target is typed explains it again and opens only its key.
TEST_F(LongMultiplicationPadTest, ACheckInGuidedModeHintsTheTargetsKey) {
    CHotSpotOrder order;
    CKeypadPanel keypad{order};
    CLongMultiplicationPad withKeys{40, 150, &keypad, {}, [this](std::int16_t clip) { said.push_back(clip); }};
    withKeys.SetProblem(23, 4, 0);
    withKeys.OnChar(platform::VK_RETURN);
    withKeys.OnChar(platform::VK_RETURN);
    ASSERT_TRUE(withKeys.IsGuided());
    said.clear();
    EXPECT_EQ(withKeys.OnChar(platform::VK_RETURN), kLongGuidedAgain);
    EXPECT_EQ(said, (std::vector<std::int16_t>{337, 349}));
    EXPECT_EQ(padtest::OpenDigitKeys(keypad), "2");
    withKeys.OnChar('2');
    for (const HotRegion& region : keypad.Regions()) {
        EXPECT_EQ(region.marked, 0) << "a right digit reopens the keys";
    }
}

} // namespace
