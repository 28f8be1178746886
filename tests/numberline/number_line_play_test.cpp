// The number line played through the whole program on the headless back end with the built
// module files: entered from the hub, its line drawn, scrolled with a held arrow, and left by
// its back button.
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line.h"
#include "activities/numberline/number_line_activity.h"
#include "activities/numberline/piece.h"
#include "engine/scan_list.h"
#include "play_screen.h"
#include "shell/program_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class NumberLinePlayTest : public shelltest::ProgramFixture {
protected:
    // Signs in and enters the number line as a door of the hub does.
    void EnterNumberLine() {
        Start();
        m_title.GoToModule(2);
        RunFor(4000);
        ASSERT_EQ(m_title.CurrentModule(), 2);
        ASSERT_NE(g_numberLine, nullptr);
    }
    // The window's picture now, every presented update laid over the screen before it.
    numberline_test::PlayScreen LastFrame() {
        return numberline_test::PlayScreen(m_platform->frames());
    }
    // With BREL_FRAME_DIR set, the screen is kept there as a PPM picture to look at.
    void KeepFrame(const std::string& name) { LastFrame().Keep(name); }
};

TEST_F(NumberLinePlayTest, TheLineIsDrawnWithItsTicksAndLabels) {
    EnterNumberLine();
    KeepFrame("number_line");
    const auto& frame = LastFrame();
    // The base line along the strip, in the line's ink.
    for (std::int32_t x = 38; x < 602; ++x) {
        ASSERT_EQ(frame.indexAt(x, 166), CNumberLine::kTickColour) << x;
    }
    // Free play's line: a span of 100 from 0 at the drawn line's left end, a tick every 25
    // pixels and a label every 50.
    EXPECT_EQ(g_numberLine->GetScale(), 100);
    EXPECT_EQ(g_numberLine->ValueToPosition(CFraction(0), 1).x, 70);
    EXPECT_EQ(frame.indexAt(70, 172), CNumberLine::kTickColour);
    EXPECT_EQ(frame.indexAt(95, 172), CNumberLine::kTickColour);
    EXPECT_NE(frame.indexAt(82, 172), CNumberLine::kTickColour);
    // Some label is drawn under the line.
    std::int32_t ink = 0;
    for (std::int32_t y = 183; y < 200; ++y) {
        for (std::int32_t x = 50; x < 90; ++x) {
            ink += frame.indexAt(x, y) != frame.indexAt(x, 240) ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 0);
}

TEST_F(NumberLinePlayTest, AHeldArrowScrollsFasterTheLongerItIsHeldAndStopsAllSound) {
    EnterNumberLine();
    const CFraction start = g_numberLine->LeftValue();
    PressAndRelease({610, 181}, 1000, 0);
    const CFraction afterOne = g_numberLine->LeftValue();
    PressAndRelease({610, 181}, 2000, 500);
    const CFraction afterTwo = g_numberLine->LeftValue();
    KeepFrame("number_line_scrolled");
    // Forward, and more in the second hold (twice as long, and faster).
    EXPECT_GT(afterOne, start);
    EXPECT_GT(afterTwo - afterOne, (afterOne - start) * CFraction(2));
    EXPECT_EQ(IsSoundPlaying(-1), 0);
    // Back to where it started, and no further than the left arrow allows.
    PressAndRelease({25, 181}, 6000, 500);
    EXPECT_LT(g_numberLine->LeftValue(), start);
}

// The frog explains the screen once the module is entered: who it is, the hint of the arrows
// at the top, a greeting and free play's introduction.
TEST_F(NumberLinePlayTest, TheFrogExplainsTheScreenOnEntry) {
    EnterNumberLine();
    std::vector<std::int32_t> said;
    for (const auto& sound : StartedSounds()) {
        if (sound.id > 2200 && sound.id < 2600) {
            said.push_back(sound.id);
        }
    }
    ASSERT_GE(said.size(), 5u);
    EXPECT_EQ(std::vector<std::int32_t>(said.begin(), said.begin() + 3),
              (std::vector<std::int32_t>{2201, 2202, 2203}));
    EXPECT_GE(said[3], 2508);
    EXPECT_LE(said[3], 2512);
    EXPECT_EQ(said[4], 2566);
    EXPECT_EQ(g_activity->HintArrowCount(), 0u);
}

// Free play's explanation: its introduction, then the hint at the choose button with an arrow
// blinking there, and the problem's introduction with what to do next; the arrow goes when
// the frog has spoken.
TEST_F(NumberLinePlayTest, FreePlayIsExplainedWithABlinkingArrow) {
    EnterNumberLine();
    ClearStartedSounds();
    std::size_t arrowsSeen = 0;
    m_platform->setLookHook(
        [&] { arrowsSeen = std::max(arrowsSeen, g_activity->HintArrowCount()); });
    g_activity->PlayFreePlayExplanation();
    m_platform->setLookHook(nullptr);
    std::vector<std::int32_t> said;
    for (const auto& sound : StartedSounds()) {
        if (sound.id > 2200 && sound.id < 2600) {
            said.push_back(sound.id);
        }
    }
    EXPECT_EQ(said, (std::vector<std::int32_t>{2566, 2567, 2513, 2215}));
    EXPECT_EQ(arrowsSeen, 1u);
    EXPECT_EQ(g_activity->HintArrowCount(), 0u);
}

// Switch scanning steps through the screen in a fixed order: the current piece's portrait
// first (the other piece's is no target), then the scroll arrows (the free-play button, pressed
// in free play, is none), and the back button after the entry panel.
TEST_F(NumberLinePlayTest, TheScanOrderStartsWithTheCurrentPiecesPortrait) {
    EnterNumberLine();
    const CScanList& scan = *m_title.Scanning();
    const auto centre = [](const CSpriteActor& actor) {
        Rect16 r;
        actor.GetStageRect(&r);
        return Point16(static_cast<std::int16_t>((r.left + r.right) / 2),
                       static_cast<std::int16_t>((r.top + r.bottom) / 2));
    };
    const std::vector<Point16> expected = {
        centre(g_currentPiece->Portrait()),
        centre(g_activity->ScrollLeftButton()),
        centre(g_activity->ScrollRightButton()),
    };
    for (std::size_t slot = 0; slot < expected.size(); ++slot) {
        const CScanTarget* target = scan.GetAt(static_cast<std::int32_t>(slot));
        ASSERT_NE(target, nullptr) << slot;
        EXPECT_EQ(target->GetPoint().x, expected[slot].x) << slot;
        EXPECT_EQ(target->GetPoint().y, expected[slot].y) << slot;
    }
    bool backFound = false;
    for (std::int32_t slot = static_cast<std::int32_t>(expected.size()); slot < 100; ++slot) {
        const CScanTarget* target = scan.GetAt(slot);
        if (target != nullptr && target->GetPoint().x == centre(g_activity->BackButton()).x &&
            target->GetPoint().y == centre(g_activity->BackButton()).y) {
            backFound = true;
        }
    }
    EXPECT_TRUE(backFound);
}

TEST_F(NumberLinePlayTest, TheBackButtonLeadsToTheHub) {
    EnterNumberLine();
    PressAndRelease({40, 454}, 100, 3000);
    EXPECT_EQ(m_title.CurrentModule(), 1);
    EXPECT_EQ(g_numberLine, nullptr);
}

} // namespace
