/*
 * Tests the emulated 256-colour display and the drawing contexts on top of it. A LogicalPalette is
 * realised into a SystemPalette, which keeps 20 static colours, tells its listener about changes
 * and offers the result as 32-bit colours. StretchDIBits then draws 8-bit bitmaps either into an
 * indexed canvas or onto a 32-bit page. Pixel values are chosen so that an expected result shows
 * which source row, column or colour entry it came from.
 */
#include "platform/display.h"
#include "platform/display_context.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::PaletteEntries;
using platform::PaletteEntry;

// A palette whose entry i is (i, 255 - i, i / 2), flagged as an identity palette would be.
PaletteEntries Ramp(std::uint8_t flags = platform::PC_RESERVED) {
    PaletteEntries entries{};
    for (int i = 0; i < 256; ++i) {
        entries[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i),
                                                static_cast<std::uint8_t>(255 - i),
                                                static_cast<std::uint8_t>(i / 2), flags};
    }
    return entries;
}

// The static colours sit at both ends of the palette, ten at each, so entries 249 and 255 belong
// to the upper group and can be checked before anything is realised.
TEST(SystemPalette, ReportsA256ColourDeviceWith20ReservedColours) {
    platform::SystemPalette display;
    EXPECT_EQ(display.GetDeviceCaps(platform::DeviceCap::RasterCaps) & platform::RC_PALETTE,
              platform::RC_PALETTE);
    EXPECT_EQ(display.GetDeviceCaps(platform::DeviceCap::SizePalette), 256);
    EXPECT_EQ(display.GetDeviceCaps(platform::DeviceCap::NumReserved), 20);
    EXPECT_EQ(display.GetDeviceCaps(platform::DeviceCap::BitsPixel), 8);
    EXPECT_EQ(display.Entries()[0], (PaletteEntry{0, 0, 0, 0}));
    EXPECT_EQ(display.Entries()[255], (PaletteEntry{255, 255, 255, 0}));
    EXPECT_EQ(display.Entries()[249], (PaletteEntry{255, 0, 0, 0}));
}

TEST(SystemPalette, RealisingMapsTheFreeEntriesOneToOneAndKeepsTheStaticColours) {
    platform::SystemPalette display;
    int changes = 0;
    // The listener is set before the first Realize, so that call is counted as the one change.
    display.SetChangeListener([&] { ++changes; });
    const platform::LogicalPalette palette(Ramp());

    // Realize returns the number of entries it changed: 256 less the 20 static ones is 236.
    EXPECT_EQ(display.Realize(palette), 236);
    EXPECT_TRUE(display.IsRealized(palette));
    EXPECT_EQ(changes, 1);
    for (int i = 0; i < 256; ++i) {
        const PaletteEntry shown = display.Entries()[static_cast<std::size_t>(i)];
        // Entries 10 to 245 take the palette's colours and the rest stay static. The expected
        // flags are 0 although Ramp sets PC_RESERVED, because the flag does not reach the screen
        // entries.
        const PaletteEntry expected =
            (i < 10 || i >= 246)
                ? platform::SystemPalette::StaticColour(i)
                : PaletteEntry{static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                               static_cast<std::uint8_t>(i / 2), 0};
        EXPECT_EQ(shown, expected) << "entry " << i;
    }
    // Entry 100 of the ramp is (100, 255 - 100, 100 / 2), which is (100, 155, 50).
    EXPECT_EQ(display.Colours32()[100], platform::Rgb32(100, 155, 50));
    // Realising the same colours again changes nothing and tells no one.
    EXPECT_EQ(display.Realize(palette), 0);
    EXPECT_EQ(changes, 1);
}

TEST(SystemPalette, AnimatingTheRealisedPaletteChangesTheScreenAtOnce) {
    platform::SystemPalette display;
    platform::LogicalPalette palette(Ramp());
    // Realising comes before the listener is set, so the count below covers the animation alone.
    display.Realize(palette);
    int changes = 0;
    display.SetChangeListener([&] { ++changes; });

    const std::vector<PaletteEntry> grey(3, PaletteEntry{7, 7, 7, 0});
    // Start 100 and count 3 replace entries 100 to 102. The checks look at 101 in the indexed
    // palette and at 102, the last one, in the 32-bit table.
    EXPECT_TRUE(display.Animate(palette, 100, 3, grey.data()));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(display.Entries()[101], (PaletteEntry{7, 7, 7, 0}));
    EXPECT_EQ(display.Colours32()[102], platform::Rgb32(7, 7, 7));
    // The logical palette keeps its animation flags.
    EXPECT_EQ(palette.Entries()[101], (PaletteEntry{7, 7, 7, platform::PC_RESERVED}));
}

TEST(SystemPalette, AnimationTouchesOnlyReservedEntriesOfTheRealisedPalette) {
    platform::SystemPalette display;
    // Flags of 0 leave every entry fixed. Animate then refuses even though this palette is the
    // realised one, and entry 50 keeps its ramp colour (50, 205, 25).
    platform::LogicalPalette fixed(Ramp(0));
    display.Realize(fixed);
    const PaletteEntry white{255, 255, 255, 0};
    EXPECT_FALSE(display.Animate(fixed, 50, 1, &white));
    EXPECT_EQ(display.Entries()[50], (PaletteEntry{50, 205, 25, 0}));

    // An animated palette that is not realised changes, the screen does not.
    platform::LogicalPalette other(Ramp());
    int changes = 0;
    display.SetChangeListener([&] { ++changes; });
    // Animate still returns true here: it reports that the logical palette changed, not that the
    // screen did. The screen goes on showing the colours of the fixed palette, and the listener
    // hears nothing.
    EXPECT_TRUE(display.Animate(other, 50, 1, &white));
    EXPECT_EQ(other.Entries()[50].red, 255);
    EXPECT_EQ(display.Entries()[50], (PaletteEntry{50, 205, 25, 0}));
    EXPECT_EQ(changes, 0);
}

TEST(SystemPalette, WithoutAPaletteDeviceNothingIsRealisedOrAnimated) {
    platform::SystemPalette display(platform::DisplayCaps{.palette = false, .bitsPerPixel = 24});
    // The entries are flagged PC_RESERVED, so the missing palette device is the only reason for
    // Animate to refuse.
    platform::LogicalPalette palette(Ramp());
    EXPECT_EQ(display.GetDeviceCaps(platform::DeviceCap::RasterCaps), 0);
    EXPECT_EQ(display.Realize(palette), 0);
    const PaletteEntry white{255, 255, 255, 0};
    EXPECT_FALSE(display.Animate(palette, 50, 1, &white));
}

TEST(ConvertIndexedToRgb32, LooksEveryPixelUpAndHonoursBothStrides) {
    std::array<std::uint32_t, 256> lookup{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        // The index is kept in the low byte under full alpha, so each output pixel shows which
        // index was looked up.
        lookup[i] = 0xFF000000u | i;
    }
    const std::vector<std::uint8_t> source{1, 2, 3, 99, 4, 5, 6, 99};
    std::vector<std::uint32_t> out(8, 0);
    // Both strides are 4 for a width of 3. The 99 at the end of each source row must be skipped,
    // and the fourth pixel of each output row must keep its 0.
    platform::ConvertIndexedToRgb32(source.data(), 4, 3, 2, lookup, out.data(), 4);
    EXPECT_EQ(out, (std::vector<std::uint32_t>{0xFF000001, 0xFF000002, 0xFF000003, 0, 0xFF000004,
                                               0xFF000005, 0xFF000006, 0}));
}

// An 8-bit bitmap of the given size whose memory row r holds the value 10 + r in every pixel.
struct RowBitmap {
    platform::BitmapInfo info;
    std::vector<std::uint8_t> bits;
    RowBitmap(int width, int height) {
        info.header.width = width;
        info.header.height = height;
        // Bitmap rows are padded to a multiple of four bytes, so a width of 2 still takes 4 bytes
        // a row. The tests below that replace the bits by hand have to include this padding.
        const int stride = platform::DibStride(width);
        bits.resize(static_cast<std::size_t>(stride * height));
        for (int r = 0; r < height; ++r) {
            std::fill_n(bits.begin() + r * stride, stride, static_cast<std::uint8_t>(10 + r));
        }
        // An identity index table lets PaletteIndices drawing put a pixel's own value on an
        // indexed canvas unchanged.
        for (int i = 0; i < 256; ++i) {
            info.indices[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
        }
    }
};

// An indexed drawing surface that owns its pixels. The view points into the vector's buffer, so a
// Canvas must not be copied or have its pixels resized while a context uses the view.
struct Canvas {
    std::vector<std::uint8_t> pixels;
    platform::IndexedCanvas view;
    Canvas(int width, int height) : pixels(static_cast<std::size_t>(width * height), 0) {
        // The last value is the stride, here equal to the width, so rows follow each other without
        // padding.
        view = {pixels.data(), width, height, width};
    }
    std::uint8_t at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y * view.width + x)];
    }
};

TEST(StretchDIBits, SourceRowsCountFromTheBottomOfABottomUpBitmap) {
    const RowBitmap dib(4, 6);
    Canvas canvas(4, 6);
    platform::SystemPalette display;
    platform::IndexedDC dc(canvas.view, {}, display);
    // Memory rows 3..5 hold the picture's top three rows; the top one is memory row 5.
    EXPECT_EQ(dc.StretchDIBits(0, 0, 4, 3, 0, 3, 4, 3, dib.bits.data(), dib.info,
                               platform::ColorUsage::PaletteIndices),
              3);
    // Row r holds 10 + r, so memory row 5 appears as 15 at the top and row 3 as 13 on the third
    // line. Canvas row 3 lies below the drawn area and stays 0.
    EXPECT_EQ(canvas.at(0, 0), 15);
    EXPECT_EQ(canvas.at(3, 2), 13);
    EXPECT_EQ(canvas.at(0, 3), 0);
}

TEST(StretchDIBits, SourceRowsCountFromTheTopOfATopDownBitmap) {
    RowBitmap dib(4, 6);
    // A negative height marks the bitmap as top-down. The same call then puts memory row 3 first,
    // so the 13 is at the top and the 15 at the bottom.
    dib.info.header.height = -6;
    Canvas canvas(4, 6);
    platform::SystemPalette display;
    platform::IndexedDC dc(canvas.view, {}, display);
    dc.StretchDIBits(0, 0, 4, 3, 0, 3, 4, 3, dib.bits.data(), dib.info,
                     platform::ColorUsage::PaletteIndices);
    EXPECT_EQ(canvas.at(0, 0), 13);
    EXPECT_EQ(canvas.at(0, 2), 15);
}

TEST(StretchDIBits, DrawsOnlyWhatLiesInsideTheContextAndTheBitmap) {
    const RowBitmap dib(4, 4);
    Canvas canvas(5, 5);
    platform::SystemPalette display;
    std::vector<platform::DrawRect> drawn;
    platform::IndexedDC dc(
        canvas.view, [&](const platform::DrawRect& r) { drawn.push_back(r); }, display);
    // Half off the right and bottom edges, and a source wider than the bitmap.
    EXPECT_EQ(dc.StretchDIBits(3, 3, 4, 4, 1, 0, 4, 4, dib.bits.data(), dib.info,
                               platform::ColorUsage::PaletteIndices),
              2);
    // The bitmap is bottom-up, so its top row is memory row 3 with the value 13, and the next one
    // down holds 12. Clipping at the bottom keeps these top rows.
    EXPECT_EQ(canvas.at(3, 3), 13);
    EXPECT_EQ(canvas.at(4, 4), 12);
    EXPECT_EQ(canvas.at(2, 2), 0);
    // The listener gets the clipped rectangle, 2 x 2 at column 3, and not the 4 x 4 that was asked
    // for.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].x, 3);
    EXPECT_EQ(drawn[0].width, 2);
    EXPECT_EQ(drawn[0].height, 2);
    // Nothing at all inside: nothing drawn, nobody told.
    EXPECT_EQ(dc.StretchDIBits(-10, 0, 4, 4, 0, 0, 4, 4, dib.bits.data(), dib.info,
                               platform::ColorUsage::PaletteIndices),
              0);
    EXPECT_EQ(drawn.size(), 1u);
}

TEST(StretchDIBits, ScalesByNearestPixel) {
    RowBitmap dib(2, 2);
    // Each row is two pixels and two padding bytes. Memory row 0 holds 1, 2 and row 1 holds 3, 4;
    // since the bitmap is bottom-up, 3, 4 is the top row of the picture.
    dib.bits = {1, 2, 0, 0, 3, 4, 0, 0};
    Canvas canvas(4, 4);
    platform::SystemPalette display;
    platform::IndexedDC dc(canvas.view, {}, display);
    dc.StretchDIBits(0, 0, 4, 4, 0, 0, 2, 2, dib.bits.data(), dib.info,
                     platform::ColorUsage::PaletteIndices);
    // Doubling both directions turns each source pixel into a 2 x 2 block, with no blended values
    // between them.
    EXPECT_EQ(canvas.pixels,
              (std::vector<std::uint8_t>{3, 3, 4, 4, 3, 3, 4, 4, 1, 1, 2, 2, 1, 1, 2, 2}));
}

TEST(StretchDIBits, ColourTablesMapToTheNearestSystemColourOnAWindow) {
    RowBitmap dib(1, 1);
    dib.bits = {7, 0, 0, 0};
    // Colour table entries store blue first, so this is blue 250, green 5, red 5.
    dib.info.colors[7] = {250, 5, 5, 0}; // nearly blue
    Canvas canvas(1, 1);
    platform::SystemPalette display;
    platform::IndexedDC dc(canvas.view, {}, display);
    dc.StretchDIBits(0, 0, 1, 1, 0, 0, 1, 1, dib.bits.data(), dib.info,
                     platform::ColorUsage::RgbColors);
    // No palette was realised, so the nearest match comes from the display's starting colours,
    // where entry 252 is the closest.
    EXPECT_EQ(canvas.at(0, 0), 252);
}

TEST(StretchDIBits, APrinterPageGetsColoursFromTheTableOrTheSelectedPalette) {
    RowBitmap dib(2, 1);
    dib.bits = {7, 8, 0, 0};
    dib.info.colors[7] = {1, 2, 3, 0};
    dib.info.colors[8] = {4, 5, 6, 0};
    std::vector<std::uint32_t> page(2, 0);
    platform::SystemPalette display;
    platform::Rgb32DC dc({page.data(), 2, 1, 2}, display);
    dc.StretchDIBits(0, 0, 2, 1, 0, 0, 2, 1, dib.bits.data(), dib.info,
                     platform::ColorUsage::RgbColors);
    // The table's blue, green, red order is turned round for Rgb32: (1, 2, 3) in the table becomes
    // Rgb32(3, 2, 1) on the page.
    EXPECT_EQ(page,
              (std::vector<std::uint32_t>{platform::Rgb32(3, 2, 1), platform::Rgb32(6, 5, 4)}));

    platform::LogicalPalette palette(Ramp());
    // Selecting is enough for a 32-bit page. Nothing is realised here, and the colours still come
    // from the palette itself.
    dc.SelectPalette(&palette);
    dc.StretchDIBits(0, 0, 2, 1, 0, 0, 2, 1, dib.bits.data(), dib.info,
                     platform::ColorUsage::PaletteIndices);
    // Pixel 7 goes through the identity index table to palette entry 7, which is (7, 255 - 7, 7 /
    // 2) or (7, 248, 3) with the half cut off.
    EXPECT_EQ(page[0], platform::Rgb32(7, 248, 3));
}

TEST(StretchDIBits, RefusesWhatItCannotDraw) {
    RowBitmap dib(2, 2);
    Canvas canvas(2, 2);
    platform::SystemPalette display;
    platform::IndexedDC dc(canvas.view, {}, display);
    // The lambda captures the bitmap by reference, so the change of bitCount further down takes
    // effect in the last call.
    const auto draw = [&](int w, int h, int sw, int sh, const std::uint8_t* bits) {
        return dc.StretchDIBits(0, 0, w, h, 0, 0, sw, sh, bits, dib.info,
                                platform::ColorUsage::PaletteIndices);
    };
    // Each refused call returns 0: null bits, a zero target width, a negative source width and,
    // last, a depth other than 8 bits. One argument at a time departs from a drawable call.
    EXPECT_EQ(draw(2, 2, 2, 2, nullptr), 0);
    EXPECT_EQ(draw(0, 2, 2, 2, dib.bits.data()), 0);
    EXPECT_EQ(draw(2, 2, -2, 2, dib.bits.data()), 0);
    dib.info.header.bitCount = 4;
    EXPECT_EQ(draw(2, 2, 2, 2, dib.bits.data()), 0);
}

} // namespace
