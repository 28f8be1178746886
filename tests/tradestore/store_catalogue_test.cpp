// The goods of a sale: catalogue records made from item definitions, the values a missing key
// gives, and the texts of the price tags.
#include "activities/tradestore/item_catalogue.h"

#include "tradestore/store_table_bytes.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Definitions 1..3 of kinds 7, 8 and 9, each standing at (100 + 10 p, 50 + p) over tag p.
class Definitions final : public StoreTableSource {
public:
    // The tests here work from item definitions alone, so no shelf set is offered.
    std::optional<restable::Table> ShelfSet(std::int16_t) const override { return std::nullopt; }
    std::optional<restable::Table> ItemDefinition(std::int16_t d) const override {
        // Numbers outside 1 to 3 stand for a missing definition; the first test uses 4 to see Add
        // refuse it.
        if (d < 1 || d > 3) {
            return std::nullopt;
        }
        std::vector<std::int16_t> words{static_cast<std::int16_t>(6 + d), 3};
        // Eleven x, y pairs, one for each tag. Place 4 gives 140, 54, and place 10, the last,
        // gives 200, 60.
        for (std::int16_t p = 0; p < 11; ++p) {
            words.push_back(static_cast<std::int16_t>(100 + 10 * p));
            words.push_back(static_cast<std::int16_t>(50 + p));
        }
        // The 383 in this list is the phrase GetNamePhrase gives for false; for true it gives the
        // one after it, 384.
        words.insert(words.end(), {204, 205, 300, 310, 206, 81, 4, 383, 9, 320, 330});
        restable::TableRead read = restable::Table::Read(store::kItemDefinition, StoreWords(words));
        return std::move(read.table);
    }
};

TEST(ItemCatalogueTest, MakesRecordsFromDefinitionsAndReplacesAKeysRecord) {
    Definitions definitions;
    CItemCatalogue catalogue(definitions);
    // The arguments are the key, the definition, the place and the marker. Definition 2 has kind 6
    // + 2 = 8.
    ASSERT_TRUE(catalogue.Add(1, 2, 4, 1));
    const CatalogueItem* item = catalogue.Find(1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, 8);
    EXPECT_EQ(item->shelfX, 140);
    EXPECT_EQ(item->shelfY, 54);
    EXPECT_EQ(item->positionIndex, 4);
    // A new record has price -1 until SetPrice, which keeps it apart from the 0 that GetPrice
    // gives for an absent key.
    EXPECT_EQ(item->price, -1);
    EXPECT_EQ(item->role, 1); // the marker, until the round sets the role
    EXPECT_EQ(item->quantity, 0);
    EXPECT_EQ(item->layer, 4);
    EXPECT_EQ(catalogue.GetNamePhrase(1, false), 383);
    EXPECT_EQ(catalogue.GetNamePhrase(1, true), 384);

    // Adding under a key already in use replaces the whole record, so the count stays at 1 and
    // kind and place come from definition 3. The record is looked up again instead of going
    // through the earlier pointer.
    ASSERT_TRUE(catalogue.Add(1, 3, 10, 0));
    EXPECT_EQ(catalogue.Count(), 1U);
    EXPECT_EQ(catalogue.GetKind(1), 9);
    EXPECT_EQ(catalogue.Find(1)->shelfX, 200);

    // A missing definition or a place off the shelf adds nothing.
    EXPECT_FALSE(catalogue.Add(2, 4, 0, 0));
    // Places run from 0 to 10, so 11 and -1 are the nearest values outside on either side.
    EXPECT_FALSE(catalogue.Add(2, 1, 11, 0));
    EXPECT_FALSE(catalogue.Add(2, 1, -1, 0));
    EXPECT_EQ(catalogue.Count(), 1U);
}

TEST(ItemCatalogueTest, AnAbsentKeyGivesTheDefaultsAndIgnoresSetters) {
    Definitions definitions;
    CItemCatalogue catalogue(definitions);
    // Setting a value under an absent key must not create a record, as the null Find and the count
    // of 0 confirm.
    catalogue.SetPrice(5, 100);
    catalogue.SetQuantity(5, 3);
    EXPECT_EQ(catalogue.Find(5), nullptr);
    EXPECT_EQ(catalogue.GetKind(5), 0);
    EXPECT_EQ(catalogue.GetPrice(5), 0);
    EXPECT_EQ(catalogue.GetQuantity(5), 0);
    EXPECT_EQ(catalogue.GetClosingAnim(5), 0);
    EXPECT_EQ(catalogue.GetNamePhrase(5, true), 0);
    EXPECT_EQ(catalogue.Count(), 0U);
}

TEST(ItemCatalogueTest, PriceTagsShowEachThingsPriceByQuantityAndRole) {
    Definitions definitions;
    CItemCatalogue catalogue(definitions);
    struct Thing {
        std::int16_t key;
        std::int16_t position;
        std::int32_t price;
        store::ItemRole role;
        std::int16_t quantity;
    };
    // Prices are in cents, so 120 is written $1.20. A Pack puts its quantity before the price,
    // ByQuantity puts it after, and a Plain thing shows its price only when its quantity is 1.
    const Thing things[] = {
        {1, 0, 120, store::ItemRole::Plain, 1},
        {2, 1, 120, store::ItemRole::Pack, 3},
        {3, 2, 40, store::ItemRole::ByQuantity, 3},
        {4, 3, 999, store::ItemRole::Plain, 2}, // no tag text: the step table never makes it
        {5, 9, 5, store::ItemRole::Plain, 1},   // two things over one tag
        {6, 9, 100000, store::ItemRole::Plain, 1},
    };
    std::vector<std::int16_t> keys;
    for (const Thing& thing : things) {
        ASSERT_TRUE(catalogue.Add(thing.key, 1, thing.position, 0));
        catalogue.SetPrice(thing.key, thing.price);
        catalogue.SetRole(thing.key, thing.role);
        catalogue.SetQuantity(thing.key, thing.quantity);
        keys.push_back(thing.key);
    }
    // Things over the same tag have their texts joined in the order of the keys: 5 and 100000
    // cents over tag 9 become $0.05$1,000.00.
    const PriceTags tags = LayOutPriceTags(catalogue, keys, 9);
    EXPECT_EQ(tags.text[0], "$1.20");
    EXPECT_EQ(tags.text[1], " 3 > $1.20");
    EXPECT_EQ(tags.text[2], "$0.40@ 3");
    EXPECT_EQ(tags.text[3], "");
    EXPECT_EQ(tags.text[9], "$0.05$1,000.00");
    EXPECT_EQ(tags.text[4], "");
    // Pack and ByQuantity mark their tags as deals. The places the initialiser leaves out are
    // false, so this checks all eleven tags.
    EXPECT_EQ(tags.deal, (std::array<bool, 11>{false, true, true, false}));

    // The same things and prices leave every tag blank in this sale.
    const PriceTags change = LayOutPriceTags(catalogue, keys, store::kChangeMakingSale);
    for (const std::string& text : change.text) {
        EXPECT_EQ(text, "");
    }
}

} // namespace
