/*
 * Turns clicks on the bottom buttons into leaving the activity, opening the level picker or
 * opening the calculator, and marks factor pairs on the times table beside that calculator. A
 * click passes from Click to the opener or to Quit, which plays its sound and reports to the host;
 * the module's callbacks tell the host later that a picker or calculator is done. The calculator
 * builds the table, marks and label when its panel asks for a readout and frees them when the
 * panel hides. Each result then either marks a number afresh or clears the old marks.
 */
#include "activities/tradestore/trade_bar.h"

#include "activities/tradestore/trading_module.h"
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/wait_ticks.h"
#include "kit/anim_waits.h"
#include "kit/bevel_panel.h"
#include "kit/hotspot_order.h"
#include "kit/level_picker.h"
#include "kit/numbers.h"
#include "kit/text_label.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// Shown by a mark that is not in use, so the twelve animations are kept and reused rather than
// made anew for each number.
constexpr std::int16_t kNoPicture = 2;

// The buttons' places; each pressed picture is the next id.
const Point16 kQuitPlace{6, 437};
const Point16 kLevelPlace{67, 444};
const Point16 kCalculatorPlace{207, 438};

// The times table: the head row is 14 pixels high, the head column 16 wide (17 with its rule),
// and the cells 16 x 14.
constexpr std::int16_t kCellWidth = 16;
constexpr std::int16_t kCellHeight = 14;
constexpr std::int16_t kRowHeadWidth = 17;
constexpr std::int16_t kColumnHeadHeight = 15;
constexpr std::int16_t kLargestFactor = 10;
constexpr std::int32_t kLargestMarked = kLargestFactor * kLargestFactor;
// Where, from the table picture's corner, the grid and the number's box lie.
constexpr std::int16_t kGridDx = 2;
constexpr std::int16_t kGridDy = 83;
constexpr std::int16_t kLabelLeft = 85;
constexpr std::int16_t kLabelTop = 27;
constexpr std::int16_t kLabelRight = 163;
constexpr std::int16_t kLabelBottom = 57;
constexpr std::uint8_t kLabelFlags = 4;

// How long a button stays down after it was pressed.
constexpr std::uint32_t kButtonHoldTicks = 15;

// The level picker's colours, as the trading post gives them.
constexpr BevelColours kLevelPickerColours{21, 104, 34, 25, 34};

// The game block's flag that lets the child change levels: a 32-bit word at byte 8, whose low
// 16 bits count.
constexpr std::int16_t kChangeLevelsFlagAt = 8;

// The user's game is loaded before its block is asked for. A missing block, or one under 10 bytes,
// counts as no permission; otherwise a nonzero bit in byte 8 or 9 grants it.
bool ChildMayChangeLevels() {
    LoadUserGame();
    std::int16_t length = 0;
    const std::uint8_t* block = GetGameBlockPtr(&length);
    if (block == nullptr || length < kChangeLevelsFlagAt + 2) {
        return false;
    }
    return (block[kChangeLevelsFlagAt] | block[kChangeLevelsFlagAt + 1]) != 0;
}

// The engine test ends the wait at shutdown even if a sound is still reported as playing.
void WaitForSilence() {
    while (IsSoundPlaying(-1) != 0 && IsEngineRunning() != 0) {
        WaitTicks(0);
    }
}

// Drops the panel's closing code. It serves as the panel's callback and is also called directly
// when the calculator fails to open, so busy is lowered on both paths.
void CalculatorClosed(std::int32_t /*code*/) {
    TradeCalculatorClosed();
}

} // namespace

// ---- CFactorMarks ----

CFactorMarks::CFactorMarks(std::int16_t originX, std::int16_t originY)
    : m_originX(originX), m_originY(originY) {
    for (CZebAnim*& mark : m_marks) {
        mark = AnimNew(originX, originY, kNoPicture);
    }
}

CFactorMarks::~CFactorMarks() {
    for (CZebAnim* mark : m_marks) {
        AnimDispose(mark);
    }
}

// Clips are removed along with the pictures, and the count returns to 0 so that the next Mark
// starts again from the first animation.
void CFactorMarks::Hide() {
    for (CZebAnim* mark : m_marks) {
        AnimSetClip(mark, nullptr);
        AnimShowImage(mark, kNoPicture);
    }
    m_markCount = 0;
    m_pairs.clear();
}

// Tries each i as the smaller factor and marks the pair both ways round. For 12: i = 1 gives q =
// 12, too large for the table; i = 2 marks (2, 6) and (6, 2); i = 3 marks (3, 4) and (4, 3); i = 4
// gives q = 3 and ends the loop.
void CFactorMarks::Show(std::int32_t n) {
    Hide();
    if (n < 1 || n > kLargestMarked) {
        return;
    }
    for (std::int32_t i = 1; i <= kLargestFactor; ++i) {
        const std::int32_t q = n / i;
        // Past this point the factors would only swap places, and those pairs are already marked.
        if (i > q) {
            break;
        }
        // The division rounds down, so the remainder test is what proves i x q = n.
        if (q <= kLargestFactor && n % i == 0) {
            MarkPair(static_cast<std::int16_t>(i), static_cast<std::int16_t>(q));
            // A square such as 36 = 6 x 6 lies on one cell; marking it twice would waste three
            // marks and list the pair twice.
            if (i != q) {
                MarkPair(static_cast<std::int16_t>(q), static_cast<std::int16_t>(i));
            }
        }
    }
}

// The first factor picks the column, the second the row. For (3, 4) the column starts at x + 48
// and the row at y + 56, so the cell's clip runs from (x + 49, y + 57) to (x + 64, y + 70). The
// added 1 leaves out the pixel line at the cell's left and top.
void CFactorMarks::MarkPair(std::int16_t a, std::int16_t b) {
    const auto x = m_originX;
    const auto y = m_originY;
    const auto column = static_cast<std::int16_t>(x + kCellWidth * a);
    const auto row = static_cast<std::int16_t>(y + kCellHeight * b);
    m_pairs.emplace_back(a, b);
    // The cell, its column's head and its row's head.
    Mark(Rect16(static_cast<std::int16_t>(column + 1), static_cast<std::int16_t>(row + 1),
                static_cast<std::int16_t>(column + kCellWidth),
                static_cast<std::int16_t>(row + kCellHeight)));
    Mark(Rect16(static_cast<std::int16_t>(column + 1), y,
                static_cast<std::int16_t>(column + kCellWidth),
                static_cast<std::int16_t>(y + kColumnHeadHeight)));
    Mark(Rect16(x, static_cast<std::int16_t>(row + 1), static_cast<std::int16_t>(x + kRowHeadWidth),
                static_cast<std::int16_t>(row + kCellHeight)));
}

void CFactorMarks::Mark(const Rect16& clip) {
    // Four pairs at most for a number up to 100, so the twelve marks always suffice.
    if (m_markCount >= static_cast<std::int16_t>(m_marks.size())) {
        return;
    }
    CZebAnim* mark = m_marks[static_cast<std::size_t>(m_markCount)];
    ++m_markCount;
    // Every mark stands at the same origin and shows the same picture, so the clip alone decides
    // which part appears. It is set first so that the whole picture is not shown unclipped.
    AnimSetClip(mark, &clip);
    AnimShowImage(mark, kTableMarksPicture);
}

// ---- CDigitCalculator ----

CDigitCalculator::CDigitCalculator(ModuleProcs* procs) : CCalculatorPanel(procs) {
    m_dim = true;
}

CDigitCalculator::~CDigitCalculator() {
    FreeExtras();
}

// Extras from an earlier opening are freed first. The returned table still belongs to this class,
// which disposes of it in FreeExtras.
CZebAnim* CDigitCalculator::MakeReadout(std::int16_t x, std::int16_t y) {
    FreeExtras();
    m_tableAnim = AnimNew(x, y, kTimesTablePicture);
    m_factorMarks = std::make_unique<CFactorMarks>(static_cast<std::int16_t>(x + kGridDx),
                                                   static_cast<std::int16_t>(y + kGridDy));
    const Rect16 box(static_cast<std::int16_t>(x + kLabelLeft),
                     static_cast<std::int16_t>(y + kLabelTop),
                     static_cast<std::int16_t>(x + kLabelRight),
                     static_cast<std::int16_t>(y + kLabelBottom));
    m_resultLabel = std::make_unique<CTextLabel>(kCalculatorFont, &box, kLabelFlags);
    return m_tableAnim;
}

void CDigitCalculator::OnHidden() {
    FreeExtras();
}

// Reached from the destructor, OnHidden and MakeReadout, so it may run twice in a row; clearing
// the pointer keeps the same table from being disposed of again.
void CDigitCalculator::FreeExtras() {
    m_resultLabel.reset();
    m_factorMarks.reset();
    AnimDispose(m_tableAnim);
    m_tableAnim = nullptr;
}

// The sign is dropped: -12 shows as 12 and marks the pairs of 12. 7.5 clears label and marks,
// while 250 appears in the label without marks because Show stops at 100.
void CDigitCalculator::ShowResult(const CalcToken& result) {
    if (!m_resultLabel || !m_factorMarks) {
        return;
    }
    // Only a number shown as such counts, and only one whose whole part fits 32 bits.
    const double magnitude = std::fabs(result.value);
    std::int32_t whole = 0;
    // The tests run left to right, so SplitDecimal is reached only with a finite value within 32
    // bits.
    const bool counts = result.IsDecimal() && std::isfinite(magnitude) &&
                        magnitude <= std::numeric_limits<std::int32_t>::max() &&
                        SplitDecimal(magnitude, &whole, nullptr) == 0.0;
    if (counts) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(whole));
        m_resultLabel->SetText(text);
        m_factorMarks->Show(whole);
    } else {
        m_resultLabel->SetText("");
        m_factorMarks->Hide();
    }
    m_resultLabel->Refresh();
}

// The extras exist only while the panel has its readout, hence the checks.
void CDigitCalculator::ClearResult() {
    if (m_factorMarks) {
        m_factorMarks->Hide();
    }
    if (m_resultLabel) {
        m_resultLabel->SetText("");
        m_resultLabel->Refresh();
    }
}

// ---- CTradeBar ----

CTradeBar::CTradeBar(ModuleProcs* procs, CHotSpotOrder& order, TradeBarHost& host)
    : m_quitButton(AnimNew(kQuitPlace.x, kQuitPlace.y, kQuitButtonPicture)),
      m_calculatorButton(
          AnimNew(kCalculatorPlace.x, kCalculatorPlace.y, kCalculatorButtonPicture)),
      m_procs(procs), m_order(order), m_host(host),
      m_calculator(std::make_unique<CDigitCalculator>(procs)) {
    m_order.AddSprite(m_quitButton, kTradeBarScanGroup, kNoClickPoint);
    m_order.AddSprite(m_calculatorButton, kTradeBarScanGroup, kNoClickPoint);
    // Without permission m_levelButton stays null, and the button, when made, does not join the
    // scanning group.
    if (ChildMayChangeLevels()) {
        m_levelButton = AnimNew(kLevelPlace.x, kLevelPlace.y, kLevelButtonPicture);
    }
}

CTradeBar::~CTradeBar() {
    // The calculator goes before the buttons, and the buttons leave the scanning order before they
    // are disposed of, so the order never holds a dead animation.
    m_calculator.reset();
    m_order.RemoveSprite(m_quitButton, kTradeBarScanGroup, kNoClickPoint);
    m_order.RemoveSprite(m_calculatorButton, kTradeBarScanGroup, kNoClickPoint);
    for (CZebAnim* button : {m_quitButton, m_calculatorButton, m_levelButton}) {
        AnimDispose(button);
    }
}

std::int16_t CTradeBar::Click(CZebAnim* anim, std::int16_t picture) {
    // Read once on entry, since the button may be let go while the press is handled. With the
    // mouse down the press is tracked; otherwise the pressed picture is shown by code.
    const bool mouseHeld = IsMouseDown() != 0;
    switch (picture) {
    case kQuitButtonPicture:
        if (anim != m_quitButton) {
            return 0;
        }
        if (mouseHeld) {
            // A zero answer means the press was not completed; the click still counts as handled.
            if (TrackButtonPress(anim, kQuitButtonPicture + 1, kQuitButtonPicture) == 0) {
                return 1;
            }
        } else {
            ShowPressed(anim, kQuitButtonPicture);
        }
        Quit(!mouseHeld);
        return 1;
    case kLevelButtonPicture:
        // The null test matters when there is no level button: a null anim would otherwise match
        // it.
        if (anim == nullptr || anim != m_levelButton) {
            return 0;
        }
        OpenLevelPicker(mouseHeld);
        return 1;
    case kCalculatorButtonPicture:
        if (anim != m_calculatorButton) {
            return 0;
        }
        OpenCalculator(mouseHeld);
        return 1;
    default:
        return 0;
    }
}

void CTradeBar::ShowPressed(CZebAnim* button, std::int16_t picture) {
    AnimQueueImage(button, static_cast<std::int16_t>(picture + 1));
    AnimWaitDone(button);
}

void CTradeBar::Release(CZebAnim* button, std::int16_t picture) {
    WaitTicks(kButtonHoldTicks);
    ShowImageWait(button, picture);
    WaitForSilence();
}

void CTradeBar::OpenLevelPicker(bool mouseHeld) {
    if (mouseHeld &&
        TrackButtonPress(m_levelButton, kLevelButtonPicture + 1, kLevelButtonPicture) == 0) {
        return;
    }
    PlaySoundId(kLevelSound);
    // Busy goes up before the picker opens, because the picker's callback is what lowers it. The
    // picker counts from 0, so level 3 is passed as 2; the leading :: reaches the kit's function,
    // which this method's name hides.
    m_host.RaiseBusy();
    ::OpenLevelPicker(m_procs, TradeLevelPicked, kTradeLadder,
                      static_cast<std::int16_t>(m_host.Level() - 1), kTradeLevelPickerPicture,
                      &kLevelPickerColours);
    if (!mouseHeld) {
        ShowPressed(m_levelButton, kLevelButtonPicture);
    }
    Release(m_levelButton, kLevelButtonPicture);
}

void CTradeBar::OpenCalculator(bool mouseHeld) {
    // Tracking is skipped without the mouse, and such a press always counts. Unlike the level
    // button, an uncompleted press here still goes through Release.
    const bool pressed =
        !mouseHeld || TrackButtonPress(m_calculatorButton, kCalculatorButtonPicture + 1,
                                       kCalculatorButtonPicture) != 0;
    if (pressed) {
        PlaySoundId(kCalculatorSound);
        m_host.RaiseBusy();
        m_host.DisableCounterSpots();
        m_calculator->Show(kTradeCalculatorX, kTradeCalculatorY, CalculatorClosed);
        if (!m_calculator->IsShown()) {
            // It could not open: nothing will close it, so the controller is let go now.
            CalculatorClosed(0);
        }
        if (!mouseHeld) {
            ShowPressed(m_calculatorButton, kCalculatorButtonPicture);
        }
    }
    Release(m_calculatorButton, kCalculatorButtonPicture);
}

void CTradeBar::Quit(bool pressedWithoutMouse) {
    if (pressedWithoutMouse) {
        ShowImageHeld(m_quitButton, kQuitButtonPicture);
    }
    // The level is saved before the waits, and leaving is requested last, after the sound has
    // ended and the button is back up.
    m_host.SaveLevelOnce();
    PlaySoundId(kQuitSound);
    WaitForSilence();
    WaitTicks(kButtonHoldTicks);
    ShowImageWait(m_quitButton, kQuitButtonPicture);
    RequestLeave();
}

void CTradeBar::RebuildScanning() {
    m_order.Rebuild();
}
