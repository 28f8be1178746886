// CWorkPad: the worksheet the trading activity and the store write column arithmetic on. A grid
// of digit cells holds the problem written out in columns; the pad knows the value each answer
// cell expects, the order in which the child fills them (the entry order), moves the selection
// as digits are typed, fills in the carries and borrows of a column sum or difference, and keeps
// the feedback stage that only rises while one problem lasts. The variants (one-line pads, long
// multiplication, grids) write their problems into the grid and judge them.
//
// Cells are addressed by (column, row), column 0 the leftmost, row 0 the top. A cell outside the
// grid is refused everywhere: readers answer "none" (-1 or an empty flag set) and writers change
// nothing, so a problem that does not fit can never write past the grid.
#pragma once

#include "kit/shuffle_bag.h"
#include "media/image_numbers.h"
#include "media/point16.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class CHotSpotOrder;
class CHotspotPanel;
class CZebAnim;

// Cell flags.
inline constexpr std::int16_t kCellAnswer = 0x0001;      // the child fills it; Tab visits it; checks judge it
inline constexpr std::int16_t kCellSelected = 0x0002;    // the current cell
inline constexpr std::int16_t kCellHighlighted = 0x0004; // guided mode: fill this one now
inline constexpr std::int16_t kCellPoint = 0x0008;       // full-width box; left of a decimal point
inline constexpr std::int16_t kCellCrossed = 0x0010;     // a given digit crossed out
inline constexpr std::int16_t kCellLocked = 0x0080;      // an answer cell closed for now
inline constexpr std::int16_t kCellMarkShown = 0x0100;   // carries a clickable mark
inline constexpr std::int16_t kCellMarkHidden = 0x0200;  // carries a mark that shows nothing

// Glyph codes of the large strip beyond the digits 0 to 9.
inline constexpr std::int16_t kGlyphTimes = 10;
inline constexpr std::int16_t kGlyphMinus = 11;
inline constexpr std::int16_t kGlyphPlus = 12;
inline constexpr std::int16_t kGlyphDollar = 13;
inline constexpr std::int16_t kGlyphRemainder = 14;
inline constexpr std::int16_t kGlyphDivide = 15;
inline constexpr std::int16_t kGlyphEquals = 16;

// The glyph code WriteText uses for a character, or -1 when it has none.
std::int16_t GlyphForChar(char c);

// Feedback stages: 0 none yet, then each further stage of help.
inline constexpr std::int32_t kFeedbackNone = 0;
inline constexpr std::int32_t kFeedbackFirst = 300;
inline constexpr std::int32_t kFeedbackSecond = 301;
inline constexpr std::int32_t kFeedbackLast = 302;

// The clips the pads speak.
inline constexpr std::int16_t kPadClipCarryComesIn = 300;
inline constexpr std::int16_t kPadClipAddDigits = 301;
inline constexpr std::int16_t kPadClipShowMe = 303;
inline constexpr std::int16_t kPadClipAddTheCarry = 336;
inline constexpr std::int16_t kPadClipMultiplyDigits = 337;
inline constexpr std::int16_t kPadClipEmptyBox = 344;
inline constexpr std::int16_t kPadClipHigher = 345;
inline constexpr std::int16_t kPadClipLower = 346;
inline constexpr std::int16_t kPadClipWriteItHere = 349;
inline constexpr std::int16_t kPadClipNotRight = 914;
inline constexpr std::int16_t kPadClipPressCheck = 920;

// The praise clips, in the order the bag is filled.
inline constexpr std::int16_t kPraiseClips[] = {903, 900, 901, 905, 902, 906, 904};

// What TypeDigit answers: the key was taken (the pad does not judge on a digit).
inline constexpr std::int16_t kDigitTaken = -2;

// The pictures every pad draws with, ids of the module that shows it.
inline constexpr std::int16_t kPadLargeBox = 730;
inline constexpr std::int16_t kPadLargeGlyphs = 731;
inline constexpr std::int16_t kPadSmallBox = 732;
inline constexpr std::int16_t kPadSmallGlyphs = 733;
inline constexpr std::int16_t kPadRule = 734;
inline constexpr std::int16_t kPadBracket = 735;
inline constexpr std::int16_t kPadMark = 736;
inline constexpr std::int16_t kPadLargeBoxWidth = 16;
inline constexpr std::int16_t kPadLargeBoxInset = 3;
inline constexpr std::int16_t kPadLargeGlyphWidth = 9;
inline constexpr std::int16_t kPadSmallBoxWidth = 12;
inline constexpr std::int16_t kPadSmallGlyphWidth = 8;
// Where a glyph sits inside its box.
inline constexpr std::int16_t kPadGlyphOffset = 2;
// The scanning group of the boxes and marks.
inline constexpr std::int32_t kPadScanGroup = 5;

// The owner's hooks of the pads that talk and report: say(clip) speaks a clip for the pad (with
// the host's lip-sync) and returns when it is said; notify(code) reports progress.
using PadSayProc = std::function<void(std::int16_t clip)>;
using PadNotifyProc = std::function<void(std::int16_t code)>;

// One cell of the grid. A new cell has no flags, and entered, expected and its geometry -1.
struct CWorkCell {
    std::int16_t flags{0};
    std::int16_t entered{-1};  // glyph shown, -1 = empty (0-9 digits, larger values other glyphs)
    std::int16_t expected{-1}; // value the child must enter, -1 = none
    std::int16_t x{-1};
    std::int16_t y{-1};
    std::int16_t height{-1};
    std::int16_t width{-1};
    std::int16_t inset{0};
    std::int16_t glyphPicture{-1};
    std::int16_t glyphWidth{0};
    std::int16_t boxPicture{-1};
    // The stage objects, made on first draw and disposed by the pad.
    CZebAnim* digitAnim{nullptr};
    CZebAnim* boxAnim{nullptr};
    CZebAnim* markAnim{nullptr};
    // Where the box is a scanning stop (its centre when registered), and whether it is one.
    Point16 scanPoint{-1000, -1000};
    bool registered{false};
    bool markRegistered{false};
    // Whether the box's clip takes in the inset (the point flag, when the clip was set).
    bool boxClipFull{false};

    // Adds flags; adding either mark flag first clears both.
    void AddFlags(std::int16_t add);
    // Whether a row layout has given the cell its place.
    bool HasGeometry() const { return height >= 0; }

    bool IsAnswer() const { return (flags & kCellAnswer) != 0; }
    bool IsLocked() const { return (flags & kCellLocked) != 0; }
    // An answer cell the child can fill now.
    bool IsOpen() const { return IsAnswer() && !IsLocked(); }
    // Right when it is not judged (not an answer cell, or locked) or holds what it expects.
    bool IsCorrect() const { return !IsOpen() || entered == expected; }
    // The frame of the box strip the cell shows: 0 open, 1 selected, 2 locked, 3 crossed,
    // 4 point, 5 highlighted, 6 selected and highlighted; -1 shows nothing of the strip. A cell
    // without flags has no box at all (HasBox).
    std::int16_t BoxFrame() const;
    bool HasBox() const { return flags != 0; }
};

// A cell's place in the grid.
struct CellPos {
    std::int16_t column{-1};
    std::int16_t row{-1};
    bool operator==(const CellPos&) const = default;
};
inline constexpr CellPos kNoCell{-1, -1};

class CWorkPad {
public:
    // Every variant passes the same strips: large glyphs 731 (9 pixels), small glyphs 733
    // (8 pixels), large box 730 (16 pixels, inset 3), small box 732 (12 pixels), rule 734.
    // The key panel and the scanning order (either may be null) are not owned; the open boxes
    // and shown marks are stops of the order's group 5 while drawn.
    CWorkPad(std::int16_t largeGlyphs, std::int16_t largeGlyphWidth, std::int16_t smallGlyphs,
             std::int16_t smallGlyphWidth, std::int16_t largeBox, std::int16_t largeBoxWidth,
             std::int16_t largeBoxInset, std::int16_t smallBox, std::int16_t smallBoxWidth,
             std::int16_t rulePicture, CHotspotPanel* keyPanel, CHotSpotOrder* scanOrder = nullptr);
    CWorkPad(const CWorkPad&) = delete;
    CWorkPad& operator=(const CWorkPad&) = delete;
    // Removes every stage object of the pad and takes its stops out of the scanning order.
    virtual ~CWorkPad();

    // With a current cell: it shows the digit, and outside guided mode the selection moves on
    // (NextCell). Answers kDigitTaken.
    virtual std::int16_t TypeDigit(std::int16_t digit);
    // Judges the answer; each variant gives its own result codes.
    virtual std::int16_t CheckAnswer() = 0;
    // Stores the origin and the column count, makes columns x rows new cells, stage 0.
    virtual void CreateGrid(std::int16_t x, std::int16_t y, std::int16_t columns, std::int16_t rows);
    // The variants with a guided step machine prepare the next step here.
    virtual void OnStep() = 0;
    virtual std::int16_t GetStepCount() const { return m_stepCount; }
    // Only the three-addend grid takes three operands.
    virtual void SetProblem3(std::int32_t first, std::int32_t second, std::int32_t third,
                             std::int16_t flag);
    // Writes the problem into the grid, computes the expected cells and the entry order and
    // selects the first cell. Starts with Reset, so a pad can take a new problem at any time.
    virtual void SetProblem(std::int32_t a, std::int32_t b, std::int16_t flag) = 0;
    // 0 resets the stage; any other value is kept only when it is not below the current one.
    virtual void SetFeedbackStage(std::int32_t stage);
    // 0 -> 300 -> 301 -> 302, which stays; answers the stage before the step.
    virtual std::int32_t NextFeedbackStage();
    virtual std::int32_t GetFeedbackStage() const { return m_feedbackStage; }
    // Makes the cell an answer cell and appends it to the entry order (once). kind and extra
    // are for the variants that treat some cells apart.
    virtual void MarkAnswerCell(CWorkCell& cell, std::int16_t column, std::int16_t row,
                                std::int16_t kind, std::int16_t extra);
    // The expected cells of a column difference: borrow row, then minuend, subtrahend and result
    // rows, from lastColumn leftwards.
    virtual void SubtractWithBorrow(std::int16_t borrowRow, std::int16_t lastColumn);
    // The expected cells of a column sum: carry row, addendCount addend rows and the result row,
    // from lastColumn leftwards; a last carry goes into the result row, with no carry cell.
    virtual void AddWithCarry(std::int16_t carryRow, std::int16_t lastColumn, std::int16_t addendCount);

    // A click on anim: 0 when it is no box of the pad; 1 otherwise, and outside guided mode the
    // cell is selected and the pad redrawn.
    virtual std::int16_t ClickCell(CZebAnim* anim);
    // The key panel's digit keys 0 to 9 opened and uncovered.
    virtual void EnableDigitKeys();
    // Only the key of digit stays open and uncovered; a value outside 0 to 9 has no key and
    // leaves the keys as they are.
    virtual void HintKey(std::int16_t digit);
    // Every digit key closed and covered.
    virtual void DisableKeys(std::int16_t redraw);

    // Draws every cell and rule, then shows the changes.
    void Redraw();
    // Shows nothing of the pad (digits, boxes, marks, rules) and takes its stops out of the
    // scanning order; nothing is freed, and Redraw brings it all back.
    void Hide();
    // Gives every cell of the row its place and the large (or small) pictures: rows are stacked
    // 1 pixel apart, 4 when spaced; the columns are the large box's width apart.
    void LayoutRow(std::int16_t row, bool spaced);
    void LayoutSmallRow(std::int16_t row, bool spaced);
    // A bar (picture) over the row from column across columnCount columns, shown at Redraw.
    void AddRule(std::int16_t column, std::int16_t row, std::int16_t columnCount, std::int16_t picture);
    // Blinks the cell's box, digit or mark: off and on four times, 20 ticks each.
    void BlinkBox(std::int16_t column, std::int16_t row);
    void BlinkDigit(std::int16_t column, std::int16_t row);
    void BlinkMark(std::int16_t column, std::int16_t row);
    // Plays the next praise clip; with wait, until no sound plays.
    void PlayPraise(bool wait);
    // Until no sound plays and every animation that ends has ended.
    static void WaitAll();
    // Speaks clip through say when given; otherwise plays it on channel 0 and waits for it and
    // every animation to end.
    static void SayClip(const PadSayProc& say, std::int16_t clip);

    // A key from the Key callback (a virtual-key code, translated first): digits type, Tab moves
    // on (not in guided mode), Enter or 3 checks, Backspace or Delete empties the current cell.
    // Answers TypeDigit's or CheckAnswer's result, else -1.
    std::int16_t OnChar(std::int16_t key);

    // Back to an empty grid: stage 0, every cell cleared, no rules, empty entry order, no current
    // cell, step, step count and check counts 0.
    void Reset();
    void ClearRow(std::int16_t row);
    // Writes text into consecutive cells of a row as entered glyphs; a character without a glyph
    // leaves its cell untouched but still takes a column. Cells past the grid are not written.
    void WriteText(std::int16_t column, std::int16_t row, const char* text);

    // Makes an open answer cell current; anything else is ignored. Does not redraw.
    void SelectCell(std::int16_t column, std::int16_t row);
    void ClearSelection();
    // Selects the next open cell of the entry order after the current one, wrapping to the first.
    void NextCell();
    // Opens and selects the first cell of the entry order; -1 (and no current cell) when empty.
    std::int16_t SelectFirstInOrder();

    // Entry order operations; a cell stands in the order at most once.
    void AppendToOrder(std::int16_t column, std::int16_t row);
    void InsertInOrderAfter(std::int16_t column, std::int16_t row, std::int16_t afterColumn,
                            std::int16_t afterRow);
    CellPos NextInOrder(std::int16_t column, std::int16_t row) const;
    CellPos NextAfterCurrent() const;
    void RemoveFirstFromOrder();
    void DropOpenCellsFromOrder();

    // The first open answer cell (row by row from the top left) that is empty.
    std::optional<CellPos> FindFirstEmptyCell() const;
    // The first empty open cell, else the first cell that is not right.
    std::optional<CellPos> FindFirstProblemCell() const;

    // One cell's fields; cells outside the grid read as empty and ignore writes.
    std::int16_t GetCellFlags(std::int16_t column, std::int16_t row) const;
    void AddCellFlags(std::int16_t column, std::int16_t row, std::int16_t flags);
    void SetCellFlagsAndExpected(std::int16_t column, std::int16_t row, std::int16_t flags,
                                 std::int16_t expected);
    void SetEntered(std::int16_t column, std::int16_t row, std::int16_t entered);
    void SetEnteredAndFlags(std::int16_t column, std::int16_t row, std::int16_t entered,
                            std::int16_t flags);
    // The expected value of the current cell, -1 when there is none.
    std::int16_t GetCurrentExpected() const;

    // Index of (column, row) in the cell array, -1 when it lies outside the grid.
    std::int32_t CellIndex(std::int16_t column, std::int16_t row) const;
    // The cell, or null outside the grid.
    CWorkCell* Cell(std::int16_t column, std::int16_t row);
    const CWorkCell* Cell(std::int16_t column, std::int16_t row) const;

    std::int16_t Columns() const { return m_columns; }
    std::int16_t Rows() const;
    CellPos Current() const { return {m_currentColumn, m_currentRow}; }
    const std::vector<std::int16_t>& EntryOrder() const { return m_order; }
    bool IsGuided() const { return m_guided; }
    CHotspotPanel* KeyPanel() const { return m_keyPanel; }
    CHotSpotOrder* ScanOrder() const { return m_scanOrder; }
    std::int16_t CurrentStep() const { return m_currentStep; }
    std::int16_t CheckCount() const { return m_checkCount; }

protected:
    CellPos PosOfIndex(std::int32_t index) const;
    bool InOrder(std::int32_t index) const;
    // Selects the cell and redraws the pad.
    void SelectAndRedraw(CellPos pos);
    // Clears the cell as a new one, disposing its stage objects and their scanning stops.
    void ClearCell(CWorkCell& cell);
    // Disposes the cell's stage objects (and their stops); the cell's values stay.
    void DropSprites(CWorkCell& cell);
    void DrawCell(CWorkCell& cell);
    void DrawMark(CWorkCell& cell);
    void Register(CWorkCell& cell);
    void Unregister(CWorkCell& cell);
    void UnregisterMark(CWorkCell& cell);
    void LayOut(std::int16_t row, bool spaced, bool small);
    static void Blink(CZebAnim* anim);

    struct Rule {
        CZebAnim* anim{nullptr};
        std::int16_t picture{-1};
        Point16 at{0, 0};
    };

    std::vector<CWorkCell> m_cells;
    std::int16_t m_columns{0};
    std::int16_t m_currentStep{0};
    std::int16_t m_stepCount{0};
    std::int16_t m_checkCount{0};
    std::int16_t m_secondCheckCount{0};
    CShuffleBag m_praise;
    std::int16_t m_originX{0};
    std::int16_t m_originY{0};
    std::int16_t m_currentColumn{-1};
    std::int16_t m_currentRow{-1};
    std::int16_t m_largeGlyphs;
    std::int16_t m_largeGlyphWidth;
    std::int16_t m_smallGlyphs;
    std::int16_t m_smallGlyphWidth;
    std::int16_t m_largeBox;
    std::int16_t m_largeBoxWidth;
    std::int16_t m_largeBoxInset;
    std::int16_t m_smallBox;
    std::int16_t m_smallBoxWidth;
    std::int16_t m_rulePicture;
    std::vector<std::int16_t> m_order;
    std::int32_t m_feedbackStage{kFeedbackNone};
    CHotspotPanel* m_keyPanel;
    CHotSpotOrder* m_scanOrder;
    std::vector<Rule> m_rules;
    bool m_guided{false};
};
