/*
 * Checks the net puzzle's rules on plain values, with no stage or pictures set up. The puzzle
 * works on the caller's own array of faces, so the tests read results straight from it after each
 * call. A snapshot, taken at a press in the tray, comes before the puts, and it is what lets undo
 * and clear act. The remaining tests cover the helpers around this state: finding a tray piece,
 * converting between stage and net, and checking the faces against the expected ones.
 */
#include "activities/shapelab/net_puzzle.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// An empty face is -1 because 0 is a valid tray position.
constexpr FacePieces kEmpty{-1, -1, -1, -1, -1, -1};

TEST(NetPuzzle, StartsEmptyWithoutUndo) {
    FacePieces placed{1, 2, 3, 4, 5, 6};
    const CNetPuzzle puzzle(placed);
    EXPECT_EQ(placed, kEmpty);
    EXPECT_FALSE(puzzle.UndoAvailable());
}

TEST(NetPuzzle, APieceOnAFilledFaceReplacesItAndTheUndoCopyKeepsTheOld) {
    FacePieces placed{};
    CNetPuzzle puzzle(placed);
    puzzle.TakeSnapshot();
    ASSERT_TRUE(puzzle.Put(2, 3));
    // The one snapshot was taken while face 2 was empty, yet its undo copy must read 3: putting a
    // piece on a filled face has to record the piece it replaces.
    ASSERT_TRUE(puzzle.Put(2, 7));
    EXPECT_EQ(placed, (FacePieces{-1, -1, 7, -1, -1, -1}));
    EXPECT_EQ(puzzle.UndoPlaced()[2], 3);
}

TEST(NetPuzzle, UndoAndRedoAlternate) {
    FacePieces placed{};
    CNetPuzzle puzzle(placed);
    puzzle.TakeSnapshot();
    puzzle.Put(0, 4);
    puzzle.Put(1, 5);
    puzzle.TakeSnapshot();
    puzzle.Put(1, 6);
    const FacePieces before{4, 5, -1, -1, -1, -1};
    const FacePieces after{4, 6, -1, -1, -1, -1};
    std::int16_t button = kUndoButton;
    // Undo exchanges the faces with the undo copy, so odd presses show 5 on face 1 and even
    // presses bring back 6.
    for (int press = 1; press <= 4; ++press) {
        SCOPED_TRACE(press);
        ASSERT_TRUE(puzzle.Undo());
        button = FlipUndoButton(button);
        EXPECT_EQ(placed, press % 2 == 1 ? before : after);
        EXPECT_EQ(button, press % 2 == 1 ? kRedoButton : kUndoButton);
    }
}

TEST(NetPuzzle, APressInTheTrayArmsUndoAndClear) {
    FacePieces placed{};
    CNetPuzzle puzzle(placed);
    // Before any press in the tray neither button changes anything.
    EXPECT_FALSE(puzzle.Clear());
    EXPECT_FALSE(puzzle.Undo());

    // A press between two pieces carries nothing but still takes the snapshot.
    const Point16 between(328, 30);
    ASSERT_EQ(TrayPieceAt(between), -1);
    puzzle.TakeSnapshot();
    puzzle.Put(3, 1);
    // Clearing must keep the filled faces in the undo copy first, or the undo below could not
    // bring piece 1 back to face 3.
    ASSERT_TRUE(puzzle.Clear());
    EXPECT_EQ(placed, kEmpty);
    ASSERT_TRUE(puzzle.Undo());
    EXPECT_EQ(placed, (FacePieces{-1, -1, -1, 1, -1, -1}));
}

TEST(NetPuzzle, PiecesAndFacesOutOfRangeChangeNothing) {
    FacePieces placed{};
    CNetPuzzle puzzle(placed);
    // The nearest values outside each range: faces run from 0 to 5, tray positions from 0 to 7.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{-1, 0}, {6, 0}, {0, -1}, {0, 8}};
    for (const auto& [face, piece] : cases) {
        EXPECT_FALSE(puzzle.Put(face, piece)) << face << " " << piece;
    }
    EXPECT_EQ(placed, kEmpty);
}

TEST(NetPuzzle, TheUndoButtonFlipsBetweenUndoAndRedo) {
    const std::pair<std::int16_t, std::int16_t> cases[] = {
        {kUndoButton, kRedoButton}, {kUndoButtonPressed, kRedoButton},
        {kRedoButton, kUndoButton}, {61, kUndoButton}};
    for (const auto& [shown, next] : cases) {
        EXPECT_EQ(FlipUndoButton(shown), next) << shown;
    }
}

TEST(NetPuzzleTray, APressFindsThePieceWhoseRectangleStrictlyHoldsIt) {
    struct Case {
        Point16 point;
        std::int32_t piece;
    };
    // Places repeat every 42 pixels from x 287, and the edges themselves do not count: piece 0 is
    // missed at x 287 and 326 and at y 11 and 50. Piece 1 starts after 329, so 330 hits it.
    const Case cases[] = {
        {{300, 30}, 0}, {{288, 12}, 0}, {{287, 30}, -1}, {{326, 30}, -1}, {{300, 11}, -1},
        {{300, 50}, -1}, {{330, 30}, 1}, {{287 + 42 * 7 + 20, 30}, 7}, {{287 + 42 * 8 + 20, 30}, -1},
        {{300, 60}, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(TrayPieceAt(c.point), c.piece) << c.point.x << "," << c.point.y;
    }
}

TEST(NetPuzzleTray, DropAndPlacementUseTheirOwnFlips) {
    // The drop looks one row below where the placing centres the piece.
    EXPECT_EQ(DropProbe(Point16(300, 200), 19), Point16(105, 247));
    const FaceBox box{10, 100, 50, 140};
    // The box's middle is (30, 120). Net y runs upwards and stage y downwards, so y is subtracted
    // from 486; taking off half of the 38-pixel piece gives its top left corner, (206, 347).
    EXPECT_EQ(PieceOnFace(box, 38, 38), Point16(30 + 195 - 19, 486 - 120 - 19));
}

TEST(NetPuzzleCheck, WrongFacesAreMarkedTwoAtATime) {
    using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;
    const FacePieces expected{0, 1, 2, 3, 4, 5};
    // A tetrahedron uses four faces; the last two expect -1, so leaving them empty counts as
    // right.
    const FacePieces tetraExpected{0, 1, 2, 3, -1, -1};
    struct Case {
        const char* name;
        FacePieces placed;
        const FacePieces& expected;
        Pairs pairs;
    };
    // Wrong faces are paired in ascending order, and an odd one out gets -1 as its partner: faces
    // 0, 1 and 4 give {0, 1} and {4, -1}.
    const Case cases[] = {
        {"all right", {0, 1, 2, 3, 4, 5}, expected, {}},
        {"six wrong", kEmpty, expected, {{0, 1}, {2, 3}, {4, 5}}},
        {"one wrong", {0, 1, 2, 3, 4, 6}, expected, {{5, -1}}},
        {"three wrong", {1, 0, 2, 3, -1, 5}, expected, {{0, 1}, {4, -1}}},
        {"tetrahedron right", {0, 1, 2, 3, -1, -1}, tetraExpected, {}},
        {"tetrahedron, one wrong", {0, 1, 7, 3, -1, -1}, tetraExpected, {{2, -1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkPairs(WrongFaces(c.placed, c.expected)), c.pairs) << c.name;
    }
}

TEST(NetPuzzleCheck, TheGuideSaysHowManyFacesAreWrong) {
    // From two wrong faces on, the clip is the count plus 35; one wrong face has clip 35 itself,
    // and 36 is not used.
    const std::pair<std::int32_t, std::int16_t> cases[] = {
        {1, 35}, {2, 37}, {3, 38}, {4, 39}, {5, 40}, {6, 41}};
    for (const auto& [wrong, clip] : cases) {
        EXPECT_EQ(WrongCountClip(wrong), clip) << wrong;
    }
    EXPECT_FALSE(WrongCountClip(0));
    EXPECT_FALSE(WrongCountClip(7));
}

TEST(NetPuzzleCheck, OnlyThePuzzlesFacesWithATrayPieceExpectOne) {
    // Position 8 on face 2 is just past the tray, while 0 on face 3 is a real position and must
    // not read as none. Faces 6 and 19 lie beyond the array, so the face has to be checked before
    // it is used as an index.
    const FacePieces expected{3, -1, 8, 0, -1, 7};
    struct Case {
        std::size_t face;
        std::optional<std::size_t> position;
    };
    const Case cases[] = {{0, 3}, {1, std::nullopt}, {2, std::nullopt}, {3, 0},
                          {5, 7}, {6, std::nullopt}, {19, std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(ExpectedTrayPosition(expected, c.face), c.position) << c.face;
    }
}

} // namespace
