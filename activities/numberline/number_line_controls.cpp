#include "activities/numberline/number_line_controls.h"

#include "activities/numberline/module_state.h"
#include "activities/numberline/number_entry_panel.h"
#include "activities/numberline/problem_mode.h"
#include "engine/game_calls.h"
#include "kit/voice_player.h"
#include "platform/window.h"

CNumberLineControls* g_controls = nullptr;

namespace {

constexpr std::int16_t kGoClip = 20;
constexpr std::int16_t kLayer = 9;

// The entry panel's part each focused field takes from a chosen value.
std::int16_t PartOfField(std::int16_t field) {
    switch (field) {
    case kDenominatorField:
        return 2;
    case kDigitsField:
        return 1;
    default:
        return 0;
    }
}

} // namespace

CNumberLineControls::CNumberLineControls()
    : m_btnGo({548, 445}, kLayer, 1, 42, 43, 2), m_strip({285, 443}, {536, 468}) {
    HideChoices();
}

CNumberLineControls::~CNumberLineControls() = default;

void CNumberLineControls::SetupForProblem(std::int16_t modeIndex, std::int16_t kind,
                                          std::int16_t decimals) {
    g_entryPanel->ClearAll();
    for (std::int16_t row = 0; row < CNumberEntryPanel::kRows; ++row) {
        g_entryPanel->CloseRow(row);
    }
    if (g_currentMode != nullptr) {
        g_currentMode->Setup(modeIndex, kind, decimals);
    }
    m_lastMode = modeIndex;
}

void CNumberLineControls::Submit() {
    if (g_currentMode != nullptr) {
        g_currentMode->Submit();
    }
}

void CNumberLineControls::OnKey(std::int16_t character) {
    switch (character) {
    case platform::VK_TAB:
        g_entryPanel->OnKey(character);
        break;
    case '.':
        g_entryPanel->OnKey(static_cast<std::int16_t>(platform::VK_DECIMAL));
        break;
    case '-':
        // The whole part may be negative; the strip has no card for the sign.
        g_entryPanel->OnKey(static_cast<std::int16_t>(platform::VK_OEM_MINUS));
        break;
    case platform::VK_RETURN:
        if (g_voice != nullptr) {
            g_voice->Play(kGoClip, 2);
        }
        m_btnGo.Flash();
        Submit();
        break;
    case platform::VK_LEFT:
    case platform::VK_RIGHT:
        if (g_currentMode == nullptr || g_currentMode->FreeTyping()) {
            g_entryPanel->OnKey(character);
        }
        break;
    default:
        m_strip.OnKey(character);
        break;
    }
}

std::int16_t CNumberLineControls::OnClick(CZebAnim* anim) {
    if (m_strip.OnClick(anim) != 0) {
        return 1;
    }
    if (anim == m_btnGo.Anim()) {
        if (m_btnGo.Press() != 0) {
            if (g_voice != nullptr) {
                g_voice->Play(kGoClip, 2);
            }
            m_btnGo.Release(0);
            Submit();
            FlushInput(0xFFFF);
            StopAllSounds();
        }
        return 1;
    }
    return 0;
}

void CNumberLineControls::RegisterScanTargets() {
    m_strip.RegisterSpots();
    m_btnGo.AddScanSpot({0, 0}, 1);
}

void CNumberLineControls::ShowChoices(const CGrowArray<CFraction>& values) {
    const std::int16_t row = g_entryPanel->FocusedRow();
    const CFraction chosen = row >= 0 ? g_entryPanel->ReadValue(row) : CFraction(0);
    m_strip.SetValues(values, chosen, PartOfField(g_entryPanel->FocusedField()),
                      row >= 0 ? std::int16_t{2} : std::int16_t{0});
}

void CNumberLineControls::HideChoices() {
    // Without a list the strip is the keypad again, so typed digits still reach the fields.
    m_strip.SetDigitMode();
}
