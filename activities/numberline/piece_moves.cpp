/*
 * Turns planned moves into ops queued on animation objects and waits while the engine runs them.
 * The paddle queues all its steps ahead and waits once; the swim and the arc hops ask their plan
 * for one step at a time and wait after each, which uses the plan up. Nothing is kept between
 * calls, and the animation objects stay the caller's.
 */
#include "activities/numberline/piece_moves.h"

#include "engine/game_calls.h"
#include "kit/anim_waits.h"
#include "kit/drawing.h"

namespace numberline {

namespace {

// Op numbers for AnimQueueOp. The two move ops take both coordinates packed into one operand; the
// others take a plain number.
constexpr std::int16_t kOpImage = 1;
constexpr std::int16_t kOpMoveBy = 2;
constexpr std::int16_t kOpWait = 3;
constexpr std::int16_t kOpSound = 4;
constexpr std::int16_t kOpMoveTo = 8;
constexpr std::int16_t kNoPicture = 2;
constexpr std::int16_t kDiveDx = 5;
constexpr std::int16_t kDiveDy = -3;

void ShowAt(CZebAnim* anim, std::int16_t picture, Point16 at) {
    AnimQueueOp(anim, kOpImage, picture);
    AnimQueueOp(anim, kOpMoveTo, PackPoint(at.x, at.y));
}

// With no frame nothing is queued, so the splash keeps the picture and place it had.
void QueueSplash(CZebAnim* splash, const std::optional<SplashFrame>& frame) {
    if (frame) {
        ShowAt(splash, frame->picture, frame->position);
    }
}

// Waits on all animations, not just those of the move, so another one still running holds the move
// up as well.
void WaitForStillness() {
    WaitAnimUnlessClicked(kAllAnims, 0);
}

// The splashes end showing nothing, so no drop of them stays on the stage once they are gone.
void QueueSplashesGone(const std::array<CZebAnim*, 2>& splashes) {
    for (CZebAnim* splash : splashes) {
        AnimQueueOp(splash, kOpImage, kNoPicture);
    }
}

} // namespace

// Each half is first cut to 16 unsigned bits. For (-5, -3) the halves are 0xFFFB and 0xFFFD,
// giving 0xFFFDFFFB; without the cast, the sign bits of x would fill the upper half and wipe out
// y. Shifting an unsigned value also keeps a negative y well defined.
std::int32_t PackPoint(std::int16_t x, std::int16_t y) {
    return static_cast<std::int32_t>(
        (static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16) |
        static_cast<std::uint16_t>(x));
}

void RunPaddle(CZebAnim* piece, const std::array<CZebAnim*, 2>& splashes,
               const std::vector<PaddleStep>& steps, const PictureTable& table, std::int16_t y) {
    // With no steps it returns at once, without waiting or stopping sounds.
    if (steps.empty()) {
        return;
    }
    for (const PaddleStep& step : steps) {
        ShowAt(piece, StepPicture(table, step.entry, step.nextPicture), Point16(step.x, y));
        QueueSplash(splashes[0], step.splashes[0]);
        QueueSplash(splashes[1], step.splashes[1]);
        // Queued after the picture and before the wait, so the sound starts as its step appears
        // and not when the queue is built.
        if (step.splashSound) {
            AnimQueueOp(splashes[0], kOpSound, kSplashSound);
        }
        // All three get the same wait, even a splash without a frame in this step, which keeps the
        // queues level: after four steps each has waited 28 ticks.
        for (CZebAnim* anim : {piece, splashes[0], splashes[1]}) {
            AnimQueueOp(anim, kOpWait, kStepTicks);
        }
    }
    QueueSplashesGone(splashes);
    WaitForStillness();
    StopAllSounds();
}

void RunSwim(CZebAnim* piece, const std::array<CZebAnim*, 2>& splashes, SwimPlan& plan,
             const PictureTable& table, Facing facing) {
    const int dive = kEntryDive + static_cast<int>(facing);
    AnimQueueOp(piece, kOpImage, table[static_cast<std::size_t>(dive)]);
    // Backwards is against the facing: +5 when facing left, -5 when facing right.
    const std::int16_t dx = facing == Facing::Left ? kDiveDx : static_cast<std::int16_t>(-kDiveDx);
    AnimQueueOp(piece, kOpMoveBy, PackPoint(dx, kDiveDy));
    AnimQueueOp(piece, kOpWait, kDiveTicks);
    WaitForStillness();
    while (const std::optional<SwimStroke> stroke = plan.Next()) {
        ShowAt(piece, StepPicture(table, stroke->entry, stroke->nextPicture), stroke->position);
        QueueSplash(splashes[0], stroke->splashes[0]);
        QueueSplash(splashes[1], stroke->splashes[1]);
        if (stroke->splashSound) {
            AnimQueueOp(splashes[0], kOpSound, kSplashSound);
        }
        // 0 means that the stroke has no sound of its own.
        if (stroke->pieceSound != 0) {
            AnimQueueOp(piece, kOpSound, stroke->pieceSound);
        }
        for (CZebAnim* anim : {piece, splashes[0], splashes[1]}) {
            AnimQueueOp(anim, kOpWait, kStepTicks);
        }
        WaitForStillness();
    }
    QueueSplashesGone(splashes);
    // The blank pictures are only queued above; this wait lets them take effect before the caller
    // gets the splashes back.
    WaitForStillness();
    StopAllSounds();
}

// The extra column goes on the larger x in both directions. From (100, 300) with an arc 50 high,
// reaching 140 gives (100, 250, 141, 300), and reaching 60 facing left gives (60, 250, 101, 300).
// At the start itself it is one column wide.
Rect16 TrailRevealRect(Point16 trailStart, std::int16_t reachedX, std::int16_t arcHeight,
                       Facing facing) {
    const auto top = static_cast<std::int16_t>(trailStart.y - arcHeight);
    if (facing == Facing::Right) {
        return Rect16(trailStart.x, top, static_cast<std::int16_t>(reachedX + 1), trailStart.y);
    }
    return Rect16(reachedX, top, static_cast<std::int16_t>(trailStart.x + 1), trailStart.y);
}

bool RunArcHops(const ArcHopActors& actors, ArcHopPlan& plan, const HopFrames& frames,
                const PortraitFrames& portraitFrames, std::int16_t arcHeight, Facing facing,
                const std::function<void(std::int16_t)>& startSound) {
    while (const std::optional<ArcHopFrame> frame = plan.Next()) {
        // Looked at only before a frame is shown, so a press during the last frame still ends in
        // false. On true the piece and the trail stay as the last frame left them, and finishing
        // the move is up to the caller.
        if (PeekMouseClick(1) != 0) {
            return true;
        }
        const Rect16 reveal =
            TrailRevealRect(plan.TrailStart(), frame->revealTo, arcHeight, facing);
        AnimSetClip(actors.trail, &reveal);
        // A negative number leaves the portrait's picture as it is.
        if (frame->portraitFrame >= 0) {
            AnimQueueOp(actors.portrait, kOpImage,
                        portraitFrames[static_cast<std::size_t>(frame->portraitFrame)]);
        }
        ShowAt(actors.piece, frames[static_cast<std::size_t>(frame->frame)], frame->position);
        AnimQueueOp(actors.piece, kOpWait, frame->waitTicks);
        // startSound may be empty; the hops then run silently.
        if (frame->hopSound && startSound) {
            startSound(kHopSound);
        }
        // Waits on the piece alone, so the portrait or another running animation does not slow the
        // hops.
        WaitAnimUnlessClicked(actors.piece, 0);
    }
    return false;
}

} // namespace numberline
