/*
 * Turns what the child enters in the entry panel into a move of the current piece. Setup prepares
 * and fills the rows, Submit reads them and forms an answer, and CheckAnswer refuses an answer off
 * the line or hands it to the pieces through the hooks in g_pieceMoves. The value lists must be
 * set before Setup, because it puts their first values into the fields. After a move either the
 * activity takes over or the mode refreshes its own rows for the next answer.
 */
#include "activities/numberline/problem_mode.h"

#include "activities/numberline/line_constants.h"
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_entry_panel.h"
#include "activities/numberline/number_line.h"
#include "activities/numberline/number_line_activity.h"
#include "activities/numberline/number_line_controls.h"
#include "activities/numberline/target_pool.h"
#include "engine/wait_ticks.h"

PieceMoves g_pieceMoves;
CProblemMode* g_currentMode = nullptr;

namespace {

// The result row's flap closes over the last landing, which is cleared.
void CloseResultRow() {
    // The controls may be absent, so they are tested; the entry panel is used untested and must
    // exist before a mode runs.
    if (g_controls != nullptr) {
        g_controls->CloseRowFlaps(CNumberLineControls::kResultRowFlap);
    }
    g_entryPanel->ClearRow(2);
}

constexpr std::int16_t kLandingTicks = 45;
constexpr std::int16_t kBelowTheLine = 10;
constexpr std::int16_t kAboveTheLine = 11;

CFraction CurrentPieceValue() {
    return g_pieceMoves.currentValue != nullptr ? g_pieceMoves.currentValue() : CFraction(0);
}

void SetPiecesArcMode(bool on) {
    if (g_pieceMoves.setArcMode != nullptr) {
        g_pieceMoves.setArcMode(on);
    }
}

void DeleteTargetLabels() {
    // The targets' plates show only in rounding.
    if (g_targetPool != nullptr) {
        g_targetPool->DeleteLabels();
    }
}

// Shows a fraction row's value over the denominator given (0 over 8, 1/2 as 4/8), so the start
// of a sum reads in the amount's parts. A value that cannot be written over it exactly (1/4 over
// 3) stays as it is: the row is the start the answer is computed from.
void ShowOverDenominator(std::int16_t row, std::int32_t denominator) {
    CFraction value = g_entryPanel->ReadValue(row);
    if (!value.IsValid() || denominator <= 0 || !value.ToMixed()) {
        return;
    }
    std::int32_t numerator = 0;
    std::int32_t own = 1;
    const std::int32_t whole = value.GetParts(numerator, own);
    // 1/2 over 8 gives 1 * 8 = 8, which 2 divides, so 4/8 is written; 1/4 over 3 gives 3, which 4
    // does not divide, so the row is left alone. The product is taken in 64 bits so that two large
    // parts cannot overflow it.
    const std::int64_t scaled = std::int64_t{numerator} * denominator;
    if (own <= 0 || scaled % own != 0) {
        return;
    }
    g_entryPanel->WriteValue(
        row, CFraction(whole, static_cast<std::int32_t>(scaled / own), denominator), 0);
}

// A numerator of 1 for the fraction field (the whole part and denominator stay).
const CFraction kNumeratorOne(1, 2);

void CopyList(const CGrowArray<CFraction>& from, CGrowArray<CFraction>& to) {
    to.RemoveAll();
    for (std::int32_t k = 0; k < from.GetCount(); ++k) {
        const std::int32_t at = to.InsertAt(to.GetCount());
        // A negative index means the insertion failed; the copy then ends with the values it has
        // so far.
        if (at < 0) {
            return;
        }
        to[at] = from[k];
    }
}

} // namespace

CProblemMode::CProblemMode() = default;
CProblemMode::~CProblemMode() = default;

const CGrowArray<CFraction>& CProblemMode::List(std::int16_t slot) const {
    return slot == kWholeChoices     ? m_wholeChoices
           : slot == kDecimalChoices ? m_decimalChoices
                                     : m_denominatorChoices;
}

CGrowArray<CFraction>& CProblemMode::MutableList(std::int16_t slot) {
    // List chooses the member for both versions; the cast only takes off the const that List adds,
    // as this method runs on a non-const object.
    return const_cast<CGrowArray<CFraction>&>(List(slot));
}

void CProblemMode::ClearLists() {
    m_wholeChoices.RemoveAll();
    m_decimalChoices.RemoveAll();
    m_denominatorChoices.RemoveAll();
}

void CProblemMode::SetList(std::int16_t slot, const CGrowArray<CFraction>& values) {
    // List answers an unknown slot with the denominators, so the range is tested first. A list
    // given to itself is left alone, because CopyList empties the target before it reads the
    // source.
    if (slot < kWholeChoices || slot > kDenominatorChoices || &values == &List(slot)) {
        return;
    }
    CopyList(values, MutableList(slot));
}

void CProblemMode::Setup(std::int16_t modeIndex, std::int16_t kind, std::int16_t decimals) {
    SetupEntry(modeIndex, kind, decimals);
}

void CProblemMode::SetupEntry(std::int16_t modeIndex, std::int16_t kind, std::int16_t decimals) {
    for (std::int16_t row = 1; row <= 2; ++row) {
        g_entryPanel->SetRowKind(row, modeIndex, kind);
        g_entryPanel->SetDecimals(row, decimals);
    }
    g_entryPanel->OpenRow(1);
    // The zero goes in first, so that the list values written below replace its parts and are not
    // wiped by it.
    g_entryPanel->WriteValue(1, CFraction(0), 1);
    // Each list's first value stands in its field; a list of one value cannot be changed.
    const struct {
        std::int16_t slot;
        std::int16_t field;
    } offers[] = {{kWholeChoices, kWholeField},
                  {kDecimalChoices, kDigitsField},
                  {kDenominatorChoices, kDenominatorField}};
    for (const auto& offer : offers) {
        const CGrowArray<CFraction>& list = List(offer.slot);
        if (list.GetCount() == 0) {
            continue;
        }
        g_entryPanel->SetValuePart(1, offer.field, list[0]);
        if (list.GetCount() == 1) {
            g_entryPanel->Field(1, offer.field).SetEnabled(0);
        }
    }
}

void CProblemMode::FillEmptyFields() {
    // Fields with a list are passed over, so the offered value standing in them survives a
    // refresh.
    if (m_wholeChoices.GetCount() == 0) {
        g_entryPanel->SetValuePart(1, kWholeField, CFraction(0));
    }
    if (m_decimalChoices.GetCount() == 0) {
        g_entryPanel->SetValuePart(1, kDigitsField, CFraction(0, 0, 1));
    }
    if (m_denominatorChoices.GetCount() == 0) {
        g_entryPanel->SetValuePart(1, kDenominatorField, CFraction(0, 0, 1));
    }
}

void CProblemMode::SetDefaults() {
    FillEmptyFields();
}

void CProblemMode::Refresh() {
    // SetDefaults is virtual, so each mode restores its own rows here; the selection comes last,
    // once the fields hold their new values.
    SetDefaults();
    g_entryPanel->SelectFocused();
}

void CProblemMode::UpdateChoiceOffer() {
    const CGrowArray<CFraction>* offered = nullptr;
    // Only the fields of row 1 can have a list. Focus on another row or on the numerator leaves
    // the pointer null, which means free typing, and an empty list is treated the same way below.
    if (g_entryPanel->FocusedRow() == 1) {
        switch (g_entryPanel->FocusedField()) {
        case kWholeField:
            offered = &m_wholeChoices;
            break;
        case kDenominatorField:
            offered = &m_denominatorChoices;
            break;
        case kDigitsField:
            offered = &m_decimalChoices;
            break;
        default:
            break;
        }
    }
    if (offered != nullptr && offered->GetCount() == 0) {
        offered = nullptr;
    }
    // The flag is set before the controls are tested, so FreeTyping and DeselectIfTyping are right
    // even without controls.
    m_freeTyping = offered == nullptr ? 1 : 0;
    if (g_controls == nullptr) {
        return;
    }
    if (offered != nullptr) {
        g_controls->ShowChoices(*offered);
    } else {
        g_controls->HideChoices();
    }
}

void CProblemMode::DeselectIfTyping() {
    if (m_freeTyping != 0 && g_entryPanel->FocusedRow() >= 0) {
        g_entryPanel->Field(g_entryPanel->FocusedRow(), g_entryPanel->FocusedField())
            .CancelSelection();
    }
}

void CProblemMode::CheckAnswer(const CFraction& answer, std::int16_t showInEntry,
                               const CFraction& step, std::int32_t count) {
    // A typed denominator of 0 gives no number; it is refused like one off the line.
    const bool below = !answer.IsValid() || answer < CFraction(kLowestValue);
    if (below || answer > CFraction(kHighestValue)) {
        if (g_pieceMoves.feedback != nullptr) {
            g_pieceMoves.feedback(below ? kBelowTheLine : kAboveTheLine);
        }
        // Leaving here skips both the hop and AfterMove, so a refused answer costs no turn and the
        // child's entry stays in the rows.
        return;
    }
    // A piece the child scrolled out of sight comes back into view before it moves.
    const CFraction from = CurrentPieceValue();
    if (g_numberLine->IsOnStrip(from) == 0) {
        g_numberLine->FrameFrom(from, answer >= from ? 1 : 0);
        RedrawNumberLine();
    }
    if (g_pieceMoves.hopTo != nullptr) {
        g_pieceMoves.hopTo(answer, showInEntry, step, count);
    }
    // In the module the controller passes the turn or ends the game.
    if (g_activity != nullptr) {
        // The wait and the refresh below serve only when there is no activity.
        g_activity->AfterMove(*this);
        return;
    }
    // The landing stays a moment before the rows are made ready for the next answer.
    WaitTicks(kLandingTicks);
    Refresh();
    RedrawNumberLine();
}

void CProblemModeA::Setup(std::int16_t modeIndex, std::int16_t kind, std::int16_t decimals) {
    SetupEntry(modeIndex, kind, decimals);
    g_entryPanel->SetRowKind(0, modeIndex, kind);
    g_entryPanel->SetDecimals(0, decimals);
    // Row 0 needs its kind and decimals first, since SetDefaults writes the piece's value into it.
    SetDefaults();
    g_entryPanel->FocusField(1, kWholeField);
}

void CProblemModeA::Reset() {
    SetPiecesArcMode(false);
    DeleteTargetLabels();
}

void CProblemModeA::Submit() {
    // A field left empty is filled before the row is read; each Submit here keeps this order.
    g_entryPanel->FillEmptyField();
    CheckAnswer(g_entryPanel->ReadValue(1), 0, CFraction(0), 0);
}

void CProblemModeA::SetDefaults() {
    FillEmptyFields();
    g_entryPanel->SetValuePart(1, kNumeratorField, CFraction(0, 0, 1));
    // Row 0 is taken from the piece each time, so after a move it shows the new place. In mode B
    // that is the start of the next sum.
    g_entryPanel->WriteValue(0, CurrentPieceValue(), 1);
}

void CProblemModeB::Setup(std::int16_t modeIndex, std::int16_t kind, std::int16_t decimals) {
    SetupEntry(modeIndex, kind, decimals);
    g_entryPanel->SetRowKind(0, modeIndex, kind);
    g_entryPanel->SetDecimals(0, decimals);
    SetDefaults();
    if (kind == kFractionRow) {
        // SetDefaults has just written the piece's place, so this must follow it. A piece on 1/2
        // with an amount in eighths shows 4/8, and adding 2/8 gives 6/8; left as 1/2, the
        // denominators would differ and ComputeTarget would reduce the sum to 3/4.
        ShowOverDenominator(0, g_entryPanel->ReadValue(1).GetDenominator());
    }
    g_entryPanel->FocusField(1, kWholeField);
}

void CProblemModeB::Submit() {
    g_entryPanel->FillEmptyField();
    CFraction answer;
    ComputeTarget(answer, g_entryPanel->ReadValue(1));
    // The 1 asks the pieces to show the answer in the panel, since the child entered only the
    // amount.
    CheckAnswer(answer, 1, CFraction(0), 0);
}

void CProblemModeB::Refresh() {
    // The last landing leaves the result row; row 0 shows where the piece now stands.
    CloseResultRow();
    CProblemMode::Refresh();
}

void CProblemModeB::ComputeTarget(CFraction& out, const CFraction& amount) {
    const CFraction start = g_entryPanel->ReadValue(0);
    out = CurrentModeIndex() == kSubtractMode ? start - amount : start + amount;
    // Reduction needs a fractional part on both sides: 2 + 2/4 is not reduced here, because a
    // whole start has no denominator of its own to differ.
    if (g_entryPanel->GetRowKind(1) == kFractionRow && start.IsWhole() == 0 &&
        amount.IsWhole() == 0) {
        CFraction a = start;
        CFraction b = amount;
        a.ToMixed();
        b.ToMixed();
        if (a.GetDenominator() != b.GetDenominator()) {
            // The whole part is folded in before reducing and taken out again at the end: 1 3/6
            // becomes 9/6, then 3/2, and ends as 1 1/2.
            out.ToImproper();
            out.Reduce();
        }
    }
    out.ToMixed();
}

void CProblemModeC::Setup(std::int16_t modeIndex, std::int16_t kind, std::int16_t decimals) {
    SetupEntry(modeIndex, kind, decimals);
    g_entryPanel->SetRowKind(0, modeIndex, kWholeRow);
    g_entryPanel->OpenRow(0);
    // SetupEntry disables the whole field only for a list of exactly one value; this also covers
    // an empty list, so the child cannot type a whole part that nothing offers.
    if (kind != kWholeRow && GetWholeChoiceCount() <= 1) {
        g_entryPanel->Field(1, kWholeField).SetEnabled(0);
    }
    SetDefaults();
    g_entryPanel->FocusField(0, kWholeField);
}

void CProblemModeC::Reset() {
    SetPiecesArcMode(true);
    DeleteTargetLabels();
}

void CProblemModeC::Submit() {
    g_entryPanel->FillEmptyField();
    const CFraction count = g_entryPanel->ReadValue(0);
    const CFraction step = g_entryPanel->ReadValue(1);
    CFraction answer = count * step;
    if (!answer.IsValid() && count.IsValid() && step.IsValid()) {
        // Too far to hold, so far off the line: on the side the signs of count and step give.
        const bool below = (count < CFraction(0)) != (step < CFraction(0));
        // With limits of -9999 and 9999 this makes -10000 or 10000, which CheckAnswer refuses with
        // the feedback for that side. If the count or the step is itself no number, the answer
        // stays invalid and is refused as below the line.
        answer = CFraction(below ? kLowestValue - 1 : kHighestValue + 1);
    }
    CheckAnswer(answer, 1, step, count.GetWhole());
}

void CProblemModeC::SetDefaults() {
    FillEmptyFields();
    // Unlike mode A, the numerator starts at 1, so a denominator of 4 with no whole part begins as
    // hops of 1/4.
    g_entryPanel->SetValuePart(1, kNumeratorField, kNumeratorOne);
    g_entryPanel->WriteValue(0, CFraction(0), 1);
}

void CProblemModeC::Refresh() {
    CloseResultRow();
    CProblemMode::Refresh();
}

void CProblemModeD::Reset() {
    SetPiecesArcMode(false);
    if (g_targetPool != nullptr) {
        g_targetPool->ShowLabels();
    }
}

void CProblemModeD::Submit() {
    g_entryPanel->FillEmptyField();
    const CFraction value = g_entryPanel->ReadValue(1);
    const std::int32_t scale = g_numberLine->GetScale();
    std::int32_t tenths = 0;
    // At scale 100 a tenth is 100/10 = 10, so 40 goes on to CheckAnswer and 45 gets the hint; at
    // scale 1 the tenth is 1/10. An invalid value also goes on, because CheckAnswer is what
    // refuses it.
    if (!value.IsValid() || CFraction::DivideToWhole(value, CFraction(scale, 10), tenths) != 0) {
        CheckAnswer(value, 0, CFraction(0), 0);
        return;
    }
    // Any scale other than 1, 10 and 100 takes hint 3. CheckAnswer is not reached on this path, so
    // the piece stays and the turn does not pass.
    const std::int16_t hint = scale == 1 ? 0 : scale == 10 ? 1 : scale == 100 ? 2 : 3;
    if (g_pieceMoves.roundingHint != nullptr) {
        g_pieceMoves.roundingHint(hint);
    }
}
