// The trade bar on a started engine: its buttons and what they open, quitting, and the digit
// calculator's times table, which marks the factor pairs of the number on the display.
#include "activities/tradestore/trade_bar.h"

#include "engine/wait_ticks.h"
#include "kit/hotspot_order.h"
#include "kit/panel_fixture.h"
#include "kit/text_label.h"

#include <string>
#include <utility>
#include <vector>

namespace {

using kit_test::FixtureItem;
using kit_test::SolidPicture;
using kit_test::SolidSound;
using Pairs = std::vector<std::pair<std::int16_t, std::int16_t>>;

// The table and its marks are solid pictures in different palette indices, so a single stage pixel
// tells which of them lies on top.
constexpr std::uint8_t kTableColour = 50;
constexpr std::uint8_t kMarkColour = 51;

// Builds the resources the bar and calculator tests run on. Named pictures and sounds are stored
// under 1000 plus their number, and the solid fills make any pixel of a picture identify it.
std::vector<FixtureItem> BarItems() {
    std::vector<FixtureItem> items = {
        SolidPicture(1850, 300, 260, 40),
        SolidPicture(1851, 300, 260, 41),
        SolidSound(1850, 300, 60),
        SolidSound(1851, 300, 61),
        kit_test::Strings(1851, {"E", "E", "E"}),
        SolidPicture(1000 + kTimesTablePicture, 180, 240, kTableColour),
        SolidPicture(1000 + kTableMarksPicture, 177, 155, kMarkColour),
        SolidSound(1000 + kQuitSound, 300, 62),
        SolidSound(1000 + kLevelSound, 300, 63),
    };
    for (std::uint16_t id = 15; id <= 20; ++id) {
        items.push_back(SolidPicture(static_cast<std::uint16_t>(1000 + id), 40, 30, 42));
    }
    std::string chars = "0123456789.+-()=%E ";
    // Counts in an int because 0x80 and above do not fit a signed char; each value is narrowed
    // only when it is appended.
    for (int c = 0x80; c <= 0x87; ++c) {
        chars += static_cast<char>(c);
    }
    for (FixtureItem& item : kit_test::BlockFont(1852, chars)) {
        items.push_back(std::move(item));
    }
    return items;
}

// Counts the bar's calls instead of acting on them, so a test can tell that something happened
// exactly once. The level is fixed at 3.
class RecordingBarHost : public TradeBarHost {
public:
    void RaiseBusy() override { ++busy; }
    void SaveLevelOnce() override { ++saves; }
    std::int16_t Level() const override { return 3; }
    void DisableCounterSpots() override { ++spotsDisabled; }

    int busy{0};
    int saves{0};
    int spotsDisabled{0};
};

class TradeBarTest : public kit_test::PanelTest {
protected:
    TradeBarTest() { StartWith(BarItems()); }

    // The palette index the stage shows at a point.
    std::uint8_t StageAt(std::int16_t x, std::int16_t y) {
        // Marks the whole 640 x 480 stage as changed so that the update redraws all of it; the
        // pixel is then read from the newest frame.
        const Rect16 all(0, 0, 640, 480);
        InvalidateRect16(&all);
        UpdateStage(0);
        return m_platform->frames().back().indexAt(x, y);
    }

    CHotSpotOrder m_order;
    RecordingBarHost m_host;
};

// Both factors must lie within 1 to 10 and each order counts as its own pair. 36 gives 4 x 9, 9 x
// 4 and 6 x 6, but not 3 x 12; a square has its pair once. Zero, negative numbers and anything
// above 100 give none.
TEST_F(TradeBarTest, TheFactorPairsUpToTenTimesTenAreMarked) {
    const struct {
        std::int32_t n;
        Pairs pairs;
    } cases[] = {
        {36, {{4, 9}, {9, 4}, {6, 6}}},
        {12, {{2, 6}, {6, 2}, {3, 4}, {4, 3}}},
        {100, {{10, 10}}},
        {1, {{1, 1}}},
        {64, {{8, 8}}},
        {97, {}},  // a prime past 10
        {0, {}},
        {-6, {}},
        {101, {}},
        {2147483647, {}},
    };
    // One object serves all the cases, so each Show must also clear the pairs of the number before
    // it.
    CFactorMarks marks(100, 100);
    for (const auto& c : cases) {
        marks.Show(c.n);
        EXPECT_EQ(marks.Pairs(), c.pairs) << c.n;
        // Each pair has three marks: its cell, its column head and its row head. The three pairs
        // of 36 make 9.
        EXPECT_EQ(marks.MarkCount(), static_cast<std::int16_t>(3 * c.pairs.size())) << c.n;
    }
    marks.Hide();
    EXPECT_EQ(marks.MarkCount(), 0);
}

TEST_F(TradeBarTest, TheCalculatorsResultIsMarkedAndRepeatedOnlyWhenWhole) {
    // Results that are not whole or do not fit 32 bits leave the label empty. 4294967332 is 2^32 +
    // 36, so a cut to 32 bits would wrongly mark the pairs of 36; 2147483648 is one more than the
    // largest signed 32-bit value.
    const struct {
        const char* name;
        CalcToken result;
        const char* label;
        std::int16_t marks;
    } cases[] = {
        {"36", CalcToken::Decimal(36), "36", 9},
        {"minus 36 by its size", CalcToken::Decimal(-36), "36", 9},
        {"100", CalcToken::Decimal(100), "100", 3},
        {"0", CalcToken::Decimal(0), "0", 0},
        {"past the table", CalcToken::Decimal(240), "240", 0},
        {"2.5", CalcToken::Decimal(2.5), "", 0},
        {"past 32 bits", CalcToken::Decimal(4294967332.0), "", 0},
        {"just past 32 bits", CalcToken::Decimal(2147483648.0), "", 0},
        {"an operator", CalcToken::Operator(calc::kTokenRemainder), "", 0},
    };
    CDigitCalculator calculator(Record());
    ASSERT_NE(calculator.MakeReadout(400, 40), nullptr);
    for (const auto& c : cases) {
        calculator.ShowResult(c.result);
        EXPECT_EQ(calculator.ResultLabel()->View(), c.label) << c.name;
        EXPECT_EQ(calculator.FactorMarks()->MarkCount(), c.marks) << c.name;
    }
    calculator.ShowResult(CalcToken::Decimal(36));
    calculator.ClearResult();
    EXPECT_EQ(calculator.ResultLabel()->View(), "");
    EXPECT_EQ(calculator.FactorMarks()->MarkCount(), 0);
    // Hiding takes down the table and the marks, so both pointers must read null afterwards.
    calculator.OnHidden();
    EXPECT_EQ(calculator.TableAnim(), nullptr);
    EXPECT_EQ(calculator.FactorMarks(), nullptr);
}

TEST_F(TradeBarTest, The36MarksShowOnTheTablesCellsAndHeads) {
    CDigitCalculator calculator(Record());
    constexpr std::int16_t kX = 400;
    constexpr std::int16_t kY = 40;
    calculator.MakeReadout(kX, kY);
    calculator.ShowResult(CalcToken::Decimal(36));
    WaitTicks(5);
    // The grid's corner lies (2, 83) into the table picture; cell (a, b) 16a right, 14b down.
    auto cell = [&](int a, int b) {
        // Probes the middle of a 16 x 14 cell, away from its edges. Cell (4, 9) is read at x = 400
        // + 2 + 64 + 8 = 474 and y = 40 + 83 + 126 + 7 = 256.
        return StageAt(static_cast<std::int16_t>(kX + 2 + 16 * a + 8),
                       static_cast<std::int16_t>(kY + 83 + 14 * b + 7));
    };
    // Column 0 and row 0 are the heads. Cells such as (9, 9) and (6, 9) lie where marked heads
    // cross but do not make 36, so they must keep the table's colour.
    const struct {
        int a;
        int b;
        std::uint8_t colour;
    } cases[] = {
        {4, 9, kMarkColour},  {9, 4, kMarkColour},  {6, 6, kMarkColour},
        {4, 0, kMarkColour},  {9, 0, kMarkColour},  {6, 0, kMarkColour},  // column heads
        {0, 9, kMarkColour},  {0, 4, kMarkColour},  {0, 6, kMarkColour},  // row heads
        {9, 9, kTableColour}, {4, 4, kTableColour}, {6, 9, kTableColour},
        {1, 0, kTableColour}, {0, 1, kTableColour}, {3, 10, kTableColour},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cell(c.a, c.b), c.colour) << c.a << " x " << c.b;
    }
}

TEST_F(TradeBarTest, TheQuitAndCalculatorButtonsStandInTheScanningOrder) {
    {
        // The inner block ends the bar's life before the last check, which shows that its entries
        // leave the scanning order with it.
        CTradeBar bar(Record(), m_order, m_host);
        EXPECT_EQ(bar.LevelButton(), nullptr) << "no game block lets the child change levels";
        ASSERT_EQ(m_order.Entries().size(), 2u);
        for (const HotSpotOrderEntry& e : m_order.Entries()) {
            EXPECT_EQ(e.group, kTradeBarScanGroup);
            EXPECT_TRUE(e.anim == bar.QuitButton() || e.anim == bar.CalculatorButton());
        }
        EXPECT_EQ(AnimGetX(bar.QuitButton()), 6);
        EXPECT_EQ(AnimGetY(bar.CalculatorButton()), 438);
        // A click counts only when the picture matches the button: a foreign picture, or the level
        // picture while there is no level button, returns 0.
        EXPECT_EQ(bar.Click(bar.QuitButton(), 3), 0) << "another picture";
        EXPECT_EQ(bar.Click(bar.QuitButton(), kLevelButtonPicture), 0) << "no level button";
    }
    EXPECT_TRUE(m_order.Entries().empty());
}

TEST_F(TradeBarTest, QuittingBySwitchSavesTheLevelOnceAndLeaves) {
    CTradeBar bar(Record(), m_order, m_host);
    // No mouse button is down here, so the click acts at once instead of waiting for a release.
    EXPECT_EQ(bar.Click(bar.QuitButton(), kQuitButtonPicture), 1);
    EXPECT_EQ(m_host.saves, 1);
    EXPECT_EQ(AnimGetImage(bar.QuitButton()), kQuitButtonPicture);
    EXPECT_EQ(IsSoundPlaying(-1), 0) << "the quit sound is heard out";
}

TEST_F(TradeBarTest, AMousePressOnQuitCountsOnlyWhenLetGoOverTheButton) {
    const struct {
        const char* name;
        platform::Point release;
        int saves;
    } cases[] = {{"let go outside", {300, 200}, 0}, {"let go on the button", {20, 450}, 1}};
    for (const auto& c : cases) {
        // The host outlives each case's bar, so its count has to start again from zero.
        m_host.saves = 0;
        CTradeBar bar(Record(), m_order, m_host);
        const platform::Point press{20, 450};
        m_platform->mouseDown(m_window, press);
        m_engine->OnMouseDown(press);
        // The release is only posted, so the mouse still reads as down when Click is called, and
        // Click itself must meet the release to learn where it happened.
        platform::PostMessage(m_window, platform::WM_LBUTTONUP, 0,
                              platform::MakePointParam(c.release.x, c.release.y));
        ASSERT_NE(IsMouseDown(), 0) << c.name;
        // Click returns 1 for both releases, as the press was the button's either way; only the
        // save count tells a quit from a press let go outside.
        EXPECT_EQ(bar.Click(bar.QuitButton(), kQuitButtonPicture), 1) << c.name;
        EXPECT_EQ(m_host.saves, c.saves) << c.name;
        if (c.saves == 0) {
            // Still here: the button is up again. (A quit leaves at the next idle pass.)
            WaitTicks(5);
            EXPECT_EQ(AnimGetImage(bar.QuitButton()), kQuitButtonPicture) << c.name;
        }
        // Drops leftover input so that it cannot reach the next case.
        FlushInput(0xFFFF);
    }
}

TEST_F(TradeBarTest, TheCalculatorOpensBySwitchAndHoldsTheControllerBusy) {
    CTradeBar bar(Record(), m_order, m_host);
    // Click returns while the calculator is still open; the close key further down is what hides
    // it and takes its table away.
    EXPECT_EQ(bar.Click(bar.CalculatorButton(), kCalculatorButtonPicture), 1);
    EXPECT_TRUE(bar.Calculator()->IsShown());
    EXPECT_EQ(m_host.busy, 1);
    EXPECT_EQ(m_host.spotsDisabled, 1);
    EXPECT_NE(bar.Calculator()->TableAnim(), nullptr);
    EXPECT_EQ(AnimGetImage(bar.CalculatorButton()), kCalculatorButtonPicture) << "up again";
    bar.Calculator()->OnKey(calc::kCloseKey);
    EXPECT_FALSE(bar.Calculator()->IsShown());
    EXPECT_EQ(bar.Calculator()->TableAnim(), nullptr);
}

} // namespace
