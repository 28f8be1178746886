/*
 * Checks two string classes: a byte string that keeps an explicit length beside a closing zero,
 * and a styled one that counts in items, where a whole run is one item. Most tests walk a table of
 * inputs with the expected text, so an edge case is one more row. The styled tests work on raw
 * bytes, because positions in items and positions in bytes drift apart after the first run. A run
 * is a marker byte, a length byte that counts itself and the payload, then the payload.
 */
#include "kit/byte_string.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Text(const CByteString& s) {
    return std::string(s.View());
}

TEST(ByteStringTest, CompareAnswersBeforeEqualAfterOrPrefix) {
    struct Case {
        const char* mine;
        const char* other;
        bool caseSensitive;
        std::int16_t answer;
    };
    // kPrefix answers both ways round: "abc" gives it against "ab" and against "abcd", so it does
    // not tell which text is longer.
    const Case cases[] = {
        {"abc", "abd", true, CByteString::kBefore},
        {"abc", "abb", true, CByteString::kAfter},
        {"abc", "abc", true, CByteString::kEqual},
        {"abc", "ab", true, CByteString::kPrefix},
        {"abc", "abcd", true, CByteString::kPrefix},
        {"", "", true, CByteString::kEqual},
        {"ABC", "abc", false, CByteString::kEqual},
        {"ABC", "abc", true, CByteString::kBefore},
        {"[", "{", false, CByteString::kBefore},  // 0x5B and 0x7B are not folded together
        {"\xE9", "a", true, CByteString::kBefore}, // signed bytes: 0xE9 sorts first
        {"a", "\x80", true, CByteString::kAfter},
        {"\xC9", "\xE9", false, CByteString::kBefore}, // only A to Z fold
    };
    for (const Case& c : cases) {
        CByteString s(c.mine);
        CByteString other(c.other);
        std::int16_t answer =
            c.caseSensitive ? s.Compare(other) : s.CompareNoCase(other);
        EXPECT_EQ(answer, c.answer) << c.mine << " vs " << c.other;
        // The overload that takes plain text must agree with the one that takes an object.
        if (c.caseSensitive) {
            EXPECT_EQ(s.Compare(c.other), c.answer) << c.mine << " vs " << c.other;
        }
    }
}

TEST(ByteStringTest, InsertAtAndPastTheEnds) {
    struct Case {
        std::int16_t position;
        const char* bytes;
        std::int16_t len;
        const char* result;
    };
    // A position past the end appends, so 99 acts like 3 here. A negative position, or a count of
    // zero or less, leaves the text alone.
    const Case cases[] = {
        {0, "XY", 2, "XYabc"},  {1, "XY", 2, "aXYbc"}, {3, "XY", 2, "abcXY"},
        {99, "XY", 2, "abcXY"}, {-1, "XY", 2, "abc"},  {1, "XY", 0, "abc"},
        {1, "XY", -3, "abc"},
    };
    for (const Case& c : cases) {
        CByteString s("abc");
        s.Insert(c.bytes, c.len, c.position);
        EXPECT_EQ(Text(s), c.result) << c.position << " " << c.len;
        // The closing zero has to move with the length after each edit, since GetText is also read
        // as a C string.
        EXPECT_EQ(s.GetText()[s.GetLength()], 0);
    }
}

TEST(ByteStringTest, DeleteAtAndPastTheEnds) {
    struct Case {
        std::int16_t position;
        std::int16_t n;
        const char* result;
    };
    // The count is cut to what is left: 100 from position 2 removes the last four bytes. Position
    // 6, equal to the length, removes nothing.
    const Case cases[] = {
        {2, 100, "ab"}, {0, 2, "cdef"},   {5, 1, "abcde"},  {6, 1, "abcdef"},
        {-1, 2, "abcdef"}, {1, 0, "abcdef"}, {1, -2, "abcdef"}, {1, 3, "aef"},
    };
    for (const Case& c : cases) {
        CByteString s("abcdef");
        s.Delete(c.position, c.n);
        EXPECT_EQ(Text(s), c.result) << c.position << " " << c.n;
        EXPECT_EQ(s.GetText()[s.GetLength()], 0);
    }
}

TEST(ByteStringTest, GrowsToExactFitAndKeepsItsBufferWhenShorter) {
    CByteString empty;
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_EQ(empty.GetCapacity(), 0);
    EXPECT_STREQ(empty.GetText(), "");

    CByteString s("abcdef");
    EXPECT_EQ(s.GetCapacity(), 6);
    s.Assign("xy", 2);
    EXPECT_EQ(Text(s), "xy");
    EXPECT_EQ(s.GetCapacity(), 6);
    s.Append("", 0);
    EXPECT_EQ(Text(s), "xy");
    s += "12345";
    EXPECT_EQ(Text(s), "xy12345");
    EXPECT_EQ(s.GetCapacity(), 7);
    s += '!';
    // Source and destination are the same object, and its 8 characters must survive the growth to
    // 16.
    s += s;
    EXPECT_EQ(Text(s), "xy12345!xy12345!");
    // A negative length empties the string.
    s.Assign("abc", -4);
    EXPECT_EQ(Text(s), "");
}

TEST(ByteStringTest, HoldsBytesPastZeroAndNumbers) {
    CByteString bytes("a\0b", 3);
    EXPECT_EQ(bytes.GetLength(), 3);
    EXPECT_EQ(bytes.FindChar('b'), 2);
    EXPECT_EQ(bytes.FindChar('z'), -1);
    // CountChar searches the buffer it is given, not the string's own bytes, which hold a single
    // 'a'.
    EXPECT_EQ(bytes.CountChar('a', "banana", 6), 3);

    EXPECT_EQ(Text(CByteString(std::int32_t{-5})), "-5");
    EXPECT_EQ(Text(CByteString(std::int32_t{2147483647})), "2147483647");
    EXPECT_EQ(Text(CByteString(std::int32_t{0})), "0");
}

// The letter a, an inline-picture run (descent 4, picture 120) and the letter b.
const char kStyled[] = {'a', '\xFF', 5, 4, 0, 120, 0, 'b'};

TEST(StyledStringTest, CountsARunAsOneItem) {
    CStyledString s;
    s.Assign(kStyled, sizeof kStyled);
    // The run takes 1 marker byte plus the 5 its length byte counts, so 'b', item 2, starts at
    // byte 1 + 6 = 7, and position 3 is the end, byte 8.
    EXPECT_EQ(s.GetEscapeCount(), 3);
    EXPECT_EQ(s.ItemCount(), 3);
    EXPECT_EQ(s.VisibleToBytePos(0), 0);
    EXPECT_EQ(s.VisibleToBytePos(1), 1);
    EXPECT_EQ(s.VisibleToBytePos(2), 7);
    EXPECT_EQ(s.VisibleToBytePos(3), 8);
    EXPECT_EQ(s.FindChar('b'), 2);
    EXPECT_EQ(s.FindChar(4), -1); // payload bytes are not characters
    // The 3 is a number of items: three bytes would stop inside the run, before 'b'.
    EXPECT_EQ(s.CountChar('b', s.GetText(), 3), 1);
    EXPECT_EQ(s.CountChar(0, s.GetText(), 3), 0);
}

// The zeros inside a run's payload do not end the text; this one stands alone, so 'c' is not
// counted.
TEST(StyledStringTest, AZeroByteOutsideARunEndsTheItems) {
    CStyledString s;
    const char text[] = {'a', 'b', 0, 'c'};
    s.Assign(text, sizeof text);
    EXPECT_EQ(s.ItemCount(), 2);
}

TEST(StyledStringTest, ARunCutShortByTheEndEndsThere) {
    CStyledString s;
    const char text[] = {'a', '\xFE', 9};
    s.Assign(text, sizeof text);
    // The length byte claims 9 with nothing behind it; the stump still counts as one item, and
    // positions past the end give the byte length, 3.
    EXPECT_EQ(s.ItemCount(), 2);
    EXPECT_EQ(s.VisibleToBytePos(5), 3);
    const char lone[] = {'a', '\xFD'};
    s.Assign(lone, sizeof lone);
    EXPECT_EQ(s.ItemCount(), 2);
    EXPECT_EQ(s.FindChar(0xFD), -1);
}

TEST(StyledStringTest, InsertStyleRunPlacesThePictureAtAnItem) {
    CStyledString s("ab");
    s.InsertStyleRun(s.ItemCount(), 0x0102, 4, 0);
    // The descent and the picture number are stored low byte first, so 0x0102 becomes 2, 1.
    const char atEnd[] = {'a', 'b', '\xFF', 5, 4, 0, 2, 1};
    EXPECT_EQ(s.View(), std::string_view(atEnd, sizeof atEnd));

    s.InsertStyleRun(1, -2, -1, 1);
    // A last argument of 1 adds a space after the run, which is an item of its own and pushes 'b'
    // to item 3.
    const char inside[] = {'a', '\xFF', 5, '\xFF', '\xFF', '\xFE', '\xFF', ' ', 'b',
                           '\xFF', 5, 4, 0, 2, 1};
    EXPECT_EQ(s.View(), std::string_view(inside, sizeof inside));
    EXPECT_EQ(s.ItemCount(), 5);
    EXPECT_EQ(s.FindChar('b'), 3);
}

TEST(StyledStringTest, AssignsFromTextsAndOneCharacter) {
    CStyledString s("hello");
    CStyledString copy(s);
    copy = copy;
    EXPECT_EQ(copy.View(), "hello");
    copy = "yo";
    EXPECT_EQ(copy.View(), "yo");
    copy = 0x141; // the low byte
    EXPECT_EQ(copy.View(), "A");
    s = copy;
    EXPECT_EQ(s.View(), "A");
}

} // namespace
