// Modal panels over the dimmed stage through which the number line asks its settings and shows
// its scores: the choice panel (what to do on the line, and which line), the twin choice panel
// (the two-player game's kind of problem) and the score panel. While a panel is open the adult
// and quit shortcuts are off and clicks outside it only beep; the controller hands it keys,
// clicks, switch-scanning registration and idle ticks before anything else, and deletes it when
// its callback has reported OK or Cancel.
#pragma once

#include "kit/sprite_actor.h"

#include <array>
#include <cstdint>
#include <memory>

class CZebAnim;

// What the choice panel reports: the mode index (0 go to a number, 1 add, 3 hops), and the line
// as its scale index and number style.
struct ChoiceValues {
    std::int16_t mode;
    std::int16_t scaleIndex;
    std::int16_t style;
};

// Called once with OK (1) or Cancel (0) and the values chosen. The values live on the caller's
// stack for the call, so the callback may delete the panel before it reads them.
using ChoiceCallback = void (*)(std::int16_t ok, const ChoiceValues* values);

// A button of a panel: its point relative to the panel's origin, and its pictures.
struct PanelButton {
    std::int16_t x;
    std::int16_t y;
    std::int16_t normal;
    std::int16_t pressed;
};

class COverlayPanel {
public:
    virtual ~COverlayPanel();
    COverlayPanel(const COverlayPanel&) = delete;
    COverlayPanel& operator=(const COverlayPanel&) = delete;

    // A typed character: Enter is OK.
    virtual void OnKey(std::int16_t key) = 0;
    // The panel's buttons become the only switch-scanning targets, in reading order.
    virtual void RegisterSpots() = 0;
    // 1 when anim is one of the panel's buttons.
    virtual std::int16_t OnClick(CZebAnim* anim) = 0;
    virtual void OnIdle() {}

    // The panel's picture on the stage.
    void GetStageRect(Rect16* rect) const { m_background.GetStageRect(rect); }

protected:
    // Dims the stage, shows picture at origin and limits clicks to it.
    COverlayPanel(std::int16_t picture, Point16 origin);
    // A button of the panel at a point relative to its origin, on top of everything.
    std::unique_ptr<CSpriteButton> MakeButton(const PanelButton& button) const;
    // The click sound of a button taken.
    static void PlayClick();

    Point16 m_origin;

private:
    CSpriteActor m_background;
    std::int16_t m_quitKeyWasEnabled;
    std::int16_t m_adultKeyWasEnabled;
};

// Three buttons for what to do on the line and five for which line; OK and Cancel.
class CChoicePanel : public COverlayPanel {
public:
    static constexpr std::int16_t kPicture = 890;
    // The buttons of the three group and their mode indexes.
    static constexpr std::int16_t kGoToMode = 0;
    static constexpr std::int16_t kAddMode = 1;
    static constexpr std::int16_t kHopsMode = 3;

    // Starts with the button of mode (2 counts as 1) and the button of the line's scale index
    // and style pressed; none of the five when no button shows that line.
    CChoicePanel(Point16 origin, std::int16_t mode, std::int16_t scaleIndex, std::int16_t style,
                 ChoiceCallback callback);
    ~CChoicePanel() override;

    void OnKey(std::int16_t key) override;
    void RegisterSpots() override;
    std::int16_t OnClick(CZebAnim* anim) override;

    const ChoiceValues& Values() const { return m_values; }
    CSpriteButton& ModeButton(std::size_t i) { return *m_modeButtons.at(i); }
    CSpriteButton& LineButton(std::size_t i) { return *m_lineButtons.at(i); }
    CSpriteButton& OkButton() { return *m_ok; }
    CSpriteButton& CancelButton() { return *m_cancel; }

private:
    // Reports ok and the values; touches nothing of the panel afterwards.
    void Finish(std::int16_t ok);

    ChoiceValues m_values;
    ChoiceCallback m_callback;
    std::unique_ptr<CSpriteButton> m_ok;
    std::unique_ptr<CSpriteButton> m_cancel;
    std::array<std::unique_ptr<CSpriteButton>, 3> m_modeButtons;
    std::array<std::unique_ptr<CSpriteButton>, 5> m_lineButtons;
};

// The choice panel for mode, centred on the stage, with the current line of g_numberLine chosen.
std::unique_ptr<COverlayPanel> OpenChoicePanel(std::int16_t mode, ChoiceCallback callback);
