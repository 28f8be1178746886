// The pieces' part of module 2: both pieces, made at the activity's set-up and deleted at its
// exit; their idle fidgets and prompts; clicks on their portraits; and the seam through which a
// judged answer moves the current piece (g_pieceMoves).
#pragma once

#include <cstdint>

class CFraction;
class CZebAnim;

// Makes piece 0 (the frog, current and in play) and piece 1 (the otter, out of play in free
// play), both standing on 0, and lets answers move the current piece. Needs g_numberLine.
void CreatePieces();
// A free-play round: piece 0 is current and stands on 0 carrying 25 hidden targets to drop.
void StartPiecesRound();
// A problem's start: both pieces there with nothing carried, piece 0 to play, raised.
void StartPiecesOnProblem(const CFraction& start);
// Deletes both pieces and any arc trail left; before the line goes.
void DeletePieces();
// Moves both pieces to where their values now lie (after the line scrolled or was redrawn).
void RepositionPieces();
void PiecesIdle();
// 1 when anim is a piece's portrait (the click is taken).
std::int16_t PiecesClick(CZebAnim* anim);
