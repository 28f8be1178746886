#include "kit/random.h"

#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RandomBitTest, StepsTheRegister) {
    struct Case {
        std::uint32_t before;
        int answer;
        std::uint32_t after;
    };
    const Case cases[] = {
        {0x20000u, 1, 0x40027u},   // top bit set: taps, shift, low bit
        {0x80000000u, 0, 1u},      // shifts to 0, which becomes 1
        {0x00001u, 0, 0x00002u},
        {0x3FFFFu, 1, 0x7FFD9u},
    };
    for (const Case& c : cases) {
        SetRandomBitRegister(c.before);
        EXPECT_EQ(RandomBit(), c.answer) << std::hex << c.before;
        EXPECT_EQ(GetRandomBitRegister(), c.after) << std::hex << c.before;
    }
}

TEST(RandomBitTest, SeedRotatesTheLow31BitsOfTheTicks) {
    struct Case {
        std::uint32_t ticks;
        std::uint32_t seed;
    };
    const Case cases[] = {
        {0, 1},                      // 0 would stick: 1 instead
        {0x80000000u, 1},            // bit 31 is dropped
        {1u, 0x100u},                // rotating right by 23 in 31 bits is left by 8
        {0x00800000u, 0x1u},         // bit 23 comes down to bit 0
        {0x7FFFFFFFu, 0x7FFFFFFFu},
        {0x40000000u, 0x80u},
    };
    for (const Case& c : cases) {
        SeedRandomBit(c.ticks);
        EXPECT_EQ(GetRandomBitRegister(), c.seed) << std::hex << c.ticks;
    }
}

TEST(RandomRangeTest, StaysWithinItsBounds) {
    platform::headless::HeadlessPlatform host;
    struct Case {
        std::int16_t lo, hi;
    };
    const Case cases[] = {{3, 3}, {0, 9}, {-5, -2}, {-30000, 30000}, {-32768, 32767}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            int v = RandomRange(c.lo, c.hi);
            ASSERT_GE(v, c.lo);
            ASSERT_LE(v, c.hi);
            seen.insert(v);
        }
        if (c.hi - c.lo >= 3) {
            EXPECT_GT(seen.size(), 3u) << c.lo << ".." << c.hi;
            // Both ends of the range come up, also past the generator's 32768 values.
            const int quarter = (c.hi - c.lo) / 4;
            EXPECT_LE(*seen.begin(), c.lo + quarter) << c.lo << ".." << c.hi;
            EXPECT_GE(*seen.rbegin(), c.hi - quarter) << c.lo << ".." << c.hi;
        }
    }
    EXPECT_EQ(RandomRange(0, -1), 0); // empty range: lo, no division by zero
    EXPECT_EQ(RandomRange(5, 4), 5);
    EXPECT_EQ(RandomIndex(0), 0);
    EXPECT_EQ(RandomIndex(1), 0);
}

} // namespace
