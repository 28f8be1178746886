/*
 * Follows colours from the bytes of a stored item up to the system palette. PalItem and Triples
 * build items by hand for ReadPalItem, which gives 256 colours and the index of the darkest; the
 * gamma and darkest-entry steps are also tried on their own. The CPalId tests need a back end, so
 * each opens a DisplayScope before it makes a palette and reads back its entries, its colour table
 * or the shared system palette.
 */
#include "media/palette.h"
#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::PaletteEntry;

// A PAL item: the count as a signed 16-bit number, then the given bytes.
std::vector<std::uint8_t> PalItem(std::int16_t n, std::vector<std::uint8_t> triples) {
    // The count is written as given and not checked against the triples, so a test can claim 5
    // colours and supply 4. The low byte comes first, and -1 becomes FF FF.
    std::vector<std::uint8_t> item;
    item.reserve(2 + triples.size());
    item.push_back(static_cast<std::uint8_t>(n & 0xFF));
    item.push_back(static_cast<std::uint8_t>((n >> 8) & 0xFF));
    for (const std::uint8_t value : triples) {
        item.push_back(value);
    }
    return item;
}

// n triples, entry i being (i + 1, i + 2, i + 3) cut to bytes.
std::vector<std::uint8_t> Triples(int n) {
    // Entry 4 is (5, 6, 7); from entry 253 on the values pass 255 and wrap to 0.
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < n; ++i) {
        for (int k = 1; k <= 3; ++k) {
            bytes.push_back(static_cast<std::uint8_t>(i + k));
        }
    }
    return bytes;
}

TEST(PaletteGamma, OneCopiesExactlyAndOtherGammasBrightenTheMiddle) {
    struct Case {
        std::uint8_t in;
        double gamma;
        std::uint8_t out;
    };
    // The results fit 255 * (in / 255) ^ (1 / gamma), rounded to the nearest: 64 at 2.0 gives
    // 127.75 and so 128, 1 gives 15.97 and so 16. Cutting the fraction off would miss both by one.
    for (const Case c : {Case{64, 2.0, 128}, Case{255, 2.0, 255}, Case{0, 2.0, 0}, Case{1, 2.0, 16},
                         Case{64, 1.0, 64}, Case{200, 1.0, 200}, Case{128, 1.8, 174}}) {
        EXPECT_EQ(ApplyGamma(c.in, c.gamma), c.out) << int{c.in} << " at " << c.gamma;
    }
}

TEST(PaletteDarkest, TheFirstBlackEntryElseTheFirstOfTheSmallestSums) {
    std::array<std::uint8_t, 768> rgb;
    rgb.fill(200);
    const auto set = [&](int i, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        rgb[static_cast<std::size_t>(3 * i)] = r;
        rgb[static_cast<std::size_t>(3 * i + 1)] = g;
        rgb[static_cast<std::size_t>(3 * i + 2)] = b;
    };
    set(20, 1, 2, 3);
    set(30, 3, 2, 1);
    // Entries 20 and 30 both sum to 6, so the lower index wins.
    EXPECT_EQ(FindDarkestEntry(rgb, 256), 20);
    set(40, 0, 0, 0);
    set(12, 0, 0, 0);
    EXPECT_EQ(FindDarkestEntry(rgb, 256), 12);
    // Entries below 10 and from 246 on are the system's and never count.
    set(5, 0, 0, 0);
    set(250, 0, 0, 0);
    set(12, 9, 9, 9);
    set(40, 9, 9, 9);
    // Entries 12 and 40 now sum to 27, so 20 with its 6 is the darkest again, although 5 and 250
    // are fully black.
    EXPECT_EQ(FindDarkestEntry(rgb, 256), 20);
    // The search stops at the item's own colours; an empty range gives 0.
    EXPECT_EQ(FindDarkestEntry(rgb, 15), 12);
    EXPECT_EQ(FindDarkestEntry(rgb, 5), 0);
}

TEST(PalItem, ColoursNotGivenAreBlackAndAShortItemHasNoDarkestEntry) {
    const auto colours = ReadPalItem(PalItem(5, Triples(5)), 1.0);
    ASSERT_TRUE(colours);
    EXPECT_EQ(colours->rgb[0], 1);
    EXPECT_EQ(colours->rgb[14], 7);
    EXPECT_EQ(colours->rgb[15], 0);
    EXPECT_EQ(colours->rgb[767], 0);
    // Five colours end before entry 10, the first that counts, so the search has nothing to look
    // at and gives 0.
    EXPECT_EQ(colours->darkest, 0);
}

TEST(PalItem, GammaAppliesToEveryGivenByte) {
    const auto colours = ReadPalItem(PalItem(1, {64, 255, 0}), 2.0);
    ASSERT_TRUE(colours);
    EXPECT_EQ(colours->rgb[0], 128);
    EXPECT_EQ(colours->rgb[1], 255);
    EXPECT_EQ(colours->rgb[2], 0);
}

TEST(PalItem, CountsAreCheckedAgainstTheItemAnd256) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> item;
        bool reads;
    };
    // A count above 256 is cut before it is compared with the item's size: 300 needs only 768
    // bytes and reads from 256 triples, while 32767 also needs 768 and fails with 30. A negative
    // count needs no bytes, and the triples after it are ignored.
    const std::vector<Case> cases{
        {"Empty", {}, false},
        {"OneByte", {5}, false},
        {"ZeroColours", PalItem(0, {}), true},
        {"NegativeIsNoColours", PalItem(-1, Triples(4)), true},
        {"MoreThanTheItemHolds", PalItem(5, Triples(4)), false},
        {"Exactly256", PalItem(256, Triples(256)), true},
        {"Above256IsCut", PalItem(300, Triples(256)), true},
        {"LargestCount", PalItem(32767, Triples(10)), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadPalItem(c.item, 1.0).has_value(), c.reads) << c.name;
    }
    const auto black = ReadPalItem(PalItem(-1, Triples(4)), 1.0);
    ASSERT_TRUE(black);
    EXPECT_TRUE(std::all_of(black->rgb.begin(), black->rgb.end(), [](auto v) { return v == 0; }));
    const auto cut = ReadPalItem(PalItem(300, Triples(300)), 1.0);
    ASSERT_TRUE(cut);
    // Byte 765 is 3 * 255, the first of the last entry; the triples beyond 256 are dropped.
    EXPECT_EQ(cut->rgb[765], static_cast<std::uint8_t>(255 + 1));
}

// A fresh back end with a display of the given kind, for the life of the scope.
class DisplayScope {
public:
    explicit DisplayScope(platform::DisplayCaps caps) {
        // The member m_platform is constructed before this body runs, so the palette with the
        // given caps replaces the one in place once the back end is up.
        platform::TheSystemPalette() = platform::SystemPalette(caps);
    }

private:
    platform::headless::HeadlessPlatform m_platform;
};

TEST(PalId, IdentityPalettesKeepTheSystemColoursAndMarkTheRestForAnimation) {
    const DisplayScope scope({});
    std::array<std::uint8_t, 768> bgr{};
    for (std::size_t i = 0; i < 256; ++i) {
        bgr[3 * i] = 1;     // blue
        bgr[3 * i + 1] = 2; // green
        bgr[3 * i + 2] = 3; // red
    }
    CPalId palette;
    EXPECT_FALSE(palette.IsCreated());
    palette.CreateFromBGR(bgr);
    ASSERT_TRUE(palette.IsCreated());
    const auto& entries = palette.Handle()->Entries();
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry e = entries[static_cast<std::size_t>(i)];
        // The first and last ten entries take the system's colours whatever the picture holds; the
        // 236 between them are flagged so that they can be animated.
        if (i < 10 || i >= 246) {
            EXPECT_EQ(e, platform::SystemPalette::StaticColour(i)) << i;
        } else {
            EXPECT_EQ(e, (PaletteEntry{3, 2, 1, platform::PC_RESERVED})) << i;
        }
    }
    std::array<platform::RgbQuad, 256> table{};
    palette.GetColorTable(table);
    // The table keeps the order blue, green, red, while the palette entries above hold the same
    // bytes as red, green, blue.
    EXPECT_EQ(table[100], (platform::RgbQuad{1, 2, 3, 0}));
    EXPECT_EQ(table[255], (platform::RgbQuad{255, 255, 255, 0}));

    palette.Delete();
    EXPECT_FALSE(palette.IsCreated());
    // The nines show that reading the table of a deleted palette writes nothing, not even black.
    table.fill({9, 9, 9, 9});
    palette.GetColorTable(table);
    EXPECT_EQ(table[0], (platform::RgbQuad{9, 9, 9, 9}));
}

TEST(PalId, MakingAPaletteLeavesNoPictureColoursInTheSystemPalette) {
    const DisplayScope scope({});
    std::array<std::uint8_t, 768> rgb;
    rgb.fill(99);
    CPalId first;
    first.CreateFromRGB(rgb);
    platform::TheSystemPalette().Realize(*first.Handle());
    EXPECT_EQ(platform::TheSystemPalette().Entries()[100].red, 99);
    CPalId second;
    second.CreateFromRGB(rgb);
    // Creating the second palette is enough to wipe the 99s that the first one realised; the
    // system's own entry 255 stays white.
    EXPECT_EQ(platform::TheSystemPalette().Entries()[100], (PaletteEntry{0, 0, 0, 0}));
    EXPECT_EQ(platform::TheSystemPalette().Entries()[255], (PaletteEntry{255, 255, 255, 0}));
}

TEST(PalId, WithoutAPaletteDeviceThePictureColoursStayAsGiven) {
    const DisplayScope scope({.palette = false, .bitsPerPixel = 24});
    std::array<std::uint8_t, 768> rgb;
    rgb.fill(99);
    CPalId palette;
    palette.CreateFromRGB(rgb);
    for (const PaletteEntry& e : palette.Handle()->Entries()) {
        // No entry is swapped for a system colour, not even the outer ten at each end, and none
        // carries the animation flag.
        EXPECT_EQ(e, (PaletteEntry{99, 99, 99, 0}));
    }
}

} // namespace
