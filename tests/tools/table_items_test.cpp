/*
 * Turns table text into binary records under a given layout and checks the bytes, the fault
 * messages and the choice of layout. The text gives the head fields first and the records after
 * them, while counts are worked out by the encoder and never typed. File text and inline text
 * follow different rules: in a file, line ends separate the head and the records, and messages
 * name the file and the line. One test reads the encoded bytes back through restable::Table, so
 * that writer and reader are held to the same layout.
 */
#include "tests/resources/sample_tables.h"
#include "tools/table_items.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace resbuild {
namespace {

using namespace sample_tables;
using Bytes = std::vector<std::uint8_t>;

// A source as a manifest line gives it: from a file (lines matter) or inline.
ItemSource Source(const std::string& tag, const std::string& text, bool fromFile = true,
                  const std::string& options = "") {
    ItemSource source;
    source.tag = tag;
    source.id = 2001;
    source.text = text;
    // Without a file the encoder treats the text as inline, and its messages then carry neither a
    // file name nor a line number.
    if (fromFile) {
        source.file = "/data/goods.table";
    }
    source.options = options;
    return source;
}

TEST(TableItemsTest, WritesTheHeadTheCountAndTheRecordsTheGameReads) {
    // Values may be given by position or by name, and named ones may run over several lines.
    // Naming place twice fills its two elements in turn. Comments and blank lines are skipped.
    const std::string text = "# the shelf\n"
                             "version=2 70000   # budget\n"
                             "\n"
                             "3  -1000 250  1\n"
                             "kind=9 place=7 place=-8\n"
                             "   price=0x186A0\n";
    const EncodeResult result = EncodeTable(Source("TSH", text), kShelf);
    ASSERT_EQ(result.error, "");
    // The count of 2 stands between version and budget although the text does not give it. 70000
    // is 0x00011170, stored low byte first, and -1000 is 0xFC18. The unused word of each record is
    // written as 0.
    const Bytes expected = {
        2, 0, 2,    0,    0x70, 0x11, 0x01, 0x00,                         // version, count, budget
        3, 0, 0x18, 0xFC, 250,  0,    0,    0,    1,    0,    0,    0,    // record 0, unused word 0
        9, 0, 7,    0,    0xF8, 0xFF, 0,    0,    0xA0, 0x86, 0x01, 0x00, // record 1
    };
    EXPECT_EQ(result.bytes, expected);

    const restable::TableRead read = restable::Table::Read(kShelf, result.bytes);
    ASSERT_TRUE(read.table);
    // Records count from 0, so this is the one written with names; 0x186A0 is 100000.
    EXPECT_EQ(read.table->Get(1, restable::FieldOf(kShelf, "price")), 100000);
}

TEST(TableItemsTest, WritesEachKindOfCount) {
    struct Case {
        const restable::TableLayout& layout;
        std::string text;
        bool fromFile;
        Bytes expected;
    };
    // The count differs by layout. The pairs layout counts 16-bit values, so three records give 6.
    // The ladder stores the index of its last record, so two records give 1. The item layout has
    // no count at all, and a shelf with only a head gets a count of 0.
    const Case cases[] = {
        // Inline: one line may hold several records.
        {kPairs, "1 2 3 4 5 6", false, {6, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0}},
        {kPairs, "", true, {0, 0}},
        {kLadder, "40\n1 5\n2 6\n", true, {0, 0, 1, 0, 40, 0, 1, 0, 5, 0, 2, 0, 6, 0}},
        {kItem, "-4 999", false, {0xFC, 0xFF, 0xE7, 0x03}},
        {kShelf, "1 0", true, {1, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The layout is passed in directly, so the tag TWD on every source has no effect on the
        // bytes.
        const EncodeResult result = EncodeTable(Source("TWD", c.text, c.fromFile), c.layout);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.bytes, c.expected);
    }
}

TEST(TableItemsTest, NamesTheLineAndTheFieldOfAFault) {
    struct Case {
        const restable::TableLayout& layout;
        std::string text;
        bool fromFile;
        std::string error;
    };
    // A message names the tag and layout, then the file and line if there is one, then the field.
    // Ranges are checked against the layout and include both ends. The count is checked too: five
    // inline records exceed the shelf's limit of 4, and a ladder needs at least one record.
    const Case cases[] = {
        {kShelf, "1 0\n0 0 0 1\n10 0 0 1\n", true,
         "TSH (shelf) goods.table: line 3: kind: 10 is outside 0..9"},
        {kShelf, "1 0\n0 0 0 1\n0 0 0\n", true,
         "TSH (shelf) goods.table: line 3: record 1 lacks price"},
        {kShelf, "1\n", true, "TSH (shelf) goods.table: line 1: the head lacks budget"},
        {kShelf, "1 0 0 0 0 1\n", true,
         "TSH (shelf) goods.table: line 1: the head ends here; the first record starts on a new "
         "line"},
        // A value left out of a record is caught on the line that follows it.
        {kShelf, "1 0\n0 0 0\n1 1 1 1\n", true,
         "TSH (shelf) goods.table: line 3: record 0 ends here; the next starts on a new line"},
        {kShelf, "1 0\nkind=1 place=0 price=3 4\n", true,
         "TSH (shelf) goods.table: line 2: 'price' stands where place[1] is expected"},
        {kShelf, "1 0\n1 2 3 four\n", true,
         "TSH (shelf) goods.table: line 2: price: 'four' is not a number"},
        {kShelf, "1 0 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1", false,
         "TSH (shelf): count: 5 records are outside 0..4"},
        {kShelf, "1 -1", false, "TSH (shelf): budget: -1 is outside 0..2147483647"},
        {kShelf, "1 0 0 0 0 2147483648", false,
         "TSH (shelf): price: 2147483648 is outside 1..100000"},
        {kItem, "1 2 3", false, "TIT (item): the item has no records, and its head is complete"},
        {kLadder, "40\n", true,
         "TWD (ladder) goods.table: line 1: last: 0 records are outside 1..32767"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(
            EncodeTable(Source(std::string(c.layout.tag), c.text, c.fromFile), c.layout).error,
            c.error);
    }

    // The pairs layout counts two values per record, so 16384 records make 32768, one more than
    // the largest signed 16-bit number.
    std::string many;
    for (int i = 0; i < 16384; ++i) {
        many += "1 2\n";
    }
    EXPECT_EQ(EncodeTable(Source("TWD", many), kPairs).error,
              "TWD (pairs) goods.table: 16384 records are more than a 16-bit count can hold");
}

TEST(TableItemsTest, PicksTheLayoutByItsTagOrByName) {
    // The ladder stands before the pairs, and the messages below list the names in that same
    // order.
    const restable::TableLayout* const layouts[] = {&kShelf, &kLadder, &kPairs};
    struct Case {
        std::string tag;
        std::string options;
        const restable::TableLayout* picked;
        std::string error;
    };
    // A tag with a single layout needs no option; a tag shared by two does. The name is looked up
    // only among the layouts of that tag, so shelf is unknown under TWD although the list contains
    // it.
    const Case cases[] = {
        {"TSH", "", &kShelf, ""},
        {"TSH", "layout shelf", &kShelf, ""},
        {"TWD", "layout pairs", &kPairs, ""},
        {"TWD", "", nullptr,
         "TWD has several table layouts (ladder, pairs); name one with \"layout NAME\" after the "
         "file name"},
        {"TWD", "layout shelf", nullptr,
         "no TWD table layout is named shelf (there are ladder, pairs)"},
        {"XYZ", "", nullptr, "no table layout has the tag XYZ"},
        {"TWD", "layout", nullptr, "a table takes one option, \"layout NAME\""},
        {"TWD", "layout pairs extra", nullptr, "a table takes one option, \"layout NAME\""},
        {"TWD", "shape pairs", nullptr, "a table takes one option, \"layout NAME\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag + " " + c.options);
        std::string error;
        // Failure is a null pointer together with a message; on success the error string stays
        // empty.
        EXPECT_EQ(PickTableLayout(Source(c.tag, "", true, c.options), layouts, &error), c.picked);
        EXPECT_EQ(error, c.error);
    }
}

TEST(TableItemsTest, EveryLayoutTheBuilderKnowsIsSound) {
    // The loop runs over the builder's own list, so a layout added there is checked without a
    // change to this test.
    for (const restable::TableLayout* layout : TableLayouts()) {
        EXPECT_EQ(restable::LayoutError(*layout), "") << layout->name;
    }
}

} // namespace
} // namespace resbuild
