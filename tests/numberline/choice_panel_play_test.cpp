// The choice panel played through the whole program on the built module files: the choose
// button opens it over free play, and what the child picks there starts free play again.
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_entry_panel.h"
#include "activities/numberline/number_line.h"
#include "activities/numberline/number_line_activity.h"
#include "activities/numberline/number_line_controls.h"
#include "activities/numberline/overlay_panels.h"
#include "frame_file.h"
#include "shell/program_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class ChoicePanelPlayTest : public shelltest::ProgramFixture {
protected:
    void EnterNumberLine() {
        Start();
        m_title.GoToModule(2);
        RunFor(4000);
        ASSERT_EQ(m_title.CurrentModule(), 2);
        ASSERT_NE(g_activity, nullptr);
        // The module opens on the one-player game; these tests play free play, started as its
        // button starts it.
        g_activity->StartRound(&CNumberLineActivity::kFreePlayLayout, kGoToMode, kWholeNumbers);
        RunFor(1000);
    }
    // A click in the middle of an actor's picture.
    void ClickOn(const CSpriteActor& actor) {
        Rect16 rect;
        actor.GetStageRect(&rect);
        ASSERT_LT(rect.left, rect.right);
        PressAndRelease({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }
    // The whole stage drawn again, kept as a picture to look at.
    void KeepStage(const std::string& name) {
        const Rect16 all(0, 0, 640, 480);
        InvalidateRect16(&all);
        UpdateStage(0);
        numberline_test::KeepFrameFile(m_platform->frames().back(), name);
    }
    CChoicePanel* Panel() { return dynamic_cast<CChoicePanel*>(g_activity->Popup()); }
};

TEST_F(ChoicePanelPlayTest, HopsOnTheLineOfFractionsArePickedByClicks) {
    EnterNumberLine();
    ClickOn(g_activity->ChooseButton());
    ASSERT_NE(Panel(), nullptr);
    EXPECT_EQ(Panel()->LineButton(3).State(), kButtonPressed) << "free play's line";
    ClickOn(Panel()->ModeButton(2));
    ClickOn(Panel()->LineButton(1));
    KeepStage("choice_panel");
    ClickOn(Panel()->OkButton());
    RunFor(2000);
    EXPECT_EQ(g_activity->Popup(), nullptr);
    EXPECT_EQ(g_activity->ModeIndex(), 3);
    EXPECT_EQ(g_numberLine->NumberStyle(), kFractions);
    EXPECT_EQ(g_numberLine->ScaleIndex(), 0);
    EXPECT_EQ(g_activity->ChooseButton().State(), kButtonNormal);
    KeepStage("hops_of_fractions");
}

// Free play has one player: its button closes the second player's shutter and takes the turn
// tags away.
TEST_F(ChoicePanelPlayTest, FreePlayClosesTheSecondPlayersShutter) {
    EnterNumberLine();
    g_activity->StartTwoPlayers();
    g_controls->OpenShutter();
    g_controls->SetPlayer(0);
    ASSERT_TRUE(g_controls->PlayerTag(0).IsShown());
    ClickOn(g_activity->FreePlayButton());
    RunFor(3000);
    EXPECT_EQ(CurrentGameMode(), kFreePlay);
    EXPECT_EQ(g_controls->Shutter().GetImage(), 134);
    EXPECT_FALSE(g_controls->PlayerTag(0).IsShown());
    EXPECT_FALSE(g_controls->PlayerTag(1).IsShown());
}

TEST_F(ChoicePanelPlayTest, CancelAndEnterEndThePanel) {
    EnterNumberLine();
    ClickOn(g_activity->ChooseButton());
    ASSERT_NE(Panel(), nullptr);
    ClickOn(Panel()->ModeButton(2));
    ClickOn(Panel()->CancelButton());
    RunFor(1000);
    EXPECT_EQ(g_activity->Popup(), nullptr);
    EXPECT_EQ(g_activity->ModeIndex(), 0) << "nothing changes";
    EXPECT_EQ(g_numberLine->ScaleIndex(), 2);

    ClickOn(g_activity->ChooseButton());
    ASSERT_NE(Panel(), nullptr);
    ClickOn(Panel()->LineButton(4));
    m_platform->pressKey(platform::VK_RETURN);
    RunFor(2000);
    EXPECT_EQ(g_activity->Popup(), nullptr);
    EXPECT_EQ(g_numberLine->ScaleIndex(), 3);
}

// The minus button turns adding into subtracting within the same problem: the operator
// behind its flap changes and the rows keep what the child typed.
TEST_F(ChoicePanelPlayTest, MinusTurnsAddingIntoSubtractingKeepingTheRows) {
    EnterNumberLine();
    ClickOn(g_activity->ChooseButton());
    ASSERT_NE(Panel(), nullptr);
    ClickOn(Panel()->ModeButton(1));
    ClickOn(Panel()->OkButton());
    RunFor(3000);
    ASSERT_EQ(g_activity->ModeIndex(), 1);
    ASSERT_TRUE(g_controls->PlusButton().IsShown());
    EXPECT_EQ(g_controls->OperatorSign().GetImage(), 106);
    m_platform->pressKey('3');
    RunFor(500);
    const std::string typed = g_entryPanel->FieldText(1, kWholeField);
    ASSERT_EQ(typed, "3");
    const std::string start = g_entryPanel->FieldText(0, kWholeField);

    ClickOn(g_controls->MinusButton());
    RunFor(1000);
    KeepStage("subtracting");
    EXPECT_EQ(g_activity->ModeIndex(), 2);
    EXPECT_EQ(g_controls->OperatorSign().GetImage(), 109);
    EXPECT_EQ(g_controls->MinusButton().State(), kButtonPressed);
    EXPECT_EQ(g_controls->PlusButton().State(), kButtonNormal);
    EXPECT_FALSE(g_controls->FlapClosed(0));
    EXPECT_EQ(g_entryPanel->FieldText(1, kWholeField), typed);
    EXPECT_EQ(g_entryPanel->FieldText(0, kWholeField), start);

    ClickOn(g_controls->PlusButton());
    RunFor(1000);
    EXPECT_EQ(g_activity->ModeIndex(), 1);
    EXPECT_EQ(g_controls->OperatorSign().GetImage(), 106);
}

// The panels of the games open over the running module as its popup; Enter ends each.
TEST_F(ChoicePanelPlayTest, TheGamesPanelsShowOverTheDimmedStage) {
    EnterNumberLine();
    static std::int16_t ended = 0;
    ended = 0;
    g_activity->SetPopup(OpenTwinChoicePanel([](std::int16_t ok, const TwinChoiceValues*) {
        ended = ok;
        g_activity->ClosePopup();
    }));
    RunFor(500);
    KeepStage("twin_choice_panel");
    m_platform->pressKey(platform::VK_RETURN);
    RunFor(500);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(g_activity->Popup(), nullptr);

    ended = 0;
    g_activity->SetPopup(
        OpenTwoPlayerScorePanel({12, 3, 5, 2.4}, {7, 2, 0, 0.0}, [](std::int16_t ok) {
            ended = ok;
            g_activity->ClosePopup();
        }));
    RunFor(500);
    KeepStage("score_panel");
    m_platform->pressKey(platform::VK_RETURN);
    RunFor(500);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(g_activity->Popup(), nullptr);
}

} // namespace
