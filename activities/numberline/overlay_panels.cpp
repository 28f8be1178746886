#include "activities/numberline/overlay_panels.h"

#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line.h"
#include "engine/game_calls.h"
#include "kit/bevel_panel.h"
#include "kit/drawing.h"
#include "kit/voice_player.h"
#include "platform/window.h"

namespace {

// The colour the stage is dimmed in, and the sound of a button taken.
constexpr std::int32_t kDimColour = 15;
constexpr std::int16_t kClickClip = 19;
// No picture for a button's disabled state; a press follows the mouse.
constexpr std::int16_t kNoPicture = 2;
constexpr std::int16_t kFollowMouse = 1;
constexpr std::int16_t kOnTop = -1;

constexpr PanelButton kChoiceOk{169, 188, 895, 896};
constexpr PanelButton kChoiceCancel{237, 188, 897, 898};

// The three group: going to a number, adding, hopping.
constexpr std::array<PanelButton, 3> kModeButtons{{
    {42, 39, 886, 899},
    {42, 102, 887, 881},
    {42, 165, 888, 880},
}};
constexpr std::array<std::int16_t, 3> kModeValues{CChoicePanel::kGoToMode, CChoicePanel::kAddMode,
                                                  CChoicePanel::kHopsMode};

// The five group: a line of hundredths, of fractions, of tenths, of whole numbers to 100 and to
// 1000, each as (scale index, number style).
constexpr std::array<PanelButton, 5> kLineButtons{{
    {169, 48, 891, 870},
    {255, 48, 889, 869},
    {169, 113, 892, 868},
    {255, 113, 893, 867},
    {341, 113, 894, 866},
}};
struct LineChoice {
    std::int16_t scaleIndex;
    std::int16_t style;
};
constexpr std::array<LineChoice, 5> kLineValues{{{0, 1}, {0, 2}, {1, 1}, {2, 0}, {3, 0}}};

// The button among buttons that anim is, or -1.
template <std::size_t N>
int FindButton(const std::array<std::unique_ptr<CSpriteButton>, N>& buttons, CZebAnim* anim) {
    for (std::size_t i = 0; i < N; ++i) {
        if (buttons[i]->Anim() == anim) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Button chosen of a group shown pressed, the others released.
template <std::size_t N>
void ChooseButton(const std::array<std::unique_ptr<CSpriteButton>, N>& buttons, int chosen) {
    for (std::size_t i = 0; i < N; ++i) {
        if (static_cast<int>(i) == chosen) {
            buttons[i]->SetPressed(0);
        } else {
            buttons[i]->Release(0);
        }
    }
}

} // namespace

COverlayPanel::COverlayPanel(std::int16_t picture, Point16 origin)
    : m_origin(origin), m_background(origin, kOnTop, picture, 1),
      m_quitKeyWasEnabled(IsQuitKeyEnabled()), m_adultKeyWasEnabled(IsAdultKeyEnabled()) {
    EnableAdultKey(0);
    EnableQuitKey(0);
    // The dimming goes under the panel's picture, which was made first.
    ShowDimStrips(ColourToPaletteIndex(kDimColour));
    m_background.RaiseInLayer();
    Rect16 rect;
    m_background.GetStageRect(&rect);
    SetClickRect(&rect);
    SetCustomCursors(0, 0);
}

COverlayPanel::~COverlayPanel() {
    SetClickRect(nullptr);
    m_background.Hide(kShowAtOnce);
    HideDimStrips();
    // The shortcuts come back as they were: one the adult had switched off stays off.
    EnableAdultKey(m_adultKeyWasEnabled);
    EnableQuitKey(m_quitKeyWasEnabled);
    SetCustomCursors(0, 0);
}

std::unique_ptr<CSpriteButton> COverlayPanel::MakeButton(const PanelButton& button) const {
    const Point16 at(static_cast<std::int16_t>(m_origin.x + button.x),
                     static_cast<std::int16_t>(m_origin.y + button.y));
    return std::make_unique<CSpriteButton>(at, kOnTop, kFollowMouse, button.normal, button.pressed,
                                           kNoPicture);
}

void COverlayPanel::PlayClick() {
    if (g_voice != nullptr) {
        g_voice->Play(kClickClip, CVoicePlayer::kNoWait);
    }
}

CChoicePanel::CChoicePanel(Point16 origin, std::int16_t mode, std::int16_t scaleIndex,
                           std::int16_t style, ChoiceCallback callback)
    : COverlayPanel(kPicture, origin), m_values{mode == 2 ? kAddMode : mode, scaleIndex, style},
      m_callback(callback), m_ok(MakeButton(kChoiceOk)), m_cancel(MakeButton(kChoiceCancel)) {
    int chosenMode = -1;
    for (std::size_t i = 0; i < kModeButtons.size(); ++i) {
        m_modeButtons[i] = MakeButton(kModeButtons[i]);
        if (kModeValues[i] == m_values.mode) {
            chosenMode = static_cast<int>(i);
        }
    }
    int chosenLine = -1;
    for (std::size_t i = 0; i < kLineButtons.size(); ++i) {
        m_lineButtons[i] = MakeButton(kLineButtons[i]);
        if (kLineValues[i].scaleIndex == scaleIndex && kLineValues[i].style == style) {
            chosenLine = static_cast<int>(i);
        }
    }
    ChooseButton(m_modeButtons, chosenMode);
    ChooseButton(m_lineButtons, chosenLine);
}

CChoicePanel::~CChoicePanel() = default;

void CChoicePanel::Finish(std::int16_t ok) {
    // The callback usually deletes the panel: what it reads must outlive it.
    const ChoiceValues values = m_values;
    const ChoiceCallback callback = m_callback;
    if (callback != nullptr) {
        callback(ok, &values);
    }
}

void CChoicePanel::OnKey(std::int16_t key) {
    if (key != platform::VK_RETURN) {
        return;
    }
    PlayClick();
    m_ok->Flash();
    Finish(1);
}

std::int16_t CChoicePanel::OnClick(CZebAnim* anim) {
    if (anim == m_ok->Anim() || anim == m_cancel->Anim()) {
        CSpriteButton& button = anim == m_ok->Anim() ? *m_ok : *m_cancel;
        if (button.Press() != 0) {
            PlayClick();
            Finish(anim == m_ok->Anim() ? 1 : 0);
        }
        return 1;
    }
    if (const int i = FindButton(m_modeButtons, anim); i >= 0) {
        if (m_modeButtons[static_cast<std::size_t>(i)]->Press() != 0) {
            PlayClick();
            ChooseButton(m_modeButtons, i);
            m_values.mode = kModeValues[static_cast<std::size_t>(i)];
        }
        return 1;
    }
    if (const int i = FindButton(m_lineButtons, anim); i >= 0) {
        if (m_lineButtons[static_cast<std::size_t>(i)]->Press() != 0) {
            PlayClick();
            ChooseButton(m_lineButtons, i);
            m_values.scaleIndex = kLineValues[static_cast<std::size_t>(i)].scaleIndex;
            m_values.style = kLineValues[static_cast<std::size_t>(i)].style;
        }
        return 1;
    }
    return 0;
}

void CChoicePanel::RegisterSpots() {
    ScanClearTargets();
    const Point16 centre{0, 0};
    // Row by row as the buttons stand on the panel.
    for (CSpriteButton* button :
         {m_modeButtons[0].get(), m_lineButtons[0].get(), m_lineButtons[1].get(),
          m_modeButtons[1].get(), m_lineButtons[2].get(), m_lineButtons[3].get(),
          m_lineButtons[4].get(), m_modeButtons[2].get(), m_ok.get(), m_cancel.get()}) {
        button->AddScanSpot(centre, 1);
    }
}

std::unique_ptr<COverlayPanel> OpenChoicePanel(std::int16_t mode, ChoiceCallback callback) {
    Point16 origin;
    GetPanelOrigin(&origin, CChoicePanel::kPicture);
    const std::int16_t scaleIndex = g_numberLine != nullptr ? g_numberLine->ScaleIndex() : 0;
    const std::int16_t style = g_numberLine != nullptr ? g_numberLine->NumberStyle() : 0;
    return std::make_unique<CChoicePanel>(origin, mode, scaleIndex, style, callback);
}
