// The one-line division pad entered key by key (its line, its boxes, the replies and clips of
// each check, the hinted key) and the remainder pad beside it.
#include "activities/tradestore/division_pad.h"

#include "activities/tradestore/keypad_panel.h"
#include "kit/hotspot_order.h"
#include "pad_fixture.h"
#include "platform/window.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using padtest::kLargeGlyphColour;

// The glyphs of a pad's one line, "." for an empty cell.
std::string Line(const CWorkPad& pad) {
    std::string line;
    // Only row 0 is read, which is the whole of a one-line pad.
    for (std::int16_t column = 0; column < pad.Columns(); ++column) {
        const std::int16_t glyph = pad.Cell(column, 0)->entered;
        switch (glyph) {
        case -1:
            line += '.';
            break;
        case kGlyphDivide:
            line += '/';
            break;
        case kGlyphEquals:
            line += '=';
            break;
        case kGlyphRemainder:
            line += 'r';
            break;
        default:
            // Digit glyphs are their own values, so glyph 7 becomes the character '7'.
            line += static_cast<char>('0' + glyph);
            break;
        }
    }
    return line;
}

// Joins a division pad to a real keypad panel, with the clips it asks for kept in said. The
// members' order matters: the panel refers to order, and the pad points to keypad and writes to
// said, so those are built before their users and destroyed after them.
class DivisionPadTest : public padtest::PadStageTest {
protected:
    // Gives one reply for each E, the check key, and none for a digit: "9EE" returns two replies.
    std::vector<std::int16_t> Type(const std::string& keys) { return padtest::TypeKeys(pad, keys); }

    std::vector<std::int16_t> said;
    CHotSpotOrder order;
    CKeypadPanel keypad{order};
    CDivisionPad pad{69, 142, &keypad, [this](std::int16_t clip) { said.push_back(clip); }};
};

TEST_F(DivisionPadTest, WorkedProblemsKeyByKey) {
    struct Case {
        std::int32_t dividend;
        std::int32_t divisor;
        const char* keys;
        const char* line;
        std::vector<std::int16_t> replies;
        std::vector<std::int16_t> clips;
    };
    // Reply 0 is a right answer and 1 the first failed check, with clip 914. Later failures give 2
    // for a wrong number, with clip 345 when it is too large (9 for 8) and 346 when too small (6
    // for 8), or 3 with clip 344 when the box is still empty.
    const Case cases[] = {
        {56, 7, "8E", "56/7=8", {0}, {}},
        {56, 7, "9EE", "56/7=9", {1, 2}, {914, 345}},
        {56, 7, "E6EE", "56/7=6", {1, 2, 2}, {914, 346, 346}},
        {47, 6, "EE7E", "47/6=7", {1, 3, 0}, {914, 344}},
        // A quotient of two digits has two boxes, filled from the left.
        {312, 4, "78E", "312/4=78", {0}, {}},
        {312, 4, "7E8E", "312/4=78", {1, 0}, {914}},
        {312, 4, "87EE", "312/4=87", {1, 2}, {914, 345}},
        {60, 3, "20E", "60/3=20", {0}, {}},
        {0, 3, "0E", "0/3=0", {0}, {}},
    };
    for (const Case& c : cases) {
        // All cases share one pad and one record, so clips of the case before must go first.
        said.clear();
        pad.SetProblem(c.dividend, c.divisor, 0);
        // The answer begins just after the equals sign: in "312/4=78" that sign is at 5, so the
        // first box is column 6.
        const auto answerColumn = static_cast<std::int16_t>(std::string(c.line).find('=') + 1);
        EXPECT_EQ(pad.AnswerColumn(), answerColumn);
        EXPECT_EQ(pad.Current(), (CellPos{answerColumn, 0}));
        EXPECT_EQ(Type(c.keys), c.replies) << c.dividend << "/" << c.divisor << " " << c.keys;
        EXPECT_EQ(Line(pad), c.line) << c.dividend << "/" << c.divisor << " " << c.keys;
        EXPECT_EQ(said, c.clips) << c.dividend << "/" << c.divisor << " " << c.keys;
        EXPECT_EQ(pad.Columns(), static_cast<std::int16_t>(std::string(c.line).size())) << "as wide as its line";
    }
}

TEST_F(DivisionPadTest, TheThirdFailedCheckOpensOnlyTheKeyInQuestion) {
    pad.SetProblem(56, 7, 0);
    Type("9EE");
    // Two failed checks still leave all ten digits open; the third narrows them to the 8 of 56/7.
    EXPECT_EQ(padtest::OpenDigitKeys(keypad), "0123456789");
    Type("E");
    EXPECT_EQ(padtest::OpenDigitKeys(keypad), "8");
    // The wrong 9 is still in the box, so a right reply shows that the 8 replaced it.
    EXPECT_EQ(Type("8E"), std::vector<std::int16_t>{0});
}

// A hint serves one box: the keys reopen for the next, so a child who needed it can finish.
TEST_F(DivisionPadTest, AHintedDigitReopensTheKeysForTheNextBox) {
    pad.SetProblem(312, 4, 0);
    // Three checks with both boxes empty hint at the first digit of 78.
    Type("EEE");
    EXPECT_EQ(padtest::OpenDigitKeys(keypad), "7");
    Type("7");
    EXPECT_EQ(padtest::OpenDigitKeys(keypad), "0123456789");
    EXPECT_EQ(pad.Current(), (CellPos{7, 0}));
    EXPECT_EQ(Type("8E"), std::vector<std::int16_t>{0});
    // Wrong in the second box: the next hint is for that box's own digit.
    pad.SetProblem(312, 4, 0);
    // The 7 is right and the 9 is not, so after three failed checks entry stands at column 7 with
    // only its 8 open.
    Type("79EEE");
    EXPECT_EQ(pad.Current(), (CellPos{7, 0}));
    EXPECT_EQ(padtest::OpenDigitKeys(keypad), "8");
}

TEST_F(DivisionPadTest, ProblemsWithNoQuotientLeaveNothingToAnswer) {
    // A zero divisor, then a negative number on either side.
    for (const auto& [dividend, divisor] : std::vector<std::pair<std::int32_t, std::int32_t>>{{12, 0}, {-8, 4}, {8, -4}}) {
        pad.SetProblem(dividend, divisor, 0);
        EXPECT_TRUE(pad.EntryOrder().empty()) << dividend << "/" << divisor;
        EXPECT_EQ(pad.Current(), kNoCell);
        said.clear();
        EXPECT_EQ(Type("1E"), std::vector<std::int16_t>{-1}) << "nothing to judge is not a right answer";
        EXPECT_TRUE(said.empty());
    }
}

TEST_F(DivisionPadTest, TheStageShowsTheLineAndTheTypedDigits) {
    pad.SetProblem(312, 4, 0);
    Type("78");
    const std::vector<std::int16_t> glyphs{3, 1, 2, kGlyphDivide, 4, kGlyphEquals, 7, 8};
    for (std::int16_t column = 0; column < 8; ++column) {
        // The fixture draws each glyph in its own colour, the base plus the glyph's number, so the
        // colour tells which glyph is on the stage.
        EXPECT_EQ(GlyphColourAt(*pad.Cell(column, 0)), kLargeGlyphColour + glyphs[static_cast<std::size_t>(column)])
            << column;
    }
    // 69 is the left edge given to the pad, and column 7 lies seven box widths to its right.
    EXPECT_EQ(pad.Cell(7, 0)->x, 69 + (7 * kPadLargeBoxWidth));
}

using RemainderPadTest = padtest::PadStageTest;

TEST_F(RemainderPadTest, ShowsTheRemainderAndHasNothingToAnswer) {
    // This pad is given no keypad, so everything below must work with a null one.
    CRemainderPad pad(180, 142, nullptr);
    for (const auto& [remainder, line] : std::vector<std::pair<std::int32_t, std::string>>{{3, "r3"}, {12, "r12"}, {123, "r123"}}) {
        pad.SetProblem(remainder, 0, 0);
        EXPECT_EQ(Line(pad), line);
        EXPECT_EQ(pad.Columns(), static_cast<std::int16_t>(line.size()));
        EXPECT_TRUE(pad.EntryOrder().empty());
        EXPECT_EQ(pad.OnChar(platform::VK_RETURN), 0);
    }
    // The last problem is still set, and its column 0 holds the remainder sign, as in "r123".
    EXPECT_EQ(GlyphColourAt(*pad.Cell(0, 0)), kLargeGlyphColour + kGlyphRemainder);
}

} // namespace
