/*
 * Checks the encoders for animation scripts, hotspots, sprites and spot shapes byte by byte. Text
 * items go straight from a string to the encoder found by their tag. Picture items are first
 * written as PNG or SVG files into a temporary directory, read back as bytes and then encoded. A
 * mapped sprite also needs a palette that is already in the writer, so the palette has to be added
 * before the sprite is encoded; an exact sprite keeps its own indices and needs none.
 */
#include "tools/anim_script_items.h"
#include "tools/item_encoder.h"
#include "tools/manifest.h"
#include "tools/res_file_writer.h"
#include "tools/sprite_items.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <png.h>
#include <string>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace resbuild {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The source has no file name and the writer is empty, so this suits only items that depend on
// neither.
EncodeResult EncodeText(const std::string& tag, const std::string& text) {
    ItemSource source;
    source.tag = tag;
    source.text = text;
    return FindItemEncoder(tag)(source, ResFileWriter());
}

// One instruction is 6 bytes: a 16-bit op and a 32-bit value, both low byte first. The value goes
// through an unsigned type so that negative numbers shift as plain bits: -7 becomes F9 FF FF FF.
Bytes Record(std::int16_t op, std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(op & 0xFF), static_cast<std::uint8_t>((op >> 8) & 0xFF),
            static_cast<std::uint8_t>(v),         static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16),   static_cast<std::uint8_t>(v >> 24)};
}

Bytes Script(std::initializer_list<Bytes> records) {
    Bytes out;
    for (const Bytes& r : records) {
        out.insert(out.end(), r.begin(), r.end());
    }
    // Every script ends with op -1 and value 0, so even an empty text gives 6 bytes.
    const Bytes end = Record(-1, 0);
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

TEST(AnimScriptItems, WritesEachInstructionForm) {
    struct Case {
        const char* text;
        Bytes expected;
    };
    // Pairs share one value, the first number in the low 16 bits: -1 and 2 give 0x0002FFFF. A loop
    // holds two 12-bit numbers and a signed 8-bit one on top, so 3 3 -3 is 0x003, 0x003 and 0xFD,
    // giving 0xFD003003. The forever form fills both 12-bit fields with ones and keeps -5 as 0xFB.
    // The op form writes its number and value unchanged.
    const Case cases[] = {
        {"image 1001\nwait 10 # pause\nnothing",
         Script({Record(1, 1001), Record(3, 10), Record(0, 0)})},
        {"moveby -1 2; moveto 300 -4",
         Script({Record(2, 0x0002FFFF), Record(8, static_cast<std::int32_t>(0xFFFC012C))})},
        {"loop 3 3 -3", Script({Record(12, 0xFD003003)})},
        {"forever -5", Script({Record(12, static_cast<std::int32_t>(0xFBFFFFFF))})},
        {"window 30 -1\nop 99 -7",
         Script({Record(19, static_cast<std::int32_t>(0xFFFF001E)), Record(99, -7)})},
        {"", Script({})},
    };
    for (const Case& c : cases) {
        const EncodeResult result = EncodeText("ANI", c.text);
        EXPECT_EQ(result.error, "") << c.text;
        EXPECT_EQ(result.bytes, c.expected) << c.text;
    }
}

TEST(AnimScriptItems, RefusesBadInstructions) {
    // Operands must be complete and must fit their fields: 5000 is above the 4095 that 12 bits
    // hold, and 70000 does not fit in 16 bits.
    for (const char* text :
         {"jump 3", "wait", "loop 3 3", "loop 5000 1 0", "yield 4", "moveby 1 70000"}) {
        EXPECT_NE(EncodeText("ANI", text).error, "") << text;
    }
}

TEST(SpriteItems, HotspotsAreTriples) {
    // Each number takes 16 bits, low byte first: 1005 is 0x03ED, and -2 is 0xFFFE.
    EXPECT_EQ(EncodeText("HT#", "1005 10 -2\n7 0 0").bytes,
              (Bytes{0xED, 0x03, 10, 0, 0xFE, 0xFF, 7, 0, 0, 0, 0, 0}));
    EXPECT_NE(EncodeText("HT#", "1005 10").error, "");
}

TEST(SpriteItems, PacksOnlyWhenSmaller) {
    // A row of 13 pixels is padded to a multiple of four, so the 16 rows take 16 bytes each.
    const Bytes flat(16 * 16, 42);
    const Bytes packed = SprItemBytes(13, 16, flat, SprPacking::Smaller);
    ASSERT_GE(packed.size(), 16u);
    // The width is stored as a negative number, so its lowest byte is 256 - 13 = 243.
    EXPECT_EQ(packed[0], static_cast<std::uint8_t>(-13)) << "negative width marks packing";
    Bytes inflated(flat.size());
    // uncompress reads this as the room available and overwrites it with the length it produced.
    // The zlib stream begins after a 16-byte header.
    uLongf size = inflated.size();
    ASSERT_EQ(uncompress(inflated.data(), &size, packed.data() + 16, packed.size() - 16), Z_OK);
    EXPECT_EQ(inflated, flat);

    // Four unrelated bytes would grow under zlib, so the plain form is kept. Its header is 12
    // bytes: width, height and the number of pixel bytes, 32 bits each.
    const Bytes noise = {1, 200, 3, 77};
    const Bytes plain = SprItemBytes(1, 4, noise, SprPacking::Smaller);
    EXPECT_EQ(plain, (Bytes{1, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 1, 200, 3, 77}));
}

Bytes TwoColourPalette() {
    // Entries 0..9 are the system's and never chosen; 10 is red, 11 is blue.
    Bytes pal(2 + 12 * 3, 255);
    // The colour count is a 16-bit number, low byte first, followed by three bytes per entry.
    // Entry 10 therefore starts at 2 + 10 * 3 = 32.
    pal[0] = 12;
    pal[1] = 0;
    const Bytes red{250, 0, 0}, blue{0, 0, 250};
    std::copy(red.begin(), red.end(), pal.begin() + 2 + 10 * 3);
    std::copy(blue.begin(), blue.end(), pal.begin() + 2 + 11 * 3);
    return pal;
}

TEST(SpriteItems, MapsToNearestPictureColourAndAlphaToZero) {
    // The third pixel is white but has alpha 0, so it becomes index 0 whatever its colour. The
    // fourth byte expected is row padding.
    const Bytes rgba = {255, 10, 10, 255, 10, 10, 200, 255, 255, 255, 255, 0};
    EXPECT_EQ(MapToPalette(3, 1, rgba, TwoColourPalette()), (Bytes{10, 11, 0, 0}));
}

TEST(SpriteItems, LeavesThePalettesReservedEntriesOut) {
    const Bytes rgba = {255, 10, 10, 255, 10, 10, 200, 255};
    PaletteEntries reserved;
    // With red reserved, both pixels fall to blue. By squared RGB distance the white of entries
    // 0..9 is slightly nearer to the first pixel (120050 against 122725), so the result also shows
    // that those entries are skipped.
    reserved.set(10);
    EXPECT_EQ(MapToPalette(2, 1, rgba, TwoColourPalette(), reserved), (Bytes{11, 11, 0, 0}));
}

// Gives each test a temporary directory and the helpers that write pictures there and encode them.
// The process id in the directory name keeps test processes running at the same time apart, and
// TearDown removes the directory with everything in it.
class SpriteFiles : public testing::Test {
protected:
    void SetUp() override {
        m_dir =
            std::filesystem::temp_directory_path() / ("sprite_items_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    EncodeResult EncodeFile(const std::filesystem::path& file, std::uint16_t id) {
        ResFileWriter built;
        // The sprite encoder looks up its palette in the writer. With palette 0 as the only one
        // present, sprites of any id used here are mapped to it.
        EXPECT_TRUE(built.Add("PAL", 0, TwoColourPalette()));
        ItemSource source;
        source.tag = "SPR";
        source.id = id;
        source.file = file;
        // Binary mode and the stream iterators carry the picture over unchanged, including zero
        // bytes and line ends.
        std::ifstream in(file, std::ios::binary);
        source.text.assign(std::istreambuf_iterator<char>(in), {});
        return FindItemEncoder("SPR")(source, built);
    }

    // Writes an RGBA picture as a PNG file.
    std::filesystem::path WriteRgba(const char* name, std::uint32_t width, std::uint32_t height,
                                    const Bytes& rgba) {
        // The simplified libpng calls need the structure zeroed and its version set before use.
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = width;
        image.height = height;
        image.format = PNG_FORMAT_RGBA;
        const auto file = m_dir / name;
        // The first 0 turns off conversion to 8 bits, and the row stride of 0 means tightly packed
        // rows.
        EXPECT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr));
        return file;
    }

    // Writes a picture of palette indices as a colour-mapped PNG whose colours are in another
    // order than the indices (entry i is grey 255 - i), or as an 8-bit grey PNG.
    std::filesystem::path WriteIndexed(const char* name, std::uint32_t width, const Bytes& indices,
                                       std::uint32_t entries, bool grey = false) {
        Bytes colours;
        for (std::uint32_t i = 0; i < entries; ++i) {
            // Index 3 gets grey 252, so code that returned colours in place of indices would
            // produce other bytes than the tests expect.
            const auto level = static_cast<std::uint8_t>(255 - i);
            colours.insert(colours.end(), {level, level, level});
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = width;
        // The height follows from the data, so the number of indices has to be a multiple of the
        // width.
        image.height = static_cast<std::uint32_t>(indices.size()) / width;
        image.format = grey ? PNG_FORMAT_GRAY : PNG_FORMAT_RGB_COLORMAP;
        // A grey picture has no colour map; the pixel's grey value serves as the index itself.
        image.colormap_entries = grey ? 0 : entries;
        const auto file = m_dir / name;
        EXPECT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, indices.data(), 0,
                                            grey ? nullptr : colours.data()));
        return file;
    }

    // The writer stays empty because exact pictures are not mapped to a palette.
    EncodeResult EncodeExact(const std::filesystem::path& file, const std::string& options) {
        ItemSource source;
        source.tag = "SPR";
        source.id = 3500;
        source.file = file;
        source.options = options;
        std::ifstream in(file, std::ios::binary);
        source.text.assign(std::istreambuf_iterator<char>(in), {});
        return FindItemEncoder("SPR")(source, ResFileWriter());
    }

    std::filesystem::path m_dir;
};

TEST_F(SpriteFiles, ExactPicturesKeepTheirIndices) {
    // Rows of 3 pixels are 4 bytes apart in the item; 0 stays 0 (transparent).
    const Bytes indices = {0, 3, 200, 255, 1, 7};
    const Bytes expected = {3, 0, 0, 0, 2, 0, 0, 0, 8, 0, 0, 0, 0, 3, 200, 0, 255, 1, 7, 0};
    EXPECT_EQ(EncodeExact(WriteIndexed("mapped.png", 3, indices, 256), "exact").bytes, expected);
    EXPECT_EQ(EncodeExact(WriteIndexed("grey.png", 3, indices, 0, true), "exact").bytes, expected);
    // Sixteen colours are written four bits a pixel.
    const Bytes small = {0, 5, 15, 1};
    // At four bits a pixel the first row, 0 and 5, is the single byte 0x05 in the PNG. The encoder
    // has to spread it to one byte per pixel again before padding the row to four.
    EXPECT_EQ(EncodeExact(WriteIndexed("small.png", 2, small, 16), "exact").bytes,
              (Bytes{2, 0, 0, 0, 2, 0, 0, 0, 8, 0, 0, 0, 0, 5, 0, 0, 15, 1, 0, 0}));

    const auto rgba = WriteRgba("rgba.png", 1, 1, {1, 2, 3, 255});
    EXPECT_EQ(EncodeExact(rgba, "exact").error,
              "SPR exact pictures are colour-mapped or 8-bit grey PNG files");
    EXPECT_EQ(EncodeExact(rgba, "exactly").error,
              "SPR takes \"exact\" after the file name, or nothing");
    const auto svg = m_dir / "a.svg";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read back.
    std::ofstream(svg) << "<svg/>";
    EXPECT_EQ(EncodeExact(svg, "exact").error, "SPR exact pictures are .png files");
    const auto damaged = m_dir / "damaged.png";
    // Only the PNG signature is written, so the file is recognised as a PNG but has no image to
    // read.
    std::ofstream(damaged) << "\x89PNG\r\n\x1a\n";
    EXPECT_NE(EncodeExact(damaged, "exact").error.find("not a readable PNG"), std::string::npos);
}

// A palette's reserved entries keep the pictures mapped to it off them, the pictures of its own
// module and those of modules without a palette of their own when it is palette 0.
TEST_F(SpriteFiles, PicturesOfAManifestAvoidThePalettesReservedEntries) {
    // Entries 0..9 white; 10 red, 11 dark red.
    std::string gpl = "GIMP Palette\n";
    for (int i = 0; i < 10; ++i) {
        gpl += "255 255 255\n";
    }
    gpl += "255 0 0\n128 0 0\n";
    std::ofstream(m_dir / "reds.gpl") << gpl;
    WriteRgba("red.png", 1, 1, {250, 0, 0, 255});
    // The pixel (250, 0, 0) is nearest to entry 10; with that reserved, dark red at 11 is next. In
    // the third case sprite 1001 has no palette of its own module and follows palette 0 with its
    // reservation. In the last case palette 1000 is there and reserves nothing, so the reservation
    // in palette 0 no longer counts.
    const std::pair<const char*, std::uint8_t> cases[] = {
        {"PAL 1000 @reds.gpl\nSPR 1001 @red.png\n", 10},
        {"PAL 1000 @reds.gpl reserve 10\nSPR 1001 @red.png\n", 11},
        {"PAL 0 @reds.gpl reserve 10\nSPR 1001 @red.png\n", 11},
        {"PAL 0 @reds.gpl reserve 10\nPAL 1000 @reds.gpl\nSPR 1001 @red.png\n", 10},
    };
    for (const auto& [manifest, pixel] : cases) {
        const ManifestBuild build = BuildFromManifestText(manifest, m_dir, "m");
        ASSERT_EQ(build.error, "") << manifest;
        const Bytes* item = build.writer.Find("SPR", 1001);
        ASSERT_NE(item, nullptr) << manifest;
        // Byte 12 is the first one after the plain header, which makes it the index of the only
        // pixel.
        EXPECT_EQ(item->at(12), pixel) << manifest;
    }
}

TEST_F(SpriteFiles, PngAndSvgBecomeIndexedPictures) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    // An opaque blue pixel, then a fully transparent one. They become 11 and 0, and two padding
    // bytes fill the row to four.
    const Bytes rgba = {0, 0, 255, 255, 0, 0, 0, 0};
    const auto png = m_dir / "two.png";
    ASSERT_TRUE(png_image_write_to_file(&image, png.c_str(), 0, rgba.data(), 0, nullptr));
    EXPECT_EQ(EncodeFile(png, 1).bytes, (Bytes{2, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 11, 0, 0, 0}));

    const auto svg = m_dir / "red.svg";
    // The picture is drawn at the size the SVG itself gives, 3 by 2, and each row of three red
    // pixels gains one padding byte.
    std::ofstream(svg) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="3" height="2">)"
                       << R"(<rect width="3" height="2" fill="#ff0000"/></svg>)";
    EXPECT_EQ(EncodeFile(svg, 1001).bytes,
              (Bytes{3, 0, 0, 0, 2, 0, 0, 0, 8, 0, 0, 0, 10, 10, 10, 0, 10, 10, 10, 0}));
}

TEST_F(SpriteFiles, SpotShapeFromAPictureIsItsOpaquePixels) {
    // 4 x 3 pictures; o = opaque, . = transparent.
    const auto write = [&](const char* name, const std::string& rows) {
        Bytes rgba;
        for (const char c : rows) {
            // The pixels are all black, so alpha alone decides the shape.
            rgba.insert(rgba.end(), {0, 0, 0, static_cast<std::uint8_t>(c == 'o' ? 255 : 0)});
        }
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = 4;
        image.height = 3;
        image.format = PNG_FORMAT_RGBA;
        const auto file = m_dir / name;
        EXPECT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr));
        ItemSource source;
        source.tag = "SPT";
        source.file = file;
        std::ifstream in(file, std::ios::binary);
        source.text.assign(std::istreambuf_iterator<char>(in), {});
        // The result is four 16-bit numbers, left, top, right and bottom, then the mask rows if
        // there are any. Mask bits run from the highest down: in corner.png the row .oo. gives 11
        // from the box's left edge, so 0xC0, and .o.. gives 0x80. The right and bottom edges lie
        // one past the last opaque pixel.
        return FindItemEncoder("SPT")(source, ResFileWriter());
    };
    // Bounding box (1, 1)-(3, 3); the mask is 3 wide (2 bytes a row) and 3 high, its last
    // column and row outside.
    EXPECT_EQ(write("corner.png", "...."
                                  ".oo."
                                  ".o..")
                  .bytes,
              (Bytes{1, 0, 1, 0, 3, 0, 3, 0, 0xC0, 0, 0x80, 0, 0, 0}));
    // A full box needs no mask.
    EXPECT_EQ(write("box.png", "...."
                               ".oo."
                               ".oo.")
                  .bytes,
              (Bytes{1, 0, 1, 0, 3, 0, 3, 0}));
    // Without an opaque pixel there is no bounding box, so the encoder reports an error and does
    // not write an empty shape.
    EXPECT_NE(write("empty.png", "............").error, "");
}

TEST_F(SpriteFiles, RefusesMissingPaletteAndUnknownFiles) {
    ItemSource source;
    source.tag = "SPR";
    source.file = m_dir / "x.png";
    // The writer has no palette and the source has no picture bytes; the encoder must answer with
    // an error text.
    EXPECT_NE(FindItemEncoder("SPR")(source, ResFileWriter()).error, "");
    const auto bmp = m_dir / "x.bmp";
    std::ofstream(bmp) << "BM";
    // EncodeFile supplies a palette, so what is refused here is the kind of file, and below it the
    // unfinished SVG markup.
    EXPECT_NE(EncodeFile(bmp, 1).error, "");
    const auto broken = m_dir / "broken.svg";
    std::ofstream(broken) << "<svg";
    EXPECT_NE(EncodeFile(broken, 1).error, "");
}

} // namespace
} // namespace resbuild
