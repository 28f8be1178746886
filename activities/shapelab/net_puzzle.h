// The net puzzle: the child decorates an empty net by dragging pieces from a tray of eight onto
// its faces, so that it folds into the decorated solid shown beside it. A cube's net has six
// faces and a tetrahedron's four.
//
// This file holds what the puzzle decides: which piece lies on which face, the one-step undo
// that a second press redoes, where a piece lands and which wrong faces the check marks
// together, and painting the right pieces onto the solid's faces.
#pragma once

#include "activities/shapelab/face_texture.h"
#include "media/point16.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

inline constexpr std::size_t kPuzzleTraySize = 8;
inline constexpr std::size_t kPuzzleFaceCount = 6;
// Piece n of the tray is picture 809 + n.
inline constexpr std::int16_t kFirstPuzzlePiece = 809;
inline constexpr std::int16_t kPuzzlePieceCount = 40;

// Per tray position: a piece number or its quarter turns.
using TrayPieces = std::array<std::int16_t, kPuzzleTraySize>;
// Per face: a tray position 0 to 7, or -1 for none.
using FacePieces = std::array<std::int16_t, kPuzzleFaceCount>;

// The undo button's pictures: 70 (and 71 while pressed) offers undo, 60 (61) redo.
inline constexpr std::int16_t kUndoButton = 70;
inline constexpr std::int16_t kUndoButtonPressed = 71;
inline constexpr std::int16_t kRedoButton = 60;

// The placement on the faces, kept in the presented problem's own array, and its undo copy.
class CNetPuzzle {
public:
    // Empties the placement; no undo yet.
    explicit CNetPuzzle(FacePieces& placed);

    // A press in the tray, on a piece or between two: the placement becomes the undo copy.
    void TakeSnapshot();
    // Puts tray piece `piece` on the face, replacing what lay there; the undo copy of that face
    // keeps the old piece. Faces and pieces out of range change nothing (false).
    bool Put(std::int32_t face, std::int32_t piece);
    // Takes every piece off, the undo copy keeping them; only after a press in the tray (false
    // otherwise, nothing changed).
    bool Clear();
    // Exchanges the placement and its undo copy, so pressing again redoes; false without a copy.
    bool Undo();

    bool UndoAvailable() const { return m_undoAvailable; }
    const FacePieces& Placed() const { return m_placed; }
    const FacePieces& UndoPlaced() const { return m_undoPlaced; }

private:
    FacePieces& m_placed;
    FacePieces m_undoPlaced{-1, -1, -1, -1, -1, -1};
    bool m_undoAvailable{false};
};

// The undo button after an undo: 70 or 71 become 60, anything else 70.
std::int16_t FlipUndoButton(std::int16_t shown);

// Tray position i's rectangle on the stage.
Rect16 TrayPieceRect(std::int32_t i);
// The first tray position whose rectangle strictly contains the point, or -1.
std::int32_t TrayPieceAt(Point16 point);

// The net point under a dropped piece whose picture's top-left is at stage (x, y).
Point16 DropProbe(Point16 topLeft, std::int32_t halfHeight);
// The stage top-left of a w x h piece centred on a face's box.
Point16 PieceOnFace(const FaceBox& box, std::int32_t width, std::int32_t height);

// Faces (0 to 5) whose placed piece is not the expected one, in order.
std::vector<std::int32_t> WrongFaces(const FacePieces& placed, const FacePieces& expected);
// The wrong faces marked two at a time, in order; an odd one left at the end goes alone
// (second -1).
std::vector<std::pair<std::int32_t, std::int32_t>> MarkPairs(
    const std::vector<std::int32_t>& wrongFaces);
// The guide's clip that tells how many faces are wrong (1 to 6); none for 0.
std::optional<std::int16_t> WrongCountClip(std::int32_t wrong);

// The tray position expected on the face, when the face is one of the puzzle's six and expects
// a piece 0 to 7 (a region picture may hold more faces than the puzzle has).
std::optional<std::size_t> ExpectedTrayPosition(const FacePieces& expected, std::size_t face);

// Paints the expected pieces, turned as in the tray, into the solid's face textures: each piece
// centred on its face's box, only where the region buffer says that face, 0 pixels left out.
// Faces without an expected piece keep their textures.
void PaintExpectedPieces(const TrayPieces& pieces, const TrayPieces& turns,
                         const FacePieces& expected);
