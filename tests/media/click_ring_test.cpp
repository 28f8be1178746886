#include "media/anim.h"
#include "media/click_ring.h"
#include "media/stage_dib.h"
#include "media/static.h"
#include "media_fixture.h"

#include <gtest/gtest.h>
#include <vector>

namespace media_test {
namespace {

TEST(ClickRing, VisitsRingsRowByRowFromTheTop) {
    std::vector<POINT> visited;
    const auto none = FindRingPoint(POINT{10, 10}, [&](POINT q) {
        visited.push_back(q);
        return false;
    });
    EXPECT_FALSE(none);
    ASSERT_GE(visited.size(), 9u);
    const std::vector<POINT> ringOne = {{9, 9},  {10, 9},  {11, 9}, {9, 10},
                                        {11, 10}, {9, 11}, {10, 11}, {11, 11}};
    EXPECT_EQ(std::vector<POINT>(visited.begin(), visited.begin() + 8), ringOne);
    EXPECT_EQ(visited[8], (POINT{8, 8})) << "ring 2 starts at its top-left corner";
    EXPECT_EQ(visited.back(), (POINT{18, 18})) << "ring 8 is the last";
}

// A picture 10 x 20 at (200, 100) whose top-left pixel is clear, as an animation and as a static
// picture: a click near it is offered to the module when the first ring point on the picture is
// opaque, for both alike.
class RingClickTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        std::vector<std::uint8_t> edge = Filled(10, 20, 31);
        edge[0] = 0;
        AddSprite(kEdge, 10, 20, edge);
        WriteItems();
        m_back.Create(640, 480, nullptr);
        m_host.m_animClick = [this](CZebAnim*, std::int16_t) -> std::int16_t {
            ++m_offers;
            return 1;
        };
        m_host.m_staticClick = [this](CZebStatic*, std::int16_t) -> std::int16_t {
            ++m_offers;
            return 1;
        };
    }

    static constexpr std::int32_t kEdge = 1018;
    CStageDib m_back;
    int m_offers{0};
};

TEST_F(RingClickTest, TheFirstPointOnThePictureDecides) {
    struct Case {
        POINT click;
        bool tolerance;
        bool offered;
    };
    const Case cases[] = {
        {{197, 110}, true, true},   // ring 3 first meets (200, 107): opaque
        {{197, 103}, true, false},  // ring 3 first meets (200, 100): clear, passed over
        {{191, 110}, true, false},  // 9 away: never offered
        {{205, 125}, true, true},   // below: ring 6 meets the bottom row
        {{205, 128}, true, false},  // 9 below
        {{197, 110}, false, false}, // no ring without tolerance
    };
    for (const bool asStatic : {false, true}) {
        CStaticList statics;
        CAnimList& anims = *m_host.m_anims;
        anims.DeleteAll();
        if (asStatic) {
            statics.Add(m_back, POINT{200, 100}, kEdge, 1, true);
        } else {
            anims.Create(POINT{200, 100}, kEdge);
        }
        for (const Case& c : cases) {
            m_offers = 0;
            const bool taken = asStatic ? statics.HitTest(c.click, c.tolerance)
                                        : anims.HitTest(c.click, c.tolerance);
            EXPECT_EQ(taken, c.offered) << (asStatic ? "static " : "animation ") << c.click.x
                                        << "," << c.click.y;
            EXPECT_EQ(m_offers, c.offered ? 1 : 0);
        }
    }
}

} // namespace
} // namespace media_test
