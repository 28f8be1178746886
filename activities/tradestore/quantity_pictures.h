// Quantity pictures: a number shown as that many small item pictures (coins, shells, beads...)
// laid out so that its tens show at a glance. A tens grid lays the items in rows of ten, tens
// stacked upwards; a regroup grid shows a product a x b as a rows of b items, the tens rows and
// columns apart from the ones, and frames and counts its blocks step by step as the long
// multiplication adds up its partial products. Every item is drawn into one program-made
// picture, and every animation is rendered into a few frames before it plays.
#pragma once

#include "media/point16.h"

#include <array>
#include <cstdint>
#include <vector>

class CTensOnesCounter;
class CZebAnim;

namespace quantity {

// Module picture ids of the items: 15 small ones and 21 large ones.
inline constexpr std::int16_t kFirstSmallItem = 400;
inline constexpr std::int16_t kSmallItemCount = 15;
inline constexpr std::int16_t kFirstLargeItem = 425;
inline constexpr std::int16_t kLargeItemCount = 21;
// The number badge and the digits 0 to 9 written on it.
inline constexpr std::int16_t kBadgePicture = 389;
inline constexpr std::int16_t kFirstDigitPicture = 390;
// The two masks that blend two badges into one.
inline constexpr std::int16_t kFirstBlendMask = 222;
inline constexpr std::int16_t kSecondBlendMask = 223;
// Colour of a block's frame, and the colour left transparent where two badges are blended.
inline constexpr std::int32_t kFrameColour = 67;
inline constexpr std::int32_t kBlendKeyColour = 221;
inline constexpr std::int16_t kFrameThickness = 3;
// Sounds of items arriving, spreading out of their heap and leaving.
inline constexpr std::int16_t kArriveSound = 518;
inline constexpr std::int16_t kSpreadSound = 511;
inline constexpr std::int16_t kLeaveSound = 519;
// Items come from behind the keypad: everything moving is clipped to x >= kClipLeft.
inline constexpr std::int16_t kClipLeft = 217;
// The height of the scene's grid area, which decides how many rows of a tens grid fit.
inline constexpr std::int16_t kGridAreaHeight = 229;
// Up to this many items fly one by one; more arrive and leave as a heap.
inline constexpr std::int32_t kMostSingleItems = 50;
// The most items a heap or a flight draws; each stands for its share of the rest.
inline constexpr std::int32_t kMostHeapItems = 200;
// The largest quantities a picture is made for.
inline constexpr std::int32_t kMostTensGridItems = 420;
inline constexpr std::int16_t kMostRegroupRows = 29;
inline constexpr std::int16_t kMostRegroupColumns = 34;

// Where a tens grid's items go, relative to the picture's top-left.
struct TensGridLayout {
    std::int16_t perRow{10};
    std::int16_t rows{0};
    std::int16_t width{0};
    std::int16_t height{0};
    // Item k's top-left; the items of the bottom row first, left to right.
    std::vector<Point16> positions;
};

// Lays count items of width x height out in rows of ten (20, 30... when the rows would not fit
// the grid area), overlapping by overlap, with rowGap between rows and groupGap between groups
// of ten rows or columns. count is 0 to kMostTensGridItems; items are at least 1 x 1.
TensGridLayout LayOutTensGrid(std::int32_t count, std::int16_t width, std::int16_t height,
                              std::int16_t overlap, std::int16_t rowGap,
                              std::int16_t groupGap);

// Where a regroup grid's items go: rows x columns items, the bottom row first. The tens
// columns come in strips of ten and the ones columns stand apart on the right; the tens rows
// are stacked from the bottom and the ones rows stand apart at the top.
struct RegroupGridLayout {
    std::int16_t margin{0};
    std::int16_t bigGap{0};
    std::int16_t width{0};
    std::int16_t height{0};
    std::vector<Point16> positions;
};

// rows is 1 to kMostRegroupRows, columns 1 to kMostRegroupColumns.
RegroupGridLayout LayOutRegroupGrid(std::int16_t rows, std::int16_t columns, std::int16_t width,
                                    std::int16_t height, std::int16_t overlap,
                                    std::int16_t rowGap);

// Whether a regroup picture is made for a x b, and with which items: large ones with overlap 7
// up to 19 x 22, small ones with overlap 4 up to 29 x 34, none beyond.
enum class ItemSize : std::int8_t { kNone, kSmall, kLarge };
ItemSize RegroupItemSize(std::int16_t a, std::int16_t b);
ItemSize TensGridItemSize(std::int32_t count);
std::int16_t RegroupOverlap(ItemSize size);
std::int16_t TensGridOverlap(ItemSize size);

} // namespace quantity

// A quantity shown as items. The base draws nothing: its operations are empty.
class CQuantityPicture {
public:
    CQuantityPicture(const CQuantityPicture&) = delete;
    CQuantityPicture& operator=(const CQuantityPicture&) = delete;
    virtual ~CQuantityPicture();

    // Brings the items onto the stage from behind the foreground anim (null: from nowhere in
    // particular), then shows the laid-out picture. A click shows the end at once.
    virtual void Present();
    // Takes count items to the counter machine's hopper (division only).
    virtual void TakeToMachine(std::int32_t count, CTensOnesCounter& machine);
    // Sends the items back the way they came and leaves the picture empty.
    virtual void Remove();

    // The anim items go behind while they move; null puts them in front of everything.
    void SetForegroundAnim(CZebAnim* foreground) { m_foreground = foreground; }

    CZebAnim* Anim() const { return m_anim; }
    Point16 Origin() const { return {m_originX, m_originY}; }
    std::int32_t ItemCount() const { return m_itemCount; }
    std::int16_t ItemPicture() const { return m_itemPicture; }
    std::int16_t ItemWidth() const { return m_itemWidth; }
    std::int16_t ItemHeight() const { return m_itemHeight; }

protected:
    // Reads the item's size; the derived class makes the anim once it knows the origin.
    CQuantityPicture(std::int16_t itemPicture, std::int32_t itemCount);

    CZebAnim* m_anim{nullptr};
    std::int16_t m_originX{0};
    std::int16_t m_originY{0};
    std::int32_t m_itemCount{0};
    std::int16_t m_itemPicture{2};
    std::int16_t m_itemWidth{0};
    std::int16_t m_itemHeight{0};
    CZebAnim* m_foreground{nullptr};
};

// Items in rows of ten, tens stacked upwards, centred in an area of the stage.
class CTensGrid : public CQuantityPicture {
public:
    // count items of itemPicture, laid out and centred in area; nothing is shown yet.
    CTensGrid(const Rect16& area, std::int16_t itemPicture, std::int32_t count,
              std::int16_t overlap, std::int16_t rowGap, std::int16_t groupGap);
    ~CTensGrid() override;

    void Present() override;
    void Remove() override;
    // Draws every item into a new composite picture and shows it on the anim.
    virtual void Redraw();
    // Marks the picture's rectangle dirty.
    virtual void InvalidateArea();

    std::int16_t Composite() const { return m_composite; }
    std::int16_t Width() const { return m_width; }
    std::int16_t Height() const { return m_height; }
    std::int16_t PerRow() const { return m_perRow; }
    std::int16_t Rows() const { return m_rows; }
    std::int16_t Overlap() const { return m_overlap; }
    std::int16_t RowGap() const { return m_rowGap; }
    std::int16_t GroupGap() const { return m_groupGap; }
    const std::vector<Point16>& Positions() const { return m_positions; }

protected:
    // A grid whose layout the derived class makes (CRegroupGrid).
    CTensGrid(std::int16_t itemPicture, std::int32_t count, std::int16_t overlap,
              std::int16_t rowGap, std::int16_t groupGap);
    // Centres the laid-out picture in area and makes the empty anim there.
    void PlaceIn(const Rect16& area);
    // Draws items first to last (indices into the positions) into picture, whole strips of
    // ten where a row holds them.
    void DrawItems(std::int16_t picture, std::int32_t first, std::int32_t last) const;
    // A new composite with every item, freeing the one before; -1 when it cannot be made.
    std::int16_t MakeComposite();
    void FreeComposite();

    std::int16_t m_composite{-1};
    std::int16_t m_width{0};
    std::int16_t m_height{0};
    std::int16_t m_perRow{10};
    std::int16_t m_rows{0};
    std::int16_t m_overlap{0};
    std::int16_t m_rowGap{0};
    std::int16_t m_groupGap{0};
    std::int16_t m_laidOut{0};
    std::vector<Point16> m_positions;
};

// The product a x b as an array of a rows and b columns, regrouped into tens and ones.
class CRegroupGrid : public CTensGrid {
public:
    // The steps Regroup takes.
    static constexpr std::int16_t kFirstStep = 1;
    static constexpr std::int16_t kLastStep = 7;

    CRegroupGrid(const Rect16& area, std::int16_t itemPicture, std::int16_t a, std::int16_t b,
                 std::int16_t overlap, std::int16_t rowGap);
    ~CRegroupGrid() override;

    void Remove() override;
    void Redraw() override;

    // Frames, counts and joins the blocks of step 1 to 7; answers the step now shown. Other
    // steps change nothing.
    std::int16_t Regroup(std::int16_t step);

    std::int16_t Step() const { return m_step; }
    std::int16_t RowCount() const { return m_a; }
    std::int16_t ColumnCount() const { return m_b; }
    std::int16_t Margin() const { return m_margin; }
    std::int16_t BigGap() const { return m_bigGap; }
    // Block anims A, B and C (0 to 2) and the badge each shows (-1 for none).
    CZebAnim* BlockAnim(int block) const { return m_blocks.at(block).anim; }
    std::int16_t BlockSprite(int block) const { return m_blocks.at(block).sprite; }

private:
    struct Block {
        CZebAnim* anim{nullptr};
        std::int16_t sprite{-1};
        // Rows counted from the top, columns from the left; r1 == r2 when nothing is marked.
        std::int16_t r1{0};
        std::int16_t r2{0};
        std::int16_t c1{0};
        std::int16_t c2{0};
    };

    // Frames rows r1 to r2 (from the top) and columns c1 to c2 and shows their count on block.
    void MarkBlock(std::int16_t r1, std::int16_t r2, std::int16_t c1, std::int16_t c2,
                   Block& block);
    // Joins second into first: one frame and one badge over rows r1..r2, columns c1..c2.
    void JoinBlocks(Block& first, Block& second, std::int16_t step, std::int16_t r1,
                    std::int16_t r2, std::int16_t c1, std::int16_t c2, std::int16_t pause);

    std::int16_t m_a{0};
    std::int16_t m_b{0};
    std::int16_t m_bigGap{0};
    std::int16_t m_margin{0};
    std::int16_t m_step{0};
    std::array<Block, 3> m_blocks{};
};
