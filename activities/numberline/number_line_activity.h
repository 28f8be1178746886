// CNumberLineActivity: the number line's controller. It builds the screen's objects (the line,
// the target pool, the buttons), starts free play on a layout, hands keys and clicks to whoever
// should take them, scrolls the line while an arrow is held, and frees everything at the exit.
// It plays three games: free play, the one-player game climbing the ladder (where the module
// starts) and the two-player game taking turns; the score covers at the top show which.
#pragma once

#include "activities/numberline/number_line.h"
#include "activities/numberline/overlay_panels.h"
#include "activities/numberline/problem_table.h"
#include "kit/sprite_actor.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CProblemMode;
class CZebAnim;

// How a held scroll arrow speeds up: each step scrolls `step` pixels; once `interval` ticks have
// passed since the last change the step grows by 4 (up to 40) and the interval shrinks to 3/4.
class CScrollAcceleration {
public:
    static constexpr std::int16_t kFirstStep = 4;
    static constexpr std::int16_t kLargestStep = 40;
    static constexpr std::uint32_t kFirstInterval = 60;

    explicit CScrollAcceleration(std::uint32_t now) : m_last(now) {}
    // The tick count after a step; a clock that went back restarts the interval from there.
    void Tick(std::uint32_t now);
    std::int16_t Step() const { return m_step; }
    std::uint32_t Interval() const { return m_interval; }

private:
    std::int16_t m_step{kFirstStep};
    std::uint32_t m_interval{kFirstInterval};
    std::uint32_t m_last;
};

class CNumberLineActivity {
public:
    // Free play's layout: a span of 100 over 20 minor intervals, a major tick and a label at
    // every second one.
    static constexpr LineLayout kFreePlayLayout{2, 20, 2, 2};

    CNumberLineActivity();
    ~CNumberLineActivity();
    CNumberLineActivity(const CNumberLineActivity&) = delete;
    CNumberLineActivity& operator=(const CNumberLineActivity&) = delete;

    // Makes the module's objects and starts the one-player game on its first problem.
    void Setup();
    // After the engine's entry sounds: the voice and the idle callback on, then a piece explains
    // the screen.
    void Redraw();
    // Starts free play on a layout no problem gives, in a problem mode, with the value lists
    // free play offers for that mode and line.
    void StartRound(const LineLayout* layout, std::int16_t modeIndex, std::int16_t style);
    // Makes the mode of an index (0..4) the one answers go to.
    void SetMode(std::int16_t modeIndex);

    // The game modes: the buttons, the title, piece 1 in play or not, and the covers closed
    // (ShowProblem or StartRound opens those of the mode). Free play offers the choice panel,
    // the one-player game the ladder from the level in the user's game block, the two-player
    // game the twin choice panel.
    void StartFreePlay();
    void StartOnePlayer();
    void StartTwoPlayers();
    // Moves the score covers to those of a game mode: both closed in free play, the first
    // player's open in a one-player game, both open for two players.
    void SetCovers(std::int32_t gameMode);
    // Shows a problem (-1: the next of the ladder's run) with a target layout (-1: the next of
    // its list): the line laid out and framed on the start, the targets placed, both pieces at
    // the start and piece 0 to play, the problem's mode with its value list. A problem missing
    // from the module file leaves the screen as it is; answers whether it was shown.
    bool ShowProblem(std::int16_t id, std::int16_t layoutId);
    // The ladder's place from the user's game block: the stored level and step, or the table's
    // first when there is no block or the stored place is not on the ladder (then stored at
    // once).
    void LoadLevelFromBlock();
    // Stores the ladder's level and step in the game block when it remembers progress.
    void SaveLevel();
    CProblemLadder& Ladder() { return m_ladder; }
    std::int16_t ProblemId() const { return m_problemId; }
    std::int16_t Player() const { return m_player; }

    // After the current piece's move to an answer: the other pieces keep the view if they are in
    // it; while the game goes on the turn passes after a moment, else piece 0 (piece 1 in a
    // two-player game) says the game is over and the score panel opens.
    void AfterMove(CProblemMode& mode);
    // In a two-player game the other player's turn: its piece, tag, view and turn button.
    void NextTurn();
    // The score panel closed: after a game won with at most two targets left the ladder moves
    // on (kept in the game block in a one-player game), and the next problem is dealt.
    static void OnScorePanelClosed(std::int16_t ok);
    void AfterGame();

    void OnKey(std::int16_t virtualKey);
    std::int16_t OnClick(CZebAnim* anim, std::int16_t image);
    // A held scroll arrow scrolls until it is let go or the line's end is reached.
    std::int16_t OnScrollButton(CZebAnim* anim);
    // Scrolls the line (direction 1 forward, 0 back) and everything on it; whether it moved.
    std::int16_t ScrollLine(std::int16_t direction, std::int16_t pixels, std::int16_t flush);
    void OnIdle();
    // The pieces' idle timers start again (after speech or a move the child watched).
    void RefreshPieces();
    void BeforeExit();
    // The switch-scanning targets, in the order a switch steps through them.
    void RegisterScanTargets();

    // The spoken explanations, piece 0 speaking while arrows blink at what it names. A click
    // cuts one short and ends it.
    void PlayOpeningExplanation();
    void PlayFreePlayExplanation();
    // The blinking arrows of a hint (0..7; 2 and 3 show none), added to those shown.
    void ShowHintArrows(std::int16_t hint);
    void FreeHintArrows();
    std::size_t HintArrowCount() const { return m_hintArrows.size(); }
    void EnableIdle() {
        m_idleEnabled = 1;
        RefreshPieces();
    }
    void DisableIdle() { m_idleEnabled = 0; }

    // The open overlay panel takes keys, clicks and idle ticks before anything else.
    void SetPopup(std::unique_ptr<COverlayPanel> panel) { m_popup = std::move(panel); }
    void ClosePopup() { m_popup.reset(); }
    COverlayPanel* Popup() const { return m_popup.get(); }
    // The choice panel ended: with OK free play starts again on the mode and line chosen.
    static void OnChoicePicked(std::int16_t ok, const ChoiceValues* values);
    // The twin choice panel ended: with OK a two-player game of the type and kind chosen
    // starts, the second player's shutter opening; cancelled in a one-player game, the
    // two-player button comes back up.
    static void OnTwinChoicePicked(std::int16_t ok, const TwinChoiceValues* values);
    // The level picker closed: with OK the ladder goes to the level chosen (from 0), shows its
    // problem and stores it.
    static void OnLevelPicked(std::int16_t ok, std::int16_t levelMinusOne);

    std::int16_t ModeIndex() const;
    CSpriteButton& BackButton() { return m_btnBack; }
    CSpriteButton& FreePlayButton() { return m_btnFreePlay; }
    CSpriteButton& ScrollLeftButton() { return m_btnScrollLeft; }
    CSpriteButton& ScrollRightButton() { return m_btnScrollRight; }
    CSpriteButton& ChooseButton() { return m_btnChoose; }
    CSpriteButton& OnePlayerButton() { return m_btnOnePlayer; }
    CSpriteButton& TwoPlayersButton() { return m_btnTwoPlayers; }
    CSpriteButton& GameButton() { return m_btnGame; }
    CSpriteButton& TurnButton() { return m_btnTurn; }
    const CSpriteActor& Title() const { return m_title; }
    const CSpriteActor& Cover(std::size_t i) const { return m_covers.at(i); }
    bool CoverClosed(std::size_t i) const { return m_coverClosed.at(i) != 0; }

private:
    // Reads the problem table's records into the ladder, once.
    void LoadProblemKeys();
    // The choose button pressed: what it offers depends on the game.
    void OnChooseButton();
    // The twin choice panel opens for a two-player game, piece 0 explaining it.
    void OpenTwinChoice();
    // A new two-player game: the second player says hello, then the first introduces the
    // problem; a click cuts them short.
    void GreetTwoPlayers();
    // The one-player game on the ladder's next problem, introduced by piece 0.
    void StartGame();
    // The turn button shows whose turn it is.
    void ShowTurnOf(std::int16_t player);
    // The buttons, title and pieces of a game mode (the table of StartFreePlay and the rest).
    void SetGameMode(std::int32_t gameMode);

    // Ticks each frame of a score cover's animation is held.
    static constexpr std::int16_t kCoverFrameTicks = 5;

    std::int16_t m_idleEnabled{0};
    CSpriteButton m_btnOnePlayer;
    CSpriteButton m_btnTwoPlayers;
    // The game's name: one picture for free play and the one-player game, one for two players.
    CSpriteActor m_title;
    CProblemLadder m_ladder;
    bool m_problemKeysLoaded{false};
    std::int16_t m_problemId{-1};
    CSpriteButton m_btnScrollLeft;
    CSpriteButton m_btnScrollRight;
    CSpriteButton m_btnBack;
    // Opens the choice panel in free play, the twin choice panel in a two-player game.
    CSpriteButton m_btnChoose;
    std::unique_ptr<COverlayPanel> m_popup;
    CSpriteButton m_btnFreePlay;
    CSpriteButton m_btnGame;
    CSpriteButton m_btnTurn;
    std::int16_t m_player{0};
    // The covers over the two players' scores, and whether each is closed.
    std::array<CSpriteActor, 2> m_covers;
    std::array<std::int32_t, 2> m_coverClosed{1, 1};
    std::vector<std::unique_ptr<CBlinkSprite>> m_hintArrows;
    // The problem modes and the mode index that reaches each: mode B serves both adding and
    // subtracting.
    std::unique_ptr<CProblemMode> m_goTo;
    std::unique_ptr<CProblemMode> m_addOrSubtract;
    std::unique_ptr<CProblemMode> m_hops;
    std::unique_ptr<CProblemMode> m_round;
    std::array<CProblemMode*, 5> m_modes{};
};

extern CNumberLineActivity* g_activity;

// Redraws the line and moves everything on it after the view moved.
void RedrawNumberLine();
// 1 when the game being played is over: no target left, or every round used; free play never
// ends.
std::int16_t IsNumberLineGameOver();
