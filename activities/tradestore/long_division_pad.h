// CLongDivisionPad: a long division written out by the pad itself while the child shares the
// dividend out in the place-value scene. The quotient sits over the bracket, the dividend under
// it with the divisor to its left; each fill step writes a quotient digit, its product under the
// partial dividend, the borrows and the difference. Nothing is typed here.
//
// Rows for a two-digit quotient: 0 quotient, 1 borrows, 2 divisor and dividend, 3 tens product,
// 4 borrows, 5 difference and the digit brought down, 6 ones product, 7 difference. With one
// quotient digit only rows 0 to 4 are used, the ones step working on rows 1 to 4.
#pragma once

#include "activities/tradestore/work_pad.h"

#include <cstdint>
#include <initializer_list>

class CLongDivisionPad : public CWorkPad {
public:
    CLongDivisionPad(std::int16_t x, std::int16_t y, CHotspotPanel* keyPanel, CHotSpotOrder* scanOrder = nullptr);

    // Writes the divisor, the bracket and the dividend. A negative dividend or a divisor below 1
    // leaves the pad empty, and the fill steps then write nothing.
    void SetProblem(std::int32_t dividend, std::int32_t divisor, std::int16_t flag) override;
    // The pad judges nothing: the child answers in the scene.
    std::int16_t CheckAnswer() override { return 0; }
    void OnStep() override {}
    // Shows the value at once instead of opening the cell; a borrow crosses out the digit below.
    void MarkAnswerCell(CWorkCell& cell, std::int16_t column, std::int16_t row, std::int16_t kind,
                        std::int16_t extra) override;
    // The base subtraction, with the tens difference moved down beside the digit brought down
    // and leading zeros dropped (a lone 0 in the last column stays).
    void SubtractWithBorrow(std::int16_t borrowRow, std::int16_t lastColumn) override;

    // The work for q tens so far (a two-digit quotient only): rewrites rows 1, 3, 4 and 5.
    void ShowTensStep(std::int16_t q);
    // The work for q ones so far: rewrites the ones step's rows, bringing the last dividend digit
    // down the first time.
    void ShowOnesStep(std::int16_t q);

    std::int16_t LastDividendColumn() const { return m_lastDividendColumn; }
    // -1 when the quotient has one digit.
    std::int16_t FirstQuotientColumn() const { return m_firstQuotientColumn; }

private:
    static constexpr std::int16_t kDividendColumn = 3;
    static constexpr std::int16_t kDividendRow = 2;

    bool HasProblem() const { return m_divisor > 0; }
    // Gives every used row its place: large, small borrow rows, the last one spaced.
    void LayOutRows();
    void ClearRows(std::initializer_list<std::int16_t> rows);
    // Drops the flags and expected values of a row's cells up to lastColumn; the digits stay.
    void ClearExpected(std::int16_t row, std::int16_t lastColumn);
    void WriteEndingAt(std::int16_t row, std::int16_t lastColumn, std::int32_t value);
    // The minus glyph in the first free column left of the product, with nothing above it.
    void PutMinus(std::int16_t productRow, std::int16_t lastColumn);
    void DropLeadingZeros(std::int16_t row, std::int16_t lastColumn);

    std::int32_t m_dividend{0};
    std::int32_t m_divisor{0};
    std::int16_t m_lastDividendColumn{0};
    std::int16_t m_firstQuotientColumn{-1};
    std::int16_t m_usedRows{0};
};
