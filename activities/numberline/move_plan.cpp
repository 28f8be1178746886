/*
 * Plans how a piece travels to an answer, frame by frame, without drawing anything itself.
 * ChooseMove picks between a long jump, a paddle and a swim. PlanPaddle returns its steps all at
 * once, while SwimPlan and ArcHopPlan hand out one frame per Next call and keep their state in
 * between, since a scroll on the way shifts the positions still to come. These two get frame
 * widths and ask for scrolls through the functions given to their constructors; an empty result
 * ends the plan.
 */
#include "activities/numberline/move_plan.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace numberline {

namespace {

constexpr std::array<std::int16_t, 4> kPaddleSteps = {5, 11, 5, 11};
constexpr std::array<std::int16_t, 4> kPaddleAdjustRight = {0, 4, 0, 3};
constexpr std::int16_t kFirstSplashLeft = 397;
constexpr std::int16_t kFirstSplashRight = 401;
const std::array<Point16, 4> kSplashOffsetsLeft = {Point16(72, 1), Point16(82, -3), Point16(89, -8),
                                                   Point16(110, -9)};
const std::array<Point16, 4> kSplashOffsetsRight = {Point16(-8, 1), Point16(-21, -3),
                                                    Point16(-31, -8), Point16(-44, -9)};

constexpr std::int16_t kLongStroke = 17;
constexpr std::int16_t kShortStroke = 11;
constexpr std::int16_t kStrokeShiftRight = 3;
constexpr int kStrokeCycle = 8;

const std::array<Point16, 4> kFootRight = {Point16(43, 60), Point16(36, 68), Point16(38, 61),
                                           Point16(36, 68)};
const std::array<Point16, 4> kFootLeft = {Point16(30, 60), Point16(34, 68), Point16(39, 61),
                                          Point16(34, 68)};
// Arcs shorter than this hop slowly, 3 ticks a frame.
constexpr std::int16_t kShortArc = 35;

std::int16_t Entry(Facing facing, int offset) {
    return static_cast<std::int16_t>(static_cast<int>(facing) + offset);
}

std::int16_t ToI16(std::int32_t v) {
    return static_cast<std::int16_t>(v);
}

// Shows the next picture of splash `which` (its own cycle of four) at cur plus its offset.
SplashFrame NextSplash(Facing facing, int& next, Point16 cur) {
    const int k = next;
    next = (next + 1) % 4;
    return SplashFrame{ToI16(FirstSplashPicture(facing) + k), cur + SplashOffset(facing, k)};
}

} // namespace

bool IsFarAnswer(std::optional<Point16> answer, std::int16_t stageWidth) {
    return !answer || answer->x >= stageWidth + kFarBeyondStage || answer->x <= -kFarBeyondStage;
}

MoveKind ChooseMove(std::optional<Point16> answer, Point16 current, const Rect16& pieceRect,
                    std::int16_t stageWidth) {
    // Past this test answer holds a value, since a missing one counts as far.
    if (IsFarAnswer(answer, stageWidth)) {
        return MoveKind::LongJump;
    }
    const std::int32_t dx = answer->x - current.x;
    const std::int32_t left = pieceRect.left + dx;
    const std::int32_t right = pieceRect.right + dx;
    // The whole piece must fit between the edges at its goal and the way must be short; failing
    // either, it swims, which can scroll the line.
    if (right <= kSwimRightEdge && left >= kSwimLeftEdge && std::abs(dx) <= kPaddleReach) {
        return MoveKind::Paddle;
    }
    return MoveKind::Swim;
}

std::int16_t FirstSplashPicture(Facing facing) {
    return facing == Facing::Left ? kFirstSplashLeft : kFirstSplashRight;
}

Point16 SplashOffset(Facing facing, int k) {
    const auto& offsets = facing == Facing::Left ? kSplashOffsetsLeft : kSplashOffsetsRight;
    return offsets[static_cast<std::size_t>(k & 3)];
}

std::vector<PaddleStep> PlanPaddle(Facing facing, std::int16_t from, std::int16_t to,
                                   std::int16_t y) {
    std::vector<PaddleStep> steps;
    std::int32_t cur = from;
    int frame = 0;
    std::array<int, 2> splashNext{};
    // Facing left from 120 to 100, the first step lands on 115; the second reaches 104, less than
    // its own 11 pixels from the goal, and is set to 100. A step that passes the goal is also off
    // by less than its length, so the loop ends exactly on it.
    while (cur != to) {
        const std::int16_t step = kPaddleSteps[static_cast<std::size_t>(frame)];
        cur += to > cur ? step : -step;
        PaddleStep planned;
        planned.frame = frame;
        planned.entry = Entry(facing, frame % 2 == 0 ? 0 : 2);
        planned.nextPicture = frame == 3;
        const std::int16_t adjust =
            facing == Facing::Right ? kPaddleAdjustRight[static_cast<std::size_t>(frame)] : 0;
        int nextFrame = (frame + 1) % 4;
        if (std::abs(to - cur) < step) {
            cur = to;
            nextFrame = 0;
        }
        // The adjustment goes into the drawn x only; cur stays without it, so it does not add up
        // over the steps.
        planned.x = ToI16(cur + adjust);
        const Point16 at(ToI16(cur), y);
        const auto index = steps.size();
        // One splash starts on the second step and the other on the fourth, so the latter runs two
        // pictures behind.
        if (index >= 1) {
            planned.splashes[0] = NextSplash(facing, splashNext[0], at);
        }
        if (index >= 3) {
            planned.splashes[1] = NextSplash(facing, splashNext[1], at);
        }
        planned.splashSound = frame == 0;
        steps.push_back(planned);
        frame = nextFrame;
    }
    return steps;
}

SwimPlan::SwimPlan(Facing facing, Point16 from, std::int16_t to, FrameWidthFn frameWidth,
                   ScrollLineFn scroll)
    : m_facing(facing), m_cur(from), m_to(to), m_frameWidth(std::move(frameWidth)),
      m_scroll(std::move(scroll)) {}

std::optional<SwimStroke> SwimPlan::Next() {
    if (m_done || m_cur.x == m_to) {
        m_done = true;
        return std::nullopt;
    }
    SwimStroke planned;
    const int s = m_stroke;
    planned.stroke = s;
    const bool glide = s == 3 || s == 7;
    const std::int16_t length = glide ? kShortStroke : kLongStroke;
    planned.entry = glide ? Entry(m_facing, 0) : Entry(m_facing, 4);
    planned.nextPicture = s >= 4 && s <= 6;
    std::int16_t shift = m_facing == Facing::Right && !glide ? kStrokeShiftRight : 0;

    const bool left = m_facing == Facing::Left;
    // Swimming right from 100 to 130, the first stroke goes to 117 and is drawn at 120; the next
    // would reach 134, so it ends at 130 with no shift.
    std::int32_t cur = m_cur.x + (left ? -length : length);
    std::int32_t to = m_to;
    if (left ? to >= cur : to <= cur) {
        cur = to;
        shift = 0;
        planned.entry = Entry(m_facing, 0);
        planned.nextPicture = false;
    }
    const std::int16_t width = m_frameWidth(planned.entry, planned.nextPicture);
    std::int32_t excess = 0;
    if (left && cur < kSwimLeftEdge) {
        excess = kSwimLeftEdge - cur;
    } else if (!left && cur + shift + width > kSwimRightEdge) {
        excess = cur + shift + width - kSwimRightEdge;
    }
    if (excess > 0) {
        if (m_scroll(!left, ToI16(excess))) {
            // The picture moved under the piece: the piece keeps to the edge, its goal moves.
            const std::int32_t by = left ? excess : -excess;
            // Piece and goal move by the same amount, so the distance left is unchanged: 500 to
            // 700 with an excess of 12 becomes 488 to 688.
            cur += by;
            to += by;
        } else {
            // This stroke is still handed out, unshifted; the next call returns nothing even if
            // the goal lies further on.
            m_done = true;
            m_stoppedAtLimit = true;
        }
    }
    m_cur.x = ToI16(cur);
    m_to = ToI16(to);
    planned.position = Point16(ToI16(cur + shift), m_cur.y);
    planned.splashes[0] = NextSplash(m_facing, m_splashNext[0], m_cur);
    if (m_count >= 2) {
        planned.splashes[1] = NextSplash(m_facing, m_splashNext[1], m_cur);
    }
    planned.splashSound = s == 0 || s == 4;
    planned.pieceSound = s == 0 ? 48 : s == 4 ? 49 : 0;
    m_stroke = (s + 1) % kStrokeCycle;
    ++m_count;
    return planned;
}

Point16 ArcFootOffset(Facing facing, int frame) {
    const auto& offsets = facing == Facing::Left ? kFootLeft : kFootRight;
    return offsets[static_cast<std::size_t>(frame & 3)];
}

// m_trailStart begins at the same point as m_hopStart but moves only when the line scrolls, while
// m_hopStart also advances with each hop.
ArcHopPlan::ArcHopPlan(Facing facing, Point16 start, const ArcShape& arc, int count,
                       FrameWidthFn frameWidth, ScrollLineFn scroll)
    : m_facing(facing), m_hopStart(start), m_trailStart(start), m_arc(arc), m_count(count),
      m_frameWidth(std::move(frameWidth)), m_scroll(std::move(scroll)) {}

std::optional<ArcHopFrame> ArcHopPlan::Next() {
    if (m_hop > m_count || m_arc.pointCount < 1) {
        return std::nullopt;
    }
    const int last = m_arc.pointCount - 1;
    const int i = m_point;
    const Point16 p = m_arc.points[static_cast<std::size_t>(i)];
    const bool left = m_facing == Facing::Left;
    const std::int16_t length = m_arc.length;

    ArcHopFrame planned;
    planned.hop = m_hop;
    planned.point = i;
    // With 17 points (last = 16), a single hop shows frame 0 at point 0, 1 at 2, 2 from 4 to 12, 1
    // at 14 and 0 at 16.
    if (i == 0) {
        planned.frame = m_hop > 1 ? 3 : 0;
    } else if (i == last) {
        planned.frame = 0;
    } else if (i == 2 || i > last - 3) {
        planned.frame = 1;
    } else {
        planned.frame = 2;
    }

    // Facing left, p.x falls from length - 1 to 0, so the subtraction puts point 0 at the hop's
    // start and the last point length - 1 to its left.
    std::int32_t footX = m_hopStart.x + p.x - (left ? length - 1 : 0);
    const Point16 foot = ArcFootOffset(m_facing, planned.frame);
    std::int32_t x = footX - foot.x;
    const std::int32_t y = m_hopStart.y - p.y - foot.y;
    std::int32_t excess = 0;
    if (!left && x + m_frameWidth(planned.frame) > kArcRightEdge) {
        excess = x + m_frameWidth(planned.frame) - kArcRightEdge;
    } else if (left && x < kArcLeftEdge) {
        excess = kArcLeftEdge - x;
    }
    // A granted scroll shifts both starts, so later points follow the moved line. A refused one
    // leaves the piece where the arc puts it, past the edge, and the plan goes on.
    if (excess > 0 && m_scroll(!left, ToI16(excess))) {
        const std::int16_t by = ToI16(left ? excess : -excess);
        m_hopStart.x = ToI16(m_hopStart.x + by);
        m_trailStart.x = ToI16(m_trailStart.x + by);
        footX += by;
        x += by;
    }
    planned.position = Point16(ToI16(x), ToI16(y));
    planned.revealTo = ToI16(footX);

    // The end of the arc is tested first. For last = 16, point 12 gives 4, 14 gives 5 and 16 gives
    // 6; points 8 and 10 match no case and keep the frame's initial value.
    if (i == last) {
        planned.portraitFrame = 6;
    } else if (i >= last - 3) {
        planned.portraitFrame = 5;
    } else if (i >= last - 5) {
        planned.portraitFrame = 4;
    } else if (i <= 6) {
        planned.portraitFrame = i / 2;
    }
    if (length < kShortArc) {
        planned.waitTicks = 3;
    } else if (i <= 2) {
        planned.waitTicks = 1;
    } else if (i >= last - 4) {
        planned.waitTicks = 8;
    } else {
        planned.waitTicks = 4;
    }
    planned.hopSound = i == 2;

    // The next point: every second one, the last always included; a hop that is not the last
    // leaves out its last point, where the next hop begins.
    const auto nextHop = [this, left, length] {
        ++m_hop;
        m_point = 0;
        // Hops advance by length - 1, the same distance as between copies in ComposeArcTrail, so a
        // later hop starts on the last column of the one before.
        m_hopStart.x = ToI16(m_hopStart.x + (left ? 1 - length : length - 1));
    };
    // For last = 16 and two hops, hop 1 ends after point 14 and hop 2 runs from 0 to 16; leaving
    // the final point takes m_hop beyond m_count, which ends the plan.
    if (i == last) {
        nextHop();
    } else if (i + 2 >= last && m_hop < m_count) {
        nextHop();
    } else {
        m_point = std::min(i + 2, last);
    }
    return planned;
}

} // namespace numberline
