// The quantity pictures as the build puts them in module 4's file: every thing a product or a
// share can be counted in fits the largest arrays into the scene's area, and the badge has room
// for three digits on a ground the game can tell from them.
#include "activities/tradestore/quantity_pictures.h"
#include "media/sprite.h"
#include "resources/built_module_file.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The file object is made on the first call and shared by the tests that follow; the reference
// stays valid until the program ends.
const BuiltModuleFile& TradingModule() {
    static const BuiltModuleFile file(4);
    return file;
}

// A run of consecutive picture ids drawn at one item size, with the largest quantities that size
// has to carry.
struct ItemSet {
    std::int16_t first;
    std::int16_t count;
    quantity::ItemSize size;
    // The largest array drawn in these things, and the most shared out in them.
    std::int16_t rows;
    std::int16_t columns;
    std::int32_t shared;
};

TEST(QuantityContentTest, EveryThingFitsTheLargestQuantityItIsUsedFor) {
    // These are the limits at which the size changes or drawing stops: 180 shared things are still
    // large and 181 are small, while 420 is the most that is drawn at all. If those limits move,
    // these numbers must move with them.
    const ItemSet sets[] = {
        {quantity::kFirstLargeItem, quantity::kLargeItemCount, quantity::ItemSize::kLarge, 19, 22,
         180},
        {quantity::kFirstSmallItem, quantity::kSmallItemCount, quantity::ItemSize::kSmall, 29, 34,
         420},
    };
    for (const ItemSet& set : sets) {
        for (std::int16_t id = set.first; id < set.first + set.count; ++id) {
            SCOPED_TRACE(id);
            const auto picture = TradingModule().Picture(id);
            ASSERT_TRUE(picture.has_value());
            const auto width = static_cast<std::int16_t>(picture->width);
            const auto height = static_cast<std::int16_t>(picture->height);
            ASSERT_GT(width, 0);
            ASSERT_GT(height, 0);
            // The layout is computed from the picture's real width and height, so redrawing one
            // thing a few pixels larger can push its array past 365 by 460.
            const quantity::RegroupGridLayout array = quantity::LayOutRegroupGrid(
                set.rows, set.columns, width, height, quantity::RegroupOverlap(set.size), 2);
            EXPECT_LE(array.width, 630 - 265);
            EXPECT_LE(array.height, 470 - 10);
            // The shared grid has the same width but only 229 in height. Things of 13 by 13 would
            // put 420 in fourteen rows of thirty, 325 wide and 214 high, which leaves little room
            // for taller pictures.
            const quantity::TensGridLayout shared = quantity::LayOutTensGrid(
                set.shared, width, height, quantity::TensGridOverlap(set.size), 2, 8);
            EXPECT_LE(shared.width, 630 - 265);
            EXPECT_LE(shared.height, 239 - 10);
        }
    }
}

TEST(QuantityContentTest, TheBadgeHoldsThreeDigitsOnAGroundLeftOutWhenBadgesBlend) {
    const auto badge = TradingModule().Picture(quantity::kBadgePicture);
    ASSERT_TRUE(badge.has_value());
    std::int32_t widest = 0;
    for (std::int16_t d = 0; d < 10; ++d) {
        const auto digit = TradingModule().Picture(quantity::kFirstDigitPicture + d);
        ASSERT_TRUE(digit.has_value()) << d;
        widest = std::max(widest, digit->width);
        EXPECT_LE(digit->height, badge->height);
        EXPECT_GE(digit->height, 24) << "a number a child reads";
        // Rows are stepped by the stride, not the width, since a stored row may be longer than its
        // visible pixels.
        const std::size_t stride = static_cast<std::size_t>(SpriteStride(digit->width));
        bool groundInDigit = false;
        for (std::int32_t y = 0; y < digit->height; ++y) {
            for (std::int32_t x = 0; x < digit->width; ++x) {
                // A digit pixel in the key colour would be taken for ground and left out along
                // with it, leaving a hole in the number.
                groundInDigit = groundInDigit ||
                                digit->pixels[y * stride + x] == quantity::kBlendKeyColour;
            }
        }
        EXPECT_FALSE(groundInDigit) << d;
    }
    // Three of the widest digit must fit side by side, so any number up to 999 does; a widest
    // digit of 12 would need a badge at least 36 wide.
    EXPECT_LE(3 * widest, badge->width);

    // The middle of the badge is its ground.
    const std::size_t stride = static_cast<std::size_t>(SpriteStride(badge->width));
    const std::size_t middle = static_cast<std::size_t>(badge->height / 2) * stride +
                               static_cast<std::size_t>(badge->width / 2);
    EXPECT_EQ(badge->pixels[middle], quantity::kBlendKeyColour);

    for (const std::int16_t id : {quantity::kFirstBlendMask, quantity::kSecondBlendMask}) {
        const auto mask = TradingModule().Picture(id);
        ASSERT_TRUE(mask.has_value()) << id;
        // Both masks must match the badge exactly in width and height; merely fitting inside it is
        // not enough.
        EXPECT_EQ(mask->width, badge->width);
        EXPECT_EQ(mask->height, badge->height);
    }
}

TEST(QuantityContentTest, ThingsComeSpreadAndGoWithTheirOwnSounds) {
    for (const std::int16_t sound :
         {quantity::kArriveSound, quantity::kSpreadSound, quantity::kLeaveSound}) {
        // Only the presence of each sound in the module file is checked, not what it contains.
        EXPECT_TRUE(TradingModule().Item(kResTypeSND, sound).has_value()) << sound;
    }
}

} // namespace
