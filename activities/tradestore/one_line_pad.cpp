/*
 * Lays a problem and its answer boxes out in a one-row grid and judges the digits typed there. A
 * derived pad resets itself and then calls WriteLine, which keeps the answer and marks a cell for
 * each of its digits, or WriteNothing, which sets the digit count to 0. CheckAnswer relies on that
 * count to tell a pad without a problem from a solved one.
 */
#include "activities/tradestore/one_line_pad.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

COneLinePad::COneLinePad(std::int16_t x, std::int16_t y, std::int16_t columns, CHotspotPanel* keyPanel,
                         PadSayProc say, CHotSpotOrder* scanOrder)
    : CWorkPad(kPadLargeGlyphs, kPadLargeGlyphWidth, kPadSmallGlyphs, kPadSmallGlyphWidth, kPadLargeBox,
               kPadLargeBoxWidth, kPadLargeBoxInset, kPadSmallBox, kPadSmallBoxWidth, kPadRule, keyPanel, scanOrder),
      m_say(std::move(say)) {
    CreateGrid(x, y, columns, 1);
}

void COneLinePad::WriteLine(const std::string& text, std::int32_t answer) {
    m_answer = answer;
    // The answer must not be negative: a minus sign would be given a box of its own and taken for
    // a digit.
    const std::string digits = std::to_string(answer);
    m_answerColumn = static_cast<std::int16_t>(text.size());
    m_answerDigits = static_cast<std::int16_t>(digits.size());
    // For "7*8=" and 56 the text fills columns 0 to 3, the answer starts at column 4 and the grid
    // is 6 wide.
    const auto columns = static_cast<std::int16_t>(m_answerColumn + m_answerDigits);
    if (columns != Columns()) {
        CreateGrid(m_originX, m_originY, columns, 1);
    }
    m_stepCount = 1;
    m_currentStep = 1;
    LayoutRow(0, false);
    WriteText(0, 0, text.c_str());
    for (std::int16_t i = 0; i < m_answerDigits; ++i) {
        const auto column = static_cast<std::int16_t>(m_answerColumn + i);
        SetCellFlagsAndExpected(column, 0, 0, static_cast<std::int16_t>(digits[static_cast<std::size_t>(i)] - '0'));
        MarkAnswerCell(*Cell(column, 0), column, 0, 1, 0);
    }
    SelectFirstInOrder();
}

void COneLinePad::WriteNothing() {
    m_answer = 0;
    m_answerDigits = 0;
    Redraw();
}

std::int16_t COneLinePad::CheckAnswer() {
    if (m_answerDigits == 0) {
        // No problem was written: there is nothing to judge, least of all as right.
        return -1;
    }
    const std::optional<CellPos> problem = FindFirstProblemCell();
    if (!problem) {
        return 0;
    }
    const CWorkCell& cell = *Cell(problem->column, problem->row);
    std::int16_t kind = cell.entered < 0 ? kLineEmpty : kLineWrong;
    // Tested before the count goes up, so the first miss gets the general reply whether its box is
    // empty or wrong.
    if (m_checkCount == 0) {
        kind = kLineFirstMiss;
    }
    ++m_checkCount;
    ++m_secondCheckCount;
    SelectCell(problem->column, problem->row);
    OnMiss(cell);
    Redraw();
    switch (kind) {
    case kLineFirstMiss:
        SayClip(m_say, kPadClipNotRight);
        break;
    case kLineWrong:
        for (std::int16_t i = 0; i < m_answerDigits; ++i) {
            BlinkDigit(static_cast<std::int16_t>(m_answerColumn + i), 0);
        }
        // The whole numbers are compared, not the digit in question: for 56, a 6 followed by an
        // empty box reads as 60, so the clip says higher.
        SayClip(m_say, TypedNumber() > m_answer ? kPadClipHigher : kPadClipLower);
        break;
    default:
        SayClip(m_say, kPadClipEmptyBox);
        break;
    }
    return kind;
}

std::int64_t COneLinePad::TypedNumber() const {
    std::int64_t number = 0;
    for (std::int16_t i = 0; i < m_answerDigits; ++i) {
        const std::int16_t entered = Cell(static_cast<std::int16_t>(m_answerColumn + i), 0)->entered;
        // An empty box holds a negative value, which would distort the sum if it were added as it
        // stands.
        number = (number * 10) + (entered > 0 ? entered : 0);
    }
    return number;
}
