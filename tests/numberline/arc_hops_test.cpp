// Hops along a jump arc on a started engine: the frames shown, the trail revealed behind the
// piece, and a mouse press that cuts the hops short.
#include "activities/numberline/piece_moves.h"
#include "engine/game_calls.h"
#include "engine/test_engine.h"
#include "platform/window.h"

#include <gtest/gtest.h>

namespace numberline {
namespace {

class ArcHopsTest : public enginetest::EngineFixture {
protected:
    ArcHopsTest() {
        // The frog's hop frames facing right and its portrait's arc-hop faces.
        std::vector<enginetest::FixtureItem> pictures;
        for (const std::int16_t id : {782, 761, 762, 763, 568, 569, 570, 571, 572, 573}) {
            pictures.push_back(
                enginetest::SolidPicture(static_cast<std::uint16_t>(1000 + id), 40, 60, 30));
        }
        enginetest::WriteModuleFile(m_home.ProgramFolder(), 1, {}, pictures);
        Start();
        m_engine->SetStageView(m_window);
        m_actors.piece = AnimNew(0, 0, 2);
        m_actors.portrait = AnimNew(20, 25, 2);
        m_actors.trail = AnimNew(100, 126, 2);
    }
    ~ArcHopsTest() override {
        AnimDispose(m_actors.piece);
        AnimDispose(m_actors.portrait);
        AnimDispose(m_actors.trail);
    }

    void PostClick() {
        platform::PostMessage(m_window, platform::WM_LBUTTONDOWN, 0,
                              platform::MakePointParam(5, 5));
        platform::PostMessage(m_window, platform::WM_LBUTTONUP, 0, platform::MakePointParam(5, 5));
    }

    // Three hops of 100 px rightwards from x 100 on the line's row; the answer of a free
    // line that never needs to scroll.
    bool Hop(int count, std::vector<std::int16_t>* sounds = nullptr) {
        m_arc = ComputeJumpArc(100, true);
        m_plan.emplace(
            Facing::Right, Point16(100, 166), m_arc, count, [](int) { return std::int16_t{40}; },
            [this](bool, std::int16_t) {
                ++m_scrolls;
                return true;
            });
        return RunArcHops(m_actors, *m_plan, kHopFrames[0][1], kArcPortraitFrames[0], m_arc.height,
                          Facing::Right, [sounds](std::int16_t sound) {
                              if (sounds != nullptr) {
                                  sounds->push_back(sound);
                              }
                          });
    }

    ArcHopActors m_actors;
    ArcShape m_arc;
    std::optional<ArcHopPlan> m_plan;
    int m_scrolls{0};
};

TEST_F(ArcHopsTest, HopsRunToTheLastPointAndRevealTheWholeTrail) {
    std::vector<std::int16_t> sounds;
    const std::uint32_t start = GetTicks();
    EXPECT_FALSE(Hop(3, &sounds));
    // Landing: frame 0 of the last hop, at the end of the third arc.
    EXPECT_EQ(AnimGetX(m_actors.piece), 100 + 3 * 99 - 43);
    EXPECT_EQ(AnimGetY(m_actors.piece), 166 - 60);
    EXPECT_EQ(AnimGetImage(m_actors.piece), 782);
    EXPECT_EQ(AnimGetImage(m_actors.portrait), 573);
    // One hop sound a hop; each hop holds its frames 1 + 1 + 4 x 4 + 8 x 2 ticks (the last 8
    // more), give or take the tick a frame starts in.
    EXPECT_EQ(sounds, (std::vector<std::int16_t>{41, 41, 41}));
    EXPECT_GE(GetTicks() - start, 3u * 30u);
    EXPECT_EQ(m_scrolls, 0);
}

TEST_F(ArcHopsTest, APressWaitingBeforeTheHopsEndsThemAtOnce) {
    const std::int16_t x = AnimGetX(m_actors.piece);
    PostClick();
    const std::uint32_t start = GetTicks();
    EXPECT_TRUE(Hop(3));
    EXPECT_LT(GetTicks() - start, 2u);
    EXPECT_EQ(AnimGetX(m_actors.piece), x);
    // The press is taken: it does not reach the module as a click.
    EXPECT_EQ(PeekMouseClick(0), 0);
}

TEST_F(ArcHopsTest, APressDuringTheHopsCutsThemShort) {
    // Long enough to hop for minutes, as hops of a step under one pixel would.
    int idles = 0;
    m_engine->m_hooks[1].idle = [&] {
        if (++idles == 30) {
            PostClick();
        }
    };
    const std::uint32_t start = GetTicks();
    EXPECT_TRUE(Hop(9999));
    EXPECT_LT(GetTicks() - start, 60u);
    EXPECT_LT(AnimGetX(m_actors.piece), 100 + 2 * 99);
    EXPECT_EQ(PeekMouseClick(0), 0);
}

TEST(TrailReveal, FromTheStartToTheFootEitherWay) {
    const Rect16 right = TrailRevealRect(Point16(100, 166), 150, 40, Facing::Right);
    EXPECT_EQ(right.left, 100);
    EXPECT_EQ(right.right, 151);
    EXPECT_EQ(right.top, 126);
    EXPECT_EQ(right.bottom, 166);
    const Rect16 left = TrailRevealRect(Point16(400, 166), 350, 80, Facing::Left);
    EXPECT_EQ(left.left, 350);
    EXPECT_EQ(left.right, 401);
    EXPECT_EQ(left.top, 86);
}

} // namespace
} // namespace numberline
