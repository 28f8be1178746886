// CRoundScoreboard: the money score of one or two players at the top of the screen, the round
// markers of a game (one disappears for every round used), the count of rounds used, and the
// score panel that opens when a game is over.
#pragma once

#include "activities/numberline/overlay_panels.h"
#include "kit/sprite_actor.h"

#include <array>
#include <cstdint>
#include <memory>

class CBitmapFont;
class CTextLabel;

class CRoundScoreboard {
public:
    static constexpr std::int16_t kMarkers = 10;

    CRoundScoreboard();
    ~CRoundScoreboard();
    CRoundScoreboard(const CRoundScoreboard&) = delete;
    CRoundScoreboard& operator=(const CRoundScoreboard&) = delete;

    // A new game of the current game mode: ten rounds for one player, five each for two, none
    // counted in free play (the board and its markers hidden).
    void Reset();
    // Adds to a player's score while it is shown.
    void AddScore(std::int16_t player, std::int16_t amount);
    // A round of player's is used: while its rounds are counted one fewer is left and its
    // marker goes.
    void UseRound(std::int16_t player);
    // 1 in a game when neither player has a round left (an uncounted player has none).
    std::int16_t AllRoundsUsed() const;
    // The player's score as "$ n", or nothing while it is not shown (-1).
    void ShowScore(std::int16_t player);
    // The score panel of the game that ended, for one or two players; closing it calls
    // closed.
    std::unique_ptr<COverlayPanel> OpenScorePanel(PanelClosedCallback closed) const;

    // What a player's score record reports: the score, the targets collected, the rounds used
    // and the score per round (0 before any round).
    ScoreRecord Record(std::int16_t player) const;

    std::int16_t Score(std::int16_t player) const { return m_score.at(Index(player)); }
    std::int16_t RoundsLeft(std::int16_t player) const { return m_roundsLeft.at(Index(player)); }
    std::int32_t RoundsUsed(std::int16_t player) const { return m_roundsUsed.at(Index(player)); }
    const CSpriteActor& Board() const { return m_board; }
    const CSpriteActor& Marker(std::size_t i) const { return *m_markers.at(i); }
    const CTextLabel& ScoreLabel(std::size_t player) const { return *m_scoreLabels.at(player); }

private:
    static std::size_t Index(std::int16_t player) { return player == 0 ? 0 : 1; }
    // The markers show picture in the layout of a one- or two-player game.
    void LayOutMarkers(std::int16_t picture, bool twoPlayers);

    std::unique_ptr<CBitmapFont> m_font;
    std::array<std::unique_ptr<CTextLabel>, 2> m_scoreLabels;
    CSpriteActor m_board;
    std::array<std::unique_ptr<CSpriteActor>, kMarkers> m_markers;
    std::array<std::int16_t, 2> m_score{-1, -1};
    std::array<std::int16_t, 2> m_roundsLeft{-1, -1};
    std::array<std::int32_t, 2> m_roundsUsed{0, 0};
};

extern CRoundScoreboard* g_scoreboard;
