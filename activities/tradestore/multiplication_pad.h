// CMultiplicationPad: a times-table problem written on one line, "7*8=", followed by one box
// per digit of the product for the child to fill from the left.
#pragma once

#include "activities/tradestore/one_line_pad.h"

#include <cstdint>

class CMultiplicationPad : public COneLinePad {
public:
    // The line starts at (x, y); say speaks the pad's clips (played on channel 0 when empty).
    CMultiplicationPad(std::int16_t x, std::int16_t y, CHotspotPanel* keyPanel, PadSayProc say = {},
                       CHotSpotOrder* scanOrder = nullptr);

    // Writes "a*b=" and one answer box per digit of the product, selects the first and draws.
    // Negative factors, or a product past 32 bits, leave the pad empty with nothing to answer.
    void SetProblem(std::int32_t a, std::int32_t b, std::int16_t flag) override;

    std::int32_t Product() const { return Answer(); }
};
