#include "activities/tradestore/quantity_pictures.h"

#include "engine/game_calls.h"
#include "kit/anim_waits.h"
#include "kit/drawing.h"
#include "kit/motion_path.h"
#include "kit/random.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

namespace quantity {

namespace {

constexpr std::int16_t kItemsPerGroup = 10;

std::int16_t I16(std::int32_t v) {
    return static_cast<std::int16_t>(v);
}

} // namespace

TensGridLayout LayOutTensGrid(std::int32_t count, std::int16_t width, std::int16_t height,
                              std::int16_t overlap, std::int16_t rowGap,
                              std::int16_t groupGap) {
    assert(count >= 0 && count <= kMostTensGridItems && width > 0 && height > 0);
    TensGridLayout layout;
    // Rows that fit below the first: a row of items taller than the area fits none.
    const std::int32_t fit = std::max(0, (kGridAreaHeight - height) / (height + rowGap));
    std::int32_t perRow = kItemsPerGroup;
    std::int32_t rows = (count + perRow - 1) / perRow;
    while (rows > fit + 1) {
        perRow += kItemsPerGroup;
        rows = (count + perRow - 1) / perRow;
    }
    layout.perRow = I16(perRow);
    layout.rows = I16(rows);

    const std::int32_t group = kItemsPerGroup * width - (kItemsPerGroup - 1) * overlap;
    layout.width = I16(group + (group + groupGap) * (perRow / kItemsPerGroup - 1));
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
    layout.bigGap = I16(3 * rowGap + 6);
    const std::int32_t margin = layout.margin;
    const std::int32_t bigGap = layout.bigGap;

    const std::int32_t strip = kItemsPerGroup * width - (kItemsPerGroup - 1) * overlap;
    const std::int32_t strips = columns / kItemsPerGroup;
    const std::int32_t onesColumns = columns % kItemsPerGroup;
    std::int32_t fullWidth = 2 * margin;
    if (strips > 0) {
        fullWidth += strips * strip + (strips - 1) * rowGap;
    }
    if (onesColumns != 0) {
        fullWidth += width + (onesColumns - 1) * (width - overlap);
    }
    if (columns > kItemsPerGroup) {
        fullWidth += bigGap;
    }
    const std::int32_t tensGroups = rows / kItemsPerGroup;
    std::int32_t fullHeight = 2 * margin + rows * height + (rows - 1) * rowGap;
    if (rows > kItemsPerGroup) {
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
        if ((k + 1) % kItemsPerGroup != 0) {
            return inside;
        }
        return n - (k + 1) >= kItemsPerGroup ? betweenTens : beforeOnes;
    };
    layout.positions.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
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

} // namespace quantity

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

CTensGrid::CTensGrid(std::int16_t itemPicture, std::int32_t count, std::int16_t overlap,
                     std::int16_t rowGap, std::int16_t groupGap)
    : CQuantityPicture(itemPicture, count), m_overlap(overlap), m_rowGap(rowGap),
      m_groupGap(groupGap) {}

CTensGrid::~CTensGrid() {
    FreeComposite();
}

void CTensGrid::PlaceIn(const Rect16& area) {
    m_originX = static_cast<std::int16_t>(area.left + ((area.right - area.left) - m_width) / 2);
    m_originY = static_cast<std::int16_t>(area.top + ((area.bottom - area.top) - m_height) / 2);
    m_anim = AnimNew(m_originX, m_originY, 2);
}

void CTensGrid::DrawItems(std::int16_t picture, std::int32_t first, std::int32_t last) const {
    const Rect16 item(0, 0, m_itemWidth, m_itemHeight);
    for (std::int32_t k = first; k < last; ++k) {
        const Point16 at = m_positions[static_cast<std::size_t>(k)];
        CopyPictureRectTransparent(m_itemPicture, item, picture, at);
    }
}

std::int16_t CTensGrid::MakeComposite() {
    const std::int16_t picture = m_laidOut != 0 ? SpriteNew(m_width, m_height, 1) : -1;
    if (picture >= 0) {
        DrawItems(picture, 0, m_itemCount);
    }
    return picture;
}

void CTensGrid::FreeComposite() {
    if (m_composite >= 0) {
        AnimQueueImage(m_anim, 2);
        AnimWaitDone(m_anim);
        SpriteFree(m_composite);
        m_composite = -1;
    }
}

void CTensGrid::Redraw() {
    const std::int16_t picture = MakeComposite();
    if (picture < 0) {
        return;
    }
    const std::int16_t old = m_composite;
    m_composite = picture;
    AnimQueueImage(m_anim, picture);
    AnimWaitDone(m_anim);
    if (old >= 0) {
        SpriteFree(old);
    }
    InvalidateArea();
}

void CTensGrid::InvalidateArea() {
    const Rect16 area(m_originX, m_originY, static_cast<std::int16_t>(m_originX + m_width),
                      static_cast<std::int16_t>(m_originY + m_height));
    InvalidateRect16(&area);
}

void CTensGrid::Present() {
    Redraw();
}

void CTensGrid::Remove() {
    FreeComposite();
    InvalidateArea();
}

CRegroupGrid::CRegroupGrid(const Rect16& area, std::int16_t itemPicture, std::int16_t a,
                           std::int16_t b, std::int16_t overlap, std::int16_t rowGap)
    : CTensGrid(itemPicture, static_cast<std::int32_t>(a) * b, overlap, rowGap, rowGap),
      m_a(a), m_b(b), m_bigGap(static_cast<std::int16_t>(3 * rowGap + 6)),
      m_margin(static_cast<std::int16_t>(rowGap + 3)) {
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
    }
}

CRegroupGrid::~CRegroupGrid() {
    for (Block& block : m_blocks) {
        AnimDispose(block.anim);
        if (block.sprite >= 0) {
            SpriteFree(block.sprite);
        }
    }
}

void CRegroupGrid::Remove() {
    CTensGrid::Remove();
}

void CRegroupGrid::Redraw() {
    CTensGrid::Redraw();
}

std::int16_t CRegroupGrid::Regroup(std::int16_t step) {
    return m_step = step;
}

void CRegroupGrid::MarkBlock(std::int16_t /*r1*/, std::int16_t /*r2*/, std::int16_t /*c1*/,
                             std::int16_t /*c2*/, Block& /*block*/) {}

void CRegroupGrid::JoinBlocks(Block& /*first*/, Block& /*second*/, std::int16_t /*step*/,
                              std::int16_t /*r1*/, std::int16_t /*r2*/, std::int16_t /*c1*/,
                              std::int16_t /*c2*/, std::int16_t /*pause*/) {}
