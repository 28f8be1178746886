/*
 * Runs a grid for written arithmetic, where each cell holds what is written in it, what it should
 * hold and its flags. Cells sit row by row in one vector, and m_order lists the indexes of the
 * cells to fill, in the order they are filled. The arithmetic methods read the entered digits,
 * store the expected ones and extend that order; keys and clicks change entries or the selection,
 * and Redraw turns the result into sprites and scan stops. CreateGrid comes first, and rows are
 * laid out from the top down before AddRule and Redraw. The pad disposes its own sprites.
 */
#include "activities/tradestore/work_pad.h"

#include "engine/game_calls.h"
#include "engine/wait_ticks.h"
#include "kit/hotspot_order.h"
#include "kit/hotspot_panel.h"
#include "kit/stage_calls.h"
#include "kit/translate_key.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

namespace {

// Character codes that OnChar compares after translation: 13 and 3 both check the answer, 8 and
// 127 both empty the current cell.
constexpr std::int16_t kKeyCheck = 13;
constexpr std::int16_t kKeyCheckAlt = 3;
constexpr std::int16_t kKeyTab = 9;
constexpr std::int16_t kKeyBackspace = 8;
constexpr std::int16_t kKeyDelete = 127;

// The two mark flags exclude each other; AddFlags clears this whole mask before it sets either
// one.
constexpr std::int16_t kAnyMark = kCellMarkShown | kCellMarkHidden;

// The key panel's regions 0 to 9 are the digit keys, so a digit serves directly as its region
// number.
constexpr std::int16_t kDigitKeys = 10;
// Length of each half of a blink, picture off and picture on alike.
constexpr std::int16_t kBlinkTicks = 20;
constexpr std::int16_t kBlinkTimes = 3;
// A mark sits this far left of and above its box.
constexpr std::int16_t kMarkDx = -6;
constexpr std::int16_t kMarkDy = -3;
// A rule sits this far above its row.
constexpr std::int16_t kRuleDy = -3;

// Shows image with its top-left at (x, y) at once; answers whether anything changed.
bool ShowAt(CZebAnim* anim, std::int16_t image, std::int16_t x, std::int16_t y) {
    // Skipping an unchanged sprite also gives DrawCell its answer: true means the box's picture or
    // place changed, so its scan stop has to be added again.
    if (AnimGetImage(anim) == image && AnimGetX(anim) == x && AnimGetY(anim) == y) {
        return false;
    }
    kit::SwapAnimImage(anim, image);
    kit::MoveAnim(anim, Point16(x, y));
    return true;
}

// Clearing the caller's pointer matters as much as the disposal: DrawCell and DrawMark make a new
// sprite only where they find a null one.
void Dispose(CZebAnim*& anim) {
    AnimDispose(anim);
    anim = nullptr;
}

// The sprite starts without a picture and deaf to clicks; ShowAt gives it a picture later, and
// DrawCell makes only the boxes of open cells clickable. The caller keeps the sprite and must
// dispose it.
CZebAnim* NewPadAnim(std::int16_t x, std::int16_t y) {
    CZebAnim* anim = AnimNew(x, y, kNoImage);
    AnimSetClickable(anim, 0);
    return anim;
}

std::int16_t PictureHeight(std::int16_t picture) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(picture, &width, &height);
    return height;
}

} // namespace

// A digit's glyph number is the digit itself, so one entered value serves both as a number to add
// up and as a position in the glyph strip. A character without a glyph gives -1, the same value
// that marks an empty cell.
std::int16_t GlyphForChar(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::int16_t>(c - '0');
    }
    switch (c) {
    case '*':
    case 'X':
    case 'x':
        return kGlyphTimes;
    case '-':
        return kGlyphMinus;
    case '+':
        return kGlyphPlus;
    case '$':
        return kGlyphDollar;
    case 'R':
    case 'r':
        return kGlyphRemainder;
    case '/':
        return kGlyphDivide;
    case '=':
        return kGlyphEquals;
    default:
        return -1;
    }
}

// Adds flags to those already set, except that a new mark replaces the old one: a cell with
// kCellMarkShown that is given kCellMarkHidden ends with the hidden mark alone.
void CWorkCell::AddFlags(std::int16_t add) {
    if ((add & kAnyMark) != 0) {
        flags = static_cast<std::int16_t>(flags & ~kAnyMark);
    }
    flags = static_cast<std::int16_t>(flags | add);
}

// Picks the frame of the box strip, which DrawCell multiplies by the cell's width. The order of
// the tests decides between flags: a selected answer cell shows frame 1 even when locked, and a
// locked one shows 2 even when highlighted. For a cell that takes no answer, crossed wins over
// point, and -1 means no frame at all.
std::int16_t CWorkCell::BoxFrame() const {
    const bool selected = (flags & kCellSelected) != 0;
    const bool highlighted = (flags & kCellHighlighted) != 0;
    if (IsAnswer()) {
        if (selected && highlighted) {
            return 6;
        }
        if (selected) {
            return 1;
        }
        if (IsLocked()) {
            return 2;
        }
        return highlighted ? 5 : 0;
    }
    if ((flags & kCellCrossed) != 0) {
        return 3;
    }
    if ((flags & kCellPoint) != 0) {
        return 4;
    }
    return -1;
}

// The key panel and scan order are borrowed: the pad never deletes them, and either may be null. A
// scan order that is given must outlive the pad, since the destructor still takes the cells' stops
// out of it.
CWorkPad::CWorkPad(std::int16_t largeGlyphs, std::int16_t largeGlyphWidth, std::int16_t smallGlyphs,
                   std::int16_t smallGlyphWidth, std::int16_t largeBox, std::int16_t largeBoxWidth,
                   std::int16_t largeBoxInset, std::int16_t smallBox, std::int16_t smallBoxWidth,
                   std::int16_t rulePicture, CHotspotPanel* keyPanel, CHotSpotOrder* scanOrder)
    : m_largeGlyphs(largeGlyphs), m_largeGlyphWidth(largeGlyphWidth), m_smallGlyphs(smallGlyphs),
      m_smallGlyphWidth(smallGlyphWidth), m_largeBox(largeBox), m_largeBoxWidth(largeBoxWidth),
      m_largeBoxInset(largeBoxInset), m_smallBox(smallBox), m_smallBoxWidth(smallBoxWidth),
      m_rulePicture(rulePicture), m_keyPanel(keyPanel), m_scanOrder(scanOrder) {
    m_praise.AddShorts(kPraiseClips, static_cast<std::int32_t>(std::size(kPraiseClips)));
}

// Cells and rules hold plain sprite pointers, so nothing would dispose the sprites if this did
// not.
CWorkPad::~CWorkPad() {
    for (CWorkCell& cell : m_cells) {
        DropSprites(cell);
    }
    for (Rule& rule : m_rules) {
        Dispose(rule.anim);
    }
}

// Overwrites whatever the current cell held. A guided pad stays on the cell and just redraws;
// otherwise NextCell moves on to the next open cell and redraws there. With no current cell the
// key still counts as taken.
std::int16_t CWorkPad::TypeDigit(std::int16_t digit) {
    CWorkCell* cell = Cell(m_currentColumn, m_currentRow);
    if (cell == nullptr) {
        return kDigitTaken;
    }
    cell->entered = digit;
    if (m_guided) {
        Redraw();
    } else {
        NextCell();
    }
    return kDigitTaken;
}

// Sprites and scan stops go before the assign, which overwrites the only pointers to them.
// Negative sizes become 0, giving an empty grid. The order, selection and rules are not touched
// here; Reset clears those, and the order's indexes only make sense for the grid they were made
// in.
void CWorkPad::CreateGrid(std::int16_t x, std::int16_t y, std::int16_t columns, std::int16_t rows) {
    for (CWorkCell& cell : m_cells) {
        DropSprites(cell);
    }
    m_originX = x;
    m_originY = y;
    m_columns = std::max<std::int16_t>(columns, 0);
    m_cells.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(std::max<std::int16_t>(rows, 0)),
                   CWorkCell{});
    m_feedbackStage = kFeedbackNone;
}

void CWorkPad::SetProblem3(std::int32_t /*first*/, std::int32_t /*second*/, std::int32_t /*third*/,
                           std::int16_t /*flag*/) {}

// Moves the stage forward only: a stage lower than the present one is ignored, except
// kFeedbackNone, which starts over.
void CWorkPad::SetFeedbackStage(std::int32_t stage) {
    if (stage == kFeedbackNone || stage >= m_feedbackStage) {
        m_feedbackStage = stage;
    }
}

// Returns the stage as it was before the step, so the first call after a reset answers
// kFeedbackNone and leaves kFeedbackFirst behind. Once at kFeedbackLast it stays there.
std::int32_t CWorkPad::NextFeedbackStage() {
    const std::int32_t before = m_feedbackStage;
    switch (before) {
    case kFeedbackNone:
        m_feedbackStage = kFeedbackFirst;
        break;
    case kFeedbackFirst:
        m_feedbackStage = kFeedbackSecond;
        break;
    default:
        m_feedbackStage = kFeedbackLast;
        break;
    }
    return before;
}

// Turns a cell into one to be filled and puts it last in the order, so the order of calls is the
// order of filling. Callers pass kind 0 for the carry or borrow row and 1 for the result row, and
// extra 0 when adding and 1 when subtracting; this body uses neither.
void CWorkPad::MarkAnswerCell(CWorkCell& cell, std::int16_t column, std::int16_t row, std::int16_t /*kind*/,
                              std::int16_t /*extra*/) {
    cell.AddFlags(kCellAnswer);
    AppendToOrder(column, row);
}

// Works from the right, with the carry row on top, the addends below it and the result row under
// them. For 47 + 85 ending in column 2: 7 + 5 = 12 expects 2 and carries 1; column 1 expects a
// carry of 1 and, from 1 + 4 + 8 = 13, a 3; column 0 has no addend, so the last carry becomes its
// result, giving 132. The addends must be entered before the call.
void CWorkPad::AddWithCarry(std::int16_t carryRow, std::int16_t lastColumn, std::int16_t addendCount) {
    // With the carry row at 0 and two addends in rows 1 and 2, the result lands in row 3.
    const auto resultRow = static_cast<std::int16_t>(carryRow + addendCount + 1);
    std::int32_t carry = 0;
    std::int16_t column = lastColumn;
    for (; column >= 0; --column) {
        std::int32_t sum = carry;
        bool anyAddend = false;
        for (std::int16_t i = 1; i <= addendCount; ++i) {
            const CWorkCell* addend = Cell(column, static_cast<std::int16_t>(carryRow + i));
            if (addend != nullptr && addend->entered >= 0) {
                sum += addend->entered;
                anyAddend = true;
            }
        }
        // The first column without an addend ends the sum, so the addends must fill their columns
        // without a gap.
        if (!anyAddend) {
            break;
        }
        // The carry cell is marked before the result cell, so the child is asked for the carry
        // first. A carry of 0 gets no cell.
        if (carry != 0) {
            SetCellFlagsAndExpected(column, carryRow, 0, static_cast<std::int16_t>(carry));
            if (CWorkCell* carryCell = Cell(column, carryRow)) {
                MarkAnswerCell(*carryCell, column, carryRow, 0, 0);
            }
        }
        SetCellFlagsAndExpected(column, resultRow, 0, static_cast<std::int16_t>(sum % 10));
        if (CWorkCell* result = Cell(column, resultRow)) {
            MarkAnswerCell(*result, column, resultRow, 1, 0);
        }
        carry = sum / 10;
    }
    // Here column is the one where the loop stopped, just left of the addends, so the grid needs a
    // spare column there. At column -1 Cell finds nothing and no cell is written.
    if (carry != 0) {
        SetCellFlagsAndExpected(column, resultRow, 0, static_cast<std::int16_t>(carry));
        if (CWorkCell* result = Cell(column, resultRow)) {
            MarkAnswerCell(*result, column, resultRow, 1, 0);
        }
    }
}

// Rows run borrow, minuend, subtrahend, result. For 502 - 38 in columns 0 to 2: 2 is less than 8
// and the tens are 0, so column 0 lends; the borrow row becomes 4, 9, 12, and the results are 12 -
// 8 = 4, 9 - 3 = 6 and 4 - 0 = 4, giving 464. The borrow row's expected values must be negative at
// the start, as any value from 0 up is read as an earlier borrow.
void CWorkPad::SubtractWithBorrow(std::int16_t borrowRow, std::int16_t lastColumn) {
    const auto minuendRow = static_cast<std::int16_t>(borrowRow + 1);
    const auto subtrahendRow = static_cast<std::int16_t>(borrowRow + 2);
    const auto resultRow = static_cast<std::int16_t>(borrowRow + 3);
    auto entered = [this](std::int16_t column, std::int16_t row) {
        const CWorkCell* cell = Cell(column, row);
        return cell == nullptr ? std::int16_t{-1} : cell->entered;
    };
    // The borrow row's expected value doubles as the working copy of a changed digit, which lets a
    // later column see what an earlier borrow did.
    auto borrowed = [this, borrowRow](std::int16_t column) {
        const CWorkCell* cell = Cell(column, borrowRow);
        return cell == nullptr ? std::int16_t{-1} : cell->expected;
    };
    // A column's top digit as it stands now: changed by an earlier borrow, or as written.
    auto topOf = [&](std::int16_t column) {
        const std::int16_t changed = borrowed(column);
        return changed >= 0 ? changed : std::max<std::int16_t>(entered(column, minuendRow), 0);
    };
    // Calling this again for a column replaces the value but keeps the cell's first place in the
    // order, since AppendToOrder ignores repeats.
    auto setBorrow = [this, borrowRow](std::int16_t column, std::int16_t value) {
        if (CWorkCell* cell = Cell(column, borrowRow)) {
            cell->expected = value;
            MarkAnswerCell(*cell, column, borrowRow, 0, 1);
        }
    };

    for (std::int16_t column = lastColumn; column >= 0; --column) {
        // A column blank in both rows ends the work; a blank in just one row counts as 0.
        if (entered(column, minuendRow) < 0 && entered(column, subtrahendRow) < 0) {
            break;
        }
        std::int16_t top = topOf(column);
        const std::int16_t bottom = std::max<std::int16_t>(entered(column, subtrahendRow), 0);
        if (top < bottom) {
            auto lender = static_cast<std::int16_t>(column - 1);
            // Passes over zeros, which have nothing to lend, and stops at the first column with a
            // digit above 0 or where the minuend ends.
            while (lender >= 0 && entered(lender, minuendRow) >= 0 && topOf(lender) == 0) {
                --lender;
            }
            if (lender < 0 || entered(lender, minuendRow) < 0) {
                // Nothing left to borrow from: the subtrahend is the larger, which no pad asks.
                return;
            }
            setBorrow(lender, topOf(lender));
            // Walks the borrowed ten back to the right: each column gives one and its neighbour
            // gains ten. In 502 - 38, column 0 goes from 5 to 4 and column 1 from 0 to 10, then
            // column 1 drops to 9 and column 2 rises from 2 to 12. The borrow cells thus join the
            // order from left to right, ahead of the result cell.
            for (std::int16_t k = lender; k < column; ++k) {
                setBorrow(k, static_cast<std::int16_t>(topOf(k) - 1));
                const auto right = static_cast<std::int16_t>(k + 1);
                setBorrow(right, static_cast<std::int16_t>(topOf(right) + 10));
            }
            // This local copy was read before the borrow and needs the ten as well.
            top = static_cast<std::int16_t>(top + 10);
        }
        SetCellFlagsAndExpected(column, resultRow, 0, static_cast<std::int16_t>(top - bottom));
        if (CWorkCell* result = Cell(column, resultRow)) {
            MarkAnswerCell(*result, column, resultRow, 1, 1);
        }
        // Now that the column is finished, its borrow cell gets its final value and fresh flags.
        // It joined the order during the borrow, so marking it again does not move it.
        const std::int16_t changed = borrowed(column);
        if (changed >= 0) {
            SetCellFlagsAndExpected(column, borrowRow, 0, changed);
            if (CWorkCell* cell = Cell(column, borrowRow)) {
                MarkAnswerCell(*cell, column, borrowRow, 0, 1);
            }
        }
    }
}

// Falls back to the raw key when TranslateKey gives 0. Digits and the check keys return what
// TypeDigit and CheckAnswer answer; all other keys return -1, even those that did something.
std::int16_t CWorkPad::OnChar(std::int16_t key) {
    const std::int16_t translated = TranslateKey(key, 0, 1);
    const std::int16_t c = translated != 0 ? translated : key;
    if (c >= '0' && c <= '9') {
        return TypeDigit(static_cast<std::int16_t>(c - '0'));
    }
    switch (c) {
    // A guided pad chooses the cell itself, so Tab does not move the selection there.
    case kKeyTab:
        if (!m_guided) {
            NextCell();
        }
        return -1;
    case kKeyCheck:
    case kKeyCheckAlt:
        return CheckAnswer();
    // Erasing leaves the selection where it is, so the next digit goes into the same cell.
    case kKeyBackspace:
    case kKeyDelete:
        if (CWorkCell* cell = Cell(m_currentColumn, m_currentRow)) {
            cell->entered = -1;
            Redraw();
        }
        return -1;
    default:
        return -1;
    }
}

// Keeps the grid's size but returns each cell to its default state, place and picture included, so
// rows must be laid out and rules added again before the next Redraw. Guided mode is switched off
// too.
void CWorkPad::Reset() {
    m_feedbackStage = kFeedbackNone;
    for (CWorkCell& cell : m_cells) {
        ClearCell(cell);
    }
    for (Rule& rule : m_rules) {
        Dispose(rule.anim);
    }
    m_rules.clear();
    m_order.clear();
    m_currentColumn = -1;
    m_currentRow = -1;
    m_currentStep = 0;
    m_stepCount = 0;
    m_checkCount = 0;
    m_secondCheckCount = 0;
    m_guided = false;
}

// Leaves the order and the current position as they are; only the cells' contents and sprites go.
void CWorkPad::ClearRow(std::int16_t row) {
    for (std::int16_t column = 0; column < m_columns; ++column) {
        if (CWorkCell* cell = Cell(column, row)) {
            ClearCell(*cell);
        }
    }
}

// Each character uses up one column, even one without a glyph: a space leaves its cell as it was.
// Characters that fall outside the grid are dropped. The text must not be null.
void CWorkPad::WriteText(std::int16_t column, std::int16_t row, const char* text) {
    for (; *text != '\0'; ++text, ++column) {
        const std::int16_t glyph = GlyphForChar(*text);
        CWorkCell* cell = Cell(column, row);
        if (glyph >= 0 && cell != nullptr) {
            cell->entered = glyph;
        }
    }
}

// Moves the selected flag from the old cell to the new one, so no more than one cell carries it
// through this path. A cell outside the grid or not open leaves the selection alone. Nothing is
// drawn here; SelectAndRedraw does both.
void CWorkPad::SelectCell(std::int16_t column, std::int16_t row) {
    CWorkCell* cell = Cell(column, row);
    if (cell == nullptr || !cell->IsOpen() || (column == m_currentColumn && row == m_currentRow)) {
        return;
    }
    if (CWorkCell* previous = Cell(m_currentColumn, m_currentRow)) {
        previous->flags = static_cast<std::int16_t>(previous->flags & ~kCellSelected);
    }
    cell->flags = static_cast<std::int16_t>(cell->flags | kCellSelected);
    m_currentColumn = column;
    m_currentRow = row;
}

void CWorkPad::ClearSelection() {
    if (CWorkCell* cell = Cell(m_currentColumn, m_currentRow)) {
        cell->flags = static_cast<std::int16_t>(cell->flags & ~kCellSelected);
    }
    m_currentColumn = -1;
    m_currentRow = -1;
}

// Looks for an open cell after the current one in the order, then wraps to the start. With order
// A, B, C and B selected, it tries C, A, B; if only B is open, B stays selected and the pad is
// just redrawn. When the current cell is not in the order, the search begins at its front.
void CWorkPad::NextCell() {
    if (m_order.empty()) {
        return;
    }
    const std::int32_t current = CellIndex(m_currentColumn, m_currentRow);
    const auto here = std::find(m_order.begin(), m_order.end(), current);
    auto isOpen = [this](std::int16_t index) { return m_cells[static_cast<std::size_t>(index)].IsOpen(); };
    auto found = m_order.end();
    if (current >= 0 && here != m_order.end()) {
        found = std::find_if(std::next(here), m_order.end(), isOpen);
    }
    if (found == m_order.end()) {
        found = std::find_if(m_order.begin(), m_order.end(), isOpen);
    }
    if (found != m_order.end()) {
        SelectAndRedraw(PosOfIndex(*found));
    }
}

// Returns 0 when a cell was selected, or -1 after clearing the selection when the order is empty.
std::int16_t CWorkPad::SelectFirstInOrder() {
    if (m_order.empty()) {
        ClearSelection();
        return -1;
    }
    const CellPos first = PosOfIndex(m_order.front());
    CWorkCell& cell = m_cells[static_cast<std::size_t>(m_order.front())];
    // Unlocking comes before the selection because SelectCell refuses a cell that is not open.
    cell.flags = static_cast<std::int16_t>((cell.flags | kCellAnswer) & ~kCellLocked);
    SelectAndRedraw(first);
    return 0;
}

// A cell enters the order once at most, and positions outside the grid are ignored.
void CWorkPad::AppendToOrder(std::int16_t column, std::int16_t row) {
    const std::int32_t index = CellIndex(column, row);
    if (index >= 0 && !InOrder(index)) {
        m_order.push_back(static_cast<std::int16_t>(index));
    }
}

// A cell already in the order keeps its place. When the cell to follow is not in the order, the
// new one goes last.
void CWorkPad::InsertInOrderAfter(std::int16_t column, std::int16_t row, std::int16_t afterColumn,
                                  std::int16_t afterRow) {
    const std::int32_t index = CellIndex(column, row);
    if (index < 0 || InOrder(index)) {
        return;
    }
    const std::int32_t after = CellIndex(afterColumn, afterRow);
    auto place = std::find(m_order.begin(), m_order.end(), after);
    if (after < 0 || place == m_order.end()) {
        m_order.push_back(static_cast<std::int16_t>(index));
    } else {
        m_order.insert(std::next(place), static_cast<std::int16_t>(index));
    }
}

// Gives kNoCell for the last cell of the order and for a cell that is not in it. Unlike NextCell
// it neither wraps nor checks that the cell is open.
CellPos CWorkPad::NextInOrder(std::int16_t column, std::int16_t row) const {
    const std::int32_t index = CellIndex(column, row);
    const auto here = std::find(m_order.begin(), m_order.end(), index);
    if (index < 0 || here == m_order.end() || std::next(here) == m_order.end()) {
        return kNoCell;
    }
    return PosOfIndex(*std::next(here));
}

// With nothing selected, the first cell of the order counts as the next one.
CellPos CWorkPad::NextAfterCurrent() const {
    if (CellIndex(m_currentColumn, m_currentRow) < 0) {
        return m_order.empty() ? kNoCell : PosOfIndex(m_order.front());
    }
    return NextInOrder(m_currentColumn, m_currentRow);
}

void CWorkPad::RemoveFirstFromOrder() {
    if (!m_order.empty()) {
        m_order.erase(m_order.begin());
    }
}

void CWorkPad::DropOpenCellsFromOrder() {
    // Runs from the back so that an erase shifts only entries already looked at.
    for (auto i = m_order.size(); i-- > 0;) {
        if (m_cells[static_cast<std::size_t>(m_order[i])].IsOpen()) {
            m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Searches the grid row by row from the top left, not in the filling order.
std::optional<CellPos> CWorkPad::FindFirstEmptyCell() const {
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i].IsOpen() && m_cells[i].entered < 0) {
            return PosOfIndex(static_cast<std::int32_t>(i));
        }
    }
    return std::nullopt;
}

// An empty open cell anywhere comes before a wrong one, even a wrong one nearer the top. No value
// means that every open cell is filled and every cell passes IsCorrect.
std::optional<CellPos> CWorkPad::FindFirstProblemCell() const {
    if (auto empty = FindFirstEmptyCell()) {
        return empty;
    }
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (!m_cells[i].IsCorrect()) {
            return PosOfIndex(static_cast<std::int32_t>(i));
        }
    }
    return std::nullopt;
}

std::int16_t CWorkPad::GetCellFlags(std::int16_t column, std::int16_t row) const {
    const CWorkCell* cell = Cell(column, row);
    return cell == nullptr ? std::int16_t{0} : cell->flags;
}

void CWorkPad::AddCellFlags(std::int16_t column, std::int16_t row, std::int16_t flags) {
    if (CWorkCell* cell = Cell(column, row)) {
        cell->AddFlags(flags);
    }
}

// Replaces all the flags, selection and marks included; AddCellFlags is the one that keeps them.
void CWorkPad::SetCellFlagsAndExpected(std::int16_t column, std::int16_t row, std::int16_t flags,
                                       std::int16_t expected) {
    if (CWorkCell* cell = Cell(column, row)) {
        cell->flags = flags;
        cell->expected = expected;
    }
}

void CWorkPad::SetEntered(std::int16_t column, std::int16_t row, std::int16_t entered) {
    if (CWorkCell* cell = Cell(column, row)) {
        cell->entered = entered;
    }
}

void CWorkPad::SetEnteredAndFlags(std::int16_t column, std::int16_t row, std::int16_t entered,
                                  std::int16_t flags) {
    if (CWorkCell* cell = Cell(column, row)) {
        cell->entered = entered;
        cell->flags = flags;
    }
}

std::int16_t CWorkPad::GetCurrentExpected() const {
    const CWorkCell* cell = Cell(m_currentColumn, m_currentRow);
    return cell == nullptr ? std::int16_t{-1} : cell->expected;
}

// In a grid 5 columns wide, column 2 of row 1 is index 7. The column needs its own check: column 5
// of row 0 would otherwise come out as column 0 of row 1. Everything outside the grid gives -1,
// which the Cell methods turn into null.
std::int32_t CWorkPad::CellIndex(std::int16_t column, std::int16_t row) const {
    if (column < 0 || row < 0 || column >= m_columns || row >= Rows()) {
        return -1;
    }
    return column + (row * m_columns);
}

// The pointer goes into m_cells, so it must not be kept across CreateGrid.
CWorkCell* CWorkPad::Cell(std::int16_t column, std::int16_t row) {
    const std::int32_t index = CellIndex(column, row);
    return index < 0 ? nullptr : &m_cells[static_cast<std::size_t>(index)];
}

const CWorkCell* CWorkPad::Cell(std::int16_t column, std::int16_t row) const {
    const std::int32_t index = CellIndex(column, row);
    return index < 0 ? nullptr : &m_cells[static_cast<std::size_t>(index)];
}

// The test for 0 columns keeps an empty grid from dividing by zero.
std::int16_t CWorkPad::Rows() const {
    return m_columns == 0 ? std::int16_t{0} : static_cast<std::int16_t>(m_cells.size() / static_cast<std::size_t>(m_columns));
}

// Undoes CellIndex: index 7 in 5 columns is column 2, row 1. The index must belong to an existing
// cell, which also ensures that m_columns is not 0.
CellPos CWorkPad::PosOfIndex(std::int32_t index) const {
    return {static_cast<std::int16_t>(index % m_columns), static_cast<std::int16_t>(index / m_columns)};
}

bool CWorkPad::InOrder(std::int32_t index) const {
    return std::find(m_order.begin(), m_order.end(), index) != m_order.end();
}

void CWorkPad::SelectAndRedraw(CellPos pos) {
    SelectCell(pos.column, pos.row);
    Redraw();
}

// Answers 1 when the sprite is one of the pad's boxes, even on a guided pad, where the click
// selects nothing. The null test matters because cells without a box hold a null boxAnim and would
// match.
std::int16_t CWorkPad::ClickCell(CZebAnim* anim) {
    if (anim == nullptr) {
        return 0;
    }
    const auto found = std::find_if(m_cells.begin(), m_cells.end(),
                                    [anim](const CWorkCell& cell) { return cell.boxAnim == anim; });
    if (found == m_cells.end()) {
        return 0;
    }
    if (!m_guided) {
        SelectAndRedraw(PosOfIndex(static_cast<std::int32_t>(found - m_cells.begin())));
    }
    return 1;
}

void CWorkPad::EnableDigitKeys() {
    if (m_keyPanel == nullptr) {
        return;
    }
    m_keyPanel->UnmarkAll(1);
    for (std::int16_t key = 0; key < kDigitKeys; ++key) {
        m_keyPanel->EnableRegion(key, 1);
    }
}

// Leaves one digit key open as a hint: all ten are closed and marked first, then the right one is
// opened and unmarked.
void CWorkPad::HintKey(std::int16_t digit) {
    // Closing every key for a value no key types would leave the child stuck.
    if (m_keyPanel == nullptr || digit < 0 || digit >= kDigitKeys) {
        return;
    }
    DisableKeys(0);
    m_keyPanel->EnableRegion(digit, 1);
    m_keyPanel->UnmarkRegion(digit, 1);
}

void CWorkPad::DisableKeys(std::int16_t redraw) {
    if (m_keyPanel == nullptr) {
        return;
    }
    for (std::int16_t key = 0; key < kDigitKeys; ++key) {
        m_keyPanel->EnableRegion(key, 0);
    }
    for (std::int16_t key = 0; key < kDigitKeys; ++key) {
        // The caller's redraw value goes only with the last key, and the other nine get 0, so one
        // call asks for at most one redraw.
        m_keyPanel->MarkRegion(key, key + 1 == kDigitKeys ? redraw : std::int16_t{0});
    }
}

void CWorkPad::Redraw() {
    for (CWorkCell& cell : m_cells) {
        DrawCell(cell);
    }
    for (const Rule& rule : m_rules) {
        ShowAt(rule.anim, rule.picture, rule.at.x, rule.at.y);
    }
    UpdateStage(0);
}

// Blanks the sprites without disposing them, so a later Redraw can show them again; the scan stops
// are removed, and DrawCell and DrawMark add them back.
void CWorkPad::Hide() {
    for (CWorkCell& cell : m_cells) {
        Unregister(cell);
        UnregisterMark(cell);
        for (CZebAnim* anim : {cell.digitAnim, cell.boxAnim, cell.markAnim}) {
            if (anim != nullptr) {
                kit::SwapAnimImage(anim, kNoImage);
            }
        }
    }
    for (const Rule& rule : m_rules) {
        kit::SwapAnimImage(rule.anim, kNoImage);
    }
}

void CWorkPad::LayoutRow(std::int16_t row, bool spaced) {
    LayOut(row, spaced, false);
}

void CWorkPad::LayoutSmallRow(std::int16_t row, bool spaced) {
    LayOut(row, spaced, true);
}

// Places a row under the one above it, so rows must be laid out from the top down. With the row
// above at y 100 and 30 high, this one starts at 131, or 134 when spaced. If the row above has no
// geometry yet, or there is none, it starts at the grid's origin.
void CWorkPad::LayOut(std::int16_t row, bool spaced, bool small) {
    if (row < 0 || row >= Rows()) {
        return;
    }
    auto y = m_originY;
    if (const CWorkCell* above = Cell(0, static_cast<std::int16_t>(row - 1)); above != nullptr && above->HasGeometry()) {
        y = static_cast<std::int16_t>(above->y + above->height + (spaced ? 4 : 1));
    }
    const std::int16_t box = small ? m_smallBox : m_largeBox;
    const std::int16_t height = PictureHeight(box);
    for (std::int16_t column = 0; column < m_columns; ++column) {
        CWorkCell& cell = *Cell(column, row);
        // Small rows use the large box's width as their step too, which keeps digits of both sizes
        // in the same columns.
        const auto x = static_cast<std::int16_t>(m_originX + (column * m_largeBoxWidth));
        if (cell.x != x || cell.y != y || cell.boxPicture != box) {
            // Sprites made for another place or size are made again at the next draw.
            DropSprites(cell);
        }
        cell.x = x;
        cell.y = y;
        cell.height = height;
        cell.width = small ? m_smallBoxWidth : m_largeBoxWidth;
        cell.inset = small ? std::int16_t{0} : m_largeBoxInset;
        cell.glyphPicture = small ? m_smallGlyphs : m_largeGlyphs;
        cell.glyphWidth = small ? m_smallGlyphWidth : m_largeGlyphWidth;
        cell.boxPicture = box;
    }
}

// The row must be laid out first, as the rule takes its place from the cells then and does not
// follow later layouts. It appears at the next Redraw.
void CWorkPad::AddRule(std::int16_t column, std::int16_t row, std::int16_t columnCount, std::int16_t picture) {
    const CWorkCell* first = Cell(column, row);
    const CWorkCell* last = Cell(static_cast<std::int16_t>(column + columnCount - 1), row);
    // A count of 0 would make last the cell to the left of first, which can exist, so the count is
    // tested by itself. Checking geometry on first is enough because LayOut fills a whole row at
    // once.
    if (first == nullptr || last == nullptr || columnCount < 1 || !first->HasGeometry()) {
        return;
    }
    Rule rule;
    rule.picture = picture;
    rule.at = Point16(first->x, static_cast<std::int16_t>(first->y + kRuleDy));
    rule.anim = NewPadAnim(rule.at.x, rule.at.y);
    // The clip ends where the last box's visible part ends, cutting a longer rule picture to the
    // width of the columns.
    const Rect16 clip(rule.at.x, rule.at.y, static_cast<std::int16_t>(last->x + m_largeBoxWidth - m_largeBoxInset),
                      static_cast<std::int16_t>(rule.at.y + PictureHeight(picture)));
    AnimSetClip(rule.anim, &clip);
    m_rules.push_back(rule);
}

void CWorkPad::BlinkBox(std::int16_t column, std::int16_t row) {
    if (const CWorkCell* cell = Cell(column, row)) {
        Blink(cell->boxAnim);
    }
}

void CWorkPad::BlinkDigit(std::int16_t column, std::int16_t row) {
    if (const CWorkCell* cell = Cell(column, row)) {
        Blink(cell->digitAnim);
    }
}

void CWorkPad::BlinkMark(std::int16_t column, std::int16_t row) {
    if (const CWorkCell* cell = Cell(column, row)) {
        Blink(cell->markAnim);
    }
}

void CWorkPad::Blink(CZebAnim* anim) {
    if (anim == nullptr) {
        return;
    }
    // Read before anything is queued, so the blink ends on the picture it began with.
    const std::int16_t image = AnimGetImage(anim);
    for (int i = 0; i < kBlinkTimes; ++i) {
        AnimQueueImage(anim, kNoImage);
        AnimPause(anim, kBlinkTicks);
        AnimQueueImage(anim, image);
        AnimPause(anim, kBlinkTicks);
    }
    // A last blank follows the three off-and-on rounds, so the picture goes off four times and the
    // pauses add up to 3 x 40 + 20 = 140 ticks.
    AnimQueueImage(anim, kNoImage);
    AnimPause(anim, kBlinkTicks);
    AnimShowImage(anim, image);
}

void CWorkPad::PlayPraise(bool wait) {
    PlaySoundId(static_cast<std::int16_t>(m_praise.Draw()));
    // Testing the engine in each round lets the wait end when the game shuts down during a clip.
    while (wait && IsEngineRunning() != 0 && IsSoundPlaying(-1) != 0) {
        WaitTicks(1);
    }
}

void CWorkPad::WaitAll() {
    // An animation that never ends (a looping idle scene) does not hold the wait up.
    while (IsEngineRunning() != 0 && (IsSoundPlaying(-1) != 0 || AnimIsDone(kAllAnims) == 0)) {
        WaitTicks(1);
    }
}

// A say procedure, when given, takes over completely, and any waiting is then up to it. Otherwise
// the clip plays here, and the call returns once its own channel is silent and the animations are
// done; sounds on other channels do not hold it up.
void CWorkPad::SayClip(const PadSayProc& say, std::int16_t clip) {
    if (say) {
        say(clip);
        return;
    }
    const std::int16_t channel = PlaySoundOnChannel(clip, 0);
    while (IsEngineRunning() != 0 && (IsSoundPlaying(channel) != 0 || AnimIsDone(kAllAnims) == 0)) {
        WaitTicks(1);
    }
}

// The sprites must go first, because the assignment wipes the pointers to them.
void CWorkPad::ClearCell(CWorkCell& cell) {
    DropSprites(cell);
    cell = CWorkCell{};
}

// The stops come out before the sprites are disposed, since RemoveSprite is given the sprite that
// was registered.
void CWorkPad::DropSprites(CWorkCell& cell) {
    Unregister(cell);
    UnregisterMark(cell);
    Dispose(cell.digitAnim);
    Dispose(cell.boxAnim);
    Dispose(cell.markAnim);
}

// Brings a cell's sprites into line with its state, making or disposing them as needed, so it can
// be called after any change. A cell that has not been laid out is skipped.
void CWorkPad::DrawCell(CWorkCell& cell) {
    if (!cell.HasGeometry()) {
        return;
    }
    bool made = false;
    if (cell.entered < 0) {
        Dispose(cell.digitAnim);
    } else {
        if (cell.digitAnim == nullptr) {
            cell.digitAnim = NewPadAnim(cell.x, cell.y);
            // The clip is a window one glyph wide, set only when the sprite is made; that is why
            // LayOut drops the sprites of a cell that moves.
            const auto left = static_cast<std::int16_t>(cell.x + kPadGlyphOffset);
            const Rect16 clip(left, static_cast<std::int16_t>(cell.y + kPadGlyphOffset),
                              static_cast<std::int16_t>(left + cell.glyphWidth),
                              static_cast<std::int16_t>(cell.y + cell.height));
            AnimSetClip(cell.digitAnim, &clip);
            made = true;
        }
        // The glyphs lie side by side in one picture, which slides left behind the window: for a 3
        // at 20 a glyph, it sits 60 left of the window's edge.
        ShowAt(cell.digitAnim, cell.glyphPicture,
               static_cast<std::int16_t>(cell.x + kPadGlyphOffset - (cell.entered * cell.glyphWidth)),
               static_cast<std::int16_t>(cell.y + kPadGlyphOffset));
    }

    // Without a box the digit still shows, but the box, the mark and their scan stops all go.
    if (!cell.HasBox()) {
        Unregister(cell);
        UnregisterMark(cell);
        Dispose(cell.boxAnim);
        Dispose(cell.markAnim);
        return;
    }
    const bool full = (cell.flags & kCellPoint) != 0;
    // A point cell shows the box's full width and other cells lose the inset on the right, so the
    // clip is set again only when the cell changes between the two.
    if (cell.boxAnim == nullptr || cell.boxClipFull != full) {
        if (cell.boxAnim == nullptr) {
            cell.boxAnim = NewPadAnim(cell.x, cell.y);
            made = true;
        }
        const Rect16 clip(cell.x, cell.y,
                          static_cast<std::int16_t>(cell.x + cell.width - (full ? 0 : cell.inset)),
                          static_cast<std::int16_t>(cell.y + cell.height));
        AnimSetClip(cell.boxAnim, &clip);
        cell.boxClipFull = full;
    }
    // Frame -1 puts the strip just right of the clip: nothing shows.
    const bool moved = ShowAt(cell.boxAnim, cell.boxPicture,
                              static_cast<std::int16_t>(cell.x - (cell.BoxFrame() * cell.width)), cell.y);
    if (cell.IsOpen()) {
        AnimSetClickable(cell.boxAnim, 1);
        if (moved) {
            // The stop's place is reckoned from the picture's place when it is added.
            Unregister(cell);
        }
        // Does nothing when the box is already registered at the same centre, so drawing
        // repeatedly adds no second stop.
        Register(cell);
    } else {
        AnimSetClickable(cell.boxAnim, 0);
        Unregister(cell);
    }
    // Only a newly made sprite can upset the stacking, so the digit is brought in front of its box
    // just then.
    if (made && cell.digitAnim != nullptr) {
        AnimPutInFront(cell.digitAnim, cell.boxAnim);
    }
    DrawMark(cell);
}

// A shown mark is clickable and has a scan stop. A hidden one keeps its sprite but loses picture,
// clicks and stop, and with neither flag the sprite is disposed.
void CWorkPad::DrawMark(CWorkCell& cell) {
    const bool shown = (cell.flags & kCellMarkShown) != 0;
    const bool hidden = (cell.flags & kCellMarkHidden) != 0;
    if (!shown && !hidden) {
        UnregisterMark(cell);
        Dispose(cell.markAnim);
        return;
    }
    if (cell.markAnim == nullptr) {
        cell.markAnim = AnimNew(static_cast<std::int16_t>(cell.x + kMarkDx), static_cast<std::int16_t>(cell.y + kMarkDy), kNoImage);
    }
    if (shown) {
        kit::SwapAnimImage(cell.markAnim, kPadMark);
        AnimSetClickable(cell.markAnim, 1);
        if (!cell.markRegistered && m_scanOrder != nullptr) {
            // Without a click point of its own the mark is ordered by its picture.
            m_scanOrder->AddSprite(cell.markAnim, kPadScanGroup, kNoClickPoint);
            cell.markRegistered = true;
        }
    } else {
        UnregisterMark(cell);
        kit::SwapAnimImage(cell.markAnim, kNoImage);
        AnimSetClickable(cell.markAnim, 0);
    }
}

// Uses the middle of the box as the click point: a box at (100, 60), 40 wide and 30 high, gives
// (120, 75). A stop registered at another point is taken out first.
void CWorkPad::Register(CWorkCell& cell) {
    const Point16 centre(static_cast<std::int16_t>(cell.x + (cell.width / 2)),
                         static_cast<std::int16_t>(cell.y + (cell.height / 2)));
    if (cell.registered && !(cell.scanPoint == centre)) {
        Unregister(cell);
    }
    if (cell.registered || m_scanOrder == nullptr || cell.boxAnim == nullptr) {
        return;
    }
    m_scanOrder->AddSprite(cell.boxAnim, kPadScanGroup, centre);
    // Kept because Unregister must pass the same point the stop was added with, even if the cell
    // has since been given a new place.
    cell.scanPoint = centre;
    cell.registered = true;
}

void CWorkPad::Unregister(CWorkCell& cell) {
    if (cell.registered && m_scanOrder != nullptr) {
        m_scanOrder->RemoveSprite(cell.boxAnim, kPadScanGroup, cell.scanPoint);
    }
    cell.registered = false;
}

// Marks are added with kNoClickPoint, so they are removed with it too. The call does nothing to a
// mark that is not registered.
void CWorkPad::UnregisterMark(CWorkCell& cell) {
    if (cell.markRegistered && m_scanOrder != nullptr) {
        m_scanOrder->RemoveSprite(cell.markAnim, kPadScanGroup, kNoClickPoint);
    }
    cell.markRegistered = false;
}
