// CCalculatorPanel: the game's on-screen calculator, a key panel of 29 keys with a one-line
// display and a paper tape. The typing rules, the evaluation and the texts are CCalculatorCore's;
// the panel gives it the labels and the refusal sound, scrolls the tape, maps the keyboard onto
// the keys and offers the keys to switch scanning. The trading activity and the store derive
// their own calculators from it and fill the hooks (OnHidden, MakeReadout, ShowResult,
// ClearResult).
#pragma once

#include "kit/calculator.h"
#include "kit/key_panel.h"

#include <memory>

class CBitmapFont;
class CTextLabel;

// Pictures, sounds and texts of the calculator, numbers of the module's items.
inline constexpr std::int16_t kCalculatorPanelPicture = 850;
inline constexpr std::int16_t kCalculatorHighlightPicture = 851;
inline constexpr std::int16_t kCalculatorFont = 852;
inline constexpr std::int16_t kCalculatorRefusalSound = 851;
inline constexpr std::int16_t kCalculatorErrorTexts = 851;

class CCalculatorPanel : public CKeyPanel {
public:
    explicit CCalculatorPanel(ModuleProcs* record);
    ~CCalculatorPanel() override;

    // Shows the calculator at (x, y) with an empty entry and takes over the module's click and
    // key callbacks; clicks elsewhere still reach the module's other handlers and the shortcuts
    // stay on. Nothing when it cannot be shown (see CKeyPanel::Show).
    void Show(std::int16_t x, std::int16_t y, CloseCallback onClose) override;
    // A key from the mouse, the keyboard or switch scanning.
    void OnKey(std::int16_t key) override;
    // A typed character that the keyboard map knows flashes its key and acts as it; the
    // navigation keys scroll the tape. Pending key messages are dropped either way.
    void OnKeyboard(std::int32_t virtualKey) override;
    void Hide() override;
    bool IsOwnAnim(CZebAnim* anim) const override { return anim != nullptr && anim == m_extraAnim; }

    // Hooks for the activities' calculators; nothing in the base.
    virtual void OnHidden() {}
    // An animation to show at the panel's top-right corner (game coordinates), or null.
    virtual CZebAnim* MakeReadout(std::int16_t x, std::int16_t y) {
        (void)x;
        (void)y;
        return nullptr;
    }
    virtual void PlayRefusal();
    // Shows the typed keys on the display.
    virtual void RefreshEntry();
    virtual void ShowResult(const CalcToken& result) { (void)result; }
    virtual void ClearResult() {}

    const CCalculatorCore& Core() const { return m_core; }
    // The tape's lines and the line at its top (from 1; 0 while the tape is empty).
    std::int16_t TapeLineCount() const { return m_tapeLines; }
    std::int16_t TapeScroll() const { return m_tapeScroll; }
    CTextLabel* Display() const { return m_display.get(); }
    CTextLabel* Tape() const { return m_tape.get(); }

    // When set by a subclass before Show, the stage is dimmed while the panel is shown.
    bool m_dim{false};

    // The current calculator, null when none.
    static CCalculatorPanel* Current();

private:
    class Host;

    void ScrollTape(std::int16_t key);
    void ResultShown(const CalcToken& result);
    void Cleared();
    bool KeyTapeFits(const CDynArray<std::int16_t>& keys);
    void ShowCredit();
    void AddScanTargets();
    void FreeLabels();

    std::unique_ptr<Host> m_host;
    CCalculatorCore m_core;
    std::unique_ptr<CBitmapFont> m_font;
    std::unique_ptr<CTextLabel> m_display;
    std::unique_ptr<CTextLabel> m_tape;
    CZebAnim* m_extraAnim{nullptr};
    std::int16_t m_tapeLines{0};
    std::int16_t m_tapeScroll{0};
};
