// CDivisionPad: a division written on one line, "312/4=", followed by one box per digit of the
// whole-number quotient for the child to fill from the left. CRemainderPad shows the remainder
// beside it, "r3", with nothing to answer. Each grid is as wide as the line it writes.
#pragma once

#include "activities/tradestore/one_line_pad.h"
#include "activities/tradestore/work_pad.h"

#include <cstdint>

class CDivisionPad : public COneLinePad {
public:
    // The line starts at (x, y); say speaks the pad's clips (played on channel 0 when empty).
    CDivisionPad(std::int16_t x, std::int16_t y, CHotspotPanel* keyPanel, PadSayProc say = {},
                 CHotSpotOrder* scanOrder = nullptr);

    // Writes "a/b=" and one answer box per digit of a / b, selects the first and draws. A
    // negative dividend or a divisor below 1 leaves the pad empty with nothing to answer.
    void SetProblem(std::int32_t a, std::int32_t b, std::int16_t flag) override;
    // Reopens every digit key after a hinted digit, so the boxes after it can be filled.
    std::int16_t TypeDigit(std::int16_t digit) override;

    std::int32_t Quotient() const { return Answer(); }

protected:
    // From the third failed check on, only the key of the digit in question stays open.
    void OnMiss(const CWorkCell& cell) override;

private:
    bool m_hinted{false};
};

class CRemainderPad : public CWorkPad {
public:
    CRemainderPad(std::int16_t x, std::int16_t y, CHotspotPanel* keyPanel, CHotSpotOrder* scanOrder = nullptr);

    // Writes "r" and the remainder (the first argument); a negative one leaves the pad empty.
    void SetProblem(std::int32_t remainder, std::int32_t unused, std::int16_t flag) override;
    // Nothing to answer: always 0.
    std::int16_t CheckAnswer() override { return 0; }
    void OnStep() override {}
};
