// CLongMultiplicationPad: a long multiplication worked in stages. The multiplicand is written
// over the multiplier; the child fills one partial product per multiplier digit (each with the
// carries it needs, written small above the multiplicand), then their sum. Each Enter judges
// the open stage and opens the next; the second failed check starts guided mode, in which the
// pad explains each digit in turn and judges it as it is typed.
//
// Rows, top down: the carry rows (small; the one nearest the factors belongs to the first
// partial product), the multiplicand, the multiplier, the partial products and the sum. A
// one-stage problem (a one-digit multiplier, or one ending in 0) has one carry row below an
// empty row, and its product row is the answer.
#pragma once

#include "activities/tradestore/work_pad.h"

#include <cstdint>
#include <string>
#include <vector>

// Replies of CheckAnswer and of a digit typed in guided mode.
inline constexpr std::int16_t kLongRight = 0;        // the whole product is right (or guided work done)
inline constexpr std::int16_t kLongStageRight = 1;   // a stage is right and the next one opened
inline constexpr std::int16_t kLongGuidedDone = 2;   // guided mode has filled the last cell
inline constexpr std::int16_t kLongTooHigh = 3;      // guided: the digit is higher than expected
inline constexpr std::int16_t kLongTooLow = 4;       // guided: the digit is lower than expected
inline constexpr std::int16_t kLongEmpty = 5;        // a box of the stage is empty
inline constexpr std::int16_t kLongWrong = 6;        // a box of the stage is wrong
inline constexpr std::int16_t kLongGuidedStart = 7;  // the second failed check started guided mode
inline constexpr std::int16_t kLongGuidedNext = 8;   // guided: a right digit, the next one explained
inline constexpr std::int16_t kLongGuidedAgain = 9;  // guided: checked before the digit was typed

// What the pad reports through notify.
inline constexpr std::int16_t kLongNoticeDone = 2;
inline constexpr std::int16_t kLongNoticeStep = 8;

class CLongMultiplicationPad : public CWorkPad {
public:
    static constexpr std::int16_t kColumns = 9;
    static constexpr std::int16_t kRows = 7;

    // notify and say may be empty: without say the pad plays its clips itself and waits.
    CLongMultiplicationPad(std::int16_t x, std::int16_t y, CHotspotPanel* keyPanel, PadNotifyProc notify = {},
                           PadSayProc say = {}, CHotSpotOrder* scanOrder = nullptr);

    // a on top, times b; money writes amounts with at least three digits and a point before
    // the last two. A problem the nine columns cannot hold (or a multiplier of three digits,
    // or a negative factor) leaves the pad empty with nothing to answer.
    void SetProblem(std::int32_t a, std::int32_t b, std::int16_t money) override;
    std::int16_t CheckAnswer() override;
    // In guided mode a digit is judged at once; outside it the base's entry.
    std::int16_t TypeDigit(std::int16_t digit) override;
    // The stages advance inside CheckAnswer.
    void OnStep() override {}

    std::int32_t Product() const { return m_product; }
    bool IsDone() const { return m_done; }
    bool OnesDigitZero() const { return m_onesZero; }
    std::int16_t Progress() const { return m_progress; }
    CellPos Target() const { return m_target; }
    CellPos CarryTarget() const { return m_carryTarget; }
    std::int16_t RightColumn() const { return m_rightColumn; }
    std::int16_t SumRow() const { return m_sumRow; }
    std::int16_t FirstProductRow() const { return m_firstProductRow; }
    static constexpr std::int16_t kFirstFactorRow = 2;

private:
    enum class Role : std::int8_t { kNone, kProduct, kCarry, kSum };
    // What an answer cell stands for: its stage, and the factor digits and carry a hint
    // points at.
    struct CellRole {
        Role role{Role::kNone};
        std::int16_t step{0};
        std::int16_t multiplicandColumn{-1};
        std::int16_t multiplierColumn{-1};
        CellPos carryIn{kNoCell};
        // The product digit whose work also writes this cell (a carry, or a last product's
        // leading digit), -1 for none.
        std::int32_t producer{-1};
    };

    void WritePartialProduct(std::int16_t step, std::int16_t multiplierColumn, std::int16_t shift, bool locked);
    void MarkAnswer(std::int16_t column, std::int16_t row, std::int16_t expected, bool locked, const CellRole& role);
    void OpenNextStage();
    void CrossOutCarries(std::int16_t step);
    void UnlockStage(std::int16_t step);
    std::int16_t CarryRowOf(std::int16_t step) const;
    std::int16_t RowOfStep(std::int16_t step) const;

    void EnterGuidedMode();
    // Makes the first cell of the entry order the target (and its carry, when the same work
    // writes one), unlocked and highlighted.
    void ChooseTarget();
    std::int16_t GuidedDigit(std::int16_t digit);
    void Feedback(std::int16_t kind);
    void Explain();
    void Say(std::int16_t clip) const { SayClip(m_say, clip); }
    void Praise();
    const CellRole& RoleOf(CellPos pos) const;
    std::string Written(std::int32_t value) const;

    PadNotifyProc m_notify;
    PadSayProc m_say;
    std::int32_t m_a{0};
    std::int32_t m_b{0};
    std::int32_t m_product{0};
    std::vector<std::int32_t> m_partials;
    std::vector<CellRole> m_roles;
    std::string m_multiplicand;
    bool m_money{false};
    std::int16_t m_rightColumn{0};
    std::int16_t m_firstProductRow{4};
    std::int16_t m_sumRow{-1};
    std::int16_t m_progress{0};
    CellPos m_target{kNoCell};
    CellPos m_carryTarget{kNoCell};
    bool m_onesZero{false};
    bool m_done{false};
};
