#include "activities/shapelab/problem_screen.h"

#include "activities/shapelab/lab_guide.h"
#include "activities/shapelab/paint_screen.h"
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/wait_ticks.h"
#include "kit/game_block.h"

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
constexpr std::int16_t kSoundLevel = 527;
constexpr std::int16_t kNoPicture = 2;

void Dispose(CZebAnim*& anim) {
    if (anim != nullptr) {
        AnimDispose(anim);
        anim = nullptr;
    }
}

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
    Dispose(pointer);
    GuidePose(kGuideStanding, true);
}

// Until the ladder deals problems the screen opens on its furniture alone.
void PresentLevel(std::int16_t) {}

// Runs the engine's press feedback on a button; whether the child let go on it.
bool Pressed(CZebAnim* anim, std::int16_t up) {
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
    return stored >= 0 && stored <= kLabAllMastered ? static_cast<std::int16_t>(stored) : 0;
}

void LabReadGameBlock() {
    LoadUserGame();
    std::int16_t length = 0;
    const std::uint8_t* bytes = GetGameBlockPtr(&length);
    if (bytes == nullptr || length < static_cast<std::int16_t>(GameBlock::kSize)) {
        g_lab.level = 0;
        g_lab.mayChangeLevel = 0;
        return;
    }
    const GameBlock block = GameBlock::FromBytes(bytes);
    g_lab.level = CheckedLabLevel(block.activities[kLabPair].level);
    g_lab.mayChangeLevel = static_cast<std::int16_t>(block.ladderAccess & 0xFFFFu);
}

void LabMakeFurniture() {
    MakeIfMissing(g_lab.answerPanel, 144, 316, kAnswerPanelClosed);
    MakeIfMissing(g_lab.lowerPanel, 328, 361, kLowerPanelOpen);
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
    UpdateStage(0);
    if (g_lab.firstVisit != 0) {
        g_lab.firstVisit = 0;
        Greet();
    }
    LabLevelChosen(1, g_lab.level);
    g_lab.cursorsOn = 1;
    SetIdlePrompts(true);
}

void LabLeaveProblems() {
    std::int16_t length = 0;
    std::uint8_t* bytes = GetGameBlockPtr(&length);
    if (bytes != nullptr && length >= static_cast<std::int16_t>(GameBlock::kSize)) {
        GameBlock block = GameBlock::FromBytes(bytes);
        if (block.rememberProgress != 0) {
            block.activities[kLabPair].level = g_lab.level;
            block.ToBytes(bytes);
            SaveUserGame();
        }
    }
    SetIdlePrompts(false);
    SetCustomCursors(0, 0);
    g_lab.cursorShown = 0;
    Dispose(g_lab.pressHighlight);
    Dispose(g_guide.anim);
    Dispose(g_lab.exitButton);
    Dispose(g_lab.paintButton);
    Dispose(g_lab.paintBase);
    Dispose(g_lab.levelButton);
    Dispose(g_lab.answerPanel);
    Dispose(g_lab.lowerPanel);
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
    g_lab.pickerOpen = 0;
    if (ok != 0) {
        g_lab.level = CheckedLabLevel(chosen);
        PresentLevel(g_lab.level);
    }
    SetIdlePrompts(true);
}

std::int16_t LabProblemClick(CZebAnim* anim, std::int16_t picture) {
    if (anim == g_guide.anim) {
        SetIdlePrompts(false);
        GuideExplainKind();
        SetIdlePrompts(true);
        return 0;
    }
    if (picture != kLabExitButton && picture != kPaintButton) {
        return 0;
    }
    SetIdlePrompts(false);
    if (!Pressed(anim, picture)) {
        SetIdlePrompts(true);
        return 0;
    }
    if (picture == kLabExitButton) {
        return ClickExit(anim);
    }
    return ClickPainting();
}

void LabProblemMouseDown() {}

void LabProblemIdle() {
    if (IsMouseDown() == 0 && g_lab.arrowHeld == 0 && g_lab.dragRotating == 0 && g_lab.pressedChoice < 0) {
        LabIdlePrompts();
    }
}
