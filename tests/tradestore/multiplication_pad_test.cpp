// The one-line multiplication pad entered key by key: its line and boxes, the replies and
// clips of each check, and what it shows.
#include "activities/tradestore/multiplication_pad.h"

#include "pad_fixture.h"
#include "platform/window.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using padtest::kLargeBoxColour;
using padtest::kLargeGlyphColour;

// Runs the pad on a started stage, with a say hook that stores each clip in said instead of
// playing it, so a test can compare the clips in order.
class MultiplicationPadTest : public padtest::PadStageTest {
protected:
    // Only Enter adds a reply to the result; digits typed before it leave no entry.
    std::vector<std::int16_t> Type(const std::string& keys) { return padtest::TypeKeys(pad, keys); }

    // The glyphs of the line, "." for an empty cell.
    std::string Line() const {
        std::string line;
        for (std::int16_t column = 0; column < pad.Columns(); ++column) {
            const std::int16_t glyph = pad.Cell(column, 0)->entered;
            // The two sign glyphs are picked out before the digit sum, because only glyphs 0 to 9
            // map onto characters counted from '0'.
            line += glyph < 0 ? '.' : glyph == kGlyphTimes ? '*' : glyph == kGlyphEquals ? '=' : static_cast<char>('0' + glyph);
        }
        return line;
    }

    std::vector<std::int16_t> said;
    // Declared after said, which the hook writes to, so said is built first and destroyed last.
    CMultiplicationPad pad{69, 142, nullptr, [this](std::int16_t clip) { said.push_back(clip); }};
};

TEST_F(MultiplicationPadTest, WorkedProblemsKeyByKey) {
    struct Case {
        std::int32_t a;
        std::int32_t b;
        const char* keys;
        const char* line;
        // One reply per Enter: 0 is right, 1 the first miss whatever its cause, 2 a later wrong
        // line and 3 a later line with an empty box.
        std::vector<std::int16_t> replies;
        // A right answer adds no clip. After the first miss (914), 65 against 56 gives 345 for too
        // high, 46 gives 346 for too low, and an empty box gives 344.
        std::vector<std::int16_t> clips;
    };
    const Case cases[] = {
        // Typed backwards: "try again" first, then "too high" at every later check.
        {7, 8, "65EE", "7*8=65", {1, 2}, {914, 345}},
        {7, 8, "65EEE", "7*8=65", {1, 2, 2}, {914, 345, 345}},
        {7, 8, "46EE", "7*8=46", {1, 2}, {914, 346}},
        // Checked empty: "try again", then "fill every box" until the last box is typed.
        {7, 8, "EE5E6E", "7*8=56", {1, 3, 3, 0}, {914, 344, 344}},
        {7, 8, "56E", "7*8=56", {0}, {}},
        {9, 9, "81E", "9*9=81", {0}, {}},
        // Wider than six columns: the grid grows with the line.
        {12, 11, "132E", "12*11=132", {0}, {}},
        {12, 11, "13E2E", "12*11=132", {1, 0}, {914}},
        {0, 7, "E0E", "0*7=0", {1, 0}, {914}},
    };
    for (const Case& c : cases) {
        // The cases share one pad and one record, so earlier clips must go before the next problem
        // is set.
        said.clear();
        pad.SetProblem(c.a, c.b, 0);
        // The selection starts just after the equals sign: in "12*11=132" the sign is at column 5,
        // so the first box is column 6.
        EXPECT_EQ(pad.Current(), (CellPos{static_cast<std::int16_t>(std::string(c.line).find('=') + 1), 0}));
        EXPECT_EQ(Type(c.keys), c.replies) << c.a << "x" << c.b << " " << c.keys;
        EXPECT_EQ(Line(), c.line) << c.a << "x" << c.b << " " << c.keys;
        EXPECT_EQ(said, c.clips) << c.a << "x" << c.b << " " << c.keys;
        EXPECT_EQ(pad.Columns(), static_cast<std::int16_t>(std::string(c.line).size()));
    }
}

TEST_F(MultiplicationPadTest, AMissSelectsTheBoxInQuestion) {
    pad.SetProblem(12, 11, 0);
    // Fills column 6 only, so the check finds columns 7 and 8 empty and selects 7.
    Type("1");
    EXPECT_EQ(Type("E"), (std::vector<std::int16_t>{1}));
    EXPECT_EQ(pad.Current(), (CellPos{7, 0})) << "the first empty box";
    // The line now reads 133 against 132; columns 6 and 7 match, which leaves column 8 as the
    // first wrong box.
    Type("33");
    EXPECT_EQ(Type("E"), (std::vector<std::int16_t>{2}));
    EXPECT_EQ(pad.Current(), (CellPos{8, 0})) << "the first wrong box";
    EXPECT_EQ(said.back(), 345) << "133 is higher than 132";
}

TEST_F(MultiplicationPadTest, FactorsNoBoxCanHoldLeaveNothingToAnswer) {
    // The first product is negative; the second, 2147488281, is above the largest 32-bit signed
    // value, 2147483647.
    for (const auto& [a, b] : std::vector<std::pair<std::int32_t, std::int32_t>>{{-3, 4}, {46341, 46341}}) {
        pad.SetProblem(a, b, 0);
        EXPECT_TRUE(pad.EntryOrder().empty()) << a << "x" << b;
        EXPECT_EQ(pad.Current(), kNoCell);
        EXPECT_EQ(Type("1"), std::vector<std::int16_t>{});
        said.clear();
        EXPECT_EQ(Type("E"), std::vector<std::int16_t>{-1}) << "nothing to judge is not a right answer";
        EXPECT_TRUE(said.empty());
    }
}

TEST_F(MultiplicationPadTest, TheStageShowsTheLineTheTypedDigitsAndTheSelection) {
    pad.SetProblem(12, 11, 0);
    // Two of the three answer digits are typed, so columns 6 and 7 are filled and the selection
    // rests on column 8.
    Type("13");
    const std::vector<std::int16_t> glyphs{1, 2, kGlyphTimes, 1, 1, kGlyphEquals, 1, 3};
    for (std::int16_t column = 0; column < 8; ++column) {
        // The strip paints each glyph in the base colour plus its index, so the pixel's colour
        // names the glyph shown.
        EXPECT_EQ(GlyphColourAt(*pad.Cell(column, 0)), kLargeGlyphColour + glyphs[static_cast<std::size_t>(column)])
            << column;
    }
    EXPECT_EQ(BoxColourAt(*pad.Cell(6, 0)), kLargeBoxColour + 0);
    // Box frame 1 marks the selected cell, while the filled cell at column 6 is back on frame 0.
    EXPECT_EQ(BoxColourAt(*pad.Cell(8, 0)), kLargeBoxColour + 1);
    EXPECT_EQ(pad.Cell(8, 0)->x, 69 + (8 * kPadLargeBoxWidth));
}

using MultiplicationPadAloneTest = padtest::PadStageTest;

// Without a say hook the pad plays its clip itself.
TEST_F(MultiplicationPadAloneTest, PlaysItsClipsWithoutAHost) {
    CMultiplicationPad pad(69, 142, nullptr);
    pad.SetProblem(7, 8, 0);
    // Drops anything started while the problem was set, so the check below sees only Enter's
    // sound.
    TakeStartedSounds();
    pad.OnChar(platform::VK_RETURN);
    EXPECT_EQ(TakeStartedSounds(), std::vector<std::int16_t>{914});
}

} // namespace
