/*
 * Keeps the scores and round counts of up to two players, with player 0 in slot 0 and any other
 * number in slot 1. Reset has to run before a game counts anything: it takes the starting values
 * from the current game mode and lays out the markers. AddScore and UseRound then change numbers
 * and sprites together, and AllRoundsUsed reads the counts to tell when the game is over. A score
 * or rounds-left value of -1 marks a slot that is not counted.
 */
#include "activities/numberline/round_scoreboard.h"

#include "activities/numberline/line_constants.h"
#include "activities/numberline/module_state.h"
#include "activities/numberline/piece.h"
#include "kit/bitmap_font.h"
#include "kit/drawing.h"
#include "kit/text_label.h"
#include "media/anim.h"

#include <cstdio>

CRoundScoreboard* g_scoreboard = nullptr;

namespace {

constexpr std::int16_t kLayer = 5;
constexpr std::int16_t kLabelLayer = 7;
constexpr std::int16_t kFont = 200;
constexpr std::int16_t kFontSize = 12;
constexpr std::int16_t kInkColour = 7;
constexpr std::int16_t kBoard = 118;
constexpr std::int16_t kOnePlayerMarker = 119;
constexpr std::int16_t kTwoPlayersMarker = 117;
constexpr std::int16_t kNoPicture = 2;
constexpr std::int16_t kOnePlayerRounds = 10;
constexpr std::int16_t kTwoPlayersRounds = 5;

// Where the round markers stand: one player's ten in two rows of five, or each player's five
// in a row, the second player's counting in from the right.
constexpr std::int16_t kMarkerColumns[5] = {158, 172, 186, 200, 214};
// UseRound hides the highest index first, so 416 goes before 472, mirroring the first player's
// row, where 214 goes before 158.
constexpr std::int16_t kSecondPlayerColumns[5] = {472, 458, 444, 430, 416};
constexpr std::int16_t kOnePlayerRows[2] = {38, 48};
constexpr std::int16_t kTwoPlayersRow = 40;

std::unique_ptr<CTextLabel> MakeScoreLabel(CBitmapFont* font, std::int16_t left,
                                           std::uint8_t flags) {
    const Rect16 box(left, 11, static_cast<std::int16_t>(left + 102), 24);
    auto label = std::make_unique<CTextLabel>(font, &box, flags);
    PutLabelInSpriteLayer(label.get(), kLabelLayer);
    return label;
}

} // namespace

CRoundScoreboard::CRoundScoreboard()
    : m_font(std::make_unique<CBitmapFont>(kFont, kFontSize, 1)),
      m_board(Point16(152, 34), kLayer, kBoard, 1) {
    m_font->m_currentColour = ColourToPaletteIndex(kInkColour);
    m_scoreLabels[0] = MakeScoreLabel(m_font.get(), 139, 0x42);
    m_scoreLabels[1] = MakeScoreLabel(m_font.get(), 399, 0x41);
    m_board.Hide(kShowAtOnce);
    for (auto& marker : m_markers) {
        marker = std::make_unique<CSpriteActor>(kOffStagePoint, kLayer, kNoPicture, 1);
    }
}

// Defined here because the unique_ptr members need the full font and label types, which the header
// only forward-declares.
CRoundScoreboard::~CRoundScoreboard() = default;

// Marker 7 is column 2 of the second group: it stands at (186, 48) for one player and at (444, 40)
// for two. All ten are shown again because UseRound hid some in the game before.
void CRoundScoreboard::LayOutMarkers(std::int16_t picture, bool twoPlayers) {
    for (std::size_t i = 0; i < m_markers.size(); ++i) {
        const std::size_t column = i % 5;
        const bool second = i >= 5;
        const Point16 at =
            twoPlayers ? Point16(second ? kSecondPlayerColumns[column] : kMarkerColumns[column],
                                 kTwoPlayersRow)
                       : Point16(kMarkerColumns[column], kOnePlayerRows[second ? 1 : 0]);
        CSpriteActor& marker = *m_markers[i];
        marker.SendAnimOp(kOpMoveTo, PackHalves(at.x, at.y));
        marker.SetImage(picture);
        marker.Show(kShowAtOnce);
    }
}

void CRoundScoreboard::Reset() {
    switch (CurrentGameMode()) {
    case kOnePlayer:
        m_roundsLeft = {kOnePlayerRounds, -1};
        m_score = {0, -1};
        LayOutMarkers(kOnePlayerMarker, false);
        m_board.Show(kShowAtOnce);
        break;
    case kTwoPlayers:
        m_roundsLeft = {kTwoPlayersRounds, kTwoPlayersRounds};
        m_score = {0, 0};
        LayOutMarkers(kTwoPlayersMarker, true);
        m_board.Hide(kShowAtOnce);
        break;
    default:
        for (auto& marker : m_markers) {
            marker->Hide(kShowAtOnce);
        }
        m_board.Hide(kShowAtOnce);
        m_score = {-1, -1};
        m_roundsLeft = {-1, -1};
        break;
    }
    m_roundsUsed = {0, 0};
    ShowScore(0);
    ShowScore(1);
}

void CRoundScoreboard::AddScore(std::int16_t player, std::int16_t amount) {
    std::int16_t& score = m_score[Index(player)];
    if (score != -1) {
        score = static_cast<std::int16_t>(score + amount);
        ShowScore(player);
    }
}

void CRoundScoreboard::UseRound(std::int16_t player) {
    const std::size_t p = Index(player);
    // A game ends before a count reaches 0; a count of 0 stays so.
    if (m_roundsLeft[p] > 0) {
        --m_roundsLeft[p];
        // The count was lowered first, so it now indexes the last marker still showing: one
        // player's first round hides marker 9, and the second of two players going from 5 to 4
        // hides 5 + 4 = 9.
        m_markers[p * 5 + static_cast<std::size_t>(m_roundsLeft[p])]->Hide(kShowAtOnce);
    }
    ++m_roundsUsed[p];
}

std::int16_t CRoundScoreboard::AllRoundsUsed() const {
    // The <= 0 tests let the second slot's -1 pass, so a one-player game ends on slot 0 alone.
    // Free play needs its own test because both of its slots are -1.
    return CurrentGameMode() != kFreePlay && m_roundsLeft[0] <= 0 && m_roundsLeft[1] <= 0 ? 1 : 0;
}

void CRoundScoreboard::ShowScore(std::int16_t player) {
    char text[16] = {};
    const std::int16_t score = m_score[Index(player)];
    if (score != -1) {
        std::snprintf(text, sizeof text, "$ %d", score);
    }
    CTextLabel& label = *m_scoreLabels[Index(player)];
    label.SetText(text);
    label.Refresh();
}

// The score becomes a double before the division, so 45 points in 10 rounds average 4.5 and not 4.
// A player without a piece reports 0 targets.
ScoreRecord CRoundScoreboard::Record(std::int16_t player) const {
    const std::size_t p = Index(player);
    const CPlayerPiece* piece = g_pieces[p];
    const std::int32_t rounds = m_roundsUsed[p];
    // A player who used no round (the other emptied the pool first) averages 0.
    return {m_score[p], piece != nullptr ? piece->GetTargetCount() : std::int16_t{0},
            static_cast<std::int16_t>(rounds),
            rounds != 0 ? static_cast<double>(m_score[p]) / rounds : 0.0};
}

std::unique_ptr<COverlayPanel> CRoundScoreboard::OpenScorePanel(PanelClosedCallback closed) const {
    if (CurrentGameMode() == kTwoPlayers) {
        return OpenTwoPlayerScorePanel(Record(0), Record(1), closed);
    }
    return ::OpenScorePanel(Record(0), closed);
}
