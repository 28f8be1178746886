/*
 * Writes a long division into a grid of cells, redoing a whole step each time its quotient digit
 * changes. SetProblem fixes the geometry that the fill steps read: the rows in use, the last
 * dividend column and the first quotient column. With a two-digit quotient ShowTensStep comes
 * before ShowOnesStep, which goes on from the difference left in row 5. Both clear their rows,
 * write the digit and its product, and then subtract through the base class, whose borrow and
 * difference cells arrive in MarkAnswerCell.
 */
#include "activities/tradestore/long_division_pad.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr std::int16_t kStartColumns = 6;
// A two-digit quotient needs 2 + 3 * 2 = 8 rows, the most the pad lays out.
constexpr std::int16_t kRows = 8;
// The rows the two-digit quotient's steps use (see the header).
constexpr std::int16_t kTensBorrowRow = 1;
constexpr std::int16_t kTensProductRow = 3;
// Also the row the ones step subtracts from, one below kOnesBorrowRow.
constexpr std::int16_t kBringDownRow = 5;
constexpr std::int16_t kOnesBorrowRow = 4;
// The kind the column subtraction marks a borrow cell with (its difference cells are kind 1).
constexpr std::int16_t kBorrowKind = 0;

} // namespace

CLongDivisionPad::CLongDivisionPad(std::int16_t x, std::int16_t y, CHotspotPanel* keyPanel, CHotSpotOrder* scanOrder)
    : CWorkPad(kPadLargeGlyphs, kPadLargeGlyphWidth, kPadSmallGlyphs, kPadSmallGlyphWidth, kPadLargeBox,
               kPadLargeBoxWidth, kPadLargeBoxInset, kPadSmallBox, kPadSmallBoxWidth, kPadRule, keyPanel, scanOrder) {
    CreateGrid(x, y, kStartColumns, kRows);
}

void CLongDivisionPad::SetProblem(std::int32_t dividend, std::int32_t divisor, std::int16_t /*flag*/) {
    Reset();
    // A stored divisor of 0 makes HasProblem false, so the fill steps return at once. Leaving here
    // also keeps a zero divisor away from the division below.
    if (dividend < 0 || divisor < 1) {
        m_dividend = m_divisor = 0;
        m_usedRows = 0;
        m_firstQuotientColumn = -1;
        Redraw();
        return;
    }
    m_dividend = dividend;
    m_divisor = divisor;
    const std::string written = std::to_string(dividend);
    const auto length = static_cast<std::int16_t>(written.size());
    const auto quotientDigits = static_cast<std::int16_t>(std::to_string(dividend / divisor).size());
    const auto columns = std::max<std::int16_t>(kStartColumns, static_cast<std::int16_t>(kDividendColumn + length));
    if (columns != Columns()) {
        CreateGrid(m_originX, m_originY, columns, kRows);
    }
    // For 96 / 4 = 24 the dividend fills columns 3 and 4, so 8 rows are used, the last dividend
    // column is 4 and the first quotient column is 3. For 28 / 4 = 7 only 5 rows are used and the
    // first quotient column is -1.
    m_stepCount = quotientDigits;
    m_usedRows = static_cast<std::int16_t>(std::min<std::int32_t>(kRows, 2 + (3 * quotientDigits)));
    m_lastDividendColumn = static_cast<std::int16_t>(length + 2);
    m_firstQuotientColumn = quotientDigits > 1 ? static_cast<std::int16_t>(length + 1) : std::int16_t{-1};
    LayOutRows();
    WriteText(kDividendColumn, kDividendRow, written.c_str());
    WriteEndingAt(kDividendRow, 1, divisor);
    AddRule(2, 1, static_cast<std::int16_t>(length + 1), kPadBracket);
    Redraw();
}

void CLongDivisionPad::LayOutRows() {
    LayoutRow(0, false);
    for (std::int16_t row = 1; row < m_usedRows; ++row) {
        const bool last = row == m_usedRows - 1;
        // Rows 1 and 4 hold borrows, except that with a one-digit quotient row 4 is the last row
        // and holds the difference, so it is laid out large.
        if (row % 3 == 1 && !last) {
            LayoutSmallRow(row, true);
        } else {
            LayoutRow(row, last);
        }
    }
}

void CLongDivisionPad::ShowTensStep(std::int16_t q) {
    if (!HasProblem() || m_firstQuotientColumn < 0) {
        return;
    }
    const std::int16_t column = m_firstQuotientColumn;
    // An empty quotient cell means the step has not been shown yet. The rule is added only then,
    // as a later call would add it again.
    const bool firstFill = Cell(column, 0)->entered < 0;
    ClearRows({kTensBorrowRow, kTensProductRow, kBringDownRow});
    // Undoes the crossings that borrowing for an earlier q left on the dividend.
    ClearExpected(kDividendRow, column);
    if (firstFill) {
        AddRule(kDividendColumn, static_cast<std::int16_t>(kTensProductRow + 1),
                static_cast<std::int16_t>(column - 2), kPadRule);
    }
    SetEntered(column, 0, q);
    // In 96 / 4 with q = 2 the product 8 goes under the 9, and the difference 1 ends up in row 5.
    WriteEndingAt(kTensProductRow, column, static_cast<std::int32_t>(q) * m_divisor);
    SubtractWithBorrow(kTensBorrowRow, column);
    PutMinus(kTensProductRow, column);
    Redraw();
}

void CLongDivisionPad::ShowOnesStep(std::int16_t q) {
    if (!HasProblem()) {
        return;
    }
    // The step works on four rows counted from borrowRow: 4 to 7 after a tens step, or 1 to 4
    // where the dividend itself is subtracted from.
    const bool twoDigits = m_firstQuotientColumn >= 0;
    const std::int16_t borrowRow = twoDigits ? kOnesBorrowRow : kTensBorrowRow;
    const auto minuendRow = static_cast<std::int16_t>(borrowRow + 1);
    const auto productRow = static_cast<std::int16_t>(borrowRow + 2);
    const auto differenceRow = static_cast<std::int16_t>(borrowRow + 3);
    const std::int16_t last = m_lastDividendColumn;
    const bool firstFill = Cell(last, 0)->entered < 0;
    ClearRows({borrowRow, productRow, differenceRow});
    ClearExpected(minuendRow, last);
    if (firstFill) {
        if (twoDigits) {
            // In 96 / 4 the 6 comes down beside the difference 1 and makes 16. This happens on the
            // first fill only, so the tens must be settled by then: showing them again rewrites
            // row 5.
            SetEntered(last, minuendRow, static_cast<std::int16_t>(m_dividend % 10));
        }
        std::int16_t first = kDividendColumn;
        // The rule starts under the first digit written in the row, or under the last column if
        // the columns before it are empty.
        while (first < last && Cell(first, minuendRow)->entered < 0) {
            ++first;
        }
        AddRule(first, differenceRow, static_cast<std::int16_t>(last - first + 1), kPadRule);
    }
    SetEntered(last, 0, q);
    WriteEndingAt(productRow, last, static_cast<std::int32_t>(q) * m_divisor);
    SubtractWithBorrow(borrowRow, last);
    PutMinus(productRow, last);
    Redraw();
}

void CLongDivisionPad::MarkAnswerCell(CWorkCell& cell, std::int16_t column, std::int16_t row, std::int16_t kind,
                                      std::int16_t /*extra*/) {
    // The expected value stays: the subtraction reads the borrows it has made from it.
    cell.entered = cell.expected;
    // The row subtracted from lies directly under the borrow row, so the cell crossed out is the
    // digit that the borrow replaces.
    if (kind == kBorrowKind) {
        SetCellFlagsAndExpected(column, static_cast<std::int16_t>(row + 1), kCellCrossed, -1);
    }
}

void CLongDivisionPad::SubtractWithBorrow(std::int16_t borrowRow, std::int16_t lastColumn) {
    CWorkPad::SubtractWithBorrow(borrowRow, lastColumn);
    auto differenceRow = static_cast<std::int16_t>(borrowRow + 3);
    // The base leaves the difference three rows below the borrows, which for the tens is row 4,
    // where the ones step writes its borrows. Moving it to row 5 frees that row.
    if (borrowRow == kTensBorrowRow && m_firstQuotientColumn >= 0) {
        for (std::int16_t column = 0; column < Columns(); ++column) {
            SetEntered(column, kBringDownRow, Cell(column, differenceRow)->entered);
        }
        ClearRows({differenceRow});
        differenceRow = kBringDownRow;
    }
    DropLeadingZeros(differenceRow, lastColumn);
}

void CLongDivisionPad::ClearRows(std::initializer_list<std::int16_t> rows) {
    for (const std::int16_t row : rows) {
        ClearRow(row);
    }
    LayOutRows();
}

void CLongDivisionPad::ClearExpected(std::int16_t row, std::int16_t lastColumn) {
    for (std::int16_t column = 0; column <= lastColumn; ++column) {
        if (CWorkCell* cell = Cell(column, row)) {
            cell->flags = 0;
            cell->expected = -1;
        }
    }
}

void CLongDivisionPad::WriteEndingAt(std::int16_t row, std::int16_t lastColumn, std::int32_t value) {
    const std::string text = std::to_string(value);
    // A three-digit value ending in column 4 starts in column 4 + 1 - 3 = 2.
    WriteText(static_cast<std::int16_t>(lastColumn + 1 - static_cast<std::int16_t>(text.size())), row, text.c_str());
}

void CLongDivisionPad::PutMinus(std::int16_t productRow, std::int16_t lastColumn) {
    const auto above = static_cast<std::int16_t>(productRow - 1);
    std::int16_t column = lastColumn;
    // The first loop passes the product's digits, the second any digits above that reach further
    // left. With 16 over 8 ending in column 4 they stop at columns 3 and 2, and the minus goes
    // into column 2.
    while (column >= 0 && Cell(column, productRow)->entered >= 0) {
        --column;
    }
    while (column >= 0 && Cell(column, above)->entered >= 0) {
        --column;
    }
    SetEntered(column, productRow, kGlyphMinus);
}

void CLongDivisionPad::DropLeadingZeros(std::int16_t row, std::int16_t lastColumn) {
    // The loop ends before lastColumn, so a difference of zero still shows one 0. Cells at -1 are
    // empty and passed over.
    for (std::int16_t column = 0; column < lastColumn; ++column) {
        const std::int16_t digit = Cell(column, row)->entered;
        if (digit > 0) {
            return;
        }
        if (digit == 0) {
            SetEntered(column, row, -1);
        }
    }
}
