// The work pad's grid, entry order, key input, carries and borrows and feedback stage, and
// what it shows: boxes, glyphs and rules on the stage, its scanning stops and the key panel.
#include "activities/tradestore/work_pad.h"

#include "activities/tradestore/keypad_panel.h"
#include "engine/game_calls.h"
#include "engine/scan_list.h"
#include "kit/hotspot_order.h"
#include "pad_fixture.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>
#include <utility>
#include <string>
#include <vector>

namespace {

using namespace platform;

// Numbers end in column 5, and a cell's index is row * 6 + column.
constexpr std::int16_t kColumns = 6;

// A column-sum pad as the grids build one: carry row 0, two addend rows, result row 3, the
// operands right-aligned; with subtract set the rows are borrow, minuend, subtrahend, result.
class ColumnPad : public CWorkPad {
public:
    // Both pointers may be left null: the arithmetic and order tests need neither a key panel nor
    // a list of scanning stops. The grid's first cell stands at (100, 50), from which the drawing
    // tests work out their coordinates.
    explicit ColumnPad(CHotspotPanel* keys = nullptr, CHotSpotOrder* order = nullptr)
        : CWorkPad(731, 9, 733, 8, 730, 16, 3, 732, 12, 734, keys, order) {
        CreateGrid(100, 50, kColumns, 4);
    }

    // Returns 1 while some cell is still wrong or empty and 0 once none is. The pad hands this
    // value back from OnChar for the Enter key, and the counter shows how often it was asked.
    std::int16_t CheckAnswer() override {
        ++checks;
        return FindFirstProblemCell() ? std::int16_t{1} : std::int16_t{0};
    }
    void OnStep() override {}
    // The order of steps matters. Reset clears the last problem, the operands are written before
    // the arithmetic that reads them, and the arithmetic fills the entry order from which the
    // first cell is then selected.
    void SetProblem(std::int32_t a, std::int32_t b, std::int16_t subtract) override {
        Reset();
        // Skipped in tests of pure arithmetic and key input. The carry row gets small boxes, and
        // the result row is set further down to leave room for the rule above it.
        if (laidOut) {
            LayoutSmallRow(0, false);
            LayoutRow(1, false);
            LayoutRow(2, false);
            LayoutRow(3, true);
            AddRule(2, 3, 4, kPadRule);
        }
        WriteNumber(a, 1);
        WriteNumber(b, 2);
        if (subtract != 0) {
            SubtractWithBorrow(0, kColumns - 1);
        } else {
            AddWithCarry(0, kColumns - 1, 2);
        }
        SelectFirstInOrder();
    }

    // Expected values of a row, left to right, "." where the cell is not an answer cell.
    std::string ExpectedRow(std::int16_t row) const {
        std::string text;
        for (std::int16_t column = 0; column < Columns(); ++column) {
            const CWorkCell* cell = Cell(column, row);
            text += cell->IsAnswer() ? std::to_string(cell->expected) : ".";
            text += column + 1 < Columns() ? " " : "";
        }
        return text;
    }
    // Turns the pad's flat indices back into positions: 23 is column 23 % 6 = 5 and row 23 / 6 =
    // 3.
    std::vector<CellPos> Order() const {
        std::vector<CellPos> cells;
        for (const std::int16_t index : EntryOrder()) {
            cells.push_back({static_cast<std::int16_t>(index % Columns()), static_cast<std::int16_t>(index / Columns())});
        }
        return cells;
    }

    // Opens the inherited flag to the tests; with it set, clicks on boxes do not move the
    // selection.
    void SetGuided(bool guided) { m_guided = guided; }

    int checks{0};
    // Read by SetProblem, so it has to be set before the problem is.
    bool laidOut{false};

private:
    // Right-aligns the number: 302 has three digits and starts in column 3. The value must have at
    // most six characters, or the starting column would be negative.
    void WriteNumber(std::int32_t value, std::int16_t row) {
        const std::string text = std::to_string(value);
        WriteText(static_cast<std::int16_t>(kColumns - static_cast<std::int16_t>(text.size())), row, text.c_str());
    }
};

using PadTest = padtest::PadStageTest;
using WorkPadArithmeticTest = PadTest;
using WorkPadGridTest = PadTest;
using WorkPadOrderTest = PadTest;
using WorkPadFeedbackTest = PadTest;

// A fresh pad is built for each problem, so no carry or order entry can come from the case before.
// Row 0 is compared as carries or borrows and row 3 as the result.
TEST_F(WorkPadArithmeticTest, ColumnSumsAndDifferencesExpectCarriesBorrowsAndResultDigits) {
    struct Case {
        std::int32_t a, b;
        bool subtract;
        const char* carriesOrBorrows;
        const char* result;
        std::vector<CellPos> order; // checked when given
    };
    // For 302 - 5 the ones cannot give 5 and the tens are 0, so the hundreds lend: 3 becomes 2,
    // the tens become 10 and pass one on, leaving 9, and the ones become 12. The result is then 2,
    // 9 and 12 - 5 = 7.
    const Case cases[] = {
        // No carries: no carry cells.
        {100, 200, false, ". . . . . .", ". . . 3 0 0", {{5, 3}, {4, 3}, {3, 3}}},
        // The last carry goes into the result row of a column that has no carry cell.
        {999, 1, false, ". . . 1 1 .", ". . 1 0 0 0", {{5, 3}, {4, 0}, {4, 3}, {3, 0}, {3, 3}, {2, 3}}},
        {500, 600, false, ". . . . . .", ". . 1 1 0 0", {{5, 3}, {4, 3}, {3, 3}, {2, 3}}},
        {27, 15, false, ". . . . 1 .", ". . . . 4 2", {{5, 3}, {4, 0}, {4, 3}}},
        // Borrows are asked from the lender towards the borrower, then the result.
        {302, 5, true, ". . . 2 9 12", ". . . 2 9 7", {{3, 0}, {4, 0}, {5, 0}, {5, 3}, {4, 3}, {3, 3}}},
        {1000, 1, true, ". . 0 9 9 10", ". . 0 9 9 9", {}},
        {87, 23, true, ". . . . . .", ". . . . 6 4", {}},
        // The tens lend to the ones and then borrow themselves: they become 0 + 10, not 1 + 10.
        {311, 22, true, ". . . 2 10 11", ". . . 2 8 9", {}},
        // A column that lent earlier is passed over as a 0 by a later borrow's search.
        {4101, 1102, true, ". . 3 10 9 11", ". . 2 9 9 9", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + (c.subtract ? " - " : " + ") + std::to_string(c.b));
        ColumnPad pad;
        pad.SetProblem(c.a, c.b, c.subtract ? 1 : 0);
        EXPECT_EQ(pad.ExpectedRow(0), c.carriesOrBorrows);
        EXPECT_EQ(pad.ExpectedRow(3), c.result);
        // An empty list means that the order is not checked for this case, not that no cells are
        // expected.
        if (!c.order.empty()) {
            EXPECT_EQ(pad.Order(), c.order);
        }
    }
}

TEST_F(WorkPadGridTest, CellsOutsideTheGridAreRefused) {
    ColumnPad pad;
    EXPECT_EQ(pad.CellIndex(0, 0), 0);
    // The last cell of the grid: 3 * 6 + 5 = 23.
    EXPECT_EQ(pad.CellIndex(5, 3), 23);
    EXPECT_EQ(pad.CellIndex(-1, 0), -1);
    EXPECT_EQ(pad.CellIndex(6, 0), -1);
    EXPECT_EQ(pad.CellIndex(0, 4), -1);
    EXPECT_EQ(pad.Cell(0, 4), nullptr);

    // Text longer than the row stops at the edge instead of running into the next row.
    pad.WriteText(3, 1, "12*11=132");
    // Starting at column 3, the 1, 2 and * fill columns 3 to 5 and the rest of the text is
    // dropped.
    EXPECT_EQ(pad.Cell(5, 1)->entered, kGlyphTimes);
    EXPECT_EQ(pad.Cell(0, 2)->entered, -1);

    // A subtrahend larger than the minuend finds no lender inside the grid.
    pad.SetProblem(5, 302, 1);
    // Row 0 stays without flags: 5 - 302 would need a lender left of the number, and the search
    // ends without opening a borrow cell.
    for (std::int16_t column = 0; column < kColumns; ++column) {
        EXPECT_EQ(pad.GetCellFlags(column, 0), 0);
    }
    // Turned into plain indices these positions would be -1, 24 and 54 in a grid of 24 cells. The
    // calls must leave the grid alone, and reading flags out there gives 0.
    pad.SetEntered(-1, 0, 4);
    pad.AddCellFlags(6, 3, kCellAnswer);
    pad.AppendToOrder(0, 9);
    EXPECT_EQ(pad.GetCellFlags(6, 3), 0);
}

TEST_F(WorkPadGridTest, WriteTextUsesTheGlyphCodesAndSkipsOtherCharacters) {
    ColumnPad pad;
    // Put in beforehand to show what a skipped character does: the space at position 2 leaves this
    // 7 in place, yet still uses up its column, so = and r land in columns 4 and 5.
    pad.SetEntered(2, 1, 7);
    pad.WriteText(0, 1, "9* ?=r");
    std::vector<std::int16_t> glyphs;
    for (std::int16_t column = 0; column < kColumns; ++column) {
        glyphs.push_back(pad.Cell(column, 1)->entered);
    }
    EXPECT_EQ(glyphs, (std::vector<std::int16_t>{9, kGlyphTimes, 7, -1, kGlyphEquals, kGlyphRemainder}));
    EXPECT_EQ(GlyphForChar('x'), kGlyphTimes);
    EXPECT_EQ(GlyphForChar('-'), kGlyphMinus);
    EXPECT_EQ(GlyphForChar('+'), kGlyphPlus);
    EXPECT_EQ(GlyphForChar('$'), kGlyphDollar);
    EXPECT_EQ(GlyphForChar('/'), kGlyphDivide);
}

// The frame is picked by precedence, so the cases combine flags as well as setting them singly. An
// open answer cell that is also a point gets frame 0, the answer's frame, and not the point's 4.
TEST(WorkPadCellTest, BoxFrameFollowsTheFlags) {
    struct Case {
        std::int16_t flags;
        std::int16_t frame;
    };
    const Case cases[] = {
        {kCellAnswer | kCellSelected | kCellHighlighted, 6},
        {kCellAnswer | kCellSelected, 1},
        {kCellAnswer | kCellLocked, 2},
        {kCellAnswer | kCellHighlighted, 5},
        {kCellAnswer, 0},
        {kCellAnswer | kCellPoint, 0},
        {kCellCrossed, 3},
        {kCellPoint, 4},
        {kCellMarkHidden, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        CWorkCell cell;
        cell.flags = c.flags;
        EXPECT_EQ(cell.BoxFrame(), c.frame);
        // Holds for the hidden mark too: its frame is -1, but the cell still counts as having a
        // box.
        EXPECT_TRUE(cell.HasBox());
    }
    EXPECT_FALSE(CWorkCell{}.HasBox());
}

// Shown and hidden marks exclude each other, so adding one removes the other and leaves the answer
// flag alone. Crossed is not part of that pair and is simply added.
TEST(WorkPadCellTest, AddingOneMarkDropsTheOther) {
    CWorkCell cell;
    cell.AddFlags(kCellAnswer | kCellMarkHidden);
    cell.AddFlags(kCellMarkShown);
    EXPECT_EQ(cell.flags, kCellAnswer | kCellMarkShown);
    cell.AddFlags(kCellCrossed);
    EXPECT_EQ(cell.flags, kCellAnswer | kCellMarkShown | kCellCrossed);
}

TEST(WorkPadCellTest, OnlyOpenAnswerCellsAreJudged) {
    CWorkCell cell;
    cell.expected = 4;
    // Nothing has been entered, but a cell without the answer flag counts as correct whatever it
    // holds.
    EXPECT_TRUE(cell.IsCorrect());
    cell.flags = kCellAnswer;
    EXPECT_FALSE(cell.IsCorrect());
    cell.entered = 4;
    EXPECT_TRUE(cell.IsCorrect());
    cell.entered = 5;
    cell.flags = kCellAnswer | kCellLocked;
    // The locked cell holds 5 where 4 is expected and still passes, because locking takes it out
    // of the judging.
    EXPECT_TRUE(cell.IsCorrect());
}

class WorkPadKeysTest : public PadTest {
protected:
    ColumnPad pad;
};

// The answer for 27 + 15 is typed in entry order: 2 in the ones, 1 as the carry, 4 in the tens.
// Enter is tried once too early and once when all is filled.
TEST_F(WorkPadKeysTest, DigitsFillTheEntryOrderAndEnterChecks) {
    pad.SetProblem(27, 15, 0);
    EXPECT_EQ(pad.Current(), (CellPos{5, 3}));
    EXPECT_EQ(pad.GetCellFlags(5, 3), kCellAnswer | kCellSelected);
    EXPECT_EQ(pad.OnChar('2'), kDigitTaken);
    EXPECT_EQ(pad.Current(), (CellPos{4, 0}));
    // Typing moves the selection on, so the selected flag has left this cell along with it.
    EXPECT_EQ(pad.GetCellFlags(5, 3), kCellAnswer);
    pad.OnChar('1');
    // One cell is still empty, so the answer is CheckAnswer's 1.
    EXPECT_EQ(pad.OnChar(VK_RETURN), 1);
    pad.OnChar('4');
    // After the last cell of the order the selection wraps round to the first.
    EXPECT_EQ(pad.Current(), (CellPos{5, 3}));
    EXPECT_FALSE(pad.FindFirstProblemCell());
    EXPECT_EQ(pad.OnChar(VK_RETURN), 0);
    EXPECT_EQ(pad.checks, 2);
    EXPECT_EQ(pad.OnChar('Q'), -1);
}

TEST_F(WorkPadKeysTest, BackspaceEmptiesTheCurrentCellAndKeepsItSelected) {
    pad.SetProblem(27, 15, 0);
    pad.OnChar('9');
    // Typing 9 moved the selection to (4, 0), so it is brought back for the backspace to act on
    // the filled cell.
    pad.SelectCell(5, 3);
    // -1 is also what an unknown key such as Q returns, so the result does not tell whether a
    // backspace emptied anything.
    EXPECT_EQ(pad.OnChar(VK_BACK), -1);
    EXPECT_EQ(pad.Cell(5, 3)->entered, -1);
    EXPECT_EQ(pad.Current(), (CellPos{5, 3}));
    EXPECT_EQ(pad.GetCellFlags(5, 3), kCellAnswer | kCellSelected);
    // The cell just emptied comes first in the entry order, yet (4, 0) is the one found. Don't
    // take this search for a walk from the start of that order.
    EXPECT_EQ(pad.FindFirstEmptyCell(), (CellPos{4, 0}));
}

// The order for 999 + 1 has six cells and the locked carry at (4, 0) is stepped over. That leaves
// five, so the sixth position recorded is the first again.
TEST_F(WorkPadKeysTest, TabWrapsAndNeverSelectsALockedCell) {
    pad.SetProblem(999, 1, 0);
    pad.AddCellFlags(4, 0, kCellLocked);
    std::vector<CellPos> visited;
    for (int i = 0; i < 6; ++i) {
        visited.push_back(pad.Current());
        pad.OnChar(VK_TAB);
    }
    const std::vector<CellPos> expected{{5, 3}, {4, 3}, {3, 0}, {3, 3}, {2, 3}, {5, 3}};
    EXPECT_EQ(visited, expected);
    // Neither a locked cell nor one without the answer flag can be selected by position. The
    // selection stays where the sixth Tab put it, at (4, 3), whose expected digit is the 0 in the
    // tens of 1000.
    pad.SelectCell(4, 0);
    pad.SelectCell(0, 1);
    EXPECT_EQ(pad.Current(), (CellPos{4, 3}));
    EXPECT_EQ(pad.GetCurrentExpected(), 0);
}

// Text alone adds nothing to the entry order. With no current cell a digit is still reported as
// taken, the expected value is -1, and no cell counts as a problem because none is an answer.
TEST_F(WorkPadKeysTest, AnEmptyOrderIgnoresTabAndDigits) {
    pad.WriteText(0, 1, "12");
    pad.OnChar(VK_TAB);
    EXPECT_EQ(pad.Current(), kNoCell);
    EXPECT_EQ(pad.SelectFirstInOrder(), -1);
    EXPECT_EQ(pad.Current(), kNoCell);
    EXPECT_EQ(pad.OnChar('3'), kDigitTaken);
    EXPECT_EQ(pad.GetCurrentExpected(), -1);
    EXPECT_FALSE(pad.FindFirstProblemCell());
}

TEST_F(WorkPadOrderTest, OrderOperationsKeepEachCellOnce) {
    ColumnPad pad;
    // The list grows as (1, 1), (2, 1); the repeat changes nothing; (3, 1) goes in behind (1, 1),
    // and (4, 1) at the end because its anchor is missing.
    pad.AppendToOrder(1, 1);
    pad.AppendToOrder(2, 1);
    pad.AppendToOrder(1, 1);
    pad.InsertInOrderAfter(3, 1, 1, 1);
    pad.InsertInOrderAfter(4, 1, 0, 0); // not in the order: appended
    pad.InsertInOrderAfter(2, 1, 4, 1); // already present: nothing
    EXPECT_EQ(pad.Order(), (std::vector<CellPos>{{1, 1}, {3, 1}, {2, 1}, {4, 1}}));
    EXPECT_EQ(pad.NextInOrder(3, 1), (CellPos{2, 1}));
    EXPECT_EQ(pad.NextInOrder(4, 1), kNoCell);
    // With no cell selected yet, the next one is the first of the order.
    EXPECT_EQ(pad.NextAfterCurrent(), (CellPos{1, 1}));

    pad.AddCellFlags(1, 1, kCellAnswer);
    pad.AddCellFlags(3, 1, kCellAnswer | kCellLocked);
    pad.AddCellFlags(4, 1, kCellAnswer);
    // Removes answer cells that are not locked, here (1, 1) and (4, 1). The locked (3, 1) stays,
    // and so does (2, 1), which has no answer flag.
    pad.DropOpenCellsFromOrder();
    EXPECT_EQ(pad.Order(), (std::vector<CellPos>{{3, 1}, {2, 1}}));

    // The first cell is opened when it is selected.
    EXPECT_EQ(pad.SelectFirstInOrder(), 0);
    EXPECT_EQ(pad.GetCellFlags(3, 1), kCellAnswer | kCellSelected);
    EXPECT_EQ(pad.NextAfterCurrent(), (CellPos{2, 1}));
    pad.RemoveFirstFromOrder();
    EXPECT_EQ(pad.Order(), (std::vector<CellPos>{{2, 1}}));
}

// The same pad serves one problem after another, so flags, entries, order, selection and feedback
// stage must all go back to their starting values.
TEST_F(WorkPadOrderTest, ResetEmptiesTheGridForTheNextProblem) {
    ColumnPad pad;
    pad.SetProblem(999, 1, 0);
    pad.SetFeedbackStage(kFeedbackSecond);
    pad.Reset();
    EXPECT_TRUE(pad.EntryOrder().empty());
    EXPECT_EQ(pad.Current(), kNoCell);
    EXPECT_EQ(pad.GetFeedbackStage(), kFeedbackNone);
    for (std::int16_t row = 0; row < pad.Rows(); ++row) {
        for (std::int16_t column = 0; column < kColumns; ++column) {
            EXPECT_EQ(pad.GetCellFlags(column, row), 0);
            EXPECT_EQ(pad.Cell(column, row)->entered, -1);
        }
    }
    pad.SetProblem(100, 200, 0);
    // Clears the one row: the result is no longer expected, while the 1 of 100 at (3, 1) stays.
    pad.ClearRow(3);
    EXPECT_EQ(pad.ExpectedRow(3), ". . . . . .");
    EXPECT_EQ(pad.Cell(3, 1)->entered, 1);
}

TEST_F(WorkPadFeedbackTest, TheStageOnlyRisesUntilReset) {
    ColumnPad pad;
    // Returns the stage as it was and then raises it, which is why the first call gives none. At
    // the last stage it stays there.
    EXPECT_EQ(pad.NextFeedbackStage(), kFeedbackNone);
    EXPECT_EQ(pad.NextFeedbackStage(), kFeedbackFirst);
    EXPECT_EQ(pad.NextFeedbackStage(), kFeedbackSecond);
    EXPECT_EQ(pad.NextFeedbackStage(), kFeedbackLast);
    EXPECT_EQ(pad.GetFeedbackStage(), kFeedbackLast);

    pad.SetFeedbackStage(kFeedbackNone);
    // A lower stage is ignored once a higher one is reached; setting none is the exception and
    // starts over.
    pad.SetFeedbackStage(kFeedbackSecond);
    pad.SetFeedbackStage(kFeedbackFirst);
    EXPECT_EQ(pad.GetFeedbackStage(), kFeedbackSecond);
    pad.SetFeedbackStage(kFeedbackNone);
    EXPECT_EQ(pad.GetFeedbackStage(), kFeedbackNone);
}

} // namespace

namespace {

using padtest::kLargeBoxColour;
using padtest::kSmallBoxColour;
using padtest::kLargeGlyphColour;

// 27 + 15 laid out as the grids do: the carry row small, the result row spaced, a rule over it.
class WorkPadDrawingTest : public PadTest {
protected:
    // The flag has to be on before a test calls SetProblem, or there would be no boxes to look at.
    WorkPadDrawingTest() { pad.laidOut = true; }

    // Collects the click points of the registered stops. A set would hide a stop registered twice,
    // so its size is compared with the list's.
    std::set<std::pair<int, int>> Stops() const {
        std::set<std::pair<int, int>> stops;
        for (const HotSpotOrderEntry& e : order.Entries()) {
            EXPECT_EQ(e.group, kPadScanGroup);
            stops.insert({e.clickPoint.x, e.clickPoint.y});
        }
        EXPECT_EQ(stops.size(), order.Entries().size()) << "each stop once";
        return stops;
    }

    // Whether the scanning list lands each stop where the order put it, boxes having moved.
    bool ScanLandsOnTheStops() const {
        // A stop is known both to the order list and to the engine's scan list, linked by its
        // slot. Both must give the same point, or the highlight would land beside the box.
        for (const HotSpotOrderEntry& e : order.Entries()) {
            const CScanTarget* target = m_engine->Scanning()->GetAt(e.scanSlot);
            if (target == nullptr || target->GetPoint().x != e.clickPoint.x || target->GetPoint().y != e.clickPoint.y) {
                return false;
            }
        }
        return true;
    }

    // Declared before the pad, which keeps a pointer to it: members are destroyed in reverse, so
    // the list outlives the pad.
    CHotSpotOrder order;
    ColumnPad pad{nullptr, &order};
};

TEST_F(WorkPadDrawingTest, RowsStackByTheirBoxesAndSpacing) {
    pad.SetProblem(27, 15, 0);
    const std::vector<std::pair<int, int>> corners{{pad.Cell(0, 0)->x, pad.Cell(0, 0)->y},
                                                   {pad.Cell(1, 1)->x, pad.Cell(1, 1)->y},
                                                   {pad.Cell(2, 2)->x, pad.Cell(2, 2)->y},
                                                   {pad.Cell(5, 3)->x, pad.Cell(5, 3)->y}};
    // Columns are 16 apart. The small row is 12 high and the large ones 20, which puts the rows at
    // 50, 63, 84 and 108; the result row has a gap of 4 instead of 1.
    const std::vector<std::pair<int, int>> expected{{100, 50}, {116, 50 + 12 + 1}, {132, 63 + 20 + 1}, {180, 84 + 20 + 4}};
    EXPECT_EQ(corners, expected);
    EXPECT_EQ(pad.Cell(4, 0)->width, kPadSmallBoxWidth);
    EXPECT_EQ(pad.Cell(4, 0)->inset, 0);
    EXPECT_EQ(pad.Cell(4, 3)->inset, kPadLargeBoxInset);
}

TEST_F(WorkPadDrawingTest, EachCellShowsItsFrameAndGlyphOnTheStage) {
    // Sampled before the problem is laid out, to tell empty stage from box and glyph colours
    // later.
    const std::uint8_t background = ShowWholeStage().indexAt(190, 60);
    pad.SetProblem(27, 15, 0);
    pad.AddCellFlags(4, 1, kCellCrossed);
    pad.AddCellFlags(2, 1, kCellPoint);
    pad.AddCellFlags(4, 3, kCellLocked);
    // Changing flags does not by itself repaint these cells, so the test asks for it.
    pad.Redraw();
    struct Case {
        CellPos cell;
        // Colours expected at the box sample and at the glyph sample. Where a cell has a box but
        // no digit, the glyph sample falls on the box, so both are the same.
        int box;
        int glyph;
    };
    const Case cases[] = {
        {{5, 3}, kLargeBoxColour + 1, kLargeBoxColour + 1}, // selected, empty
        {{4, 0}, kSmallBoxColour + 0, kSmallBoxColour + 0}, // open carry
        {{4, 3}, kLargeBoxColour + 2, kLargeBoxColour + 2}, // locked
        {{4, 1}, kLargeBoxColour + 3, kLargeGlyphColour + 2}, // a crossed 2
        {{2, 1}, kLargeBoxColour + 4, kLargeBoxColour + 4}, // point
        {{5, 1}, background, kLargeGlyphColour + 7},        // a given 7 has no box
        {{0, 2}, background, background},                   // nothing at all
    };
    for (const Case& c : cases) {
        const CWorkCell& cell = *pad.Cell(c.cell.column, c.cell.row);
        EXPECT_EQ(BoxColourAt(cell), c.box) << c.cell.column << "," << c.cell.row;
        EXPECT_EQ(GlyphColourAt(cell), c.glyph) << c.cell.column << "," << c.cell.row;
    }
    // The inset is cut off the right of a box, except at a point.
    const CWorkCell& selected = *pad.Cell(5, 3);
    // A box is 16 wide with 3 cut off, so the offsets 0 to 12 are painted and 13 already shows the
    // stage. The point cell is painted up to 15.
    EXPECT_EQ(ShowWholeStage().indexAt(selected.x + 12, selected.y + 1), kLargeBoxColour + 1);
    EXPECT_EQ(ShowWholeStage().indexAt(selected.x + 13, selected.y + 1), background);
    const CWorkCell& point = *pad.Cell(2, 1);
    EXPECT_EQ(ShowWholeStage().indexAt(point.x + 15, point.y + 1), kLargeBoxColour + 4);

    // No Redraw here: typing itself updates the digit, the old box and the newly selected one.
    pad.OnChar('4');
    EXPECT_EQ(GlyphColourAt(selected), kLargeGlyphColour + 4);
    EXPECT_EQ(BoxColourAt(selected), kLargeBoxColour + 0);
    EXPECT_EQ(BoxColourAt(*pad.Cell(4, 0)), kSmallBoxColour + 1) << "the selection moved on";
    pad.OnChar(VK_BACK);
    EXPECT_EQ(GlyphColourAt(*pad.Cell(4, 0)), kSmallBoxColour + 1);
}

// The rule runs from the left edge of column 2 to where the box of column 5 ends after its inset,
// x 132 to 192. It lies 3 pixels above the result row, inside the gap left there.
TEST_F(WorkPadDrawingTest, TheRuleSpansItsColumnsAboveTheRow) {
    const std::uint8_t background = ShowWholeStage().indexAt(190, 60);
    pad.SetProblem(27, 15, 0);
    const CWorkCell& first = *pad.Cell(2, 3);
    const CWorkCell& last = *pad.Cell(5, 3);
    const int y = first.y - 3;
    EXPECT_EQ(ShowWholeStage().indexAt(first.x, y), padtest::kRuleColour);
    EXPECT_EQ(ShowWholeStage().indexAt(last.x + 12, y), padtest::kRuleColour);
    EXPECT_EQ(ShowWholeStage().indexAt(last.x + 13, y), background);
    EXPECT_EQ(ShowWholeStage().indexAt(first.x - 1, y), background);
}

TEST_F(WorkPadDrawingTest, OpenBoxesAreScanningStopsAtTheirCentres) {
    pad.SetProblem(27, 15, 0);
    // Centres are taken from the full box, without the inset: the large one at (180, 108) gives
    // 180 + 8 and 108 + 10, the small one at (164, 50) gives 164 + 6 and 50 + 6.
    const std::set<std::pair<int, int>> open{{188, 118}, {170, 56}, {172, 118}};
    EXPECT_EQ(Stops(), open);
    EXPECT_TRUE(ScanLandsOnTheStops());
    pad.OnChar(VK_TAB);
    pad.OnChar('1');
    EXPECT_EQ(Stops(), open) << "a moved selection keeps the same stops";
    EXPECT_TRUE(ScanLandsOnTheStops()) << "the boxes whose frame changed were added again";

    // A locked box is no longer a place to type, so its stop goes at the next redraw while the
    // other two stay.
    pad.AddCellFlags(4, 3, kCellLocked);
    pad.Redraw();
    EXPECT_EQ(Stops(), (std::set<std::pair<int, int>>{{188, 118}, {170, 56}}));

    const std::uint8_t beforeHide = BoxColourAt(*pad.Cell(5, 3));
    // Takes boxes, digits, rule and stops off the stage but keeps the cells' contents, so that
    // Redraw can bring back the same picture and stops.
    pad.Hide();
    EXPECT_TRUE(order.Entries().empty());
    EXPECT_NE(BoxColourAt(*pad.Cell(5, 3)), beforeHide);
    EXPECT_NE(GlyphColourAt(*pad.Cell(5, 1)), kLargeGlyphColour + 7);
    EXPECT_NE(ShowWholeStage().indexAt(pad.Cell(2, 3)->x, pad.Cell(2, 3)->y - 3), padtest::kRuleColour);
    pad.Redraw();
    EXPECT_EQ(Stops(), (std::set<std::pair<int, int>>{{188, 118}, {170, 56}}));
    EXPECT_EQ(BoxColourAt(*pad.Cell(5, 3)), beforeHide);
}

TEST_F(WorkPadDrawingTest, ResetAndDeletionLeaveNoSpriteOrStop) {
    const std::size_t before = AnimCount();
    {
        // Lives in an inner block so that its destructor runs before the final counts. It shares
        // the list with the fixture's pad, which has no stops because no problem was set on it.
        ColumnPad other{nullptr, &order};
        other.laidOut = true;
        other.SetProblem(999, 1, 0);
        EXPECT_GT(AnimCount(), before);
        EXPECT_FALSE(order.Entries().empty());
        other.Reset();
        EXPECT_EQ(AnimCount(), before);
        EXPECT_TRUE(order.Entries().empty());
        other.SetProblem(302, 5, 1);
        // The operand rows are still drawn after this, so the sprite count at the end also shows
        // that deleting the pad disposes of them.
        other.ClearRow(0);
        other.ClearRow(3);
        other.Redraw();
        EXPECT_TRUE(order.Entries().empty()) << "the cleared borrow and result rows had every open cell";
    }
    EXPECT_EQ(AnimCount(), before);
    EXPECT_TRUE(order.Entries().empty());
}

TEST_F(WorkPadDrawingTest, AClickOnABoxSelectsItOutsideGuidedMode) {
    pad.SetProblem(27, 15, 0);
    // 1 means that the sprite belongs to one of the pad's boxes; other sprites and null give 0.
    EXPECT_EQ(pad.ClickCell(pad.Cell(4, 3)->boxAnim), 1);
    EXPECT_EQ(pad.Current(), (CellPos{4, 3}));
    EXPECT_EQ(BoxColourAt(*pad.Cell(4, 3)), kLargeBoxColour + 1);
    EXPECT_EQ(pad.ClickCell(pad.Cell(4, 1)->digitAnim), 0) << "a digit is not a box";
    EXPECT_EQ(pad.ClickCell(nullptr), 0);

    pad.SetGuided(true);
    // In guided mode the click is still recognised as the pad's, but the selection stays on (4,
    // 3).
    EXPECT_EQ(pad.ClickCell(pad.Cell(5, 3)->boxAnim), 1);
    EXPECT_EQ(pad.Current(), (CellPos{4, 3}));
}

class WorkPadKeyPanelTest : public PadTest {
protected:
    std::string OpenDigitKeys() const { return padtest::OpenDigitKeys(keypad); }

    // The keypad refers to the order and the pad points to the keypad, so each is declared before
    // its user and destroyed after it. The pad itself gets no order, so the stops listed here are
    // not its own.
    CHotSpotOrder order;
    CKeypadPanel keypad{order};
    ColumnPad pad{&keypad, nullptr};
};

TEST_F(WorkPadKeyPanelTest, AHintLeavesOnlyItsDigitOpen) {
    pad.DisableKeys(1);
    EXPECT_EQ(OpenDigitKeys(), "");
    pad.EnableDigitKeys();
    EXPECT_EQ(OpenDigitKeys(), "0123456789");
    pad.HintKey(8);
    EXPECT_EQ(OpenDigitKeys(), "8");
    pad.EnableDigitKeys();
    // No key types 78: the keys stay as they were rather than all closing.
    for (const std::int16_t noKey : {78, -1, 10}) {
        pad.HintKey(noKey);
        EXPECT_EQ(OpenDigitKeys(), "0123456789") << noKey;
    }
    for (const HotRegion& region : keypad.Regions()) {
        // Regions 0 to 9 are the digits; the ids from 10 up are still enabled after the closing,
        // opening and hinting above.
        if (region.id >= 10) {
            EXPECT_EQ(region.enabled, 1) << "rub out and check are not the pad's";
        }
    }
}

} // namespace
