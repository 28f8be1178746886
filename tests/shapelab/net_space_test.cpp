#include "activities/shapelab/net_space.h"

#include "engine/game_calls.h"
#include "region_rows.h"
#include "stage_kit_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kit_test::Rows;

// Region pictures from rows of text: a digit d marks face d (pixel 72 + d), '.' is 0 and '#' a
// value that is never a face. Row 0 is the net's top row (net y 424), column 0 stage x 86.
class NetSpaceTest : public kit_test::StageKitTest {
protected:
    ~NetSpaceTest() override { FreeFaceTextures(); FreeRegionBuffer(); EndStampPaste(); EndNetMarker(); }

    static std::int16_t Region(const Rows& rows) { return lab_test::RegionPicture(rows); }

    // Loads a region and finds its faces.
    void UseRegion(const Rows& rows) {
        ASSERT_TRUE(LoadRegionPicture(Region(rows)));
        FindFaceBounds();
    }

    // A face's texture as rows of text, top row first ('.' 0, digits and letters as in the
    // kit's pictures).
    static Rows TextureText(const CFaceTexture& face) {
        Rows rows;
        for (std::int32_t r = face.Height() - 1; r >= 0; --r) {
            std::string row;
            for (std::int32_t c = 0; c < face.Width(); ++c) {
                row += kit_test::PixelChar(face.Texel(r, c));
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Net point of a region picture's pixel.
    static std::int32_t NetX(std::int32_t column) { return 86 + column; }
    static std::int32_t NetY(std::int32_t row) { return 424 - row; }
};

// Three faces: 0 a square, 1 a triangle beside it, 2 a strip reaching the last column that
// counts. The last row and the first column never count.
const Rows kThreeFaces = {
    "..........",
    "0000111...",
    "0000.11...",
    "0000..1...",
    "0000......",
    "22222222#2",
    "2222222222",
};

TEST_F(NetSpaceTest, RegionAtCountsNeitherTheFirstColumnNorTheLastRow) {
    ASSERT_TRUE(LoadRegionPicture(Region(kThreeFaces)));
    struct Case {
        std::int32_t column, row, face;
    };
    const Case cases[] = {
        {0, 1, -1},  // the first column
        {1, 1, 0},  {3, 4, 0},  {4, 1, 1}, {6, 3, 1}, {5, 3, -1},
        {8, 5, -1},  // a value that is no face
        {9, 5, 2},   // the last column counts
        {10, 5, -1}, // past the picture
        {1, 6, -1},  // the last row
        {1, -1, -1}, // above the picture
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegionAt(NetX(c.column), NetY(c.row)), c.face) << c.column << "," << c.row;
    }
}

TEST_F(NetSpaceTest, RegionPicturesWithGapsInTheirFaceNumbersAreRefused) {
    const std::vector<std::pair<Rows, bool>> cases = {
        {{"....", ".01.", ".12.", "...."}, true},
        {{"....", ".02.", ".00.", "...."}, false},
        {{"....", ".11.", ".11.", "...."}, false},
        {{"....", ".##.", "...."}, true},
    };
    for (const auto& [rows, loads] : cases) {
        EXPECT_EQ(LoadRegionPicture(Region(rows)), loads) << rows[1];
        if (!loads) {
            EXPECT_EQ(RegionAt(NetX(1), NetY(1)), -1);
            FindFaceBounds();
            EXPECT_TRUE(g_faceTextures.empty());
        }
    }
    EXPECT_FALSE(LoadRegionPicture(999));
}

TEST_F(NetSpaceTest, EachFacesBoxHoldsAllItsPixelsAndAPictureOverTheFace) {
    UseRegion(kThreeFaces);
    ASSERT_EQ(g_faceTextures.size(), 3u);
    struct Box {
        std::int32_t left, bottom, right, top;
    };
    // Right and top lie just outside; face 2 reaches the last column, 9.
    const Box boxes[] = {{NetX(1), NetY(4), NetX(4), NetY(1) + 1},
                         {NetX(4), NetY(3), NetX(7), NetY(1) + 1},
                         {NetX(1), NetY(5), NetX(10), NetY(5) + 1}};
    for (std::size_t f = 0; f < 3; ++f) {
        const CFaceTexture& face = g_faceTextures[f];
        EXPECT_EQ(face.Index(), static_cast<std::int32_t>(f));
        EXPECT_EQ(face.Box().left, boxes[f].left) << f;
        EXPECT_EQ(face.Box().bottom, boxes[f].bottom) << f;
        EXPECT_EQ(face.Box().right, boxes[f].right) << f;
        EXPECT_EQ(face.Box().top, boxes[f].top) << f;
        std::int16_t width = 0;
        std::int16_t height = 0;
        SpriteGetSize(face.Picture(), &width, &height);
        EXPECT_EQ(width, face.Width() + 1);
        EXPECT_EQ(height, face.Height() + 1);
        EXPECT_EQ(AnimGetX(face.Anim()), face.Box().left);
        EXPECT_EQ(AnimGetY(face.Anim()), 479 - face.Box().top);
    }
}

// A net-sized region whose face reaches the last column: the box takes that column in, so the
// brush and the cutting there stay inside the texture.
TEST_F(NetSpaceTest, AFaceInTheLastColumnOfANetSizedRegionLiesInItsBox) {
    Rows rows(395, std::string(349, '.'));
    for (std::size_t r = 100; r < 110; ++r) {
        rows[r].replace(340, 9, std::string(9, '0'));
    }
    UseRegion(rows);
    ASSERT_EQ(g_faceTextures.size(), 1u);
    EXPECT_EQ(g_faceTextures[0].Box().right, NetX(349));
    EXPECT_EQ(RegionAt(NetX(348), NetY(105)), 0);
    EXPECT_EQ(DrawFaceLine(NetX(348), NetY(105), NetX(348), NetY(105), 9, 3), 1);
    EXPECT_EQ(g_faceTextures[0].Texel(NetY(105) - g_faceTextures[0].Box().bottom, 8), 9);
}

TEST_F(NetSpaceTest, FillingATriangularFaceLeavesTheBoxCornersEmpty) {
    UseRegion(kThreeFaces);
    FillFaceTexture(g_faceTextures[1], 9);
    EXPECT_EQ(TextureText(g_faceTextures[1]), (Rows{"999", ".99", "..9"}));
    EXPECT_TRUE(g_faceTextures[1].Changed());
}

TEST_F(NetSpaceTest, UploadingShowsTheTextureOverTheFaceInThePicture) {
    UseRegion(kThreeFaces);
    FillFaceTexture(g_faceTextures[1], 9);
    UploadFaceTextures();
    EXPECT_FALSE(g_faceTextures[1].Changed());
    // The picture's top row is the face's top row; its last row and column stay 0.
    EXPECT_EQ(Text(g_faceTextures[1].Picture()), (Rows{"999.", ".99.", "..9.", "...."}));
}

// A brush of every thickness at the right edge of face 0, where face 1 touches it.
TEST_F(NetSpaceTest, ABrushAtAFaceEdgeStaysInsideTheFace) {
    const Rows touching = {
        "..........",
        ".000011111",
        ".000011111",
        ".000011111",
        ".000011111",
        ".000011111",
        "..........",
    };
    for (std::int32_t thickness = 0; thickness <= 3; ++thickness) {
        FreeFaceTextures();
        UseRegion(touching);
        FillFaceTexture(g_faceTextures[0], 5);
        FillFaceTexture(g_faceTextures[1], 5);
        EXPECT_EQ(DrawFaceLine(NetX(4), NetY(3), NetX(4), NetY(3), 7, thickness), 1);
        // Face 1 keeps its colour everywhere.
        for (std::int32_t r = 0; r < g_faceTextures[1].Height(); ++r) {
            for (std::int32_t c = 0; c < g_faceTextures[1].Width(); ++c) {
                EXPECT_EQ(g_faceTextures[1].Texel(r, c), 5) << "thickness " << thickness;
            }
        }
        // Face 0 got the brush around its edge pixel.
        EXPECT_EQ(g_faceTextures[0].Texel(NetY(3) - g_faceTextures[0].Box().bottom, 3), 7)
            << "thickness " << thickness;
    }
}

TEST_F(NetSpaceTest, ALineAcrossTwoFacesPaintsBoth) {
    UseRegion(kThreeFaces);
    EXPECT_EQ(DrawFaceLine(NetX(1), NetY(1), NetX(6), NetY(1), 3, 0), 1);
    EXPECT_EQ(TextureText(g_faceTextures[0])[0], "333");
    EXPECT_EQ(TextureText(g_faceTextures[1])[0], "333");
    EXPECT_EQ(DrawFaceLine(NetX(0), NetY(0), NetX(9), NetY(0), 3, 3), 0);
}

TEST_F(NetSpaceTest, AStampOverTwoFacesChangesBothAndTheMarkerOnlyFaceZero) {
    UseRegion(kThreeFaces);
    for (CFaceTexture& face : g_faceTextures) {
        FillFaceTexture(face, 1);
    }
    UploadFaceTextures();
    // Two rows of four pixels, its last row on net row 2 from column 2.
    const std::int16_t stamp = Picture({"8888", "8888"});
    SaveUnderStamp(stamp, NetX(2), NetY(2));
    PasteStampIntoFaces(stamp, NetX(2), NetY(2));
    EXPECT_EQ(TextureText(g_faceTextures[0]), (Rows{"188", "188", "111", "111"}));
    EXPECT_EQ(TextureText(g_faceTextures[1]), (Rows{"881", ".81", "..1"}));
    EXPECT_TRUE(g_faceTextures[0].Changed());
    EXPECT_TRUE(g_faceTextures[1].Changed());
    EXPECT_FALSE(g_faceTextures[2].Changed());
    RestoreUnderStamp(stamp, NetX(2), NetY(2));
    EXPECT_EQ(TextureText(g_faceTextures[0]), (Rows{"111", "111", "111", "111"}));
    EXPECT_EQ(TextureText(g_faceTextures[1]), (Rows{"111", ".11", "..1"}));
    EndStampPaste();

    UploadFaceTextures();
    SaveUnderNetMarker(stamp, NetX(2), NetY(2));
    StampNetMarker(stamp, NetX(2), NetY(2));
    EXPECT_EQ(TextureText(g_faceTextures[0]), (Rows{"188", "188", "111", "111"}));
    EXPECT_EQ(TextureText(g_faceTextures[1]), (Rows{"111", ".11", "..1"}));
    EXPECT_FALSE(g_faceTextures[1].Changed());
    RestoreUnderNetMarker(stamp, NetX(2), NetY(2));
    EXPECT_EQ(TextureText(g_faceTextures[0]), (Rows{"111", "111", "111", "111"}));
}

TEST_F(NetSpaceTest, CuttingANetPictureFillsEveryFaceFromItsPixels) {
    UseRegion(kThreeFaces);
    const std::int16_t painted = Picture({
        "9999999999",
        "1234567899",
        "2345678999",
        "3456789999",
        "4567899999",
        "abcdefghij",
        "9999999999",
    });
    CutFaceTextures(painted);
    EXPECT_EQ(TextureText(g_faceTextures[0]), (Rows{"234", "345", "456", "567"}));
    EXPECT_EQ(TextureText(g_faceTextures[1]), (Rows{"567", ".78", "..9"}));
    EXPECT_EQ(TextureText(g_faceTextures[2]), (Rows{"bcdefgh.j"}));
    // A picture that does not load changes nothing.
    CutFaceTextures(999);
    EXPECT_EQ(TextureText(g_faceTextures[0]), (Rows{"234", "345", "456", "567"}));
}

// Patterns tile from the net's origin, so two faces meet without a seam; a missing pattern
// leaves the face as it was.
TEST_F(NetSpaceTest, PatternsTileFromTheNetOriginAndAMissingOneChangesNothing) {
    UseRegion(kThreeFaces);
    FillFaceTexture(g_faceTextures[2], 11);
    g_faceTextures[2].Row(0)[0] = 4;
    ApplyPatternToFace(g_faceTextures[2], 999, 11);
    EXPECT_EQ(TextureText(g_faceTextures[2]), (Rows{"4bbbbbb.b"}));
    // Column (x mod 3) of the pattern's row (height - 1 - (y mod 2)).
    const std::int16_t pattern = Picture({"123", "456"});
    ApplyPatternToFace(g_faceTextures[2], pattern, 11);
    const std::int32_t x0 = g_faceTextures[2].Box().left;
    const std::int32_t y0 = g_faceTextures[2].Box().bottom;
    const std::string row = y0 % 2 == 0 ? "456" : "123";
    std::string expected = "4";
    for (std::int32_t c = 1; c < 9; ++c) {
        expected += c == 7 ? '.' : row[static_cast<std::size_t>((x0 + c) % 3)];
    }
    EXPECT_EQ(TextureText(g_faceTextures[2]), (Rows{expected}));
}

TEST_F(NetSpaceTest, ResizingSamplesTheSourceAndRefusesSizesBelowTwo) {
    const std::pair<std::int32_t, std::int32_t> refused[] = {{1, 4}, {4, 1}, {0, 0}, {-3, 5}};
    for (const auto& [w, h] : refused) {
        EXPECT_EQ(ResizePicture(Picture({"12", "34"}), w, h), 0) << w << "x" << h;
    }
    const std::int16_t source = Picture({"1234", "5678", "9abc", "defg"});
    const std::int16_t resized = ResizePicture(source, 2, 2);
    ASSERT_GT(resized, 0);
    EXPECT_EQ(Text(resized), (Rows{"14", "dg"}));
    const std::int16_t larger = ResizePicture(Picture({"12", "34"}), 3, 3);
    EXPECT_EQ(Text(larger), (Rows{"112", "112", "334"}));
    EXPECT_EQ(ResizePicture(999, 3, 3), 0);
}

TEST_F(NetSpaceTest, AnUpwardTriangleMarkOnAFaceFiftyWideHasItsApexAtTheMiddle) {
    Rows rows(30, std::string(60, '.'));
    for (std::size_t r = 1; r < 25; ++r) {
        rows[r].replace(5, 50, std::string(50, '0'));
    }
    UseRegion(rows);
    CFaceTexture& face = g_faceTextures[0];
    ASSERT_EQ(face.Width(), 50);
    MarkFace(face, 2);
    // The apex, 2 pixels below the box's top, is at x = left + 25.
    const std::int32_t apexRow = face.Height() - 2;
    EXPECT_EQ(face.Texel(apexRow, 25), 74);
    EXPECT_EQ(face.Texel(apexRow + 1, 25), 74);
    EXPECT_EQ(face.Texel(apexRow, 10), 0);
    // Other shapes draw nothing.
    FreeFaceTextures();
    UseRegion(rows);
    MarkFace(g_faceTextures[0], 7);
    EXPECT_FALSE(g_faceTextures[0].Changed());
}

TEST_F(NetSpaceTest, AnOvalReachesItsBoxAndStaysOnTheFaces) {
    Rows rows(30, std::string(40, '.'));
    for (std::size_t r = 1; r < 29; ++r) {
        rows[r].replace(1, 39, std::string(39, '0'));
    }
    UseRegion(rows);
    EXPECT_EQ(DrawFaceOval(NetX(30), NetY(5), NetX(10), NetY(25), 6, 0), 1);
    const CFaceTexture& face = g_faceTextures[0];
    const auto texel = [&](std::int32_t column, std::int32_t row) {
        return face.Texel(NetY(row) - face.Box().bottom, NetX(column) - face.Box().left);
    };
    // The four ends of the axes, and nothing at the centre.
    EXPECT_EQ(texel(20, 5), 6);
    EXPECT_EQ(texel(20, 25), 6);
    EXPECT_EQ(texel(10, 15), 6);
    EXPECT_EQ(texel(30, 15), 6);
    EXPECT_EQ(texel(20, 15), 0);
    // Off the net nothing is drawn.
    EXPECT_EQ(DrawFaceOval(NetX(-50), NetY(-50), NetX(-40), NetY(-40), 6, 0), 0);
}

} // namespace
