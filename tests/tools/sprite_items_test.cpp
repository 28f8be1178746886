#include "tools/anim_script_items.h"
#include "tools/item_encoder.h"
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

EncodeResult EncodeText(const std::string& tag, const std::string& text) {
    ItemSource source;
    source.tag = tag;
    source.text = text;
    return FindItemEncoder(tag)(source, ResFileWriter());
}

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
    const Bytes end = Record(-1, 0);
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

TEST(AnimScriptItems, WritesEachInstructionForm) {
    struct Case {
        const char* text;
        Bytes expected;
    };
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
    for (const char* text :
         {"jump 3", "wait", "loop 3 3", "loop 5000 1 0", "yield 4", "moveby 1 70000"}) {
        EXPECT_NE(EncodeText("ANI", text).error, "") << text;
    }
}

TEST(SpriteItems, HotspotsAreTriples) {
    EXPECT_EQ(EncodeText("HT#", "1005 10 -2\n7 0 0").bytes,
              (Bytes{0xED, 0x03, 10, 0, 0xFE, 0xFF, 7, 0, 0, 0, 0, 0}));
    EXPECT_NE(EncodeText("HT#", "1005 10").error, "");
}

TEST(SpriteItems, PacksOnlyWhenSmaller) {
    const Bytes flat(16 * 16, 42);
    const Bytes packed = SprItemBytes(13, 16, flat, SprPacking::Smaller);
    ASSERT_GE(packed.size(), 16u);
    EXPECT_EQ(packed[0], static_cast<std::uint8_t>(-13)) << "negative width marks packing";
    Bytes inflated(flat.size());
    uLongf size = inflated.size();
    ASSERT_EQ(uncompress(inflated.data(), &size, packed.data() + 16, packed.size() - 16), Z_OK);
    EXPECT_EQ(inflated, flat);

    const Bytes noise = {1, 200, 3, 77};
    const Bytes plain = SprItemBytes(1, 4, noise, SprPacking::Smaller);
    EXPECT_EQ(plain, (Bytes{1, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, 1, 200, 3, 77}));
}

Bytes TwoColourPalette() {
    // Entries 0..9 are the system's and never chosen; 10 is red, 11 is blue.
    Bytes pal(2 + 12 * 3, 255);
    pal[0] = 12;
    pal[1] = 0;
    const Bytes red{250, 0, 0}, blue{0, 0, 250};
    std::copy(red.begin(), red.end(), pal.begin() + 2 + 10 * 3);
    std::copy(blue.begin(), blue.end(), pal.begin() + 2 + 11 * 3);
    return pal;
}

TEST(SpriteItems, MapsToNearestPictureColourAndAlphaToZero) {
    const Bytes rgba = {255, 10, 10, 255, 10, 10, 200, 255, 255, 255, 255, 0};
    EXPECT_EQ(MapToPalette(3, 1, rgba, TwoColourPalette()), (Bytes{10, 11, 0, 0}));
}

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
        EXPECT_TRUE(built.Add("PAL", 0, TwoColourPalette()));
        ItemSource source;
        source.tag = "SPR";
        source.id = id;
        source.file = file;
        std::ifstream in(file, std::ios::binary);
        source.text.assign(std::istreambuf_iterator<char>(in), {});
        return FindItemEncoder("SPR")(source, built);
    }

    std::filesystem::path m_dir;
};

TEST_F(SpriteFiles, PngAndSvgBecomeIndexedPictures) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_RGBA;
    const Bytes rgba = {0, 0, 255, 255, 0, 0, 0, 0};
    const auto png = m_dir / "two.png";
    ASSERT_TRUE(png_image_write_to_file(&image, png.c_str(), 0, rgba.data(), 0, nullptr));
    EXPECT_EQ(EncodeFile(png, 1).bytes, (Bytes{2, 0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 11, 0, 0, 0}));

    const auto svg = m_dir / "red.svg";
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
    EXPECT_NE(write("empty.png", "............").error, "");
}

TEST_F(SpriteFiles, RefusesMissingPaletteAndUnknownFiles) {
    ItemSource source;
    source.tag = "SPR";
    source.file = m_dir / "x.png";
    EXPECT_NE(FindItemEncoder("SPR")(source, ResFileWriter()).error, "");
    const auto bmp = m_dir / "x.bmp";
    std::ofstream(bmp) << "BM";
    EXPECT_NE(EncodeFile(bmp, 1).error, "");
    const auto broken = m_dir / "broken.svg";
    std::ofstream(broken) << "<svg";
    EXPECT_NE(EncodeFile(broken, 1).error, "");
}

} // namespace
} // namespace resbuild
