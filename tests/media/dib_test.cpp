/*
 * Checks 8-bit surfaces from creation to output: memory layout, clipped and transparent copies,
 * scaling, loading from a .BMP file, colour lookup and drawing to a device. Most checks write
 * pixels by (x, y), run one operation and read back by (x, y), which hides the row order; the
 * layout and screen tests look at raw memory instead. The row order and colour tables live in the
 * back end's display set-up, shared by its surfaces, so a test that needs another setting changes
 * it before the call that uses it. New surfaces are expected to hold zeros, and many expected
 * values rely on that.
 */
#include "media/dib.h"
#include "media/display.h"
#include "media/palette.h"
#include "media/stage_dib.h"
#include "platform/headless/headless_backend.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

// Surfaces take their row order and shared colour tables from the back end's display set-up, so
// every test here has a fresh headless back end of its own.
template <typename Base> class WithBackEnd : public Base {
protected:
    platform::headless::HeadlessPlatform m_platform;
};
using Dib = WithBackEnd<testing::Test>;
using DibToScreen = WithBackEnd<testing::Test>;

// A surface whose pixel (x, y) holds 1 + y x 16 + x.
void FillPattern(CDibG& dib) {
    for (int y = 0; y < dib.Height(); ++y) {
        for (int x = 0; x < dib.Width(); ++x) {
            // Up to 16 columns and 15 rows the values are distinct and nonzero, so a pixel read
            // back names its source and 0 means not written. Pixel (5, 1), for example, holds 1 +
            // 16 + 5 = 22.
            dib.SetPixelXY(x, y, static_cast<std::uint8_t>(1 + y * 16 + x));
        }
    }
}

std::vector<std::uint8_t> Pixels(const CDibG& dib) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < dib.Height(); ++y) {
        for (int x = 0; x < dib.Width(); ++x) {
            out.push_back(dib.GetPixelXY(x, y));
        }
    }
    return out;
}

using DibRowOrder = WithBackEnd<testing::TestWithParam<platform::RowOrder>>;

TEST_P(DibRowOrder, StrideRoundsTheWidthUpAndRowZeroIsTheTopRow) {
    // The order has to be set before Create, since the surface is laid out by it.
    platform::TheDisplaySetup().SetRowOrder(GetParam());
    const bool topDown = GetParam() == platform::RowOrder::TopDown;
    struct Case {
        int width;
        int stride;
    };
    // Rows are padded to a multiple of 4 bytes: 13 becomes 16 and 1 becomes 4, while 640 and 4
    // stay as they are.
    for (const Case c : {Case{13, 16}, Case{640, 640}, Case{1, 4}, Case{4, 4}}) {
        CStageDib dib;
        dib.Create(c.width, 3, nullptr);
        EXPECT_EQ(dib.Stride(), c.stride) << "width " << c.width;
        EXPECT_EQ(dib.ImageSize(), 3 * c.stride);
        EXPECT_EQ(dib.Height(), 3);
        EXPECT_EQ(dib.GetBitmapInfo().header.height, topDown ? -3 : 3);
        // With three rows, a bottom-up surface keeps its top row last in memory, 2 strides in. The
        // header tells the two layouts apart by the sign of its height.
        EXPECT_EQ(dib.RowOffset(0), topDown ? 0 : 2 * c.stride);
        EXPECT_EQ(dib.RowOffset(2), topDown ? 2 * c.stride : 0);
        dib.SetPixelXY(0, 0, 77);
        EXPECT_EQ(dib.RowAddress(0), dib.GetBits() + dib.RowOffset(0));
        EXPECT_EQ(dib.GetBits()[topDown ? 0 : 2 * c.stride], 77);
    }
}

TEST_P(DibRowOrder, CopiesGiveTheSamePixelsInWordsAndInBytes) {
    platform::TheDisplaySetup().SetRowOrder(GetParam());
    CDibG source;
    source.Create(16, 4, nullptr);
    FillPattern(source);
    CDibG words;
    CDibG bytes;
    words.Create(32, 4, nullptr);
    bytes.Create(32, 4, nullptr);
    // A run of 12 bytes from an even column goes in words; the same rectangle copied pixel by
    // pixel is what it must give.
    words.CopyRectFrom(source, {4, 0}, {8, 0}, 12, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 12; ++x) {
            bytes.SetPixelXY(8 + x, y, source.GetPixelXY(4 + x, y));
        }
    }
    EXPECT_EQ(Pixels(words), Pixels(bytes));
    // Column 8 comes from source column 4, so (8, 0) holds 1 + 4 = 5. The block ends at column 8 +
    // 12 = 20, which must still be 0.
    EXPECT_EQ(words.GetPixelXY(8, 0), 5);
    EXPECT_EQ(words.GetPixelXY(19, 3), 1 + 3 * 16 + 15);
    EXPECT_EQ(words.GetPixelXY(20, 3), 0);

    CDibG odd;
    odd.Create(32, 4, nullptr);
    // Odd columns and an odd width of 3 cover the case that does not divide into words. The row
    // offset differs too: destination row 0 comes from source row 1.
    odd.CopyRectFrom(source, {5, 1}, {9, 0}, 3, 2);
    EXPECT_EQ(odd.GetPixelXY(9, 0), 1 + 16 + 5);
    EXPECT_EQ(odd.GetPixelXY(11, 1), 1 + 32 + 7);
    EXPECT_EQ(odd.GetPixelXY(12, 1), 0);
}

INSTANTIATE_TEST_SUITE_P(BothOrders, DibRowOrder,
                         testing::Values(platform::RowOrder::BottomUp, platform::RowOrder::TopDown));

TEST_F(Dib, CreatingAgainKeepsTheSurfaceUntilItIsFreed) {
    CDibG dib;
    EXPECT_FALSE(dib.IsValid());
    dib.Create(10, 5, nullptr);
    // A second Create on a valid surface changes nothing, so the size stays 10 x 5. A caller who
    // wants another size has to call Free first.
    dib.Create(20, 8, nullptr);
    EXPECT_EQ(dib.Width(), 10);
    EXPECT_EQ(dib.Height(), 5);
    EXPECT_TRUE(dib.IsValid());
    dib.Free();
    EXPECT_FALSE(dib.IsValid());
    EXPECT_EQ(dib.RowAddress(0), nullptr);
    dib.Create(20, 8, nullptr);
    EXPECT_EQ(dib.Width(), 20);
}

TEST_F(Dib, ImpossibleSizesFailAsOutOfMemory) {
    // A zero width and a negative height are refused like sizes that are too large. The byte
    // counts of the last two pairs, 2^60 and 10^10, do not fit in 32 bits, so a product computed
    // in 32 bits could wrap to a size that looks possible.
    for (const auto& [w, h] : {std::pair{0, 5}, std::pair{5, -1}, std::pair{1 << 30, 1 << 30},
                               std::pair{100000, 100000}}) {
        CDibG dib;
        EXPECT_THROW(dib.Create(w, h, nullptr), CMemoryException) << w << " x " << h;
        EXPECT_FALSE(dib.IsValid());
    }
}

struct ClipCase {
    const char* name;
    POINT from;
    POINT to;
    int width;
    int height;
};

using DibCopyClip = WithBackEnd<testing::TestWithParam<ClipCase>>;

// A block that reaches past any edge of either surface is copied only where it fits.
TEST_P(DibCopyClip, CopiesOnlyWhatLiesInsideBothSurfaces) {
    const ClipCase& c = GetParam();
    CDibG source;
    source.Create(8, 6, nullptr);
    FillPattern(source);
    CDibG destination;
    destination.Create(7, 5, nullptr);
    destination.CopyRectFrom(source, c.from, c.to, c.width, c.height);

    for (int y = 0; y < destination.Height(); ++y) {
        for (int x = 0; x < destination.Width(); ++x) {
            // Works backwards from each destination pixel to the source pixel it should hold,
            // independently of how the copy clips. In SourceLeft, x = 0 to 2 map to source columns
            // -3 to -1 and stay 0, while x = 3 maps to column 0 and gets 1. Cutting the left side
            // must therefore shift the destination as well, not just shorten the run.
            const int sx = x - c.to.x + c.from.x;
            const int sy = y - c.to.y + c.from.y;
            const bool inBlock =
                x >= c.to.x && x < c.to.x + c.width && y >= c.to.y && y < c.to.y + c.height;
            const bool inSource = sx >= 0 && sx < 8 && sy >= 0 && sy < 6;
            const int expected = inBlock && inSource ? 1 + sy * 16 + sx : 0;
            EXPECT_EQ(destination.GetPixelXY(x, y), expected) << c.name << " at " << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, DibCopyClip,
                         testing::Values(ClipCase{"Inside", {1, 1}, {2, 2}, 3, 2},
                                         ClipCase{"SourceLeft", {-3, 0}, {0, 0}, 5, 2},
                                         ClipCase{"SourceTop", {0, -2}, {0, 0}, 3, 4},
                                         ClipCase{"SourceRight", {6, 0}, {0, 0}, 5, 2},
                                         ClipCase{"SourceBottom", {0, 4}, {0, 0}, 2, 5},
                                         ClipCase{"DestinationLeft", {0, 0}, {-2, 1}, 5, 2},
                                         ClipCase{"DestinationTop", {0, 0}, {1, -3}, 2, 6},
                                         ClipCase{"DestinationRight", {0, 0}, {5, 0}, 6, 2},
                                         ClipCase{"DestinationBottom", {0, 0}, {0, 3}, 3, 9},
                                         ClipCase{"LargerThanBoth", {-4, -4}, {-1, -1}, 40, 40},
                                         ClipCase{"Outside", {0, 0}, {7, 0}, 3, 3},
                                         ClipCase{"NegativeSize", {0, 0}, {0, 0}, -3, 3}),
                         [](const testing::TestParamInfo<ClipCase>& info) {
                             return info.param.name;
                         });

TEST_F(Dib, ABlockMovedWithinOneSurfaceIsNotSmeared) {
    CDibG dib;
    dib.Create(4, 6, nullptr);
    FillPattern(dib);
    // Rows 0 to 3 move to rows 2 to 5, so rows 2 and 3 are both read and written. Copying from row
    // 0 downwards would overwrite row 3 before it is read, and (1, 5) would get 18 instead of 50.
    dib.CopyRectFrom(dib, {0, 0}, {0, 2}, 4, 4);
    EXPECT_EQ(dib.GetPixelXY(1, 2), 1 + 1);
    EXPECT_EQ(dib.GetPixelXY(1, 5), 1 + 3 * 16 + 1);
}

TEST_F(Dib, TransparentCopyKeepsPixelsUnderZeroBytes) {
    CDibG source;
    source.Create(4, 1, nullptr);
    source.SetPixelXY(1, 0, 9);
    CDibG destination;
    destination.Create(4, 1, nullptr);
    destination.Fill(3);
    destination.CopyRectFromTransparent(source, {0, 0}, {0, 0}, 4, 1);
    EXPECT_EQ(Pixels(destination), (std::vector<std::uint8_t>{3, 9, 3, 3}));
}

TEST_F(Dib, FlipRowsSwapsTopAndBottom) {
    CDibG dib;
    dib.Create(2, 3, nullptr);
    FillPattern(dib);
    dib.FlipRows();
    EXPECT_EQ(Pixels(dib), (std::vector<std::uint8_t>{33, 34, 17, 18, 1, 2}));
}

TEST(ConvertPixelsToDepth, WritesEachDepthItsWay) {
    // Three bytes for each entry, in the order red, green, blue.
    std::array<std::uint8_t, 768> palette{};
    palette[3] = 255; // entry 1: white
    palette[4] = 255;
    palette[5] = 255;
    palette[6] = 255; // entry 2: red
    const std::vector<std::uint8_t> source{1, 2};
    struct Case {
        int bits;
        std::vector<std::uint8_t> expected;
    };
    // In 16 bits red is 0xF800, stored low byte first as 00 F8. The 24 and 32 bit forms store blue
    // first, the latter with a zero fourth byte. A depth of 4 is not handled: nothing is written
    // and the count is 0.
    for (const Case& c :
         {Case{8, {1, 2}}, Case{16, {0xFF, 0xFF, 0x00, 0xF8}}, Case{24, {255, 255, 255, 0, 0, 255}},
          Case{32, {255, 255, 255, 0, 0, 0, 255, 0}}, Case{4, {}}}) {
        // The longest output is 8 bytes, so the ninth leaves room for a marker behind it. The byte
        // just after the output must still be 0xAA, which catches a write past the reported
        // length.
        std::vector<std::uint8_t> out(9, 0xAA);
        const std::size_t written =
            ConvertPixelsToDepth(c.bits, palette, source.data(), out.data(), source.size());
        ASSERT_EQ(written, c.expected.size()) << c.bits << " bits";
        EXPECT_TRUE(std::equal(c.expected.begin(), c.expected.end(), out.begin()));
        EXPECT_EQ(out[written], 0xAA) << c.bits << " bits";
    }
}

TEST_F(DibToScreen, ABlockFromTheTopOfABottomUpSurfaceReadsItsLastMemoryRows) {
    CStageDib stage;
    stage.Create(640, 480, nullptr);
    for (int y = 0; y < 480; ++y) {
        // The remainder keeps the value between 1 and 200, so it fits a byte and is never the 0 of
        // an untouched window pixel.
        stage.SetPixelXY(0, y, static_cast<std::uint8_t>(y % 200 + 1));
    }
    std::vector<std::uint8_t> window(640 * 480, 0);
    platform::SystemPalette display;
    platform::IndexedDC dc({window.data(), 640, 480, 640}, {}, display);
    const RECT block{0, 0, 640, 10};
    // Picture rows 0 to 9 are the memory rows 479 down to 470 here. Taking the block's top as a
    // memory row would fetch the bottom of the picture instead.
    EXPECT_EQ(stage.BlitRectToDC(dc, block, block, 0), 10);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(window[static_cast<std::size_t>(y * 640)], y + 1);
    }
    EXPECT_EQ(window[10 * 640], 0);

    stage.DrawAtPoint(dc, {0, 0});
    EXPECT_EQ(window[479 * 640], 479 % 200 + 1);
}

TEST_F(DibToScreen, PrintingThroughTheSharedRecordsReadsColours) {
    CDibG dib;
    dib.Create(2, 2, nullptr);
    dib.SetPixelXY(0, 0, 5);
    dib.SetPixelXY(1, 1, 6);
    platform::DisplaySetup& setup = platform::TheDisplaySetup();
    // Colour records hold blue, green, red, so this entry is red 10, green 20, blue 30.
    setup.SharedRgbInfo().colors[5] = {30, 20, 10, 0};
    setup.SharedRgbInfo().colors[6] = {3, 2, 1, 0};
    // Makes the drawing take its colours from the shared records just filled rather than from
    // palette indices.
    setup.SetColorUsage(platform::ColorUsage::RgbColors);
    std::vector<std::uint32_t> page(4, 0);
    platform::Rgb32DC printer({page.data(), 2, 2, 2});
    EXPECT_EQ(dib.StretchDIBitsToDC(printer, 0, 0, 2, 2, 0, 0, 2, 2, 0), 2);
    EXPECT_EQ(page[0], platform::Rgb32(10, 20, 30));
    EXPECT_EQ(page[3], platform::Rgb32(1, 2, 3));

    // A surface that was never created draws nothing and reports 0 rows.
    CDibG invalid;
    EXPECT_EQ(invalid.StretchDIBitsToDC(printer, 0, 0, 2, 2, 0, 0, 2, 2, 0), 0);
}

} // namespace

namespace {

// A .BMP file of a 3 x 2 picture: top row 1 2 3, bottom row 4 5 6; colour i is (i, 2i, 3i).
std::vector<std::uint8_t> SmallBmp() {
    std::vector<std::uint8_t> file;
    const auto u16 = [&](std::uint16_t v) {
        file.push_back(static_cast<std::uint8_t>(v & 0xFF));
        file.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto u32 = [&](std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v & 0xFFFF));
        u16(static_cast<std::uint16_t>(v >> 16));
    };
    file.push_back('B');
    file.push_back('M');
    // File header, picture header, 256 colours of 4 bytes, then two rows of 3 pixels padded to 4
    // bytes: 1086 bytes in all. The pixels start at 1078.
    u32(14 + 40 + 1024 + 8);
    u32(0);
    u32(14 + 40 + 1024);
    u32(40);
    u32(3);
    u32(2);
    u16(1);
    u16(8);
    // The rest of the picture header. Zero here means no compression and, for the count of
    // colours, the full table of 256.
    for (int i = 0; i < 6; ++i) {
        u32(0);
    }
    for (int i = 0; i < 256; ++i) {
        file.push_back(static_cast<std::uint8_t>(3 * i)); // blue
        file.push_back(static_cast<std::uint8_t>(2 * i)); // green
        file.push_back(static_cast<std::uint8_t>(i));     // red
        file.push_back(0);
    }
    for (std::uint8_t v : {4, 5, 6, 0, 1, 2, 3, 0}) { // bottom row first
        file.push_back(v);
    }
    return file;
}

std::string WriteTemp(const std::vector<std::uint8_t>& bytes) {
    // mkstemp writes the chosen name into this buffer, so it must be a writable array. Returning
    // it makes a std::string copy, and the caller has to delete the file.
    char name[] = "/tmp/dib_test_XXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    close(fd);
    return name;
}

TEST_F(Dib, CreateFromReadsABmpAndMakesThePaletteFromIt) {
    const std::string path = WriteTemp(SmallBmp());
    CPalId palette;
    CDibG dib;
    dib.CreateFrom(path, &palette, DibSourceKind::BmpFile);
    std::remove(path.c_str());
    EXPECT_EQ(Pixels(dib), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
    ASSERT_TRUE(palette.IsCreated());
    // Entry 20 was stored as blue 60, green 40, red 20 and must come back in red, green, blue
    // order.
    EXPECT_EQ(palette.Handle()->Entries()[20],
              (platform::PaletteEntry{20, 40, 60, platform::PC_RESERVED}));
    EXPECT_EQ(dib.GetPalette(), &palette);
}

TEST_F(Dib, CreateFromRefusesMissingAndDamagedPictures) {
    std::vector<std::uint8_t> truncated = SmallBmp();
    // Cuts into the last stored row, which is the top row of the picture; the headers and colour
    // table stay whole.
    truncated.resize(truncated.size() - 3);
    std::vector<std::uint8_t> notBmp = SmallBmp();
    notBmp[0] = 'X';
    std::vector<std::uint8_t> fourBits = SmallBmp();
    // Offset 14 in the picture header, which follows the 14-byte file header, is the low byte of
    // the bits per pixel.
    fourBits[14 + 14] = 4;
    for (const auto& bytes : {truncated, notBmp, fourBits}) {
        const std::string path = WriteTemp(bytes);
        CDibG dib;
        CPalId palette;
        EXPECT_THROW(dib.CreateFrom(path, &palette, DibSourceKind::BmpFile), CResourceException);
        std::remove(path.c_str());
        EXPECT_FALSE(dib.IsValid());
    }
    CDibG dib;
    EXPECT_THROW(dib.CreateFrom("/nonexistent/picture.bmp", nullptr, DibSourceKind::BmpFile),
                 CResourceException);
}

} // namespace

namespace {

TEST_F(Dib, StretchFromScalesByNearestPixelAndStaysInsideBothSurfaces) {
    CDibG source;
    source.Create(2, 2, nullptr);
    FillPattern(source); // 1 2 / 17 18
    CDibG dib;
    dib.Create(5, 3, nullptr);
    // Each source pixel covers 2 x 2 destination pixels: columns 1 and 2 take source column 0,
    // columns 3 and 4 take column 1. Cutting off the last row must not change this scale.
    dib.StretchFrom(source, {0, 0, 2, 2}, {1, 0, 5, 4}); // 4 x 4, its last row off the bottom
    EXPECT_EQ(Pixels(dib), (std::vector<std::uint8_t>{0, 1, 1, 2, 2, //
                                                      0, 1, 1, 2, 2, //
                                                      0, 17, 17, 18, 18}));
    dib.Fill(0);
    // Both rectangles are 2 x 2, so the scale is 1, and just source pixel (1, 1) = 18 exists. The
    // other three have no source and keep their 0.
    dib.StretchFrom(source, {1, 1, 3, 3}, {0, 0, 2, 2}); // source reaching past its corner
    EXPECT_EQ(Pixels(dib),
              (std::vector<std::uint8_t>{18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(Dib, ColourLookupsSearchTheSharedTableFromEntryOne) {
    auto& table = platform::TheDisplaySetup().SharedRgbInfo().colors;
    table.fill({200, 200, 200, 0});
    // The same colour as entry 90, put at 0 to show that the search passes over this entry.
    table[0] = {10, 20, 30, 0};
    table[40] = {12, 20, 30, 0};
    table[41] = {10, 22, 30, 0};
    table[90] = {10, 20, 30, 0};
    CDibG dib;
    EXPECT_EQ(dib.ExactIndex(30, 20, 10), 90);
    EXPECT_EQ(dib.NearestIndex(30, 20, 10), 90);
    // With the exact match gone, entry 40 is off by 2 in blue and entry 41 by 2 in green.
    // ExactIndex then falls back to the nearest colour, and the lower index wins the tie.
    table[90] = {200, 200, 200, 0};
    EXPECT_EQ(dib.ExactIndex(30, 20, 10), 40); // two away, the first of equals
}

} // namespace
