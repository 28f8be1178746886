/*
 * Drives the painting tools against a tiny net of two touching faces and reads the face textures
 * back pixel by pixel. The fixture builds the global paint state, region and textures for each
 * test and frees them afterwards. A test puts the colour or pattern, the pointer and the stroke
 * state into g_paint, calls the tool, and compares the pixels with what they were. Points start as
 * picture columns and rows, become net coordinates through NetX and NetY, and end as texture rows
 * counted from the bottom. The popup, tool picture and palette colour tables are checked without
 * the fixture.
 */
#include "activities/shapelab/net_space.h"
#include "activities/shapelab/paint_screen.h"
#include "activities/shapelab/paint_state.h"
#include "activities/shapelab/paint_tools.h"

#include "engine/game_calls.h"
#include "platform/display.h"
#include "region_rows.h"
#include "stage_kit_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using kit_test::Rows;

// The tools on a started engine, with a small region picture of two touching faces.
class PaintToolsTest : public kit_test::StageKitTest {
protected:
    // Pattern 0 (picture 131) is a tile of colour 7 all over.
    PaintToolsTest() : StageKitTest({enginetest::SolidPicture(1131, 4, 4, 7)}) {
        // g_paint is global and outlives each test, so a colour, pattern or stroke state left by
        // another test has to go before a tool reads it.
        g_paint = PaintState{};
        // Face 0 a square, face 1 beside it touching it, the same colour.
        const Rows region = {
            "............",
            ".0000011111.",
            ".0000011111.",
            ".0000011111.",
            ".0000001111.",
            ".0000001111.",
            "............",
        };
        const std::int16_t id = lab_test::RegionPicture(region);
        // The region has to be loaded before FindFaceBounds can measure the faces, and the
        // textures are filled after that and uploaded last. In this picture face 0 spans columns 1
        // to 6 and face 1 columns 6 to 10, both in rows 1 to 5, so their boxes overlap in column
        // 6.
        EXPECT_TRUE(LoadRegionPicture(id));
        FindFaceBounds();
        for (CFaceTexture& face : g_faceTextures) {
            FillFaceTexture(face, kUnpaintedColour);
        }
        UploadFaceTextures();
    }
    // Runs before the base class's destructor, so the textures and the region buffer are freed
    // while the base fixture still exists.
    ~PaintToolsTest() override {
        FreeFaceTextures();
        FreeRegionBuffer();
        EndStampPaste();
        g_paint = PaintState{};
    }

    // Net y grows upwards and picture rows grow downwards, hence the minus: column 2, row 2 is net
    // point (88, 422).
    static std::int32_t NetX(std::int32_t column) { return 86 + column; }
    static std::int32_t NetY(std::int32_t row) { return 424 - row; }

    // Every texture pixel of a face, top row first, as numbers.
    static std::vector<std::vector<int>> Pixels(const CFaceTexture& face) {
        std::vector<std::vector<int>> rows;
        for (std::int32_t r = face.Height() - 1; r >= 0; --r) {
            std::vector<int> row;
            for (std::int32_t c = 0; c < face.Width(); ++c) {
                row.push_back(face.Texel(r, c));
            }
            rows.push_back(row);
        }
        return rows;
    }

    // A press at a region pixel with the tool's step.
    static void Press(std::int32_t column, std::int32_t row) {
        // Start and current point are the same, as at the first moment of a stroke; a test that
        // drags moves only the current point afterwards.
        g_paint.pressX = g_paint.currentX = NetX(column);
        g_paint.pressY = g_paint.currentY = NetY(row);
        g_paint.strokeState = kStrokePressed;
    }
};

TEST_F(PaintToolsTest, TheBucketFillsOnlyTheFacePressedEvenWhenATouchingFaceIsAlike) {
    g_paint.colour = 40;
    Press(2, 2);
    FillTool();
    EXPECT_EQ(g_paint.strokeState, kStrokeIdle);
    // Face 0: every pixel on the face is filled; the box's corner off the face stays 0.
    const auto face0 = Pixels(g_faceTextures[0]);
    for (std::size_t r = 0; r < face0.size(); ++r) {
        for (std::size_t c = 0; c < face0[r].size(); ++c) {
            // Pixels lists the top row first but Covers counts rows from the bottom: with 5 rows,
            // r = 0 is texture row 4. Column 5 is off the face there, because rows 1 to 3 of the
            // picture give column 6 to face 1.
            const bool onFace = g_faceTextures[0].Covers(static_cast<std::int32_t>(face0.size() - 1 - r),
                                                          static_cast<std::int32_t>(c));
            EXPECT_EQ(face0[r][c], onFace ? 40 : 0) << r << "," << c;
        }
    }
    for (const auto& row : Pixels(g_faceTextures[1])) {
        for (const int pixel : row) {
            EXPECT_TRUE(pixel == kUnpaintedColour || pixel == 0);
        }
    }
    EXPECT_NE(Pixels(g_faceTextures[1])[0][0], 40);
}

TEST_F(PaintToolsTest, ABucketPressOffTheNetChangesNothing) {
    const auto before0 = Pixels(g_faceTextures[0]);
    const auto before1 = Pixels(g_faceTextures[1]);
    g_paint.colour = 40;
    Press(0, 0);
    FillTool();
    EXPECT_EQ(Pixels(g_faceTextures[0]), before0);
    EXPECT_EQ(Pixels(g_faceTextures[1]), before1);
}

TEST_F(PaintToolsTest, ThePatternBucketAlsoPatternsTheFacesOtherPixelsOfItsFillColour) {
    g_paint.pattern = 0;
    // A line of colour 11 splits face 1 in two; the fill reaches one side only, yet the line
    // becomes pattern too.
    CFaceTexture& face = g_faceTextures[1];
    // Texture column 2 of face 1 is picture column 8, which the face covers in all five rows, so
    // the line leaves no gap for the fill to pass.
    for (std::int32_t r = 0; r < face.Height(); ++r) {
        if (face.Covers(r, 2)) {
            face.Row(r)[2] = kPatternFillColour;
        }
    }
    // Picture column 6 is texture column 0, left of the line. The fill itself can reach only
    // columns 0 and 1; column 2 turns to 7 because it already holds kPatternFillColour, and
    // columns 3 and 4 stay unpainted.
    Press(6, 2);
    PatternFillTool();
    for (std::int32_t r = 0; r < face.Height(); ++r) {
        for (std::int32_t c = 0; c < face.Width(); ++c) {
            const std::uint8_t pixel = face.Texel(r, c);
            if (!face.Covers(r, c)) {
                EXPECT_EQ(pixel, 0);
            } else if (c <= 2) {
                // The filled side and the line of colour 11 are patterned.
                EXPECT_EQ(pixel, 7) << r << "," << c;
            } else {
                EXPECT_EQ(pixel, kUnpaintedColour) << r << "," << c;
            }
        }
    }
}

TEST_F(PaintToolsTest, AStrokeStartedOffTheNetPaintsNothingWhenItMovesOnto) {
    const auto before0 = Pixels(g_faceTextures[0]);
    g_paint.colour = 40;
    Press(0, 0);
    // The press at the picture's corner is on no face. The second call has its current point on
    // face 0, so only the stroke's start can keep it from painting.
    BrushStroke(40, 1);
    g_paint.strokeState = kStrokeMoving;
    g_paint.currentX = NetX(3);
    g_paint.currentY = NetY(3);
    BrushStroke(40, 1);
    EXPECT_EQ(Pixels(g_faceTextures[0]), before0);
}

TEST_F(PaintToolsTest, TheLineToolPreviewsFromItsBackupAndKeepsTheLastFigure) {
    g_paint.colour = 40;
    g_paint.tool = kToolLine;
    Press(1, 1);
    LineTool();
    g_paint.strokeState = kStrokeMoving;
    g_paint.currentX = NetX(5);
    g_paint.currentY = NetY(1);
    LineTool();
    g_paint.currentX = NetX(1);
    g_paint.currentY = NetY(5);
    LineTool();
    // Only the last figure, the vertical line down column 1, is left.
    const CFaceTexture& face = g_faceTextures[0];
    // Subtracting the box's bottom turns a net y into a texture row, and texture column 0 is
    // picture column 1. The second check reads the far end of the earlier horizontal line, which
    // must have been put back.
    EXPECT_EQ(face.Texel(NetY(5) - face.Box().bottom, 0), 40);
    EXPECT_EQ(face.Texel(NetY(1) - face.Box().bottom, 4), kUnpaintedColour);
    g_paint.strokeState = kStrokeReleased;
    LineTool();
    EXPECT_EQ(g_paint.strokeState, kStrokeIdle);
    EXPECT_EQ(face.Texel(NetY(5) - face.Box().bottom, 0), 40);
}

TEST_F(PaintToolsTest, TwoPressesOfUndoRestoreTheStateBeforeTheFirst) {
    TakeUndoSnapshot(true);
    const auto clean = Pixels(g_faceTextures[0]);
    g_paint.colour = 40;
    Press(2, 2);
    FillTool();
    const auto painted = Pixels(g_faceTextures[0]);
    ASSERT_NE(painted, clean);
    SwapUndo();
    EXPECT_EQ(Pixels(g_faceTextures[0]), clean);
    // The swap exchanges the two states instead of dropping one, so a second undo acts as a redo.
    SwapUndo();
    EXPECT_EQ(Pixels(g_faceTextures[0]), painted);
    // Disarmed, undo changes nothing.
    TakeUndoSnapshot(false);
    SwapUndo();
    EXPECT_EQ(Pixels(g_faceTextures[0]), painted);
}

TEST_F(PaintToolsTest, ClearGivesEveryFaceTheBackgroundAndCanBeUndone) {
    g_paint.colour = 40;
    Press(2, 2);
    FillTool();
    const auto painted = Pixels(g_faceTextures[0]);
    ClearAllFaces();
    for (const auto& row : Pixels(g_faceTextures[0])) {
        for (const int pixel : row) {
            EXPECT_TRUE(pixel == kUnpaintedColour || pixel == 0);
        }
    }
    // The test takes no snapshot itself, so the painted face can come back only if it was stored
    // before the clearing.
    SwapUndo();
    EXPECT_EQ(Pixels(g_faceTextures[0]), painted);
}

TEST(PaintTools, ColourAndPatternCellsFollowThePointerAndStayInsideThePopups) {
    struct Case {
        std::int32_t x, y, cell;
    };
    // Cells are 18 pixels square from (7, 116), four to a row: (7, 134) is row 1, cell 4. At y 404
    // the division gives row 16, one too many, so the result is held to row 15, cells 60 to 63.
    const Case colours[] = {
        {7, 116, 0},   {24, 116, 0},  {25, 116, 1},  {76, 116, 3},  {7, 134, 4},
        {4, 120, 0},   // left of the first cell, inside the press rectangle
        {76, 403, 63}, {76, 404, 63}, // the rectangle's bottom edge gives the last cell
        {4, 404, 60},  {3, 200, -1},  {77, 200, -1}, {40, 115, -1}, {40, 405, -1},
    };
    for (const Case& c : colours) {
        EXPECT_EQ(ColourCellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    }
    // Two cells to a row: y 414 lies in row 7, giving 14 on the left and 15 on the right. Here x 4
    // is already outside, unlike in the colour popup.
    const Case patterns[] = {
        {7, 111, -1}, {7, 113, 0}, {43, 113, 1}, {75, 414, 15}, {5, 414, 14}, {4, 300, -1}, {40, 415, -1},
    };
    for (const Case& c : patterns) {
        EXPECT_EQ(PatternCellAt(c.x, c.y), c.cell) << c.x << "," << c.y;
    }
}

TEST(PaintTools, ToolPicturesFollowTheThicknessAndPattern) {
    struct Case {
        std::int32_t tool, thickness, pattern;
        bool selected;
        std::int16_t picture;
    };
    // Selected pictures follow their unselected ones, so thickness and pattern count in twos:
    // brush 3 selected is 14 + 2 * 3 + 1 = 21, pattern 15 selected is 320 + 2 * 15 + 1 = 351. The
    // plain bucket ignores the thickness.
    const Case cases[] = {
        {kToolBrush, 0, 0, false, 14}, {kToolBrush, 3, 0, true, 21},   {kToolEraser, 2, 5, false, 27},
        {kToolBucket, 3, 0, false, 32}, {kToolBucket, 1, 0, true, 33}, {kToolLine, 1, 0, true, 55},
        {kToolPatternBucket, 2, 0, false, 320}, {kToolPatternBucket, 0, 15, true, 351},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToolPicture(c.tool, c.thickness, c.pattern, c.selected), c.picture) << c.tool;
    }
    EXPECT_EQ(ToolAt(9, 136), kToolBrush);
    EXPECT_EQ(ToolAt(62, 271), kToolPatternBucket);
    EXPECT_EQ(ToolAt(40, 150), 0);
}

TEST(PaintPalette, EachSetIsARampThroughItsTellingRows) {
    struct Case {
        std::int32_t set, colour;
        std::array<std::uint8_t, 3> rgb;
    };
    const Case cases[] = {
        {1, 0, {7, 10, 8}},      {1, 95, {0, 254, 234}},   {3, 48, {40, 111, 11}}, {4, 72, {137, 63, 195}},
        {7, 0, {28, 26, 28}},    {7, 1, {56, 49, 55}},     {7, 24, {103, 52, 101}}, {8, 95, {248, 160, 3}},
        {2, 12, {50, 59, 76}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PaletteSetColour(c.set, c.colour), c.rgb) << c.set << "/" << c.colour;
    }
}

TEST_F(PaintToolsTest, APaletteSetChangesOnlyTheShadingEntries) {
    // Read once, before the first set, so a stray change by any of the eight sets still shows in
    // the later rounds.
    std::array<platform::PaletteEntry, 256> before{};
    GetStagePalette(0, 256, before.data());
    for (std::int32_t set = 1; set <= 8; ++set) {
        g_paint.paletteSet = set;
        SetPaletteSet();
        std::array<platform::PaletteEntry, 256> after{};
        GetStagePalette(0, 256, after.data());
        // The module's own entries outside the ramp stay (the display keeps its twenty).
        for (std::size_t i = 10; i < 246; ++i) {
            if (i < 135 || i > 230) {
                EXPECT_EQ(after[i].red, before[i].red) << "entry " << i;
                EXPECT_EQ(after[i].green, before[i].green) << "entry " << i;
                EXPECT_EQ(after[i].blue, before[i].blue) << "entry " << i;
            }
        }
        // The ramp's 96 colours fill entries 135 to 230, so colour 95 lands in 135 + 95 = 230.
        const auto light = PaletteSetColour(set, 95);
        EXPECT_EQ(after[230].red, light[0]);
        EXPECT_EQ(after[230].green, light[1]);
        EXPECT_EQ(after[230].blue, light[2]);
    }
}

} // namespace
