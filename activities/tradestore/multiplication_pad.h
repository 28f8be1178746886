// CMultiplicationPad: a times-table problem written on one line, "7*8=", followed by one box
// per digit of the product for the child to fill from the left. The grid is as wide as the
// line it writes.
#pragma once

#include "activities/tradestore/work_pad.h"

#include <cstdint>

// CheckAnswer's result codes besides 0 (right).
inline constexpr std::int16_t kLineFirstMiss = 1; // the first check that was not right
inline constexpr std::int16_t kLineWrong = 2;     // a later check with a wrong digit
inline constexpr std::int16_t kLineEmpty = 3;     // a later check with an empty box

class CMultiplicationPad : public CWorkPad {
public:
    // The line starts at (x, y); say speaks the pad's clips (played on channel 0 when empty).
    CMultiplicationPad(std::int16_t x, std::int16_t y, CHotspotPanel* keyPanel, PadSayProc say = {},
                       CHotSpotOrder* scanOrder = nullptr);

    // Writes "a*b=" and one answer box per digit of the product, selects the first and draws.
    // Negative factors, or a product past 32 bits, leave the pad empty with nothing to answer.
    void SetProblem(std::int32_t a, std::int32_t b, std::int16_t flag) override;
    // 0 when every box holds its digit; otherwise kLineFirstMiss, kLineWrong or kLineEmpty,
    // with the box in question selected and the clip said; -1 when the pad holds no problem.
    std::int16_t CheckAnswer() override;
    void OnStep() override {}

    std::int32_t Product() const { return m_product; }

private:
    // The number the answer boxes spell, empty boxes counting as 0.
    std::int64_t TypedNumber() const;

    PadSayProc m_say;
    std::int32_t m_a{0};
    std::int32_t m_b{0};
    std::int32_t m_product{0};
    std::int16_t m_productDigits{0};
    std::int16_t m_firstColumn{0};
};
