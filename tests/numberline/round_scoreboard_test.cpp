// The round scoreboard: what each game mode counts and shows, rounds used up marker by marker,
// the score texts, and the records the score panel reports.
#include "activities/numberline/module_state.h"
#include "activities/numberline/round_scoreboard.h"
#include "kit/text_label.h"
#include "line_fixture.h"

#include <gtest/gtest.h>
#include <string>

namespace numberline_test {
namespace {

// The ids lie 1000 above the picture numbers the scoreboard reports: the markers' images 119 and
// 117 checked below are stored here as 1119 and 1117.
std::vector<enginetest::FixtureItem> BoardPictures() {
    return {enginetest::SolidPicture(1117, 12, 12, 80), enginetest::SolidPicture(1118, 88, 28, 81),
            enginetest::SolidPicture(1119, 10, 10, 82)};
}

// Holds one scoreboard on top of the line fixture. A test calls ResetFor to choose the game mode,
// plays through Board(), and reads back what is shown with ScoreText and MarkersShown.
class ScoreboardTest : public LineFixture {
protected:
    ScoreboardTest() : LineFixture(BoardPictures()) {
        m_board = std::make_unique<CRoundScoreboard>();
    }
    ~ScoreboardTest() override {
        // Destroyed here by hand because a member would otherwise outlive this body, and so still
        // exist when the game mode changes below.
        m_board.reset();
        // The game mode is kept outside the fixture, so it goes back to free play or the next test
        // would inherit this one's.
        SetCurrentGameMode(kFreePlay);
    }
    CRoundScoreboard& Board() { return *m_board; }
    void ResetFor(std::int32_t gameMode) {
        // The mode comes first: Reset takes no argument and lays out scores, rounds and markers
        // for the mode current at that moment.
        SetCurrentGameMode(gameMode);
        Board().Reset();
        Settle();
    }
    std::string ScoreText(std::size_t player) {
        // A label may answer null for its text; an empty string stands in, since a std::string
        // can't be built from null.
        const char* text = Board().ScoreLabel(player).GetText();
        return text != nullptr ? text : "";
    }
    // Counts over both players' markers, so a full two-player board gives 10, five for each.
    int MarkersShown() {
        int shown = 0;
        for (std::size_t i = 0; i < CRoundScoreboard::kMarkers; ++i) {
            shown += Board().Marker(i).IsShown() ? 1 : 0;
        }
        return shown;
    }

    std::unique_ptr<CRoundScoreboard> m_board;
};

TEST_F(ScoreboardTest, EachGameModeCountsItsOwnRounds) {
    struct Case {
        std::int32_t gameMode;
        // -1 marks a score or round count that the mode doesn't keep for that player.
        std::int16_t score0, score1, left0, left1;
        bool board;
        int markers;
        std::int16_t markerPicture;
        const char *text0, *text1;
    };
    // The one-player row comes again after free play, so Reset must also bring back the board,
    // markers and score text that free play hid.
    const Case cases[] = {
        {kOnePlayer, 0, -1, 10, -1, true, 10, 119, "$ 0", ""},
        {kTwoPlayers, 0, 0, 5, 5, false, 10, 117, "$ 0", "$ 0"},
        {kFreePlay, -1, -1, -1, -1, false, 0, 0, "", ""},
        {kOnePlayer, 0, -1, 10, -1, true, 10, 119, "$ 0", ""},
    };
    for (const Case& c : cases) {
        ResetFor(c.gameMode);
        EXPECT_EQ(Board().Score(0), c.score0) << c.gameMode;
        EXPECT_EQ(Board().Score(1), c.score1) << c.gameMode;
        EXPECT_EQ(Board().RoundsLeft(0), c.left0) << c.gameMode;
        EXPECT_EQ(Board().RoundsLeft(1), c.left1) << c.gameMode;
        EXPECT_EQ(Board().RoundsUsed(0), 0);
        EXPECT_EQ(Board().Board().IsShown(), c.board) << c.gameMode;
        EXPECT_EQ(MarkersShown(), c.markers) << c.gameMode;
        if (c.markers > 0) {
            EXPECT_EQ(Board().Marker(0).GetImage(), c.markerPicture);
        }
        EXPECT_EQ(ScoreText(0), c.text0) << c.gameMode;
        EXPECT_EQ(ScoreText(1), c.text1) << c.gameMode;
    }
}

// Markers 0 to 4 span 56 pixels from left to right. With one player, marker 5 starts a second row
// 10 pixels lower. With two players, markers 5 to 9 run the other way, from x 472 down to 416,
// mirroring the first player's.
TEST_F(ScoreboardTest, MarkersStandInTheLayoutOfTheGame) {
    ResetFor(kOnePlayer);
    EXPECT_EQ(SpritePosition(Board().Marker(0)), Point16(158, 38));
    EXPECT_EQ(SpritePosition(Board().Marker(4)), Point16(214, 38));
    EXPECT_EQ(SpritePosition(Board().Marker(5)), Point16(158, 48));
    ResetFor(kTwoPlayers);
    EXPECT_EQ(SpritePosition(Board().Marker(4)), Point16(214, 40));
    EXPECT_EQ(SpritePosition(Board().Marker(5)), Point16(472, 40));
    EXPECT_EQ(SpritePosition(Board().Marker(9)), Point16(416, 40));
}

// A one-player game is over after its tenth round: the second player's uncounted rounds count
// as used up.
TEST_F(ScoreboardTest, OnePlayerUsesUpTenRoundsMarkerByMarker) {
    ResetFor(kOnePlayer);
    for (int round = 1; round <= 10; ++round) {
        EXPECT_EQ(Board().AllRoundsUsed(), 0) << round;
        Board().UseRound(0);
        EXPECT_EQ(Board().RoundsLeft(0), 10 - round);
        // Markers go from the last to the first: round 1 hides marker 9 and round 10 hides marker
        // 0. The count that follows shows that no other marker went with it.
        EXPECT_FALSE(Board().Marker(static_cast<std::size_t>(10 - round)).IsShown()) << round;
        EXPECT_EQ(MarkersShown(), 10 - round);
    }
    EXPECT_EQ(Board().AllRoundsUsed(), 1);
    EXPECT_EQ(Board().RoundsUsed(0), 10);
}

TEST_F(ScoreboardTest, TwoPlayersEachUseFiveRounds) {
    ResetFor(kTwoPlayers);
    for (int round = 0; round < 5; ++round) {
        Board().UseRound(0);
        EXPECT_FALSE(Board().Marker(static_cast<std::size_t>(4 - round)).IsShown());
        // Checked between the two players' turns: on the last pass the first player has used all
        // five rounds and the second only four, so the game must go on.
        EXPECT_EQ(Board().AllRoundsUsed(), 0);
        Board().UseRound(1);
        EXPECT_FALSE(Board().Marker(static_cast<std::size_t>(9 - round)).IsShown());
    }
    EXPECT_EQ(Board().AllRoundsUsed(), 1);
}

TEST_F(ScoreboardTest, FreePlayCountsRoundsButNeverEnds) {
    ResetFor(kFreePlay);
    // Twelve rounds go past the ten that end a one-player game; free play still counts them as
    // used although it keeps no number of rounds left.
    for (int round = 0; round < 12; ++round) {
        Board().UseRound(0);
    }
    EXPECT_EQ(Board().RoundsUsed(0), 12);
    EXPECT_EQ(Board().AllRoundsUsed(), 0);
    Board().AddScore(0, 5);
    EXPECT_EQ(Board().Score(0), -1) << "no score is kept";
    EXPECT_EQ(ScoreText(0), "");
}

TEST_F(ScoreboardTest, ScoresAddUpAndShowAsMoney) {
    ResetFor(kTwoPlayers);
    Board().AddScore(0, 5);
    Board().AddScore(0, 7);
    Board().AddScore(1, 10);
    EXPECT_EQ(ScoreText(0), "$ 12");
    EXPECT_EQ(ScoreText(1), "$ 10");
}

// The records the score panel shows; a player who used no round averages 0.
TEST_F(ScoreboardTest, RecordsAverageTheScoreOverTheRoundsUsed) {
    ResetFor(kTwoPlayers);
    Board().AddScore(0, 12);
    for (int round = 0; round < 3; ++round) {
        Board().UseRound(0);
    }
    // The average divides by the rounds used, not the rounds allotted: 12 over 3 gives 4.0, where
    // 12 over 5 would give 2.4.
    const ScoreRecord first = Board().Record(0);
    EXPECT_EQ(first.amount, 12);
    EXPECT_EQ(first.rounds, 3);
    EXPECT_DOUBLE_EQ(first.average, 4.0);
    // The first player emptied the pool before the second one played.
    const ScoreRecord second = Board().Record(1);
    EXPECT_EQ(second.rounds, 0);
    EXPECT_DOUBLE_EQ(second.average, 0.0);
}

} // namespace
} // namespace numberline_test
