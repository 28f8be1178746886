#include "activities/shapelab/net_puzzle_board.h"
#include "activities/shapelab/net_space.h"

#include "engine/game_calls.h"
#include "region_rows.h"
#include "stage_kit_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using enginetest::SolidPicture;
using kit_test::Rows;

constexpr std::uint8_t kPieceColour[] = {20, 21, 22};

// Three 4 x 4 pieces on a net of two 8 x 8 faces; the net lies where the puzzle shows it, its
// face 0 from stage (282, 61).
class NetPuzzleBoardTest : public kit_test::StageKitTest {
protected:
    NetPuzzleBoardTest()
        : StageKitTest({SolidPicture(1809, 4, 4, kPieceColour[0]),
                        SolidPicture(1810, 4, 4, kPieceColour[1]),
                        SolidPicture(1811, 4, 4, kPieceColour[2])}) {
        const std::string row = "." + std::string(8, '0') + std::string(8, '1');
        Rows rows(8, row);
        rows.emplace_back(row.size(), '.');
        EXPECT_TRUE(LoadRegionPicture(lab_test::RegionPicture(rows)));
        FindFaceBounds();
    }
    ~NetPuzzleBoardTest() override {
        FreeFaceTextures();
        FreeRegionBuffer();
    }

    // Carries tray piece i from the middle of its place and lets go with its centre at the
    // stage point.
    static void DragTo(CNetPuzzleBoard& board, std::int32_t i, Point16 centre) {
        const Rect16 tray = TrayPieceRect(i);
        ASSERT_TRUE(board.PickUp(Point16(static_cast<std::int16_t>(tray.left + 19),
                                         static_cast<std::int16_t>(tray.top + 19))));
        board.Carry(centre);
        // The game's idle ticks play the move; here the animations are stepped until it ends.
        AnimWaitDone(kAllAnims);
        board.Drop();
        EXPECT_FALSE(board.Carrying());
    }

    const TrayPieces m_pieces{0, 1, 2, 0, 1, 2, -1, 45};
    const TrayPieces m_turns{0, 0, 0, 1, 1, 1, 0, 0};
    FacePieces m_placed{};
    // Stage points over faces 0 and 1 and one beside the net.
    const Point16 m_onFace0{287, 65};
    const Point16 m_onFace1{295, 65};
    const Point16 m_offNet{200, 200};
};

TEST_F(NetPuzzleBoardTest, ATrayPieceDroppedOnAFaceIsShownCentredOnIt) {
    CNetPuzzleBoard board(m_pieces, m_turns, m_placed);
    // Tray places without a piece picture stay empty.
    EXPECT_EQ(board.TrayAnim(6), nullptr);
    EXPECT_EQ(board.TrayAnim(7), nullptr);

    DragTo(board, 1, m_onFace1);
    EXPECT_EQ(m_placed, (FacePieces{-1, 1, -1, -1, -1, -1}));
    CZebAnim* shown = board.PlacedAnim(1);
    ASSERT_NE(shown, nullptr);
    // Face 1's box runs from net x 95 to 103 and y 417 to 425.
    EXPECT_EQ(AnimGetX(shown), 99 + 195 - 2);
    EXPECT_EQ(AnimGetY(shown), 486 - 421 - 2);

    const auto& frame = ShowWholeStage();
    EXPECT_EQ(frame.indexAt(AnimGetX(shown) + 1, AnimGetY(shown) + 1), kPieceColour[1]);
}

TEST_F(NetPuzzleBoardTest, APieceDroppedBesideTheNetGoesAndChangesNothing) {
    CNetPuzzleBoard board(m_pieces, m_turns, m_placed);
    DragTo(board, 0, m_onFace0);
    DragTo(board, 2, m_offNet);
    EXPECT_EQ(m_placed, (FacePieces{0, -1, -1, -1, -1, -1}));
    EXPECT_EQ(board.PlacedAnim(1), nullptr);
}

TEST_F(NetPuzzleBoardTest, UndoShowsTheFacesAsTheyWereAndPressingAgainRedoes) {
    CNetPuzzleBoard board(m_pieces, m_turns, m_placed);
    DragTo(board, 0, m_onFace0);
    DragTo(board, 2, m_onFace0);
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(m_placed[0], 0);
    EXPECT_EQ(ShowWholeStage().indexAt(AnimGetX(board.PlacedAnim(0)) + 1,
                                       AnimGetY(board.PlacedAnim(0)) + 1),
              kPieceColour[0]);
    ASSERT_TRUE(board.Undo());
    EXPECT_EQ(m_placed[0], 2);

    ASSERT_TRUE(board.Clear());
    EXPECT_EQ(board.PlacedAnim(0), nullptr);
    EXPECT_EQ(m_placed, (FacePieces{-1, -1, -1, -1, -1, -1}));
}

TEST_F(NetPuzzleBoardTest, APressBetweenPiecesCarriesNothingButArmsClear) {
    CNetPuzzleBoard board(m_pieces, m_turns, m_placed);
    EXPECT_FALSE(board.Clear());
    EXPECT_FALSE(board.PickUp(Point16(327, 30)));
    EXPECT_FALSE(board.Carrying());
    EXPECT_TRUE(board.Clear());
}

} // namespace
