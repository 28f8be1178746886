// A child answers the lab's problems on the whole program (headless back end, our built resource
// files), with the mouse as a person uses it: YES and NO, the four choices, the net puzzle's
// pieces dragged onto the net and its check; the guide's praise and wrong-answer lines, the
// ladder climbing to the next level and the level kept in the game block.
#include "activities/shapelab/face_markers.h"
#include "activities/shapelab/lab_guide.h"
#include "activities/shapelab/lab_solid.h"
#include "activities/shapelab/level_ladder.h"
#include "activities/shapelab/net_puzzle.h"
#include "activities/shapelab/problem_present.h"
#include "activities/shapelab/problem_screen.h"
#include "activities/shapelab/solid_renderer.h"
#include "lab_program_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shelltest {
namespace {

// Module 3's clips as the program starts them.
constexpr std::int32_t kFirstWrongSound = 3045;
constexpr std::int32_t kLastWrongSound = 3050;
constexpr std::int32_t kOneFaceWrongSound = 3044;
constexpr std::int32_t kOneFaceWrongCountSound = 3035;
constexpr std::int32_t kSixFacesWrongSound = 3041;
constexpr std::int32_t kLookAtTheMarkedFaces = 3043;
// The colour of a plain net's faces on the problem screen.
constexpr std::uint8_t kBlankFace = 229;
// The net puzzle's empty net lies this far right of where net space puts it.
constexpr std::int32_t kThumbnailShift = 195;
constexpr std::int16_t kCubeNetLeft = 281;
constexpr std::int16_t kCubeNetTop = 61;

class LabProblemsPlayTest : public LabProgramFixture {
protected:
    static CLabProblem& Problem() { return LabLadder()->CurrentProblem(); }

    // Runs the program until the guide rests after whatever it was saying (at most maxMs).
    void UntilTheGuideRests(std::uint32_t maxMs = 30000) {
        for (std::uint32_t waited = 0; waited < maxMs; waited += 100) {
            if (AnimGetImage(g_guide.anim) == kGuideWaiting) {
                return;
            }
            RunFor(100);
        }
        ADD_FAILURE() << "the guide never came to rest";
    }
    // A click on a button of the problem screen, then the program runs until the guide rests.
    void Click(CZebAnim* button) {
        ASSERT_NE(button, nullptr);
        ClearStartedSounds();
        PressAndRelease(CentreOf(button), 50, 300);
        UntilTheGuideRests();
    }
    // YES or NO on a kind 1 to 4 problem, right or wrong.
    void AnswerYesNo(bool right) {
        const bool yesIsRight = Problem().answer == 0;
        Click(yesIsRight == right ? g_lab.yesButton : g_lab.noButton);
    }
    bool AWrongAnswerLineStarted() const {
        const auto ids = SoundIds();
        return std::any_of(ids.begin(), ids.end(),
                           [](std::int32_t id) { return id >= kFirstWrongSound && id <= kLastWrongSound; });
    }
    // A press on an answer region of kinds 5 and 6, released where it was pressed.
    void PressChoice(std::size_t position) {
        const LabRect& region = g_lab.answerRegions.at(position);
        ClearStartedSounds();
        PressAndRelease({(region.left + region.right) / 2, (region.top + region.bottom) / 2}, 50, 300);
        UntilTheGuideRests();
    }
    // Drags tray piece i onto face f of the net puzzle's empty net: the piece hangs centred on
    // the pointer, and lands on the face under its lower-left part.
    void DragPieceOntoFace(std::size_t piece, std::size_t face) {
        CZebAnim* trayPiece = g_problemObjects.board->TrayAnim(piece);
        ASSERT_NE(trayPiece, nullptr);
        const Rect16 tray = AnimBoundsRect(trayPiece);
        const std::int32_t halfWidth = (tray.right - tray.left) >> 1;
        const std::int32_t halfHeight = (tray.bottom - tray.top) >> 1;
        const FaceBox& box = g_faceTextures.at(face).Box();
        const platform::Point target{(box.left + box.right) / 2 + kThumbnailShift + halfWidth,
                                     485 - (box.bottom + box.top) / 2 - halfHeight};
        const platform::Point start = CentreOf(tray);
        DragThrough({start, {start.x, start.y + 40}, target, target});
    }
};

// What the first problem of a level puts on the window, for each kind.
TEST_F(LabProblemsPlayTest, EachKindShowsItsSolidPicturesAndButtonsInTheirPlaces) {
    struct Case {
        std::int16_t level;
        std::int16_t kind;
        bool solid;
        Rect16 view;
        std::optional<platform::Point> net;
        bool object;
        bool choices;
    };
    const Case cases[] = {
        {0, 1, true, {80, 22, 280, 222}, platform::Point{330, 78}, false, false},
        {1, 4, true, {342, 96, 542, 296}, std::nullopt, true, false},
        {2, 2, true, {342, 96, 542, 296}, platform::Point{65, 30}, false, false},
        {3, 3, false, {}, platform::Point{330, 78}, true, false},
        {9, 6, false, {}, platform::Point{65, 30}, false, true},
        {11, 5, true, {80, 22, 280, 222}, std::nullopt, false, true},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        StoreLabLevel(c.level, 1);
        GoToLab();
        UntilTheGuideRests();
        ASSERT_EQ(Problem().kind, c.kind);
        KeepWindow("lab_kind" + std::to_string(c.kind) + "_first");
        ASSERT_EQ(g_solidRenderer != nullptr, c.solid);
        if (c.solid) {
            const Rect16& view = g_solidRenderer->Viewport();
            EXPECT_EQ((std::array<std::int16_t, 4>{view.left, view.top, view.right, view.bottom}),
                      (std::array<std::int16_t, 4>{c.view.left, c.view.top, c.view.right, c.view.bottom}));
        }
        ASSERT_EQ(g_problemObjects.netAnim != nullptr, c.net.has_value());
        if (c.net) {
            const Rect16 net = AnimBoundsRect(g_problemObjects.netAnim);
            EXPECT_EQ(net.left, c.net->x);
            EXPECT_EQ(net.top, c.net->y);
            EXPECT_EQ(net.right - net.left, 230) << "nets beside a solid are shown 230 x 260";
            if (Problem().picture.at(0) == 0) {
                // A plain net: its faces blank in the problem screen's colour.
                bool blankFace = false;
                for (std::int32_t y = net.top; y < net.bottom && !blankFace; y += 2) {
                    for (std::int32_t x = net.left; x < net.right && !blankFace; x += 2) {
                        blankFace = ShownAt(x, y) == StageColour(kBlankFace);
                    }
                }
                EXPECT_TRUE(blankFace) << "the window shows the plain net";
            }
        }
        ASSERT_EQ(g_problemObjects.objectAnim != nullptr, c.object);
        if (c.object) {
            EXPECT_EQ(AnimBoundsRect(g_problemObjects.objectAnim).left, 80);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(g_problemObjects.choiceAnims.at(i) != nullptr, c.choices);
            EXPECT_EQ(g_problemObjects.answerButtons.at(i) != nullptr, c.choices);
        }
        EXPECT_EQ(g_lab.yesButton != nullptr, !c.choices) << "YES and NO for kinds 1 to 4";
        PressAndRelease(kLabExit, 50, 2000);
        ASSERT_NE(m_title.CurrentModule(), 3);
    }
}

TEST_F(LabProblemsPlayTest, FourFirstTryRightAnswersReachLevelTwoWhichTheGameBlockKeeps) {
    EnterWithStored(0, 1);
    UntilTheGuideRests();
    ASSERT_EQ(Problem().kind, 1);
    KeepWindow("lab_kind1");

    // A wrong answer: a wrong-answer line, the same problem stays and nothing counts.
    const CLabProblem* first = &Problem();
    AnswerYesNo(false);
    EXPECT_TRUE(AWrongAnswerLineStarted());
    EXPECT_EQ(&Problem(), first);
    EXPECT_EQ(g_lab.misses, 1);
    // Right after the miss: the next problem comes, still nothing counted.
    AnswerYesNo(true);
    EXPECT_FALSE(AWrongAnswerLineStarted());
    EXPECT_EQ(LabLadder()->Counted(), 0);
    EXPECT_EQ(g_lab.misses, 0);

    // Two first-try rights finish each of level 1's two sets.
    for (int i = 0; i < 4; ++i) {
        AnswerYesNo(true);
    }
    EXPECT_EQ(LabLadder()->CurrentIndex(), 2);
    EXPECT_EQ(g_lab.level, 1);
    EXPECT_EQ(Problem().kind, 4) << "level 2 asks which object has the solid's shape";
    KeepWindow("lab_kind4");

    PressAndRelease(kLabExit, 50, 2000);
    EXPECT_NE(m_title.CurrentModule(), 3);
    EXPECT_EQ(Stored().activities[1].level, 1);
}

TEST_F(LabProblemsPlayTest, OnFourChoicesTheSecondMissTakesTheWrongChoiceAway) {
    // Level 12 asks which picture is the solid's net.
    EnterWithStored(11, 1);
    UntilTheGuideRests();
    ASSERT_EQ(Problem().kind, 5);
    KeepWindow("lab_kind5");
    const auto right = static_cast<std::size_t>(Problem().answer);
    const std::size_t wrongA = (right + 1) % 4;
    const std::size_t wrongB = (right + 2) % 4;

    PressChoice(wrongA);
    EXPECT_TRUE(AWrongAnswerLineStarted());
    EXPECT_TRUE(g_lab.answerRegions.at(wrongA).Present()) << "the first miss keeps the choice";
    EXPECT_NE(g_problemObjects.answerButtons.at(wrongA), nullptr);

    PressChoice(wrongB);
    EXPECT_TRUE(AWrongAnswerLineStarted());
    EXPECT_FALSE(g_lab.answerRegions.at(wrongB).Present()) << "the second miss takes it away";
    EXPECT_EQ(g_problemObjects.answerButtons.at(wrongB), nullptr);
    EXPECT_EQ(g_problemObjects.choiceAnims.at(wrongB), nullptr);
    EXPECT_TRUE(g_lab.answerRegions.at(wrongA).Present());

    // The hint marks the choices still there, each by its own column's faces.
    const std::array<std::int16_t, 4> before = g_problemObjects.choicePictures;
    Click(g_problemObjects.hintButton);
    EXPECT_TRUE(SoundStarted(kLookAtTheMarkedFaces));
    EXPECT_EQ(g_problemObjects.choiceAnims.at(wrongB), nullptr) << "a choice taken away stays away";
    for (std::size_t position = 0; position < 4; ++position) {
        const auto column = static_cast<std::size_t>(Problem().choiceColumn.at(position));
        if (position != wrongB && Problem().hintFaceA.at(column) >= 0) {
            EXPECT_NE(g_problemObjects.choicePictures.at(position), before.at(position)) << position;
        }
    }
    KeepWindow("lab_kind5_hint");

    // The right choice's button moves the ladder on to another problem of the set.
    const CLabProblem* missed = &Problem();
    Click(g_problemObjects.answerButtons.at(right));
    EXPECT_NE(&Problem(), missed);
    EXPECT_EQ(g_lab.misses, 0);
    for (const LabRect& region : g_lab.answerRegions) {
        EXPECT_TRUE(region.Present()) << "a new problem offers all four choices";
    }
}

TEST_F(LabProblemsPlayTest, TheNetPuzzleMarksOneWrongFaceThenTakesTheRightPieces) {
    // Level 5 is the net puzzle.
    EnterWithStored(4, 1);
    UntilTheGuideRests();
    ASSERT_EQ(Problem().kind, 7);
    ASSERT_NE(g_problemObjects.board, nullptr);
    const FacePieces expected = Problem().expected;
    const std::size_t faces = Problem().solidType[0] == 1 ? 6 : 4;

    // Every face gets its piece but face 0, which gets a piece it does not want.
    std::size_t stranger = 0;
    while (std::find(expected.begin(), expected.end(), static_cast<std::int16_t>(stranger)) != expected.end()) {
        ++stranger;
    }
    DragPieceOntoFace(stranger, 0);
    for (std::size_t f = 1; f < faces; ++f) {
        DragPieceOntoFace(static_cast<std::size_t>(expected.at(f)), f);
    }
    for (std::size_t f = 1; f < faces; ++f) {
        EXPECT_EQ(Problem().placed.at(f), expected.at(f)) << "face " << f;
    }
    EXPECT_EQ(Problem().placed.at(0), static_cast<std::int16_t>(stranger));
    KeepWindow("lab_kind7_placed");

    Click(g_problemObjects.checkButton);
    EXPECT_EQ(g_lab.misses, 1);
    EXPECT_TRUE(SoundStarted(kOneFaceWrongSound));
    EXPECT_TRUE(SoundStarted(kOneFaceWrongCountSound));
    if (Problem().solidType[0] == 1) {
        // The wrong face's frame shows on the net, beside the piece lying on it.
        const FaceMarkSpot spot = CubeNetMarkSpots()[0];
        EXPECT_EQ(ShownAt(kCubeNetLeft + spot.x + 1, kCubeNetTop + spot.y + 1), StageColour(kFaceMarkerColour));
    }
    KeepWindow("lab_kind7_checked");

    // The right piece on face 0 and Check again: right, and the ladder moves on.
    const CLabProblem* solved = &Problem();
    DragPieceOntoFace(static_cast<std::size_t>(expected.at(0)), 0);
    Click(g_problemObjects.checkButton);
    EXPECT_NE(&Problem(), solved);
    EXPECT_FALSE(AWrongAnswerLineStarted());
}

TEST_F(LabProblemsPlayTest, DraggingInTheViewTurnsTheSolidOnTheWindow) {
    EnterWithStored(0, 1);
    UntilTheGuideRests();
    const Vector3f before = g_viewTransform.viewDirection;
    std::vector<platform::Rgb> shownBefore;
    for (std::int32_t x = 100; x < 260; x += 8) {
        shownBefore.push_back(ShownAt(x, 122));
    }
    DragThrough({{150, 120}, {170, 130}, {200, 140}, {220, 150}});
    EXPECT_EQ(g_lab.dragRotating, 0) << "the release ends the drag";
    EXPECT_NE(g_viewTransform.viewDirection.x, before.x);
    std::vector<platform::Rgb> shownAfter;
    for (std::int32_t x = 100; x < 260; x += 8) {
        shownAfter.push_back(ShownAt(x, 122));
    }
    EXPECT_NE(shownAfter, shownBefore) << "the window shows the turned solid";
}

TEST_F(LabProblemsPlayTest, UndoAndRedoAlternateAndClearTakesEveryPieceOff) {
    EnterWithStored(4, 1);
    UntilTheGuideRests();
    ASSERT_EQ(Problem().kind, 7);
    DragPieceOntoFace(0, 0);
    DragPieceOntoFace(1, 0);
    DragPieceOntoFace(2, 1);
    ASSERT_EQ(Problem().placed.at(0), 1) << "a second piece replaces the first";
    ASSERT_EQ(Problem().placed.at(1), 2);

    // Undo goes back to before the last piece, and pressing again redoes it.
    Click(g_problemObjects.undoButton);
    EXPECT_EQ(Problem().placed.at(0), 1);
    EXPECT_EQ(Problem().placed.at(1), -1);
    EXPECT_EQ(AnimGetImage(g_problemObjects.undoButton), kRedoButton);
    EXPECT_EQ(g_problemObjects.board->PlacedAnim(1), nullptr);
    Click(g_problemObjects.undoButton);
    EXPECT_EQ(Problem().placed.at(1), 2);
    EXPECT_EQ(AnimGetImage(g_problemObjects.undoButton), kUndoButton);
    EXPECT_NE(g_problemObjects.board->PlacedAnim(1), nullptr);

    Click(g_problemObjects.clearButton);
    for (const std::int16_t piece : Problem().placed) {
        EXPECT_EQ(piece, -1);
    }
    EXPECT_EQ(g_problemObjects.board->PlacedAnim(0), nullptr);
}

TEST_F(LabProblemsPlayTest, TheHintButtonSpeaksTheProblemsHintOrMarksTheSolidsFaces) {
    EnterWithStored(0, 1);
    UntilTheGuideRests();
    ASSERT_EQ(Problem().hintType, kSpokenHint);
    Click(g_problemObjects.hintButton);
    EXPECT_TRUE(SoundStarted(3000 + Problem().hintClip));
    PressAndRelease(kLabExit, 50, 2000);

    // Level 9 marks two faces of the cube on the screen.
    StoreLabLevel(8, 1);
    GoToLab();
    UntilTheGuideRests();
    const CLabProblem& problem = Problem();
    ASSERT_EQ(problem.kind, 1);
    ASSERT_EQ(problem.hintType, kMarkedHint);
    Click(g_problemObjects.hintButton);
    EXPECT_TRUE(SoundStarted(kLookAtTheMarkedFaces));
    for (std::size_t face = 0; face < g_faceTextures.size(); ++face) {
        const auto& pixels = g_faceTextures.at(face).Pixels();
        const bool marked = std::find(pixels.begin(), pixels.end(), kFaceMarkerColour) != pixels.end();
        const bool asked = static_cast<std::int16_t>(face) == problem.hintFaceA[0] ||
                           static_cast<std::int16_t>(face) == problem.hintFaceB[0];
        EXPECT_EQ(marked, asked) << "face " << face;
    }
    KeepWindow("lab_marked_hint");
}

TEST_F(LabProblemsPlayTest, CheckingAnEmptyCubeNetFramesAllSixFacesTwoAtATime) {
    // Level 5 opens on cube puzzles.
    EnterWithStored(4, 1);
    UntilTheGuideRests();
    ASSERT_EQ(Problem().kind, 7);
    ASSERT_EQ(Problem().solidType[0], 1);

    Click(g_problemObjects.checkButton);
    EXPECT_EQ(g_lab.misses, 6);
    EXPECT_TRUE(SoundStarted(kSixFacesWrongSound));
    for (const FaceMarkSpot& spot : CubeNetMarkSpots()) {
        EXPECT_EQ(ShownAt(kCubeNetLeft + spot.x + 1, kCubeNetTop + spot.y + 1), StageColour(kFaceMarkerColour))
            << spot.x << "," << spot.y;
    }
}

} // namespace
} // namespace shelltest
