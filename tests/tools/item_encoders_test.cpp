/*
 * Runs the encoder found for a type tag on short source texts and compares the exact item bytes,
 * without a manifest or real files. The cases sit in tables, and Encode turns a tag and text into
 * an ItemSource for the encoder, together with an empty ResFileWriter. Good sources must match
 * byte for byte, while for bad ones it is enough that an error is set.
 */
#include "tools/item_encoder.h"
#include "tools/res_file_writer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace resbuild {
namespace {

using Bytes = std::vector<std::uint8_t>;

// With fromFile the text is still the one passed in; the file name only marks it as a file's
// content.
EncodeResult Encode(const std::string& tag, const std::string& text, bool fromFile = false) {
    ItemSource source;
    source.tag = tag;
    source.text = text;
    if (fromFile) {
        source.file = "source.bin";
    }
    return FindItemEncoder(tag)(source, ResFileWriter());
}

struct GoodCase {
    const char* tag;
    const char* text;
    Bytes expected;
};

TEST(ItemEncodersTest, EncodesReadableSources) {
    // Numbers are stored low byte first: -2 is 0xFFFE, so FE FF. SPT bounds are inclusive, so 0..8
    // is nine pixels and 0..1 two rows. SP# and IST begin with a 16-bit count, IN# has none, and a
    // '#' in IN# text drops the rest of its line.
    const GoodCase cases[] = {
        {"PNT", "0 0", {0, 0, 0, 0}},
        {"PNT", "-2 0x140", {0xFE, 0xFF, 0x40, 0x01}},
        {"SPT", "10 20 30 40", {10, 0, 20, 0, 30, 0, 40, 0}},
        // Nine pixels wide: two bytes a row (even), most significant bit leftmost.
        {"SPT", "0 0 8 1  #.......#  .#.......", {0, 0, 0, 0, 8, 0, 1, 0, 0x80, 0x80, 0x40, 0x00}},
        // Seventeen pixels wide: three bytes rounded up to four.
        {"SPT", "0 0 16 0 ................#", {0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0x80, 0}},
        {"SP#", "1005 1006", {2, 0, 0xED, 0x03, 0xEE, 0x03}},
        {"SP#", "", {0, 0}},
        {"IST", R"("ab" "" "q\"\x41\\")", {3, 0, 'a', 'b', 0, 0, 'q', '"', 'A', '\\', 0}},
        {"XYZ", "1 0x2a 255", {1, 42, 255}},
        {"CUR", "5 3 -1", {5, 0, 3, 0, 0xFF, 0xFF}},
        {"CUE", "0 7 100 8", {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0,
                              100, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0}},
        {"AN_", "7 9", {1, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 9, 0, 0, 0}},
        {"IN#", "3 -1 0x7fff -32768", {3, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x80}},
        {"IN#", "1 # panel 9\n2 #\n", {1, 0, 2, 0}},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + " " + c.text);
        const EncodeResult result = Encode(c.tag, c.text);
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.bytes, c.expected);
    }
}

TEST(ItemEncodersTest, OtherTypesFromAFileKeepTheirBytes) {
    // The length is given because the content starts with a zero byte, which would otherwise end
    // the string at once.
    const std::string content("\x00\x01 text\xff", 8);
    const EncodeResult result = Encode("XYZ", content, true);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.bytes, Bytes(content.begin(), content.end()));
}

TEST(ItemEncodersTest, RefusesBadSources) {
    // An empty IN# is refused although an empty SP# is a valid list of none. A zero byte inside an
    // IST string is refused because zero ends each string in the item.
    const std::pair<const char*, const char*> cases[] = {
        {"PNT", "5"},
        {"PNT", "1 2 3"},
        {"PNT", "40000 0"},
        {"PNT", "1 two"},
        {"SPT", "10 10 5 20"},
        {"SPT", "0 0 3 1 #### ###"},
        {"SPT", "0 0 3 1 #### #x##"},
        {"SPT", "0 0 3 0 #### ####"},
        {"SP#", "70000"},
        {"IST", R"("open)"},
        {"IST", R"("a\x00b")"},
        {"IST", R"("a\q")"},
        {"IST", "bare"},
        {"XYZ", "256"},
        {"IN#", ""},
        {"IN#", "32768"},
        {"IN#", "-32769"},
        {"IN#", "1 x"},
    };
    for (const auto& [tag, text] : cases) {
        SCOPED_TRACE(std::string(tag) + " " + text);
        EXPECT_NE(Encode(tag, text).error, "");
    }
}

} // namespace
} // namespace resbuild
