/*
 * Turns a division into one line of text with answer boxes for its quotient, and a remainder into
 * a plain label. SetProblem rebuilds a pad from scratch. On the division pad, repeated misses
 * narrow the open keys to one, and the next typed digit opens them again.
 */
#include "activities/tradestore/division_pad.h"

#include <cstdint>
#include <string>
#include <utility>

namespace {

constexpr std::int16_t kDivisionStartColumns = 6;
constexpr std::int16_t kRemainderStartColumns = 3;
// From this many failed checks on, a check opens only the key of the digit in question.
constexpr std::int16_t kHintAfterChecks = 3;

} // namespace

CDivisionPad::CDivisionPad(std::int16_t x, std::int16_t y, CHotspotPanel* keyPanel, PadSayProc say,
                           CHotSpotOrder* scanOrder)
    : COneLinePad(x, y, kDivisionStartColumns, keyPanel, std::move(say), scanOrder) {}

void CDivisionPad::SetProblem(std::int32_t a, std::int32_t b, std::int16_t /*flag*/) {
    Reset();
    // A hint in the previous problem may have left a single key open.
    EnableDigitKeys();
    m_hinted = false;
    // Testing b here also keeps a / b below from dividing by zero.
    if (a < 0 || b < 1) {
        WriteNothing();
        return;
    }
    // Integer division drops the remainder: 7 and 2 write "7/2=" with the answer 3.
    WriteLine(std::to_string(a) + "/" + std::to_string(b) + "=", a / b);
}

std::int16_t CDivisionPad::TypeDigit(std::int16_t digit) {
    const std::int16_t reply = CWorkPad::TypeDigit(digit);
    if (m_hinted) {
        // The hint was for one box; the next box may want any digit.
        m_hinted = false;
        EnableDigitKeys();
    }
    return reply;
}

void CDivisionPad::OnMiss(const CWorkCell& cell) {
    if (m_secondCheckCount >= kHintAfterChecks) {
        HintKey(cell.expected);
        m_hinted = true;
    }
}

CRemainderPad::CRemainderPad(std::int16_t x, std::int16_t y, CHotspotPanel* keyPanel, CHotSpotOrder* scanOrder)
    : CWorkPad(kPadLargeGlyphs, kPadLargeGlyphWidth, kPadSmallGlyphs, kPadSmallGlyphWidth, kPadLargeBox,
               kPadLargeBoxWidth, kPadLargeBoxInset, kPadSmallBox, kPadSmallBoxWidth, kPadRule, keyPanel, scanOrder) {
    CreateGrid(x, y, kRemainderStartColumns, 1);
}

void CRemainderPad::SetProblem(std::int32_t remainder, std::int32_t /*unused*/, std::int16_t /*flag*/) {
    Reset();
    if (remainder < 0) {
        Redraw();
        return;
    }
    const std::string text = "r" + std::to_string(remainder);
    const auto columns = static_cast<std::int16_t>(text.size());
    // The grid is rebuilt only when the width changes: "r12" fits the starting 3 columns, while
    // "r3" needs a grid of 2.
    if (columns != Columns()) {
        CreateGrid(m_originX, m_originY, columns, 1);
    }
    LayoutRow(0, false);
    WriteText(0, 0, text.c_str());
    Redraw();
}
