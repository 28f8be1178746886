// The lab's guide on a started engine: its poses and the waits that go with them.
#include "activities/shapelab/lab_guide.h"

#include "engine/game_calls.h"
#include "stage_kit_fixture.h"

#include <gtest/gtest.h>

namespace {

using enginetest::SolidPicture;

// The standing, in-between and waiting poses as module 1's pictures.
class LabGuideStageTest : public kit_test::StageKitTest {
protected:
    LabGuideStageTest()
        : StageKitTest({SolidPicture(1000 + kGuideStanding, 8, 8, 30),
                        SolidPicture(1000 + kGuideInBetween, 8, 8, 31),
                        SolidPicture(1000 + kGuideWaiting, 8, 8, 32)}) {
        // g_guide is global, so it is reset here and again in the destructor to keep one test's
        // state out of the next.
        g_guide = LabGuide{};
        g_guide.anim = AnimNew(30, 239, kGuideStanding);
    }
    ~LabGuideStageTest() override {
        // The animation is disposed of first, because the reset below overwrites the only handle
        // to it.
        AnimDispose(g_guide.anim);
        g_guide = LabGuide{};
    }
};

TEST_F(LabGuideStageTest, APoseWaitedForIsShownInItsPlaceOnReturn) {
    struct Case {
        bool viaInBetween;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        GuidePose(kGuideStanding, true);
        ASSERT_EQ(AnimGetImage(g_guide.anim), kGuideStanding);
        GuideRest(c.viaInBetween);
        EXPECT_EQ(AnimGetImage(g_guide.anim), kGuideWaiting) << c.viaInBetween;
        // The animation was made at x 30; resting leaves it at x 10 with y unchanged.
        EXPECT_EQ(AnimGetX(g_guide.anim), 10) << c.viaInBetween;
        EXPECT_EQ(AnimGetY(g_guide.anim), 239) << c.viaInBetween;
        // Nothing may still be pending on return, whether or not the in-between pose was shown.
        EXPECT_EQ(AnimIsDone(kAllAnims), 1) << c.viaInBetween;
    }
}

TEST_F(LabGuideStageTest, APoseNotWaitedForIsOnlyQueued) {
    GuidePose(kGuideInBetween, false);
    // The call returns with the old picture still up and the animation not done, so the new pose
    // is still waiting its turn.
    EXPECT_EQ(AnimGetImage(g_guide.anim), kGuideStanding);
    EXPECT_EQ(AnimIsDone(g_guide.anim), 0);
}

} // namespace
