// The number line's games through the whole program on the headless back end: the module
// opening on the one-player game, the buttons, title and score covers of each game, the level
// read from the user's game block (a place the ladder does not hold starts at its first level),
// and a problem of that level shown on the line with its targets.
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line.h"
#include "activities/numberline/number_line_activity.h"
#include "activities/numberline/piece.h"
#include "activities/numberline/target_pool.h"
#include "engine/game_calls.h"
#include "activities/numberline/number_line_controls.h"
#include "activities/numberline/overlay_panels.h"
#include "activities/numberline/round_scoreboard.h"
#include "activities/numberline/target_marker.h"
#include "kit/text_label.h"
#include "play_screen.h"
#include "shell/brel_app.h"
#include "shell/game_block.h"
#include "shell/program_fixture.h"

#include <array>
#include <functional>
#include <set>
#include <string>

#include <cstring>
#include <gtest/gtest.h>

namespace {

class OnePlayerPlayTest : public shelltest::ProgramFixture {
protected:
    void EnterNumberLine() {
        Start();
        m_title.GoToModule(2);
        RunFor(4000);
        ASSERT_EQ(m_title.CurrentModule(), 2);
        ASSERT_NE(g_activity, nullptr);
    }
    // A click in the middle of an actor's picture.
    void ClickOn(const CSpriteActor& actor) {
        Rect16 rect;
        actor.GetStageRect(&rect);
        ASSERT_LT(rect.left, rect.right);
        PressAndRelease({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }
    // The number line's stored level - 1 and step (bytes 16 and 18 of the block), kept where the
    // game reads it.
    // The game block kept in the signed-in user's preferences file.
    static GameBlock Stored() {
        return ReadUserBlock(CBrelApp::GetSettings().Loaded().CurrentUser());
    }
    void Type(std::uint32_t key) {
        m_platform->pressKey(key);
        RunFor(200);
    }
    // A whole number typed into the answer row, then Enter; the piece's move and the turn's end
    // run their course.
    void Answer(std::int32_t value) {
        if (value < 0) {
            Type(platform::VK_OEM_MINUS);
        }
        for (const char digit : std::to_string(value < 0 ? -value : value)) {
            Type(static_cast<std::uint32_t>(digit));
        }
        Type(platform::VK_RETURN);
        RunFor(15000);
    }
    // A whole number on the line where no target lies.
    static std::int32_t NoTargetValue() {
        for (std::int32_t v = 0;; ++v) {
            CTargetMarker* there = nullptr;
            if (g_targetPool->FindTargetAt(CFraction(v), &there) == 0 &&
                g_currentPiece->GetValue() != CFraction(v)) {
                return v;
            }
        }
    }
    // Rounds played until the score panel opens (at most ten), each answered by answer().
    std::int32_t PlayUntilTheScorePanel(const std::function<std::int32_t()>& answer) {
        std::int32_t rounds = 0;
        while (g_activity->Popup() == nullptr && rounds < 10) {
            Answer(answer());
            ++rounds;
        }
        return rounds;
    }
    void KeepFrame(const std::string& name) {
        numberline_test::PlayScreen(m_platform->frames()).Keep(name);
    }
    static void StoreLevel(std::int16_t storedLevel, std::int16_t step) {
        std::int16_t length = 0;
        std::uint8_t* block = GetGameBlockPtr(&length);
        ASSERT_GE(length, 20);
        block[0] = 1;
        std::memcpy(block + 16, &storedLevel, sizeof storedLevel);
        std::memcpy(block + 18, &step, sizeof step);
        SaveUserGame();
    }
};

// Each game shows its buttons, title and covers: the module opens on the one-player game; free
// play and the two-player game are reached from it and it from them.
TEST_F(OnePlayerPlayTest, EachGameShowsItsButtonsTitleAndCovers) {
    struct Case {
        const char* what;
        std::function<void()> start;
        std::int32_t gameMode;
        std::int32_t onePlayer;  // button states
        std::int32_t twoPlayers; // -1: hidden
        std::int32_t freePlay;
        std::int32_t game;
        std::int16_t title;
        std::int16_t choose;
        std::array<std::int16_t, 2> covers; // pictures shown (2: none, the cover open)
    };
    CNumberLineActivity* activity = nullptr;
    const Case cases[] = {
        {"entering the module", [] {}, kOnePlayer, kButtonPressed, kButtonNormal, kButtonNormal,
         kButtonPressed, 122, 34, {2, 97}},
        {"the free-play button", [&] { ClickOn(activity->FreePlayButton()); }, kFreePlay,
         kButtonPressed, -1, kButtonPressed, kButtonNormal, 122, 36, {93, 97}},
        {"the game button", [&] { ClickOn(activity->GameButton()); }, kOnePlayer, kButtonPressed,
         kButtonNormal, kButtonNormal, kButtonPressed, 122, 34, {2, 97}},
        {"a two-player game",
         [&] {
             activity->StartTwoPlayers();
             activity->ShowProblem(-1, -1);
         },
         kTwoPlayers, kButtonNormal, kButtonPressed, kButtonNormal, kButtonPressed, 123, 36,
         {2, 2}},
        {"the one-player button", [&] { ClickOn(activity->OnePlayerButton()); }, kOnePlayer,
         kButtonPressed, kButtonNormal, kButtonNormal, kButtonPressed, 122, 34, {2, 97}},
    };
    EnterNumberLine();
    activity = g_activity;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.start();
        RunFor(1000);
        EXPECT_EQ(CurrentGameMode(), c.gameMode);
        EXPECT_EQ(activity->OnePlayerButton().State(), c.onePlayer);
        EXPECT_EQ(activity->TwoPlayersButton().IsShown(), c.twoPlayers != -1);
        if (c.twoPlayers != -1) {
            EXPECT_EQ(activity->TwoPlayersButton().State(), c.twoPlayers);
        }
        EXPECT_EQ(activity->FreePlayButton().State(), c.freePlay);
        EXPECT_EQ(activity->GameButton().State(), c.game);
        EXPECT_EQ(activity->Title().GetImage(), c.title);
        EXPECT_EQ(activity->ChooseButton().GetImage(), c.choose);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(activity->Cover(i).GetImage(), c.covers[i]) << "cover " << i;
            EXPECT_EQ(activity->CoverClosed(i), c.covers[i] != 2) << "cover " << i;
        }
        EXPECT_EQ(g_pieces[1]->InPlay(), c.gameMode == kTwoPlayers);
        KeepFrame(std::string("game_mode_") + std::to_string(c.gameMode));
    }
}

// The ladder button shows in a one-player game only when the child may change levels.
TEST_F(OnePlayerPlayTest, TheLadderButtonShowsOnlyWhenTheChildMayChangeLevels) {
    EnterNumberLine();
    for (const std::uint8_t access : {0, 1}) {
        std::int16_t length = 0;
        GetGameBlockPtr(&length)[8] = access;
        SaveUserGame();
        g_activity->StartOnePlayer();
        EXPECT_EQ(g_activity->ChooseButton().IsShown(), access != 0);
    }
}

// A one-player game at level 1, each round answered with a target's number: the targets are
// collected and the score shows; when none is left the game is over and the score panel opens;
// Enter closes it, the ladder moves to the level's next step and the user's file keeps it; the
// game resumes there after leaving the module and coming back.
TEST_F(OnePlayerPlayTest, AGameWonMovesTheLadderOnAndTheUsersFileKeepsIt) {
    EnterNumberLine();
    ASSERT_EQ(g_activity->Ladder().Level(), 1);
    ASSERT_EQ(g_activity->Ladder().Step(), 1);
    const std::int32_t targets = g_targetPool->TargetCount();
    ASSERT_GT(targets, 2);
    ClearStartedSounds();
    const std::int32_t rounds = PlayUntilTheScorePanel([] {
        std::int32_t numerator = 0;
        std::int32_t denominator = 1;
        g_targetPool->Targets().front()->GetValue().GetImproperParts(numerator, denominator);
        return numerator / denominator;
    });
    EXPECT_EQ(rounds, targets) << "one target a round, until none is left";
    EXPECT_EQ(g_targetPool->TargetCount(), 0);
    EXPECT_EQ(g_pieces[0]->GetTargetCount(), targets);
    EXPECT_GT(g_scoreboard->Score(0), 0);
    EXPECT_EQ(std::string(g_scoreboard->ScoreLabel(0).GetText()),
              "$ " + std::to_string(g_scoreboard->Score(0)));
    ASSERT_NE(dynamic_cast<CScorePanel*>(g_activity->Popup()), nullptr);
    KeepFrame("one_player_score_panel");

    Type(platform::VK_RETURN);
    RunFor(15000);
    EXPECT_EQ(g_activity->Popup(), nullptr);
    EXPECT_EQ(g_activity->Ladder().Level(), 1);
    EXPECT_EQ(g_activity->Ladder().Step(), 2);
    EXPECT_EQ(Stored().activities[0], (GameBlock::Pair{0, 2}));
    EXPECT_EQ(g_scoreboard->RoundsUsed(0), 0) << "a new game";

    PressAndRelease({40, 454}, 100, 3000);
    ASSERT_EQ(m_title.CurrentModule(), 1);
    m_title.GoToModule(2);
    RunFor(4000);
    ASSERT_NE(g_activity, nullptr);
    EXPECT_EQ(g_activity->Ladder().Level(), 1);
    EXPECT_EQ(g_activity->Ladder().Step(), 2);
}

// Ten rounds that collect nothing: the score panel opens after the tenth, and closing it deals
// the same level and step again, storing nothing.
TEST_F(OnePlayerPlayTest, AGameThatLeavesTargetsKeepsTheLevelAndStoresNothing) {
    EnterNumberLine();
    const GameBlock before = Stored();
    const std::int16_t level = g_activity->Ladder().Level();
    const std::int16_t step = g_activity->Ladder().Step();
    EXPECT_EQ(PlayUntilTheScorePanel(NoTargetValue), 10);
    ASSERT_NE(g_activity->Popup(), nullptr);
    EXPECT_GT(g_targetPool->TargetCount(), 2);
    Type(platform::VK_RETURN);
    RunFor(15000);
    EXPECT_EQ(g_activity->Popup(), nullptr);
    EXPECT_EQ(g_activity->Ladder().Level(), level);
    EXPECT_EQ(g_activity->Ladder().Step(), step);
    EXPECT_EQ(Stored(), before);
}

// Two players through the twin choice panel: cancelled in a one-player game it changes
// nothing; confirmed, the second player's shutter opens and both pieces stand on the start.
// The turns alternate, the turn button shows whose it is, and the line comes back to the view
// each player last had.
TEST_F(OnePlayerPlayTest, TwoPlayersTakeTurnsEachWithTheirOwnView) {
    EnterNumberLine();
    const auto twinPanel = [] { return dynamic_cast<CTwinChoicePanel*>(g_activity->Popup()); };
    ClickOn(g_activity->TwoPlayersButton());
    ASSERT_NE(twinPanel(), nullptr);
    ClickOn(twinPanel()->CancelButton());
    RunFor(1000);
    EXPECT_EQ(g_activity->Popup(), nullptr);
    EXPECT_EQ(CurrentGameMode(), kOnePlayer);
    EXPECT_EQ(g_activity->TwoPlayersButton().State(), kButtonNormal);

    ClickOn(g_activity->TwoPlayersButton());
    ASSERT_NE(twinPanel(), nullptr);
    Type(platform::VK_RETURN);
    RunFor(15000);
    ASSERT_EQ(g_activity->Popup(), nullptr);
    ASSERT_EQ(CurrentGameMode(), kTwoPlayers);
    EXPECT_EQ(g_controls->Shutter().GetImage(), 2) << "the shutter is open";
    EXPECT_TRUE(g_pieces[1]->InPlay());
    EXPECT_EQ(g_pieces[1]->GetValue(), g_pieces[0]->GetValue());
    EXPECT_EQ(g_activity->TurnButton().GetImage(), 124);
    KeepFrame("two_players");

    const CFraction startView = g_numberLine->LeftValue();
    const CFraction start = g_pieces[0]->GetValue();
    std::int32_t numerator = 0;
    std::int32_t denominator = 1;
    start.GetImproperParts(numerator, denominator);
    // Player 0 leaps far: the line follows it, and piece 1 is left out of the view.
    Answer(numerator / denominator + 40);
    EXPECT_EQ(g_activity->Player(), 1);
    EXPECT_EQ(g_currentPiece, g_pieces[1]);
    EXPECT_EQ(g_activity->TurnButton().GetImage(), 126);
    EXPECT_TRUE(g_controls->PlayerTag(1).IsShown());
    EXPECT_EQ(g_numberLine->LeftValue(), startView) << "player 1's view";
    EXPECT_EQ(g_numberLine->IsOnStrip(g_pieces[1]->GetValue()), 1);
    // Player 1 steps next to the start; player 0's view is the one its leap ended in.
    Answer(numerator / denominator + 1);
    EXPECT_EQ(g_activity->Player(), 0);
    EXPECT_EQ(g_activity->TurnButton().GetImage(), 124);
    EXPECT_NE(g_numberLine->LeftValue(), startView);
    EXPECT_EQ(g_numberLine->IsOnStrip(g_pieces[0]->GetValue()), 1) << "player 0's view";
}

// A piece out of play still stands on each new problem's start, so the second player comes
// into play there.
TEST_F(OnePlayerPlayTest, ThePieceOutOfPlayStandsOnTheStartToo) {
    EnterNumberLine();
    ASSERT_FALSE(g_pieces[1]->InPlay());
    for (std::int32_t k = 0; k < 10 && g_pieces[0]->GetValue() == CFraction(0); ++k) {
        g_activity->ShowProblem(-1, -1);
        RunFor(500);
    }
    ASSERT_NE(g_pieces[0]->GetValue(), CFraction(0)) << "a problem that starts off 0";
    EXPECT_EQ(g_pieces[1]->GetValue(), g_pieces[0]->GetValue());
}

TEST_F(OnePlayerPlayTest, TheGameStartsAtTheStoredLevelOrSafelyAtTheFirst) {
    struct Case {
        std::int16_t stored;
        std::int16_t step;
        std::int16_t level;
        GameBlock::Pair storedAfter; // the level - 1 and step in the user's file after entry
    };
    // -1 is a first visit, whose first level is stored at once; 0 is level 1 and 4 level 5,
    // stored already (a step the level lacks is not stored over); -3 and 500 are no level of
    // the ladder, and its first level is stored instead.
    const Case cases[] = {
        {-1, 0, 1, {0, 1}}, {0, 7, 1, {0, 7}},    {4, 0, 5, {4, 0}},
        {-3, 0, 1, {0, 1}}, {500, 0, 1, {0, 1}},
    };
    EnterNumberLine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        StoreLevel(c.stored, c.step);
        g_activity->StartOnePlayer();
        EXPECT_EQ(g_activity->Ladder().Level(), c.level);
        EXPECT_EQ(Stored().activities[0], c.storedAfter);

        ASSERT_TRUE(g_activity->ShowProblem(-1, -1));
        RunFor(500);
        const CProblemLadder& ladder = g_activity->Ladder();
        bool inRun = false;
        for (std::int32_t k = ladder.RunStart(); k <= ladder.RunEnd(); ++k) {
            inRun = inRun || ladder.Problems()[k].problemId == g_activity->ProblemId();
        }
        EXPECT_TRUE(inRun) << "problem " << g_activity->ProblemId();
        EXPECT_GT(g_targetPool->TargetCount(), 0);
        EXPECT_EQ(g_currentPiece, g_pieces[0]);
    }
}

// A problem that starts at the line's scale starts at a random multiple of it, 1 to 9 times
// (level 1's second step starts at 10 on a line of span 10); both pieces stand there.
TEST_F(OnePlayerPlayTest, AStartAtTheScaleIsARandomMultipleOfIt) {
    EnterNumberLine();
    std::set<std::int32_t> starts;
    for (std::int32_t k = 0; k < 20; ++k) {
        g_activity->Ladder().SetLevel(1, 2);
        ASSERT_TRUE(g_activity->ShowProblem(-1, -1));
        std::int32_t numerator = 0;
        std::int32_t denominator = 1;
        g_pieces[0]->GetValue().GetImproperParts(numerator, denominator);
        EXPECT_EQ(denominator, 1);
        EXPECT_EQ(numerator % 10, 0) << numerator;
        EXPECT_GE(numerator, 10);
        EXPECT_LE(numerator, 90);
        EXPECT_EQ(g_pieces[1]->GetValue(), g_pieces[0]->GetValue());
        starts.insert(numerator);
    }
    EXPECT_GT(starts.size(), 1U) << "the multiple is drawn anew for each problem";
}

} // namespace
