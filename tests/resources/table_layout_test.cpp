/*
 * Tests the table reader on hand-made items laid out as the sample tables describe. Bytes and a
 * layout go into Read, which gives either a table, whose values are fetched through field
 * references, or a fault naming the part, the record and the reason. The item builders below do no
 * checking, so they can also produce items that break the layout. The last test turns from items
 * to the layouts themselves and checks the message for each kind of mistake in one.
 */
#include "resources/table_layout.h"
#include "tests/resources/sample_tables.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using namespace sample_tables;
using Bytes = std::vector<std::uint8_t>;
using Part = restable::TableFault::Part;

// Little-endian words and longs for hand-made items.
void Word(Bytes& out, int value) {
    // Negative values come out as two's complement: -4 gives the bytes FC FF.
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}
void Long(Bytes& out, std::int32_t value) {
    // Unsigned, so that the shifts work on the plain bit pattern: 70000 is 0x00011170 and gives 70
    // 11 01 00.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((bits >> shift) & 0xFF));
    }
}

// A shelf item: version 2, the count, budget 70000, then the records {kind, x, y, price}.
Bytes Shelf(std::initializer_list<std::array<int, 4>> records, int count = -1) {
    Bytes out;
    Word(out, 2);
    // A negative count stands for the true number of records; any other value is stored as given,
    // so the head can contradict the records that follow.
    Word(out, count < 0 ? static_cast<int>(records.size()) : count);
    Long(out, 70000);
    for (const auto& r : records) {
        Word(out, r[0]);
        Word(out, r[1]);
        Word(out, r[2]);
        Word(out, 0xBEEF); // unused: never read nor checked
        Long(out, r[3]);
    }
    return out;
}

constexpr restable::FieldRef kVersion = restable::FieldOf(kShelf, "version");
constexpr restable::FieldRef kBudget = restable::FieldOf(kShelf, "budget");
constexpr restable::FieldRef kKind = restable::FieldOf(kShelf, "kind");
constexpr restable::FieldRef kPlace = restable::FieldOf(kShelf, "place");
constexpr restable::FieldRef kPrice = restable::FieldOf(kShelf, "price");

// Offsets count from the start of the head or of the record. The budget follows two words, hence
// 4. The price follows the kind (2 bytes), two places (4) and the spare word (2), hence 8, and its
// own 4 bytes make the record 12.
static_assert(kBudget.inHead && kBudget.offset == 4);
static_assert(!kPrice.inHead && kPrice.offset == 8 && kPrice.type == restable::FieldType::I32);
static_assert(restable::FieldsSize(kShelfRecord) == 12);

TEST(TableLayoutTest, ReadsTheHeadAndEveryRecordByName) {
    // Several values sit exactly on their limits (-1000, 9, 1 and 100000), so the ranges must
    // include both ends.
    const restable::TableRead read =
        restable::Table::Read(kShelf, Shelf({{3, -1000, 250, 1}, {9, 7, -8, 100000}}));
    ASSERT_TRUE(read.table) << read.fault.message;
    const restable::Table& table = *read.table;
    EXPECT_EQ(table.Count(), 2u);
    EXPECT_EQ(table.Head(kVersion), 2);
    EXPECT_EQ(table.Head(kBudget), 70000);
    EXPECT_EQ(table.Get(0, kKind), 3);
    // The third argument picks one value of a repeated field: 0 is x and 1 is y.
    EXPECT_EQ(table.Get(0, kPlace, 0), -1000);
    EXPECT_EQ(table.Get(0, kPlace, 1), 250);
    EXPECT_EQ(table.Get(0, kPrice), 1);
    EXPECT_EQ(table.Get(1, kKind), 9);
    EXPECT_EQ(table.Get(1, kPlace, 1), -8);
    EXPECT_EQ(table.Get(1, kPrice), 100000);
}

TEST(TableLayoutTest, EachKindOfCountGivesTheRecords) {
    // The head stores the index of the last record, so 2 means three records.
    Bytes ladder; // unused, last = 2, height, then three {rows, levels}
    for (const int word : {0x7777, 2, 40, 1, 5, 2, 6, 3, 7}) {
        Word(ladder, word);
    }
    // The head stores words, not records: 6 words at 2 words a record make three.
    Bytes pairs; // 6 words: three {first, second}
    for (const int word : {6, 1, 2, 3, 4, 5, 6}) {
        Word(pairs, word);
    }
    // This layout has no records, so the item is its head alone and the count is 0.
    Bytes item;
    Word(item, -4);
    Word(item, 999);
    struct Case {
        const restable::TableLayout& layout;
        Bytes bytes;
        std::size_t count;
    };
    const Case cases[] = {
        {kShelf, Shelf({{0, 0, 0, 5}}), 1},
        {kShelf, Shelf({}), 0},
        {kLadder, ladder, 3},
        {kPairs, pairs, 3},
        {kItem, item, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layout.name));
        const restable::TableRead read = restable::Table::Read(c.layout, c.bytes);
        // ASSERT, since the next line dereferences the table.
        ASSERT_TRUE(read.table) << read.fault.message;
        EXPECT_EQ(read.table->Count(), c.count);
    }
    const restable::TableRead read = restable::Table::Read(kLadder, ladder);
    EXPECT_EQ(read.table->Get(2, restable::FieldOf(kLadder, "levels")), 7);
    EXPECT_EQ(read.table->Head(restable::FieldOf(kLadder, "height")), 40);
}

TEST(TableLayoutTest, RefusesBytesThatDoNotFitTheLayout) {
    // One byte too many: 8 for the head, 12 for the record and 1 more make 21. The size must match
    // exactly.
    Bytes extra = Shelf({{1, 2, 3, 4}});
    extra.push_back(0);
    // Cut below the 8 bytes of the head, so the count in it must not be relied on.
    Bytes shortHead = Shelf({});
    shortHead.resize(5);
    Bytes oddWords;
    for (const int word : {3, 1, 2, 3}) {
        Word(oddWords, word);
    }
    Bytes emptyLadder; // last = -1: no records, but a ladder needs one
    for (const int word : {0, -1, 40}) {
        Word(emptyLadder, word);
    }
    struct Case {
        const restable::TableLayout& layout;
        Bytes bytes;
        Part part;
        std::size_t record;
        std::string message;
    };
    // Size and head faults report record 0. The count's limits are checked before the size: a head
    // claiming 5 records over a single one is reported for its count, not for its missing bytes.
    // The count 0xFFFF is passed as a positive 65535 to get past the builder's default, and is
    // read back as -1. In a fault, place[1] names the second value of the repeated field.
    const Case cases[] = {
        {kShelf, shortHead, Part::Size, 0, "the item holds 5 bytes; its head takes 8"},
        {kShelf, extra, Part::Size, 0, "the item holds 21 bytes; its head and 1 records take 20"},
        {kShelf, Shelf({{1, 2, 3, 4}}, 2), Part::Size, 0,
         "the item holds 20 bytes; its head and 2 records take 32"},
        {kShelf, Shelf({}, -1 & 0xFFFF), Part::Head, 0, "count: -1 records are outside 0..4"},
        {kShelf, Shelf({{0, 0, 0, 1}}, 5), Part::Head, 0, "count: 5 records are outside 0..4"},
        {kLadder, emptyLadder, Part::Head, 0, "last: 0 records are outside 1..32767"},
        {kPairs, oddWords, Part::Head, 0,
         "words: 3 words are not a whole number of records of 2 words"},
        {kShelf, Shelf({{0, 0, 0, 1}, {10, 0, 0, 1}}), Part::Record, 1, "kind: 10 is outside 0..9"},
        {kShelf, Shelf({{0, 0, 1001, 1}}), Part::Record, 0,
         "place[1]: 1001 is outside -1000..1000"},
        {kShelf, Shelf({{0, 0, 0, 0}}), Part::Record, 0, "price: 0 is outside 1..100000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const restable::TableRead read = restable::Table::Read(c.layout, c.bytes);
        EXPECT_FALSE(read.table);
        EXPECT_EQ(read.fault.part, c.part);
        EXPECT_EQ(read.fault.record, c.record);
        EXPECT_EQ(read.fault.message, c.message);
    }

    Bytes badVersion = Shelf({});
    // The low byte of the version word, which turns 2 into 4.
    badVersion[0] = 4;
    const restable::TableRead read = restable::Table::Read(kShelf, badVersion);
    EXPECT_EQ(read.fault.part, Part::Head);
    EXPECT_EQ(read.fault.message, "version: 4 is outside 1..3");
}

TEST(TableLayoutTest, TellsWhatIsWrongWithALayout) {
    using restable::Field;
    using restable::FieldType;
    // Static, because the constexpr cases below refer to these arrays and a constant expression
    // cannot refer to automatic locals.
    static constexpr Field kCount[] = {{"n", FieldType::RecordCount}};
    static constexpr Field kTwoCounts[] = {{"n", FieldType::RecordCount},
                                           {"w", FieldType::RecordWords}};
    static constexpr Field kValue[] = {{"v", FieldType::I16}};
    // Shares the name "n" with the count field above; used as records under that head, it shows
    // that names must differ across head and record.
    static constexpr Field kSameName[] = {{"n", FieldType::I16}};
    static constexpr Field kCountInRecord[] = {{"v", FieldType::I16},
                                               {"c", FieldType::RecordCount}};
    // A 16-bit value ends at 32767, so nothing it can hold lies within 40000 to 50000.
    static constexpr Field kEmptyRange[] = {{"v", FieldType::I16, 40000, 50000}};
    static constexpr Field kNoValues[] = {{.name = "v", .repeat = 0}};
    struct Case {
        restable::TableLayout layout;
        std::string_view error;
    };
    static constexpr std::string_view kNeedsName =
        "a layout needs a name and a tag of three or four characters";
    static constexpr std::string_view kOneCount =
        "a layout with records has one count in its head, one without has none";
    static constexpr std::string_view kLimits = "the record limits must lie within 0..32767";
    // The one-count rule fails in three ways: records without a count, a count without records,
    // and two counts. The record limits fail when the lower one exceeds the upper (5 and 4) or
    // when one goes past 32767.
    static constexpr Case cases[] = {
        {{"", "ABC", kValue}, kNeedsName},
        {{"x", "AB", kValue}, kNeedsName},
        {{"x", "ABC", kValue, kSameName}, kOneCount},
        {{"x", "ABC", kCount}, kOneCount},
        {{"x", "ABC", kTwoCounts, kValue}, kOneCount},
        {{"x", "ABC", kCount, kSameName}, "two fields share a name"},
        {{"x", "ABC", kCount, kCountInRecord}, "a count is one value in the head"},
        {{"x", "ABC", kEmptyRange}, "a field's range holds no value of its type"},
        {{"x", "ABC", kNoValues}, "every field needs a name and at least one value"},
        {{"x", "ABC", kCount, kValue, 5, 4}, kLimits},
        {{"x", "ABC", kCount, kValue, 0, 40000}, kLimits},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(restable::LayoutError(c.layout), c.error);
    }
    // Shows that the check also works at compile time. The index 5 means the row with the shared
    // name, so a row added or removed before it shifts the index.
    static_assert(restable::LayoutError(cases[5].layout) == "two fields share a name");
}

} // namespace
