// CPlayerPiece: one player's playing piece on the number line: a marker standing on the value
// it reached, with a talking portrait in an upper corner through which the player's character
// speaks. It travels to answers (paddling, swimming, long-jumping or hopping along jump arcs),
// collects, drops or misses targets where it lands, celebrates, and fidgets and prompts when
// idle. The controller makes both pieces (g_pieces) and deletes them at exit.
#pragma once

#include "activities/numberline/line_marker.h"
#include "activities/numberline/move_plan.h"
#include "activities/numberline/piece_scripts.h"
#include "activities/numberline/piece_tables.h"
#include "activities/numberline/piece_voice.h"
#include "activities/numberline/target_pool.h"
#include "kit/fraction.h"
#include "kit/sprite_actor.h"

#include <cstdint>
#include <memory>

class CTextLabel;

class CPlayerPiece;
class CZebAnim;

// What a piece needs of the activity around it, which the activity's controller gives.
class PieceHost {
public:
    virtual ~PieceHost() = default;
    // Scrolls the line by pixels (forward: toward larger values); false when the line refused
    // (at its limit), which the controller reports with feedback 10 or 11.
    virtual bool ScrollLine(bool forward, std::int16_t pixels) = 0;
    // Redraws the line, the targets and both pieces after the view moved.
    virtual void RedrawLine() = 0;
    // The problem mode being played (0 go to, 1 add, 2 subtract, 3 hops, 4 round).
    virtual std::int16_t ModeIndex() const = 0;
    // The round's scoreboard: whether the round is over, the turns a player used, and counting
    // a turn and its points.
    virtual bool IsRoundOver() const = 0;
    virtual std::int16_t TurnsUsed(std::int16_t player) const = 0;
    virtual void UseTurn(std::int16_t player) = 0;
    virtual void AddScore(std::int16_t player, std::int16_t points) = 0;
    // Whether the number entry panel holds any text.
    virtual bool EntryHasText() const = 0;
    // Shows where a piece landed in the entry panel's second row and opens its flaps.
    virtual void ShowLanding(const CFraction& value) = 0;
    // Hides or shows the piece that is not moving (a far leap hides the whole line).
    virtual void ShowOtherPiece(const CPlayerPiece& moving, bool shown) = 0;
};

// The score bubble shown when a target is collected in a game, with the target's points.
class CPieceMarker : public CSpriteActor {
public:
    CPieceMarker();
    ~CPieceMarker() override;
    CPieceMarker(const CPieceMarker&) = delete;
    CPieceMarker& operator=(const CPieceMarker&) = delete;

    // Pops up at value on the target's row; the points ("$5") show while its script runs,
    // between the script's signals 16 and 17.
    void ShowScore(const CFraction& value, const CTargetMarker& target);
    CTextLabel& ScoreText() { return *m_scoreText; }

private:
    std::unique_ptr<CTextLabel> m_scoreText;
};

class CPlayerPiece : public CLineMarker {
public:
    // Player 0 or 1, standing at 0 facing right with the picture given (604 or 354).
    CPlayerPiece(std::int16_t player, std::int16_t picture, PieceHost& host);
    ~CPlayerPiece() override;

    // Only the current piece registers (its portrait) for switch scanning.
    void AddScanSpot(Point16 offset, std::int16_t flag) override;
    // Follows the line unless a move runs.
    void Reposition() override;

    void SetInPlay(bool on);
    bool InPlay() const { return m_inPlay; }
    // Stands at value facing right, in the picture of the mode, remembering the view.
    void Place(const CFraction& value);
    void SetArcMode(bool on);
    bool ArcMode() const { return m_arcMode; }
    void SetValueOnly(const CFraction& value) { m_value = value; }
    void SetAnchor(Point16 anchor) { m_anchor = anchor; }
    void RefreshShadow();
    void Refresh();
    void OnIdle();
    // 1 when anim is the portrait's (the current piece then introduces the problem); else 0.
    std::int16_t OnClick(CZebAnim* anim);

    // Speech, each inside a speech bracket; 1 when the child cut it short.
    void BeginSpeech();
    void EndSpeech();
    void Pause(std::int16_t ticks);
    std::int16_t SayModeIntro(std::int16_t kind, std::int16_t mode);
    void SayChoicePrompt();
    std::int16_t SayProblemIntro(std::int16_t mode);
    std::int16_t SayRoundingIntro();
    void SayRoundingFeedback(std::int16_t kind);
    std::int16_t SayHint(std::int16_t n);
    std::int16_t SayIntro(std::int16_t n);
    void SayIdlePrompt();
    std::int16_t PieceFeedback(std::int16_t kind);

    void TakeHiddenTargets(std::int16_t n);
    void ClearTargets();
    std::int16_t GetTargetCount() const { return static_cast<std::int16_t>(m_targets.size()); }
    void RememberView();
    void RestoreView();
    void ShowSelf();

    // The whole move to an answer, the landing and the reactions. length and count are the
    // hop length and count of arc mode (null in normal mode).
    void HopTo(const CFraction& answer, bool showInEntry, const CFraction* length,
               const CFraction* count);
    void FaceLeft();
    void FaceRight();
    void Paddle(const CFraction& answer);
    void Swim(const CFraction& answer);
    void LongJump(const CFraction& answer);
    void ArcJumpFar(const CFraction& answer, std::int16_t length, bool showTrail);
    void ArcHops(const CFraction& answer, std::int16_t length, std::int16_t count, bool showTrail);
    // 1 when a target was taken.
    std::int16_t LandAndScore();
    void Celebrate();
    // Waits while any animation runs; a mouse press stops them all and all sound: 1.
    std::int16_t WaitAnimsOrClick();

    std::int16_t Player() const { return m_player; }
    numberline::Facing CurrentFacing() const { return m_facing; }
    bool IsMoving() const { return m_moving; }
    CSpriteActor& Portrait() { return *m_portrait; }
    const numberline::IdleTimers& Timers() const { return m_timers; }
    const numberline::PictureTable& Pictures() const { return *m_pictures; }

private:
    void Turn(numberline::Facing to);
    // Places the sprite at value (even while moving) in the standing picture of the mode.
    void StandAt(const CFraction& value);
    std::int16_t Speak(std::int16_t clip);
    void PlayScript(CZebAnim* anim, std::int16_t script);
    std::int16_t StandingEntry() const;
    const numberline::PlayerScripts& Scripts() const;
    void ScoreTarget(CSpriteActor& splash, CTargetMarker* target);
    void DropTarget(CSpriteActor& splash);
    void Miss(CSpriteActor& splash);
    void MakeArcTrail(const CFraction& start, std::int16_t count);
    std::int16_t ArcLength(const CFraction& value) const;

    PieceHost& m_host;
    std::unique_ptr<CSpriteActor> m_portrait;
    std::int16_t m_player;
    numberline::Facing m_facing{numberline::Facing::Right};
    CFraction m_savedLeft;
    const numberline::PictureTable* m_pictures;
    bool m_arcMode{false};
    bool m_inPlay{true};
    bool m_moving{false};
    std::int16_t m_speaking{0};
    bool m_fidgeting{false};
    CarriedTargets m_targets;
    numberline::IdleTimers m_timers;
    numberline::PieceVoice m_voice;
};

// The arc picture and the arc trail of the move running now (at most one of each).
extern std::int16_t g_arcPicture;
extern CLineMarker* g_arcTrail;
// Frees both.
void DeleteArcTrail();
