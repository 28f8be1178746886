// CPlayerPiece's moves: turning, paddling, swimming, the long jump, the jump arcs, landing and
// celebrating.
#include "activities/numberline/jump_arc.h"
#include "activities/numberline/line_constants.h"
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line.h"
#include "activities/numberline/piece.h"
#include "activities/numberline/piece_moves.h"
#include "activities/numberline/piece_scripts.h"
#include "activities/numberline/target_marker.h"
#include "engine/game_calls.h"
#include "kit/anim_waits.h"
#include "kit/drawing.h"
#include "kit/stage_calls.h"
#include "kit/voice_player.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

using numberline::ByFacing;
using numberline::Facing;
using numberline::kEffectScripts;

namespace {

// Turn and jump effects share layer 1, while the landing splash gets layer 2.
constexpr std::int16_t kEffectLayer = 1;
constexpr std::int16_t kSplashLayer = 2;
// Effect actors are made with this picture before their script starts, and setting it later blanks
// an actor that is to be used again.
constexpr std::int16_t kNoPicture = 2;
constexpr std::int16_t kPieceRow = 1;
constexpr std::int16_t kTargetRow = 3;
constexpr std::int16_t kRoundingMode = 4;
// A long jump leaves the stage in moves of 50 pixels, with a pause of 5 ticks queued on the piece
// after each one.
constexpr std::int16_t kFlyStep = 50;
constexpr std::int16_t kFlyTicks = 5;
// A far answer beyond these x positions of the present view hides the line during the leap.
constexpr double kVeryFarRight = 1090;
// Both limits lie 450 pixels outside a 640-pixel stage: 0 - 450 on the left and 640 + 450 on the
// right.
constexpr double kVeryFarLeft = -450;

// Waits on all animations and drops the result, so the caller's next step follows whether the wait
// ended by itself or by a click. Code that must tell the two apart uses WaitAnimsOrClick.
void WaitForStillness() {
    WaitAnimUnlessClicked(kAllAnims, 0);
}

// The caller owns the effect, which goes when the pointer leaves its scope. A function must
// therefore wait for the effect's script before it returns.
std::unique_ptr<CSpriteActor> Effect(Point16 at, std::int16_t layer = kEffectLayer) {
    return std::make_unique<CSpriteActor>(at, layer, kNoPicture, 0);
}

// Turns the off-stage marker point into an empty result, so that the choice of move can't take the
// marker for real coordinates.
std::optional<Point16> StagePoint(const CFraction& value) {
    const Point16 p = g_numberLine->ValueToPosition(value, kPieceRow);
    if (p == kOffStagePoint) {
        return std::nullopt;
    }
    return p;
}

Point16 TopLeft(const CSpriteActor& actor) {
    Point16 p{};
    actor.GetAnchorPoint(&p, 0);
    return p;
}

// Works on a copy, as ToMixed changes its object. The clamp matters for large counts: 40000
// becomes 32767, where a plain cast would wrap to a negative number and ArcHops would refuse to
// hop.
std::int16_t WholePart(const CFraction& value) {
    CFraction mixed = value;
    mixed.ToMixed();
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(mixed.GetWhole(), -32768, 32767));
}

} // namespace

// Width in pixels of an arc spanning the length, whatever its sign. Both end columns count, so a
// span of 200 pixels gives 201, and ArcJumpFar takes the 1 off again when it spaces its copies.
// 32767 is left as it is because one more would not fit 16 bits. The minimum is applied last.
std::int16_t CPlayerPiece::ArcLength(const CFraction& length) const {
    CFraction magnitude = length;
    if (magnitude < CFraction(0)) {
        magnitude.Negate();
    }
    const std::int16_t pixels = g_numberLine->ValueToPixels(magnitude);
    const std::int16_t arc = pixels == 32767 ? pixels : static_cast<std::int16_t>(pixels + 1);
    return std::max(arc, kMinArcLength);
}

// Ends a move by putting the piece at rest on a value. The anchor follows the mode and facing, so
// it is set before the picture and the value are. m_moving is lowered for the update and then
// restored, so a call in the middle of HopTo doesn't end the move.
void CPlayerPiece::StandAt(const CFraction& value) {
    const bool moving = m_moving;
    m_moving = false;
    m_anchor = numberline::PieceAnchor(m_arcMode, m_facing);
    SetImage((*m_pictures)[static_cast<std::size_t>(StandingEntry())]);
    SetValue(value, kKeepRow);
    m_moving = moving;
}

// Carries out one whole turn: face the answer, travel, land, score and celebrate. In arc mode the
// piece then goes back to 0, while in normal mode it stays on the answer. length and count matter
// in arc mode only and may be null, which gives the shortest arc and a single hop.
void CPlayerPiece::HopTo(const CFraction& answer, bool showInEntry, const CFraction* length,
                         const CFraction* count) {
    // Held until the end of the move. LandAndScore and Celebrate open and close their own pairs
    // inside this one, so the calls must stay balanced.
    BeginSpeech();
    m_moving = true;
    m_timers.AllowPrompts(0);
    // Facing comes before travel, since the anchor, the scripts and the direction of the arc all
    // depend on it. An answer equal to the present value keeps the old facing.
    if (answer < m_value) {
        FaceLeft();
    } else if (answer > m_value) {
        FaceRight();
    }
    const std::optional<Point16> target = StagePoint(answer);
    const Point16 current = g_numberLine->ValueToPosition(m_value, kPieceRow);
    const auto stageWidth = static_cast<std::int16_t>(g_numberLine->StageWidth());
    // Decided before the line scrolls or is centred anew, and used again for the way back from the
    // answer.
    const bool far = numberline::IsFarAnswer(target, stageWidth);
    std::int16_t arcLength = kMinArcLength;
    if (m_arcMode) {
        arcLength = length != nullptr ? ArcLength(*length) : kMinArcLength;
        if (far) {
            ArcJumpFar(answer, arcLength, true);
        } else {
            ArcHops(answer, arcLength, count != nullptr ? WholePart(*count) : std::int16_t{1},
                    true);
        }
    } else {
        Rect16 rect;
        GetStageRect(&rect);
        switch (numberline::ChooseMove(target, current, rect, stageWidth)) {
        case numberline::MoveKind::Paddle:
            Paddle(answer);
            break;
        case numberline::MoveKind::Swim:
            Swim(answer);
            break;
        case numberline::MoveKind::LongJump:
            LongJump(answer);
            break;
        }
    }
    // Needed even though the moves end in StandAt: Paddle returns early when the answer falls on
    // the same pixel, and ArcHops does so for a count below 1. LandAndScore looks for a target at
    // m_value, so the value must be the answer by now.
    SetValueOnly(answer);
    g_numberLine->AddLandingMark(answer);
    if (showInEntry) {
        m_host.ShowLanding(answer);
    }
    RememberView();
    const std::int16_t hit = LandAndScore();

    if (m_arcMode) {
        DeleteArcTrail();
        WaitForStillness();
        if (hit != 0) {
            Celebrate();
        }
        if (answer != CFraction(0)) {
            // LandAndScore has already used this turn on whichever way it took, so the turn just
            // played is part of the count.
            if (m_host.TurnsUsed(m_player) <= 1) {
                PieceFeedback(8);
            }
            // Back to 0, facing it (a negative answer returns rightwards).
            if (answer > CFraction(0)) {
                FaceLeft();
            } else {
                FaceRight();
            }
            if (far) {
                // A far return repeats the arc length of the way out. A near one is a single arc
                // over the whole answer: three hops of 2 out to 6 come back as one arc of 6.
                // Neither shows its trail.
                ArcJumpFar(CFraction(0), arcLength, false);
            } else {
                ArcHops(CFraction(0), ArcLength(answer), 1, false);
            }
            DeleteArcTrail();
            SetValueOnly(CFraction(0));
            RememberView();
            // Turn places its effects and the piece by m_value, so the value has to be 0 before
            // this call.
            FaceRight();
        } else {
            SetValueOnly(CFraction(0));
            RememberView();
        }
    } else if (hit != 0) {
        Celebrate();
    }
    // Spoken only when another problem can follow, in a one-player game after a hit.
    if (CurrentGameMode() == kOnePlayer && hit != 0 && !m_host.IsRoundOver()) {
        PieceFeedback(1);
    }
    m_moving = false;
    EndSpeech();
}

void CPlayerPiece::FaceLeft() {
    Turn(Facing::Left);
}

void CPlayerPiece::FaceRight() {
    Turn(Facing::Right);
}

// Does nothing when the piece already faces that way. Otherwise facing and anchor change first,
// the script plays, and StandAt sets the resting picture. m_value is not changed, so the piece
// turns on the spot.
void CPlayerPiece::Turn(Facing to) {
    if (m_facing == to) {
        return;
    }
    m_facing = to;
    m_anchor = numberline::PieceAnchor(m_arcMode, m_facing);
    const Point16 p = g_numberLine->ValueToPosition(m_value, kPieceRow);
    const bool left = to == Facing::Left;
    const std::unique_ptr<CSpriteActor> front =
        Effect(p + (left ? Point16(-35, -53) : Point16(25, -59)));
    const std::unique_ptr<CSpriteActor> back =
        Effect(p + (left ? Point16(20, -59) : Point16(-40, -59)));
    // The piece is raised before its effects here, whereas LongJump raises the effects first and
    // the piece last.
    RaiseInLayer();
    front->RaiseInLayer();
    back->RaiseInLayer();
    // In arc mode the two effect actors keep the empty picture and only the piece's own script
    // runs.
    if (m_arcMode) {
        PlayScript(Anim(), ByFacing(Scripts().arcTurn, to));
    } else {
        PlayScript(front->Anim(), ByFacing(kEffectScripts.turnRipples, to));
        PlayScript(back->Anim(), ByFacing(kEffectScripts.turnDrops, to));
        PlayScript(Anim(), ByFacing(Scripts().turn, to));
    }
    WaitForStillness();
    // The turn ends standing the new way, whatever the script showed last.
    StandAt(m_value);
}

// Moves along a line that stays still, so all the steps can be planned at once from the two x
// positions and then played.
void CPlayerPiece::Paddle(const CFraction& answer) {
    const Point16 goal = g_numberLine->ValueToPosition(answer, kPieceRow) + m_anchor;
    const Point16 cur = TopLeft(*this);
    // Two values can share a pixel when the line is coarse. There is nothing to animate then, and
    // HopTo still stores the exact answer.
    if (cur.x == goal.x) {
        return;
    }
    const std::unique_ptr<CSpriteActor> splash = Effect(cur);
    const std::unique_ptr<CSpriteActor> secondSplash = Effect(cur);
    const std::vector<numberline::PaddleStep> steps =
        numberline::PlanPaddle(m_facing, cur.x, goal.x, cur.y);
    numberline::RunPaddle(Anim(), {splash->Anim(), secondSplash->Anim()}, steps, *m_pictures,
                          cur.y);
    StandAt(answer);
}

// Unlike paddling, swimming may scroll the line on the way, so the plan gets a callback that asks
// the host to scroll and tells it whether that worked. Another callback gives the width of each
// stroke's picture.
void CPlayerPiece::Swim(const CFraction& answer) {
    const Point16 goal = g_numberLine->ValueToPosition(answer, kPieceRow) + m_anchor;
    const Point16 cur = TopLeft(*this);
    const std::unique_ptr<CSpriteActor> splash = Effect(cur);
    const std::unique_ptr<CSpriteActor> secondSplash = Effect(cur);
    const numberline::PictureTable& table = *m_pictures;
    numberline::SwimPlan plan(
        m_facing, cur, goal.x,
        [&table](std::int16_t entry, bool next) {
            return GetImageWidth(numberline::StepPicture(table, entry, next));
        },
        [this](bool forward, std::int16_t pixels) { return m_host.ScrollLine(forward, pixels); });
    numberline::RunSwim(Anim(), {splash->Anim(), secondSplash->Anim()}, plan, table, m_facing);
    // The line may have scrolled since goal was computed, so the final place is worked out again
    // from the value.
    StandAt(answer);
}

// Plays the jump in up to four stages: take-off, flight off the edge, a flight over the hidden
// line if the answer is very far, and the descent. The same four effect actors serve all stages,
// so each stage has to finish before the next one takes them over.
void CPlayerPiece::LongJump(const CFraction& answer) {
    const bool left = m_facing == Facing::Left;
    const numberline::PlayerScripts& scripts = Scripts();
    const Point16 here = TopLeft(*this);
    // Separate owners rather than an array: the analysis cannot follow an array's destructor.
    const std::unique_ptr<CSpriteActor> wEffect = Effect(here);
    const std::unique_ptr<CSpriteActor> xEffect = Effect(here);
    const std::unique_ptr<CSpriteActor> yEffect = Effect(here);
    const std::unique_ptr<CSpriteActor> zEffect = Effect(here);
    CSpriteActor& w = *wEffect;
    CSpriteActor& x = *xEffect;
    CSpriteActor& y = *yEffect;
    CSpriteActor& z = *zEffect;
    for (CSpriteActor* effect : {&w, &x, &y, &z}) {
        effect->RaiseInLayer();
    }
    RaiseInLayer();

    // Take-off.
    PlayScript(Anim(), ByFacing(scripts.takeOff, m_facing));
    PlayScript(m_portrait->Anim(), scripts.takeOffFace);
    WaitAnimUnlessClicked(Anim(), 0);
    PlayScript(m_portrait->Anim(), scripts.flightFace);

    // Off the stage's edge.
    const std::int16_t step = left ? static_cast<std::int16_t>(-kFlyStep) : kFlyStep;
    Rect16 rect;
    GetStageRect(&rect);
    // Both edges must be inside the stage for the flight to run. A piece that already touches
    // either edge skips it and vanishes at once.
    if (rect.right < 640 && rect.left > 0) {
        kit::MoveAnim(z.Anim(),
                      Point16(static_cast<std::int16_t>(rect.left + step + (left ? 127 : -40)),
                              static_cast<std::int16_t>(rect.top + 17)));
        PlayScript(z.Anim(), ByFacing(kEffectScripts.takeOffSplash, m_facing));
        // Runs until the leading edge reaches the side of the stage. Going right with rect.right
        // at 560, the piece moves to 610 and then 660, which ends the loop after two steps.
        while (rect.right < 640 && rect.left > 0) {
            const Point16 at(static_cast<std::int16_t>(rect.left + step + (left ? 85 : -75)),
                             static_cast<std::int16_t>(rect.top + 9));
            // The effect is drawn one step ahead, where the piece is about to be, and only then is
            // the piece moved.
            AnimShowImageAt(w.Anim(), left ? 410 : 428, at.x, at.y);
            AnimPause(w.Anim(), kFlyTicks);
            AnimMoveBy(Anim(), step, 0);
            AnimPause(Anim(), kFlyTicks);
            WaitAnimUnlessClicked(Anim(), 0);
            // rect is kept in step by hand with the move just played, and the loop's condition
            // depends on it.
            rect += Point16(step, 0);
        }
        // Blanked because this actor plays again in the flight over the line and in the descent.
        w.SetImage(kNoPicture);
    }
    SetImage(kNoPicture);
    WaitForStillness();

    // Far, far away: the line is hidden while the piece flies over.
    const double x0 =
        (answer - g_numberLine->LeftValue()).ToDouble() / g_numberLine->ValuePerPixel().ToDouble();
    // x0 is the answer's x position in the present view, which may lie far off the stage. With 0
    // at the left and 1/50 per pixel, 30 gives 1500 and hides the line, while 20 gives 1000 and
    // doesn't.
    if (x0 > kVeryFarRight || x0 < kVeryFarLeft) {
        g_numberLine->HideLine();
        m_host.ShowOtherPiece(*this, false);
        m_host.RedrawLine();
        PlayScript(w.Anim(), ByFacing(kEffectScripts.flightLines, m_facing));
        PlayScript(y.Anim(), ByFacing(kEffectScripts.flightCloud, m_facing));
        PlayScript(Anim(), ByFacing(scripts.flyOver, m_facing));
        WaitForStillness();
        m_host.ShowOtherPiece(*this, true);
        // The redraw is left to the one after CenterOn, which is needed on both paths.
        g_numberLine->ShowLine();
    }

    // Down on the answer, the line centred on it.
    g_numberLine->CenterOn(answer);
    m_host.RedrawLine();
    AnimStop(m_portrait->Anim());
    PlayScript(m_portrait->Anim(), scripts.comeDownFace);
    // The order must match the rows of kEffectScripts.comeDown: w plays the first pair, z the
    // last.
    const std::array<CSpriteActor*, 4> effects = {&w, &x, &y, &z};
    for (std::size_t k = 0; k < effects.size(); ++k) {
        PlayScript(effects[k]->Anim(), ByFacing(kEffectScripts.comeDown[k], m_facing));
    }
    PlayScript(Anim(), ByFacing(scripts.comeDown, m_facing));
    WaitForStillness();
    StandAt(answer);
    WaitAnimUnlessClicked(Anim(), 0);
}

// Makes the trail from g_arcPicture, which must be drawn beforehand, as count arcs in one picture
// standing on the line. Facing right, its left end is at start. Facing left, its last column is: a
// width of 201 gives an x offset of -200. The old trail is deleted here, as g_arcTrail owns its
// marker.
void CPlayerPiece::MakeArcTrail(const CFraction& start, std::int16_t count) {
    const std::int16_t picture = MakeArcTrailPicture(g_arcPicture, count);
    std::int16_t width = 0;
    std::int16_t height = 0;
    MeasurePicture(picture, &width, &height);
    const Point16 anchor =
        m_facing == Facing::Right
            ? Point16(0, static_cast<std::int16_t>(-height))
            : Point16(static_cast<std::int16_t>(1 - width), static_cast<std::int16_t>(-height));
    delete g_arcTrail;
    g_arcTrail = new CLineMarker(start, kPieceRow, picture, kPieceRow, anchor);
}

// Leaps off the stage and comes down on an answer out of view. The trail is first laid from the
// old value, then moved to end at the answer once the line has changed its view.
void CPlayerPiece::ArcJumpFar(const CFraction& answer, std::int16_t length, bool showTrail) {
    const auto stageWidth = static_cast<std::int16_t>(g_numberLine->StageWidth());
    length = std::max(length, kMinArcLength);
    std::int16_t copies = 1;
    // Enough arcs are joined to cross the stage. At a stage width of 640 and a length of 161, 640
    // / 160 + 1 gives 5 arcs. An arc wider than the stage is drawn once and capped at twice the
    // stage width, here 1280.
    if (stageWidth >= length) {
        copies = static_cast<std::int16_t>(stageWidth / (length - 1) + 1);
    } else {
        length = static_cast<std::int16_t>(std::min<std::int32_t>(length, 2 * stageWidth));
    }
    ArcPoints points{};
    std::int16_t height = 0;
    std::int16_t count = 0;
    DeleteArcTrail();
    g_arcPicture =
        DrawJumpArc(length, &height, &count, points.data(), m_facing == Facing::Right ? 1 : 0);
    MakeArcTrail(m_value, copies);
    // The trail is hidden, not left out, because the steps below still read and move it.
    if (!showTrail) {
        g_arcTrail->Hide(0);
    }
    const numberline::PlayerScripts& scripts = Scripts();
    PlayScript(Anim(), ByFacing(scripts.leapOff, m_facing));
    PlayScript(m_portrait->Anim(), scripts.leapOffFace);
    WaitAnimUnlessClicked(Anim(), 0);
    if (m_facing == Facing::Right) {
        g_numberLine->CenterOn(answer);
    } else {
        g_numberLine->FrameFrom(answer, 1);
    }
    // The trail now ends at the answer.
    const std::int16_t trailWidth = GetImageWidth(g_arcTrail->GetImage());
    Point16 anchor = g_arcTrail->Anchor();
    // Swaps the end of the trail that is tied to its value. With a width of 801, facing right
    // moves the anchor from 0 to -800, and facing left moves it from -800 to 0.
    anchor.x = static_cast<std::int16_t>(
        anchor.x + (m_facing == Facing::Right ? 1 - trailWidth : trailWidth - 1));
    g_arcTrail->SetValue(answer, kKeepRow);
    g_arcTrail->SetImageAt(g_arcTrail->GetImage(), anchor);
    m_host.RedrawLine();
    // The view has changed, so the piece is brought to the answer's new position before the
    // descent script starts.
    kit::MoveAnim(Anim(), g_numberLine->ValueToPosition(answer, kPieceRow) + m_anchor);
    PlayScript(Anim(), ByFacing(scripts.leapDown, m_facing));
    PlayScript(m_portrait->Anim(), scripts.leapDownFace);
    WaitForStillness();
    StandAt(answer);
}

// Hops count times along arcs of the given length, scrolling the line when the plan asks for it. A
// count below 1 returns before anything is drawn or moved.
void CPlayerPiece::ArcHops(const CFraction& answer, std::int16_t length, std::int16_t count,
                           bool showTrail) {
    if (count < 1) {
        return;
    }
    length = std::max(length, kMinArcLength);
    const Point16 start = g_numberLine->ValueToPosition(m_value, kPieceRow);
    const bool right = m_facing == Facing::Right;
    ArcPoints points{};
    std::int16_t height = 0;
    std::int16_t pointCount = 0;
    DeleteArcTrail();
    g_arcPicture = DrawJumpArc(length, &height, &pointCount, points.data(), right ? 1 : 0);
    // When the answer is the value the piece stands on, the trail shows one arc whatever the
    // count.
    MakeArcTrail(m_value, answer == m_value ? std::int16_t{1} : count);
    if (!showTrail) {
        g_arcTrail->Hide(0);
    }
    const std::size_t p = m_player != 0 ? 1 : 0;
    const numberline::HopFrames& frames =
        numberline::kHopFrames[p][static_cast<std::size_t>(m_facing)];
    // Computed from the same length and direction as the drawn picture, so that the piece's path
    // and the trail agree.
    const ArcShape arc = ComputeJumpArc(length, right);
    numberline::ArcHopPlan plan(
        m_facing, start, arc, count,
        [&frames](int frame) { return GetImageWidth(frames[static_cast<std::size_t>(frame)]); },
        [this](bool forward, std::int16_t pixels) {
            const bool moved = m_host.ScrollLine(forward, pixels);
            // The trail is tied to a value on the line, so it has to be placed again after each
            // scroll that took effect.
            if (moved && g_arcTrail != nullptr) {
                g_arcTrail->Reposition();
            }
            return moved;
        });
    const numberline::ArcHopActors actors{Anim(), m_portrait->Anim(), g_arcTrail->Anim()};
    const bool cut = numberline::RunArcHops(actors, plan, frames, numberline::kArcPortraitFrames[p],
                                            height, m_facing, [](std::int16_t sound) {
                                                if (g_voice != nullptr) {
                                                    g_voice->Play(sound, CVoicePlayer::kNoWait);
                                                }
                                            });
    // A cut can come before the line has scrolled to the answer. The answer is then framed here,
    // since StandAt needs a view that holds it, and the trail follows the new view.
    if (cut && g_numberLine->IsOnStrip(answer) == 0) {
        g_numberLine->FrameFrom(answer, right ? 0 : 1);
        g_arcTrail->Reposition();
    }
    // The clip is dropped once the hops end, whether they were cut or not.
    AnimSetClip(g_arcTrail->Anim(), nullptr);
    StandAt(answer);
    RefreshShadow();
    m_host.RedrawLine();
}

// Settles the landing at m_value and returns 1 only when a target was taken. A target there wins
// over dropping a carried one, and a miss is what remains. Whichever way is taken waits for the
// splash and the piece, and uses exactly one turn.
std::int16_t CPlayerPiece::LandAndScore() {
    BeginSpeech();
    const numberline::PlayerScripts& scripts = Scripts();
    PlayScript(Anim(), m_arcMode ? scripts.arcLand : ByFacing(scripts.land, m_facing));
    PlayScript(m_portrait->Anim(), scripts.landFace);
    auto splash = std::make_unique<CSpriteActor>(g_numberLine->ValueToPosition(m_value, kPieceRow),
                                                 kSplashLayer, kNoPicture, 0);
    splash->RaiseInLayer();
    CTargetMarker* target = nullptr;
    std::int16_t hit = 0;
    if (g_targetPool != nullptr && g_targetPool->FindTargetAt(m_value, &target) != 0 &&
        target != nullptr) {
        ScoreTarget(*splash, target);
        hit = 1;
    } else if (CurrentGameMode() == kFreePlay && !m_targets.empty()) {
        // This branch guarantees that m_targets isn't empty, which DropTarget relies on.
        DropTarget(*splash);
    } else {
        Miss(*splash);
    }
    EndSpeech();
    return hit;
}

// Collects the target and hands it over to m_targets. The splash plays its first script to the end
// before the target leaves the pool, so the piece is seen to reach it first.
void CPlayerPiece::ScoreTarget(CSpriteActor& splash, CTargetMarker* target) {
    const numberline::TargetSplash scripts = numberline::TargetSplashScripts(
        target->Row() == kTargetRow, m_host.ModeIndex() == kRoundingMode);
    PlayScript(splash.Anim(), scripts.reach);
    WaitAnimUnlessClicked(splash.Anim(), 0);
    // Stays without a score in free play, but exists in every mode so that the wait below needs no
    // case of its own.
    CPieceMarker bubble;
    if (CurrentGameMode() != kFreePlay) {
        bubble.ShowScore(m_value, *target);
    }
    PlayScript(splash.Anim(), scripts.collect);
    // The target must outlive its removal from the pool: its points are read afterwards, and
    // m_targets becomes its owner at the end.
    g_targetPool->RemoveTarget(target);
    WaitAnimUnlessClicked(splash.Anim(), 0);
    WaitAnimUnlessClicked(bubble.Anim(), 0);
    m_host.UseTurn(m_player);
    m_host.AddScore(m_player, target->Points());
    WaitAnimUnlessClicked(Anim(), 0);
    // Other sounds are cut before the piece speaks, so the spoken line isn't covered by them.
    StopAllSounds();
    PieceFeedback(0);
    m_targets.emplace_back(target);
}

// Puts back the target collected last, at the value where the piece now stands and not where it
// was found. The caller must make sure that one is carried.
void CPlayerPiece::DropTarget(CSpriteActor& splash) {
    PlayScript(splash.Anim(), kEffectScripts.reachRow);
    PlayScript(splash.Anim(), kEffectScripts.drop);
    std::unique_ptr<CTargetMarker> dropped = std::move(m_targets.back());
    m_targets.pop_back();
    // release passes ownership back to the pool, so m_targets and the pool never both own the
    // target.
    g_targetPool->PutBack(dropped.release(), m_value, kTargetRow);
    WaitAnimUnlessClicked(splash.Anim(), 0);
    m_host.UseTurn(m_player);
    WaitAnimUnlessClicked(Anim(), 0);
    StopAllSounds();
    PieceFeedback(2);
}

// Uses the turn in every mode, but the piece comments only in free play and in a one-player game.
void CPlayerPiece::Miss(CSpriteActor& splash) {
    PlayScript(splash.Anim(), m_host.ModeIndex() == kRoundingMode ? kEffectScripts.missRounding
                                                                  : kEffectScripts.miss);
    WaitAnimUnlessClicked(splash.Anim(), 0);
    m_host.UseTurn(m_player);
    WaitAnimUnlessClicked(Anim(), 0);
    StopAllSounds();
    const std::int32_t mode = CurrentGameMode();
    if (mode == kFreePlay) {
        PieceFeedback(3);
    } else if (mode == kOnePlayer) {
        PieceFeedback(4);
    }
}

// Returns 1 when a click ended the wait. Scripts are then stopped wherever they were, so the
// caller has to set its actors right, as Celebrate does.
std::int16_t CPlayerPiece::WaitAnimsOrClick() {
    if (WaitAnimUnlessClicked(kAllAnims, 1) != 0) {
        AnimStop(kAllAnims);
        StopAllSounds();
        return 1;
    }
    return 0;
}

void CPlayerPiece::Celebrate() {
    const std::int16_t entry = m_voice.NextCelebration(m_arcMode);
    const numberline::PlayerScripts& scripts = Scripts();
    const auto index = static_cast<std::size_t>(entry);
    const bool left = m_facing == Facing::Left;
    const Point16 at = TopLeft(*this);
    std::vector<std::unique_ptr<CSpriteActor>> extras;
    // The vector owns the extra actors until Celebrate returns, after the final wait. Growing it
    // moves the pointers and not the actors, so a returned reference stays good.
    const auto extra = [&extras, at](Point16 offset) -> CSpriteActor& {
        extras.push_back(Effect(at + offset));
        return *extras.back();
    };
    BeginSpeech();
    PlayScript(Anim(), ByFacing(scripts.cheer[index], m_facing));
    if (scripts.cheerFace[index] != 0) {
        PlayScript(m_portrait->Anim(), scripts.cheerFace[index]);
    }
    if (entry == 0) {
        // Two bubbles rise beside the piece.
        PlayScript(extra(left ? Point16(69, -4) : Point16(-1, -6)).Anim(),
                   ByFacing(kEffectScripts.firstBubble, m_facing));
        PlayScript(extra(left ? Point16(40, 5) : Point16(31, 8)).Anim(),
                   ByFacing(kEffectScripts.secondBubble, m_facing));
    } else if (entry == 4) {
        // Four stars, one after another.
        const Point16 right[4] = {Point16(-49, -4), Point16(3, -18), Point16(-25, -15),
                                  Point16(-105, -3)};
        const Point16 leftward[4] = {Point16(69, -4), Point16(58, -18), Point16(50, -15),
                                     Point16(92, -3)};
        for (int k = 0; k < 4; ++k) {
            CSpriteActor& star = extra(left ? leftward[k] : right[k]);
            // The pauses are queued ahead of the star's script. Stars 0 to 3 get 4, 5, 6 and 7
            // pauses of 7 ticks, so they start after 28, 35, 42 and 49 ticks.
            for (int n = 0; n < 4 + k; ++n) {
                AnimPause(star.Anim(), 7);
            }
            PlayScript(star.Anim(), ByFacing(kEffectScripts.star, m_facing));
        }
    }
    // After a click the piece may be stuck in the middle of a script, so its standing picture and
    // shadow are restored.
    if (WaitAnimsOrClick() != 0) {
        StandAt(m_value);
        RefreshShadow();
        WaitAnimUnlessClicked(Anim(), 0);
    }
    EndSpeech();
}
