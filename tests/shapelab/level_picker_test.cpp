// The lab's level button and picker on the whole program (headless back end, our built resource
// files): the picker opens at the child's level, also from a stored level outside the ladder; a
// level chosen with OK becomes the lab's level and is in the game block after leaving; Cancel
// changes nothing; without the adults' leave the button is not there.
#include "activities/shapelab/level_ladder.h"
#include "activities/shapelab/problem_screen.h"
#include "kit/level_picker.h"
#include "lab_program_fixture.h"
#include "shell/game_block.h"

#include <gtest/gtest.h>

namespace shelltest {
namespace {

// The level button's middle, and the sound it makes (its full id).
constexpr platform::Point kLevelButtonPoint{172, 456};
constexpr std::int32_t kLevelSound = 3527;
// Long enough for a problem to be presented and its kind explained.
constexpr std::uint32_t kExplainedMs = 20000;

class LevelPickerTest : public LabProgramFixture {
protected:
    static GameBlock Stored() { return ReadUserBlock(CBrelApp::GetSettings().Loaded().CurrentUser()); }
    // Starts the program with the lab's stored level, progress remembered and the level button
    // allowed or not, then enters the lab.
    void EnterWithStored(std::int16_t level, std::uint32_t mayChangeLevel) {
        Start();
        EnterAgainWithStored(level, mayChangeLevel);
    }
    // From the hub, as above.
    void EnterAgainWithStored(std::int16_t level, std::uint32_t mayChangeLevel) {
        GameBlock block = Block();
        block.rememberProgress = 1;
        block.ladderAccess = mayChangeLevel;
        block.activities[1].level = level;
        SetBlock(block);
        SaveUserGame();
        GoToLab();
        RunFor(kExplainedMs);
    }
    // Presses the level button; the picker that opened, or null.
    CLevelSliderPopup* OpenPicker() {
        ClearStartedSounds();
        PressAndRelease(kLevelButtonPoint, 50, 500);
        return CLevelSliderPopup::Current();
    }
    // A click at the middle of a level's place on the slide (levels from 0; the last place is
    // the end zone).
    void ClickSlideAt(const CLevelSliderPopup& popup, int level) {
        const Rect16 slide = AnimBoundsRect(popup.Anim(CLevelSliderPopup::kSlide));
        const int x = level < kLabAllMastered ? slide.left + 16 * level + 8 : slide.right - 10;
        PressAndRelease({x, (slide.top + slide.bottom) / 2}, 50, 300);
    }
    void ClickButton(const CLevelSliderPopup& popup, CLevelSliderPopup::Picture button) {
        PressAndRelease(CentreOf(popup.Anim(button)), 50, 500);
    }
};

TEST_F(LevelPickerTest, OpensAtTheChildsLevelAlsoFromALevelOutsideTheLadder) {
    struct Case {
        std::int16_t stored;
        std::int16_t place;
    };
    Start();
    for (const Case c : {Case{0, 0}, Case{9, 9}, Case{24, 24}, Case{-3, 0}, Case{200, 0}}) {
        SCOPED_TRACE("stored level " + std::to_string(c.stored));
        EnterAgainWithStored(c.stored, 1);
        CLevelSliderPopup* popup = OpenPicker();
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(SoundStarted(kLevelSound));
        EXPECT_EQ(g_lab.pickerOpen, 1);
        EXPECT_EQ(popup->Segment(), c.place);
        // The window shows the popup's white panel where the room's wall was.
        EXPECT_EQ(ShownAt(320, 40), StageColour(255));
        ClickButton(*popup, CLevelSliderPopup::kCancel);
        EXPECT_EQ(CLevelSliderPopup::Current(), nullptr);
        EXPECT_EQ(g_lab.pickerOpen, 0);
        PressAndRelease(kLabExit, 50, 2000);
        ASSERT_NE(m_title.CurrentModule(), 3);
    }
}

TEST_F(LevelPickerTest, ALevelChosenWithOkIsTheLabsLevelAndKeptOnLeaving) {
    EnterWithStored(2, 1);
    CLevelSliderPopup* popup = OpenPicker();
    ASSERT_NE(popup, nullptr);
    ClickSlideAt(*popup, 10);
    EXPECT_EQ(popup->Segment(), 10);
    ClickButton(*popup, CLevelSliderPopup::kOk);
    EXPECT_EQ(CLevelSliderPopup::Current(), nullptr);
    EXPECT_EQ(g_lab.level, 10);
    EXPECT_EQ(g_lab.pickerOpen, 0);
    // The ladder deals the first set of level 11 (counted from 1); its problem is presented and
    // explained before the button is pressed again.
    ASSERT_NE(LabLadder(), nullptr);
    EXPECT_EQ(LabLadder()->CurrentSet().Level(), 11);
    RunFor(kExplainedMs);

    // The last place is every level mastered.
    popup = OpenPicker();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Segment(), 10);
    ClickSlideAt(*popup, kLabAllMastered);
    ClickButton(*popup, CLevelSliderPopup::kOk);
    EXPECT_EQ(g_lab.level, kLabAllMastered);
    // Every level mastered: the ladder goes round from level 12.
    EXPECT_TRUE(LabLadder()->IsMastered());
    EXPECT_EQ(LabLadder()->CurrentSet().Level(), 12);
    RunFor(kExplainedMs);

    PressAndRelease(kLabExit, 50, 2000);
    ASSERT_NE(m_title.CurrentModule(), 3);
    EXPECT_EQ(Stored().activities[1].level, kLabAllMastered);
}

TEST_F(LevelPickerTest, CancelKeepsTheLevel) {
    EnterWithStored(4, 1);
    CLevelSliderPopup* popup = OpenPicker();
    ASSERT_NE(popup, nullptr);
    ClickSlideAt(*popup, 12);
    ClickButton(*popup, CLevelSliderPopup::kCancel);
    EXPECT_EQ(g_lab.level, 4);
    PressAndRelease(kLabExit, 50, 2000);
    EXPECT_EQ(Stored().activities[1].level, 4);
}

TEST_F(LevelPickerTest, WithoutLeaveToChangeLevelsTheButtonIsNotThere) {
    EnterWithStored(4, 0);
    EXPECT_EQ(OpenPicker(), nullptr);
    EXPECT_FALSE(SoundStarted(kLevelSound));
    EXPECT_EQ(g_lab.pickerOpen, 0);
}

} // namespace
} // namespace shelltest
