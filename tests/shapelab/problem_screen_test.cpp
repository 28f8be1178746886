// The lab's problem screen and its guide on the whole program (headless back end, our built
// resource files): the greeting, the furniture on the window, the painting screen and back, the
// exit, the level kept in the game block, and the guide's explanation and idle prompts.
#include "activities/shapelab/lab_guide.h"
#include "activities/shapelab/lab_module.h"
#include "activities/shapelab/level_ladder.h"
#include "activities/shapelab/problem_present.h"
#include "activities/shapelab/problem_screen.h"
#include "activities/shapelab/solid_renderer.h"
#include "activities/shapelab/lab_solid.h"
#include "lab_program_fixture.h"
#include "shell/game_block.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

namespace shelltest {
namespace {

// Module 3's sound ids as the program starts them.
constexpr std::int32_t kLetsStart = 3077;
constexpr std::int32_t kToPainting = 3078;
constexpr std::int32_t kKindOneWords = 3056;

class ProblemScreenTest : public LabProgramFixture {
protected:
    static int Count(const std::vector<std::int32_t>& ids, std::int32_t id) {
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
    // The pictures the guide shows while the program runs for ms, also inside the waits of the
    // program's own callbacks.
    std::set<std::int16_t> GuidePicturesFor(std::uint32_t ms) {
        std::set<std::int16_t> shown;
        m_platform->setLookHook([&] { shown.insert(AnimGetImage(g_guide.anim)); });
        RunFor(ms);
        m_platform->setLookHook(nullptr);
        return shown;
    }
};

TEST(LabLevelCheck, StoredLevelsOutsideTheLadderStartAtTheFirstLevel) {
    struct Case {
        std::int32_t stored;
        std::int16_t start;
    };
    for (const Case c : {Case{0, 0}, Case{7, 7}, Case{23, 23}, Case{24, 24}, Case{-1, 0}, Case{-3, 0},
                         Case{25, 0}, Case{200, 0}, Case{-32768, 0}}) {
        EXPECT_EQ(CheckedLabLevel(c.stored), c.start) << c.stored;
    }
}

TEST(LabGuideClips, PraiseAndWrongAnswerClipsComeInTurnAndWrap) {
    g_guide = LabGuide{};
    std::vector<std::int16_t> praise;
    std::vector<std::int16_t> wrong;
    for (int i = 0; i < 14; ++i) {
        praise.push_back(NextPraiseClip());
    }
    for (int i = 0; i < 8; ++i) {
        wrong.push_back(NextWrongClip());
    }
    EXPECT_EQ(praise, (std::vector<std::int16_t>{64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 64, 65}));
    EXPECT_EQ(wrong, (std::vector<std::int16_t>{45, 46, 47, 48, 49, 50, 45, 46}));
}

TEST_F(ProblemScreenTest, GreetsOnEntryPaintsAndComesBackWithoutAnotherGreeting) {
    EnterProblemScreen();
    // The click cut the greeting short, so its last line never started.
    EXPECT_TRUE(SoundStarted(kGreetingHello));
    EXPECT_FALSE(SoundStarted(kLetsStart));
    // The window shows the room and the first problem.
    EXPECT_EQ(LabKind(), 1);
    EXPECT_EQ(ShownAt(600, 300), ShownAt(620, 200)) << "the room's wall is one colour";
    EXPECT_NE(ShownAt(600, 300), ShownAt(180, 120)) << "the 3-D view's window stands out";

    PressAndRelease(kPaintingButton, 50, 300);
    EXPECT_TRUE(SoundStarted(kToPainting));
    PressAndRelease({600, 460}, 50, 300);
    EXPECT_EQ(LabKind(), 0);
    EXPECT_EQ(g_guide.anim, nullptr) << "leaving the problem screen disposes the guide";
    for (int i = 0; i < 3; ++i) {
        PressAndRelease({600, 460}, 50, 300);
    }
    RunFor(1500);

    // Done on the painting screen brings the problem screen back, without the greeting.
    ClearStartedSounds();
    PressAndRelease(kPaintDone, 50, 2000);
    EXPECT_EQ(LabKind(), 1);
    EXPECT_EQ(m_title.CurrentModule(), 3);
    EXPECT_NE(g_guide.anim, nullptr);
    EXPECT_FALSE(SoundStarted(kGreetingHello));
}

// The lab does not run under switch scanning: the door to it leads straight back out, with
// nothing of the lab set up and not a word from the guide.
TEST_F(ProblemScreenTest, UnderSwitchScanningTheLabLeavesAtOnce) {
    Start();
    std::array<std::uint8_t, 284> prefs{};
    CopyPrefsTo(prefs.data());
    prefs[24] = 1;
    CopyPrefsFrom(prefs.data());
    ClearStartedSounds();
    m_title.GoToModule(3);
    RunFor(2500);
    ASSERT_EQ(IsScanning(), 1);
    EXPECT_NE(m_title.CurrentModule(), 3);
    EXPECT_EQ(LabLadder(), nullptr);
    EXPECT_EQ(g_guide.anim, nullptr);
    EXPECT_FALSE(SoundStarted(kGreetingHello));
}

// On the net puzzle the marker on the solid blinks while nothing happens: 232 for 12 steps of
// the module's idle and 230 for 69, round and round.
TEST_F(ProblemScreenTest, TheNetMarkerBlinksWhileTheSolidRests) {
    // Level 5 is the net puzzle.
    EnterWithStored(4, 1);
    RunFor(8000);
    ASSERT_EQ(LabKind(), 7);
    ASSERT_NE(g_lab.viewAnim, nullptr);
    struct Run {
        std::int16_t picture;
        std::uint32_t startMs;
    };
    std::vector<Run> runs;
    m_platform->setLookHook([&] {
        const std::int16_t shown = AnimGetImage(g_lab.viewAnim);
        if (runs.empty() || runs.back().picture != shown) {
            runs.push_back({shown, m_platform->fakeClock().milliseconds()});
        }
    });
    RunFor(20000);
    m_platform->setLookHook(nullptr);
    // Whole blinks only, each with the steady picture after it; the first and last runs are cut
    // by the watch. The guide's fidgets hold the module's idle up now and then, so the shortest
    // of each are compared.
    std::size_t blinks = 0;
    double blink = 1e9;
    double steady = 1e9;
    for (std::size_t i = 1; i + 2 < runs.size(); ++i) {
        if (runs[i].picture != kNetMarkerBlink) {
            continue;
        }
        ++blinks;
        ASSERT_EQ(runs[i + 1].picture, kNetMarkerSteady);
        blink = std::min<double>(blink, runs[i + 1].startMs - runs[i].startMs);
        steady = std::min<double>(steady, runs[i + 2].startMs - runs[i + 1].startMs);
    }
    ASSERT_GE(blinks, 2U);
    EXPECT_NEAR(steady / blink, 69.0 / 12.0, 0.15);
}

TEST_F(ProblemScreenTest, EnteringShowsTheFirstLevelsSolidWithANetBesideIt) {
    EnterProblemScreen();
    RunFor(3000);
    KeepWindow("lab_first_problem");
    ASSERT_NE(LabLadder(), nullptr);
    EXPECT_EQ(LabLadder()->CurrentIndex(), 0);
    const CLabProblem& problem = LabLadder()->CurrentProblem();
    EXPECT_EQ(problem.kind, 1);
    EXPECT_EQ(g_lab.kind, 1);
    // The guide explained the kind and rests.
    EXPECT_TRUE(SoundStarted(kKindOneWords));
    EXPECT_EQ(AnimGetImage(g_guide.anim), kGuideWaiting);
    // The solid, shaded in the problem screen's ramp, in the middle of the 3-D view.
    ASSERT_NE(g_solidRenderer, nullptr);
    const platform::Rgb middle = ShownAt(180, 122);
    bool shaded = false;
    for (int shade = kProblemMinimumShade; shade <= kMaximumShade; ++shade) {
        shaded = shaded || middle == StageColour(static_cast<std::uint8_t>(shade));
    }
    EXPECT_TRUE(shaded) << "the solid is drawn where the view's window is";
    // The net of the candidate the question asks about, at its place beside the solid.
    ASSERT_NE(g_problemObjects.netAnim, nullptr);
    EXPECT_EQ(AnimBoundsRect(g_problemObjects.netAnim).left, 330);
    EXPECT_EQ(AnimBoundsRect(g_problemObjects.netAnim).top, 78);
    EXPECT_NE(g_lab.yesButton, nullptr);
    EXPECT_NE(g_lab.noButton, nullptr);
    EXPECT_NE(g_problemObjects.hintButton, nullptr);
}

TEST_F(ProblemScreenTest, TheExitButtonLeavesAndTheLevelIsKeptWhenProgressIsRemembered) {
    EnterWithStored(5, 1);
    EXPECT_EQ(g_lab.level, 5);
    g_lab.level = 6;
    PressAndRelease(kLabExit, 50, 2000);
    EXPECT_NE(m_title.CurrentModule(), 3);
    EXPECT_EQ(Stored().activities[1].level, 6);
}

TEST_F(ProblemScreenTest, WithProgressForgottenLeavingKeepsTheStoredLevel) {
    EnterWithStored(5, 0);
    g_lab.level = 6;
    PressAndRelease(kLabExit, 50, 2000);
    EXPECT_NE(m_title.CurrentModule(), 3);
    EXPECT_EQ(Stored().activities[1].level, 5);
}

TEST_F(ProblemScreenTest, AStoredLevelOutsideTheLadderStartsAtTheFirstLevel) {
    EnterWithStored(200, 1);
    EXPECT_EQ(g_lab.level, 0);
    PressAndRelease(kLabExit, 50, 2000);
    EXPECT_EQ(Stored().activities[1].level, 0);
    GameBlock block = Block();
    block.activities[1].level = -3;
    SetBlock(block);
    SaveUserGame();
    GoToLab();
    EXPECT_EQ(g_lab.level, 0);
}

TEST_F(ProblemScreenTest, AClickOnTheGuideExplainsAndASecondClickCutsItShort) {
    EnterProblemScreen();
    RunFor(1000);
    ClearStartedSounds();
    const platform::Point guide = CentreOf(g_guide.anim);
    PressAndRelease(guide, 50, 1500);
    EXPECT_TRUE(SoundStarted(kKindOneWords));
    PressAndRelease({600, 300}, 50, 2000);
    EXPECT_EQ(AnimGetImage(g_guide.anim), kGuideWaiting) << "the guide rests after the explanation";
}

TEST_F(ProblemScreenTest, LeftAloneTheGuideFidgetsThenPrompts) {
    EnterProblemScreen();
    // A fidget within five seconds: the in-between pose, back to waiting.
    const std::set<std::int16_t> early = GuidePicturesFor(6000);
    EXPECT_TRUE(early.contains(kGuideInBetween));
    EXPECT_TRUE(early.contains(kGuideWaiting));
    EXPECT_FALSE(early.contains(kGuideExplainFirst)) << "no prompt before fifteen seconds";
    // The first prompt within twenty seconds of the screen opening: the first gesture.
    const std::set<std::int16_t> later = GuidePicturesFor(15000);
    EXPECT_TRUE(later.contains(kGuideExplainFirst));
}

} // namespace
} // namespace shelltest
