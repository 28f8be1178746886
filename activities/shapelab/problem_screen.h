// The shapes lab's problem screen: its furniture and buttons, the guide's greeting, the press,
// drag and release handling, the 3-D view's drawing step, the level button and what the lab
// keeps in the user's game block. The painting screen (paint_screen.h) shares the module; the
// problem kind says which screen is up.
#pragma once

#include <array>
#include <cstdint>

class CZebAnim;

// The problem screen's pictures (module 3).
inline constexpr std::int16_t kProblemBackground = 250;
inline constexpr std::int16_t kLowerPanelOpen = 262;
inline constexpr std::int16_t kAnswerPanelClosed = 266;
inline constexpr std::int16_t kLevelButton = 275;
inline constexpr std::int16_t kPaintBaseUsed = 277;
inline constexpr std::int16_t kPaintBase = 278;
inline constexpr std::int16_t kPaintButton = 279;
inline constexpr std::int16_t kLabExitButton = 78;
// The level picker's pictures start here; its layout is the module's ladder item 1.
inline constexpr std::int16_t kLevelPickerBase = 910;
inline constexpr std::int16_t kLevelPickerLayout = 1;

// The lab's levels: 0 to 23, and 24 once every level is mastered.
inline constexpr std::int16_t kLabTopLevel = 23;
inline constexpr std::int16_t kLabAllMastered = 24;

// A rectangle of the problem screen; empty when right < left or bottom < top. Containment is
// strict on every side.
struct LabRect {
    std::int32_t left{2147483647};
    std::int32_t top{2147483647};
    std::int32_t right{-2147483647};
    std::int32_t bottom{-2147483647};
    bool Present() const { return right >= left && bottom >= top; }
    bool Contains(std::int32_t x, std::int32_t y) const {
        return left < x && x < right && top < y && y < bottom;
    }
};

struct LabScreen {
    // 0 the painting screen, 1 to 7 the problem screen with a problem of that kind.
    std::int32_t kind{1};
    // The child's level, 0 to 23, 24 when all are mastered.
    std::int16_t level{0};
    std::int16_t mayChangeLevel{0};
    // The greeting plays once per entry into the module.
    std::int16_t firstVisit{1};
    // The exit button was pressed: every click is swallowed from then on.
    std::int16_t leaving{0};
    std::int16_t pickerOpen{0};

    std::int16_t arrowHeld{0};
    std::int16_t dragRotating{0};
    // Drag points, y counted upward (479 less the stage y).
    std::array<std::int32_t, 2> dragStart{};
    std::array<std::int32_t, 2> dragNow{};
    std::int32_t pressedChoice{-1};
    CZebAnim* pressHighlight{nullptr};
    // Wrong answers to the current problem (the net puzzle: wrong faces of the last check).
    std::int16_t misses{0};
    std::int16_t cursorShown{0};
    std::int16_t cursorsOn{0};

    // The answer regions of kinds 5 and 6.
    std::array<LabRect, 4> answerRegions{};

    // The 3-D view shows the net marker (the net puzzle); it blinks while nothing happens.
    std::int16_t markerMode{0};
    std::int32_t viewCounter{0};
    // Shows the net marker beside the net puzzle's solid.
    CZebAnim* viewAnim{nullptr};

    // The fixed furniture.
    CZebAnim* answerPanel{nullptr};
    // The answer panel is open, its YES and NO buttons out.
    bool answerPanelOpen{false};
    CZebAnim* yesButton{nullptr};
    CZebAnim* noButton{nullptr};
    CZebAnim* lowerPanel{nullptr};
    // The furniture the problem kinds open and close.
    CZebAnim* leftPanel{nullptr};
    CZebAnim* topBoard{nullptr};
    CZebAnim* choiceFrame{nullptr};
    CZebAnim* pieceTray{nullptr};
    CZebAnim* levelButton{nullptr};
    CZebAnim* paintBase{nullptr};
    CZebAnim* paintButton{nullptr};
    CZebAnim* exitButton{nullptr};
};

extern LabScreen g_lab;

class CLevelLadder;
// Builds the ladder with its 24 levels (the module's Init) and deletes it (Exit).
void LabBuildLadder();
void LabFreeLadder();
// The module's ladder; null outside the module.
CLevelLadder* LabLadder();

// One drawing step of the 3-D view: the solid is drawn when it is being turned, when the net
// marker blinks and when `force` asks.
void LabDrawSolid(bool force);
// Waits 10 ticks.
void LabSettle();

// The level kept in the game block made safe to start from: anything outside 0..24 starts at
// the first level.
std::int16_t CheckedLabLevel(std::int32_t stored);

// Takes the level and the level-change flag from the user's game block.
void LabReadGameBlock();
// Makes the furniture that is not there yet and shows the screen's background.
void LabMakeFurniture();
// Opens the problem screen; `freePainting` tears the painting screen down first.
void LabEnterProblems(bool freePainting);
// Leaves the problem screen: keeps the level when progress is remembered, frees its objects.
void LabLeaveProblems();
// From the painting button: the guide's goodbye, then the painting screen.
void LabEnterPainting();
// The result of the level picker.
void LabLevelChosen(std::int16_t ok, std::int16_t chosen);

// The problem screen's callbacks (the module hands them over while a problem kind is up).
std::int16_t LabProblemClick(CZebAnim* anim, std::int16_t picture);
void LabProblemMouseDown();
void LabProblemIdle();
