#include "media/sprite.h"
#include "tools/glyph_sheet_items.h"
#include "tools/manifest.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <set>
#include <string>
#include <vector>

namespace resbuild {
namespace {

constexpr const char* kAndika = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";

std::int32_t Stride(std::int32_t width) {
    return (width + 3) / 4 * 4;
}

// A glyph from rows of '1', '2' (those palette indices) and '.' (nothing).
SheetGlyph Glyph(std::int32_t top, std::vector<std::string> rows) {
    SheetGlyph g;
    g.width = static_cast<std::int32_t>(rows.front().size());
    g.rows = static_cast<std::int32_t>(rows.size());
    g.top = top;
    for (const std::string& row : rows) {
        for (const char c : row) {
            g.pixels.push_back(c == '.' ? 0 : static_cast<std::uint8_t>(c - '0'));
        }
    }
    return g;
}

// The sheet as text: '.' nothing, 'i' ink, 's' separator, 'm' marker, digits for glyph pixels.
std::vector<std::string> Picture(const GlyphSheet& sheet, const SheetColours& colours) {
    std::vector<std::string> out;
    for (std::int32_t y = 0; y < sheet.height; ++y) {
        std::string row;
        for (std::int32_t x = 0; x < sheet.width; ++x) {
            const std::uint8_t v = sheet.rows[static_cast<std::size_t>(y) * Stride(sheet.width) + x];
            if (x == 0 && y == 0 && v == colours.ink) {
                row += 'i';
            } else if (v == 0) {
                row += '.';
            } else if (v == colours.separator) {
                row += 's';
            } else if (v == colours.marker) {
                row += 'm';
            } else {
                row += static_cast<char>('0' + v);
            }
        }
        out.push_back(row);
    }
    return out;
}

TEST(GlyphSheetLayout, MarksBaselinesGlyphRunsAscentsDescentsAndRaisedGlyphs) {
    const SheetColours colours{7, 9, 8};
    // A sits on the line, B reaches one row below it, C floats above it (a raised glyph).
    const std::vector<SheetGlyph> glyphs = {
        Glyph(2, {"11", "1.", "11"}),
        Glyph(1, {"2", "2", "2"}),
        Glyph(3, {"11"}),
    };
    const GlyphSheet sheet = LayOutGlyphSheet(glyphs, colours);
    ASSERT_EQ(sheet.error, "");
    const std::vector<std::string> expected = {
        "i......s.", // ink colour; C's upper separator
        "m.s...11.", // marker colour; A's upper separator; C's pixels
        ".11.s..m.", // B's upper separator; C's marker just below it
        ".1..2....",
        "s11s2s..s", // the baseline row: its mark, the runs and their separators
        "..s.2....", // A's lower separator (descent 0); B's last row
        "....s....", // B's lower separator (descent 1)
    };
    EXPECT_EQ(Picture(sheet, colours), expected);
}

TEST(GlyphSheetLayout, WidensTheSheetRatherThanUseMoreThanTenRows) {
    const std::vector<SheetGlyph> glyphs(60, Glyph(1, {"11", "11"}));
    const SheetColours colours{7, 9, 8};
    const GlyphSheet sheet = LayOutGlyphSheet(glyphs, colours, 16);
    ASSERT_EQ(sheet.error, "");
    int marks = 0;
    int runs = 0;
    for (std::int32_t y = 2; y < sheet.height; ++y) {
        const std::uint8_t* row = &sheet.rows[static_cast<std::size_t>(y) * Stride(sheet.width)];
        if (row[0] != 0) {
            ++marks;
            // Column 0 holds the mark, in the separator colour: a run starts after it too.
            for (std::int32_t x = 1; x < sheet.width; ++x) {
                runs += row[x] != colours.separator && row[x - 1] == colours.separator ? 1 : 0;
            }
        }
    }
    EXPECT_LE(marks, kMaxSheetRows);
    EXPECT_EQ(runs, 60);
}

EncodeResult EncodeSource(const std::string& text) {
    ItemSource source;
    source.tag = "GLY";
    source.text = text;
    return EncodeGlyphSheet(source, ResFileWriter());
}

std::string Source(const std::string& extra, const std::string& chars = "\"Ag\"") {
    return std::string("face ") + kAndika + "\nsize 20\nink 10\n" + extra + "chars " + chars + "\n";
}

// The glyph colours a sheet item holds besides its marks.
std::set<std::uint8_t> GlyphColours(const std::vector<std::uint8_t>& spr) {
    std::set<std::uint8_t> colours;
    const auto sheet = DecodeSpr(spr);
    EXPECT_TRUE(sheet.has_value());
    for (const std::uint8_t v : sheet ? sheet->pixels : std::vector<std::uint8_t>{}) {
        if (v != 0 && v != 250 && v != 251) {
            colours.insert(v);
        }
    }
    return colours;
}

TEST(GlyphSheetItems, DrawsTheFaceOneBitOrIntoTheRamp) {
    const EncodeResult oneBit = EncodeSource(Source(""));
    ASSERT_EQ(oneBit.error, "");
    ASSERT_EQ(oneBit.items.size(), 2u);
    EXPECT_EQ(oneBit.items[0].tag, "SPR");
    EXPECT_EQ(oneBit.items[1].tag, "IST");
    EXPECT_EQ(oneBit.items[1].bytes, (std::vector<std::uint8_t>{1, 0, 'A', 'g', 0}));
    EXPECT_EQ(GlyphColours(oneBit.items[0].bytes), (std::set<std::uint8_t>{10}));

    const EncodeResult ramp = EncodeSource(Source("ramp 232 236 240\n"));
    ASSERT_EQ(ramp.error, "");
    EXPECT_EQ(GlyphColours(ramp.items[0].bytes), (std::set<std::uint8_t>{10, 232, 236, 240}));
}

TEST(GlyphSheetItems, ACharacterCanBeDrawnAsAnother) {
    const EncodeResult plus = EncodeSource(Source("", "\"+\""));
    const EncodeResult drawn = EncodeSource(Source("draw \"\\x80\" \"+\"\n", "\"\\x80\""));
    const EncodeResult euro = EncodeSource(Source("", "\"\\x80\""));
    ASSERT_EQ(plus.error, "");
    ASSERT_EQ(drawn.error, "");
    ASSERT_EQ(euro.error, "");
    EXPECT_EQ(drawn.items[0].bytes, plus.items[0].bytes) << "the sign of +";
    EXPECT_NE(euro.items[0].bytes, plus.items[0].bytes);
    EXPECT_EQ(drawn.items[1].bytes, (std::vector<std::uint8_t>{1, 0, 0x80, 0})) << "listed as itself";
}

TEST(GlyphSheetItems, RefusesBadSources) {
    const std::string refused[] = {
        Source("", "\"A\xFF\""),                     // an escape byte of the fonts
        Source("", "\"AA\""),                        // a character twice
        Source("", "\"\\x01\""),                     // a control character the face lacks
        Source("separator 10\n"),                    // marks in a glyph colour
        Source("ramp 232 251\n"),                    // the default marker in the ramp
        Source("colour 3\n"),                        // an unknown setting
        Source("draw \"AB\" \"+\"\n"),                 // more than one character
        Source("draw \"A\"\n"),                        // drawn as nothing
        Source("size 200\n"),                        // too large
        "size 20\nink 10\nchars \"A\"\n",            // no face
        "face /no/such/font.ttf\nsize 20\nink 10\nchars \"A\"\n",
        Source("", "\"" + std::string(260, 'x') + "\""), // longer than a character list
    };
    for (const std::string& text : refused) {
        const EncodeResult result = EncodeSource(text);
        EXPECT_NE(result.error, "") << text;
        EXPECT_TRUE(result.items.empty()) << text;
    }
}

TEST(GlyphSheetItems, AManifestLineMakesThePictureAndTheCharacterList) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("glyph_sheet_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "digits.glyphs") << Source("", "\"0123\"");
    const ManifestBuild build = BuildFromManifestText("GLY 1685 @digits.glyphs", dir, "test");
    // Its character list is an item as much as one of its own line is.
    const ManifestBuild twice =
        BuildFromManifestText("GLY 1685 @digits.glyphs\nIST 1685 \"0123\"", dir, "test");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(twice.error, "test:2: IST 1685 is defined twice: first at test:1");
    ASSERT_EQ(build.error, "");
    EXPECT_EQ(build.writer.Count(), 2u);
    EXPECT_NE(build.writer.Find("SPR", 1685), nullptr);
    EXPECT_NE(build.writer.Find("IST", 1685), nullptr);
    EXPECT_EQ(build.writer.Find("GLY", 1685), nullptr);
    // The typeface is an input of the build as much as the source is: a new font package
    // builds the sheets again.
    EXPECT_EQ(build.inputs, (std::vector<std::filesystem::path>{dir / "digits.glyphs", kAndika}));
}

} // namespace
} // namespace resbuild
