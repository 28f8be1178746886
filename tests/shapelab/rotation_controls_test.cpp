/*
 * Checks the arithmetic of turning the solid, by arrow and by mouse drag, without a running
 * engine. FakeHost stands in for clock, sound and input, so a test decides when time passes and
 * can compare exact click times. Both ways of turning multiply the view's rotation on the right by
 * a turn about one of its own rows, and the expected matrices are built alike. The rows have to be
 * read before the turn, since pressing an arrow already makes the first step.
 */
#include "activities/shapelab/rotation_controls.h"
#include "activities/shapelab/solid_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A clock the test moves, and a record of the clicks and stops.
class FakeHost : public RotationArrowsHost {
public:
    std::uint32_t Ticks() override { return now; }
    // Waiting moves the clock at once, so the press's 10-tick wait takes it from 1000 to 1010 with
    // no real delay.
    void WaitTicks(std::uint32_t ticks) override { now += ticks; }
    std::int16_t PlayClick(std::int16_t channel) override {
        clicks.push_back({now, channel});
        // Channel 0 is answered with channel 3 and any other with itself, so the record shows
        // whether later clicks reuse the channel the first one was given.
        return channel == 0 ? 3 : channel;
    }
    void StopAllSounds() override { ++stops; }
    void FlushInput() override { ++flushes; }

    struct Click {
        std::uint32_t tick;
        std::int16_t channel;
        bool operator==(const Click&) const = default;
    };
    std::uint32_t now = 1000;
    std::vector<Click> clicks;
    int stops = 0;
    int flushes = 0;
};

void ExpectNear(const CMatrix3& actual, const CMatrix3& expected, float tolerance) {
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "entry " << i;
    }
}

CMatrix3 Transpose(const CMatrix3& m) {
    // For a rotation the transpose is also the inverse, which lets the tests undo a turn without
    // using the view's own inverse.
    return CMatrix3{{m.m[0], m.m[3], m.m[6], m.m[1], m.m[4], m.m[7], m.m[2], m.m[5], m.m[8]}};
}

// A start orientation that is not along any axis.
CMatrix3 Tilted() {
    // From the identity the view's rows equal the fixed axes, and a turn about the wrong kind of
    // axis would go unnoticed; this tilt of about 52 degrees tells them apart.
    return RotationMatrixAboutAxis(Normalize({1, 2, -2}), 0.9f);
}

class RotationArrowsTest : public ::testing::Test {
protected:
    RotationArrowsTest() : m_arrows(m_view, m_host) {
        m_view.rotation = Tilted();
        // Update brings the inverse in line with the rotation just set.
        m_view.Update();
    }

    FakeHost m_host;
    ViewTransform m_view;
    RotationArrows m_arrows;
};

TEST_F(RotationArrowsTest, HoldingAnArrowFor180TicksTurns724DegreesWithThreeAndTwoClicks) {
    const Vector3f axis = Normalize(m_view.rotation.Row(1));
    const CMatrix3 start = m_view.rotation;
    ASSERT_EQ(m_arrows.Press(86), 1);
    const std::uint32_t pressed = 1010;  // after the press's 10-tick wait
    // One step a tick: 180 here and one from the press make 181, and 181 * 4 = 724 degrees. Clicks
    // repeat every 76 ticks, so the next one, at 228, falls after the loop.
    for (int tick = 0; tick < 180; ++tick) {
        ++m_host.now;
        m_arrows.Held();
    }
    // 181 steps of -4 degrees about the view's vertical axis, which the turns leave in place.
    ExpectNear(m_view.rotation, start * RotationMatrixAboutAxis(axis, -724.0f * kDegToRadF), 2e-4f);
    const std::vector<FakeHost::Click> expected = {
        {pressed, 0}, {pressed, 3}, {pressed, 3}, {pressed + 76, 3}, {pressed + 152, 3},
    };
    EXPECT_EQ(m_host.clicks, expected);
    EXPECT_EQ(m_host.flushes, 1);

    m_arrows.Release();
    EXPECT_EQ(m_host.stops, 1);
    EXPECT_EQ(m_arrows.HeldArrow(), 0);
    m_arrows.Held();
    m_arrows.Release();
    EXPECT_EQ(m_host.stops, 1) << "nothing held: nothing to stop";
}

TEST_F(RotationArrowsTest, EachArrowTurnsAboutItsViewAxisAndItsPressedPictureActsAlike) {
    struct Case {
        std::int16_t picture;
        std::int16_t arrow;
        int row;
        float degrees;
    };
    const Case cases[] = {
        {86, 86, 1, -4}, {87, 86, 1, -4}, {92, 92, 1, 4},  {93, 92, 1, 4},
        {88, 88, 0, 4},  {89, 88, 0, 4},  {90, 90, 0, -4}, {91, 90, 0, -4},
        {313, 313, 2, 4}, {314, 313, 2, 4}, {315, 315, 2, -4}, {316, 315, 2, -4},
    };
    for (const Case& c : cases) {
        // Starting afresh for each case leaves just the press's single step to compare, although
        // the arrow before is never released.
        m_view.rotation = Tilted();
        m_view.Update();
        const Vector3f axis = Normalize(m_view.rotation.Row(c.row));
        const CMatrix3 expected = m_view.rotation * RotationMatrixAboutAxis(axis, c.degrees * kDegToRadF);
        EXPECT_EQ(m_arrows.Press(c.picture), 1) << c.picture;
        EXPECT_EQ(m_arrows.HeldArrow(), c.arrow) << c.picture;
        ExpectNear(m_view.rotation, expected, 1e-6f);
        ExpectNear(m_view.rotation * m_view.inverse, CMatrix3::Identity(), 1e-5f);
    }
}

TEST_F(RotationArrowsTest, OtherPicturesAreLeftToTheCallerAfterEndingTheHold) {
    ASSERT_EQ(m_arrows.Press(92), 1);
    const CMatrix3 held = m_view.rotation;
    // 85 and 94 lie just outside the arrows' 86 to 93, 312 and 317 just outside 313 to 316. The
    // first of these presses ends the hold and stops the sound; the rest find nothing held, so the
    // count of stops stays at 1.
    for (std::int16_t picture : {0, 2, 85, 94, 312, 317, 318}) {
        EXPECT_EQ(m_arrows.Press(picture), 0) << picture;
        EXPECT_EQ(m_arrows.HeldArrow(), 0);
    }
    EXPECT_EQ(m_view.rotation, held);
    EXPECT_EQ(m_host.stops, 1);
}

TEST_F(RotationArrowsTest, AnArrowTurnsTheSolidTheSameWayOnTheScreenWhateverItsOrientation) {
    // The turn seen on the screen is the new rotation times the old one's inverse.
    auto screenTurn = [&](const CMatrix3& start, std::int16_t arrow) {
        m_view.rotation = start;
        m_view.Update();
        m_arrows.Step(arrow);
        return m_view.rotation * Transpose(start);
    };
    for (std::int16_t arrow : RotationArrows::kPictures) {
        const CMatrix3 fromIdentity = screenTurn(CMatrix3::Identity(), arrow);
        ExpectNear(screenTurn(Tilted(), arrow), fromIdentity, 1e-5f);
        ExpectNear(screenTurn(RotationMatrixAboutAxis(Normalize({-3, 1, 0.5f}), 2.5f), arrow), fromIdentity, 1e-5f);
    }
}

TEST_F(RotationArrowsTest, StepMarksTheRendererDirty) {
    CSolidRenderer renderer(m_view);
    m_arrows.SetRenderer(&renderer);
    // Redrawing clears the dirty flag first, so the step alone can have set it.
    renderer.Redraw({});
    ASSERT_FALSE(renderer.IsDirty());
    m_arrows.Step(313);
    EXPECT_TRUE(renderer.IsDirty());
}

TEST_F(RotationArrowsTest, RotationStaysOrthonormalAfterTenThousandSteps) {
    for (int i = 0; i < 10000; ++i) {
        // i * 7 % 6 equals i % 6, so the six arrows take turns. The drags between them run from -6
        // to 6 and from -3 to 3 pixels, mixing small turns in both directions.
        m_arrows.Step(RotationArrows::kPictures[static_cast<std::size_t>(i * 7 % 6)]);
        RotateByDrag(m_view, (i % 13) - 6, (i % 7) - 3);
    }
    ExpectNear(m_view.rotation * Transpose(m_view.rotation), CMatrix3::Identity(), 1e-3f);
    // A mirrored matrix would also pass the check above; only a determinant of +1 rules it out.
    EXPECT_NEAR(Determinant3(m_view.rotation), 1.0f, 1e-3f);
}

TEST(RotateByDragTest, TenPixelsTurnFiveDegreesAboutTheViewsAxes) {
    struct Case {
        std::int32_t dx, dy;
        int row;
        float degrees;
    };
    // Half a degree a pixel: dx turns about row 1 and dy about row 0, each keeping its sign. No
    // movement must leave the rotation as it was.
    const Case cases[] = {
        {10, 0, 1, 5}, {-10, 0, 1, -5}, {0, 10, 0, 5}, {0, -10, 0, -5}, {1, 0, 1, 0.5f}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ViewTransform view;
        view.rotation = Tilted();
        view.Update();
        const CMatrix3 expected =
            view.rotation * RotationMatrixAboutAxis(Normalize(view.rotation.Row(c.row)), c.degrees * kDegToRadF);
        RotateByDrag(view, c.dx, c.dy);
        ExpectNear(view.rotation, expected, 1e-6f);
        ExpectNear(view.rotation * view.inverse, CMatrix3::Identity(), 1e-5f);
    }
}

TEST(RotateByDragTest, BothAxesAreTakenBeforeTheTurn) {
    ViewTransform view;
    RotateByDrag(view, 20, -30);
    // -30 pixels give -15 degrees about x and 20 give 10 about y. The order of the factors
    // matters: swapped, some entries would differ by sin 10 * sin 15, about 0.045, far above the
    // tolerance.
    const CMatrix3 expected = RotationMatrixAboutAxis({1, 0, 0}, -15.0f * kDegToRadF) *
                              RotationMatrixAboutAxis({0, 1, 0}, 10.0f * kDegToRadF);
    ExpectNear(view.rotation, expected, 1e-6f);
}

}  // namespace
