/*
 * Keeps one record for each item in the store, built from resource tables and looked up by key.
 * Add copies the fixed fields out of an item definition, the setters then supply price, role and
 * quantity, and the getters answer from the record with a fallback for unknown keys.
 * LayOutPriceTags reads the finished records to compose the text for each shelf position, so
 * price, quantity and role need to be set before it runs.
 */
#include "activities/tradestore/item_catalogue.h"

#include "activities/tradestore/money_format.h"
#include "engine/game_calls.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace {

// Gives no table when the resource can't be loaded. The unique_ptr hands the loaded bytes back
// through FreeResItem on every way out, and calls nothing when the load returned null.
std::optional<restable::Table> LoadTable(const restable::TableLayout& layout, std::int16_t id) {
    std::uint32_t size = 0;
    const std::unique_ptr<std::uint8_t, void (*)(std::uint8_t*)> item(
        LoadResItem(restable::TypeValue(layout), id, &size), FreeResItem);
    if (!item) {
        return std::nullopt;
    }
    restable::TableRead read =
        restable::Table::Read(layout, std::span<const std::uint8_t>(item.get(), size));
    return std::move(read.table);
}

// Keeps the low 16 bits, so 70000 would come out as 4464. Table fields and resource ids passed
// through here must fit a signed 16-bit number.
std::int16_t Narrow(std::int32_t value) {
    return static_cast<std::int16_t>(value);
}

} // namespace

std::optional<restable::Table> ModuleStoreTables::ShelfSet(std::int16_t s) const {
    // Shelf sets count from 1: s = 1 loads kFirstShelfSetId itself. Item definitions below are
    // added straight to their base, so there d = 0 loads the base.
    return LoadTable(store::kShelfSet, Narrow(store::kFirstShelfSetId - 1 + s));
}

std::optional<restable::Table> ModuleStoreTables::ItemDefinition(std::int16_t d) const {
    return LoadTable(store::kItemDefinition, Narrow(store::kItemDefinitionBase + d));
}

bool CItemCatalogue::Add(std::int16_t key, std::int16_t definition, std::int16_t position,
                         std::int16_t marker) {
    // Removing first keeps keys unique, and a repeated key moves to the end of the list. It also
    // means that a failed Add leaves the key without any record, not with its old one.
    Remove(key);
    // This range check protects the shelf place lookup below and the indexing by positionIndex in
    // LayOutPriceTags.
    if (position < 0 || position >= store::kShelfPositions) {
        return false;
    }
    const std::optional<restable::Table> item = m_tables.ItemDefinition(definition);
    if (!item) {
        return false;
    }
    const auto value = [&item](restable::FieldRef field, std::size_t element = 0) {
        return Narrow(item->Head(field, element));
    };
    // Shelf places are stored as x, y pairs, so position 3 reads elements 6 and 7.
    const auto place = static_cast<std::size_t>(position) * 2;
    // Price -1 and quantity 0 are starting values that stay until SetPrice and SetQuantity are
    // called. GetPrice can therefore return -1 for a known item, while its fallback for an unknown
    // key is 0.
    m_items.push_back(CatalogueItem{
        .key = key,
        .kind = value(store::kProductKind),
        .closingAnim = value(store::kClosingAnim),
        .shelfX = value(store::kShelfPlaces, place),
        .shelfY = value(store::kShelfPlaces, place + 1),
        .shelfImage = value(store::kShelfImage),
        .dragImage = value(store::kDragImage),
        .positionIndex = position,
        .counterX = value(store::kCounterX),
        .counterY = value(store::kCounterY),
        .counterImage = value(store::kCounterImage),
        .category = value(store::kCategory),
        .price = -1,
        .nameBase = value(store::kNameBase),
        .role = marker,
        .quantity = 0,
        .layer = value(store::kLayer),
        .namePhrase = value(store::kNamePhrase),
        .clickX = value(store::kClickX),
        .clickY = value(store::kClickY),
    });
    return true;
}

// An unknown key is ignored. Erasing destroys the record and may shift others, so a pointer
// obtained from Find must not be kept across Add or Remove.
void CItemCatalogue::Remove(std::int16_t key) {
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [key](const CatalogueItem& item) { return item.key == key; });
    if (it != m_items.end()) {
        m_items.erase(it);
    }
}

// Searches from the front and returns null for an unknown key. The pointer refers to the stored
// record, not to a copy.
const CatalogueItem* CItemCatalogue::Find(std::int16_t key) const {
    for (const CatalogueItem& item : m_items) {
        if (item.key == key) {
            return &item;
        }
    }
    return nullptr;
}

CatalogueItem* CItemCatalogue::FindMutable(std::int16_t key) {
    // Reuses the const search. Casting const away is allowed because this method is itself
    // non-const, so the records it reaches are modifiable.
    return const_cast<CatalogueItem*>(std::as_const(*this).Find(key));
}

std::int16_t CItemCatalogue::GetKind(std::int16_t key) const {
    return ValueOf(key, &CatalogueItem::kind, std::int16_t{0});
}

std::int16_t CItemCatalogue::GetClosingAnim(std::int16_t key) const {
    return ValueOf(key, &CatalogueItem::closingAnim, std::int16_t{0});
}

std::int16_t CItemCatalogue::GetShelfImage(std::int16_t key) const {
    // Image getters fall back to kNoImage, whereas kind, category and similar numbers fall back to
    // 0.
    return ValueOf(key, &CatalogueItem::shelfImage, kNoImage);
}

Point16 CItemCatalogue::GetShelfPos(std::int16_t key) const {
    const CatalogueItem* item = Find(key);
    // An unknown key gives (0, 0), the same as a record holding zeros; use Find when the
    // difference matters.
    return item != nullptr ? Point16(item->shelfX, item->shelfY) : Point16(0, 0);
}

std::int16_t CItemCatalogue::GetDragImage(std::int16_t key) const {
    return ValueOf(key, &CatalogueItem::dragImage, kNoImage);
}

std::int16_t CItemCatalogue::GetCounterImage(std::int16_t key) const {
    return ValueOf(key, &CatalogueItem::counterImage, kNoImage);
}

Point16 CItemCatalogue::GetCounterPos(std::int16_t key) const {
    const CatalogueItem* item = Find(key);
    return item != nullptr ? Point16(item->counterX, item->counterY) : Point16(0, 0);
}

std::int16_t CItemCatalogue::GetCategory(std::int16_t key) const {
    return ValueOf(key, &CatalogueItem::category, std::int16_t{0});
}

Point16 CItemCatalogue::GetClickPoint(std::int16_t key) const {
    const CatalogueItem* item = Find(key);
    return item != nullptr ? Point16(item->clickX, item->clickY)
                           : Point16(kNoClickCoordinate, kNoClickCoordinate);
}

// Each item has up to four consecutive names in the string list: with nameBase 41, variants 0 to 3
// read entries 41 to 44. A nameBase of 0 or less means no name. When false is returned, text is
// left as it was.
bool CItemCatalogue::GetName(std::int16_t key, std::int16_t variant, std::string& text) const {
    const CatalogueItem* item = Find(key);
    if (item == nullptr || item->nameBase <= 0 || variant < 0 || variant > 3) {
        return false;
    }
    // The buffer starts zeroed, so text becomes empty if the call writes nothing.
    std::array<char, 256> buffer{};
    GetStringListItem(buffer.data(), buffer.size(), kGoodsNames,
                      static_cast<std::uint16_t>(item->nameBase + variant));
    text = buffer.data();
    return true;
}

std::int16_t CItemCatalogue::GetPositionIndex(std::int16_t key) const {
    return ValueOf(key, &CatalogueItem::positionIndex, std::int16_t{0});
}

std::int32_t CItemCatalogue::GetPrice(std::int16_t key) const {
    return ValueOf(key, &CatalogueItem::price, std::int32_t{0});
}

std::int16_t CItemCatalogue::GetRole(std::int16_t key) const {
    return ValueOf(key, &CatalogueItem::role, std::int16_t{0});
}

std::int16_t CItemCatalogue::GetQuantity(std::int16_t key) const {
    return ValueOf(key, &CatalogueItem::quantity, std::int16_t{0});
}

std::int16_t CItemCatalogue::GetLayer(std::int16_t key) const {
    return ValueOf(key, &CatalogueItem::layer, std::int16_t{0});
}

std::int16_t CItemCatalogue::GetNamePhrase(std::int16_t key, bool plural) const {
    const CatalogueItem* item = Find(key);
    if (item == nullptr) {
        return 0;
    }
    // The plural is the phrase right after the singular, so 120 becomes 121. A value of 0 or less
    // is returned unchanged, which keeps "no phrase" from turning into a real phrase number.
    return plural && item->namePhrase > 0 ? Narrow(item->namePhrase + 1) : item->namePhrase;
}

void CItemCatalogue::SetPrice(std::int16_t key, std::int32_t price) {
    // Setting a value on an unknown key does nothing, here and in the two setters below, so an
    // item must be added first.
    if (CatalogueItem* item = FindMutable(key)) {
        item->price = price;
    }
}

void CItemCatalogue::SetRole(std::int16_t key, store::ItemRole role) {
    if (CatalogueItem* item = FindMutable(key)) {
        item->role = static_cast<std::int16_t>(role);
    }
}

void CItemCatalogue::SetQuantity(std::int16_t key, std::int16_t quantity) {
    if (CatalogueItem* item = FindMutable(key)) {
        item->quantity = quantity;
    }
}

PriceTags LayOutPriceTags(const CItemCatalogue& catalogue, std::span<const std::int16_t> keys,
                          std::int32_t saleKind) {
    PriceTags tags;
    // A change-making sale shows no price tags, so the tags are returned as they were created.
    if (saleKind == store::kChangeMakingSale) {
        return tags;
    }
    for (const std::int16_t key : keys) {
        const CatalogueItem* item = catalogue.Find(key);
        if (item == nullptr) {
            continue;
        }
        const auto t = static_cast<std::size_t>(item->positionIndex);
        std::string& text = tags.text[t];
        const std::string quantity = std::to_string(item->quantity);
        // A quantity below 2, including the initial 0, shows the bare price. It is appended, so
        // items sharing a position have their prices run together in the order of keys.
        if (item->quantity < 2) {
            text += MoneyText(item->price);
        } else if (item->role == static_cast<std::int16_t>(store::ItemRole::ByQuantity)) {
            tags.deal[t] = true;
            // With quantity 3 the price is followed by "@ 3", again appended to any text already
            // at this position.
            text += MoneyText(item->price) + "@ " + quantity;
        } else if (item->role == static_cast<std::int16_t>(store::ItemRole::Pack)) {
            tags.deal[t] = true;
            // A pack of 6 reads " 6 > " and then the price. This assignment replaces earlier text
            // at the position, unlike the two cases above. With a quantity of 2 or more, any other
            // role adds nothing.
            text = " " + quantity + " > " + MoneyText(item->price);
        }
    }
    return tags;
}
