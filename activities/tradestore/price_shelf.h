// The store's price shelf: the goods of the sale standing on the shelf over their price tags,
// each of which the child moves to the checkout counter by clicking or dragging it.
#pragma once

#include "activities/tradestore/store_tables.h"
#include "media/point16.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>

class CHotSpotOrder;
class CItemCatalogue;
class CTextLabel;
class CZebAnim;

// The shelf's pictures and sounds.
inline constexpr std::int16_t kTagFont = 817;
inline constexpr std::int16_t kFlightToCounterSound = 776;
// The reading-order group of the things on the shelf.
inline constexpr std::int32_t kShelfOrderGroup = 1;
// The shelf holds at most this many things.
inline constexpr std::size_t kShelfSlots = 9;

// Where a thing the child has brought from the shelf goes: the sale puts it on the counter and
// counts it among the goods bought.
class ShelfCounterSeam {
public:
    virtual ~ShelfCounterSeam() = default;
    virtual void ItemBroughtToCounter(std::int16_t key) = 0;
};

class CPriceShelf {
public:
    // The eleven tags stand empty; the things come with Fill.
    CPriceShelf(const CItemCatalogue& catalogue, CHotSpotOrder& order, ShelfCounterSeam& counter);
    CPriceShelf(const CPriceShelf&) = delete;
    CPriceShelf& operator=(const CPriceShelf&) = delete;
    ~CPriceShelf();

    // Puts the catalogue's things of the keys (slot i holds keys[i]) on the shelf and writes
    // their prices on the tags; a change-making sale shows none. Answers 1.
    std::int16_t Fill(std::int32_t saleKind, std::span<const std::int16_t> keys);
    // Takes every thing off the shelf and empties the tags.
    void Clear();
    // A click on one of the shelf's things takes it to the counter; 1 when the click was taken.
    std::int16_t OnClick(CZebAnim* anim, std::int16_t image);
    // The things of a product kind still on the shelf blink five times; with thenMove each then
    // goes to the counter.
    void FlashKind(std::int16_t kind, std::int16_t thenMove);
    // The first slot holding the key shows its thing again; 1 when the key is on the shelf.
    std::int16_t ShowItem(std::int16_t key);
    // Every slot holding the key shows nothing.
    void HideItem(std::int16_t key);
    void EnableItems();
    void DisableItems();
    // The drag picture follows the mouse while the button is down, then flies to the counter,
    // wherever it was let go.
    void MoveToCounter(CZebAnim* anim, std::int16_t image, std::int16_t key);
    // Moves anim to target in 5 to 25 steps by the distance, with the flight's sound.
    void FlyTo(CZebAnim* anim, Point16 target);
    // The shelf does nothing while the store idles.
    void Idle() {}

    std::int16_t SlotKey(std::size_t slot) const { return m_slotKey.at(slot); }
    CZebAnim* ItemAnim(std::size_t slot) const { return m_itemAnim.at(slot); }
    CZebAnim* TagAnim(std::size_t tag) const { return m_tagAnim.at(tag); }
    CTextLabel* TagLabel(std::size_t tag) const { return m_tagLabel.at(tag).get(); }
    bool ItemsEnabled() const { return m_itemsEnabled != 0; }

private:
    const CItemCatalogue& m_catalogue;
    CHotSpotOrder& m_order;
    ShelfCounterSeam& m_counter;
    std::int16_t m_itemsEnabled{1};
    std::array<std::int16_t, kShelfSlots> m_slotKey{};
    std::array<CZebAnim*, kShelfSlots> m_itemAnim{};
    // The slot's thing is hidden: it has gone to the counter.
    std::array<bool, kShelfSlots> m_hidden{};
    std::array<CZebAnim*, store::kShelfPositions> m_tagAnim{};
    std::array<std::unique_ptr<CTextLabel>, store::kShelfPositions> m_tagLabel;
};

// The number of steps of a flight over (dx, dy): 5 below 100 pixels, 10 below 200, 15 below
// 300, 20 below 400, else 25.
std::int16_t FlightSteps(std::int32_t dx, std::int32_t dy);
