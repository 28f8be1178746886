// The place-value scene's choice of item pictures: every one used once before any repeats,
// and a new round never starting with the one just used.
#include "activities/tradestore/place_value_scene.h"
#include "platform/headless/headless_backend.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

namespace {

TEST(PickUnusedIndex, EachIndexOnceARoundAndNeverTheLastOneTwiceInARow) {
    platform::headless::HeadlessPlatform platform;
    for (unsigned seed : {1u, 7u, 42u, 1234u}) {
        SCOPED_TRACE(seed);
        platform::SeedRandom(seed);
        std::array<std::uint8_t, 21> used{};
        std::int16_t last = 3;
        std::vector<std::int16_t> picks;
        for (int k = 0; k < 300; ++k) {
            const std::int16_t pick = PickUnusedIndex(used, last);
            ASSERT_GE(pick, 0);
            ASSERT_LT(pick, 21);
            EXPECT_EQ(last, pick);
            picks.push_back(pick);
        }
        // The first round deals all 21; the next the 20 others than the last of the first.
        const std::set<std::int16_t> first(picks.begin(), picks.begin() + 21);
        EXPECT_EQ(first.size(), 21u);
        const std::set<std::int16_t> second(picks.begin() + 21, picks.begin() + 41);
        EXPECT_EQ(second.size(), 20u);
        EXPECT_FALSE(second.contains(picks[20]));
        for (std::size_t k = 1; k < picks.size(); ++k) {
            EXPECT_NE(picks[k], picks[k - 1]) << "pick " << k;
        }
    }
}

TEST(PickUnusedIndex, ASingleFlagIsPickedAgain) {
    platform::headless::HeadlessPlatform platform;
    std::array<std::uint8_t, 1> used{};
    std::int16_t last = 0;
    EXPECT_EQ(PickUnusedIndex(used, last), 0);
    EXPECT_EQ(PickUnusedIndex(used, last), 0);
}

} // namespace
