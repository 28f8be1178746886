#include "kit/fraction.h"
#include "kit/fraction_picture.h"
#include "kit/text_box.h"
#include "kit/text_label.h"
#include "kit_fixture.h"

#include <string>
#include <vector>

namespace kit_test {
namespace {

constexpr std::int16_t kFont = 700;

// A box over text, freed at the end of the test.
struct Box {
    CTextBox box;
    ~Box() { box.Free(); }
};

std::vector<std::string> LineTexts(const CTextBox& box, const std::string& text) {
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < box.LineCount(); ++i) {
        const TextBoxLine* line = box.Line(i);
        lines.push_back(text.substr(static_cast<std::size_t>(line->start),
                                    static_cast<std::size_t>(line->count)));
    }
    return lines;
}

class TextBoxTest : public KitTest {
protected:
    // Every letter is 4 wide and 3 tall on the line; 'y' reaches one row below it; ' ' is 2 wide;
    // digits are 2 wide. Letter spacing 1, so a word of n letters is 5n - 1 wide.
    void AddBoxFont() {
        std::vector<resbuild::SheetGlyph> glyphs;
        std::string chars;
        for (char c = 'a'; c <= 'z'; ++c) {
            glyphs.push_back(c == 'y' ? Glyph(1, {"2222", "2222", "2222"})
                                      : Glyph(2, {"1111", "1111", "1111"}));
            chars += c;
        }
        glyphs.push_back(Glyph(0, {}, 2));
        chars += ' ';
        for (char c = '0'; c <= '9'; ++c) {
            glyphs.push_back(Glyph(2, {"33", "33", "33"}));
            chars += c;
        }
        glyphs.push_back(Glyph(2, {"33", "..", ".."}));
        chars += '-';
        AddSheet(kFont, glyphs, chars);
    }

    // Writes the items and reads the box font.
    std::unique_ptr<CBitmapFont> BoxFont() {
        AddBoxFont();
        WriteItems();
        return std::make_unique<CBitmapFont>(kFont, 18, 1);
    }

    static TextBoxSettings Settings(const CStyledString& text, CBitmapFont& font,
                                    const Rect16& box) {
        TextBoxSettings settings;
        settings.text = &text;
        settings.font = &font;
        settings.box = &box;
        return settings;
    }
};

TEST_F(TextBoxTest, WrapsAtSpacesLineBreaksAndOverlongWords) {
    const auto boxFont = BoxFont();
    CBitmapFont& font = *boxFont;
    struct Case {
        const char* name;
        std::int16_t width;
        std::int16_t margin;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // 30 wide with margins of 3: a line holds up to 24 pixels; the breaking space belongs
        // to neither line.
        {"margins", 30, 3, "abc de fgh", {"abc", "de", "fgh"}},
        {"long word", 20, 0, "abcdefgh", {"abcd", "efgh"}},
        // A first character that alone does not fit makes a line by itself; the text then
        // ends right after a wrapped line, with an empty one.
        {"narrower than a glyph", 3, 0, "ab", {"a", "b", ""}},
        {"leading spaces", 100, 0, "  ab", {"ab"}},
        {"trailing spaces", 100, 0, "ab   ", {"ab"}},
        {"CR LF", 100, 0, "ab\r\ncd", {"ab", "", "cd"}},
        {"ends with a break", 100, 0, "ab\n", {"ab", ""}},
        {"empty", 100, 0, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CStyledString text(c.text.c_str());
        Box b;
        const Rect16 rect(0, 0, c.width, 40);
        TextBoxSettings settings = Settings(text, font, rect);
        settings.margins = Point16(c.margin, 0);
        b.box.InitFromSettings(settings);
        EXPECT_EQ(LineTexts(b.box, c.text), c.lines);
        EXPECT_EQ(b.box.Box().right, c.width);
        EXPECT_EQ(b.box.Box().bottom, 40);
    }
}

// The rows of a picture that hold any pixel.
std::vector<int> InkedRows(std::int16_t picture) {
    std::vector<int> rows;
    const kit::PictureBits bits = kit::PicturePixels(picture);
    for (std::int32_t y = 0; y < bits.height; ++y) {
        for (std::int32_t x = 0; x < bits.width; ++x) {
            if (bits.Row(y)[x] != 0) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

TEST_F(TextBoxTest, PlacesLinesByTheVerticalFlags) {
    const auto boxFont = BoxFont();
    CBitmapFont& font = *boxFont;
    const CStyledString oneLine("ab");
    const CStyledString threeLines("ab\nab\nab");
    const Rect16 rect(0, 0, 20, 100);
    struct Case {
        const char* name;
        const CStyledString* text;
        std::uint8_t flags;
        std::vector<int> rows;
    };
    // Largest ascent 2, largest descent 1, line gap 4: baselines 2, 8, 14 from the top.
    const Case cases[] = {
        // The lowest row of the last line (baseline + the font's largest descent) is row 99.
        {"bottom", &oneLine, 0x21, {96, 97, 98}},
        {"top wins over bottom", &oneLine, 0x31, {0, 1, 2}},
        {"middle", &oneLine, 0x41, {48, 49, 50}},
        {"one line spread goes to the bottom", &oneLine, 0x81, {96, 97, 98}},
        // Spare rows 84: the lines move by 0, trunc((84 / 2 + 0.5) x 1) = 42 and 84.
        {"spread", &threeLines, 0x81, {0, 1, 2, 48, 49, 50, 96, 97, 98}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box b;
        b.box.Init(c.text, &font, Point16(0, 0), &rect, c.flags, 0);
        EXPECT_EQ(InkedRows(b.box.Picture()), c.rows);
    }
}

TEST_F(TextBoxTest, AlignsLinesAcrossTheBox) {
    const auto boxFont = BoxFont();
    CBitmapFont& font = *boxFont;
    const CStyledString text("ab ab");
    const Rect16 rect(0, 0, 30, 3);
    // The baseline row of "ab ab" (22 wide) drawn from column x, with `space` columns from the
    // end of the first "ab" to the start of the second.
    const auto row = [](int x, int space) {
        std::string r = std::string(x, '.') + "1111.1111" + std::string(space, '.') + "1111.1111";
        return r + std::string(30 - r.size(), '.');
    };
    struct Case {
        std::uint8_t flags;
        std::string row;
    };
    const Case cases[] = {
        {0x11, row(1, 4)},  // left: margin 1
        {0x12, row(7, 4)},  // right: 30 - 1 - 22
        {0x14, row(4, 4)},  // centre: 15 - 11, margins ignored
        {0x18, row(1, 10)}, // spread over 28: the space takes the 6 spare pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flags));
        Box b;
        TextBoxSettings settings = Settings(text, font, rect);
        settings.flags = c.flags;
        settings.margins = Point16(1, 0);
        b.box.InitFromSettings(settings);
        EXPECT_EQ(PictureText(b.box.Picture())[2], c.row);
    }
}

TEST_F(TextBoxTest, MakesRoomForInlinePictures) {
    // A font of largest ascent 10 and largest descent 4: line gap 7.
    AddSheet(kFont, {Glyph(10, std::vector<std::string>(11, "1")), Glyph(0, {"2", "2", "2", "2", "2"})},
             "ay");
    AddPicture(720, std::vector<std::string>(30, "55"));
    WriteItems();
    CBitmapFont font(kFont, 18, 1);
    CStyledString text("a\na");
    text.InsertStyleRun(1, 720, 4, 0);
    const Rect16 rect(0, 0, 20, 60);
    Box b;
    b.box.Init(&text, &font, Point16(0, 0), &rect, 0x11, 0);
    ASSERT_EQ(b.box.LineCount(), 2);
    // The picture of 30 rows with descent 4 moves the first baseline from 10 to 26 ...
    EXPECT_EQ(b.box.Line(0)->baseline, 26);
    // ... and the next line down by the same 16 rows: 10 + 7 + 10 + 16.
    EXPECT_EQ(b.box.Line(1)->baseline, 43);
    // It covers rows 1 to 30, right of the 'a' and its spacing.
    const std::vector<std::string> rows = PictureText(b.box.Picture());
    EXPECT_EQ(rows[0].substr(2, 2), "..");
    EXPECT_EQ(rows[1].substr(2, 2), "55");
    EXPECT_EQ(rows[30].substr(2, 2), "55");
    EXPECT_EQ(rows[31].substr(2, 2), "..");
}

TEST_F(TextBoxTest, ScrollsByLinesWithinTheText) {
    const auto boxFont = BoxFont();
    CBitmapFont& font = *boxFont;
    const CStyledString text("ab\ncd\nef");
    const Rect16 rect(0, 0, 20, 30);
    Box b;
    b.box.Init(&text, &font, Point16(0, 0), &rect, 0x11, 0);
    EXPECT_EQ(b.box.ScrollLines(-1000), 0);
    EXPECT_EQ(b.box.ScrollLines(1), 1);
    // Line 1 now sits where line 0 did, line 2 where line 1 did.
    EXPECT_EQ(InkedRows(b.box.Picture()), (std::vector<int>{0, 1, 2, 6, 7, 8}));
    EXPECT_EQ(b.box.ScrollLines(1000), 1);
    EXPECT_EQ(b.box.FirstVisibleLine(), 3);
    EXPECT_TRUE(InkedRows(b.box.Picture()).empty());
    EXPECT_EQ(b.box.ScrollLines(1), 0);
    EXPECT_EQ(b.box.ScrollLines(-1000), 1);
    EXPECT_EQ(b.box.FirstVisibleLine(), 0);
    EXPECT_EQ(InkedRows(b.box.Picture()), (std::vector<int>{0, 1, 2, 6, 7, 8, 12, 13, 14}));
}

// The first visible line survives a refresh, but never beyond the lines the new text has.
TEST_F(TextBoxTest, ARefreshKeepsTheFirstVisibleLineWithinTheNewText) {
    const auto boxFont = BoxFont();
    CBitmapFont& font = *boxFont;
    CStyledString text("ab\ncd\nef\ngh");
    const Rect16 rect(0, 0, 20, 30);
    Box b;
    b.box.Init(&text, &font, Point16(0, 0), &rect, 0x11, 0);
    EXPECT_EQ(b.box.ScrollLines(1), 1);
    text = "ab\ncd\nef";
    b.box.Refresh();
    EXPECT_EQ(b.box.FirstVisibleLine(), 1);
    EXPECT_EQ(InkedRows(b.box.Picture()), (std::vector<int>{0, 1, 2, 6, 7, 8}));

    EXPECT_EQ(b.box.ScrollLines(3), 1);
    text = "ab";
    b.box.Refresh();
    EXPECT_EQ(b.box.FirstVisibleLine(), 1);
    EXPECT_TRUE(InkedRows(b.box.Picture()).empty());
    text = "";
    b.box.Refresh();
    EXPECT_EQ(b.box.FirstVisibleLine(), 0);
    EXPECT_EQ(b.box.ScrollLines(-1), 0);
}

TEST_F(TextBoxTest, DrawsNestedFramesLimitedToHalfTheBox) {
    const auto boxFont = BoxFont();
    CBitmapFont& font = *boxFont;
    const CStyledString text("");
    const Rect16 rect(0, 0, 6, 5);
    const std::vector<std::string> framed = {"555555", "555555", "55..55", "555555", "555555"};
    for (const std::int16_t thickness : {2, 9}) {
        SCOPED_TRACE(thickness);
        Box b;
        TextBoxSettings settings = Settings(text, font, rect);
        settings.frameThickness = thickness;
        settings.frameColour = 5;
        b.box.InitFromSettings(settings);
        EXPECT_EQ(PictureText(b.box.Picture()), framed);
    }
    // Without a colour the frame takes the font's ink.
    Box b;
    TextBoxSettings settings = Settings(text, font, rect);
    settings.frameThickness = 1;
    b.box.InitFromSettings(settings);
    EXPECT_EQ(PictureText(b.box.Picture())[0], "111111");
}

TEST_F(TextBoxTest, ShowsItsPictureOnItsAnimationObject) {
    const auto boxFont = BoxFont();
    CBitmapFont& font = *boxFont;
    CStyledString text("ab");
    const Rect16 rect(0, 0, 20, 10);
    Box b;
    b.box.Init(&text, &font, Point16(30, 40), &rect, 0x11, 0);
    CZebAnim* anim = b.box.Anim();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(b.box.OwnsAnim(anim));
    EXPECT_EQ(anim->GetPosition().x, 30);
    EXPECT_EQ(anim->GetImageId() % 1000, b.box.Picture());
    // A refresh draws the new text into the same picture.
    const std::int16_t picture = b.box.Picture();
    text = "ab\nab";
    b.box.Refresh();
    EXPECT_EQ(b.box.Picture(), picture);
    EXPECT_EQ(b.box.LineCount(), 2);
    b.box.MoveTo(Point16(5, 6));
    EXPECT_EQ(anim->GetPosition().y, 6);
    // A new layout shows a new picture and frees the old one.
    b.box.Relayout();
    EXPECT_NE(b.box.Picture(), picture);
    EXPECT_FALSE(kit::PicturePixels(picture));
}

TEST_F(TextBoxTest, FractionPictureKeepsItsBarAtLeastFourPixels) {
    const auto boxFont = BoxFont();
    CBitmapFont& font = *boxFont;
    // Digits 2 wide: the column would be 2, so it widens to 4; the gap adds 2.
    CFractionPicture half(&font, &font, 0, 1, 2);
    const std::vector<std::string> rows = PictureText(half.GetPicture());
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "..33..",
                        "..33..",
                        "..33..",
                        "......",
                        "111111",
                        "......",
                        "..33..",
                        "..33..",
                        "..33..",
                    }));
    // A whole part goes left of the column, its baseline centred: 3 rows above the bottom.
    CFractionPicture mixed(&font, &font, 2, 1, 3);
    EXPECT_EQ(PictureText(mixed.GetPicture())[4], "33.11111");
    EXPECT_EQ(mixed.WholeBaselineOffset(), 3);
}

TEST_F(TextBoxTest, LabelsReplaceTheirTextAndDropTheirFractions) {
    AddBoxFont();
    WriteItems();
    const Rect16 rect(10, 20, 40, 40);
    CTextLabel label(kFont, &rect, 0x11);
    EXPECT_EQ(label.Box().Anim()->GetUserData(), 0u);
    label.SetText("ab ab ab");
    label.AppendFraction(CFraction(0, 1, 2), 0, 1, 1, 1, nullptr);
    label.Refresh();
    EXPECT_EQ(label.InlineObjectCount(), 1u);
    EXPECT_EQ(label.ItemCount(), 9);
    EXPECT_EQ(label.LineCount(), 2);
    label.ScrollLines(1);
    label.SetText("cd");
    label.Refresh();
    EXPECT_EQ(label.InlineObjectCount(), 0u);
    EXPECT_EQ(label.Box().FirstVisibleLine(), 0);
    EXPECT_EQ(label.LineCount(), 1);
}

// Takes every picture number the program may still make in the current module.
void TakeEveryPictureNumber() {
    while (kit::NewPicture(1, 1) >= 0) {
    }
}

// A fraction whose picture cannot be made adds nothing to the label, not the module's picture 0.
TEST_F(TextBoxTest, AFractionWithoutAPictureShowsNothing) {
    AddBoxFont();
    AddPicture(0, std::vector<std::string>(40, std::string(40, '7')));
    WriteItems();
    const Rect16 rect(0, 0, 40, 40);
    CTextLabel label(kFont, &rect, 0x11);
    label.SetText("ab");
    TakeEveryPictureNumber();
    label.AppendFraction(CFraction(0, 1, 2), 0, 1, 1, 1, nullptr);
    label.Refresh();
    EXPECT_EQ(label.InlineObjectCount(), 1u);
    EXPECT_EQ(label.ItemCount(), 2);
    EXPECT_EQ(label.Box().Line(0)->baseline, 2);
    EXPECT_EQ(InkedRows(label.Box().Picture()), (std::vector<int>{0, 1, 2}));
}

TEST_F(TextBoxTest, BoxesSharingAFontEachDrawIntoTheirOwnPicture) {
    const auto boxFont = BoxFont();
    const CStyledString first("ab");
    const CStyledString second("ab\nab");
    const Rect16 rect(0, 0, 20, 20);
    Box a;
    a.box.Init(&first, boxFont.get(), Point16(0, 0), &rect, 0x11, 0);
    Box b;
    b.box.Init(&second, boxFont.get(), Point16(0, 30), &rect, 0x11, 0);
    // The second box made its picture the font's target; the first still draws into its own.
    a.box.Refresh();
    EXPECT_EQ(InkedRows(a.box.Picture()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(InkedRows(b.box.Picture()), (std::vector<int>{0, 1, 2, 6, 7, 8}));
}

TEST_F(TextBoxTest, OneLineBoxesFitTheirTextAndPlaceItems) {
    const auto boxFont = BoxFont();
    const CStyledString text("ab a");
    TextBoxSettings settings = Settings(text, *boxFont, Rect16());
    settings.box = nullptr;
    settings.position = Point16(100, 50);
    settings.margins = Point16(2, 1);
    Box b;
    b.box.InitFromSettings(settings);
    // "ab a" is 17 wide; the line height is 2 + 2 + 1 = 5.
    EXPECT_EQ(b.box.Box().right, 17 + 4);
    EXPECT_EQ(b.box.Box().bottom, 5 + 2);
    EXPECT_EQ(b.box.LineCount(), 1);
    // Left of item n: the position, the margin, then the first n items and their spacing.
    EXPECT_EQ(b.box.GetItemX(0), 102);
    EXPECT_EQ(b.box.GetItemX(3), 102 + 12);
}

TEST_F(TextBoxTest, PictureLinesStayInsideThePicture) {
    WriteItems();
    const std::int16_t picture = MakeTarget(4, 3, 0);
    DrawPictureLine(picture, -2, 1, 9, 1, 5);    // horizontal, past both ends
    DrawPictureLine(picture, 2, -5, 2, 10, 6);   // vertical, past both ends
    DrawPictureLine(picture, 0, 0, 3, 2, 7);     // neither: nothing
    DrawPictureLine(picture, 3, 0, 0, 0, 8);     // from the smaller x, the end point left out
    DrawPictureLine(picture, 0, 40, 3, 40, 9);   // below the picture: nothing
    EXPECT_EQ(PictureText(picture), (std::vector<std::string>{"888.", "5565", "..6."}));
}

} // namespace
} // namespace kit_test
