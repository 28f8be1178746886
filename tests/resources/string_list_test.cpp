/*
 * Tests finding the k-th string, counted from 1, in an item made of a 16-bit count and NUL-ended
 * strings, and copying it into a fixed buffer. The count is given apart from the strings, so the
 * cases can make the two disagree.
 */
#include "resources/string_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// An IST item: the stored count, then the bytes of the strings as given (NULs included).
Bytes List(std::uint16_t count, const std::string& strings) {
    // Sized first: GCC 12 at -O3 takes an insert after a two-byte start for a write past it.
    Bytes item(2 + strings.size());
    // The count is stored low byte first.
    item[0] = static_cast<std::uint8_t>(count & 0xFF);
    item[1] = static_cast<std::uint8_t>(count >> 8);
    std::copy(strings.begin(), strings.end(), item.begin() + 2);
    return item;
}

TEST(StringListTest, FindsAStringOnlyWhereTheItemHoldsIt) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        Bytes item;
        std::uint32_t k;
        std::optional<std::string> expected;
    };
    // A string is found only if k is within the stored count and the bytes reach that far. With
    // count 5 and two strings, k 3 passes the first test and fails the second. A last string
    // without its NUL still counts, as "tw" shows.
    const Case cases[] = {
        {"first", List(3, "one\0two\0three\0"s), 1, "one"},
        {"last", List(3, "one\0two\0three\0"s), 3, "three"},
        {"empty string", List(3, "one\0\0three\0"s), 2, ""},
        {"k 0", List(3, "one\0two\0three\0"s), 0, std::nullopt},
        {"past the count", List(2, "one\0two\0three\0"s), 3, std::nullopt},
        {"count past the strings held", List(5, "one\0two\0"s), 3, std::nullopt},
        {"count past the item's bytes", List(0xFFFF, "a\0"s), 40000, std::nullopt},
        {"last string cut off", List(2, "one\0tw"s), 2, "tw"},
        {"count alone", List(1, ""), 1, std::nullopt},
        {"no count", Bytes{7}, 1, std::nullopt},
        {"empty item", Bytes{}, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = StringListItem(c.item, c.k);
        // Presence is compared first, which keeps an empty string apart from a missing one and
        // makes the dereference of the expected value below valid.
        ASSERT_EQ(found.has_value(), c.expected.has_value());
        if (found) {
            EXPECT_EQ(std::string(*found), *c.expected);
        }
    }
    // The count is reported as stored, even when the strings are fewer; an item too short to hold
    // it gives 0.
    EXPECT_EQ(StringListCount(List(0xFFFF, "a\0"s)), 0xFFFF);
    EXPECT_EQ(StringListCount(Bytes{7}), 0);
}

TEST(StringListTest, ACopyIsCutToTheBufferAndAlwaysEnded) {
    using namespace std::string_literals;
    const Bytes item = List(2, "hello\0hi\0"s);
    std::array<char, 4> buffer{'x', 'x', 'x', 'x'};
    // Four chars hold three letters and the NUL, so "hello" becomes "hel".
    CopyStringListItem(item, 1, buffer);
    EXPECT_EQ(std::string(buffer.data()), "hel");
    CopyStringListItem(item, 2, buffer);
    EXPECT_EQ(std::string(buffer.data()), "hi");
    // There is no third string, so the "hi" left from the call before must be replaced by an empty
    // string.
    CopyStringListItem(item, 3, buffer);
    EXPECT_EQ(std::string(buffer.data()), "");

    char one = 'x';
    CopyStringListItem(item, 1, std::span<char>(&one, 1));
    EXPECT_EQ(one, '\0');
    // An empty buffer has no room even for the NUL; the call only has to return.
    CopyStringListItem(item, 1, std::span<char>());
}

} // namespace
