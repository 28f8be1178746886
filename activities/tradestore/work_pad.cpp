#include "activities/tradestore/work_pad.h"

#include "kit/translate_key.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>

namespace {

constexpr std::int16_t kKeyCheck = 13;
constexpr std::int16_t kKeyCheckAlt = 3;
constexpr std::int16_t kKeyTab = 9;
constexpr std::int16_t kKeyBackspace = 8;
constexpr std::int16_t kKeyDelete = 127;

constexpr std::int16_t kAnyMark = kCellMarkShown | kCellMarkHidden;

} // namespace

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

void CWorkCell::AddFlags(std::int16_t add) {
    if ((add & kAnyMark) != 0) {
        flags = static_cast<std::int16_t>(flags & ~kAnyMark);
    }
    flags = static_cast<std::int16_t>(flags | add);
}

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

CWorkPad::CWorkPad(std::int16_t largeGlyphs, std::int16_t largeGlyphWidth, std::int16_t smallGlyphs,
                   std::int16_t smallGlyphWidth, std::int16_t largeBox, std::int16_t largeBoxWidth,
                   std::int16_t largeBoxInset, std::int16_t smallBox, std::int16_t smallBoxWidth,
                   std::int16_t rulePicture, CHotspotPanel* keyPanel)
    : m_largeGlyphs(largeGlyphs), m_largeGlyphWidth(largeGlyphWidth), m_smallGlyphs(smallGlyphs),
      m_smallGlyphWidth(smallGlyphWidth), m_largeBox(largeBox), m_largeBoxWidth(largeBoxWidth),
      m_largeBoxInset(largeBoxInset), m_smallBox(smallBox), m_smallBoxWidth(smallBoxWidth),
      m_rulePicture(rulePicture), m_keyPanel(keyPanel) {
    m_praise.AddShorts(kPraiseClips, static_cast<std::int32_t>(std::size(kPraiseClips)));
}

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

void CWorkPad::CreateGrid(std::int16_t x, std::int16_t y, std::int16_t columns, std::int16_t rows) {
    m_originX = x;
    m_originY = y;
    m_columns = std::max<std::int16_t>(columns, 0);
    m_cells.assign(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(std::max<std::int16_t>(rows, 0)),
                   CWorkCell{});
    m_feedbackStage = kFeedbackNone;
}

void CWorkPad::SetProblem3(std::int32_t /*first*/, std::int32_t /*second*/, std::int32_t /*third*/,
                           std::int16_t /*flag*/) {}

void CWorkPad::SetFeedbackStage(std::int32_t stage) {
    if (stage == kFeedbackNone || stage >= m_feedbackStage) {
        m_feedbackStage = stage;
    }
}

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

void CWorkPad::MarkAnswerCell(CWorkCell& cell, std::int16_t column, std::int16_t row, std::int16_t /*kind*/,
                              std::int16_t /*extra*/) {
    cell.AddFlags(kCellAnswer);
    AppendToOrder(column, row);
}

void CWorkPad::AddWithCarry(std::int16_t carryRow, std::int16_t lastColumn, std::int16_t addendCount) {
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
        if (!anyAddend) {
            break;
        }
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
    if (carry != 0) {
        SetCellFlagsAndExpected(column, resultRow, 0, static_cast<std::int16_t>(carry));
        if (CWorkCell* result = Cell(column, resultRow)) {
            MarkAnswerCell(*result, column, resultRow, 1, 0);
        }
    }
}

void CWorkPad::SubtractWithBorrow(std::int16_t borrowRow, std::int16_t lastColumn) {
    const auto minuendRow = static_cast<std::int16_t>(borrowRow + 1);
    const auto subtrahendRow = static_cast<std::int16_t>(borrowRow + 2);
    const auto resultRow = static_cast<std::int16_t>(borrowRow + 3);
    auto entered = [this](std::int16_t column, std::int16_t row) {
        const CWorkCell* cell = Cell(column, row);
        return cell == nullptr ? std::int16_t{-1} : cell->entered;
    };
    auto borrowed = [this, borrowRow](std::int16_t column) {
        const CWorkCell* cell = Cell(column, borrowRow);
        return cell == nullptr ? std::int16_t{-1} : cell->expected;
    };
    // A column's top digit as it stands now: changed by an earlier borrow, or as written.
    auto topOf = [&](std::int16_t column) {
        const std::int16_t changed = borrowed(column);
        return changed >= 0 ? changed : std::max<std::int16_t>(entered(column, minuendRow), 0);
    };
    auto setBorrow = [this, borrowRow](std::int16_t column, std::int16_t value) {
        if (CWorkCell* cell = Cell(column, borrowRow)) {
            cell->expected = value;
            MarkAnswerCell(*cell, column, borrowRow, 0, 1);
        }
    };

    for (std::int16_t column = lastColumn; column >= 0; --column) {
        if (entered(column, minuendRow) < 0 && entered(column, subtrahendRow) < 0) {
            break;
        }
        std::int16_t top = topOf(column);
        const std::int16_t bottom = std::max<std::int16_t>(entered(column, subtrahendRow), 0);
        if (top < bottom) {
            auto lender = static_cast<std::int16_t>(column - 1);
            while (lender >= 0 && entered(lender, minuendRow) >= 0 && topOf(lender) == 0) {
                --lender;
            }
            if (lender < 0 || entered(lender, minuendRow) < 0) {
                // Nothing left to borrow from: the subtrahend is the larger, which no pad asks.
                return;
            }
            setBorrow(lender, topOf(lender));
            for (std::int16_t k = lender; k < column; ++k) {
                setBorrow(k, static_cast<std::int16_t>(topOf(k) - 1));
                const auto right = static_cast<std::int16_t>(k + 1);
                setBorrow(right, static_cast<std::int16_t>(topOf(right) + 10));
            }
            top = static_cast<std::int16_t>(top + 10);
        }
        SetCellFlagsAndExpected(column, resultRow, 0, static_cast<std::int16_t>(top - bottom));
        if (CWorkCell* result = Cell(column, resultRow)) {
            MarkAnswerCell(*result, column, resultRow, 1, 1);
        }
        const std::int16_t changed = borrowed(column);
        if (changed >= 0) {
            SetCellFlagsAndExpected(column, borrowRow, 0, changed);
            if (CWorkCell* cell = Cell(column, borrowRow)) {
                MarkAnswerCell(*cell, column, borrowRow, 0, 1);
            }
        }
    }
}

std::int16_t CWorkPad::OnChar(std::int16_t key) {
    const std::int16_t translated = TranslateKey(key, 0, 1);
    const std::int16_t c = translated != 0 ? translated : key;
    if (c >= '0' && c <= '9') {
        return TypeDigit(static_cast<std::int16_t>(c - '0'));
    }
    switch (c) {
    case kKeyTab:
        if (!m_guided) {
            NextCell();
        }
        return -1;
    case kKeyCheck:
    case kKeyCheckAlt:
        return CheckAnswer();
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

void CWorkPad::Reset() {
    m_feedbackStage = kFeedbackNone;
    for (CWorkCell& cell : m_cells) {
        cell.Clear();
    }
    m_order.clear();
    m_currentColumn = -1;
    m_currentRow = -1;
    m_currentStep = 0;
    m_stepCount = 0;
    m_checkCount = 0;
    m_secondCheckCount = 0;
    m_guided = false;
}

void CWorkPad::ClearRow(std::int16_t row) {
    for (std::int16_t column = 0; column < m_columns; ++column) {
        if (CWorkCell* cell = Cell(column, row)) {
            cell->Clear();
        }
    }
}

void CWorkPad::WriteText(std::int16_t column, std::int16_t row, const char* text) {
    for (; *text != '\0'; ++text, ++column) {
        const std::int16_t glyph = GlyphForChar(*text);
        CWorkCell* cell = Cell(column, row);
        if (glyph >= 0 && cell != nullptr) {
            cell->entered = glyph;
        }
    }
}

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

std::int16_t CWorkPad::SelectFirstInOrder() {
    if (m_order.empty()) {
        ClearSelection();
        return -1;
    }
    const CellPos first = PosOfIndex(m_order.front());
    CWorkCell& cell = m_cells[static_cast<std::size_t>(m_order.front())];
    cell.flags = static_cast<std::int16_t>((cell.flags | kCellAnswer) & ~kCellLocked);
    SelectAndRedraw(first);
    return 0;
}

void CWorkPad::AppendToOrder(std::int16_t column, std::int16_t row) {
    const std::int32_t index = CellIndex(column, row);
    if (index >= 0 && !InOrder(index)) {
        m_order.push_back(static_cast<std::int16_t>(index));
    }
}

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

CellPos CWorkPad::NextInOrder(std::int16_t column, std::int16_t row) const {
    const std::int32_t index = CellIndex(column, row);
    const auto here = std::find(m_order.begin(), m_order.end(), index);
    if (index < 0 || here == m_order.end() || std::next(here) == m_order.end()) {
        return kNoCell;
    }
    return PosOfIndex(*std::next(here));
}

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
    for (auto i = m_order.size(); i-- > 0;) {
        if (m_cells[static_cast<std::size_t>(m_order[i])].IsOpen()) {
            m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

std::optional<CellPos> CWorkPad::FindFirstEmptyCell() const {
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        if (m_cells[i].IsOpen() && m_cells[i].entered < 0) {
            return PosOfIndex(static_cast<std::int32_t>(i));
        }
    }
    return std::nullopt;
}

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

std::int32_t CWorkPad::CellIndex(std::int16_t column, std::int16_t row) const {
    if (column < 0 || row < 0 || column >= m_columns || row >= Rows()) {
        return -1;
    }
    return column + (row * m_columns);
}

CWorkCell* CWorkPad::Cell(std::int16_t column, std::int16_t row) {
    const std::int32_t index = CellIndex(column, row);
    return index < 0 ? nullptr : &m_cells[static_cast<std::size_t>(index)];
}

const CWorkCell* CWorkPad::Cell(std::int16_t column, std::int16_t row) const {
    const std::int32_t index = CellIndex(column, row);
    return index < 0 ? nullptr : &m_cells[static_cast<std::size_t>(index)];
}

std::int16_t CWorkPad::Rows() const {
    return m_columns == 0 ? std::int16_t{0} : static_cast<std::int16_t>(m_cells.size() / static_cast<std::size_t>(m_columns));
}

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
