// The rotation arrows on a running engine: where each layout puts them, the pictures a press,
// a release and the blinking show, and the click sounds a press starts.
#include "activities/shapelab/rotation_controls.h"

#include "engine/game_calls.h"
#include "engine/test_engine.h"
#include "engine/wait_ticks.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using enginetest::FixtureItem;
using Box = RotationArrows::Box;

class RotationArrowsStageTest : public enginetest::EngineFixture {
protected:
    RotationArrowsStageTest() {
        // The arrows' pictures and the click, as module 1's (the module the test engine is in).
        std::vector<FixtureItem> items = {enginetest::SolidSound(1515, 11025, 150)};
        for (std::int16_t picture : RotationArrows::kPictures) {
            // The pressed picture's number is one above the normal one's, and resources are
            // numbered from 1000: arrow 86 needs 1086 and 1087. The two colours differ only to
            // keep the pictures apart.
            items.push_back(enginetest::SolidPicture(static_cast<std::uint16_t>(1000 + picture), 20, 20, 40));
            items.push_back(enginetest::SolidPicture(static_cast<std::uint16_t>(1001 + picture), 20, 20, 41));
        }
        // The module file has to be on disk before Start.
        enginetest::WriteModuleFile(m_home.ProgramFolder(), 1, {}, items);
        Start();
        m_engine->SetStageView(m_window);
        platform::ShowWindow(m_window, platform::Visibility::Shown);
    }

    std::vector<std::int16_t> Images() const {
        std::vector<std::int16_t> images;
        for (int i = 0; i < 6; ++i) {
            images.push_back(AnimGetImage(m_arrows.Anim(i)));
        }
        return images;
    }

    // m_arrows keeps to this view, so the view is declared first and destroyed last. Both are
    // built before the constructor's body, thus before Start; the tests call Layout only
    // afterwards.
    ViewTransform m_view;
    RotationArrows m_arrows{m_view, EngineRotationArrowsHost()};
};

const std::vector<std::int16_t> kNormal = {86, 92, 88, 90, 313, 315};
const std::vector<std::int16_t> kPressed = {87, 93, 89, 91, 314, 316};

TEST_F(RotationArrowsStageTest, EachLayoutPlacesTheSixArrows) {
    const Box painting[] = {{508, 385, 533, 408}, {560, 385, 585, 408}, {535, 370, 558, 395},
                            {535, 398, 558, 422}, {470, 366, 500, 399}, {591, 366, 621, 399}};
    const Box leftView[] = {{142, 274, 167, 297}, {194, 274, 219, 297}, {169, 259, 192, 284},
                            {169, 287, 192, 311}, {104, 255, 134, 288}, {225, 255, 255, 288}};
    // The inner four are the painting's boxes moved 99 left and 18 down. The outer two do not
    // share that offset: one moves 136 left and 20 down, the other 64 left and 21 down.
    const Box lowerView[] = {{409, 403, 434, 426}, {461, 403, 486, 426}, {436, 388, 459, 413},
                             {436, 416, 459, 440}, {334, 386, 364, 419}, {527, 387, 557, 420}};
    struct Case {
        int kind;
        const Box* boxes;
    };
    // A kind without its own layout keeps the places of the one before.
    const Case cases[] = {{0, painting}, {1, leftView}, {2, lowerView}, {3, lowerView}, {5, leftView},
                          {6, leftView}, {4, lowerView}, {7, leftView}, {0, painting}, {99, painting}};
    // The cases run in order on the same arrows, because a kept layout depends on the one before.
    // Kind 4 comes right after a left view and so has to move the arrows itself.
    for (const Case& c : cases) {
        m_arrows.Layout(c.kind);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(m_arrows.Rect(i), c.boxes[i]) << "kind " << c.kind << " arrow " << i;
            EXPECT_EQ(AnimGetX(m_arrows.Anim(i)), c.boxes[i].left);
            EXPECT_EQ(AnimGetY(m_arrows.Anim(i)), c.boxes[i].top);
        }
        EXPECT_EQ(Images(), kNormal);
    }
    m_arrows.Free();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(m_arrows.Anim(i), nullptr);
    }
}

TEST_F(RotationArrowsStageTest, PressShowsThePressedArrowAndClicksUntilTheRelease) {
    m_arrows.Layout(0);
    const std::uint32_t before = GetTicks();
    // 89 is the pressed picture of arrow 88, the third arrow, and is accepted just like 88.
    ASSERT_EQ(m_arrows.Press(89), 1);
    EXPECT_GE(GetTicks() - before, 10u);
    EXPECT_EQ(AnimGetImage(m_arrows.Anim(2)), 89);
    EXPECT_EQ(IsSoundPlaying(-1), 1);

    m_arrows.Release();
    EXPECT_EQ(AnimGetImage(m_arrows.Anim(2)), 88);
    EXPECT_EQ(IsSoundPlaying(-1), 0);
}

TEST_F(RotationArrowsStageTest, BlinkingAlternatesEveryTwentyTicksUntilStopped) {
    m_arrows.Layout(0);
    m_arrows.Flash();
    // The readings fall in the middle of the 20-tick phases: tick 10 is in the first, pressed one,
    // 30 and 70 in normal ones, 90 in a pressed one.
    WaitTicks(10);
    EXPECT_EQ(Images(), kPressed);
    WaitTicks(20);
    EXPECT_EQ(Images(), kNormal);
    WaitTicks(40);
    EXPECT_EQ(Images(), kNormal);
    WaitTicks(20);
    EXPECT_EQ(Images(), kPressed) << "the blinking goes on";

    m_arrows.StopFlash();
    // Tick 135 would fall in a pressed phase (120 to 140) had the blinking gone on, so normal
    // pictures show that it stopped.
    WaitTicks(45);
    EXPECT_EQ(Images(), kNormal);
}

}  // namespace
