/*
 * Gives a playing piece its place and picture on the line, its portrait's speech, its idle
 * behaviour and the score bubble. Everything drawn for a standing piece comes from the mode and
 * the facing, through StandingEntry and PieceAnchor, so a change to either has to set picture and
 * anchor anew. Spoken clips go through Speak or straight to g_voice, always between BeginSpeech
 * and EndSpeech; the count these keep tells the idle timers that the piece is talking. Waits can
 * run the idle callback again, so OnIdle has to stand being entered during its own fidget. The arc
 * picture and trail are globals shared by the moves and released together.
 */
#include "activities/numberline/piece.h"

#include "activities/numberline/jump_arc.h"
#include "activities/numberline/line_constants.h"
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line.h"
#include "activities/numberline/piece_moves.h"
#include "activities/numberline/target_marker.h"
#include "engine/game_calls.h"
#include "kit/anim_waits.h"
#include "kit/drawing.h"
#include "kit/stage_calls.h"
#include "kit/text_label.h"
#include "kit/voice_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

using numberline::ByFacing;
using numberline::Facing;

// -1 means that no arc picture is held; DeleteArcTrail tests for it before freeing.
std::int16_t g_arcPicture = -1;
CLineMarker* g_arcTrail = nullptr;

namespace {

constexpr std::int16_t kPortraitLayer = 5;
constexpr std::int16_t kBubbleLayer = 6;
// The score bubble's text: its font, box size, centred flags and layer, where it shows from
// the bubble's point, and the bubble script's signals that show and hide it.
constexpr std::int16_t kScoreFont = 201;
constexpr std::int16_t kScoreBox = 47;
constexpr std::uint8_t kScoreTextFlags = 68;
constexpr std::int16_t kScoreTextLayer = 7;
const Point16 kScoreTextOffset{23, 23};
constexpr std::int32_t kScoreShownSignal = 16;
constexpr std::int32_t kScoreGoneSignal = 17;
constexpr std::int16_t kOpMoveTo = 8;
constexpr std::int16_t kOpWaitSignal = 13;
// A blank picture: a piece out of play and its portrait keep their sprites but show this one.
constexpr std::int16_t kNoPicture = 2;
constexpr std::int16_t kPieceRow = 1;
constexpr std::int16_t kRoundingMode = 4;
const Point16 kPortraitPlaces[2] = {Point16(20, 25), Point16(550, 25)};
constexpr std::int16_t kSpeechLists[2] = {2101, 2102};
constexpr std::int16_t kIntroPause = 10;
constexpr std::int16_t kFollowUpPause = 15;

// Gives Random a plain 16-bit signature, so that the voice and the idle timers can be handed it as
// a function.
std::int16_t RandomIndex16(std::int16_t n) {
    return Random(n);
}

// The facing as a number to add to a table entry; the two facings of a picture lie next to each
// other.
std::int16_t F(Facing facing) {
    return static_cast<std::int16_t>(facing);
}

} // namespace

// May be called with nothing held, or twice: deleting null does nothing, and the picture index is
// put back to -1 once it is freed.
void DeleteArcTrail() {
    delete g_arcTrail;
    g_arcTrail = nullptr;
    if (g_arcPicture != -1) {
        SpriteFree(g_arcPicture);
        g_arcPicture = -1;
    }
}

// Bubble and label both start at the off-stage point, the bubble with the blank picture, so
// neither shows before ShowScore.
CPieceMarker::CPieceMarker() : CSpriteActor(kOffStagePoint, kBubbleLayer, kNoPicture, 1) {
    Rect16 box(0, 0, kScoreBox, kScoreBox);
    box += kOffStagePoint;
    m_scoreText = std::make_unique<CTextLabel>(kScoreFont, &box, kScoreTextFlags);
    PutLabelInSpriteLayer(m_scoreText.get(), kScoreTextLayer);
}

// Defined here because the header only declares CTextLabel, and unique_ptr needs the whole type to
// delete it.
CPieceMarker::~CPieceMarker() = default;

// Queues the whole show and returns without waiting for it. The buffer is large enough for any
// int: sign, ten digits, the "$" and the closing zero take 13 of its 16 characters.
void CPieceMarker::ShowScore(const CFraction& value, const CTargetMarker& target) {
    const Point16 point = g_numberLine->ValueToPosition(value, target.Row());
    char text[16];
    std::snprintf(text, sizeof text, "$%d", target.Points());
    m_scoreText->SetText(text);
    m_scoreText->Refresh();
    CZebAnim* textAnim = m_scoreText->Box().Anim();
    // Half the 47-pixel box, rounded down, is taken off: a bubble at (300, 200) gets its text at
    // (277, 177).
    const Point16 shown = point - kScoreTextOffset;
    AnimQueueOp(textAnim, kOpWaitSignal, kScoreShownSignal);
    AnimQueueOp(textAnim, kOpMoveTo, numberline::PackPoint(shown.x, shown.y));
    AnimQueueOp(textAnim, kOpWaitSignal, kScoreGoneSignal);
    // The last op takes the text off stage again, so nobody has to hide it after the show.
    AnimQueueOp(textAnim, kOpMoveTo, numberline::PackPoint(kOffStagePoint.x, kOffStagePoint.y));
    // The text waits before the bubble's script can signal.
    kit::MoveAnim(Anim(), point);
    AnimLoadScript(Anim(), numberline::kEffectScripts.score);
}

CPlayerPiece::CPlayerPiece(std::int16_t player, std::int16_t picture, PieceHost& host)
    : CLineMarker(CFraction(0), kPieceRow, picture, kPieceRow,
                  numberline::PieceAnchor(false, Facing::Right)),
      m_host(host), m_player(player),
      m_pictures(&numberline::kPictureTables[static_cast<std::size_t>(player != 0 ? 1 : 0)]),
      m_voice(player, RandomIndex16) {
    // Made in the body, not in the initialiser list: m_portrait is declared before m_pictures, so
    // in the list it would read the table pointer before that is set.
    m_portrait =
        std::make_unique<CSpriteActor>(kPortraitPlaces[player != 0 ? 1 : 0], kPortraitLayer,
                                       (*m_pictures)[numberline::kEntryPortrait], 0);
}

CPlayerPiece::~CPlayerPiece() {
    m_targets.clear();
    m_portrait.reset();
}

void CPlayerPiece::AddScanSpot(Point16 offset, std::int16_t flag) {
    if (this == g_currentPiece) {
        m_portrait->AddScanSpot(offset, flag);
    }
}

// Scrolls and redraws call this for both pieces. Putting a travelling sprite back at m_value would
// break into the positions its move sets.
void CPlayerPiece::Reposition() {
    if (!m_moving) {
        CLineMarker::Reposition();
    }
}

const numberline::PlayerScripts& CPlayerPiece::Scripts() const {
    return numberline::kPlayerScripts[m_player != 0 ? 1 : 0];
}

std::int16_t CPlayerPiece::StandingEntry() const {
    return static_cast<std::int16_t>(
        (m_arcMode ? numberline::kEntryArcStanding : numberline::kEntryStanding) + F(m_facing));
}

// The flag is set first because RefreshShadow tests it. Coming into play restores only the
// portrait and the timers; the piece's own picture comes with Place, or with SetArcMode when the
// mode changes.
void CPlayerPiece::SetInPlay(bool on) {
    m_inPlay = on;
    if (on) {
        RefreshShadow();
        Refresh();
    } else {
        SetImage(kNoPicture);
        m_portrait->SetImage(kNoPicture);
    }
}

void CPlayerPiece::Place(const CFraction& value) {
    // A piece out of play keeps the place and view too, so that it starts there when it comes
    // into play.
    if (!m_inPlay) {
        m_value = value;
        RememberView();
        return;
    }
    // The facing goes first, since both the anchor and the picture entry are worked out from it.
    m_facing = Facing::Right;
    m_anchor = numberline::PieceAnchor(m_arcMode, m_facing);
    SetImage((*m_pictures)[static_cast<std::size_t>(StandingEntry())]);
    SetValue(value, kKeepRow);
    RememberView();
    RaiseInLayer();
}

// Loads pictures only when the mode really changes. A piece out of play takes the new mode and
// anchor too but stays blank.
void CPlayerPiece::SetArcMode(bool on) {
    if (on != m_arcMode) {
        m_arcMode = on;
        const std::size_t p = m_player != 0 ? 1 : 0;
        if (on) {
            for (const auto& facing : numberline::kHopFrames[p]) {
                for (const std::int16_t id : facing) {
                    SpriteLoad(id);
                }
            }
            for (const std::int16_t id : numberline::kArcPortraitFrames[p]) {
                SpriteLoad(id);
            }
        } else {
            // Eight pictures, 397 to 404 inclusive, are loaded for either player; the four entries
            // after them come from the player's own table.
            for (std::int16_t id = 397; id <= 404; ++id) {
                SpriteLoad(id);
            }
            for (const std::int16_t entry : {0, 6, 1, 7}) {
                SpriteLoad((*m_pictures)[static_cast<std::size_t>(entry)]);
            }
        }
        m_anchor = numberline::PieceAnchor(m_arcMode, m_facing);
        if (m_inPlay) {
            SetImage((*m_pictures)[static_cast<std::size_t>(StandingEntry())]);
        }
        // The value is the same as before; it is set again because the anchor has changed, so this
        // stays after the anchor line.
        SetValue(m_value, kPieceRow);
    }
    // Outside the test on purpose of effect: a call that leaves the mode alone still renews the
    // allowance of prompts.
    m_timers.AllowPrompts(numberline::kPromptsPerProblem);
}

// Puts the portrait's resting picture back; out of play it leaves the blank one.
void CPlayerPiece::RefreshShadow() {
    if (m_inPlay) {
        m_portrait->SetImage((*m_pictures)[numberline::kEntryPortrait]);
    }
}

void CPlayerPiece::Refresh() {
    m_timers.Refresh(GetTicks(), RandomIndex16);
}

void CPlayerPiece::PlayScript(CZebAnim* anim, std::int16_t script) {
    if (anim != nullptr) {
        AnimLoadScript(anim, script);
    }
}

// The timers choose the action from the time, whether this piece is current and whether it is
// speaking. A running fidget holds back prompts as well as further fidgets.
void CPlayerPiece::OnIdle() {
    if (!m_inPlay || m_fidgeting) {
        return;
    }
    switch (m_timers.OnIdle(GetTicks(), this == g_currentPiece, m_speaking != 0, RandomIndex16)) {
    case numberline::IdleAction::Prompt:
        SayIdlePrompt();
        RefreshShadow();
        // The tick count is read again here, so the next wait is counted from the end of the
        // prompt and not from its start.
        m_timers.ResetPrompt(GetTicks());
        break;
    case numberline::IdleAction::Fidget: {
        // The wait runs the module's idle callback again, which must not start a second fidget.
        m_fidgeting = true;
        PlayScript(m_portrait->Anim(), Scripts().fidget);
        WaitAnimUnlessClicked(m_portrait->Anim(), 0);
        // A click can end the wait while the script still runs, so the script is stopped
        // explicitly.
        AnimStop(m_portrait->Anim());
        m_timers.ResetFidget(GetTicks(), RandomIndex16);
        m_fidgeting = false;
        break;
    }
    case numberline::IdleAction::None:
        break;
    }
}

// Null is turned away before the comparison. A click on the other piece's portrait is taken as
// well, but nothing is said.
std::int16_t CPlayerPiece::OnClick(CZebAnim* anim) {
    if (anim == nullptr || anim != m_portrait->Anim()) {
        return 0;
    }
    if (this == g_currentPiece) {
        SayProblemIntro(m_host.ModeIndex());
    }
    return 1;
}

// Brackets nest, and only the outermost preloads the player's clip list. SayProblemIntro raises
// the count to 1, Speak inside it to 2 and back to 1, and the list is loaded once. Each call needs
// its EndSpeech, or the piece counts as speaking from then on.
void CPlayerPiece::BeginSpeech() {
    if (m_speaking++ == 0) {
        PreloadList(kSpeechLists[m_player != 0 ? 1 : 0]);
    }
}

void CPlayerPiece::EndSpeech() {
    if (m_speaking > 0) {
        --m_speaking;
    }
}

// The silence counts as speech, so an idle call during it does not find the piece quiet.
void CPlayerPiece::Pause(std::int16_t ticks) {
    BeginSpeech();
    WaitTicks(ticks);
    EndSpeech();
}

// 0 means the clip was not cut short, but also that there was no clip or no voice player; callers
// that go on after 0 go on in those cases too.
std::int16_t CPlayerPiece::Speak(std::int16_t clip) {
    if (clip == 0 || g_voice == nullptr) {
        return 0;
    }
    BeginSpeech();
    const std::int16_t cut = g_voice->SpeakWithAnim(m_portrait->Anim(), clip);
    EndSpeech();
    return cut;
}

// Kinds 0 and 2 are spoken for player 0 only. Kind 2 plays without the portrait's animation and
// drops the result, so it answers 0 either way.
std::int16_t CPlayerPiece::SayModeIntro(std::int16_t kind, std::int16_t mode) {
    switch (kind) {
    case 0:
        return m_player == 0 ? Speak(566) : std::int16_t{0};
    case 1:
        return SayProblemIntro(mode);
    case 2:
        if (m_player == 0 && g_voice != nullptr) {
            BeginSpeech();
            g_voice->Play(205, CVoicePlayer::kWaitOrClick);
            EndSpeech();
        }
        return 0;
    default:
        return 0;
    }
}

void CPlayerPiece::SayChoicePrompt() {
    if (m_player == 0 && g_voice != nullptr) {
        BeginSpeech();
        g_voice->Play(237, CVoicePlayer::kWaitOrClick);
        EndSpeech();
    }
}

std::int16_t CPlayerPiece::SayProblemIntro(std::int16_t mode) {
    BeginSpeech();
    const std::int16_t cut =
        mode == kRoundingMode ? SayRoundingIntro() : Speak(m_voice.ProblemIntro(mode));
    // Since Speak also answers 0 for clip 0, cut alone cannot tell a finished intro from none;
    // this keeps the follow-up from being said on its own.
    const bool said = mode == kRoundingMode || m_voice.ProblemIntro(mode) != 0;
    if (said && cut == 0 && m_host.EntryHasText()) {
        Pause(kFollowUpPause);
        Speak(m_voice.ProblemIntroFollowUp());
    }
    EndSpeech();
    return cut;
}

std::int16_t CPlayerPiece::SayRoundingIntro() {
    return Speak(m_voice.RoundingIntro(g_numberLine->GetScale()));
}

void CPlayerPiece::SayRoundingFeedback(std::int16_t kind) {
    Speak(m_voice.RoundingFeedback(kind));
}

std::int16_t CPlayerPiece::SayHint(std::int16_t n) {
    return Speak(m_voice.Hint(n));
}

// Only player 0 speaks. For n = 0, clip 202 follows 201 unless that was cut short; an n other than
// 0 or 1 says nothing and answers 0.
std::int16_t CPlayerPiece::SayIntro(std::int16_t n) {
    if (m_player != 0) {
        return 0;
    }
    BeginSpeech();
    std::int16_t cut = 0;
    if (n == 0) {
        cut = Speak(201);
        Pause(kIntroPause);
        if (cut == 0) {
            cut = Speak(202);
            Pause(kIntroPause);
        }
    } else if (n == 1) {
        cut = Speak(static_cast<std::int16_t>(508 + Random(5)));
    }
    EndSpeech();
    return cut;
}

void CPlayerPiece::SayIdlePrompt() {
    Speak(m_voice.IdlePrompt());
}

// The bracket opens before the wait for silence, so the piece counts as speaking while it waits
// for its turn. The follow-up is dropped when the first clip is cut short, and a cut in the
// follow-up is not reported.
std::int16_t CPlayerPiece::PieceFeedback(std::int16_t kind) {
    const std::optional<numberline::Reaction> reaction = m_voice.React(kind, m_host.IsRoundOver());
    if (!reaction) {
        return 0;
    }
    BeginSpeech();
    if (reaction->waitForSilence) {
        // Waits one tick at a time and also gives up when the engine stops, so leaving the program
        // cannot hang here.
        while (IsSoundPlaying(-1) != 0 && IsEngineRunning() != 0) {
            WaitTicks(1);
        }
    }
    const std::int16_t cut = Speak(reaction->clip);
    if (cut == 0 && reaction->followUp != 0) {
        Pause(reaction->pauseTicks);
        Speak(reaction->followUp);
    }
    EndSpeech();
    return cut;
}

void CPlayerPiece::TakeHiddenTargets(std::int16_t n) {
    if (g_targetPool != nullptr) {
        g_targetPool->DealHidden(m_targets, n);
    }
}

void CPlayerPiece::ClearTargets() {
    m_targets.clear();
}

// Keeps only the line's left value; RestoreView sets it back without redrawing, which is left to
// the caller.
void CPlayerPiece::RememberView() {
    m_savedLeft = g_numberLine->LeftValue();
}

void CPlayerPiece::RestoreView() {
    g_numberLine->SetLeftValue(m_savedLeft);
}

// If the piece's value is outside the strip, the remembered view is brought back and redrawn
// first, so that the greeting plays on a line that is in place.
void CPlayerPiece::ShowSelf() {
    if (g_numberLine->IsOnStrip(m_value) == 0) {
        RestoreView();
        m_host.RedrawLine();
    }
    PlayScript(Anim(), m_arcMode ? Scripts().arcGreet : ByFacing(Scripts().greet, m_facing));
    WaitAnimUnlessClicked(Anim(), 0);
}
