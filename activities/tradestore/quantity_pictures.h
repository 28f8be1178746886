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
// Palette index of a block's frame, and the one (a badge's ground) left out where two badges
// are laid over each other.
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

// A new badge picture with count (0 to 999) written on it in the digit pictures, without
// leading zeros and centred; -1 when it cannot be made.
std::int16_t MakeBadge(std::int32_t count);

} // namespace quantity

// Program-made pictures that one animation shows in turn, standing at one stage point; they are
// freed with the sequence.
class CFrameSequence {
public:
    CFrameSequence() = default;
    CFrameSequence(const CFrameSequence&) = delete;
    CFrameSequence& operator=(const CFrameSequence&) = delete;
    CFrameSequence(CFrameSequence&& other) noexcept;
    CFrameSequence& operator=(CFrameSequence&& other) noexcept;
    ~CFrameSequence();

    // Takes picture (ignored when -1) into the sequence.
    void Add(std::int16_t picture);
    void FreeAll();

    const std::vector<std::int16_t>& Frames() const { return m_frames; }
    Point16 at{0, 0};

private:
    std::vector<std::int16_t> m_frames;
};

// The pictures an arrival or a departure plays: for a few items, frames of every item on its
// own straight path; for many, one heap picture that slides and frames of the items spreading
// out of it (or gathering into it).
struct ItemMotionFrames {
    CFrameSequence flight;
    CFrameSequence heap;
    // Where the heap starts and ends its slide (stage points of its top-left).
    Point16 heapFrom{0, 0};
    Point16 heapTo{0, 0};
};

// A quantity shown as items. The base draws nothing: its operations are empty.
class CQuantityPicture {
public:
    CQuantityPicture(const CQuantityPicture&) = delete;
    CQuantityPicture& operator=(const CQuantityPicture&) = delete;
    virtual ~CQuantityPicture();

    // Brings the items onto the stage from behind the foreground anim (null: from nowhere in
    // particular), then shows the laid-out picture. A click shows the end at once.
    virtual void Present();
    // Takes count items to the counter machine's hopper (division only). The machine is not
    // built yet, so no picture takes anything yet.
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

    // The frames Present plays (leaving: those Remove plays), drawn ahead of playing them.
    ItemMotionFrames RenderArrival() const;
    ItemMotionFrames RenderDeparture() const;

    std::int16_t Composite() const { return m_composite; }
    std::int16_t Width() const { return m_width; }
    std::int16_t Height() const { return m_height; }
    std::int16_t PerRow() const { return m_perRow; }
    std::int16_t Rows() const { return m_rows; }
    std::int16_t Overlap() const { return m_overlap; }
    std::int16_t RowGap() const { return m_rowGap; }
    std::int16_t GroupGap() const { return m_groupGap; }
    const std::vector<Point16>& Positions() const { return m_positions; }
    // Item k's top-left on the stage.
    Point16 StagePosition(std::int32_t k) const;

protected:
    // A grid whose layout the derived class makes (CRegroupGrid).
    CTensGrid(std::int16_t itemPicture, std::int32_t count, std::int16_t overlap,
              std::int16_t rowGap, std::int16_t groupGap);
    // Centres the laid-out picture in area and makes the empty anim there.
    void PlaceIn(const Rect16& area);
    // Draws items first to last (indices into the positions) into picture, whole strips of
    // ten where a row holds them.
    void DrawItems(std::int16_t picture, std::int32_t first, std::int32_t last) const;
    // A new composite picture with every item; -1 when it cannot be made.
    std::int16_t MakeComposite() const;
    void FreeComposite();
    // Shows picture on the anim, waits for it and frees the picture shown before.
    void ShowComposite(std::int16_t picture);
    // Plays the frames on new anims behind the foreground, clipped to the right of the keypad,
    // and then, arriving, shows composite; a click shows the end at once.
    void PlayMotion(const ItemMotionFrames& frames, bool arriving, std::int16_t composite);
    // A new anim with the heap, queued to slide from its start to its end with sound.
    CZebAnim* StartHeapSlide(const ItemMotionFrames& frames, std::int16_t sound) const;
    ItemMotionFrames RenderMotion(bool arriving) const;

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
    // Ticks before two blocks of tens or ones are joined.
    static constexpr std::int16_t kJoinPause = 30;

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
    // The number of things a block frames, which its badge shows; 0 when it frames none.
    std::int32_t BlockCount(int block) const { return m_blocks.at(block).Count(); }
    // The block's frame in the picture (the outer edge of its 3-pixel outline).
    Rect16 BlockFrame(int block) const { return FrameOf(m_blocks.at(block)); }

private:
    struct Block {
        CZebAnim* anim{nullptr};
        std::int16_t sprite{-1};
        // Rows counted from the top, columns from the left; r1 == r2 when nothing is marked.
        std::int16_t r1{0};
        std::int16_t r2{0};
        std::int16_t c1{0};
        std::int16_t c2{0};

        bool Marked() const { return r1 != r2 && c1 != c2; }
        std::int32_t Count() const { return (r2 - r1) * (c2 - c1); }
    };

    // The rectangle the items of rows r1..r2 and columns c1..c2 cover in the picture.
    Rect16 ItemsOf(std::int16_t r1, std::int16_t r2, std::int16_t c1, std::int16_t c2) const;
    // The outline around a block, margin outside its items.
    Rect16 FrameOf(const Block& block) const;
    // Draws the block's outline, or its items, into picture.
    void DrawFrame(std::int16_t picture, const Block& block) const;
    void DrawBlockItems(std::int16_t picture, const Block& block) const;
    // Disposes the block anims and frees their badges.
    void DropBlocks();
    // Where a badge picture stands to be centred on a block.
    Point16 BadgePlace(const Block& block, std::int16_t badge) const;

    // Frames rows r1 to r2 (from the top) and columns c1 to c2 and shows their count on block.
    void MarkBlock(std::int16_t r1, std::int16_t r2, std::int16_t c1, std::int16_t c2,
                   Block& block);
    // Joins second into first after pause ticks: one outline and one badge, the sum, over rows
    // r1..r2 and columns c1..c2, the two badges sliding together and blending into it. When
    // one of them has no badge the other's simply becomes the first's.
    void JoinBlocks(Block& first, Block& second, std::int16_t r1, std::int16_t r2,
                    std::int16_t c1, std::int16_t c2, std::int16_t pause);

    std::int16_t m_a{0};
    std::int16_t m_b{0};
    std::int16_t m_bigGap{0};
    std::int16_t m_margin{0};
    std::int16_t m_step{0};
    std::array<Block, 3> m_blocks{};
};
