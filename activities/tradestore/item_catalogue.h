// The store's goods for one sale: CItemCatalogue holds one record per thing on the shelf, made
// from its item definition (MON) when the round sets up a sale, and the price shelf's model, the
// texts of the eleven price tags.
#pragma once

#include "activities/tradestore/store_tables.h"
#include "media/image_numbers.h"
#include "media/point16.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Where the store's tables come from: module 5's resource file in the game, tables made in
// memory in tests.
class StoreTableSource {
public:
    virtual ~StoreTableSource() = default;
    // Shelf set s (1..49) and item definition d, each read and checked against its layout;
    // nothing when the item is missing or unfit.
    virtual std::optional<restable::Table> ShelfSet(std::int16_t s) const = 0;
    virtual std::optional<restable::Table> ItemDefinition(std::int16_t d) const = 0;
};

// The tables of the current module's resource file.
class ModuleStoreTables final : public StoreTableSource {
public:
    std::optional<restable::Table> ShelfSet(std::int16_t s) const override;
    std::optional<restable::Table> ItemDefinition(std::int16_t d) const override;
};

inline constexpr std::int16_t kNoClickCoordinate = -1000;
// The goods' names (IST 20): per thing its order name, plural, worksheet name and plural.
inline constexpr std::int16_t kGoodsNames = 20;

// One thing on the shelf.
struct CatalogueItem {
    std::int16_t key{0}; // its number in the shelf set, from 1
    std::int16_t kind{0};
    std::int16_t closingAnim{0};
    std::int16_t shelfX{0};
    std::int16_t shelfY{0};
    std::int16_t shelfImage{2};
    std::int16_t dragImage{2};
    std::int16_t positionIndex{0}; // shelf position 0..10, also its price tag
    std::int16_t counterX{0};
    std::int16_t counterY{0};
    std::int16_t counterImage{2};
    std::int16_t category{0};
    std::int32_t price{-1}; // cents; -1 until the round prices it
    std::int16_t nameBase{0};
    std::int16_t role{0}; // the shelf set's marker until the round sets it (store::ItemRole)
    std::int16_t quantity{0};
    std::int16_t layer{0};
    std::int16_t namePhrase{0};
    std::int16_t clickX{kNoClickCoordinate};
    std::int16_t clickY{kNoClickCoordinate};
};

class CItemCatalogue {
public:
    explicit CItemCatalogue(const StoreTableSource& tables) : m_tables(tables) {}

    // Adds the thing of definition d at a shelf position (0..10) under a key, replacing a record
    // of that key; false, with nothing added, when the definition is missing or the position is
    // not on the shelf.
    bool Add(std::int16_t key, std::int16_t definition, std::int16_t position, std::int16_t marker);
    void RemoveAll() { m_items.clear(); }
    void Remove(std::int16_t key);
    // The record of a key (the first), or null.
    const CatalogueItem* Find(std::int16_t key) const;
    std::size_t Count() const { return m_items.size(); }

    // Getters by key, each with the value the Part gives when the key is absent.
    std::int16_t GetKind(std::int16_t key) const;
    std::int16_t GetClosingAnim(std::int16_t key) const;
    std::int16_t GetShelfImage(std::int16_t key) const;
    Point16 GetShelfPos(std::int16_t key) const;
    std::int16_t GetDragImage(std::int16_t key) const;
    std::int16_t GetPositionIndex(std::int16_t key) const;
    std::int16_t GetCounterImage(std::int16_t key) const;
    Point16 GetCounterPos(std::int16_t key) const;
    std::int16_t GetCategory(std::int16_t key) const;
    std::int32_t GetPrice(std::int16_t key) const;
    std::int16_t GetRole(std::int16_t key) const;
    std::int16_t GetQuantity(std::int16_t key) const;
    std::int16_t GetLayer(std::int16_t key) const;
    // The counter picture's click point for the reading order; (-1000, -1000) when absent.
    Point16 GetClickPoint(std::int16_t key) const;
    // Name variant 0..3 (order name, its plural, worksheet name, its plural) from the goods'
    // names into text; false, with text untouched, when the key is absent or has no name.
    bool GetName(std::int16_t key, std::int16_t variant, std::string& text) const;
    // The name's phrase, the plural's (the next) when asked and the name has one; 0 when absent.
    std::int16_t GetNamePhrase(std::int16_t key, bool plural) const;

    // Setters; an absent key is ignored.
    void SetPrice(std::int16_t key, std::int32_t price);
    void SetRole(std::int16_t key, store::ItemRole role);
    void SetQuantity(std::int16_t key, std::int16_t quantity);

private:
    CatalogueItem* FindMutable(std::int16_t key);
    // A field of the key's record, or `absent` when there is none.
    template <typename T> T ValueOf(std::int16_t key, T CatalogueItem::*field, T absent) const {
        const CatalogueItem* item = Find(key);
        return item != nullptr ? item->*field : absent;
    }

    const StoreTableSource& m_tables;
    std::vector<CatalogueItem> m_items;
};

// What the price shelf's eleven tags show for the things on the shelf: each tag's text, and
// whether it shows its deal picture (a price by quantity or for a pack).
struct PriceTags {
    std::array<std::string, store::kShelfPositions> text;
    std::array<bool, store::kShelfPositions> deal{};
};

// The tags of the shelf for the keys in shelf order: a single thing's price; "$0.40@ 3" for a
// price each when bought by quantity; " 3 > $1.20" for a pack. Things on one position add their
// texts to one tag. A change-making sale (kind 1) puts nothing on the shelf.
PriceTags LayOutPriceTags(const CItemCatalogue& catalogue, std::span<const std::int16_t> keys,
                          std::int32_t saleKind);
