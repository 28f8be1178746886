/*
 * Drives the lab's problem screen through three callbacks that share one state, g_lab.
 * LabProblemClick handles buttons and arrows, LabProblemMouseDown starts a drag, a piece pick-up
 * or a press on a choice, and LabProblemIdle polls the mouse to continue that action and finish it
 * once the button is up. Answers go to the ladder, which reports back through ProblemScreenHost:
 * the guide reacts, a problem is presented, the level or miss count changes. LabBuildLadder has to
 * run before LabEnterProblems, because without a ladder no problem is presented and every answer
 * counts as wrong. LabLeaveProblems stores the level and removes the screen's objects but keeps
 * the ladder.
 */
#include "activities/shapelab/problem_screen.h"

#include "activities/shapelab/lab_guide.h"
#include "activities/shapelab/lab_level_picker.h"
#include "activities/shapelab/lab_solid.h"
#include "activities/shapelab/level_ladder.h"
#include "activities/shapelab/net_space.h"
#include "activities/shapelab/paint_screen.h"
#include "activities/shapelab/problem_present.h"
#include "activities/shapelab/rotation_controls.h"
#include "activities/shapelab/slot_panel.h"
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/spot_calls.h"
#include "engine/wait_ticks.h"
#include "kit/game_block.h"

#include <memory>

LabScreen g_lab;

namespace {

// The lab's place in the game block (modules 2 to 5 keep a pair each).
constexpr std::size_t kLabPair = 1;

// The greeting: the hello, what the lab is for, and where to start; the pointer's two scripts
// and the animation list read in before it.
constexpr std::int16_t kHelloClip = 76;
constexpr std::int16_t kLabForClip = 110;
constexpr std::int16_t kStartClip = 77;
constexpr std::int16_t kPointerFirstScript = 6;
constexpr std::int16_t kPointerSecondScript = 21;
constexpr std::int16_t kGreetingList = 13;
// The guide sends the child to the painting screen.
constexpr std::int16_t kToPaintingClip = 78;
constexpr std::int16_t kToPaintingMoreClip = 79;

constexpr std::int16_t kSoundPainting = 511;
constexpr std::int16_t kSoundAnswer = 519;
constexpr std::int16_t kSoundHint = 520;
constexpr std::int16_t kSoundCheck = 502;
constexpr std::int16_t kSoundUndo = 516;
constexpr std::int16_t kSoundRedo = 517;
constexpr std::int16_t kSoundClear = 523;
// Stands in where an animation must exist without a visible role yet: the greeting's pointer
// before its script is loaded, and the level button when the child may not change level.
constexpr std::int16_t kNoPicture = 2;
constexpr std::int16_t kSceneSpot = 850;
// The pointer while a puzzle piece can be picked up or is carried.
constexpr std::int16_t kPieceCursor = 7;
// The tray of the net puzzle's pieces.
constexpr LabRect kTrayRect{287, 11, 620, 50};
// A pressed answer region's frame holds this long before the answer is judged.
constexpr std::int16_t kPressFrameHold = 7;
// The net marker blinks: its steady picture up to here, then the blink, then round again.
constexpr std::int32_t kMarkerSteadyTicks = 12;
// One past kMarkerSteadyTicks, so a turning solid does not hit the refresh at 12, and after the
// release the steady marker stays for the rest of the cycle.
constexpr std::int32_t kMarkerBusy = 13;
constexpr std::int32_t kMarkerCycleEnd = 80;
constexpr std::int16_t kSettleTicks = 10;

// The ladder's view of the problem screen: the guide reacts, problems are presented here, the
// level and the miss counter are the screen's.
class ProblemScreenHost final : public LadderHost {
public:
    // Both the draw and the next praise clip are taken before the branch, so a clip is used up
    // even when it is not spoken. A draw of 0 to 5 speaks it and adds a script unless the speech
    // was cut short, 6 to 8 plays a script alone, and anything higher speaks the clip alone. After
    // a wrong answer the net puzzle, kind 7, skips GuideRest.
    void ReactToAnswer(const CLabProblem& problem, bool right) override {
        if (right) {
            const std::int16_t draw = Random(15);
            const std::int16_t clip = NextPraiseClip();
            if (draw <= 5) {
                if (GuideSay(clip) == 0) {
                    GuidePlay(kScriptPraiseMore);
                }
            } else if (draw <= 8) {
                GuidePlay(kScriptPraise);
            } else {
                GuideSay(clip);
            }
            return;
        }
        const bool cutShort = GuideSay(NextWrongClip()) != 0;
        if (problem.kind != 7) {
            GuideRest(!cutShort);
        }
    }
    void PresentProblem(CLabProblem& problem) override { problem.Present(); }
    // The level set by the ladder lands in the same field that LabLeaveProblems writes to the game
    // block, so progress needs no separate copying.
    void SetLevel(std::int16_t level) override { g_lab.level = level; }
    std::int16_t Misses() const override { return g_lab.misses; }
    void SetMisses(std::int16_t misses) override { g_lab.misses = misses; }
};

// Declared before theLadder so that it is destroyed after it: the ladder is built with a reference
// to this host.
ProblemScreenHost theHost;
std::unique_ptr<CLevelLadder> theLadder;

// Takes the slot by reference and fills it only when it is null. An animation that is already
// there keeps its place and picture, so LabMakeFurniture can run with part of the furniture up.
void MakeIfMissing(CZebAnim*& anim, std::int16_t x, std::int16_t y, std::int16_t picture) {
    if (anim == nullptr) {
        anim = AnimNew(x, y, picture);
    }
}

void WaitForQuiet() {
    while (IsSoundPlaying(-1) != 0) {
        WaitTicks(0);
    }
}

// The greeting of the first visit; every step runs only when no click cut the one before short.
void Greet() {
    PurgeSprites();
    PreloadList(kGreetingList);
    CZebAnim* pointer = nullptr;
    if (GuideSay(kHelloClip) == 0) {
        bool cutShort = false;
        GuidePose(kGuideGreeting, false);
        GuidePose(kGuideGreetingEnd, true);
        pointer = AnimNew(0, 0, kNoPicture);
        AnimLoadScript(pointer, kPointerFirstScript);
        cutShort = WaitClickOrSound(pointer, false) != 0;
        if (!cutShort) {
            GuidePose(kGuideStanding, true);
            cutShort = GuideSay(kLabForClip) != 0;
        }
        if (!cutShort) {
            GuidePose(kGuideGreeting, false);
            GuidePose(kGuideGreetingEnd, true);
            AnimLoadScript(pointer, kPointerSecondScript);
            cutShort = WaitClickOrSound(pointer, false) != 0;
        }
        if (!cutShort) {
            GuidePose(kGuideGreeting, true);
            GuidePose(kGuideStanding, true);
            GuideSay(kStartClip);
        }
    }
    DisposeAnim(pointer);
    GuidePose(kGuideStanding, true);
}

// The ladder at the first set of the level (24: mastered), its problem presented.
void PresentLevel(std::int16_t level) {
    if (theLadder != nullptr) {
        theLadder->SetLevel(level, 0);
    }
    g_lab.pickerOpen = 0;
    EnableSpot(kSceneSpot, 1);
}

// Null without a ladder. Otherwise it points into the ladder, so it must not be kept past
// LabFreeLadder or a rebuild.
CLabProblem* CurrentProblem() {
    return theLadder != nullptr ? &theLadder->CurrentProblem() : nullptr;
}

// The child's answer to the problem on the screen; whether it was right.
bool Answer(std::int16_t answer) {
    // Returns false without a ladder as well, so callers cannot tell that case from a wrong
    // answer.
    return theLadder != nullptr && theLadder->Step(answer);
}

// An answer button 1 to 4, or a released answer region: judged, and after a second miss a
// wrong choice goes.
void AnswerChoice(std::int16_t n) {
    // The miss count is read after the judging on purpose, since the ladder can change it through
    // the host's SetMisses during Step. Answers count from 1 and choices from 0: a wrong answer 3
    // that leaves two misses removes choice 2.
    if (!Answer(n) && g_lab.misses >= 2) {
        LabRemoveChoice(n - 1);
    }
}

void WaitForQuietIdling() {
    while (IsSoundPlaying(-1) != 0) {
        WaitTicks(0);
    }
}

// Accepts the up pictures 290, 292, 294 and 296. The odd numbers between them are the pressed
// pictures and are refused.
bool IsAnswerButton(std::int16_t picture) {
    return picture >= kFirstAnswerButton && picture <= kLastAnswerButton && (picture - kFirstAnswerButton) % 2 == 0;
}

// The buttons that come and go with the problems; whether the picture was one of them.
bool ClickProblemButton(CZebAnim* anim, std::int16_t picture) {
    // The hint may change what is on the screen, so the button is taken from g_problemObjects
    // afterwards and not from the clicked animation.
    if (picture == kHintButton || picture == kChoiceHintButton) {
        PlaySoundId(kSoundHint);
        WaitForQuiet();
        if (CLabProblem* problem = CurrentProblem()) {
            problem->ShowHint();
        }
        AnimShowImage(g_problemObjects.hintButton, picture);
    } else if (picture == kYesButton || picture == kNoButton) {
        PlaySoundId(kSoundAnswer);
        AnimShowImage(anim, picture);
        AnimWaitDone(anim);
        // The button is put back up and waited for before the judging, because a judged answer can
        // bring another problem and close the panel this button belongs to.
        Answer(picture == kYesButton ? kYesAnswer : kNoAnswer);
    } else if (IsAnswerButton(picture)) {
        PlaySoundId(kSoundAnswer);
        // Turns the picture into an answer number: 294 gives (294 - 290) / 2 + 1 = 3, whose button
        // is slot 2. The slot is looked up again after the judging, as the clicked animation may
        // belong to a problem that is already gone.
        const auto n = static_cast<std::int16_t>((picture - kFirstAnswerButton) / 2 + 1);
        AnswerChoice(n);
        AnimShowImage(g_problemObjects.answerButtons.at(static_cast<std::size_t>(n - 1)), picture);
    } else if (picture == kClearPiecesButton && g_problemObjects.board != nullptr) {
        PlaySoundId(kSoundClear);
        AnimShowImage(anim, picture);
        if (g_problemObjects.board->Clear()) {
            AnimShowImage(g_problemObjects.undoButton, kUndoButton);
        }
    } else if ((picture == kUndoButton || picture == kRedoButton) && g_problemObjects.board != nullptr) {
        PlaySoundId(picture == kUndoButton ? kSoundUndo : kSoundRedo);
        const bool undone = g_problemObjects.board->Undo();
        // One button serves undo and redo. After a successful step it flips to the opposite
        // picture; when the board had nothing to step, it goes back to undo.
        AnimShowImage(g_problemObjects.undoButton, undone ? FlipUndoButton(picture) : kUndoButton);
        AnimWaitDone(g_problemObjects.undoButton);
    } else if (picture == kLevelButton) {
        LabOpenLevelPicker(anim);
    } else if (picture == kCheckPiecesButton) {
        PlaySoundId(kSoundCheck);
        LabCheckPieces();
        // Checked again because a right placement can lead to the next problem, which may have no
        // check button.
        if (g_problemObjects.checkButton != nullptr) {
            AnimShowImage(g_problemObjects.checkButton, kCheckPiecesButton);
            AnimWaitDone(g_problemObjects.checkButton);
        }
    } else {
        return false;
    }
    return true;
}

// Runs the engine's press feedback on a button; whether the child let go on it.
bool Pressed(CZebAnim* anim, std::int16_t up) {
    // Takes the up picture and passes the following id as the pressed one, so it must be called
    // only for pictures that have such a pair.
    return TrackButtonPress(anim, static_cast<std::int16_t>(up + 1), up) != 0;
}

std::int16_t ClickExit(CZebAnim* anim) {
    g_lab.leaving = 1;
    AnimShowImage(anim, kLabExitButton);
    AnimWaitDone(anim);
    RequestLeave();
    return 1;
}

std::int16_t ClickPainting() {
    PlaySoundId(kSoundPainting);
    AnimShowImage(g_lab.paintBase, kPaintBaseUsed);
    AnimWaitDone(g_lab.paintBase);
    WaitForQuiet();
    LabEnterPainting();
    return 1;
}

} // namespace

std::int16_t CheckedLabLevel(std::int32_t stored) {
    // The range is tested on the full 32-bit value before narrowing. A stored 65537 therefore
    // gives 0, whereas narrowing first would have turned it into level 1. 24 is kept and 25
    // becomes 0.
    return stored >= 0 && stored <= kLabAllMastered ? static_cast<std::int16_t>(stored) : 0;
}

void LabReadGameBlock() {
    LoadUserGame();
    std::int16_t length = 0;
    const std::uint8_t* bytes = GetGameBlockPtr(&length);
    // A missing or short block must be caught before FromBytes reads it. The child then starts at
    // level 0 without the right to change level.
    if (bytes == nullptr || length < static_cast<std::int16_t>(GameBlock::kSize)) {
        g_lab.level = 0;
        g_lab.mayChangeLevel = 0;
        return;
    }
    const GameBlock block = GameBlock::FromBytes(bytes);
    g_lab.level = CheckedLabLevel(block.activities[kLabPair].level);
    // Only the low 16 bits count, and any bit set among them allows level changes; a value of
    // 0x10000 does not.
    g_lab.mayChangeLevel = static_cast<std::int16_t>(block.ladderAccess & 0xFFFFu);
}

void LabMakeFurniture() {
    MakeIfMissing(g_lab.answerPanel, 144, 316, kAnswerPanelClosed);
    MakeIfMissing(g_lab.lowerPanel, 328, 361, kLowerPanelOpen);
    // Without permission the button still exists, but its picture is not one that LabProblemClick
    // accepts. The choice is made when the button is created, so mayChangeLevel has to be read
    // from the game block beforehand.
    MakeIfMissing(g_lab.levelButton, 142, 436, g_lab.mayChangeLevel != 0 ? kLevelButton : kNoPicture);
    MakeIfMissing(g_lab.paintBase, 64, 454, kPaintBase);
    MakeIfMissing(g_lab.paintButton, 64, 434, kPaintButton);
    MakeIfMissing(g_lab.exitButton, 16, 436, kLabExitButton);
    const GuideSpot standing = GuidePoseSpot(kGuideStanding);
    MakeIfMissing(g_guide.anim, standing.x, standing.y, kGuideStanding);
    SetBackground(kProblemBackground);
}

void LabEnterProblems(bool freePainting) {
    g_lab.kind = 1;
    if (freePainting) {
        LabPaintFree();
    }
    LabMakeFurniture();
    // Shows the furniture before the greeting, which can hold the screen for several clips.
    UpdateStage(0);
    if (g_lab.firstVisit != 0) {
        g_lab.firstVisit = 0;
        Greet();
    }
    // Goes through the level picker's path, so entering the screen and choosing a level present a
    // problem in the same way.
    LabLevelChosen(1, g_lab.level);
    g_lab.cursorsOn = 1;
    SetIdlePrompts(true);
}

void LabLeaveProblems() {
    std::int16_t length = 0;
    std::uint8_t* bytes = GetGameBlockPtr(&length);
    if (bytes != nullptr && length >= static_cast<std::int16_t>(GameBlock::kSize)) {
        // Reads the whole block, changes this lab's level and writes everything back, so the other
        // activities' values survive. When progress is not remembered, the block is neither
        // changed nor saved.
        GameBlock block = GameBlock::FromBytes(bytes);
        if (block.rememberProgress != 0) {
            block.activities[kLabPair].level = g_lab.level;
            block.ToBytes(bytes);
            SaveUserGame();
        }
    }
    SetIdlePrompts(false);
    SetCustomCursors(0, 0);
    // Has to match the cursor reset just above, because UpdateLabCursor sets the cursor only when
    // the wanted one differs from this value.
    g_lab.cursorShown = 0;
    LabFreeProblemScreen();
    DisposeAnim(g_lab.pressHighlight);
    // Drops a press that was not yet judged, so the idle step does not answer with it when the
    // screen is opened again.
    g_lab.pressedChoice = -1;
    DisposeAnim(g_guide.anim);
    DisposeAnim(g_lab.exitButton);
    DisposeAnim(g_lab.paintButton);
    DisposeAnim(g_lab.paintBase);
    DisposeAnim(g_lab.levelButton);
    LabDisposeFurniture();
}

void LabEnterPainting() {
    if (GuideSay(kToPaintingClip) == 0) {
        GuideSay(kToPaintingMoreClip);
    }
    LabLeaveProblems();
    g_lab.kind = 0;
    SetBackground(0);
    LabPaintInit();
    LabPaintStart();
}

void LabLevelChosen(std::int16_t ok, std::int16_t chosen) {
    SetIdlePrompts(false);
    // Cleared for a cancelled choice too, since LabDrawSolid draws nothing while the picker counts
    // as open. A cancelled choice leaves the level and the current problem as they were.
    g_lab.pickerOpen = 0;
    if (ok != 0) {
        g_lab.level = CheckedLabLevel(chosen);
        PresentLevel(g_lab.level);
    }
    SetIdlePrompts(true);
}

// Returns 1 when the click led to an action and 0 when it did not or only made the guide explain.
// Idle prompts are off while the click is handled, and each path that stays on the screen must
// turn them on again before it returns.
std::int16_t LabProblemClick(CZebAnim* anim, std::int16_t picture) {
    SetIdlePrompts(false);
    RotationArrows* arrows = LabProblemArrows();
    if (arrows != nullptr && arrows->Press(picture) != 0) {
        g_lab.arrowHeld = 1;
        if (g_lab.markerMode != 0 && g_lab.viewAnim != nullptr) {
            AnimShowImage(g_lab.viewAnim, kNetMarkerSteady);
            // The marker is stamped once for the whole turn, as LabDrawSolid does not stamp it
            // while an arrow is held. LabProblemIdle takes it out again on release.
            SaveUnderNetMarker(kNetMarkerSteady, g_netMarkerPoint.x, g_netMarkerPoint.y);
            StampNetMarker(kNetMarkerSteady, g_netMarkerPoint.x, g_netMarkerPoint.y);
        }
        LabDrawSolid(false);
        UpdateStage(0);
        FlushInput(0xFFFF);
        SetIdlePrompts(true);
        return 1;
    }
    if (anim == g_guide.anim) {
        GuideExplainKind();
        SetIdlePrompts(true);
        return 0;
    }
    if (picture == kLabExitButton || picture == kPaintButton) {
        if (!Pressed(anim, picture)) {
            SetIdlePrompts(true);
            return 0;
        }
        // Returns with the prompts still off because the screen is being left. After ClickPainting
        // the clicked button has already been disposed of and must not be touched.
        return picture == kLabExitButton ? ClickExit(anim) : ClickPainting();
    }
    const bool known = picture == kHintButton || picture == kChoiceHintButton || picture == kYesButton ||
                       picture == kNoButton || IsAnswerButton(picture) || picture == kClearPiecesButton ||
                       picture == kUndoButton || picture == kRedoButton || picture == kCheckPiecesButton ||
                       picture == kLevelButton;
    // The list is tested first, so the press feedback, which uses the next picture id, does not
    // run on something that is no button.
    if (!known || !Pressed(anim, picture)) {
        SetIdlePrompts(true);
        return 0;
    }
    ClickProblemButton(anim, picture);
    UpdateStage(0);
    FlushInput(0xFFFF);
    SetIdlePrompts(true);
    return 1;
}

void LabProblemMouseDown() {
    // An arrow press already taken by LabProblemClick owns the mouse until release, so it must not
    // also start a drag.
    if (g_lab.arrowHeld != 0) {
        return;
    }
    std::int16_t x = 0;
    std::int16_t y = 0;
    GetLastClickPos(&x, &y);
    if (g_lab.dragRotating == 0 && g_solidRenderer != nullptr && g_solidRenderer->ViewportContains(x, y) != 0) {
        SetIdlePrompts(false);
        g_lab.dragRotating = 1;
        g_lab.dragStart = {x, 479 - y};
        g_lab.dragNow = g_lab.dragStart;
        if (g_lab.markerMode != 0 && g_lab.viewAnim != nullptr) {
            AnimShowImage(g_lab.viewAnim, kNetMarkerSteady);
            SaveUnderNetMarker(kNetMarkerSteady, g_netMarkerPoint.x, g_netMarkerPoint.y);
            StampNetMarker(kNetMarkerSteady, g_netMarkerPoint.x, g_netMarkerPoint.y);
        }
        return;
    }
    if (g_lab.kind == 7 && kTrayRect.Contains(x, y) && g_problemObjects.board != nullptr) {
        SetIdlePrompts(false);
        AnimShowImage(g_problemObjects.undoButton, kUndoButton);
        if (g_problemObjects.board->PickUp({x, y}) && g_lab.markerMode != 0) {
            AnimToFront(g_lab.viewAnim);
            AnimShowImage(g_lab.viewAnim, kNetMarkerSteady);
            g_lab.viewCounter = kMarkerSteadyTicks;
            LabDrawSolid(true);
        }
        UpdateStage(0);
        return;
    }
    if (g_lab.kind != 5 && g_lab.kind != 6) {
        return;
    }
    SetIdlePrompts(false);
    // The first region that contains the point wins. The press is only recorded here;
    // LabProblemIdle judges it once the button is up. Empty regions, such as those of unused
    // positions, are skipped.
    for (std::size_t n = 0; n < g_lab.answerRegions.size(); ++n) {
        const LabRect& region = g_lab.answerRegions.at(n);
        if (!region.Present() || !region.Contains(x, y)) {
            continue;
        }
        DisposeAnim(g_lab.pressHighlight);
        // The frame over a pressed region stands on the region's corner.
        g_lab.pressHighlight = AnimNew(static_cast<std::int16_t>(region.left),
                                       static_cast<std::int16_t>(region.top),
                                       static_cast<std::int16_t>(kFirstPressFrame + n));
        AnimToFront(g_problemObjects.choiceAnims.at(n));
        g_lab.pressedChoice = static_cast<std::int32_t>(n);
        return;
    }
    SetIdlePrompts(true);
}

namespace {

// While the button is down: the solid turns with the drag, a carried piece follows the mouse,
// a held arrow turns the solid a step.
void LabMouseHeld() {
    // Without a renderer nothing follows the mouse, not even a carried piece. Otherwise a drag
    // comes before a carried piece, and the arrows get their turn when neither is under way.
    if (g_solidRenderer == nullptr) {
        return;
    }
    std::int16_t x = 0;
    std::int16_t y = 0;
    GetMousePos(&x, &y);
    g_lab.dragNow = {x, y};
    if (g_lab.dragRotating != 0) {
        const std::int32_t up = 479 - y;
        if (x != g_lab.dragStart[0] || up != g_lab.dragStart[1]) {
            // Only the movement since the last step is applied, and the start point then moves
            // along. From (200, 100) to (210, 90) the upward y goes from 379 to 389, so the solid
            // is turned by 10 and 10.
            RotateByDrag(g_viewTransform, x - g_lab.dragStart[0], up - g_lab.dragStart[1]);
            g_lab.dragStart = {x, up};
            g_solidRenderer->SetDirty();
        }
    } else if (g_problemObjects.board != nullptr && g_problemObjects.board->Carrying()) {
        g_problemObjects.board->Carry({x, y});
    } else if (RotationArrows* arrows = LabProblemArrows()) {
        arrows->Held();
    }
}

bool CarryingPiece() {
    return g_problemObjects.board != nullptr && g_problemObjects.board->Carrying();
}

// The pointer over the net puzzle's tray or with a piece carried.
void UpdateLabCursor(bool buttonDown) {
    if (g_lab.cursorsOn == 0) {
        return;
    }
    bool overPiece = false;
    if (g_lab.kind == 7 && g_lab.arrowHeld == 0 && g_lab.dragRotating == 0 && !buttonDown) {
        std::int16_t x = 0;
        std::int16_t y = 0;
        GetMousePos(&x, &y);
        overPiece = TrayPieceAt({x, y}) >= 0;
    }
    // A carried piece keeps the piece cursor while the button is down, although the tray is then
    // no longer tested. The engine is called only when the wanted cursor changes.
    const std::int16_t wanted = CarryingPiece() || overPiece ? kPieceCursor : std::int16_t{0};
    if (wanted != g_lab.cursorShown) {
        SetCustomCursors(wanted, 0);
        g_lab.cursorShown = wanted;
    }
}

} // namespace

void LabProblemIdle() {
    bool force = false;
    const bool buttonDown = IsMouseDown() != 0;
    if (buttonDown) {
        LabMouseHeld();
    } else if (CarryingPiece()) {
        // The piece must be dropped before drawing, because LabDrawSolid returns at once while one
        // is carried.
        g_problemObjects.board->Drop();
        AnimToFront(g_lab.viewAnim);
        LabDrawSolid(true);
        UpdateStage(0);
        SetIdlePrompts(true);
    } else if (g_lab.arrowHeld == 0 && g_lab.dragRotating == 0 && g_lab.pressedChoice < 0) {
        LabIdlePrompts();
    } else {
        if (g_lab.arrowHeld != 0 || g_lab.dragRotating != 0) {
            if (g_lab.markerMode != 0) {
                // Puts back what the press saved, before the forced draw below saves again.
                // Otherwise that save would take the stamped marker for the picture beneath it.
                // The steady marker is the one the press stamped.
                RestoreUnderNetMarker(kNetMarkerSteady, g_netMarkerPoint.x, g_netMarkerPoint.y);
            }
            force = true;
            // Both flags must be down before the final LabDrawSolid, which would otherwise still
            // treat the solid as turning and not show the marker animation.
            g_lab.arrowHeld = 0;
            g_lab.dragRotating = 0;
            if (RotationArrows* arrows = LabProblemArrows()) {
                arrows->Release();
            }
        }
        if (g_lab.pressedChoice >= 0) {
            const auto n = static_cast<std::int16_t>(g_lab.pressedChoice);
            // Cleared before the waits and the judging, so one press is answered once and the
            // state is already clear if a new problem comes up.
            g_lab.pressedChoice = -1;
            if (g_lab.pressHighlight != nullptr) {
                PlaySoundId(kSoundAnswer);
                AnimPause(g_lab.pressHighlight, kPressFrameHold);
                AnimWaitDone(g_lab.pressHighlight);
                DisposeAnim(g_lab.pressHighlight);
                WaitForQuietIdling();
            }
            AnswerChoice(static_cast<std::int16_t>(n + 1));
        }
        SetIdlePrompts(true);
    }
    UpdateLabCursor(buttonDown);
    LabDrawSolid(force);
}

void LabDrawSolid(bool force) {
    if (g_lab.pickerOpen != 0 || CarryingPiece() || g_solidRenderer == nullptr || g_faceTextures.empty()) {
        return;
    }
    const bool busy = g_lab.dragRotating != 0 || g_lab.arrowHeld != 0;
    if (busy) {
        // Holds the blink still while the solid turns; the count goes on from here after the
        // release.
        g_lab.viewCounter = kMarkerBusy;
    }
    const bool refresh = g_lab.viewCounter == 0 || g_lab.viewCounter == kMarkerSteadyTicks || force;
    const bool showMarker = refresh && !busy;
    // At count 0 the blink picture 232 goes up, at 12 the steady 230 replaces it, and after 80 the
    // count returns to 0. The calls between these points draw nothing unless the solid turns or
    // force is set.
    const std::int16_t marker = g_lab.viewCounter >= kMarkerSteadyTicks ? kNetMarkerSteady : kNetMarkerBlink;
    // A marker point with either coordinate 0 counts as no marker. The counter then stands still,
    // since it moves only in the marker branch below.
    const bool netPoint = g_lab.markerMode != 0 && g_netMarkerPoint.x != 0 && g_netMarkerPoint.y != 0;
    if (netPoint) {
        if (refresh) {
            SaveUnderNetMarker(marker, g_netMarkerPoint.x, g_netMarkerPoint.y);
            StampNetMarker(marker, g_netMarkerPoint.x, g_netMarkerPoint.y);
        }
        if (showMarker) {
            AnimStop(g_lab.viewAnim);
            AnimToFront(g_lab.viewAnim);
            AnimShowImage(g_lab.viewAnim, marker);
        }
    }
    // The order is save, stamp, redraw, restore: the solid is drawn with the marker on it, and the
    // picture beneath is left unmarked for the next round. Outside marker mode a refresh alone
    // does not redraw.
    if (busy || force || (g_lab.markerMode != 0 && refresh)) {
        g_solidRenderer->Redraw(CurrentSolidMeshes());
    }
    if (netPoint) {
        if (refresh && !busy) {
            RestoreUnderNetMarker(marker, g_netMarkerPoint.x, g_netMarkerPoint.y);
        }
        if (!busy) {
            g_lab.viewCounter = g_lab.viewCounter >= kMarkerCycleEnd ? 0 : g_lab.viewCounter + 1;
        }
    }
}

void LabSettle() {
    WaitTicks(kSettleTicks);
}

void LabBuildLadder() {
    // Assigning frees any ladder built before, so pointers from LabLadder or CurrentProblem are no
    // longer valid after this.
    theLadder = BuildPuzzleLevelTables(theHost);
}

void LabFreeLadder() {
    theLadder.reset();
}

CLevelLadder* LabLadder() {
    // The ladder stays owned here; callers must not delete it.
    return theLadder.get();
}
