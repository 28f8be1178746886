// The net puzzle on the problem screen: the tray's eight pieces, the pieces put on the net's
// faces and the piece the child carries between them. The screen routes its presses, drags and
// releases here and shows the marked net this returns after a check; the problem's `placed`
// array holds the placement.
//
// How the problem screen drives a kind-7 problem:
// - Presenting it, after the solid is built: make the board from the problem's `piece`,
//   `pieceTurns` and `placed`; `PaintExpectedPieces(piece, pieceTurns, expected)` so the solid
//   wears the right pieces; `ShowThumbnailByType(solidType[0])` shows the empty net the pieces go
//   on; the undo button shows 70.
// - A press inside the tray (287, 11)-(620, 50): `PickUp`; the undo button shows 70 whatever it
//   answers; when it carries a piece, the net marker comes to the front and the solid is drawn.
// - Each idle tick with the button down while `Carrying()`: `Carry(mouse)`. The release:
//   `Drop()`, then the net marker to the front.
// - Clear (72): `Clear()`, and the undo button shows 70 when it did. Undo (70, 60): `Undo()`; the
//   button then shows `FlipUndoButton(shown)`, or 70 when there was nothing to undo.
// - Check (317): the ladder judges answer 0. When wrong, with w = `WrongFaces(placed,
//   expected)`: the guide says clip 44 for one wrong face, else 43; the net shows
//   `MarkedPuzzleNet(solidType[0], w)`, the face textures are cut from it (`CutFaceTextures`) and
//   `PaintExpectedPieces` paints the right pieces over them; `BringPlacedToFront()`; the solid is
//   drawn; the guide says `WrongCountClip(w.size())` and rests.
// - Tearing the problem's screen down deletes the board.
#pragma once

#include "activities/shapelab/net_puzzle.h"
#include "media/point16.h"

#include <array>
#include <cstdint>
#include <vector>

class CZebAnim;

// Sounds of picking a piece up and putting it down.
inline constexpr std::int16_t kPickUpSound = 532;
inline constexpr std::int16_t kDropSound = 533;

class CNetPuzzleBoard {
public:
    // Makes each tray piece's picture (the piece turned as the problem says) and shows it in the
    // tray; the placement is emptied and there is no undo yet.
    CNetPuzzleBoard(const TrayPieces& pieces, const TrayPieces& turns, FacePieces& placed);
    // Disposes every object and frees the tray pictures.
    ~CNetPuzzleBoard();
    CNetPuzzleBoard(const CNetPuzzleBoard&) = delete;
    CNetPuzzleBoard& operator=(const CNetPuzzleBoard&) = delete;

    // A press in the tray: takes the undo snapshot and, on a piece and while nothing is carried,
    // picks a copy of it up centred on the point (true).
    bool PickUp(Point16 point);
    // Moves the carried piece so that its centre follows the mouse.
    void Carry(Point16 mouse);
    // Puts the carried piece on the face under it, centred on the face, replacing what lay
    // there; dropped anywhere else it simply goes. Nothing when no piece is carried.
    void Drop();
    // The clear button: every piece off the net, after a press in the tray (false otherwise).
    bool Clear();
    // The undo button: undoes, and pressing again redoes; false without a snapshot.
    bool Undo();

    bool Carrying() const { return m_dragAnim != nullptr; }
    const CNetPuzzle& Puzzle() const { return m_puzzle; }
    CZebAnim* PlacedAnim(std::size_t face) const { return m_placedAnims.at(face); }
    CZebAnim* TrayAnim(std::size_t i) const { return m_trayAnims.at(i); }
    // Brings the pieces on the net in front of what the check drew under them.
    void BringPlacedToFront();

private:
    // Shows the face's piece (or nothing) after the placement changed.
    void ShowFace(std::size_t face);

    CNetPuzzle m_puzzle;
    std::array<std::int16_t, kPuzzleTraySize> m_piecePictures{};
    std::array<CZebAnim*, kPuzzleTraySize> m_trayAnims{};
    std::array<CZebAnim*, kPuzzleFaceCount> m_placedAnims{};
    CZebAnim* m_dragAnim{nullptr};
    std::int32_t m_dragPiece{-1};
    std::int32_t m_halfWidth{0};
    std::int32_t m_halfHeight{0};
};

// A new copy of the empty net of the puzzle's solid (type 1, the cube, or else the tetrahedron)
// with the wrong faces marked two at a time; 0 when the net cannot be made.
std::int16_t MarkedPuzzleNet(std::int16_t solidType, const std::vector<std::int32_t>& wrongFaces);
