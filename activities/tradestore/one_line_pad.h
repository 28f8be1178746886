// COneLinePad: the base of the pads that write a problem on one line, "7*8=" or "312/4=",
// followed by one box per digit of the answer for the child to fill from the left. The grid is
// as wide as the line it writes. A check selects the first box in question and says why.
#pragma once

#include "activities/tradestore/work_pad.h"

#include <cstdint>
#include <string>

// CheckAnswer's result codes besides 0 (right).
inline constexpr std::int16_t kLineFirstMiss = 1; // the first check that was not right
inline constexpr std::int16_t kLineWrong = 2;     // a later check with a wrong digit
inline constexpr std::int16_t kLineEmpty = 3;     // a later check with an empty box

class COneLinePad : public CWorkPad {
public:
    // 0 when every box holds its digit; otherwise kLineFirstMiss, kLineWrong or kLineEmpty,
    // with the box in question selected and the clip said; -1 when the pad holds no problem.
    std::int16_t CheckAnswer() override;
    void OnStep() override {}

    // The column of the first answer box.
    std::int16_t AnswerColumn() const { return m_answerColumn; }

protected:
    // The line starts at (x, y); say speaks the pad's clips (played on channel 0 when empty).
    COneLinePad(std::int16_t x, std::int16_t y, std::int16_t columns, CHotspotPanel* keyPanel, PadSayProc say,
                CHotSpotOrder* scanOrder);

    // After Reset: writes text and one answer box per digit of answer, selects the first box.
    void WriteLine(const std::string& text, std::int32_t answer);
    // After Reset: an empty pad with nothing to answer.
    void WriteNothing();
    // Called on a failed check once the box in question is selected, before the pad redraws.
    virtual void OnMiss(const CWorkCell& /*cell*/) {}

    std::int32_t Answer() const { return m_answer; }

private:
    // The number the answer boxes spell, empty boxes counting as 0.
    std::int64_t TypedNumber() const;

    PadSayProc m_say;
    std::int32_t m_answer{0};
    std::int16_t m_answerDigits{0};
    std::int16_t m_answerColumn{0};
};
