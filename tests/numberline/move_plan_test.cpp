// The plans of the pieces' moves: the choice of move, the paddle's steps, the swim's strokes
// with the line's edge scrolling, the hops along jump arcs, and the splash on a target.
#include "activities/numberline/move_plan.h"
#include "activities/numberline/piece_scripts.h"

#include <gtest/gtest.h>
#include <vector>

namespace numberline {
namespace {

// A piece standing at x 300 on the line's row: its picture spans 260..340.
const Point16 kCurrent(300, 166);
const Rect16 kPieceRect(260, 113, 340, 173);

struct MoveCase {
    const char* what;
    std::optional<Point16> answer;
    MoveKind kind;
};

TEST(ChooseMove, ByDistanceEdgesAndHowFarOffStage) {
    const std::vector<MoveCase> cases = {
        {"same place", Point16(300, 166), MoveKind::Paddle},
        {"100 px right", Point16(400, 166), MoveKind::Paddle},
        {"101 px right", Point16(401, 166), MoveKind::Swim},
        {"100 px left", Point16(200, 166), MoveKind::Paddle},
        {"101 px left", Point16(199, 166), MoveKind::Swim},
        {"far right 960", Point16(960, 166), MoveKind::LongJump},
        {"959 swims", Point16(959, 166), MoveKind::Swim},
        {"far left -320", Point16(-320, 166), MoveKind::LongJump},
        {"-319 swims", Point16(-319, 166), MoveKind::Swim},
        {"no stage position", std::nullopt, MoveKind::LongJump},
    };
    for (const MoveCase& c : cases) {
        EXPECT_EQ(ChooseMove(c.answer, kCurrent, kPieceRect, 640), c.kind) << c.what;
    }
}

TEST(ChooseMove, APaddleMustKeepThePieceInsideTheSwimEdges) {
    // At x 560 the picture spans 520..600; 12 px more reaches the right edge 612 exactly.
    const Point16 current(560, 166);
    const Rect16 rect(520, 113, 600, 173);
    EXPECT_EQ(ChooseMove(Point16(572, 166), current, rect, 640), MoveKind::Paddle);
    EXPECT_EQ(ChooseMove(Point16(573, 166), current, rect, 640), MoveKind::Swim);
    const Point16 nearLeft(70, 166);
    const Rect16 leftRect(30, 113, 110, 173);
    EXPECT_EQ(ChooseMove(Point16(68, 166), nearLeft, leftRect, 640), MoveKind::Paddle);
    EXPECT_EQ(ChooseMove(Point16(67, 166), nearLeft, leftRect, 640), MoveKind::Swim);
}

std::vector<std::int16_t> Xs(const std::vector<PaddleStep>& steps) {
    std::vector<std::int16_t> xs;
    for (const PaddleStep& s : steps) {
        xs.push_back(s.x);
    }
    return xs;
}

TEST(Paddle, StepsCycleFiveElevenAndTheLastSnapsOntoTheGoal) {
    // Facing left: no frame adjustments. 100 px: eleven steps cover 85; the twelfth (11)
    // leaves 4, less than a step, so it lands on the goal.
    const std::vector<PaddleStep> left = PlanPaddle(Facing::Left, 400, 300, 113);
    EXPECT_EQ(Xs(left), (std::vector<std::int16_t>{395, 384, 379, 368, 363, 352, 347, 336, 331, 320,
                                                   315, 300}));
    // Facing right the frames sit 0, 4, 0, 3 px further right.
    const std::vector<PaddleStep> right = PlanPaddle(Facing::Right, 0, 20, 113);
    EXPECT_EQ(Xs(right), (std::vector<std::int16_t>{5, 20 + 4}));
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(right[1].frame, 1);
    // A goal 3 px away: one short step that snaps.
    EXPECT_EQ(Xs(PlanPaddle(Facing::Right, 0, 3, 113)), (std::vector<std::int16_t>{3}));
    EXPECT_TRUE(PlanPaddle(Facing::Right, 50, 50, 113).empty());
}

TEST(Paddle, FramesSplashesAndSounds) {
    const std::vector<PaddleStep> steps = PlanPaddle(Facing::Right, 0, 64, 100);
    ASSERT_EQ(steps.size(), 8u);
    const std::int16_t entries[] = {1, 3, 1, 3, 1, 3, 1, 3};
    const bool next[] = {false, false, false, true, false, false, false, true};
    const std::int16_t adjusted[] = {5, 16 + 4, 21, 32 + 3, 37, 48 + 4, 53, 64 + 3};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(steps[i].entry, entries[i]) << i;
        EXPECT_EQ(steps[i].nextPicture, next[i]) << i;
        EXPECT_EQ(steps[i].x, adjusted[i]) << i;
        EXPECT_EQ(steps[i].splashSound, i % 4 == 0) << i;
        // The first splash joins at the second step, the second at the fourth.
        EXPECT_EQ(steps[i].splashes[0].has_value(), i >= 1) << i;
        EXPECT_EQ(steps[i].splashes[1].has_value(), i >= 3) << i;
    }
    // Each splash runs through its own cycle of four pictures at the piece's corner plus the
    // picture's offset.
    EXPECT_EQ(steps[1].splashes[0]->picture, 401);
    EXPECT_EQ(steps[1].splashes[0]->position, Point16(16 - 8, 100 + 1));
    EXPECT_EQ(steps[2].splashes[0]->picture, 402);
    EXPECT_EQ(steps[2].splashes[0]->position, Point16(21 - 21, 100 - 3));
    EXPECT_EQ(steps[3].splashes[1]->picture, 401);
    EXPECT_EQ(steps[5].splashes[0]->picture, 401);
    const std::vector<PaddleStep> left = PlanPaddle(Facing::Left, 100, 84, 100);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1].splashes[0]->picture, 397);
    EXPECT_EQ(left[1].splashes[0]->position, Point16(84 + 72, 101));
}

// A line that records the scrolls asked of it and refuses those past its limit.
struct FakeLine {
    std::int32_t scrolled{0}; // pixels forward (negative: back)
    std::int32_t limit{100000};
    std::vector<std::int16_t> asked;

    ScrollLineFn Fn() {
        return [this](bool forward, std::int16_t pixels) {
            asked.push_back(forward ? pixels : static_cast<std::int16_t>(-pixels));
            const std::int32_t next = scrolled + (forward ? pixels : -pixels);
            if (next > limit || next < -limit) {
                return false;
            }
            scrolled = next;
            return true;
        };
    }
};

std::int16_t Width80(std::int16_t, bool) {
    return 80;
}

std::vector<SwimStroke> SwimAll(SwimPlan& plan) {
    std::vector<SwimStroke> strokes;
    while (auto stroke = plan.Next()) {
        strokes.push_back(*stroke);
        if (strokes.size() > 10000) {
            ADD_FAILURE() << "the swim never ends";
            break;
        }
    }
    return strokes;
}

TEST(Swim, StrokesCycleAndTheLastOneLandsStandingOnTheGoal) {
    FakeLine line;
    SwimPlan plan(Facing::Left, Point16(400, 113), 250, Width80, line.Fn());
    const std::vector<SwimStroke> strokes = SwimAll(plan);
    // 17, 17, 17, 11, 17, 17, 17, 11 ... : 150 px take 10 strokes, the tenth snapping.
    std::vector<std::int16_t> xs;
    for (const SwimStroke& s : strokes) {
        xs.push_back(s.position.x);
    }
    EXPECT_EQ(xs, (std::vector<std::int16_t>{383, 366, 349, 338, 321, 304, 287, 276, 259, 250}));
    EXPECT_TRUE(line.asked.empty());
    const std::int16_t entries[] = {4, 4, 4, 0, 4, 4, 4, 0, 4, 0};
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        EXPECT_EQ(strokes[i].entry, entries[i]) << i;
        EXPECT_EQ(strokes[i].nextPicture, i >= 4 && i <= 6) << i;
        EXPECT_EQ(strokes[i].splashes[0].has_value(), true) << i;
        EXPECT_EQ(strokes[i].splashes[1].has_value(), i >= 2) << i;
    }
    EXPECT_EQ(strokes[0].pieceSound, 48);
    EXPECT_EQ(strokes[4].pieceSound, 49);
    EXPECT_EQ(strokes[1].pieceSound, 0);
    EXPECT_TRUE(strokes[0].splashSound && strokes[4].splashSound && strokes[8].splashSound);
    EXPECT_FALSE(plan.StoppedAtLimit());
}

TEST(Swim, FacingRightStrokesSitThreePixelsFurtherExceptTheGlidesAndTheLanding) {
    FakeLine line;
    SwimPlan plan(Facing::Right, Point16(100, 113), 160, Width80, line.Fn());
    const std::vector<SwimStroke> strokes = SwimAll(plan);
    std::vector<std::int16_t> xs;
    for (const SwimStroke& s : strokes) {
        xs.push_back(s.position.x);
    }
    EXPECT_EQ(xs, (std::vector<std::int16_t>{120, 137, 154, 160}));
    EXPECT_EQ(strokes.back().entry, 1);
}

TEST(Swim, AtTheRightEdgeTheLineScrollsAndThePieceStaysThere) {
    FakeLine line;
    // The piece's picture is 80 wide: its left may go up to 612 - 80 = 532 (529 on a long
    // stroke, drawn 3 px further right) before the line has to scroll.
    SwimPlan plan(Facing::Right, Point16(500, 113), 700, Width80, line.Fn());
    const std::vector<SwimStroke> strokes = SwimAll(plan);
    ASSERT_FALSE(strokes.empty());
    for (const SwimStroke& s : strokes) {
        EXPECT_LE(s.position.x + 80, 612);
    }
    // All 200 px but the 32 before the edge were scrolled; the piece lands standing there.
    EXPECT_EQ(line.scrolled, 200 - 32);
    EXPECT_EQ(strokes.back().position.x, 532);
}

TEST(Swim, EndsWhenTheLineRefusesToScrollAtItsLimit) {
    FakeLine line;
    line.limit = 30;
    // A goal 5000 px away, far past where the line can go: the swim scrolls what it may and
    // then stops instead of chasing the goal forever.
    SwimPlan plan(Facing::Right, Point16(500, 113), 5500, Width80, line.Fn());
    const std::vector<SwimStroke> strokes = SwimAll(plan);
    EXPECT_TRUE(plan.StoppedAtLimit());
    EXPECT_LT(strokes.size(), 10u);
    EXPECT_LE(line.scrolled, 30);
    EXPECT_FALSE(plan.Next().has_value());
    // The refused step moved nothing.
    std::int32_t granted = 0;
    for (std::size_t k = 0; k + 1 < line.asked.size(); ++k) {
        granted += line.asked[k];
    }
    EXPECT_EQ(line.scrolled, granted);
}

TEST(Swim, LeftwardEdgeScrollsBack) {
    FakeLine line;
    SwimPlan plan(Facing::Left, Point16(60, 113), -100, Width80, line.Fn());
    const std::vector<SwimStroke> strokes = SwimAll(plan);
    for (const SwimStroke& s : strokes) {
        EXPECT_GE(s.position.x, 28);
    }
    EXPECT_EQ(line.scrolled, -(160 - 32));
    EXPECT_EQ(strokes.back().position.x, 28);
}

std::int16_t Width40(int) {
    return 40;
}

std::vector<ArcHopFrame> HopAll(ArcHopPlan& plan) {
    std::vector<ArcHopFrame> frames;
    while (auto frame = plan.Next()) {
        frames.push_back(*frame);
    }
    return frames;
}

// Where a piece takes a target the splash plays the scripts of the target's place, the targets'
// row or the line, and rounding problems have their own set.
TEST(TargetSplash, FollowsTheTargetsRowAndTheRoundingMode) {
    struct Case {
        bool onTargetRow;
        bool rounding;
        std::int16_t reach;
        std::int16_t collect;
    };
    const Case cases[] = {
        {true, false, 260, 154},
        {false, false, 262, 265},
        {true, true, 261, 264},
        {false, true, 263, 266},
    };
    for (const Case& c : cases) {
        const TargetSplash scripts = TargetSplashScripts(c.onTargetRow, c.rounding);
        EXPECT_EQ(scripts.reach, c.reach) << c.onTargetRow << c.rounding;
        EXPECT_EQ(scripts.collect, c.collect) << c.onTargetRow << c.rounding;
    }
}

TEST(ArcHops, EverySecondPointAndTheLastOnlyOnTheFinalHop) {
    FakeLine line;
    const ArcShape arc = ComputeJumpArc(100, true); // 17 points
    ArcHopPlan plan(Facing::Right, Point16(100, 166), arc, 2, Width40, line.Fn());
    const std::vector<ArcHopFrame> frames = HopAll(plan);
    std::vector<int> points;
    std::vector<int> hopFrames;
    for (const ArcHopFrame& f : frames) {
        points.push_back(f.point);
        hopFrames.push_back(f.frame);
    }
    EXPECT_EQ(points, (std::vector<int>{0, 2, 4, 6, 8, 10, 12, 14, //
                                        0, 2, 4, 6, 8, 10, 12, 14, 16}));
    // 0 at take-off (3 on later hops), 1 at point 2 and the last three, 0 on landing.
    EXPECT_EQ(hopFrames, (std::vector<int>{0, 1, 2, 2, 2, 2, 2, 1, //
                                           3, 1, 2, 2, 2, 2, 2, 1, 0}));
    // The second hop starts 99 px on.
    EXPECT_EQ(frames[8].position, Point16(100 + 99 - 36, 166 - 68));
    EXPECT_EQ(frames[0].position, Point16(100 - 43, 166 - 60));
    EXPECT_EQ(frames.back().position, Point16(100 + 99 + 99 - 43, 166 - 60));
    EXPECT_EQ(frames.back().revealTo, 100 + 99 + 99);
    EXPECT_TRUE(line.asked.empty());
}

TEST(ArcHops, WaitsSoundAndPortraitFrames) {
    FakeLine line;
    const ArcShape arc = ComputeJumpArc(100, true);
    ArcHopPlan plan(Facing::Right, Point16(100, 166), arc, 1, Width40, line.Fn());
    const std::vector<ArcHopFrame> frames = HopAll(plan);
    ASSERT_EQ(frames.size(), 9u);
    const std::int16_t waits[] = {1, 1, 4, 4, 4, 4, 8, 8, 8};
    const int portraits[] = {0, 1, 2, 3, -1, -1, 4, 5, 6};
    for (std::size_t k = 0; k < frames.size(); ++k) {
        EXPECT_EQ(frames[k].waitTicks, waits[k]) << k;
        EXPECT_EQ(frames[k].portraitFrame, portraits[k]) << k;
        EXPECT_EQ(frames[k].hopSound, frames[k].point == 2) << k;
    }
    // Short arcs hop at 3 ticks a frame throughout.
    ArcHopPlan shortPlan(Facing::Right, Point16(100, 166), ComputeJumpArc(34, true), 1, Width40,
                         line.Fn());
    for (const ArcHopFrame& f : HopAll(shortPlan)) {
        EXPECT_EQ(f.waitTicks, 3);
    }
}

TEST(ArcHops, FacingLeftWalksTheReversedArcFromTheStart) {
    FakeLine line;
    const ArcShape arc = ComputeJumpArc(100, false);
    ArcHopPlan plan(Facing::Left, Point16(400, 166), arc, 1, Width40, line.Fn());
    const std::vector<ArcHopFrame> frames = HopAll(plan);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front().revealTo, 400);
    EXPECT_EQ(frames.front().position, Point16(400 - 30, 166 - 60));
    EXPECT_EQ(frames.back().revealTo, 400 - 99);
}

TEST(ArcHops, NoHopsForACountBelowOne) {
    FakeLine line;
    ArcHopPlan plan(Facing::Right, Point16(100, 166), ComputeJumpArc(100, true), 0, Width40,
                    line.Fn());
    EXPECT_FALSE(plan.Next().has_value());
}

TEST(ArcHops, PassingTheRightEdgeScrollsTheLineAndMovesTheTrailStart) {
    FakeLine line;
    const ArcShape arc = ComputeJumpArc(300, true);
    ArcHopPlan plan(Facing::Right, Point16(400, 166), arc, 1, Width40, line.Fn());
    for (const ArcHopFrame& f : HopAll(plan)) {
        EXPECT_LE(f.position.x + 40, 608);
    }
    EXPECT_GT(line.scrolled, 0);
    EXPECT_EQ(plan.TrailStart().x, 400 - line.scrolled);
}

TEST(ArcHops, ARefusedScrollLeavesEverythingWhereItIs) {
    FakeLine line;
    line.limit = 0;
    ArcHopPlan plan(Facing::Right, Point16(400, 166), ComputeJumpArc(300, true), 1, Width40,
                    line.Fn());
    const std::vector<ArcHopFrame> frames = HopAll(plan);
    EXPECT_EQ(frames.back().position.x, 400 + 299 - 43);
    EXPECT_EQ(plan.TrailStart().x, 400);
}

} // namespace
} // namespace numberline
