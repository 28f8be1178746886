// Hot spots: invisible clickable regions of the stage, read from a module's SPT and SP# items or
// made by the game.
#pragma once

#include "media/rect_list.h"
#include "media/res_item.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

// The shape of a hot spot as an SPT item holds it (little-endian): i16 left, top, right, bottom
// in game coordinates, then an optional 1-bit mask of h = bottom - top + 1 rows of
// SpotMaskStride(right - left + 1) bytes, top row first, most significant bit leftmost,
// 1 = inside. An item of exactly 8 bytes has no mask.
struct SpotShape {
    std::int16_t left{0};
    std::int16_t top{0};
    std::int16_t right{0};
    std::int16_t bottom{0};
    // The mask bytes the item gave, at most stride x rows; rows past them count as outside.
    // Empty = no mask.
    std::vector<std::uint8_t> mask;
    std::int32_t maskStride{0};
};

// Bytes per mask row: (width + 7) / 8 rounded up to an even count.
constexpr std::int32_t SpotMaskStride(std::int32_t width) {
    return ((width + 7) / 8 + 1) & ~1;
}

// Reads an SPT item. Answers nothing for an item shorter than its rectangle. A mask is kept only
// for a rectangle of positive width and height; bytes past the mask are not read, and a mask
// cut short leaves the missing pixels outside.
std::optional<SpotShape> DecodeSpotShape(std::span<const std::uint8_t> item);

// Reads an SP# item: a u16 header (not interpreted), then u16 spot ids to the end of the item (a
// trailing odd byte is not read). Answers nothing for an item shorter than its header.
std::optional<std::vector<std::int32_t>> DecodeSpotIds(std::span<const std::uint8_t> item);

// One hot spot. Its rectangle is in stage coordinates (the stage origin added), left and top
// inside, right and bottom outside. A click on it enters its goto module when it has one, else
// calls its handler with the id modulo 1000 when it has one and is enabled.
class CSpot : public CResItem {
public:
    using Handler = void (*)(std::int16_t id);

    explicit CSpot(std::int32_t id) : CResItem(id) {}

    // A spot holds no data block of its own.
    std::uint8_t* GetData() override { return nullptr; }
    void SetData(std::unique_ptr<std::uint8_t[]>, std::uint32_t) override {}
    std::int32_t GetResType() const override { return kResTypeSPT; }
    // Reads the SPT item of the spot's id: the rectangle moved by the stage origin, and the mask
    // (which replaces any previous one). False when the item is missing, unreadable or shorter
    // than its rectangle; the spot is then unchanged.
    bool Load() override;

    // Whether p lies in the rectangle and, with a mask, on a set bit of it.
    bool HitTest(POINT p) const;
    // Acts on a click at p: 1 when the spot was hit and entered its module or called its
    // handler, else 0 (so a spot below may take it).
    std::int32_t Click(POINT p);

    void SetRect(const RECT& rect) { m_rect = rect; }
    // Sets the rectangle from game coordinates, moved by the stage origin in 16-bit arithmetic.
    void SetGameRect(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
    const RECT& Rect() const { return m_rect; }
    bool HasMask() const { return m_maskStride != 0; }

    Handler m_handler{nullptr};
    // Non-zero: clicking the spot enters this module.
    std::int32_t m_gotoModule{0};
    std::int32_t m_enabled{1};
    // Kept for the outline drawing, which nothing switches on.
    std::int32_t m_outline{0};
    std::int32_t m_outlineColour{-1};

private:
    RECT m_rect{};
    std::vector<std::uint8_t> m_mask;
    std::int32_t m_maskStride{0};
};

// The current module's hot spots, in insertion order; the first spot that takes a click wins.
class CSpotList {
public:
    // Loads every spot named in SP# item listId, skipping those that fail to load. Answers 1, or
    // 0 when the item is missing or cannot be read.
    std::int32_t LoadList(std::int32_t listId);
    // Deletes the first spot of each id named in SP# item listId. Answers 1, or 0 when the item
    // is missing or cannot be read.
    std::int32_t RemoveList(std::int32_t listId);
    // Appends a spot.
    void Add(std::unique_ptr<CSpot> spot);
    // Deletes the first spot with that id; nothing when there is none.
    void Remove(std::int32_t id);
    // 1 when a spot took the click at stage point p.
    std::int32_t Click(POINT p);
    // Id of the first spot hit (enabled or not), 0 for none.
    std::int32_t HitId(POINT p) const;
    // First spot with that id, or null.
    CSpot* Find(std::int32_t id) const;
    // Deletes every spot.
    void RemoveAll();
    bool IsEmpty() const { return m_spots.empty(); }
    std::size_t GetCount() const { return m_spots.size(); }

private:
    std::vector<std::unique_ptr<CSpot>> m_spots;
};
