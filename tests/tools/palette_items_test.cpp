/*
 * Encodes palette text into PAL items and reads items back through ReadPalItem, then applies the
 * same route to the palettes in the source tree's data folder. EncodePal handles plain text, while
 * the test for reserved entries fills an ItemSource itself because it needs a file name and
 * options. The last two tests are checks on data more than on code: editing a .gpl file can make
 * them fail. They compare colours as a flat array of bytes, three per entry.
 */
#include "media/palette.h"
#include "tools/item_encoder.h"
#include "tools/res_file_writer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace resbuild {
namespace {

using Bytes = std::vector<std::uint8_t>;

EncodeResult EncodePal(const std::string& text) {
    ItemSource source;
    source.tag = "PAL";
    source.text = text;
    return FindItemEncoder("PAL")(source, ResFileWriter());
}

std::string Repeat(const std::string& colour, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += colour + "\n";
    }
    return text;
}

TEST(PaletteItems, WritesTheCountAndTheTriples) {
    struct Case {
        const char* name;
        std::string text;
        Bytes expected;
    };
    // The item is a 16-bit count, low byte first, and then red, green and blue bytes. In the GIMP
    // form the header lines, comments and the names after the three numbers leave no trace in the
    // item.
    const Case cases[] = {
        {"Inline", "1 2 3  255 0 0x10", {2, 0, 1, 2, 3, 255, 0, 16}},
        {"Empty", "", {0, 0}},
        {"GimpPalette",
         "GIMP Palette\nName: test\nColumns: 4\n# comment\n\n  9  8  7\tdark\n255 255 255 white "
         "one\n",
         {2, 0, 9, 8, 7, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        const EncodeResult result = EncodePal(c.text);
        EXPECT_EQ(result.error, "") << c.name;
        EXPECT_EQ(result.bytes, c.expected) << c.name;
    }
    const EncodeResult full = EncodePal(Repeat("1 1 1", 256));
    ASSERT_EQ(full.error, "");
    EXPECT_EQ(full.bytes.size(), 2u + 768u);
    // The count of a full palette does not fit one byte: the low byte is 0 and this high byte is
    // 1.
    EXPECT_EQ(full.bytes[1], 1); // 256 = 0x0100
}

TEST(PaletteItems, RefusesWhatIsNotAPalette) {
    // A component above 255, an incomplete triple, words for numbers, a bad line in a GIMP file,
    // and one colour more than 256.
    for (const std::string& text :
         {std::string("1 2 256"), std::string("1 2"), std::string("red green blue"),
          std::string("GIMP Palette\n1 2 3\n4 five 6\n"), Repeat("1 1 1", 257)}) {
        // Cut to 40 characters because the last text is 257 lines long.
        EXPECT_NE(EncodePal(text).error, "") << text.substr(0, 40);
    }
}

TEST(PaletteItems, ReservesEntriesForTheModuleWithoutChangingTheItem) {
    ItemSource source;
    source.tag = "PAL";
    source.file = "lab.gpl";
    source.text = Repeat("1 2 3", 256);
    source.options = "reserve 135..230 240 0x20..0x21";
    const EncodeResult result = FindItemEncoder("PAL")(source, ResFileWriter());
    ASSERT_EQ(result.error, "");
    // The reservation travels beside the item in reservedEntries and must not alter its bytes.
    EXPECT_EQ(result.bytes, EncodePal(source.text).bytes);
    PaletteEntries expected;
    // Both ends of a range belong to it: 135..230 is 96 entries. With 240 and the hexadecimal
    // range 32..33 that makes 99.
    for (std::size_t i = 135; i <= 230; ++i) {
        expected.set(i);
    }
    expected.set(240).set(32).set(33);
    EXPECT_EQ(result.reservedEntries, expected);

    const std::pair<const char*, const char*> bad[] = {
        {"reserve", "PAL takes \"reserve FIRST..LAST\" after the file name"},
        {"keep 1..2", "PAL takes \"reserve FIRST..LAST\" after the file name"},
        {"reserve 20..10",
         "PAL reserve: '20..10' is not an entry or a range FIRST..LAST of entries 0..255"},
        {"reserve 1..",
         "PAL reserve: '1..' is not an entry or a range FIRST..LAST of entries 0..255"},
        {"reserve 256",
         "PAL reserve: '256' is not an entry or a range FIRST..LAST of entries 0..255"},
        {"reserve 1..2..3",
         "PAL reserve: '1..2..3' is not an entry or a range FIRST..LAST of entries 0..255"},
    };
    // The source still has all 256 colours here, so the options alone cause the errors.
    for (const auto& [options, error] : bad) {
        source.options = options;
        EXPECT_EQ(FindItemEncoder("PAL")(source, ResFileWriter()).error, error) << options;
    }
    // 200 colours are entries 0..199. The message names 230, the end of the range, and not 200,
    // the first entry that is lacking.
    source.text = Repeat("1 2 3", 200);
    source.options = "reserve 135..230";
    EXPECT_EQ(FindItemEncoder("PAL")(source, ResFileWriter()).error,
              "PAL reserve: entry 230 is past the palette's 200 colours");
}

// The stage palette in data/ keeps the display's colours at both ends and gives the pictures
// 236 colours, black first, so that black is the darkest entry.
TEST(PaletteItems, TheStagePaletteReadsBackWithTheSystemColoursAtBothEnds) {
    // The path starts from the source tree, so the test does not depend on the folder it is run
    // from.
    std::ifstream file(BREL_SOURCE_DIR "/data/stage.gpl");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const EncodeResult result = EncodePal(text.str());
    ASSERT_EQ(result.error, "");
    const auto colours = ReadPalItem(result.bytes, 1.0);
    ASSERT_TRUE(colours);
    // Ten system colours come before the pictures' colours, so their first, black, is entry 10.
    EXPECT_EQ(colours->darkest, 10);
    // Samples from both reserved ends, 0..9 and 246..255, including the outermost entries.
    for (int i : {0, 7, 9, 246, 249, 255}) {
        const platform::PaletteEntry system = platform::SystemPalette::StaticColour(i);
        // Three bytes per entry: entry 246 starts at byte 738.
        const auto at = static_cast<std::size_t>(3 * i);
        EXPECT_EQ(colours->rgb[at], system.red) << i;
        EXPECT_EQ(colours->rgb[at + 1], system.green) << i;
        EXPECT_EQ(colours->rgb[at + 2], system.blue) << i;
    }
}

// Gives the colours as red, green and blue bytes, or an empty vector if the item cannot be read
// back. ASSERT cannot be used in a function that returns a value, so callers must check for 768
// bytes before indexing.
std::vector<std::uint8_t> ReadPaletteFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const EncodeResult result = EncodePal(text.str());
    EXPECT_EQ(result.error, "") << file;
    const auto colours = ReadPalItem(result.bytes, 1.0);
    return colours ? std::vector<std::uint8_t>(colours->rgb.begin(), colours->rgb.end())
                   : std::vector<std::uint8_t>{};
}

// A module may bring a palette of its own, but the glyph sheets draw with fixed entries (ink 10
// and the stage palette's greys 226..245) and the display owns 0..9 and 246..255, so those must
// read the same in every palette; ink 10 must stay dark enough to read text in.
TEST(PaletteItems, EveryModulePaletteKeepsTheSystemColoursTheGreysAndADarkInk) {
    const std::filesystem::path data = std::filesystem::path(BREL_SOURCE_DIR) / "data";
    const std::vector<std::uint8_t> stage = ReadPaletteFile(data / "stage.gpl");
    ASSERT_EQ(stage.size(), 768u);
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data)) {
        // The stage palette is the reference, so it is not compared with itself.
        if (entry.path().extension() != ".gpl" || entry.path().filename() == "stage.gpl") {
            continue;
        }
        ++checked;
        const std::vector<std::uint8_t> module = ReadPaletteFile(entry.path());
        ASSERT_EQ(module.size(), 768u) << entry.path();
        for (int i = 0; i < 256; ++i) {
            // Entries 10..225 are the module's to choose, which leaves 0..9 and 226..255 to
            // compare. Ink 10 falls in the free part and has its own test below.
            if (i >= 10 && i < 226) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                const auto at = static_cast<std::size_t>(3 * i + c);
                EXPECT_EQ(module[at], stage[at]) << entry.path().filename() << " entry " << i;
            }
        }
        // Bytes 30..32 are entry 10. Their sum must be below 192, an average under 64 per
        // component, so the ink may be tinted but not bright.
        EXPECT_LT(module[30] + module[31] + module[32], 3 * 64) << entry.path().filename();
    }
    // Without this the test would pass without comparing anything if the folder held no module
    // palettes.
    EXPECT_GT(checked, 0);
}

} // namespace
} // namespace resbuild
