// The level picker of the number line's one-player game through the whole program on the
// headless back end: the choose button opens it over the game, a level chosen on its slide and
// taken with OK becomes the ladder's level, its problem is shown and the user's game block
// holds it; Cancel changes nothing.
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line_activity.h"
#include "engine/game_calls.h"
#include "kit/level_picker.h"
#include "play_screen.h"
#include "shell/program_fixture.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace {

class LevelPickerPlayTest : public shelltest::ProgramFixture {
protected:
    // Signs in with progress remembered and levels the child may change, then enters the number
    // line, which opens on the one-player game.
    void EnterNumberLine() {
        Start();
        std::int16_t length = 0;
        std::uint8_t* block = GetGameBlockPtr(&length);
        ASSERT_GE(length, 20);
        block[kRememberProgress] = 1;
        block[kMayChangeLevels] = 1;
        SaveUserGame();
        m_title.GoToModule(2);
        RunFor(4000);
        ASSERT_EQ(m_title.CurrentModule(), 2);
        ASSERT_EQ(CurrentGameMode(), kOnePlayer);
        ASSERT_TRUE(g_activity->ChooseButton().IsShown());
    }
    void ClickOnAnim(CZebAnim* anim, std::int16_t dx = -1) {
        ASSERT_NE(anim, nullptr);
        std::int16_t width = 0;
        std::int16_t height = 0;
        SpriteGetSize(AnimGetImage(anim), &width, &height);
        const std::int16_t x = AnimGetX(anim);
        const std::int16_t y = AnimGetY(anim);
        PressAndRelease({dx < 0 ? x + width / 2 : x + dx, y + height / 2}, 100, 1000);
    }
    void OpenPicker() {
        Rect16 rect;
        g_activity->ChooseButton().GetStageRect(&rect);
        PressAndRelease({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2}, 100, 2000);
        ASSERT_NE(CLevelSliderPopup::Current(), nullptr);
    }
    // The slide's segment of a level (from 1), clicked in its middle.
    void ChooseLevel(std::int16_t level) {
        CLevelSliderPopup* picker = CLevelSliderPopup::Current();
        CZebAnim* slide = picker->Anim(CLevelSliderPopup::kSlide);
        const std::int16_t left = AnimGetX(slide);
        std::int16_t dx = 0;
        while (picker->SegmentAt(static_cast<std::int16_t>(left + dx)) < level - 1) {
            ++dx;
        }
        ClickOnAnim(slide, static_cast<std::int16_t>(dx + 4));
        ASSERT_EQ(picker->Segment(), level - 1);
    }
    static std::int16_t StoredLevel() {
        std::int16_t length = 0;
        const std::uint8_t* block = GetGameBlockPtr(&length);
        std::int16_t stored = 0;
        std::memcpy(&stored, block + kStoredLevel, sizeof stored);
        return stored;
    }

    static constexpr int kRememberProgress = 0;
    static constexpr int kMayChangeLevels = 8;
    static constexpr int kStoredLevel = 16;
};

TEST_F(LevelPickerPlayTest, TheChosenLevelIsPlayedAndStored) {
    EnterNumberLine();
    ASSERT_EQ(g_activity->Ladder().Level(), 1);
    OpenPicker();
    numberline_test::PlayScreen(m_platform->frames()).Keep("level_picker");
    EXPECT_EQ(CLevelSliderPopup::Current()->Segment(), 0);
    ChooseLevel(5);
    ClickOnAnim(CLevelSliderPopup::Current()->Anim(CLevelSliderPopup::kOk));
    RunFor(4000);
    EXPECT_EQ(CLevelSliderPopup::Current(), nullptr);
    EXPECT_EQ(g_activity->Ladder().Level(), 5);
    EXPECT_EQ(StoredLevel(), 4);
    const CProblemLadder& ladder = g_activity->Ladder();
    bool inRun = false;
    for (std::int32_t k = ladder.RunStart(); k <= ladder.RunEnd(); ++k) {
        inRun = inRun || ladder.Problems()[k].problemId == g_activity->ProblemId();
    }
    EXPECT_TRUE(inRun) << "problem " << g_activity->ProblemId();
    EXPECT_EQ(g_activity->ChooseButton().State(), kButtonNormal);
    numberline_test::PlayScreen(m_platform->frames()).Keep("level_5");
}

TEST_F(LevelPickerPlayTest, CancelKeepsTheLevel) {
    EnterNumberLine();
    const std::int16_t problem = g_activity->ProblemId();
    OpenPicker();
    ChooseLevel(7);
    ClickOnAnim(CLevelSliderPopup::Current()->Anim(CLevelSliderPopup::kCancel));
    RunFor(2000);
    EXPECT_EQ(CLevelSliderPopup::Current(), nullptr);
    EXPECT_EQ(g_activity->Ladder().Level(), 1);
    EXPECT_EQ(g_activity->ProblemId(), problem);
    EXPECT_EQ(StoredLevel(), 0);
    EXPECT_EQ(g_activity->ChooseButton().State(), kButtonNormal);
}

} // namespace
