#include "activities/numberline/problem_mode.h"

#include "activities/numberline/line_constants.h"
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_entry_panel.h"
#include "activities/numberline/number_line.h"
#include "activities/numberline/number_line_activity.h"
#include "activities/numberline/number_line_controls.h"
#include "activities/numberline/target_pool.h"

PieceMoves g_pieceMoves;
CProblemMode* g_currentMode = nullptr;

namespace {

constexpr std::int16_t kBelowTheLine = 10;
constexpr std::int16_t kAboveTheLine = 11;

void CopyList(const CGrowArray<CFraction>& from, CGrowArray<CFraction>& to) {
    to.RemoveAll();
    for (std::int32_t k = 0; k < from.GetCount(); ++k) {
        const std::int32_t at = to.InsertAt(to.GetCount());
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
    return const_cast<CGrowArray<CFraction>&>(List(slot));
}

void CProblemMode::ClearLists() {
    m_wholeChoices.RemoveAll();
    m_decimalChoices.RemoveAll();
    m_denominatorChoices.RemoveAll();
}

void CProblemMode::SetList(std::int16_t slot, const CGrowArray<CFraction>& values) {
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
    SetDefaults();
    g_entryPanel->SelectFocused();
}

void CProblemMode::UpdateChoiceOffer() {
    const CGrowArray<CFraction>* offered = nullptr;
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
        return;
    }
    if (g_pieceMoves.hopTo != nullptr) {
        g_pieceMoves.hopTo(answer, showInEntry, step, count);
    }
    Refresh();
    RedrawNumberLine();
}

void CProblemModeA::Setup(std::int16_t modeIndex, std::int16_t kind, std::int16_t decimals) {
    SetupEntry(modeIndex, kind, decimals);
    g_entryPanel->SetRowKind(0, modeIndex, kind);
    g_entryPanel->SetDecimals(0, decimals);
    SetDefaults();
    g_entryPanel->FocusField(1, kWholeField);
}

void CProblemModeA::Reset() {
    // The targets' plates show only in rounding.
    if (g_targetPool != nullptr) {
        g_targetPool->DeleteLabels();
    }
}

void CProblemModeA::Submit() {
    g_entryPanel->FillEmptyField();
    CheckAnswer(g_entryPanel->ReadValue(1), 0, CFraction(0), 0);
}

void CProblemModeA::SetDefaults() {
    FillEmptyFields();
    g_entryPanel->SetValuePart(1, kNumeratorField, CFraction(0, 0, 1));
}
