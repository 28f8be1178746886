// Putting a lab problem on the problem screen: the furniture each kind opens and closes, the
// solid, nets, object and choice pictures and buttons of one problem, the hint, the net
// puzzle's buttons and the tear-down of everything one problem put there.
#pragma once

#include "activities/shapelab/net_puzzle_board.h"

#include <array>
#include <cstdint>
#include <memory>

class CZebAnim;
class CLabProblem;
class RotationArrows;

// Buttons of the problem screen (module 3 pictures; the pressed picture is the next id).
inline constexpr std::int16_t kYesButton = 269;
inline constexpr std::int16_t kNoButton = 271;
inline constexpr std::int16_t kHintButton = 281;
inline constexpr std::int16_t kChoiceHintButton = 283;
inline constexpr std::int16_t kFirstAnswerButton = 290;
inline constexpr std::int16_t kLastAnswerButton = 296;
inline constexpr std::int16_t kClearPiecesButton = 72;
inline constexpr std::int16_t kCheckPiecesButton = 317;
// The frame over a pressed answer region 0 to 3 is picture 298 + region.
inline constexpr std::int16_t kFirstPressFrame = 298;
// The net marker beside the puzzle's solid.
inline constexpr std::int16_t kNetMarkerSteady = 230;
inline constexpr std::int16_t kNetMarkerBlink = 232;

// What one problem put on the screen; everything goes in LabFreeProblemScreen.
struct LabProblemObjects {
    // The net shown beside a solid (kinds 1 to 3) or the net of kind 6, and its picture.
    CZebAnim* netAnim{nullptr};
    std::int16_t netPicture{-1};
    // The everyday object of kinds 3 and 4.
    CZebAnim* objectAnim{nullptr};
    std::int16_t objectPicture{-1};
    // Kinds 5 and 6: the choice at each answer position and its button.
    std::array<CZebAnim*, 4> choiceAnims{};
    std::array<std::int16_t, 4> choicePictures{-1, -1, -1, -1};
    std::array<CZebAnim*, 4> answerButtons{};
    CZebAnim* hintButton{nullptr};
    // The net puzzle (kind 7): its board and buttons.
    std::unique_ptr<CNetPuzzleBoard> board;
    CZebAnim* clearButton{nullptr};
    CZebAnim* undoButton{nullptr};
    CZebAnim* checkButton{nullptr};
};

extern LabProblemObjects g_problemObjects;

// The problem screen's rotation arrows; made by the first problem with a 3-D view.
RotationArrows* LabProblemArrows();

// What presenting a problem does between the guide's setting-up script and its explanation:
// the furniture of its kind, where the right answer goes, the solid, pictures and buttons, the
// view drawn. With the furniture already in place nothing in it waits.
void LabSetUpProblem(CLabProblem& problem);

// Removes everything the presented problem put on the screen: the face textures, the solid and
// its shown net, the arrows, the renderer, pictures and buttons, the puzzle. Safe with any of
// it missing.
void LabFreeProblemScreen();

// The furniture. Opening or closing a piece already in that state does nothing.
void LabOpenAnswerPanel();
void LabCloseAnswerPanel();
void LabOpenLeftPanel();
void LabCloseLeftPanel();
void LabOpenLowerPanel();
void LabCloseLowerPanel();
void LabOpenTopBoard();
void LabCloseTopBoard();
void LabOpenChoiceFrame();
void LabCloseChoiceFrame();
void LabOpenPieceTray();
void LabClosePieceTray();
// Everything of the problem screen's furniture goes (leaving the screen).
void LabDisposeFurniture();

// Takes choice n (0 to 3) away after a second wrong answer: its button, region and picture.
void LabRemoveChoice(std::int32_t n);

// The net puzzle's check: the ladder judges the placement; when it is wrong the net shows the
// wrong faces, the solid wears the right pieces and the guide says how many faces are wrong.
void LabCheckPieces();
