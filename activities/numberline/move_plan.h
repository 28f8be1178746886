// The step-by-step plans of a playing piece's moves along the number line: which move an
// answer takes, the paddle's steps, the swim's strokes (scrolling the line at the stage's
// edges) and the hops along jump arcs. Plans are plain values; the piece turns them into
// animation steps. Positions are stage pixels; picture entries index the piece's picture table.
#pragma once

#include "activities/numberline/jump_arc.h"
#include "media/point16.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace numberline {

// Which way a piece faces: left (toward smaller values) or right.
enum class Facing : std::int16_t { Left = 0, Right = 1 };

// How a normal-mode piece travels to an answer.
enum class MoveKind { Paddle, Swim, LongJump };

// The x range a swimming or paddling piece keeps to, and the paddle's longest distance.
inline constexpr std::int16_t kSwimLeftEdge = 28;
inline constexpr std::int16_t kSwimRightEdge = 612;
inline constexpr std::int16_t kPaddleReach = 100;
// An answer this far outside the stage (or with no stage position) takes the long jump.
inline constexpr std::int16_t kFarBeyondStage = 320;

// The move to an answer. answer is its point on the line (nullopt when the line gives it no
// stage position), current the piece's value point, pieceRect the piece's stage rectangle.
MoveKind ChooseMove(std::optional<Point16> answer, Point16 current, const Rect16& pieceRect,
                    std::int16_t stageWidth);
// Whether an answer lies so far off the stage that arc mode leaps to it (the same test as the
// long jump's).
bool IsFarAnswer(std::optional<Point16> answer, std::int16_t stageWidth);

// ---- Paddle and swim ----

// A splash sprite's picture and where it goes.
struct SplashFrame {
    std::int16_t picture{2};
    Point16 position{};
};

// The splash pictures of a facing cycle through four pictures from this one.
std::int16_t FirstSplashPicture(Facing facing);
// The offset from the piece's top-left of splash picture k (0..3) of a facing.
Point16 SplashOffset(Facing facing, int k);

// One paddle step: the piece's picture (an entry of its table, or the picture after it) drawn
// at x, and what the two splashes show.
struct PaddleStep {
    int frame{0};            // 0..3
    std::int16_t entry{0};   // picture table entry
    bool nextPicture{false}; // the picture after the entry's
    std::int16_t x{0};       // the piece's left, frame adjustment included
    std::array<std::optional<SplashFrame>, 2> splashes{};
    bool splashSound{false}; // the first splash plays sound 4
};

// The paddle from the piece's top-left x `from` to `to` (y stays `y`): steps of 5, 11, 5, 11
// pixels, the last one snapping onto `to`. Empty when from equals to.
std::vector<PaddleStep> PlanPaddle(Facing facing, std::int16_t from, std::int16_t to,
                                   std::int16_t y);

// Asks the line to scroll: forward (toward larger values, the picture moving left) or back, by
// pixels; answers whether it moved. A refused scroll (at the line's limit) moves nothing.
using ScrollLineFn = std::function<bool(bool forward, std::int16_t pixels)>;

// One swim stroke.
struct SwimStroke {
    int stroke{0};           // 0..7
    std::int16_t entry{0};   // picture table entry
    bool nextPicture{false}; // the picture after the entry's
    Point16 position{};      // where the piece's picture is drawn
    std::array<std::optional<SplashFrame>, 2> splashes{};
    bool splashSound{false};    // the first splash plays sound 4
    std::int16_t pieceSound{0}; // 48, 49 or 0
};

// The strokes of a swim from top-left `from` to the top-left x `to`, one at a time: when a
// stroke would carry the piece past an edge the line is scrolled and both the piece and its goal
// move with the picture. The swim ends when the piece reaches its goal, or when the line refuses
// to scroll (at its limit), so it can never chase its goal forever.
class SwimPlan {
public:
    // frameWidth gives the width of the picture a stroke shows (entry, next picture).
    using FrameWidthFn = std::function<std::int16_t(std::int16_t entry, bool nextPicture)>;

    SwimPlan(Facing facing, Point16 from, std::int16_t to, FrameWidthFn frameWidth,
             ScrollLineFn scroll);

    // The next stroke, or nullopt when the swim is over.
    std::optional<SwimStroke> Next();
    // Whether the swim stopped because the line would not scroll.
    bool StoppedAtLimit() const { return m_stoppedAtLimit; }

private:
    Facing m_facing;
    Point16 m_cur;
    std::int16_t m_to;
    FrameWidthFn m_frameWidth;
    ScrollLineFn m_scroll;
    int m_stroke{0};
    int m_count{0};
    std::array<int, 2> m_splashNext{};
    bool m_done{false};
    bool m_stoppedAtLimit{false};
};

// ---- Arc hops ----

// The left and right x where a hopping piece makes the line scroll.
inline constexpr std::int16_t kArcLeftEdge = 32;
inline constexpr std::int16_t kArcRightEdge = 608;
// Hop frames (0..3) index the player's four arc frames of a facing.
inline constexpr int kArcHopFrames = 4;
// Offset from an arc point to the top-left of hop frame d.
Point16 ArcFootOffset(Facing facing, int frame);

// One frame of a hop.
struct ArcHopFrame {
    int hop{1};               // 1..count
    int point{0};             // index in the arc's points
    int frame{0};             // hop frame 0..3
    Point16 position{};       // the piece's top-left (after any scroll)
    std::int16_t revealTo{0}; // the trail is shown up to this x (from the start onwards)
    int portraitFrame{-1};    // 0..6, or -1 to leave the portrait as it is
    std::int16_t waitTicks{1};
    bool hopSound{false}; // sound 41 starts at this frame
};

// The frames of count hops along an arc of length pixels from the value point start, one at a
// time, scrolling the line when the piece passes the hop edges (a refused scroll leaves
// everything where it is). frameWidth gives the width of hop frame d.
class ArcHopPlan {
public:
    using FrameWidthFn = std::function<std::int16_t(int frame)>;

    ArcHopPlan(Facing facing, Point16 start, const ArcShape& arc, int count,
               FrameWidthFn frameWidth, ScrollLineFn scroll);

    std::optional<ArcHopFrame> Next();
    // The start point (moved by every scroll so far): where the trail begins.
    Point16 TrailStart() const { return m_trailStart; }

private:
    Facing m_facing;
    Point16 m_hopStart;
    Point16 m_trailStart;
    ArcShape m_arc;
    int m_count;
    FrameWidthFn m_frameWidth;
    ScrollLineFn m_scroll;
    int m_hop{1};
    int m_point{0};
};

} // namespace numberline
