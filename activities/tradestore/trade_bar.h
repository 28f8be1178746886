// The row of picture buttons along the bottom of the trading stage (quit, level picker,
// calculator) and the calculator they open, whose times-table picture marks every pair of
// factors up to 10 x 10 that makes the number on the display.
#pragma once

#include "kit/calculator_panel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class CHotSpotOrder;
class CTextLabel;
class CZebAnim;
struct ModuleProcs;

// The trade bar's pictures, sounds and places.
inline constexpr std::int16_t kQuitButtonPicture = 15;
inline constexpr std::int16_t kLevelButtonPicture = 17;
inline constexpr std::int16_t kCalculatorButtonPicture = 19;
inline constexpr std::int16_t kTimesTablePicture = 856;
inline constexpr std::int16_t kTableMarksPicture = 857;
inline constexpr std::int16_t kQuitSound = 520;
inline constexpr std::int16_t kLevelSound = 521;
inline constexpr std::int16_t kCalculatorSound = 850;
inline constexpr std::int16_t kTradeLadder = 200;
inline constexpr std::int16_t kTradeLevelPickerPicture = 910;
// The scanning group of the quit and calculator buttons.
inline constexpr std::int32_t kTradeBarScanGroup = 2;
// Where the calculator opens.
inline constexpr std::int16_t kTradeCalculatorX = 120;
inline constexpr std::int16_t kTradeCalculatorY = 105;

// What the trade bar needs of the activity's controller.
class TradeBarHost {
public:
    virtual ~TradeBarHost() = default;
    // The level picker or the calculator opens: no idle prompts until its result callback
    // (TradeLevelPicked, TradeCalculatorClosed) lowers busy again.
    virtual void RaiseBusy() = 0;
    // The child leaves: the level is written, once.
    virtual void SaveLevelOnce() = 0;
    // The generator's level, from 1.
    virtual std::int16_t Level() const = 0;
    // The counter machine takes no clicks while the calculator is open.
    virtual void DisableCounterSpots() = 0;
};

// The marks on the times table: three per factor pair (the cell, its column head, its row
// head), four pairs at most.
class CFactorMarks {
public:
    // The table's corner at (originX, originY): its head row and column are 14 and 16 pixels,
    // cell (a, b) lies 16a pixels right and 14b pixels down.
    CFactorMarks(std::int16_t originX, std::int16_t originY);
    CFactorMarks(const CFactorMarks&) = delete;
    CFactorMarks& operator=(const CFactorMarks&) = delete;
    ~CFactorMarks();

    // Marks every pair a x b = n with both factors 1 to 10; nothing for n below 1 or above 100.
    void Show(std::int32_t n);
    // Takes every mark off.
    void Hide();

    std::int16_t MarkCount() const { return m_markCount; }
    // The pairs marked, (column factor, row factor), in the order they were marked.
    const std::vector<std::pair<std::int16_t, std::int16_t>>& Pairs() const { return m_pairs; }

private:
    void MarkPair(std::int16_t a, std::int16_t b);
    void Mark(const Rect16& clip);

    std::array<CZebAnim*, 12> m_marks{};
    std::int16_t m_markCount{0};
    std::vector<std::pair<std::int16_t, std::int16_t>> m_pairs;
    std::int16_t m_originX;
    std::int16_t m_originY;
};

// The kit's calculator with the times table beside it and the number it marks above the table.
class CDigitCalculator : public CCalculatorPanel {
public:
    explicit CDigitCalculator(ModuleProcs* procs);
    ~CDigitCalculator() override;

    // The table, its marks and the number's label beside the panel, the table's corner at (x, y);
    // answers the table, which the panel keeps in front of itself.
    CZebAnim* MakeReadout(std::int16_t x, std::int16_t y) override;
    // Takes the table, the marks and the label away as the panel closes.
    void OnHidden() override;
    // A whole number marks its factor pairs and shows in the label; anything else clears both.
    void ShowResult(const CalcToken& result) override;
    void ClearResult() override;

    CZebAnim* TableAnim() const { return m_tableAnim; }
    const CFactorMarks* FactorMarks() const { return m_factorMarks.get(); }
    CTextLabel* ResultLabel() const { return m_resultLabel.get(); }

private:
    void FreeExtras();

    CZebAnim* m_tableAnim{nullptr};
    std::unique_ptr<CFactorMarks> m_factorMarks;
    std::unique_ptr<CTextLabel> m_resultLabel;
};

// The bottom row's buttons; the controller offers it every click first.
class CTradeBar {
public:
    // The quit and calculator buttons join order's scanning group 2; the level button shows only
    // when the user's game block lets the child change levels. procs is the module's record the
    // calculator and the level picker take over while open.
    CTradeBar(ModuleProcs* procs, CHotSpotOrder& order, TradeBarHost& host);
    CTradeBar(const CTradeBar&) = delete;
    CTradeBar& operator=(const CTradeBar&) = delete;
    ~CTradeBar();

    // 1 when the click was on one of the buttons (whether or not the press completed).
    std::int16_t Click(CZebAnim* anim, std::int16_t picture);
    // Saves the level and leaves the activity; pressedWithoutMouse holds the button down first.
    void Quit(bool pressedWithoutMouse);
    void RebuildScanning();

    CDigitCalculator* Calculator() const { return m_calculator.get(); }
    CZebAnim* QuitButton() const { return m_quitButton; }
    CZebAnim* LevelButton() const { return m_levelButton; }
    CZebAnim* CalculatorButton() const { return m_calculatorButton; }

private:
    // The button shown pressed (picture + 1) and waited for.
    static void ShowPressed(CZebAnim* button, std::int16_t picture);
    // After a short hold the button shows picture again; then the sounds are heard out.
    static void Release(CZebAnim* button, std::int16_t picture);
    void OpenLevelPicker(bool mouseHeld);
    void OpenCalculator(bool mouseHeld);

    CZebAnim* m_quitButton{nullptr};
    CZebAnim* m_calculatorButton{nullptr};
    CZebAnim* m_levelButton{nullptr};
    ModuleProcs* m_procs;
    CHotSpotOrder& m_order;
    TradeBarHost& m_host;
    std::unique_ptr<CDigitCalculator> m_calculator;
};
