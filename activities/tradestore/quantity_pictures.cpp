/*
 * Draws a quantity as a grid of overlapping items grouped in tens, animates its coming and going,
 * and splits a product's grid into counted blocks. Layout functions first compute item positions
 * relative to the grid; the grid then draws them into one composite picture, which its anim shows.
 * Arrival and departure frames are rendered completely before PlayMotion plays them, and a click
 * cuts the playing short. Regroup is called step by step to frame blocks on the composite, give
 * them number badges and join them. Pictures are owned by number, with a negative number for none,
 * and an anim must stop showing a picture before it is freed.
 */
#include "activities/tradestore/quantity_pictures.h"

#include "engine/game_calls.h"
#include "kit/anim_waits.h"
#include "kit/drawing.h"
#include "kit/motion_path.h"
#include "kit/random.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace {

constexpr std::int16_t kItemsPerGroup = 10;

std::int16_t I16(std::int32_t v) {
    return static_cast<std::int16_t>(v);
}

} // namespace

namespace quantity {

// Positions start at the bottom left and run along the row, then upwards, so an incomplete row is
// the top one. They are relative to the grid's own corner, not to the stage.
TensGridLayout LayOutTensGrid(std::int32_t count, std::int16_t width, std::int16_t height,
                              std::int16_t overlap, std::int16_t rowGap,
                              std::int16_t groupGap) {
    assert(count >= 0 && count <= kMostTensGridItems && width > 0 && height > 0);
    TensGridLayout layout;
    // Rows that fit below the first: a row of items taller than the area fits none.
    const std::int32_t fit = std::max(0, (kGridAreaHeight - height) / (height + rowGap));
    std::int32_t perRow = kItemsPerGroup;
    std::int32_t rows = (count + perRow - 1) / perRow;
    // Rows grow by whole tens until the grid is low enough. With 45 items and room for 4 rows, 10
    // a row needs 5 rows, so 20 a row are taken, in 3 rows. The loop ends because a long enough
    // row holds every item.
    while (rows > fit + 1) {
        perRow += kItemsPerGroup;
        rows = (count + perRow - 1) / perRow;
    }
    layout.perRow = I16(perRow);
    layout.rows = I16(rows);

    // Ten items share nine overlaps: at width 20 and overlap 6 a group is 200 - 54 = 146 wide.
    const std::int32_t group = kItemsPerGroup * width - (kItemsPerGroup - 1) * overlap;
    layout.width = I16(group + (group + groupGap) * (perRow / kItemsPerGroup - 1));
    // A count of 0 gives no rows, and the max keeps the height at one item instead of letting it
    // shrink below that.
    std::int32_t fullHeight = height + (height + rowGap) * std::max(0, rows - 1);
    if (rows > kItemsPerGroup) {
        fullHeight += (groupGap - rowGap) * (rows / kItemsPerGroup);
    }
    layout.height = I16(fullHeight);

    layout.positions.reserve(static_cast<std::size_t>(count));
    std::int32_t y = fullHeight - height;
    for (std::int32_t row = 0; row < rows; ++row) {
        std::int32_t x = 0;
        for (std::int32_t column = 0; column < perRow; ++column) {
            if (row * perRow + column < count) {
                layout.positions.emplace_back(I16(x), I16(y));
            }
            // The tenth item of a group is followed by a full width and the group gap. With width
            // 20, overlap 6 and gap 8 the columns stand at 0, 14 and so on to 126, then at 154.
            x += (column + 1) % kItemsPerGroup == 0 ? width + groupGap : width - overlap;
        }
        y -= (row + 1) % kItemsPerGroup == 0 ? height + groupGap : height + rowGap;
    }
    return layout;
}

RegroupGridLayout LayOutRegroupGrid(std::int16_t rows, std::int16_t columns, std::int16_t width,
                                    std::int16_t height, std::int16_t overlap,
                                    std::int16_t rowGap) {
    assert(rows > 0 && rows <= kMostRegroupRows && columns > 0 &&
           columns <= kMostRegroupColumns && width > 0 && height > 0);
    RegroupGridLayout layout;
    layout.margin = I16(rowGap + 3);
    // The big gap is two margins and a row gap, so the frames of two neighbouring blocks, each a
    // margin outside its items, still stand a row gap apart. A row gap of 2 gives margin 5 and big
    // gap 12.
    layout.bigGap = I16(3 * rowGap + 6);
    const std::int32_t margin = layout.margin;
    const std::int32_t bigGap = layout.bigGap;

    const std::int32_t strip = kItemsPerGroup * width - (kItemsPerGroup - 1) * overlap;
    const std::int32_t strips = columns / kItemsPerGroup;
    const std::int32_t onesColumns = columns % kItemsPerGroup;
    // The width must agree with the pitches used below. For 23 columns of width 20, overlap 7 and
    // row gap 2: margins 10, two strips of 137 with a gap of 2 between them, a big gap of 12 and
    // ones columns of 46 make 344.
    std::int32_t fullWidth = 2 * margin;
    if (strips > 0) {
        fullWidth += strips * strip + (strips - 1) * rowGap;
    }
    if (onesColumns != 0) {
        // The ones columns, a big gap right of the tens strips when there are any.
        fullWidth += width + (onesColumns - 1) * (width - overlap);
        if (columns > kItemsPerGroup) {
            fullWidth += bigGap;
        }
    }
    const std::int32_t tensGroups = rows / kItemsPerGroup;
    std::int32_t fullHeight = 2 * margin + rows * height + (rows - 1) * rowGap;
    if (rows > kItemsPerGroup) {
        // Between two tens of rows the gap is three row gaps instead of one, hence two more for
        // each such boundary.
        fullHeight += 2 * rowGap * (tensGroups - 1);
        if (rows % kItemsPerGroup != 0) {
            fullHeight += bigGap - rowGap;
        }
    }
    layout.width = I16(fullWidth);
    layout.height = I16(fullHeight);

    // The pitch after item k of n along a line: within a strip of ten, after a strip with ten
    // more to come, and after the last strip before the ones.
    const auto pitch = [](std::int32_t k, std::int32_t n, std::int32_t inside,
                          std::int32_t betweenTens, std::int32_t beforeOnes) {
        // With 23 items in the line, item 9 is followed by the gap between tens, as 13 remain, and
        // item 19 by the gap before the ones, as 3 remain.
        if ((k + 1) % kItemsPerGroup != 0) {
            return inside;
        }
        return n - (k + 1) >= kItemsPerGroup ? betweenTens : beforeOnes;
    };
    layout.positions.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    // The bottom row comes first, as in the tens grid. The tens rows therefore lie below and the
    // ones rows on top, which ItemsOf and Regroup rely on.
    std::int32_t y = fullHeight - margin - height;
    for (std::int32_t row = 0; row < rows; ++row) {
        std::int32_t x = margin;
        for (std::int32_t column = 0; column < columns; ++column) {
            layout.positions.emplace_back(I16(x), I16(y));
            x += pitch(column, columns, width - overlap, width + rowGap, width + bigGap);
        }
        y -= pitch(row, rows, height + rowGap, height + 3 * rowGap, height + bigGap);
    }
    return layout;
}

// Both factors must fit the large limits: 19 x 22 is large, while 20 x 5 is already small because
// of its rows.
ItemSize RegroupItemSize(std::int16_t a, std::int16_t b) {
    if (a < 1 || b < 1) {
        return ItemSize::kNone;
    }
    if (a <= 19 && b <= 22) {
        return ItemSize::kLarge;
    }
    if (a <= kMostRegroupRows && b <= kMostRegroupColumns) {
        return ItemSize::kSmall;
    }
    return ItemSize::kNone;
}

ItemSize TensGridItemSize(std::int32_t count) {
    if (count < 1 || count > kMostTensGridItems) {
        return ItemSize::kNone;
    }
    return count <= 180 ? ItemSize::kLarge : ItemSize::kSmall;
}

std::int16_t RegroupOverlap(ItemSize size) {
    return size == ItemSize::kLarge ? 7 : 4;
}

std::int16_t TensGridOverlap(ItemSize size) {
    return size == ItemSize::kLarge ? 6 : 3;
}

// Returns a new picture that the caller must free, or -1 when the badge's background has no size
// or no picture could be made.
std::int16_t MakeBadge(std::int32_t count) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(kBadgePicture, &width, &height);
    const std::int16_t badge = width > 0 && height > 0 ? SpriteNew(width, height, 1) : -1;
    if (badge < 0) {
        return -1;
    }
    CopyPictureRectTransparent(kBadgePicture, Rect16(0, 0, width, height), badge, Point16(0, 0));
    std::vector<std::int16_t> digits;
    std::int32_t rest = std::clamp(count, 0, 999);
    // Digits come out from the right and are put in front: 407 yields 7, 0, 4 and ends as 4, 0, 7.
    // The body runs once even for 0, so that a 0 is drawn.
    do {
        digits.insert(digits.begin(), I16(kFirstDigitPicture + rest % 10));
        rest /= 10;
    } while (rest > 0);
    // The digits may differ in width, so the whole number is measured before the first digit can
    // be placed centred.
    std::int32_t total = 0;
    for (const std::int16_t digit : digits) {
        total += GetImageWidth(digit);
    }
    std::int32_t x = (width - total) / 2;
    for (const std::int16_t digit : digits) {
        std::int16_t w = 0;
        std::int16_t h = 0;
        SpriteGetSize(digit, &w, &h);
        CopyPictureRectTransparent(digit, Rect16(0, 0, w, h), badge,
                                   Point16(I16(x), I16((height - h) / 2)));
        x += w;
    }
    return badge;
}

} // namespace quantity

namespace {

constexpr std::int16_t kFrameDelay = 4;
constexpr std::int16_t kBadgeDelay = 6;
constexpr std::int16_t kFlightFrames = 10;
constexpr std::int16_t kSpreadFrames = 5;
constexpr std::int16_t kBadgeSlideSteps = 5;
constexpr std::int16_t kHeapPixelsPerStep = 30;
// The band behind the keypad where single items come from and go to.
constexpr std::int16_t kBandRight = 222;
constexpr std::int16_t kBandTop = 190;
constexpr std::int16_t kBandBottom = 234;
// The largest heap, and the point a heap starts from and leaves to.
constexpr std::int16_t kHeapMostWidth = 183;
constexpr std::int16_t kHeapMostHeight = 56;
constexpr std::int16_t kHeapCentreY = 211;
// How far a heap rises above its straight way as it slides.
constexpr std::int16_t kHeapLift = 40;

// An empty rectangle is not ignored here: its corner still stretches the result.
Rect16 Union(const Rect16& a, const Rect16& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// Draws every item of the paths at time t (0 to duration) into a new picture covering box.
std::int16_t DrawItemsAt(std::int16_t item, Point16 size, const Rect16& box,
                         const std::vector<Point16>& from, const std::vector<Point16>& to,
                         std::int16_t t, std::int16_t duration) {
    const std::int16_t picture =
        SpriteNew(I16(box.right - box.left), I16(box.bottom - box.top), 1);
    if (picture < 0) {
        return -1;
    }
    const Rect16 itemRect(0, 0, size.x, size.y);
    CMotionPath path;
    for (std::size_t k = 0; k < from.size(); ++k) {
        // Init takes the end coordinate before the start one.
        path.Init(0, to[k].x, from[k].x, duration, 0, 0);
        const auto x = static_cast<std::int32_t>(path.LinearAt(t));
        path.Init(0, to[k].y, from[k].y, duration, 0, 0);
        const auto y = static_cast<std::int32_t>(path.LinearAt(t));
        // Paths are in stage coordinates; taking off the box's corner turns them into places
        // within the picture.
        CopyPictureRectTransparent(item, itemRect, picture,
                                   Point16(I16(x - box.left), I16(y - box.top)));
    }
    return picture;
}

// Frames at times first to last (each 0 to duration) of every item moving along its path.
CFrameSequence RenderPaths(std::int16_t item, Point16 size, const Rect16& box,
                           const std::vector<Point16>& from, const std::vector<Point16>& to,
                           std::int16_t first, std::int16_t last, std::int16_t duration) {
    CFrameSequence frames;
    frames.at = Point16(box.left, box.top);
    const std::int16_t stepBy = first <= last ? 1 : -1;
    // The test stands at the end of the body so that the last time is drawn too, and equal first
    // and last give one frame. The step's sign lets the times run either way.
    for (std::int16_t t = first;; t = I16(t + stepBy)) {
        frames.Add(DrawItemsAt(item, size, box, from, to, t, duration));
        if (t == last) {
            break;
        }
    }
    return frames;
}

// A new anim at a stage point that shows nothing, clipped to the right of the keypad and
// behind foreground.
CZebAnim* NewMotionAnim(Point16 at, CZebAnim* foreground) {
    // Picture 2 is what the anims here are given when they are to show nothing.
    CZebAnim* anim = AnimNew(at.x, at.y, 2);
    const Rect16 clip(quantity::kClipLeft, 0, 640, 480);
    AnimSetClip(anim, &clip);
    AnimSetClickable(anim, 0);
    if (foreground != nullptr) {
        AnimPutBehind(anim, foreground);
    }
    return anim;
}

// This queues the frames without waiting, so the sequence must outlive their playing: its
// destructor frees the pictures.
void QueueFrames(CZebAnim* anim, const CFrameSequence& frames) {
    for (const std::int16_t frame : frames.Frames()) {
        AnimQueueImage(anim, frame);
        AnimPause(anim, kFrameDelay);
    }
}

// Runs the pump until the anim is done; a waiting click is taken out of the queue, stops every
// sound and the anim, and answers true.
bool WaitUnlessClicked(CZebAnim* anim) {
    // An engine that stops running also ends the wait. The answer is then false, as for an anim
    // that played to its end.
    while (AnimIsDone(anim) == 0 && IsEngineRunning() != 0) {
        if (PeekMouseClick(1) != 0) {
            StopAllSounds();
            AnimStop(anim);
            return true;
        }
        WaitTicks(0);
    }
    return false;
}

// Copies the pixels of source that are neither 0 nor key over destination (same size).
void CopyKeyed(std::int16_t source, std::int16_t destination, std::uint8_t key) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(source, &width, &height);
    const std::uint8_t* from = SpriteGetBits(source);
    std::uint8_t* to = SpriteGetBits(destination);
    if (from != nullptr && to != nullptr) {
        const std::int16_t fromStride = SpriteGetStride(source);
        const std::int16_t toStride = SpriteGetStride(destination);
        // The bounds come from the source alone, which is why both pictures must have the same
        // size.
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                const std::uint8_t pixel = from[y * fromStride + x];
                if (pixel != 0 && pixel != key) {
                    to[y * toStride + x] = pixel;
                }
            }
        }
    }
    SpriteReleaseBits(source);
    SpriteReleaseBits(destination);
}

// A copy of under with over's pixels wherever mask (a picture of the same size) is not 0.
std::int16_t Dissolve(std::int16_t under, std::int16_t over, std::int16_t mask) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(under, &width, &height);
    const std::int16_t picture = SpriteNew(width, height, 1);
    if (picture < 0) {
        return -1;
    }
    // The copy is opaque so that pixels of value 0 are carried over as well.
    CopyPictureRect(under, Rect16(0, 0, width, height), picture, Point16(0, 0), kCopyOpaque);
    std::int16_t maskWidth = 0;
    std::int16_t maskHeight = 0;
    SpriteGetSize(mask, &maskWidth, &maskHeight);
    const std::uint8_t* maskBits = SpriteGetBits(mask);
    const std::uint8_t* overBits = SpriteGetBits(over);
    std::uint8_t* bits = SpriteGetBits(picture);
    if (maskBits != nullptr && overBits != nullptr && bits != nullptr) {
        const std::int16_t maskStride = SpriteGetStride(mask);
        const std::int16_t overStride = SpriteGetStride(over);
        const std::int16_t stride = SpriteGetStride(picture);
        // Beyond the mask's edge the pixels of under remain. The over picture must be at least as
        // large as the part covered here, since its own size is not looked at.
        for (std::int32_t y = 0; y < std::min(height, maskHeight); ++y) {
            for (std::int32_t x = 0; x < std::min(width, maskWidth); ++x) {
                if (maskBits[y * maskStride + x] != 0) {
                    bits[y * stride + x] = overBits[y * overStride + x];
                }
            }
        }
    }
    SpriteReleaseBits(mask);
    SpriteReleaseBits(over);
    SpriteReleaseBits(picture);
    return picture;
}

// The number is set to -1 through the reference, so freeing the same variable twice does nothing
// the second time.
void FreePicture(std::int16_t& picture) {
    if (picture >= 0) {
        SpriteFree(picture);
        picture = -1;
    }
}

} // namespace

CFrameSequence::CFrameSequence(CFrameSequence&& other) noexcept
    : at(other.at), m_frames(std::move(other.m_frames)) {
    // The source must end up empty; otherwise both destructors would free the same pictures.
    other.m_frames.clear();
}

CFrameSequence& CFrameSequence::operator=(CFrameSequence&& other) noexcept {
    // Without this test an assignment to itself would free the frames it is about to keep.
    if (this != &other) {
        FreeAll();
        at = other.at;
        m_frames = std::move(other.m_frames);
        other.m_frames.clear();
    }
    return *this;
}

CFrameSequence::~CFrameSequence() {
    FreeAll();
}

// Takes over the picture. A negative number, from a picture that could not be made, is dropped, so
// the sequence just gets a frame shorter.
void CFrameSequence::Add(std::int16_t picture) {
    if (picture >= 0) {
        m_frames.push_back(picture);
    }
}

void CFrameSequence::FreeAll() {
    for (const std::int16_t frame : m_frames) {
        SpriteFree(frame);
    }
    m_frames.clear();
}

CQuantityPicture::CQuantityPicture(std::int16_t itemPicture, std::int32_t itemCount)
    : m_itemCount(itemCount), m_itemPicture(itemPicture) {
    SpriteGetSize(itemPicture, &m_itemWidth, &m_itemHeight);
}

CQuantityPicture::~CQuantityPicture() {
    AnimDispose(m_anim);
}

void CQuantityPicture::Present() {}

void CQuantityPicture::TakeToMachine(std::int32_t /*count*/, CTensOnesCounter& /*machine*/) {}

void CQuantityPicture::Remove() {}

// The layout comes before PlaceIn, which centres by the width and height it yields. An item
// picture without a size gets no layout, and the drawing methods test m_laidOut before they use
// the positions.
CTensGrid::CTensGrid(const Rect16& area, std::int16_t itemPicture, std::int32_t count,
                     std::int16_t overlap, std::int16_t rowGap, std::int16_t groupGap)
    : CTensGrid(itemPicture, count, overlap, rowGap, groupGap) {
    if (m_itemWidth > 0 && m_itemHeight > 0) {
        quantity::TensGridLayout layout = quantity::LayOutTensGrid(
            count, m_itemWidth, m_itemHeight, overlap, rowGap, groupGap);
        m_perRow = layout.perRow;
        m_rows = layout.rows;
        m_width = layout.width;
        m_height = layout.height;
        m_positions = std::move(layout.positions);
        m_laidOut = 1;
    }
    PlaceIn(area);
}

// Does the part shared with CRegroupGrid, which makes its own layout and calls PlaceIn itself.
// Calling PlaceIn here too would make a second anim and lose the first.
CTensGrid::CTensGrid(std::int16_t itemPicture, std::int32_t count, std::int16_t overlap,
                     std::int16_t rowGap, std::int16_t groupGap)
    : CQuantityPicture(itemPicture, count), m_overlap(overlap), m_rowGap(rowGap),
      m_groupGap(groupGap) {}

CTensGrid::~CTensGrid() {
    // The anim goes before the picture it shows.
    AnimDispose(m_anim);
    // The base destructor disposes m_anim as well, so the pointer must not keep the disposed anim.
    m_anim = nullptr;
    if (m_composite >= 0) {
        SpriteFree(m_composite);
    }
}

void CTensGrid::PlaceIn(const Rect16& area) {
    // An area from 100 to 400 and a grid 200 wide put the origin at 150. A grid larger than the
    // area sticks out on both sides.
    m_originX = I16(area.left + ((area.right - area.left) - m_width) / 2);
    m_originY = I16(area.top + ((area.bottom - area.top) - m_height) / 2);
    m_anim = AnimNew(m_originX, m_originY, 2);
    AnimSetClickable(m_anim, 0);
}

Point16 CTensGrid::StagePosition(std::int32_t k) const {
    return m_positions[static_cast<std::size_t>(k)] + Point16(m_originX, m_originY);
}

// Draws items first to last - 1 in rising order; where items overlap, the later one lies on top,
// so the order is part of the look.
void CTensGrid::DrawItems(std::int16_t picture, std::int32_t first, std::int32_t last) const {
    const Rect16 item(0, 0, m_itemWidth, m_itemHeight);
    for (std::int32_t k = first; k < last; ++k) {
        CopyPictureRectTransparent(m_itemPicture, item, picture,
                                   m_positions[static_cast<std::size_t>(k)]);
    }
}

// Returns a new picture that the caller owns until it passes it to ShowComposite, or -1 when there
// is no layout or no picture.
std::int16_t CTensGrid::MakeComposite() const {
    const std::int16_t picture = m_laidOut != 0 ? SpriteNew(m_width, m_height, 1) : -1;
    if (picture < 0) {
        return -1;
    }
    // One strip of ten overlapping items, copied for every whole group of ten in a row.
    const std::int16_t pitch = I16(m_itemWidth - m_overlap);
    const std::int16_t stripWidth = I16(m_itemWidth + (kItemsPerGroup - 1) * pitch);
    // Rows of fewer than ten have no strip. Then, and also when the strip cannot be made, the loop
    // below draws the items one by one.
    const std::int16_t strip =
        m_perRow >= kItemsPerGroup ? SpriteNew(stripWidth, m_itemHeight, 1) : -1;
    if (strip >= 0) {
        const Rect16 item(0, 0, m_itemWidth, m_itemHeight);
        for (std::int16_t k = 0; k < kItemsPerGroup; ++k) {
            CopyPictureRectTransparent(m_itemPicture, item, strip, Point16(I16(k * pitch), 0));
        }
    }
    const Rect16 stripRect(0, 0, stripWidth, m_itemHeight);
    std::int32_t k = 0;
    while (k < m_itemCount) {
        const std::int32_t column = k % m_perRow;
        // A strip may go in only at the start of a ten that lies fully within the row and the
        // count. With 23 a row, two strips and three single items fill a row, and item 23 starts
        // the next with a strip.
        const bool wholeGroup = strip >= 0 && column % kItemsPerGroup == 0 &&
                                column + kItemsPerGroup <= m_perRow &&
                                k + kItemsPerGroup <= m_itemCount;
        if (wholeGroup) {
            CopyPictureRectTransparent(strip, stripRect, picture,
                                       m_positions[static_cast<std::size_t>(k)]);
            k += kItemsPerGroup;
        } else {
            DrawItems(picture, k, k + 1);
            ++k;
        }
    }
    if (strip >= 0) {
        SpriteFree(strip);
    }
    return picture;
}

// Takes ownership of the picture and frees the one before; a negative number empties the grid.
void CTensGrid::ShowComposite(std::int16_t picture) {
    const std::int16_t old = m_composite;
    m_composite = picture;
    AnimQueueImage(m_anim, picture < 0 ? 2 : picture);
    // The anim shows the old picture until its queue has run, so the old one may be freed only
    // after this wait.
    AnimWaitDone(m_anim);
    // Showing the same picture again must not free it.
    if (old >= 0 && old != picture) {
        SpriteFree(old);
    }
    InvalidateArea();
}

void CTensGrid::FreeComposite() {
    if (m_composite >= 0) {
        ShowComposite(-1);
    }
}

void CTensGrid::Redraw() {
    const std::int16_t picture = MakeComposite();
    if (picture >= 0) {
        // When no new picture could be made the old one stays on the stage.
        ShowComposite(picture);
    }
}

void CTensGrid::InvalidateArea() {
    const Rect16 area(m_originX, m_originY, I16(m_originX + m_width),
                      I16(m_originY + m_height));
    InvalidateRect16(&area);
}

ItemMotionFrames CTensGrid::RenderArrival() const {
    return RenderMotion(true);
}

ItemMotionFrames CTensGrid::RenderDeparture() const {
    return RenderMotion(false);
}

ItemMotionFrames CTensGrid::RenderMotion(bool arriving) const {
    ItemMotionFrames motion;
    // Empty frames make PlayMotion skip the movement; an arriving composite still appears.
    if (m_laidOut == 0 || m_itemCount <= 0) {
        return motion;
    }
    const Point16 size(m_itemWidth, m_itemHeight);
    const Rect16 grid(m_originX, m_originY, I16(m_originX + m_width),
                      I16(m_originY + m_height));
    std::vector<Point16> inGrid;
    inGrid.reserve(static_cast<std::size_t>(m_itemCount));
    for (std::int32_t k = 0; k < m_itemCount; ++k) {
        inGrid.push_back(StagePosition(k));
    }
    if (m_itemCount <= quantity::kMostSingleItems) {
        // Each item on its own way between the grid and a random place of the band behind the
        // keypad: eleven frames, the grid itself at one end.
        const std::int16_t bandLeft = I16(kBandRight - m_itemWidth / 2);
        std::vector<Point16> inBand;
        for (std::int32_t k = 0; k < m_itemCount; ++k) {
            inBand.emplace_back(RandomRange(bandLeft, kBandRight),
                                RandomRange(kBandTop, I16(kBandBottom - m_itemHeight)));
        }
        // All frames of a flight share one box. A straight way between two places inside it never
        // leaves it, so covering both ends is enough.
        const Rect16 band(bandLeft, std::min(kBandTop, m_originY),
                          I16(kBandRight + m_itemWidth), kBandBottom);
        motion.flight = arriving ? RenderPaths(m_itemPicture, size, Union(band, grid), inBand,
                                               inGrid, 0, kFlightFrames, kFlightFrames)
                                 : RenderPaths(m_itemPicture, size, Union(band, grid), inGrid,
                                               inBand, 0, kFlightFrames, kFlightFrames);
        return motion;
    }

    // Many items: a heap half the grid's size (at most 200 items drawn) slides between the
    // keypad and the grid's centre, and the items spread out of it or gather into it.
    const std::int16_t heapWidth =
        std::max(m_itemWidth, std::min<std::int16_t>(I16(m_width / 2), kHeapMostWidth));
    const std::int16_t heapHeight =
        std::max(m_itemHeight, std::min<std::int16_t>(I16(m_height / 2), kHeapMostHeight));
    const std::int16_t heap = SpriteNew(heapWidth, heapHeight, 1);
    if (heap < 0) {
        return motion;
    }
    // The sequence owns the heap picture from here on, though the items are still to be drawn into
    // it.
    motion.heap.Add(heap);
    const std::int32_t shown = std::min(m_itemCount, quantity::kMostHeapItems);
    const std::int32_t roomX = heapWidth - m_itemWidth;
    const std::int32_t roomY = heapHeight - m_itemHeight;
    std::vector<Point16> inHeap;
    inHeap.reserve(static_cast<std::size_t>(shown));
    const Rect16 itemRect(0, 0, m_itemWidth, m_itemHeight);
    for (std::int32_t k = 0; k < shown; ++k) {
        // A mound: the first items lie wide along the bottom, later ones narrower and higher.
        const std::int32_t halfSpread = roomX * (shown - k) / (2 * shown);
        const std::int32_t x = roomX / 2 + RandomRange(I16(-halfSpread), I16(halfSpread));
        const std::int32_t y = roomY - roomY * k / shown;
        // The clamp keeps an item within the heap picture whatever the rounding and the random
        // number give.
        inHeap.emplace_back(I16(std::clamp(x, 0, roomX)), I16(std::clamp(y, 0, roomY)));
        CopyPictureRectTransparent(m_itemPicture, itemRect, heap, inHeap.back());
    }
    const Point16 atGrid(I16(m_originX + (m_width - heapWidth) / 2),
                         I16(m_originY + (m_height - heapHeight) / 2));
    // Arriving, the heap starts hidden just left of the clip; leaving, it ends centred on it.
    const Point16 atKeypad =
        arriving ? Point16(I16(quantity::kClipLeft - heapWidth), I16(kHeapCentreY - heapHeight / 2))
                 : Point16(I16(quantity::kClipLeft - heapWidth / 2),
                           I16(kHeapCentreY - heapHeight / 2));
    motion.heapFrom = arriving ? atKeypad : atGrid;
    motion.heapTo = arriving ? atGrid : atKeypad;
    const Rect16 heapRect(atGrid.x, atGrid.y, I16(atGrid.x + heapWidth),
                          I16(atGrid.y + heapHeight));
    std::vector<Point16> fromHeap;
    fromHeap.reserve(inGrid.size());
    for (std::int32_t k = 0; k < m_itemCount; ++k) {
        // Items beyond those shown share the places from the beginning: with 200 shown, item 200
        // has the place of item 0.
        fromHeap.push_back(atGrid + inHeap[static_cast<std::size_t>(k % shown)]);
    }
    // Arriving the frames end with the grid; leaving they start with it and stop short of the
    // heap, which then shows.
    motion.flight = arriving ? RenderPaths(m_itemPicture, size, Union(heapRect, grid), fromHeap,
                                           inGrid, 1, kSpreadFrames, kSpreadFrames)
                             : RenderPaths(m_itemPicture, size, Union(heapRect, grid), inGrid,
                                           fromHeap, 0, kSpreadFrames - 1, kSpreadFrames);
    return motion;
}

// Queues the whole slide and returns without waiting; the caller waits for the anim and disposes
// it. The frames must hold a heap picture, since front is taken without a test.
CZebAnim* CTensGrid::StartHeapSlide(const ItemMotionFrames& frames, std::int16_t sound) const {
    CZebAnim* anim = NewMotionAnim(frames.heapFrom, m_foreground);
    AnimQueueSound(anim, sound);
    AnimQueueImage(anim, frames.heap.Frames().front());
    // Quick at first and gentle at the end, rising a little on the way.
    CMotionPath x;
    CMotionPath y;
    const double dx = frames.heapTo.x - frames.heapFrom.x;
    // Both control values lie two thirds of the way across: for a slide from 100 to 400 they are
    // 300.
    x.Init(0, frames.heapTo.x, frames.heapFrom.x, 1, frames.heapFrom.x + dx * 2 / 3,
           frames.heapFrom.x + dx * 2 / 3);
    // The smaller y is the higher end, so the curve is pulled to 40 above whichever end is higher.
    const double top = std::min(frames.heapFrom.y, frames.heapTo.y) - kHeapLift;
    y.Init(0, frames.heapTo.y, frames.heapFrom.y, 1, top, top);
    // One step for every 30 pixels across, so 200 pixels take 6. The minimum of 1 also keeps the
    // division by steps below from dividing by 0.
    const std::int32_t steps =
        std::max(1, std::abs(frames.heapTo.x - frames.heapFrom.x) / kHeapPixelsPerStep);
    for (std::int32_t k = 1; k <= steps; ++k) {
        const double t = static_cast<double>(k) / steps;
        AnimMoveTo(anim, I16(static_cast<std::int32_t>(x.BezierAt(t))),
                   I16(static_cast<std::int32_t>(y.BezierAt(t))));
    }
    return anim;
}

// Arriving, the heap slides in before the items spread; leaving, the items gather before the heap
// slides out. A click sets cut, which skips the movements still to come, while the final picture
// and the cleanup below follow in either case.
void CTensGrid::PlayMotion(const ItemMotionFrames& frames, bool arriving,
                           std::int16_t composite) {
    const std::int16_t oldDelay = GetAnimDelay();
    SetAnimDelay(kFrameDelay);
    const bool hasHeap = !frames.heap.Frames().empty();
    CZebAnim* heapAnim = nullptr;
    CZebAnim* flightAnim = nullptr;
    bool cut = false;
    if (arriving && hasHeap) {
        heapAnim = StartHeapSlide(frames, quantity::kArriveSound);
        cut = WaitUnlessClicked(heapAnim);
    }
    if (!cut && !frames.flight.Frames().empty()) {
        flightAnim = NewMotionAnim(frames.flight.at, m_foreground);
        std::int16_t sound = quantity::kSpreadSound;
        // Without a heap the flight is the whole movement and carries the arriving or leaving
        // sound itself.
        if (!hasHeap) {
            sound = arriving ? quantity::kArriveSound : quantity::kLeaveSound;
        }
        AnimQueueSound(flightAnim, sound);
        QueueFrames(flightAnim, frames.flight);
        // What was there before goes as the first frame comes.
        AnimQueueImage(heapAnim, 2);
        // The first leaving frame shows the items in their places in the grid, so the composite
        // can go as that frame comes.
        if (!arriving) {
            AnimQueueImage(m_anim, 2);
        }
        cut = WaitUnlessClicked(flightAnim);
    }
    if (!arriving && hasHeap && !cut) {
        heapAnim = StartHeapSlide(frames, quantity::kLeaveSound);
        // The gathered items disappear once the heap that replaces them is there.
        AnimQueueImage(flightAnim, 2);
        WaitUnlessClicked(heapAnim);
    }
    // The composite comes before the flight's anim is disposed, so the stage has no moment without
    // the items.
    if (arriving && composite >= 0) {
        ShowComposite(composite);
    }
    AnimDispose(flightAnim);
    AnimDispose(heapAnim);
    SetAnimDelay(oldDelay);
}

void CTensGrid::Present() {
    const ItemMotionFrames frames = RenderArrival();
    // The composite is made before the movement starts, so no drawing delays the change from the
    // last frame to the finished grid.
    PlayMotion(frames, true, MakeComposite());
}

void CTensGrid::Remove() {
    if (m_composite >= 0) {
        const ItemMotionFrames frames = RenderDeparture();
        PlayMotion(frames, false, -1);
    }
    // A click may have cut the leaving short, so the composite is taken away here whatever was
    // played.
    FreeComposite();
}

// The margin and big gap repeat the formulas of LayOutRegroupGrid and must change with them, as
// FrameOf uses the margin to find a block's frame in that layout.
CRegroupGrid::CRegroupGrid(const Rect16& area, std::int16_t itemPicture, std::int16_t a,
                           std::int16_t b, std::int16_t overlap, std::int16_t rowGap)
    : CTensGrid(itemPicture, static_cast<std::int32_t>(a) * b, overlap, rowGap, rowGap),
      m_a(a), m_b(b), m_bigGap(I16(3 * rowGap + 6)), m_margin(I16(rowGap + 3)) {
    m_perRow = b;
    m_rows = a;
    if (m_itemWidth > 0 && m_itemHeight > 0 && a > 0 && b > 0) {
        quantity::RegroupGridLayout layout =
            quantity::LayOutRegroupGrid(a, b, m_itemWidth, m_itemHeight, overlap, rowGap);
        m_width = layout.width;
        m_height = layout.height;
        m_positions = std::move(layout.positions);
        m_laidOut = 1;
    }
    PlaceIn(area);
    for (Block& block : m_blocks) {
        block.anim = AnimNew(0, 0, 2);
        AnimSetClickable(block.anim, 0);
    }
}

CRegroupGrid::~CRegroupGrid() {
    DropBlocks();
}

void CRegroupGrid::DropBlocks() {
    for (Block& block : m_blocks) {
        // The anim goes before the badge it shows. Equal r1 and r2 then make the block empty. The
        // anims are not made again, so this ends the blocks' use.
        AnimDispose(block.anim);
        block.anim = nullptr;
        FreePicture(block.sprite);
        block.r2 = block.r1;
    }
}

void CRegroupGrid::Remove() {
    // The badges are anims of their own and would otherwise stay in place while the items leave.
    DropBlocks();
    WaitAllAnims();
    CTensGrid::Remove();
}

void CRegroupGrid::Redraw() {
    const std::int16_t picture = MakeComposite();
    if (picture < 0) {
        return;
    }
    // A fresh composite holds nothing but items, so the frames of the marked blocks must be drawn
    // again. The badges are not part of it and need nothing.
    for (const Block& block : m_blocks) {
        if (block.Marked()) {
            DrawFrame(picture, block);
        }
    }
    ShowComposite(picture);
}

Rect16 CRegroupGrid::ItemsOf(std::int16_t r1, std::int16_t r2, std::int16_t c1,
                             std::int16_t c2) const {
    // Rows count from the top here; the positions hold the bottom row first.
    const auto at = [&](std::int32_t rowFromTop, std::int32_t column) {
        // With 13 rows of 24, row 0 from the top is the last one laid out, so its column 5 is item
        // 12 x 24 + 5 = 293.
        const std::int32_t k = (m_a - 1 - rowFromTop) * m_b + column;
        return m_positions[static_cast<std::size_t>(k)];
    };
    const Point16 topLeft = at(r1, c1);
    // The ranges exclude r2 and c2, so a block must hold at least one row and one column here.
    const Point16 bottomRight = at(r2 - 1, c2 - 1);
    return {topLeft.x, topLeft.y, I16(bottomRight.x + m_itemWidth),
            I16(bottomRight.y + m_itemHeight)};
}

Rect16 CRegroupGrid::FrameOf(const Block& block) const {
    if (block.r1 == block.r2 || block.c1 == block.c2 || m_laidOut == 0) {
        return {0, 0, 0, 0};
    }
    Rect16 frame = ItemsOf(block.r1, block.r2, block.c1, block.c2);
    // A negative deflation enlarges the rectangle, which puts the frame into the margin around the
    // items. For the whole grid it reaches exactly the picture's edge.
    frame.Deflate(I16(-m_margin), I16(-m_margin));
    return frame;
}

void CRegroupGrid::DrawFrame(std::int16_t picture, const Block& block) const {
    Rect16 frame = FrameOf(block);
    for (std::int16_t k = 0; k < quantity::kFrameThickness; ++k) {
        FramePictureRect(picture, &frame, static_cast<std::uint8_t>(quantity::kFrameColour));
        frame.Deflate(1, 1);
    }
}

void CRegroupGrid::DrawBlockItems(std::int16_t picture, const Block& block) const {
    // A block's rows are not consecutive in the positions unless it spans all columns, so each row
    // is drawn as a run of its own.
    for (std::int32_t r = block.r1; r < block.r2; ++r) {
        const std::int32_t row = (m_a - 1 - r) * m_b;
        DrawItems(picture, row + block.c1, row + block.c2);
    }
}

Point16 CRegroupGrid::BadgePlace(const Block& block, std::int16_t badge) const {
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(badge, &width, &height);
    // ItemsOf answers within the grid; the origin is added because the badge has an anim of its
    // own on the stage.
    const Rect16 items = ItemsOf(block.r1, block.r2, block.c1, block.c2);
    return {I16(m_originX + (items.left + items.right - width) / 2),
            I16(m_originY + (items.top + items.bottom - height) / 2)};
}

std::int16_t CRegroupGrid::Regroup(std::int16_t step) {
    // The grid splits at the ones of both factors. For 13 x 24 there are 3 ones rows on top and 20
    // tens columns on the left, so the four blocks hold 3 x 4, 3 x 20, 10 x 4 and 10 x 20.
    const std::int16_t onesRows = I16(m_a % 10);
    const std::int16_t tensColumns = I16(m_b - m_b % 10);
    Block& a = m_blocks[0];
    Block& b = m_blocks[1];
    Block& c = m_blocks[2];
    switch (step) {
    case 1:
        MarkBlock(0, onesRows, tensColumns, m_b, a);
        m_step = 1;
        break;
    case 2:
        MarkBlock(0, onesRows, 0, tensColumns, b);
        // For 13 x 24 the 12 and 60 become 72. The join empties b, which step 3 then uses for the
        // tens rows, and leaves the same marking as step 5, hence m_step 5.
        JoinBlocks(a, b, 0, onesRows, 0, m_b, kJoinPause);
        m_step = 5;
        break;
    case 3:
        MarkBlock(onesRows, m_a, tensColumns, m_b, b);
        m_step = 3;
        break;
    case 4:
        MarkBlock(onesRows, m_a, 0, tensColumns, c);
        // For 13 x 24 the 40 and 200 become 240 in b. Block c serves for this one step, since a
        // still holds the ones rows.
        JoinBlocks(b, c, onesRows, m_a, 0, m_b, kJoinPause);
        m_step = 6;
        break;
    case 5:
        // Steps 5 and 6 mark a whole partial product at once, without the two smaller blocks and
        // their joining.
        MarkBlock(0, onesRows, 0, m_b, a);
        m_step = 5;
        break;
    case 6:
        MarkBlock(onesRows, m_a, 0, m_b, b);
        m_step = 6;
        break;
    case 7:
        // This needs the ones rows in a and the tens rows in b, as steps 2 or 5 and 4 or 6 leave
        // them: 72 and 240 become 312.
        JoinBlocks(a, b, 0, m_a, 0, m_b, 0);
        m_step = 7;
        break;
    default:
        break;
    }
    return m_step;
}

void CRegroupGrid::MarkBlock(std::int16_t r1, std::int16_t r2, std::int16_t c1, std::int16_t c2,
                             Block& block) {
    // A factor such as 20 has no ones, so its block would be empty. It stays unmarked, and
    // JoinBlocks copes with the missing one.
    if (r1 == r2 || c1 == c2 || m_laidOut == 0) {
        return;
    }
    block.r1 = r1;
    block.r2 = r2;
    block.c1 = c1;
    block.c2 = c2;
    if (m_composite >= 0) {
        DrawBlockItems(m_composite, block);
        DrawFrame(m_composite, block);
        // The shown picture was changed in place, without a new image for the anim, so its area
        // must be invalidated by hand.
        InvalidateArea();
    }
    const std::int16_t badge = quantity::MakeBadge(block.Count());
    const Point16 at = BadgePlace(block, badge);
    AnimShowImageAt(block.anim, badge < 0 ? 2 : badge, at.x, at.y);
    // The block's earlier badge may be freed once the anim has gone over to the new one.
    AnimWaitDone(block.anim);
    FreePicture(block.sprite);
    block.sprite = badge;
}

void CRegroupGrid::JoinBlocks(Block& first, Block& second, std::int16_t r1,
                              std::int16_t r2, std::int16_t c1, std::int16_t c2,
                              std::int16_t pause) {
    // The result must end up in first even when first was empty, because the later steps look for
    // it there.
    if (!first.Marked() || !second.Marked()) {
        // Nothing to add up: the one block there is becomes the first.
        if (!first.Marked() && second.Marked()) {
            std::int16_t x = 0;
            std::int16_t y = 0;
            AnimGetPos(second.anim, &x, &y);
            AnimShowImageAt(first.anim, second.sprite < 0 ? 2 : second.sprite, x, y);
            AnimShowImage(second.anim, 2);
            AnimWaitDone(first.anim);
            AnimWaitDone(second.anim);
            FreePicture(first.sprite);
            first.sprite = second.sprite;
            // The badge now belongs to first; keeping its number here would have it freed twice.
            second.sprite = -1;
            first.r1 = second.r1;
            first.r2 = second.r2;
            first.c1 = second.c1;
            first.c2 = second.c2;
        }
        second.r2 = second.r1;
        return;
    }
    if (pause > 0) {
        WaitTicks(static_cast<std::uint32_t>(pause));
    }
    // Works on a copy because first still needs its old place and badge for the movement below.
    Block joined = first;
    joined.r1 = r1;
    joined.r2 = r2;
    joined.c1 = c1;
    joined.c2 = c2;
    if (m_composite >= 0) {
        // One outline: the two blocks' inner edges go.
        Rect16 inside = FrameOf(joined);
        // Clearing the joined area also removes the items in it, so they are drawn again before
        // the new outline.
        FillPictureRect(m_composite, &inside, 0);
        DrawBlockItems(m_composite, joined);
        DrawFrame(m_composite, joined);
        InvalidateArea();
    }

    const std::int16_t badge = quantity::MakeBadge(joined.Count());
    std::int16_t overlay = -1;
    std::int16_t firstBlend = -1;
    std::int16_t secondBlend = -1;
    if (badge >= 0) {
        std::int16_t width = 0;
        std::int16_t height = 0;
        SpriteGetSize(badge, &width, &height);
        overlay = SpriteNew(width, height, 1);
        if (overlay >= 0) {
            CopyPictureRect(second.sprite, Rect16(0, 0, width, height), overlay, Point16(0, 0),
                            kCopyOpaque);
            // The first badge goes over the second, except where its pixels are 0 or the key
            // colour; there the second shows through.
            CopyKeyed(first.sprite, overlay, static_cast<std::uint8_t>(quantity::kBlendKeyColour));
            // Two stages between the overlaid badges and the sum's badge, each taking the pixels
            // of the sum where its mask is set.
            firstBlend = Dissolve(overlay, badge, quantity::kFirstBlendMask);
            secondBlend = Dissolve(overlay, badge, quantity::kSecondBlendMask);
        }
    }

    // Without a new badge the first one's size serves for centring.
    const Point16 target = BadgePlace(joined, badge >= 0 ? badge : first.sprite);
    const std::int16_t oldDelay = GetAnimDelay();
    SetAnimDelay(kBadgeDelay);
    for (CZebAnim* anim : {first.anim, second.anim}) {
        std::int16_t x = 0;
        std::int16_t y = 0;
        AnimGetPos(anim, &x, &y);
        for (std::int16_t k = 1; k <= kBadgeSlideSteps; ++k) {
            // Both badges travel to the same place in five equal parts: from 100 to 150 they stop
            // at 110, 120, 130, 140 and 150. The moves are queued on two anims and so play
            // together.
            AnimMoveTo(anim, I16(x + (target.x - x) * k / kBadgeSlideSteps),
                       I16(y + (target.y - y) * k / kBadgeSlideSteps));
        }
    }
    // These follow the slide in first's queue, so the change to the sum begins when its badge has
    // arrived. Stages that could not be made are left out.
    for (const std::int16_t picture : {overlay, firstBlend, secondBlend, badge}) {
        if (picture >= 0) {
            AnimShowImage(first.anim, picture);
        }
    }
    AnimShowImage(second.anim, 2);
    // Both queues must have run out before the pictures below are freed, as they still refer to
    // them.
    AnimWaitDone(first.anim);
    AnimWaitDone(second.anim);
    SetAnimDelay(oldDelay);

    FreePicture(first.sprite);
    FreePicture(second.sprite);
    FreePicture(overlay);
    FreePicture(firstBlend);
    FreePicture(secondBlend);
    // The first block keeps its anim and takes over the new badge and range. The second is emptied
    // but keeps its anim, so a later step can mark it again.
    first = Block{first.anim, badge, r1, r2, c1, c2};
    second.r2 = second.r1;
}
