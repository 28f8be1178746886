// The calculator's key table, keyboard map and scanning order.
#include "kit/calculator_keys.h"

#include "kit/calculator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

using namespace calc;

TEST(CalculatorKeysTest, TypedCharactersMapOntoKeys) {
    struct Case {
        std::int16_t c;
        std::int16_t key;
    };
    // A key of 0 means the character has no key. Digits map to 100 plus their value, so '7' is
    // 107.
    const Case cases[] = {
        {'x', kMultiply}, {'X', kMultiply}, {'*', kMultiply}, {13, kEquals}, {'=', kEquals},
        {127, kBackspace}, {8, kBackspace}, {27, kClear}, {'c', kClear}, {'C', kClear},
        {'n', kSign}, {' ', kSeparator}, {'f', kToggle}, {'D', kToggle}, {'s', kSimplify},
        {'\\', kDivideRemainder}, {'r', kDivideRemainder}, {'/', kDivide}, {'+', kAdd},
        {'-', kSubtract}, {'.', kPoint}, {'(', kOpenParen}, {')', kCloseParen},
        {'%', kPercent}, {'0', 100}, {'7', 107}, {'9', 109}, {'o', kCloseKey},
        {30, kTapeUp}, {11, kTapeUp}, {31, kTapeDown}, {12, kTapeDown},
        // Not in the map.
        {'a', 0}, {'Q', 0}, {',', 0}, {0, 0}, {'z', 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CalculatorKeyForChar(c.c), c.key) << "character " << c.c;
    }
}

// These are virtual key codes, not characters, and the two ranges overlap: 0x28 is Down here but
// '(' in the character map, so a code must go to the function that matches its kind.
TEST(CalculatorKeysTest, PageAndArrowKeysScrollTheTape) {
    EXPECT_EQ(CalculatorKeyForNavigation(0x21), kTapeUp);   // Page Up
    EXPECT_EQ(CalculatorKeyForNavigation(0x26), kTapeUp);   // Up
    EXPECT_EQ(CalculatorKeyForNavigation(0x22), kTapeDown); // Page Down
    EXPECT_EQ(CalculatorKeyForNavigation(0x28), kTapeDown); // Down
    EXPECT_EQ(CalculatorKeyForNavigation(0x25), 0);         // Left
    EXPECT_EQ(CalculatorKeyForNavigation('A'), 0);
}

TEST(CalculatorKeysTest, ScanningVisitsEveryKeyOnceRowByRow) {
    std::set<std::int16_t> keys;
    for (const PanelKey& k : CalculatorKeys()) {
        keys.insert(k.id);
    }
    // The set drops repeated ids. With the scan order equal to it both as a set and in size, each
    // key is visited exactly once.
    ASSERT_EQ(keys.size(), 29u);
    const auto order = CalculatorScanOrder();
    EXPECT_EQ(std::set<std::int16_t>(order.begin(), order.end()), keys);
    EXPECT_EQ(order.size(), keys.size());
    EXPECT_EQ(order.front(), kTapeUp);
    EXPECT_EQ(order.back(), kSimplify);
}

TEST(CalculatorKeysTest, ScanHighlightSitsInsideTheKeysLowerRight) {
    // The id must be in the table, because the search result is dereferenced without a test for
    // the end.
    const auto find = [](std::int16_t id) {
        const auto keys = CalculatorKeys();
        return *std::find_if(keys.begin(), keys.end(), [id](const PanelKey& k) { return k.id == id; });
    };
    // A 300 x 260 panel, centre (150, 130). Digit 0 spans (13, 228) to (37, 253), equals
    // (132, 198) to (185, 253), close (227, 144) to (275, 164).
    struct Case {
        std::int16_t key;
        std::int16_t x;
        std::int16_t y;
    };
    // Offsets run from the panel's centre to a point 10 in from the key's right and bottom edges.
    // Digit 0: 37 - 10 - 150 = -123 and 253 - 10 - 130 = 113. Equals, 25 in: 185 - 25 - 150 = 10
    // and 253 - 25 - 130 = 98.
    const Case cases[] = {
        {100, -123, 113},
        {kEquals, 10, 98}, // 25 in: the tall key's highlight sits in its middle
        {kCloseKey, 115, 24},
    };
    for (const Case& c : cases) {
        const Point16 at = CalculatorScanOffset(find(c.key), 300, 260);
        EXPECT_EQ(at.x, c.x) << c.key;
        EXPECT_EQ(at.y, c.y) << c.key;
    }
    // Odd sizes: the centre (150, 130) is truncated, as the engine takes it.
    const Point16 odd = CalculatorScanOffset(find(100), 301, 261);
    // A centre rounded up to 151 would give -124.
    EXPECT_EQ(odd.x, -123);
    EXPECT_EQ(odd.y, 113);
}

} // namespace
