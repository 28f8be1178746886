#include "activities/tradestore/multiplication_pad.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>

namespace {

constexpr std::int16_t kStartColumns = 6;

} // namespace

CMultiplicationPad::CMultiplicationPad(std::int16_t x, std::int16_t y, CHotspotPanel* keyPanel, PadSayProc say,
                                       CHotSpotOrder* scanOrder)
    : CWorkPad(kPadLargeGlyphs, kPadLargeGlyphWidth, kPadSmallGlyphs, kPadSmallGlyphWidth, kPadLargeBox,
               kPadLargeBoxWidth, kPadLargeBoxInset, kPadSmallBox, kPadSmallBoxWidth, kPadRule, keyPanel, scanOrder),
      m_say(std::move(say)) {
    CreateGrid(x, y, kStartColumns, 1);
}

void CMultiplicationPad::SetProblem(std::int32_t a, std::int32_t b, std::int16_t /*flag*/) {
    Reset();
    EnableDigitKeys();
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    if (a < 0 || b < 0 || product > std::numeric_limits<std::int32_t>::max()) {
        m_a = m_b = m_product = 0;
        m_productDigits = 0;
        Redraw();
        return;
    }
    m_a = a;
    m_b = b;
    m_product = static_cast<std::int32_t>(product);
    const std::string text = std::to_string(a) + "*" + std::to_string(b) + "=";
    const std::string digits = std::to_string(m_product);
    m_firstColumn = static_cast<std::int16_t>(text.size());
    m_productDigits = static_cast<std::int16_t>(digits.size());
    const auto columns = static_cast<std::int16_t>(m_firstColumn + m_productDigits);
    if (columns != Columns()) {
        CreateGrid(m_originX, m_originY, columns, 1);
    }
    m_stepCount = 1;
    m_currentStep = 1;
    LayoutRow(0, false);
    WriteText(0, 0, text.c_str());
    for (std::int16_t i = 0; i < m_productDigits; ++i) {
        const auto column = static_cast<std::int16_t>(m_firstColumn + i);
        SetCellFlagsAndExpected(column, 0, 0, static_cast<std::int16_t>(digits[static_cast<std::size_t>(i)] - '0'));
        MarkAnswerCell(*Cell(column, 0), column, 0, 1, 0);
    }
    SelectFirstInOrder();
}

std::int16_t CMultiplicationPad::CheckAnswer() {
    if (m_productDigits == 0) {
        // No problem was written: there is nothing to judge, least of all as right.
        return -1;
    }
    const std::optional<CellPos> problem = FindFirstProblemCell();
    if (!problem) {
        return 0;
    }
    const bool empty = Cell(problem->column, problem->row)->entered < 0;
    std::int16_t kind = empty ? kLineEmpty : kLineWrong;
    if (m_checkCount == 0) {
        kind = kLineFirstMiss;
    }
    ++m_checkCount;
    ++m_secondCheckCount;
    SelectCell(problem->column, problem->row);
    Redraw();
    switch (kind) {
    case kLineFirstMiss:
        SayClip(m_say, kPadClipNotRight);
        break;
    case kLineWrong:
        for (std::int16_t i = 0; i < m_productDigits; ++i) {
            BlinkDigit(static_cast<std::int16_t>(m_firstColumn + i), 0);
        }
        SayClip(m_say, TypedNumber() > m_product ? kPadClipHigher : kPadClipLower);
        break;
    default:
        SayClip(m_say, kPadClipEmptyBox);
        break;
    }
    return kind;
}

std::int64_t CMultiplicationPad::TypedNumber() const {
    std::int64_t number = 0;
    for (std::int16_t i = 0; i < m_productDigits; ++i) {
        const std::int16_t entered = Cell(static_cast<std::int16_t>(m_firstColumn + i), 0)->entered;
        number = (number * 10) + (entered > 0 ? entered : 0);
    }
    return number;
}
