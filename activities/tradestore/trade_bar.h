// The row of picture buttons along the bottom of the trading stage (quit, level picker,
// calculator) and the calculator they open, whose times-table picture marks every pair of
// factors up to 10 x 10 that makes the number on the display.
#pragma once

#include "kit/calculator_panel.h"

#include <array>
#include <cstdint>
#include <memory>

class CTextLabel;
class CZebAnim;
struct ModuleProcs;

// The marks on the times table: three per factor pair (the cell, its column head, its row
// head), four pairs at most.
class CFactorMarks {
public:
    CFactorMarks(std::int16_t originX, std::int16_t originY);
    CFactorMarks(const CFactorMarks&) = delete;
    CFactorMarks& operator=(const CFactorMarks&) = delete;
    ~CFactorMarks();

    // Marks every pair a x b = n with both factors 1 to 10; nothing for n above 100.
    void Show(std::int32_t n);
    // Takes every mark off.
    void Hide();

    std::int16_t MarkCount() const { return m_markCount; }

private:
    void MarkPair(std::int16_t a, std::int16_t b);

    std::array<CZebAnim*, 12> m_marks{};
    std::int16_t m_markCount{0};
    std::int16_t m_originX;
    std::int16_t m_originY;
};

// The kit's calculator with the times table beside its display.
class CDigitCalculator : public CCalculatorPanel {
public:
    explicit CDigitCalculator(ModuleProcs* procs);
    ~CDigitCalculator() override;

    // The table, its marks and the number's label at the panel opened at (x, y).
    CZebAnim* MakeReadout(std::int16_t x, std::int16_t y) override;
    // Takes the table, the marks and the label away as the panel closes.
    void OnHidden() override;
    // A whole number marks its factor pairs and shows in the label; anything else clears both.
    void ShowResult(const CalcToken& result) override;
    void ClearResult() override;

    const CFactorMarks* FactorMarks() const { return m_factorMarks.get(); }
    CTextLabel* ResultLabel() const { return m_resultLabel.get(); }

private:
    CZebAnim* m_tableAnim{nullptr};
    std::unique_ptr<CFactorMarks> m_factorMarks;
    std::unique_ptr<CTextLabel> m_resultLabel;
};

// The bottom row's buttons; the controller offers it every click first.
class CTradeBar {
public:
    explicit CTradeBar(ModuleProcs* procs);
    CTradeBar(const CTradeBar&) = delete;
    CTradeBar& operator=(const CTradeBar&) = delete;
    ~CTradeBar();

    // 1 when the click was on one of the buttons (whether or not the press completed).
    std::int16_t Click(CZebAnim* anim, std::int16_t picture);
    // Saves the level and leaves the activity; pressedWithoutMouse holds the button down first.
    void Quit(bool pressedWithoutMouse);
    void RebuildScanning();

    CDigitCalculator* Calculator() const { return m_calculator.get(); }

private:
    CZebAnim* m_quitButton{nullptr};
    CZebAnim* m_calculatorButton{nullptr};
    CZebAnim* m_levelButton{nullptr};
    ModuleProcs* m_procs;
    std::unique_ptr<CDigitCalculator> m_calculator;
};
