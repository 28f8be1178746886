/*
 * Draws fractions and lines into pictures and checks the pixels, and checks the union of two
 * rectangles. SetUp first writes a sheet of digits; the fraction tests then build a CBitmapFont
 * over it and hand that font to a CFractionPicture, which draws into a picture of its own.
 * PictureText turns a picture into one string per row, with '.' for colour 0, so the expected rows
 * can be written out as they look.
 */
#include "kit/bitmap_font.h"
#include "kit/fraction_picture.h"
#include "kit_fixture.h"

#include <string>
#include <vector>

namespace kit_test {
namespace {

constexpr std::int16_t kDigits = 710;

using Rows = std::vector<std::string>;

class FractionPictureTest : public KitTest {
protected:
    // Every digit a 2 x 3 block of colour 2 on the baseline; ink 1, letter spacing 1.
    void SetUp() override {
        KitTest::SetUp();
        // All ten digits look alike, so the expected rows depend on how many digits a number has
        // and where it lands, not on which digits they are.
        std::vector<resbuild::SheetGlyph> glyphs(10, Glyph(2, {"22", "22", "22"}));
        AddSheet(kDigits, glyphs, "0123456789");
        WriteItems();
    }
};

TEST_F(FractionPictureTest, TheWholePartCanSitOnTheBottomRow) {
    CBitmapFont font(kDigits, 10, 1);
    CFractionPicture mixed(&font, &font, 2, 1, 3);
    // The picture is 9 rows high and a digit 3, so centring leaves (9 - 3) / 2 = 3 rows under the
    // whole part.
    EXPECT_EQ(mixed.WholeBaselineOffset(), 3);
    mixed.m_centring = 0;
    // Setting the field draws nothing by itself; the picture has to be drawn again before its rows
    // are read.
    mixed.DrawFractionPicture();
    EXPECT_EQ(mixed.WholeBaselineOffset(), 0);
    EXPECT_EQ(PictureText(mixed.GetPicture())[8], "22..22..");
}

TEST_F(FractionPictureTest, WideNumbersSetTheColumnAndHiddenPartsKeepTheirRoom) {
    CBitmapFont font(kDigits, 10, 1);
    // "12" is 2 + 1 + 2 = 5 pixels in a column of 10, so it gets 2 blank columns on its left and 3
    // on its right.
    CFractionPicture f(&font, &font, 0, 12, 345);
    // "345" is 3 x 2 pixels with 2 spacings: 8, plus the gap; both numbers are centred.
    EXPECT_EQ(PictureText(f.GetPicture()), (Rows{
                                               "..22.22...",
                                               "..22.22...",
                                               "..22.22...",
                                               "..........",
                                               "1111111111",
                                               "..........",
                                               ".22.22.22.",
                                               ".22.22.22.",
                                               ".22.22.22.",
                                           }));
    f.SetShownParts(1, 0, 1);
    const Rows hidden = PictureText(f.GetPicture());
    EXPECT_EQ(hidden.size(), 9u);
    EXPECT_EQ(hidden[0], "..........");
    EXPECT_EQ(hidden[4], "1111111111");
    EXPECT_EQ(hidden[8], ".22.22.22.");
}

TEST_F(FractionPictureTest, FreePictureLeavesNone) {
    CBitmapFont font(kDigits, 10, 1);
    CFractionPicture f(&font, &font, 0, 1, 2);
    // The id is kept because GetPicture answers 0 once the picture is freed, and the pixels must
    // be gone under the old id too.
    const std::int16_t id = f.GetPicture();
    f.FreePicture();
    EXPECT_EQ(f.GetPicture(), 0);
    EXPECT_FALSE(kit::PicturePixels(id));
    f.FreePicture();
}

TEST_F(FractionPictureTest, LinesStayInsideThePicture) {
    const std::int16_t id = MakeTarget(4, 3, 0);
    DrawPictureLine(id, 10, 1, -2, 1, 5);  // from -2 for 12 pixels
    DrawPictureLine(id, 3, -5, 3, 99, 6);  // down the last column
    DrawPictureLine(id, 0, 0, 2, 2, 7);    // neither: nothing
    DrawPictureLine(id, 0, 0, 0, 0, 7);    // no length: nothing
    // Column 3 of the middle row is crossed by both lines and shows 6, the colour drawn last.
    EXPECT_EQ(PictureText(id), (Rows{"...6", "5556", "...6"}));
    DrawPictureLine(999, 0, 0, 5, 0, 1);   // no such picture: nothing
}

TEST(UnionRect16Test, HoldsBothAndAnswersTheBottom) {
    Rect16 out;
    EXPECT_EQ(UnionRect16(Rect16(0, 0, 5, 3), Rect16(-2, 1, 4, 7), &out), 7);
    EXPECT_EQ(out.left, -2);
    EXPECT_EQ(out.top, 0);
    EXPECT_EQ(out.right, 5);
    EXPECT_EQ(out.bottom, 7);
}

} // namespace
} // namespace kit_test
