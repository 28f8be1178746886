/*
 * Decodes SPT and SP# items into hot spots and tests clicks against them. LoadList reads the ids,
 * lets each CSpot load its own item and keeps the ones that succeed. A click passes from
 * CSpotList::Click through CSpot::Click to HitTest and ends at the first spot that acts. The
 * decoders work on plain bytes without the engine, but placing a spot reads theEngine's stage
 * origin at that moment, so a stored rectangle does not follow a later change of origin.
 */
#include "engine/spot_list.h"

#include "engine/engine.h"
#include "platform/little_endian.h"

#include <algorithm>

namespace {

constexpr std::size_t kSpotRectBytes = 8;
constexpr std::size_t kSpotListHeaderBytes = 2;

// The spot ids of SP# item listId; nothing when it is missing or cannot be read.
std::optional<std::vector<std::int32_t>> ReadSpotIds(std::int32_t listId) {
    CWholeResItem item(kResTypeSP, listId);
    if (!item.Load()) {
        return std::nullopt;
    }
    return DecodeSpotIds(item.Bytes());
}

// A coordinate moved by the stage origin in 16-bit arithmetic.
std::int32_t AddOrigin(std::int16_t value, std::int16_t origin) {
    // The sum is formed as int and then cut to 16 bits, so it wraps instead of growing: 32767 + 1
    // gives -32768.
    return static_cast<std::int16_t>(value + origin);
}

} // namespace

std::optional<SpotShape> DecodeSpotShape(std::span<const std::uint8_t> item) {
    if (item.size() < kSpotRectBytes) {
        return std::nullopt;
    }
    SpotShape shape;
    shape.left = platform::ReadLeI16(item.data());
    shape.top = platform::ReadLeI16(item.data() + 2);
    shape.right = platform::ReadLeI16(item.data() + 4);
    shape.bottom = platform::ReadLeI16(item.data() + 6);
    const std::int32_t width = shape.right - shape.left + 1;
    const std::int32_t height = shape.bottom - shape.top + 1;
    // The stride stays 0 on this path, which HitTest takes to mean that the whole rectangle counts
    // as inside.
    if (item.size() == kSpotRectBytes || width <= 0 || height <= 0) {
        return shape;
    }
    // For left 10 and right 29 the width is 20, so a row takes (27 / 8 + 1) & ~1 = 4 bytes.
    shape.maskStride = SpotMaskStride(width);
    const std::size_t maskBytes = static_cast<std::size_t>(shape.maskStride) * height;
    const auto given = item.subspan(kSpotRectBytes);
    // The smaller of the two sizes keeps the copy inside the item when the mask is cut short, and
    // drops surplus bytes when it is too long.
    shape.mask.assign(given.begin(), given.begin() + std::min(maskBytes, given.size()));
    return shape;
}

std::optional<std::vector<std::int32_t>> DecodeSpotIds(std::span<const std::uint8_t> item) {
    if (item.size() < kSpotListHeaderBytes) {
        return std::nullopt;
    }
    std::vector<std::int32_t> ids;
    // Testing at + 2 keeps the two-byte read inside the item: 7 bytes give ids at offsets 2 and 4,
    // and offset 6 is refused because 8 > 7.
    for (std::size_t at = kSpotListHeaderBytes; at + 2 <= item.size(); at += 2) {
        ids.push_back(platform::ReadLeU16(item.data() + at));
    }
    return ids;
}

// ---- CSpot ----

bool CSpot::Load() {
    std::vector<std::uint8_t> bytes;
    if (!ReadItem(bytes)) {
        return false;
    }
    std::optional<SpotShape> shape = DecodeSpotShape(bytes);
    if (!shape) {
        return false;
    }
    SetGameRect(shape->left, shape->top, shape->right, shape->bottom);
    m_mask = std::move(shape->mask);
    m_maskStride = shape->maskStride;
    return true;
}

void CSpot::SetGameRect(std::int16_t left, std::int16_t top, std::int16_t right,
                        std::int16_t bottom) {
    const std::int16_t x = theEngine->StageOrigin().x;
    const std::int16_t y = theEngine->StageOrigin().y;
    m_rect = RECT{AddOrigin(left, x), AddOrigin(top, y), AddOrigin(right, x), AddOrigin(bottom, y)};
}

bool CSpot::HitTest(POINT p) const {
    if (!m_rect.contains(p)) {
        return false;
    }
    if (m_maskStride == 0) {
        return true;
    }
    const std::size_t column = static_cast<std::size_t>(p.x - m_rect.left);
    // With stride 4, a point 10 columns and 3 rows into the rectangle uses byte 3 x 4 + 1 = 13 and
    // bit 0x80 >> 2 = 0x20.
    const std::size_t at = static_cast<std::size_t>(p.y - m_rect.top) * m_maskStride + column / 8;
    // The bound must be tested before the byte is read, since a mask cut short holds fewer bytes
    // than stride x rows.
    return at < m_mask.size() && (m_mask[at] & (0x80u >> (column % 8))) != 0;
}

std::int32_t CSpot::Click(POINT p) {
    if (!HitTest(p)) {
        return 0;
    }
    // The goto module is tried before the enabled flag is looked at, so clearing m_enabled stops
    // only the handler.
    if (m_gotoModule != 0) {
        theEngine->GoToModule(m_gotoModule);
        return 1;
    }
    if (m_handler != nullptr && m_enabled != 0) {
        // The handler gets the id without its module part, so spot 2005 passes 5. It can remove
        // spots, this one included, so keep member reads ahead of the call; afterwards neither
        // this method nor CSpotList::Click touches the spot again.
        m_handler(static_cast<std::int16_t>(GetId() % kIdSplit));
        return 1;
    }
    return 0;
}

// ---- CSpotList ----

std::int32_t CSpotList::LoadList(std::int32_t listId) {
    const auto ids = ReadSpotIds(listId);
    if (!ids) {
        return 0;
    }
    for (const std::int32_t id : *ids) {
        auto spot = std::make_unique<CSpot>(id);
        if (spot->Load()) {
            Add(std::move(spot));
        }
    }
    return 1;
}

std::int32_t CSpotList::RemoveList(std::int32_t listId) {
    const auto ids = ReadSpotIds(listId);
    if (!ids) {
        return 0;
    }
    for (const std::int32_t id : *ids) {
        // Each id takes away one spot, so a list that was loaded twice has to be removed twice.
        Remove(id);
    }
    return 1;
}

void CSpotList::Add(std::unique_ptr<CSpot> spot) {
    m_spots.push_back(std::move(spot));
}

void CSpotList::Remove(std::int32_t id) {
    auto it = std::find_if(m_spots.begin(), m_spots.end(),
                           [&](const auto& spot) { return spot->GetId() == id; });
    if (it != m_spots.end()) {
        m_spots.erase(it);
    }
}

std::int32_t CSpotList::Click(POINT p) {
    for (const auto& spot : m_spots) {
        if (spot->Click(p) != 0) {
            return 1;
        }
    }
    return 0;
}

std::int32_t CSpotList::HitId(POINT p) const {
    auto it = std::find_if(m_spots.begin(), m_spots.end(),
                           [&](const auto& spot) { return spot->HitTest(p); });
    return it == m_spots.end() ? 0 : (*it)->GetId();
}

CSpot* CSpotList::Find(std::int32_t id) const {
    auto it = std::find_if(m_spots.begin(), m_spots.end(),
                           [&](const auto& spot) { return spot->GetId() == id; });
    return it == m_spots.end() ? nullptr : it->get();
}

void CSpotList::RemoveAll() {
    m_spots.clear();
}
