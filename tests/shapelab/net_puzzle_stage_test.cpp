#include "activities/shapelab/face_markers.h"
#include "activities/shapelab/net_puzzle.h"
#include "activities/shapelab/net_space.h"

#include "engine/game_calls.h"
#include "region_rows.h"
#include "stage_kit_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using enginetest::SolidPicture;
using kit_test::Rows;

constexpr std::uint8_t kPieceZero = 9;
constexpr std::uint8_t kPieceOne = 10;
constexpr std::uint8_t kTetraDown = 20;
constexpr std::uint8_t kTetraUp = 21;
constexpr std::uint8_t kEarlyOverlay = 40;
constexpr std::uint8_t kLateOverlay = 30;
constexpr std::uint8_t kLateOverlayTwo = 31;

// Pieces 0 (4 x 4) and 1 (bigger than a face), the tetrahedron's two outlines and overlays.
class NetPuzzleStageTest : public kit_test::StageKitTest {
protected:
    NetPuzzleStageTest()
        : StageKitTest({SolidPicture(1809, 4, 4, kPieceZero), SolidPicture(1810, 12, 12, kPieceOne),
                        SolidPicture(1955, 3, 3, kTetraDown), SolidPicture(1956, 3, 3, kTetraUp),
                        SolidPicture(1950, 4, 4, kEarlyOverlay),
                        SolidPicture(1957, 4, 4, kLateOverlay),
                        SolidPicture(1958, 2, 2, kLateOverlayTwo)}) {}
    ~NetPuzzleStageTest() override {
        FreeFaceTextures();
        FreeRegionBuffer();
    }

    static std::uint8_t Pixel(std::int16_t picture, std::int32_t x, std::int32_t y) {
        const std::uint8_t* bits = SpriteGetBits(picture);
        return bits[static_cast<std::ptrdiff_t>(y) * SpriteGetStride(picture) + x];
    }

    // Pixels of the colour in the picture.
    static std::int32_t CountColour(std::int16_t picture, std::uint8_t colour) {
        std::int16_t width = 0;
        std::int16_t height = 0;
        SpriteGetSize(picture, &width, &height);
        const std::uint8_t* bits = SpriteGetBits(picture);
        const std::int16_t stride = SpriteGetStride(picture);
        std::int32_t count = 0;
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                count += bits[static_cast<std::ptrdiff_t>(y) * stride + x] == colour ? 1 : 0;
            }
        }
        return count;
    }

    static std::int32_t CountTexels(const CFaceTexture& face, std::uint8_t colour) {
        std::int32_t count = 0;
        for (const std::uint8_t texel : face.Pixels()) {
            count += texel == colour ? 1 : 0;
        }
        return count;
    }
};

// Eight square faces of 8 x 8 side by side: two more than the puzzle has.
std::int16_t EightFaceRegion() {
    std::string row = ".";
    for (char face = '0'; face <= '7'; ++face) {
        row += std::string(8, face);
    }
    Rows rows(8, row);
    rows.emplace_back(row.size(), '.');
    return lab_test::RegionPicture(rows);
}

TEST_F(NetPuzzleStageTest, ExpectedPiecesGoOnlyOnThePuzzlesFacesThatExpectATrayPiece) {
    ASSERT_TRUE(LoadRegionPicture(EightFaceRegion()));
    FindFaceBounds();
    ASSERT_EQ(g_faceTextures.size(), 8U);

    const TrayPieces pieces{0, 1, -1, 45, 0, 0, 0, 0};
    const TrayPieces turns{0, 1, 0, 0, 0, 0, 0, 0};
    // Face 1 expects nothing, face 3 a piece without a picture, face 4 a tray position beyond
    // the tray; faces 6 and 7 are beyond the puzzle.
    const FacePieces expected{0, -1, 1, 3, 9, 0};
    PaintExpectedPieces(pieces, turns, expected);

    struct Case {
        std::size_t face;
        std::uint8_t colour;
        std::int32_t texels;
    };
    const Case cases[] = {
        {0, kPieceZero, 16},
        {1, 0, 64},
        // Bigger than its face: only the face's own pixels take it.
        {2, kPieceOne, 64},
        {3, 0, 64},
        {4, 0, 64},
        {5, kPieceZero, 16},
        {6, 0, 64},
        {7, 0, 64},
    };
    for (const Case& c : cases) {
        const CFaceTexture& face = g_faceTextures[c.face];
        EXPECT_EQ(CountTexels(face, c.colour), c.texels) << "face " << c.face;
        EXPECT_EQ(face.Changed(), c.colour != 0) << "face " << c.face;
    }
    // Piece 0 sits in the middle of face 0's box.
    const CFaceTexture& face0 = g_faceTextures[0];
    for (std::int32_t row = 0; row < face0.Height(); ++row) {
        for (std::int32_t column = 0; column < face0.Width(); ++column) {
            const bool middle = row >= 2 && row < 6 && column >= 2 && column < 6;
            EXPECT_EQ(face0.Texel(row, column), middle ? kPieceZero : 0) << row << "," << column;
        }
    }
}

TEST_F(NetPuzzleStageTest, AFaceMarkerIsAFourPixelFrame) {
    const std::int16_t marker = MakeFaceMarker(10);
    ASSERT_GT(marker, 0);
    struct Case {
        std::int32_t x, y;
        std::uint8_t pixel;
    };
    const Case cases[] = {{0, 0, kFaceMarkerColour}, {3, 5, kFaceMarkerColour},
                          {6, 5, kFaceMarkerColour}, {5, 9, kFaceMarkerColour},
                          {4, 4, 0},                 {5, 5, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Pixel(marker, c.x, c.y), c.pixel) << c.x << "," << c.y;
    }
    EXPECT_EQ(CountColour(marker, kFaceMarkerColour), 100 - 4);
    SpriteFree(marker);
}

TEST_F(NetPuzzleStageTest, MarkersStampedOverANetsEdgesAreClipped) {
    // Face 5's frame reaches 68 pixels beyond the right edge and face 1's beyond the bottom.
    const std::int16_t net = Blank(262, 245);
    const std::int16_t marker = MakeFaceMarker(kNetMarkerSize);
    const std::int16_t marked = MarkCubeNetFaces(net, marker, 5, 1);
    ASSERT_GT(marked, 0);
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(marked, &width, &height);
    EXPECT_EQ(width, 262);
    EXPECT_EQ(height, 245);

    // Face 5: the frame's top edge from column 255 to the picture's end, nothing wrapped into
    // the next rows' first columns.
    EXPECT_EQ(Pixel(marked, 255, 159), kFaceMarkerColour);
    EXPECT_EQ(Pixel(marked, 261, 159), kFaceMarkerColour);
    EXPECT_EQ(Pixel(marked, 0, 160), 0);
    EXPECT_EQ(Pixel(marked, 3, 165), 0);
    // Face 1: the frame from row 238 to the last row.
    EXPECT_EQ(Pixel(marked, 97, 238), kFaceMarkerColour);
    EXPECT_EQ(Pixel(marked, 171, 244), kFaceMarkerColour);
    EXPECT_EQ(Pixel(marked, 120, 244), 0);
    // Of face 5's frame seven columns fit: the left edge and three columns of the top and bottom
    // edges; of face 1's seven rows: the top edge and three rows of the two sides.
    EXPECT_EQ(CountColour(marked, kFaceMarkerColour), (4 * 75 + 3 * 8) + (75 * 4 + 3 * 8));
    EXPECT_EQ(CountColour(net, kFaceMarkerColour), 0);
    SpriteFree(marked);
    SpriteFree(marker);
    SpriteFree(net);
}

TEST_F(NetPuzzleStageTest, FacesOutsideTheNetMarkNothing) {
    const std::int16_t net = Blank(330, 300);
    const std::int16_t marker = MakeFaceMarker(kNetMarkerSize);
    const std::pair<std::int32_t, std::int32_t> cases[] = {{-1, -1}, {6, -1}, {-1, 20}};
    for (const auto& [a, b] : cases) {
        const std::int16_t cube = MarkCubeNetFaces(net, marker, a, b);
        EXPECT_EQ(CountColour(cube, kFaceMarkerColour), 0) << a << " " << b;
        SpriteFree(cube);
        const std::int16_t tetra = MarkTetraNetFaces(net, a, b);
        EXPECT_EQ(CountColour(tetra, kTetraDown) + CountColour(tetra, kTetraUp), 0) << a << " " << b;
        SpriteFree(tetra);
    }
    SpriteFree(marker);
    SpriteFree(net);
}

TEST_F(NetPuzzleStageTest, TheTetrahedronsMiddleFacePointsDownAndTheOthersUp) {
    const std::int16_t net = Blank(240, 260);
    const std::int16_t marked = MarkTetraNetFaces(net, 0, 3);
    EXPECT_EQ(Pixel(marked, 100, 197), kTetraDown);
    EXPECT_EQ(Pixel(marked, 101, 68), kTetraUp);
    EXPECT_EQ(CountColour(marked, kTetraDown), 9);
    EXPECT_EQ(CountColour(marked, kTetraUp), 9);
    SpriteFree(marked);
    SpriteFree(net);
}

TEST_F(NetPuzzleStageTest, OverlaysComeFromTheSetsTheLadderHasReached) {
    const std::int16_t choice = Blank(10, 10);
    const std::int16_t early = OverlaySolidChoice(choice, 0, 3, OverlaySet::Early);
    EXPECT_EQ(CountColour(early, kEarlyOverlay), 16);
    const std::int16_t late = OverlaySolidChoice(choice, 0, 1, OverlaySet::Late);
    // The second overlay goes over the first.
    EXPECT_EQ(Pixel(late, 0, 0), kLateOverlayTwo);
    EXPECT_EQ(Pixel(late, 3, 3), kLateOverlay);
    EXPECT_EQ(Pixel(late, 5, 5), 0);
    EXPECT_EQ(CountColour(choice, kLateOverlay), 0);
    SpriteFree(early);
    SpriteFree(late);
    SpriteFree(choice);
}

} // namespace
