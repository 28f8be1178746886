// The drawing helpers on program-made pictures: colour numbers, fills, lines and copies, each
// kept inside the picture it writes.
#include "kit/drawing.h"
#include "kit/rect16_ops.h"
#include "stage_kit_fixture.h"

namespace kit_test {
namespace {

using DrawingTest = StageKitTest;

TEST(ColourNumberTest, SkipsTheSystemsTenAndKeepsZero) {
    // A colour above 0 moves up by ten, so 245 is the last one whose index fits in a byte.
    const std::pair<std::int32_t, std::uint8_t> cases[] = {{0, 0}, {1, 11}, {7, 17}, {245, 255}};
    for (const auto& [colour, index] : cases) {
        EXPECT_EQ(ColourToPaletteIndex(colour), index) << colour;
    }
}

TEST(Rect16OpsTest, PointInRectIncludesEveryEdgeUnlikeContains) {
    const Rect16 r(10, 20, 30, 40);
    struct Case {
        std::int16_t x;
        std::int16_t y;
        std::int16_t inside;
        bool contains;
    };
    // The corner (30,40) and the bottom edge point (20,40) tell the two apart: PointInRect16
    // counts the right and bottom edges as inside, Contains does not.
    const Case cases[] = {{10, 20, 1, true},  {30, 40, 1, false}, {29, 39, 1, true},
                          {9, 20, 0, false},  {30, 41, 0, false}, {20, 40, 1, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(PointInRect16(c.x, c.y, &r), c.inside) << c.x << "," << c.y;
        EXPECT_EQ(r.Contains(Point16(c.x, c.y)), c.contains) << c.x << "," << c.y;
    }
}

TEST(Rect16OpsTest, InflateOffsetAndCentreOnTheStage) {
    Rect16 r(10, 20, 30, 40);
    InflateRect16(&r, 2);
    OffsetRect16(&r, 5, -5);
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
              (std::array<std::int16_t, 4>{13, 13, 37, 37}));
    // A negative amount moves all four sides inward, so the rectangle loses 6 in each direction.
    InflateRect16(&r, -3);
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
              (std::array<std::int16_t, 4>{16, 16, 34, 34}));
    // An odd width: the half is taken by an arithmetic shift.
    r = Rect16(0, 0, 101, 51);
    // On a 640 x 480 stage this is 320 - 50 and 240 - 25. Halving the free width instead would
    // give 539 / 2, or 269, one column further left.
    CenterRectOnStage(&r);
    EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}),
              (std::array<std::int16_t, 4>{270, 215, 371, 266}));
}

TEST_F(DrawingTest, APanelSitsCentredAThirdOfTheFreeHeightDown) {
    const std::int16_t id = MakePicture(300, 180);
    Point16 origin{};
    GetPanelOrigin(&origin, id);
    // Half of the free width 640 - 300, and a third of the free height 480 - 180.
    EXPECT_EQ(origin, Point16(170, 100));
    EXPECT_EQ(GetImageWidth(id), 300);
    EXPECT_EQ(GetImageHeight(id), 180);
    Rect16 r;
    // GetPictureRect is given the id with 1000 added, unlike the two size calls above, which take
    // it plain.
    GetPictureRect(&r, static_cast<std::int16_t>(1000 + id));
    EXPECT_EQ(r.right, 300);
    EXPECT_EQ(r.bottom, 180);
}

TEST_F(DrawingTest, AnAnimsBoundsAreItsPlaceAndItsPicturesSize) {
    const auto edges = [](const Rect16& r) { return std::array{r.left, r.top, r.right, r.bottom}; };
    CZebAnim* anim = AnimNew(100, 50, MakePicture(30, 20));
    Rect16 written;
    GetAnimBounds(anim, &written);
    EXPECT_EQ(edges(AnimBoundsRect(anim)), (std::array<std::int16_t, 4>{100, 50, 130, 70}));
    EXPECT_EQ(edges(AnimBoundsRect(anim)), edges(written));
    // Without an anim the answer is an all-zero rectangle.
    EXPECT_EQ(edges(AnimBoundsRect(nullptr)), (std::array<std::int16_t, 4>{0, 0, 0, 0}));
    AnimDispose(anim);
}

TEST_F(DrawingTest, FillsSilhouetteAndFillThePaddingToo) {
    const std::int16_t id = Picture({"1.2", "..3"});
    // Pixels of 0 stay 0 and all others become colour 1, which is palette index 11 and prints as
    // b.
    SilhouettePicture(id, 1);
    EXPECT_EQ(Text(id), (Rows{"b.b", "..b"}));
    FillPicture(id, 3, 0);
    // A row of 3 pixels is 4 bytes long; the padding byte is filled as well.
    EXPECT_EQ(SpriteGetBits(id)[3], 3);
    // With a last argument of 1 the 3 is taken as a colour number and lands on index 13, printed
    // as d; with 0 above it was written as the byte itself.
    FillPicture(id, 3, 1);
    EXPECT_EQ(Text(id), (Rows{"ddd", "ddd"}));
}

TEST_F(DrawingTest, RectangleFillsAreClippedAndPutEachByteInItsColumn) {
    struct Case {
        const char* name;
        Rect16 rect;
        Rows expected;
    };
    // A column takes its byte of the pattern by its distance from the picture's left edge, lowest
    // byte first: columns 1 to 5 get 2, 3, 4, 1, 2. Negative edges are cut to 0, but a right edge
    // of 9 in a picture 8 wide cancels the whole fill.
    const Case cases[] = {
        // Not on a word boundary: exactly the rectangle's columns, the pattern by column.
        {"unaligned", Rect16(1, 0, 6, 1), {".23412..", "........"}},
        {"negative edges", Rect16(-3, -1, 2, 2), {"12......", "12......"}},
        // An edge beyond the picture: nothing at all.
        {"past the right", Rect16(6, 0, 9, 1), {"........", "........"}},
        {"empty", Rect16(3, 1, 3, 2), {"........", "........"}},
    };
    for (const Case& c : cases) {
        const std::int16_t id = Blank(8, 2);
        FillPictureRect(id, &c.rect, 0x04030201u);
        EXPECT_EQ(Text(id), c.expected) << c.name;
        SpriteFree(id);
    }
}

TEST_F(DrawingTest, LinesReachEveryDirectionAndStopBeforeTheirEnd) {
    struct Case {
        const char* name;
        Point16 a;
        Point16 b;
        Rows expected;
    };
    // The end point is left out, so (0,0) to (4,2) sets four pixels, in columns 0 to 3. A line
    // whose ends coincide still sets its one pixel, and pixels beyond the edge are skipped while
    // the rest are drawn.
    const Case cases[] = {
        {"right and down", Point16(0, 0), Point16(4, 2), {"bb...", "..bb.", "....."}},
        {"steep", Point16(1, 0), Point16(2, 3), {".b...", ".b...", ".b..."}},
        {"left", Point16(4, 1), Point16(0, 1), {".....", ".bbbb", "....."}},
        {"up and left", Point16(3, 2), Point16(0, 0), {".....", ".b...", "..bb."}},
        {"a point", Point16(2, 2), Point16(2, 2), {".....", ".....", "..b.."}},
        {"off the picture", Point16(3, 1), Point16(9, 1), {".....", "...bb", "....."}},
    };
    for (const Case& c : cases) {
        const std::int16_t id = Blank(5, 3);
        PlotPictureLine(id, 1, c.a, c.b);
        EXPECT_EQ(Text(id), c.expected) << c.name;
        SpriteFree(id);
    }
}

TEST_F(DrawingTest, CopiesByModeAndOnlyInsideBothPictures) {
    // The single 0 pixel is what separates the modes: an opaque copy writes it over the 9, a
    // transparent one leaves the 9 standing.
    const std::int16_t source = Picture({"12", ".3"});
    struct Case {
        const char* name;
        std::int32_t mode;
        Rect16 from;
        Point16 to;
        Rows expected;
    };
    // A target of (-1,1) loses the source's left column and its second row, so only the 2 arrives.
    // A mode that is neither of the two named ones changes nothing.
    const Case cases[] = {
        {"opaque", kCopyOpaque, Rect16(0, 0, 2, 2), Point16(1, 0), {"912", "9.3"}},
        {"transparent", kCopyTransparent, Rect16(0, 0, 2, 2), Point16(1, 0), {"912", "993"}},
        {"other mode", 2, Rect16(0, 0, 2, 2), Point16(0, 0), {"999", "999"}},
        // Cut at the destination's right edge: nothing wraps into the next row.
        {"past the right", kCopyOpaque, Rect16(0, 0, 2, 2), Point16(2, 0), {"991", "99."}},
        {"before the left", kCopyOpaque, Rect16(0, 0, 2, 2), Point16(-1, 1), {"999", "299"}},
        // A source rectangle larger than the source copies only what the source has.
        {"beyond the source", kCopyOpaque, Rect16(1, 1, 4, 4), Point16(0, 0), {"399", "999"}},
    };
    for (const Case& c : cases) {
        // A fresh picture of nines for each case, a value the source does not hold, so untouched
        // pixels can be told from copied ones.
        const std::int16_t into = Picture({"999", "999"});
        CopyPictureRect(source, c.from, into, c.to, c.mode);
        EXPECT_EQ(Text(into), c.expected) << c.name;
        SpriteFree(into);
    }
}

TEST_F(DrawingTest, PasteCentresTheSourceWithZeroTransparent) {
    const std::int16_t into = Picture({"9999", "9999", "9999", "9999"});
    PastePictureCentred(Picture({"1.", "23"}), into);
    // The 2 x 2 source lands one pixel in from each side of the 4 x 4 picture, and its 0 lets the
    // 9 show through.
    EXPECT_EQ(Text(into), (Rows{"9999", "9199", "9239", "9999"}));
}

TEST_F(DrawingTest, RotationTurnsAQuarterEitherWayAndStaysInside) {
    const std::int16_t source = Picture({"12"});
    struct Case {
        std::int32_t mode;
        Point16 to;
        Rows expected;
    };
    // Clockwise puts the left pixel on top, counterclockwise the right one. The target point is
    // the top left corner of the turned block, and an unknown mode draws nothing.
    const Case cases[] = {
        {kRotateClockwise, Point16(0, 0), {"1..", "2..", "..."}},
        {kRotateCounterClockwise, Point16(0, 0), {"2..", "1..", "..."}},
        {kRotateClockwise, Point16(2, 1), {"...", "..1", "..2"}},
        // The second pixel would land below the picture.
        {kRotateClockwise, Point16(1, 2), {"...", "...", ".1."}},
        {5, Point16(0, 0), {"...", "...", "..."}},
    };
    for (const Case& c : cases) {
        const std::int16_t into = Blank(3, 3);
        RotatePictureRect(source, Rect16(0, 0, 2, 1), into, c.to, c.mode);
        EXPECT_EQ(Text(into), c.expected) << c.mode << " at " << c.to.x << "," << c.to.y;
        SpriteFree(into);
    }
    // A 2 x 3 block turned clockwise: the first row becomes the last column.
    const std::int16_t block = Picture({"12", "34", "56"});
    const std::int16_t into = Blank(3, 2);
    RotatePictureRect(block, Rect16(0, 0, 2, 3), into, Point16(0, 0), kRotateClockwise);
    // The left column read from the bottom up, 5 3 1, becomes the first row, so a block 2 wide and
    // 3 high needs a target 3 wide and 2 high.
    EXPECT_EQ(Text(into), (Rows{"531", "642"}));
}

TEST_F(DrawingTest, RemappedBlitsWriteEveryPixelThroughTheTable) {
    ColourTable table{};
    for (std::size_t i = 0; i < table.size(); ++i) {
        // Entry i holds i + 1, so a 1 in the source arrives as 2; the cast wraps the last entry to
        // 0.
        table[i] = static_cast<std::uint8_t>(i + 1);
    }
    const std::int16_t source = Picture({"1.", "23"});
    std::int16_t into = Picture({"999", "999"});
    BlitPictureRemapped(source, into, 1, 0, &table);
    EXPECT_EQ(Text(into), (Rows{"92.", "934"}));
    into = Picture({"999", "999"});
    // Without a table the pixels are copied as they are. At (2,1) only the source's first pixel
    // lies inside the target.
    BlitPictureRemapped(source, into, 2, 1, nullptr);
    EXPECT_EQ(Text(into), (Rows{"999", "991"}));
}

TEST_F(DrawingTest, FramesAndStraightLinesSkipWhatLiesOutside) {
    const std::int16_t id = Blank(4, 3);
    const Rect16 frame(1, 0, 4, 3);
    // The frame's right and bottom edges are exclusive: it is drawn in columns 1 to 3 and rows 0
    // to 2. The 5 is written as it stands, not shifted like the colour number that PlotPictureLine
    // takes.
    FramePictureRect(id, &frame, 5);
    EXPECT_EQ(Text(id), (Rows{".555", ".5.5", ".555"}));
    // The ends may come in either order, and only columns 0 to 3 of the row exist to be written.
    DrawPictureLine(id, 10, 1, -2, 1, 6); // from -2 for 12 pixels
    DrawPictureLine(id, 0, 0, 2, 2, 7);   // neither horizontal nor vertical: nothing
    EXPECT_EQ(Text(id), (Rows{".555", "6666", ".555"}));
}

} // namespace
} // namespace kit_test
