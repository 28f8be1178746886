#include "kit/bitmap_font.h"
#include "kit_fixture.h"

#include <string>
#include <vector>

namespace kit_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

kit::TextBytes Text(const Bytes& bytes) {
    return {bytes.data(), bytes.size()};
}

Bytes Chars(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

constexpr std::int16_t kSheet = 700;

class BitmapFontTest : public KitTest {
protected:
    // 'a' sits on the line, 'g' reaches one row below it, ' ' is blank: advances 2, 1, 2.
    void AddSmallFont() {
        AddSheet(kSheet, {Glyph(1, {"12", "21"}), Glyph(0, {"3", "3"}), Glyph(0, {}, 2)}, "ag ");
    }
};

TEST_F(BitmapFontTest, ReadsTheMetricsOfAGeneratedSheet) {
    // A on the line, B with a descender, C a raised glyph above the line.
    AddSheet(kSheet, {Glyph(2, {"11", "1.", "11"}), Glyph(1, {"2", "2", "2"}), Glyph(3, {"22"})},
             "ABC");
    WriteItems();
    CBitmapFont font(kSheet, 18, 1);
    struct Expect {
        char c;
        bool raised;
        std::int16_t height, advance, ascent, descent;
    };
    const Expect expected[] = {
        {'A', false, 3, 2, 2, 0},
        {'B', false, 3, 1, 1, 1},
        {'C', true, 1, 2, 3, 0},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.c);
        const kit::GlyphMetrics& g = font.Glyph(static_cast<std::uint8_t>(e.c));
        EXPECT_TRUE(g.defined);
        EXPECT_EQ(g.raised, e.raised);
        EXPECT_EQ(g.height, e.height);
        EXPECT_EQ(g.advance, e.advance);
        EXPECT_EQ(g.ascent, e.ascent);
        EXPECT_EQ(g.descent, e.descent);
    }
    EXPECT_FALSE(font.Glyph('D').defined);
    EXPECT_EQ(font.InkColour(), 1);
    EXPECT_EQ(font.m_currentColour, 1);
    EXPECT_EQ(font.LargestAscent(), 3);
    // Largest ascent 3, largest height - ascent 2 (B), plus one.
    EXPECT_EQ(font.LineHeight(), 6);
    // The raised glyph's descent is not measured.
    EXPECT_EQ(font.LargestDescent(), 1);
    EXPECT_EQ(font.Characters(), "ABC");
}

TEST_F(BitmapFontTest, ReadsMalformedSheetsWithinTheirEdges) {
    // Ink 1, marker 8, separator 9 ('s' is not a pixel character: 9 is written as '9').
    // Glyph a: closed run of 2, no upper separator below row 0 and no lower one: it reaches
    // both edges. Glyph b would follow, but its run reaches the right edge unclosed.
    AddPicture(701, {
                        "1.....",
                        "8.....",
                        ".11...",
                        "911922",
                        ".1....",
                    });
    AddStrings(701, {"ab"});
    // Twelve baseline marks: only ten count, so only ten glyphs are read; the last two marks
    // have another colour, which does not become the separator colour.
    std::vector<std::string> rows = {"1..", "...", "..."};
    for (int i = 0; i < 12; ++i) {
        rows.push_back(i < 10 ? "919" : "717");
    }
    AddPicture(702, rows);
    AddStrings(702, {"ABCDEFGHIJKL"});
    // Three glyphs and a list of two characters: the third glyph is left out.
    AddPicture(703, {"1.......", "........", "91919199", "........"});
    AddStrings(703, {"xy"});
    WriteItems();

    CBitmapFont edges(701, 18, 1);
    const kit::GlyphMetrics& a = edges.Glyph('a');
    EXPECT_TRUE(a.defined);
    EXPECT_EQ(a.advance, 2);
    EXPECT_EQ(a.ascent, 3);
    EXPECT_EQ(a.descent, 1);
    EXPECT_EQ(a.height, 5);
    EXPECT_FALSE(edges.Glyph('b').defined);

    CBitmapFont marks(702, 18, 1);
    for (const char c : std::string("ABCDEFGHIJ")) {
        EXPECT_TRUE(marks.Glyph(static_cast<std::uint8_t>(c)).defined) << c;
    }
    EXPECT_FALSE(marks.Glyph('K').defined);
    EXPECT_FALSE(marks.Glyph('L').defined);

    CBitmapFont extra(703, 18, 1);
    EXPECT_TRUE(extra.Glyph('x').defined);
    EXPECT_TRUE(extra.Glyph('y').defined);
    EXPECT_EQ(extra.Characters(), "xy");

    CBitmapFont missing(799, 18, 1);
    EXPECT_EQ(missing.LineHeight(), 1);
    EXPECT_FALSE(missing.Glyph('a').defined);
}

TEST_F(BitmapFontTest, ReadsAtMost259CharactersOfTheList) {
    AddPicture(kSheet, {"1..", "...", "919", "..."});
    AddStrings(kSheet, {std::string(300, 'x') + "y"});
    WriteItems();
    CBitmapFont font(kSheet, 18, 1);
    EXPECT_EQ(font.Characters(), std::string(259, 'x'));
}

TEST_F(BitmapFontTest, DrawsGlyphsTransparentOpaqueAndClipped) {
    AddSmallFont();
    WriteItems();
    struct Case {
        const char* name;
        std::uint8_t colour; // 0 = the ink colour
        std::uint8_t background;
        std::int16_t x, y;
        char c;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"own colours", 0, 0, 1, 2, 'a', {"777777", "712777", "721777", "777777", "777777"}},
        {"one colour", 5, 0, 1, 2, 'a', {"777777", "755777", "755777", "777777", "777777"}},
        // The cell: from the largest ascent above the baseline, line height - 1 rows, the
        // advance and the letter spacing across.
        {"opaque", 0, 4, 1, 2, 'a', {"777777", "712477", "721477", "744477", "777777"}},
        {"descender", 0, 0, 4, 2, 'g', {"777777", "777777", "777737", "777737", "777777"}},
        {"above and left", 0, 0, -1, 0, 'a', {"177777", "777777", "777777", "777777", "777777"}},
        {"right and below", 0, 4, 4, 4, 'g', {"777777", "777777", "777777", "777744", "777734"}},
        {"undefined", 0, 4, 1, 2, 'z', {"777777", "777777", "777777", "777777", "777777"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBitmapFont font(kSheet, 18, 1);
        const std::int16_t target = MakeTarget(6, 5, 7);
        font.SetTarget(target);
        if (c.colour != 0) {
            font.m_currentColour = c.colour;
        }
        font.m_backgroundColour = c.background;
        font.SetPen(c.x, c.y);
        font.DrawGlyph(static_cast<std::uint8_t>(c.c));
        EXPECT_EQ(PictureText(target), c.expected);
        kit::FreePicture(target);
    }
}

TEST_F(BitmapFontTest, MeasuresItemsWithSpacingRunsAndDescents) {
    AddSheet(kSheet, {Glyph(0, {"11111"}), Glyph(0, {"222222", "222222"}), Glyph(2, {"3", "3", "3", "3"})},
             "xyq");
    AddPicture(720, {"55", "55", "55"});
    WriteItems();
    CBitmapFont font(kSheet, 18, 1);
    EXPECT_EQ(font.MeasureWidth(Text(Chars("xy")), 2), 12);
    EXPECT_EQ(font.Measure(Text(Chars("xy")), 2).height, 2);
    EXPECT_EQ(font.Measure(Text({}), 0).width, 0);
    EXPECT_EQ(font.Measure(Text(Chars("xy")), 0).height, 0);
    // A fixed space of 7, then an inline picture 2 wide and 3 tall with descent 4.
    const Bytes runs = {0xFE, 3, 7, 0, 0xFF, 5, 4, 0, 208, 2, 'x'};
    const kit::ItemSize size = font.Measure(Text(runs), 3);
    EXPECT_EQ(size.width, 7 + 1 + 2 + 1 + 5);
    EXPECT_EQ(size.height, 3);
    EXPECT_EQ(font.MaxDescent(Text(runs), 3), 4);
    EXPECT_EQ(font.MaxDescent(Text(Chars("qx")), 2), 1);
    EXPECT_EQ(font.MaxDescent(Text({}), 0), 0);
    // A run whose length reaches past the text ends it.
    const Bytes cut = {'x', 0xFF, 5, 4, 0};
    EXPECT_EQ(font.MeasureWidth(Text(cut), 2), 5);
}

TEST_F(BitmapFontTest, JustifiesALineOverItsSpaces) {
    // 'a' is 5 wide with its ends marked, ' ' 2 wide; "a a a a" measures 32.
    AddSheet(kSheet, {Glyph(0, {"5...4"}), Glyph(0, {}, 2)}, "a ");
    WriteItems();
    CBitmapFont font(kSheet, 18, 1);
    const std::int16_t target = MakeTarget(44, 1, 0);
    font.SetTarget(target);
    font.SetPen(0, 0);
    const Bytes line = Chars("a a a a");
    ASSERT_EQ(font.MeasureWidth(Text(line), 7), 32);
    // Width 42: 10 spare pixels go to the three spaces as 3, 3 and 4.
    font.DrawJustified(Text(line), 7, 42);
    EXPECT_EQ(PictureText(target),
              std::vector<std::string>{"5...4.......5...4.......5...4........5...4.."});

    // Without a space the line is drawn as it is.
    const std::int16_t plain = MakeTarget(12, 1, 0);
    font.SetTarget(plain);
    font.SetPen(0, 0);
    font.DrawJustified(Text(Chars("aa")), 2, 40);
    EXPECT_EQ(PictureText(plain), std::vector<std::string>{"5...4.5...4."});
}

TEST_F(BitmapFontTest, DrawsInlinePicturesAndFixedSpacesClipped) {
    AddSmallFont();
    AddPicture(720, {"5.", "56", "55"});
    WriteItems();
    CBitmapFont font(kSheet, 18, 1);
    const std::int16_t target = MakeTarget(9, 5, 7);
    font.SetTarget(target);
    font.SetPen(0, 2);
    // 'a', a fixed space of 1, the picture with descent 1 (its bottom row one below the
    // baseline, its 0 pixels left alone), then 'g'.
    const Bytes text = {'a', 0xFE, 3, 1, 0, 0xFF, 5, 1, 0, 208, 2, 'g'};
    font.DrawItems(Text(text), 4);
    EXPECT_EQ(PictureText(target), (std::vector<std::string>{
                                       "777777777",
                                       "127775777",
                                       "217775673",
                                       "777775573",
                                       "777777777",
                                   }));
    // Nothing but the picture's own pixels moves the pen: 2+1, 1+1, 2+1, then g's 1+1.
    EXPECT_EQ(font.PenX(), 10);

    // Picture rows above the target are cut off; so are columns past its right edge.
    const std::int16_t small = MakeTarget(3, 2, 0);
    font.SetTarget(small);
    font.BlitPicture(2, 0, 720, 1, true);
    EXPECT_EQ(PictureText(small), (std::vector<std::string>{"..5", "..5"}));
}

TEST_F(BitmapFontTest, ASheetDrawnFromTheTypefaceReadsBack) {
    const std::string chars = "Agx'.";
    resbuild::ItemSource source;
    source.tag = "GLY";
    source.text = "face /usr/share/fonts/truetype/andika/Andika-Regular.ttf\nsize 24\nink 10\n"
                  "ramp 232 236 240\nchars \"" + chars + "\"\n";
    resbuild::EncodeResult sheet = resbuild::EncodeGlyphSheet(source, resbuild::ResFileWriter());
    ASSERT_EQ(sheet.error, "");
    for (resbuild::MadeItem& item : sheet.items) {
        AddItem(item.tag.c_str(), kSheet, std::move(item.bytes));
    }
    WriteItems();
    CBitmapFont font(kSheet, 18, 1);
    EXPECT_EQ(font.Characters(), chars);
    for (const char c : chars) {
        EXPECT_TRUE(font.Glyph(static_cast<std::uint8_t>(c)).defined) << c;
    }
    const kit::GlyphMetrics& capital = font.Glyph('A');
    const kit::GlyphMetrics& g = font.Glyph('g');
    const kit::GlyphMetrics& x = font.Glyph('x');
    EXPECT_EQ(capital.descent, 0);
    EXPECT_GE(capital.ascent, 13);
    EXPECT_LE(capital.ascent, 19);
    EXPECT_GE(g.descent, 3);
    EXPECT_LT(x.ascent, capital.ascent);
    EXPECT_TRUE(font.Glyph('\'').raised);
    EXPECT_EQ(font.InkColour(), 10);
    EXPECT_EQ(font.LargestDescent(), g.descent);
    EXPECT_GE(font.LineHeight(), capital.ascent + g.descent + 1);
}

} // namespace
} // namespace kit_test
