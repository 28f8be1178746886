// Runs the plans of a piece's moves (move_plan.h) on its animation objects: the paddle and the
// swim with their two splashes, and the hops along a jump arc with the portrait and the
// revealed trail. Every wait runs the engine's idle pump.
#pragma once

#include "activities/numberline/move_plan.h"
#include "activities/numberline/piece_tables.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class CZebAnim;

namespace numberline {

// Ticks each paddle step and swim stroke is held.
inline constexpr std::int16_t kStepTicks = 7;
// The dive that starts a swim is held this long.
inline constexpr std::int16_t kDiveTicks = 14;
inline constexpr std::int16_t kSplashSound = 4;
inline constexpr std::int16_t kHopSound = 41;

// Queues every step on the piece and its splashes, runs them together, waits until no
// animation runs and stops all sound. y is the piece's top.
void RunPaddle(CZebAnim* piece, const std::array<CZebAnim*, 2>& splashes,
               const std::vector<PaddleStep>& steps, const PictureTable& table, std::int16_t y);

// The dive (entry facing + 6, moved 5 px back and 3 up, 14 ticks), then the strokes one by one,
// each run until no animation runs; all sound stops at the end.
void RunSwim(CZebAnim* piece, const std::array<CZebAnim*, 2>& splashes, SwimPlan& plan,
             const PictureTable& table, Facing facing);

struct ArcHopActors {
    CZebAnim* piece{nullptr};
    CZebAnim* portrait{nullptr};
    CZebAnim* trail{nullptr}; // clipped to the part of the trail the piece has passed
};

// The hops: each frame of the plan shown and waited for, the trail revealed up to the piece.
// A mouse press waiting before a frame (taken out of the queue) ends the hops at once: the
// answer is true then. startSound starts a sound without waiting for it. arcHeight is the arc
// picture's height and start the value point the hops began from.
bool RunArcHops(const ArcHopActors& actors, ArcHopPlan& plan, const HopFrames& frames,
                const PortraitFrames& portraitFrames, std::int16_t arcHeight, Facing facing,
                const std::function<void(std::int16_t)>& startSound);

// The part of the trail a hopping piece has passed: from the trail's start to the x reached
// (the other way round facing left), as high as the arc above the start's row.
Rect16 TrailRevealRect(Point16 trailStart, std::int16_t reachedX, std::int16_t arcHeight,
                       Facing facing);

// Op 8's operand: x in the low half, y in the high half.
std::int32_t PackPoint(std::int16_t x, std::int16_t y);

} // namespace numberline
