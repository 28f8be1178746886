// The store's tables as the builder writes them from text and the game reads them back: the
// bytes of the step table's 32-bit values at their odd offsets, the values and tables refused
// (the refusal naming the line), and the tables the build ships in module 5's file.
#include "activities/tradestore/store_tables.h"
#include "resources/built_module_file.h"
#include "resources/res_layout.h"
#include "tools/table_items.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// Makes one table item out of text held in memory. An empty error in the result means that the
// table was built and its bytes can be used; otherwise the error says what was refused.
resbuild::EncodeResult Build(const std::string& tag, const std::string& text) {
    resbuild::ItemSource source;
    source.tag = tag;
    source.id = 5001;
    source.text = text;
    source.file = "/data/store/item.table";
    return resbuild::EncodeTableItem(source, {});
}

// One step record's text: level, step, kind, three price ranges, the six flags and counts, the
// amount range and multiple.
std::string StepLine(int level, int step, const std::string& rest = "9 5 50 5 50 5 50 0 5 0 1 1 1 "
                                                                   "50 51 1") {
    // The default record passes every check: its prices stay below 50, the upper end being left
    // out, and the customer always has 50 cents. A test can therefore change a few values and meet
    // just the rule it is after.
    return std::to_string(level) + " " + std::to_string(step) + " " + rest + "\n";
}

// A ladder the round can climb: levels 1..24 on steps 1..24, then steps 25..32 on level 24.
std::string Ladder(const std::string& changed = {}, int changedStep = 0) {
    std::string text;
    for (int step = 1; step <= 32; ++step) {
        const int level = step <= 24 ? step : 24;
        text += step == changedStep ? StepLine(level, step, changed) : StepLine(level, step);
    }
    return text;
}

std::int32_t I32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    // The value is put together byte by byte because the offsets need not be aligned for a 32-bit
    // read. Each byte is made unsigned before the shift, so a high top byte is not shifted into a
    // sign bit. The caller must make sure that four bytes exist from the offset on.
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(bytes[offset]) | static_cast<std::uint32_t>(bytes[offset + 1]) << 8 |
        static_cast<std::uint32_t>(bytes[offset + 2]) << 16 |
        static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
}

TEST(StoreTablesTest, WritesTheStepTableWithItsWideValuesWhereTheGameReadsThem) {
    // 70000 and the other large values do not fit in 16 bits, so a writer or reader that cut them
    // to one word would fail here. The dearest price is 99998, which the amount of 99999 still
    // covers.
    const std::string wide = "9 70000 99999 2 3 4 5 0 1 0 1 1 1 99999 100000 1";
    const resbuild::EncodeResult built = Build("MGS", Ladder(wide, 2));
    ASSERT_EQ(built.error, "");
    // Two bytes of record count and 32 records of 72 bytes make 2306. The test stops here on
    // another size, since the reads below index the bytes without a check.
    ASSERT_EQ(built.bytes.size(), 2U + 32U * 72U);
    EXPECT_EQ(built.bytes[0], 32);
    // Record 1 starts at byte 74: its prices at 74 + 8 and 74 + 12, its amounts at 74 + 60 and
    // 74 + 64, none of them on a four-byte boundary.
    EXPECT_EQ(I32At(built.bytes, 82), 70000);
    EXPECT_EQ(I32At(built.bytes, 86), 99999);
    EXPECT_EQ(I32At(built.bytes, 134), 99999);
    EXPECT_EQ(I32At(built.bytes, 138), 100000);

    const restable::TableRead read = restable::Table::Read(store::kStepTable, built.bytes);
    ASSERT_TRUE(read.table.has_value()) << read.fault.message;
    // Records are counted from 0, so record 1 is the changed step 2.
    EXPECT_EQ(read.table->Get(1, store::kPriceMin[0]), 70000);
    EXPECT_EQ(read.table->Get(1, store::kAmountMax), 100000);
    EXPECT_EQ(read.table->Get(1, store::kSaleKind), 9);
}

TEST(StoreTablesTest, RefusesAStepTableTheRoundCouldNotDealFrom) {
    struct Case {
        std::string text;
        std::string error; // the part of the message that must be there
    };
    // Upper ends are left out and values are rounded down to their multiple: an amount of 50 with
    // multiple 100 becomes 0, as does a price of 5 with multiple 10. The goods are judged at their
    // dearest: three at 49 cents make 147, more than the 100 cents the customer has. The quantity
    // and pack cases give the customer 500 cents, so that the money rule does not refuse them
    // first.
    const Case cases[] = {
        {Ladder("9 5 50 5 50 5 50 0 5 0 1 1 1 0 51 1", 3), "line 3: amountMin: 0 is outside"},
        {Ladder("9 5 50 5 50 5 50 0 5 0 1 1 1 50 100001 1", 3), "line 3: amountMax: 100001"},
        {Ladder("14 5 50 5 50 5 50 0 5 0 1 1 1 50 51 1", 3), "line 3: kind: 14 is outside"},
        {Ladder("9 5 50 5 50 5 50 0 5 0 10 1 1 50 51 1", 3), "line 3: quantity: 10 is outside"},
        {Ladder("9 5 50 5 50 5 50 0 5 0 1 4 1 50 51 1", 3), "line 3: orderKinds: 4 is outside"},
        // Ranges that hold nothing, and values that round down to nothing.
        {Ladder("9 50 50 5 50 5 50 0 5 0 1 1 1 50 51 1", 3), "line 3: price range 1"},
        {Ladder("9 5 50 5 50 5 4 0 5 0 1 1 1 50 51 1", 3), "line 3: price range 3"},
        {Ladder("9 5 50 5 50 5 50 0 5 0 1 1 1 60 60 1", 3), "line 3: the amount range"},
        {Ladder("9 5 50 5 50 5 50 0 5 0 1 1 1 50 500 100", 3), "line 3: an amount of 50 rounds"},
        {Ladder("9 5 50 5 50 5 50 0 10 0 1 1 1 50 51 1", 3), "line 3: a price of 5 rounds"},
        // Quantities only where the sale works with them; packs that divide.
        {Ladder("9 5 50 5 50 5 50 0 5 1 2 1 0 500 501 1", 3), "line 3: a quantity of 2"},
        {Ladder("5 5 50 5 50 5 50 0 5 0 2 1 0 500 501 1", 3), "line 3: a quantity of 2"},
        {Ladder("6 5 50 5 50 5 50 0 5 1 2 1 0 500 501 1", 3), "line 3: a pack of 2"},
        {Ladder("6 10 50 10 50 10 50 1 10 1 2 1 0 500 501 1", 3), "line 3: a pack of 2"},
        // A change-making sale paid exactly would never open its drawer.
        {Ladder("1 1 2 1 2 1 2 0 1 0 1 1 1 50 51 1", 3), "line 3: a change-making sale"},
        // The customer's money must cover the goods asked for.
        {Ladder("9 5 60 5 50 5 50 0 5 0 1 1 1 50 51 1", 3), "line 3: goods of up to 59"},
        {Ladder("9 5 50 5 50 5 50 0 5 0 1 2 1 50 51 1", 3), "line 3: goods of up to 98"},
        {Ladder("5 5 50 5 50 5 50 0 5 1 3 1 0 100 101 1", 3), "line 3: goods of up to 147"},
        // The ladder: every level, steps together and without a gap, up to mastery.
        {Ladder() + StepLine(3, 1), "line 33: step 1 has records apart"},
        {Ladder().substr(0, Ladder().rfind("24 32")), "the steps end at 31, before step 32"},
        {Ladder() + StepLine(24, 34), "step 33 has no record"},
    };
    for (const Case& c : cases) {
        // Only part of the message is compared. A table that builds by mistake has an empty error,
        // which holds none of the expected parts, so it fails too.
        const std::string error = Build("MGS", c.text).error;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.error << "\n  got: " << error;
    }
    std::string noLevel5;
    for (int step = 1; step <= 32; ++step) {
        // Step 5 moves to level 4, so the steps still run without a gap and only the level is
        // missing. Ladder cannot make this table, because it changes what follows the level and
        // step but not the level itself.
        noLevel5 += StepLine(step == 5 ? 4 : (step <= 24 ? step : 24), step);
    }
    EXPECT_NE(Build("MGS", noLevel5).error.find("level 5 has no record"), std::string::npos);
}

TEST(StoreTablesTest, RefusesShelvesItemsAndMoneyThatWouldIndexPastTheirPlaces) {
    // Twenty-two numbers are eleven pairs, one for each of the positions 0..10.
    std::string places;
    for (int k = 0; k < 22; ++k) {
        places += "10 ";
    }
    const auto itemText = [&places](const std::string& layer, const std::string& click) {
        return "1 3\n" + places + "\n204 205 300 300 206 81 " + layer + " 383 1 " + click + "\n";
    };
    // The cases below cut this text at fixed character positions: 2 is after the value, 6 after
    // the pieces and 20 after the offset from piece to piece. A change to its beginning has to
    // move those cuts as well.
    const std::string coin = "25 0 5 292 392 0 -4 288 250 14 0 174 175 172 173 1 176 177 0 -3 "
                             "178 179 0 3\n";
    struct Case {
        std::string tag;
        std::string text;
        std::string error; // empty: the table builds
    };
    // The cases that build sit on the limits themselves, such as position 10 and layer 8, and show
    // that these are still allowed. The last case stacks five pieces 100 apart upwards from 392:
    // piece 3 stands at 92, but piece 4 at 392 - 400 = -8.
    const Case cases[] = {
        {"MPU", "1 0 1\n2 10 0\n", ""},
        {"MPU", "1 0 1\n2 11 0\n", "line 2: position: 11 is outside 0..10"},
        {"MPU", "1 -1 1\n", "line 1: position: -1 is outside 0..10"},
        {"MPU", "1 0 1\n2 1 0\n3 2 0\n4 3 0\n5 4 0\n6 5 0\n7 6 0\n8 7 0\n9 8 0\n10 9 0\n",
         "10 records are outside 1..9"},
        {"MON", itemText("8", "310 310"), ""},
        {"MON", itemText("9", "310 310"), "layer: 9 is outside 0..8"},
        {"MON", itemText("-1", "310 310"), "layer: -1 is outside 0..8"},
        {"MTP", coin, ""},
        {"MTP", "25 0 6" + coin.substr(6), "line 1: pieces: 6 is outside 0..5"},
        {"MTP", "0" + coin.substr(2), "line 1: value: 0 is outside"},
        {"MTP", coin + coin, "line 2: a second denomination of 25 cents"},
        {"MTP", "25 0 5 292 392 0 -100 " + coin.substr(20), "line 1: piece 4 stands off the stage"},
    };
    for (const Case& c : cases) {
        const std::string error = Build(c.tag, c.text).error;
        // An empty expectation needs its own comparison, since an empty string is found in any
        // message and the search would pass whatever the error.
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << c.text;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.error << "\n  got: " << error;
        }
    }
    std::string nine = coin;
    // The values 1 to 8 differ from each other and from 25, so the rule against a second
    // denomination stays quiet and only the count of nine is refused.
    for (int value = 1; value <= 8; ++value) {
        nine += std::to_string(value) + coin.substr(2);
    }
    EXPECT_NE(Build("MTP", nine).error.find("9 records are outside 1..8"), std::string::npos);
}

TEST(StoreTablesTest, ReadsShelfSetsWithALeftOverWordAsAFault) {
    // Five words: one three and two words more, which the game must not read past.
    const std::vector<std::uint8_t> bytes = {5, 0, 1, 0, 0, 0, 1, 0, 2, 0, 3, 0};
    // The leading 5 counts words, not records. With three words to a record, 5 leaves two over,
    // and the whole table is refused instead of its first record being kept.
    const restable::TableRead read = restable::Table::Read(store::kShelfSet, bytes);
    EXPECT_FALSE(read.table.has_value());
}

// The tables of the shipped module file.
const BuiltModuleFile& StoreModule() {
    // The file object is made on the first call and shared by all the tests that follow.
    static const BuiltModuleFile file(5);
    return file;
}

// A missing or unreadable table is recorded as a failure here, but the test goes on, because a
// fatal assertion cannot be used in a function that returns a value. Callers must check the result
// before they use it.
std::optional<restable::Table> ShippedTable(const restable::TableLayout& layout, int id) {
    const auto item = StoreModule().Item(restable::TypeValue(layout), id);
    if (!item) {
        ADD_FAILURE() << layout.name << " " << id << " is missing";
        return std::nullopt;
    }
    restable::TableRead read = restable::Table::Read(layout, *item);
    EXPECT_TRUE(read.table.has_value()) << layout.name << " " << id << ": " << read.fault.message;
    return std::move(read.table);
}

TEST(StoreTablesTest, TheShippedStepTableClimbsBySalesThatNeedNoScratchPad) {
    // The lookup takes the id without module 5's base of 5000.
    const auto steps = ShippedTable(store::kStepTable, store::kStepTableId - 5000);
    ASSERT_TRUE(steps.has_value());
    for (std::size_t k = 0; k < steps->Count(); ++k) {
        EXPECT_FALSE(store::NeedsScratchPad(*steps, k)) << "record " << k;
    }
}

// Which amounts the drawer's pieces can make, up to `limit` cents.
std::vector<bool> Countable(const restable::Table& money, std::int32_t limit) {
    // Entry a tells whether some of the drawer's pieces add up to a cents. Nothing at all makes 0,
    // and each amount is reached from there.
    std::vector<bool> can(static_cast<std::size_t>(limit) + 1, false);
    can[0] = true;
    for (std::size_t d = 0; d < money.Count(); ++d) {
        const std::int32_t value = money.Get(d, store::kMoneyValue);
        for (std::int32_t piece = 0; piece < money.Get(d, store::kPieces); ++piece) {
            // The amounts go downwards so that each piece is used once at most: the entry read at
            // amount - value does not yet include this piece. Going upwards, a single 25-cent
            // piece would also make 50 and 75. With two such pieces the first pass marks 25 and
            // the second marks 50.
            for (std::int32_t amount = limit; amount >= value; --amount) {
                can[amount] = can[amount] || can[amount - value];
            }
        }
    }
    return can;
}

TEST(StoreTablesTest, TheShippedDrawerCountsOutEveryAmountAChangeMakingSaleAsksFor) {
    const auto steps = ShippedTable(store::kStepTable, store::kStepTableId - 5000);
    const auto money = ShippedTable(store::kMoney, store::kMoneyId - 5000);
    ASSERT_TRUE(steps.has_value() && money.has_value());
    const std::vector<bool> countable = Countable(*money, store::kMoneyLimit);
    for (std::size_t k = 0; k < steps->Count(); ++k) {
        if (steps->Get(k, store::kSaleKind) != store::kChangeMakingSale) {
            continue;
        }
        const std::int32_t multiple = steps->Get(k, store::kAmountMultiple);
        for (std::int32_t amount = steps->Get(k, store::kAmountMin);
             amount < steps->Get(k, store::kAmountMax); ++amount) {
            // The amount is rounded down to its multiple before it is looked up: with a multiple
            // of 5, 53 asks for 50. Several amounts may thus check the same entry.
            const std::int32_t asked = multiple * (amount / multiple);
            ASSERT_TRUE(countable[asked]) << "record " << k << ": " << asked;
        }
    }
}

TEST(StoreTablesTest, EveryShippedShelfSetOffersGoodsToAskForInItsDepartmentAndTheMixedOne) {
    // The department each set is drawn for (the mixed shelves, department 0, draw from all).
    const std::map<int, int> firstSetOfDepartment = {{1, 29}, {5, 22}, {10, 1}, {16, 8},
                                                     {19, 15}, {24, 36}, {27, 43}};
    for (const auto& [department, firstSet] : firstSetOfDepartment) {
        // Each department has seven sets in a row, and together they cover sets 1 to 49 without
        // overlap.
        for (int set = firstSet; set < firstSet + 7; ++set) {
            SCOPED_TRACE("shelf set " + std::to_string(set));
            const auto shelf = ShippedTable(store::kShelfSet, set);
            ASSERT_TRUE(shelf.has_value());
            // Each set is judged twice, because the closing animation an item gets depends on the
            // department it is drawn for. The kinds and the mark start afresh each time.
            for (const int inDepartment : {department, 0}) {
                std::set<std::int32_t> kinds;
                bool usableMarked = false;
                for (std::size_t k = 0; k < shelf->Count(); ++k) {
                    const auto item = ShippedTable(store::kItemDefinition,
                                                   shelf->Get(k, store::kShelfItem));
                    ASSERT_TRUE(item.has_value());
                    kinds.insert(item->Head(store::kProductKind));
                    const bool usable = store::IsUsableClosing(
                        store::ClosingAnimIn(item->Head(store::kClosingAnim), inDepartment));
                    // The mark and the usable closing must belong to the same item. A marked item
                    // without a usable closing does not count, even beside an unmarked one that
                    // has it.
                    usableMarked = usableMarked || (usable && shelf->Get(k, store::kShelfMarker) != 0);
                }
                EXPECT_TRUE(usableMarked) << "department " << inDepartment;
                // Kinds are counted once however many items share them. The step table refuses
                // orders of four kinds, so three different ones are enough for the largest order.
                EXPECT_GE(kinds.size(), 3U);
            }
        }
    }
}

} // namespace
