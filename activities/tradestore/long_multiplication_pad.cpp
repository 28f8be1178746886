/*
 * Runs a written multiplication by a factor of up to two digits, in which the child fills in
 * partial products, carries and sum. SetProblem lays out the grid, marks the answer cells and
 * gives each a role saying which step and which digits produce it. Unguided, a stage is filled
 * freely and CheckAnswer judges it whole, opening the next one when it is right. After repeated
 * failed checks EnterGuidedMode empties the stage, and from then on GuidedDigit takes one cell at
 * a time in the order of m_order, with Explain using the roles to show the work.
 */
#include "activities/tradestore/long_multiplication_pad.h"

#include "engine/wait_ticks.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace {

constexpr std::int16_t kSecondFactorRow = CLongMultiplicationPad::kFirstFactorRow + 1;
// An amount needs a digit before the point and two after it, so 5 is written as 005.
constexpr std::int16_t kMoneyDigits = 3;
constexpr std::uint32_t kGuidedPause = 30;
constexpr std::int16_t kNoFlags = 0;

std::int16_t Length(const std::string& text) {
    return static_cast<std::int16_t>(text.size());
}

// Digit i of text counted from the right (0 = the last).
std::int16_t DigitFromRight(const std::string& text, std::int16_t i) {
    // The index i must be below the text's length.
    return static_cast<std::int16_t>(text[text.size() - 1 - static_cast<std::size_t>(i)] - '0');
}

// The result fits 32 bits up to an exponent of 9.
std::int32_t PowerOfTen(std::int16_t exponent) {
    std::int32_t value = 1;
    for (std::int16_t i = 0; i < exponent; ++i) {
        value *= 10;
    }
    return value;
}

} // namespace

CLongMultiplicationPad::CLongMultiplicationPad(std::int16_t x, std::int16_t y, CHotspotPanel* keyPanel,
                                               PadNotifyProc notify, PadSayProc say, CHotSpotOrder* scanOrder)
    : CWorkPad(kPadLargeGlyphs, kPadLargeGlyphWidth, kPadSmallGlyphs, kPadSmallGlyphWidth, kPadLargeBox,
               kPadLargeBoxWidth, kPadLargeBoxInset, kPadSmallBox, kPadSmallBoxWidth, kPadRule, keyPanel, scanOrder),
      m_notify(std::move(notify)), m_say(std::move(say)) {
    CreateGrid(x, y, kColumns, kRows);
}

std::string CLongMultiplicationPad::Written(std::int32_t value) const {
    std::string text = std::to_string(value);
    if (m_money && Length(text) < kMoneyDigits) {
        text.insert(0, static_cast<std::size_t>(kMoneyDigits - Length(text)), '0');
    }
    return text;
}

void CLongMultiplicationPad::SetProblem(std::int32_t a, std::int32_t b, std::int16_t money) {
    Reset();
    EnableDigitKeys();
    // m_roles runs parallel to m_cells and shares its indices, so it must have the same size
    // before any answer is marked.
    m_roles.assign(m_cells.size(), CellRole{});
    m_partials.clear();
    // Must be set before Written is called, which pads according to it.
    m_money = money != 0;
    m_done = false;
    m_progress = 0;
    m_target = kNoCell;
    m_carryTarget = kNoCell;
    m_sumRow = -1;
    m_a = m_b = m_product = 0;
    m_multiplicand.clear();

    // Worked out in 64 bits so that a product beyond 32 bits is refused instead of overflowing. A
    // refused problem keeps the cleared state set above.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    if (a < 0 || b < 0 || b > 99 || product > std::numeric_limits<std::int32_t>::max()) {
        Redraw();
        return;
    }
    // A factor of 45 is staged: two partial products and then their sum. A factor of 20 is not:
    // one row is worked with the 2 and its last 0 is given. A one-digit factor also takes a single
    // row.
    const bool onesZero = b >= 10 && b % 10 == 0;
    const bool staged = b >= 10 && !onesZero;
    const std::string aText = Written(a);
    const std::string bText = std::to_string(b);
    const std::string productText = Written(static_cast<std::int32_t>(product));
    const std::int16_t wide = std::max(Length(aText), Length(bText));
    const auto right = static_cast<std::int16_t>(((std::max<std::int16_t>(Length(productText), wide + 2) - kColumns) / 2) + 8);
    // The times sign needs a column to the left of the wider factor, and the product's first digit
    // must still fall on the grid.
    if (right - wide < 0 || right >= kColumns || right - Length(productText) + 1 < 0) {
        Redraw();
        return;
    }

    m_a = a;
    m_b = b;
    m_product = static_cast<std::int32_t>(product);
    m_multiplicand = aText;
    m_onesZero = onesZero;
    m_rightColumn = right;
    m_stepCount = staged ? 3 : 1;
    m_currentStep = 1;
    m_firstProductRow = kSecondFactorRow + 1;

    if (staged) {
        LayoutSmallRow(0, false);
        LayoutSmallRow(1, false);
    } else {
        LayoutRow(0, false);
        LayoutSmallRow(1, false);
    }
    LayoutRow(kFirstFactorRow, false);
    LayoutRow(kSecondFactorRow, false);
    LayoutRow(m_firstProductRow, true);
    WriteText(static_cast<std::int16_t>(right - Length(aText) + 1), kFirstFactorRow, aText.c_str());
    WriteText(static_cast<std::int16_t>(right - Length(bText) + 1), kSecondFactorRow, bText.c_str());
    SetEntered(static_cast<std::int16_t>(right - wide), kSecondFactorRow, kGlyphTimes);
    AddRule(static_cast<std::int16_t>(right - wide), m_firstProductRow, static_cast<std::int16_t>(wide + 1), kPadRule);

    if (staged) {
        m_sumRow = static_cast<std::int16_t>(m_firstProductRow + 2);
        LayoutRow(static_cast<std::int16_t>(m_firstProductRow + 1), false);
        LayoutRow(m_sumRow, true);
        // The second partial product and the sum start locked and open only when the work reaches
        // them. For 23 x 45 the rows expect 115, then 920 with its 0 already given, then 1035.
        WritePartialProduct(1, right, 0, false);
        WritePartialProduct(2, static_cast<std::int16_t>(right - 1), 1, true);
        SetEntered(right, static_cast<std::int16_t>(m_firstProductRow + 1), 0);
        AddRule(static_cast<std::int16_t>(right - Length(productText) + 1), m_sumRow, Length(productText), kPadRule);
        for (std::int16_t i = 0; i < Length(productText); ++i) {
            CellRole role;
            role.role = Role::kSum;
            role.step = 3;
            MarkAnswer(static_cast<std::int16_t>(right - i), m_sumRow, DigitFromRight(productText, i), true, role);
        }
    } else if (onesZero) {
        WritePartialProduct(1, static_cast<std::int16_t>(right - 1), 1, false);
        SetEntered(right, m_firstProductRow, 0);
    } else {
        WritePartialProduct(1, right, 0, false);
    }
    if (m_money) {
        // The point before the cents, in every row that holds an amount.
        std::vector<std::int16_t> rows{kFirstFactorRow, m_firstProductRow};
        if (staged) {
            rows.push_back(static_cast<std::int16_t>(m_firstProductRow + 1));
            rows.push_back(m_sumRow);
        }
        // The points are added last because MarkAnswer clears a cell's flags. Column right - 2
        // holds the last digit before the cents.
        for (const std::int16_t row : rows) {
            AddCellFlags(static_cast<std::int16_t>(right - 2), row, kCellPoint);
        }
    }
    SelectFirstInOrder();
}

void CLongMultiplicationPad::WritePartialProduct(std::int16_t step, std::int16_t multiplierColumn, std::int16_t shift,
                                                 bool locked) {
    // The multiplier digit is read back from the grid, so the second factor must be written before
    // this is called.
    const std::int16_t multiplier = Cell(multiplierColumn, kSecondFactorRow)->entered;
    const std::int32_t value = multiplier * m_a;
    // A multiplier ending in 0 writes its product's digits and leaves the 0 given.
    std::string text = Written(m_onesZero ? m_product : value);
    // Cutting the 0 off the whole product keeps the padding of amounts right: 5 cents times 20 is
    // 100, which leaves 10, whereas padding the 10 itself would give 010.
    if (m_onesZero) {
        text.pop_back();
    }
    // Explain adds these up to find carries in the sum, so the shift is included: in 23 x 45 the
    // 92 is kept as 920.
    m_partials.push_back(value * PowerOfTen(shift));
    const std::int16_t row = RowOfStep(step);
    const std::int16_t carryRow = CarryRowOf(step);
    const std::int16_t digits = Length(m_multiplicand);
    CellPos carryIn = kNoCell;
    std::int32_t carry = 0;
    std::int32_t lastDigitIndex = -1;
    // Take 23 times 5. First 3 * 5 = 15 writes 5 and puts a carry of 1 above the 2; then 2 * 5 + 1
    // = 11 writes 1. No multiplicand digit is left to receive that last carry, so it gets no carry
    // cell and appears as the leading 1 of 115.
    for (std::int16_t i = 0; i < Length(text); ++i) {
        const auto column = static_cast<std::int16_t>(m_rightColumn - shift - i);
        CellRole role;
        role.role = Role::kProduct;
        role.step = step;
        role.multiplierColumn = multiplierColumn;
        if (i < digits) {
            role.multiplicandColumn = static_cast<std::int16_t>(m_rightColumn - i);
            role.carryIn = carryIn;
        } else {
            // The leading digit of the last digit's product: the same work writes it.
            role = RoleOf(PosOfIndex(lastDigitIndex));
            role.producer = lastDigitIndex;
        }
        MarkAnswer(column, row, DigitFromRight(text, i), locked, role);
        if (i >= digits) {
            continue;
        }
        // A carry and a leading digit both name this cell as their producer, which is how
        // ChooseTarget finds that they belong to it.
        lastDigitIndex = CellIndex(column, row);
        carry = ((DigitFromRight(m_multiplicand, i) * multiplier) + carry) / 10;
        carryIn = kNoCell;
        if (carry != 0 && i + 1 < digits) {
            carryIn = CellPos{static_cast<std::int16_t>(m_rightColumn - i - 1), carryRow};
            CellRole carryRole = role;
            carryRole.role = Role::kCarry;
            carryRole.producer = lastDigitIndex;
            MarkAnswer(carryIn.column, carryRow, static_cast<std::int16_t>(carry), locked, carryRole);
        }
    }
}

void CLongMultiplicationPad::MarkAnswer(std::int16_t column, std::int16_t row, std::int16_t expected, bool locked,
                                        const CellRole& role) {
    CWorkCell* cell = Cell(column, row);
    // A position off the grid is passed over and gets no role.
    if (cell == nullptr) {
        return;
    }
    cell->flags = kNoFlags;
    cell->expected = expected;
    MarkAnswerCell(*cell, column, row, 0, 0);
    if (locked) {
        cell->AddFlags(kCellLocked);
    }
    m_roles[static_cast<std::size_t>(CellIndex(column, row))] = role;
}

std::int16_t CLongMultiplicationPad::RowOfStep(std::int16_t step) const {
    // Step 3 gives the sum row, which lies two below the first product row.
    return static_cast<std::int16_t>(m_firstProductRow + step - 1);
}

std::int16_t CLongMultiplicationPad::CarryRowOf(std::int16_t step) const {
    // The carry rows stack upwards from the multiplicand; the sum has none.
    return step >= 3 ? std::int16_t{-1} : static_cast<std::int16_t>(kFirstFactorRow - step);
}

const CLongMultiplicationPad::CellRole& CLongMultiplicationPad::RoleOf(CellPos pos) const {
    // An index out of range gives an empty role, so callers need no test of their own.
    static const CellRole kNone;
    const std::int32_t index = CellIndex(pos.column, pos.row);
    return index < 0 || static_cast<std::size_t>(index) >= m_roles.size() ? kNone : m_roles[static_cast<std::size_t>(index)];
}

std::int16_t CLongMultiplicationPad::TypeDigit(std::int16_t digit) {
    if (m_guided) {
        return GuidedDigit(digit);
    }
    const CWorkCell* cell = Cell(m_currentColumn, m_currentRow);
    // Unguided digits go only into an open cell. On a locked cell, or once the problem is done,
    // the key is used up without effect.
    if (m_done || cell == nullptr || !cell->IsOpen()) {
        return kDigitTaken;
    }
    return CWorkPad::TypeDigit(digit);
}

// Unguided, this judges the open cells together and moves on a stage when none is empty or wrong.
// Guided, it either explains the current target again or moves on to the next one. It returns -1
// when there are no steps to judge.
std::int16_t CLongMultiplicationPad::CheckAnswer() {
    if (m_stepCount == 0) {
        return -1;
    }
    std::int16_t kind = 0;
    if (m_guided) {
        if (m_done) {
            return kLongRight;
        }
        if (FindFirstProblemCell()) {
            kind = kLongGuidedAgain;
        } else {
            // With no problem cell left the check counts as typing the expected digit, so
            // GuidedDigit closes the cell and chooses the next.
            return GuidedDigit(GetCurrentExpected());
        }
    } else {
        if (m_done) {
            return kLongRight;
        }
        const std::optional<CellPos> problem = FindFirstProblemCell();
        if (!problem) {
            // Each stage solved without guidance adds 2, while guided work adds 1 once, when the
            // last cell is answered.
            m_progress = static_cast<std::int16_t>(m_progress + 2);
            OpenNextStage();
            return m_done ? kLongRight : kLongStageRight;
        }
        kind = Cell(problem->column, problem->row)->entered < 0 ? kLongEmpty : kLongWrong;
    }
    ++m_checkCount;
    ++m_secondCheckCount;
    // The check that starts guided mode gives no key hint, although m_guided is set by then.
    // HintKey is reached only by later failed checks.
    if (!m_guided && m_secondCheckCount > 1) {
        EnterGuidedMode();
        kind = kLongGuidedStart;
    } else if (m_guided) {
        HintKey(GetCurrentExpected());
    }
    Feedback(kind);
    return kind;
}

void CLongMultiplicationPad::OpenNextStage() {
    ClearSelection();
    // The open cells are listed first, because they are about to be dropped from m_order and could
    // not be found there afterwards.
    std::vector<std::int16_t> finished;
    for (const std::int16_t index : m_order) {
        if (m_cells[static_cast<std::size_t>(index)].IsOpen()) {
            finished.push_back(index);
        }
    }
    DropOpenCellsFromOrder();
    for (const std::int16_t index : finished) {
        CWorkCell& cell = m_cells[static_cast<std::size_t>(index)];
        // Only these three flags are removed, so the point of an amount stays on its digit.
        cell.flags = static_cast<std::int16_t>(cell.flags & ~(kCellAnswer | kCellSelected | kCellHighlighted));
    }
    // Needs the number of the finished stage, so it comes before the increment.
    CrossOutCarries(m_currentStep);
    ++m_currentStep;
    if (m_currentStep > m_stepCount) {
        m_done = true;
    } else {
        UnlockStage(m_currentStep);
        NextCell();
    }
    Redraw();
}

void CLongMultiplicationPad::CrossOutCarries(std::int16_t step) {
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        CWorkCell& cell = m_cells[i];
        if (m_roles[i].role == Role::kCarry && m_roles[i].step == step && cell.entered >= 0) {
            // The assignment replaces the other flags too, so the carry is no longer an answer
            // cell and neither UnlockStage nor EnterGuidedMode touches it again.
            cell.flags = kCellCrossed;
        }
    }
}

void CLongMultiplicationPad::UnlockStage(std::int16_t step) {
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        CWorkCell& cell = m_cells[i];
        if (m_roles[i].step == step && cell.IsAnswer()) {
            cell.flags = static_cast<std::int16_t>(cell.flags & ~kCellLocked);
        }
    }
}

// Empties and locks the answer cells of the current stage, so that ChooseTarget can reopen them a
// little at a time. Cells of finished stages have lost their answer flag and keep their digits.
void CLongMultiplicationPad::EnterGuidedMode() {
    ClearSelection();
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        CWorkCell& cell = m_cells[i];
        if (m_roles[i].step == m_currentStep && cell.IsAnswer()) {
            cell.flags = static_cast<std::int16_t>(cell.flags | kCellLocked);
            cell.entered = -1;
        }
    }
    // Comes after the locking, which would otherwise close the target again, and before the
    // selection, which needs an open cell.
    ChooseTarget();
    SelectFirstInOrder();
    m_secondCheckCount = 0;
    m_guided = true;
    SetFeedbackStage(kFeedbackSecond);
    Say(kPadClipShowMe);
    WaitTicks(kGuidedPause);
}

// The target is the first cell still to be answered. The cell after it in the order joins it when
// one multiplication writes both: in 23 x 45 the 5 of 15 can take its carry 1 along, and the tens
// digit of 115 its leading 1.
void CLongMultiplicationPad::ChooseTarget() {
    m_target = m_order.empty() ? kNoCell : PosOfIndex(m_order.front());
    m_carryTarget = kNoCell;
    if (m_target == kNoCell) {
        return;
    }
    const CellPos next = NextInOrder(m_target.column, m_target.row);
    if (next != kNoCell && RoleOf(next).producer == CellIndex(m_target.column, m_target.row)) {
        m_carryTarget = next;
    }
    // Without a carry partner the lookup gives null and the second round does nothing.
    for (const CellPos pos : {m_target, m_carryTarget}) {
        if (CWorkCell* cell = Cell(pos.column, pos.row)) {
            cell->flags = static_cast<std::int16_t>((cell->flags | kCellHighlighted) & ~kCellLocked);
        }
    }
    // Guided work passes into later stages without OpenNextStage, so the step is raised here.
    // Taking the maximum keeps it from going back.
    m_currentStep = std::max(m_currentStep, RoleOf(m_target).step);
}

// Takes one digit for the selected cell. A wrong digit stays visible until another overwrites it,
// and the cell remains the target. A right one closes the cell and takes it out of m_order, and
// the next target is opened and explained, until the order is empty and the problem is done.
std::int16_t CLongMultiplicationPad::GuidedDigit(std::int16_t digit) {
    CWorkCell* cell = Cell(m_currentColumn, m_currentRow);
    if (m_done || cell == nullptr) {
        return kDigitTaken;
    }
    cell->entered = digit;
    if (digit != cell->expected) {
        ++m_secondCheckCount;
        Redraw();
        const std::int16_t kind = digit < cell->expected ? kLongTooLow : kLongTooHigh;
        Feedback(kind);
        return kind;
    }
    Redraw();
    Praise();
    WaitTicks(kGuidedPause);

    // The position and its step are noted before the selection is cleared, as both are still
    // needed below.
    const CellPos answered = Current();
    const std::int16_t answeredStep = RoleOf(answered).step;
    const std::int32_t answeredIndex = CellIndex(answered.column, answered.row);
    ClearSelection();
    cell->flags = static_cast<std::int16_t>(cell->flags & ~(kCellAnswer | kCellHighlighted | kCellLocked));
    // This is what moves the work on, since ChooseTarget takes the front of m_order. Without it
    // the same cell would be chosen again.
    m_order.erase(std::remove(m_order.begin(), m_order.end(), static_cast<std::int16_t>(answeredIndex)), m_order.end());
    if (m_order.empty()) {
        ++m_progress;
        m_done = true;
        m_target = kNoCell;
        m_carryTarget = kNoCell;
        Redraw();
        if (m_notify) {
            m_notify(kLongNoticeDone);
        }
        Say(kPadClipPressCheck);
        EnableDigitKeys();
        return kLongGuidedDone;
    }
    ChooseTarget();
    if (m_notify) {
        m_notify(kLongNoticeStep);
    }
    // When the next target belongs to another stage, the carries of the one just finished are
    // crossed out, as OpenNextStage does for unguided work.
    if (RoleOf(m_target).step != answeredStep) {
        CrossOutCarries(answeredStep);
    }
    SelectCell(m_target.column, m_target.row);
    Redraw();
    EnableDigitKeys();
    m_secondCheckCount = 0;
    Feedback(kLongGuidedNext);
    return kLongGuidedNext;
}

void CLongMultiplicationPad::Feedback(std::int16_t kind) {
    switch (kind) {
    case kLongTooHigh:
        SetFeedbackStage(kFeedbackLast);
        Say(kPadClipHigher);
        break;
    case kLongTooLow:
        SetFeedbackStage(kFeedbackLast);
        Say(kPadClipLower);
        break;
    case kLongEmpty:
        SetFeedbackStage(kFeedbackFirst);
        Say(kPadClipEmptyBox);
        break;
    case kLongWrong:
        SetFeedbackStage(kFeedbackFirst);
        Say(kPadClipNotRight);
        break;
    case kLongGuidedStart:
    case kLongGuidedNext:
    case kLongGuidedAgain:
        // These three kinds explain m_target, so ChooseTarget must have run before Feedback is
        // called with them.
        Explain();
        break;
    default:
        break;
    }
}

void CLongMultiplicationPad::Explain() {
    // A carry or a leading digit keeps the columns of the multiplication that made it, so it is
    // explained with the same two factors as the digit it belongs to. Only the sum needs an
    // explanation of its own.
    const CellRole& role = RoleOf(m_target);
    if (role.role == Role::kSum) {
        const std::int16_t column = m_target.column;
        BlinkDigit(column, m_firstProductRow);
        BlinkDigit(column, static_cast<std::int16_t>(m_firstProductRow + 1));
        Say(kPadClipAddDigits);
        BlinkBox(m_target.column, m_target.row);
        Say(kPadClipWriteItHere);
        // The columns to the right carry into this one when their part of the partial
        // products adds up past them.
        const std::int32_t below = PowerOfTen(static_cast<std::int16_t>(m_rightColumn - column));
        // In 115 + 920 the hundreds column sees 15 + 20 = 35, which stays below 100, so nothing
        // comes in. The thousands column sees 115 + 920 = 1035, which reaches 1000, so the carry
        // is mentioned. In the rightmost column below is 1, the remainders are 0 and there is no
        // carry.
        std::int32_t sum = 0;
        for (const std::int32_t partial : m_partials) {
            sum += partial % below;
        }
        if (sum >= below) {
            Say(kPadClipCarryComesIn);
        }
        return;
    }
    if (role.role == Role::kNone) {
        return;
    }
    BlinkDigit(role.multiplierColumn, kSecondFactorRow);
    BlinkDigit(role.multiplicandColumn, kFirstFactorRow);
    Say(kPadClipMultiplyDigits);
    // Mentioned only when a carry comes into this column and its digit is already on the pad.
    if (const CWorkCell* carry = Cell(role.carryIn.column, role.carryIn.row); carry != nullptr && carry->entered >= 0) {
        BlinkDigit(role.carryIn.column, role.carryIn.row);
        Say(kPadClipAddTheCarry);
    }
    BlinkBox(m_target.column, m_target.row);
    BlinkBox(m_carryTarget.column, m_carryTarget.row);
    Say(kPadClipWriteItHere);
}

void CLongMultiplicationPad::Praise() {
    // The callback is optional; without it the base class plays the praise.
    if (m_say) {
        m_say(static_cast<std::int16_t>(m_praise.Draw()));
    } else {
        PlayPraise(true);
    }
}
