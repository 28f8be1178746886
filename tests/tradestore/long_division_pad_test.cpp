// The long-division pad's two fill steps: what each writes (quotient digit, product, borrows,
// difference, the digit brought down) and that a step called again shows only the latest count.
#include "activities/tradestore/long_division_pad.h"

#include "pad_fixture.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Sets a problem on the pad, calls its tens and ones steps, and compares whole rows of the grid as
// short strings. In a two-step problem row 0 holds the quotient, row 1 the first borrows, row 2
// the divisor and dividend, and row 3 the first product. Row 4 then takes the second step's
// borrows, row 5 the difference with the digit brought down, row 6 the second product and row 7
// the remainder. The tens step comes first, since the ones step works on the difference it leaves.
class LongDivisionPadTest : public padtest::PadStageTest {
protected:
    // A large row's glyphs: digits, '-' the minus, '.' an empty cell.
    std::string Row(std::int16_t row) const {
        std::string text;
        for (std::int16_t column = 0; column < pad.Columns(); ++column) {
            const std::int16_t glyph = pad.Cell(column, row)->entered;
            text += glyph < 0 ? '.' : glyph == kGlyphMinus ? '-' : static_cast<char>('0' + glyph);
        }
        return text;
    }
    // A borrow row's values (a borrowed-into digit reads 10 or more), -1 for an empty cell.
    std::vector<std::int16_t> Borrows(std::int16_t row) const {
        // Kept as numbers because a borrowed-into digit such as 11 has no single character in
        // Row's text.
        std::vector<std::int16_t> values;
        for (std::int16_t column = 0; column < pad.Columns(); ++column) {
            values.push_back(pad.Cell(column, row)->entered);
        }
        return values;
    }
    // Crossing is a flag beside the glyph, so a crossed digit still reads as itself in Row.
    std::string Crossed(std::int16_t row) const {
        std::string text;
        for (std::int16_t column = 0; column < pad.Columns(); ++column) {
            text += (pad.GetCellFlags(column, row) & kCellCrossed) != 0 ? 'x' : '.';
        }
        return text;
    }

    CLongDivisionPad pad{69, 142, nullptr};
};

TEST_F(LongDivisionPadTest, WritesTheDivisorAndDividendUnderTheBracket) {
    pad.SetProblem(312, 4, 0);
    EXPECT_EQ(Row(2), ".4.312");
    EXPECT_EQ(Row(0), "......");
    EXPECT_EQ(pad.GetStepCount(), 2);
    EXPECT_EQ(pad.LastDividendColumn(), 5);
    // 4 does not go into 3, so the quotient starts above the 1 of 31, in column 4.
    EXPECT_EQ(pad.FirstQuotientColumn(), 4);
    EXPECT_TRUE(pad.EntryOrder().empty()) << "nothing to type";
    EXPECT_EQ(pad.CheckAnswer(), 0);

    pad.SetProblem(47, 6, 0);
    EXPECT_EQ(Row(2), ".6.47.");
    EXPECT_EQ(pad.GetStepCount(), 1);
    EXPECT_EQ(pad.FirstQuotientColumn(), -1);

    // A dividend wider than six columns widens the grid.
    pad.SetProblem(1000, 50, 0);
    // Two divisor columns, one gap and four dividend digits make seven columns.
    EXPECT_EQ(Row(2), "50.1000");
    EXPECT_EQ(pad.Columns(), 7);
}

TEST_F(LongDivisionPadTest, TwoFillStepsOfATwoDigitQuotient) {
    pad.SetProblem(312, 4, 0);
    pad.ShowTensStep(7);
    EXPECT_EQ(Row(0), "....7.");
    // 28 from 31 needs a borrow, as 1 is less than 8: the 3 becomes 2 and the 1 becomes 11.
    EXPECT_EQ(Borrows(1), (std::vector<std::int16_t>{-1, -1, -1, 2, 11, -1}));
    EXPECT_EQ(Crossed(2), "...xx.");
    EXPECT_EQ(Row(3), "..-28.");
    EXPECT_EQ(Row(4), "......") << "the difference moves down beside the digit brought down";
    // 11 - 8 leaves 3, and the 2 - 2 to its left is a leading zero, left empty.
    EXPECT_EQ(Row(5), "....3.");

    pad.ShowOnesStep(8);
    EXPECT_EQ(Row(0), "....78");
    EXPECT_EQ(Row(5), "....32") << "the last digit brought down";
    EXPECT_EQ(Row(6), "...-32");
    EXPECT_EQ(Row(7), ".....0") << "a lone 0 in the last column stays";
    EXPECT_EQ(Row(2), ".4.312");
}

// The scene calls each step again as its count grows; each call shows only the latest count.
TEST_F(LongDivisionPadTest, AStepCalledAgainRewritesItsRows) {
    pad.SetProblem(312, 4, 0);
    pad.ShowTensStep(4);
    EXPECT_EQ(Row(3), "..-16.");
    // 31 - 16 = 15, again with a borrow, so the next call has crossings and borrow values to
    // clear.
    EXPECT_EQ(Row(5), "...15.");
    EXPECT_EQ(Crossed(2), "...xx.");
    pad.ShowTensStep(5);
    EXPECT_EQ(Row(0), "....5.");
    EXPECT_EQ(Row(3), "..-20.");
    EXPECT_EQ(Row(5), "...11.");
    EXPECT_EQ(Crossed(2), "......") << "no borrow: the crossing goes";
    EXPECT_EQ(Borrows(1), std::vector<std::int16_t>(6, -1));
    pad.ShowTensStep(7);
    pad.ShowOnesStep(0);
    EXPECT_EQ(Row(0), "....70");
    EXPECT_EQ(Row(6), "...-.0") << "the minus clear of the digits above";
    // A count of 0 takes nothing away, so all of 32 remains.
    EXPECT_EQ(Row(7), "....32");
    pad.ShowOnesStep(7);
    EXPECT_EQ(Row(5), "....32");
    EXPECT_EQ(Row(6), "...-28");
    // Row 4 serves as the borrow row here: in 32 - 28 the 3 becomes 2 and the 2 becomes 12,
    // leaving 4.
    EXPECT_EQ(Borrows(4), (std::vector<std::int16_t>{-1, -1, -1, -1, 2, 12}));
    EXPECT_EQ(Crossed(5), "....xx");
    EXPECT_EQ(Row(7), ".....4");
}

TEST_F(LongDivisionPadTest, AOneDigitQuotientHasOnlyTheOnesStep) {
    pad.SetProblem(47, 6, 0);
    pad.ShowTensStep(1);
    EXPECT_EQ(Row(0), "......") << "no tens to show";
    pad.ShowOnesStep(6);
    pad.ShowOnesStep(7);
    EXPECT_EQ(Row(0), "....7.");
    EXPECT_EQ(Row(2), ".6.47.");
    EXPECT_EQ(Row(3), "..-42.");
    // With a single step nothing is brought down, so the remainder 47 - 42 = 5 stays in row 4.
    EXPECT_EQ(Row(4), "....5.");
}

TEST_F(LongDivisionPadTest, ProblemsWithNoQuotientWriteNothing) {
    // The divisor and dividend row must stay empty too, and calling the steps afterwards must add
    // nothing.
    for (const auto divisor : {0, -3}) {
        pad.SetProblem(12, divisor, 0);
        pad.ShowTensStep(1);
        pad.ShowOnesStep(2);
        for (std::int16_t row = 0; row < 8; ++row) {
            EXPECT_EQ(Row(row), "......") << row;
        }
    }
}

} // namespace
