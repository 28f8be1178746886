// The product's regroup picture on the trading screen of the whole program, with the module's
// own things, badge and digits: what the child sees in the window after each step. Run with
// BREL_WRITE_REGROUP_FRAMES=<folder> it also writes the screens it checks as PNG files there.
#include "activities/tradestore/quantity_pictures.h"
#include "frame_png.h"
#include "trading_program_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace shelltest {
namespace {

class RegroupScreenTest : public TradingProgramFixture {
protected:
    // The window's picture now, written out when asked for.
    const platform::headless::CapturedFrame& Screen(const std::string& name) {
        RunFor(200);
        return ShowWholeStage(m_platform.backend(), "BREL_WRITE_REGROUP_FRAMES", name);
    }

    // Whether the module's sound was started since the record was cleared.
    bool Started(std::int16_t sound) const {
        for (const StartedSound& s : StartedSounds()) {
            if (s.id == 1000 * kTradingModule + sound) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(RegroupScreenTest, EachStepShowsItsFramedBlockAndItsCount) {
    Start();
    EnterTrading();
    // 23 x 14 in the first small things.
    CRegroupGrid grid(Rect16(265, 10, 630, 470), quantity::kFirstSmallItem, 23, 14, 4, 2);
    ClearStartedSounds();
    grid.Present();
    EXPECT_TRUE(Started(quantity::kArriveSound));
    EXPECT_TRUE(Started(quantity::kSpreadSound)) << "many things arrive as a heap";
    const Point16 origin = grid.Origin();
    const platform::headless::CapturedFrame& presented = Screen("regroup_0");
    // Every thing of the array is there, the last (top right) too.
    const Point16 last = grid.StagePosition(23 * 14 - 1) + Point16(6, 6);
    EXPECT_NE(presented.indexAt(last.x, last.y), presented.indexAt(origin.x + 1, origin.y + 1));

    for (const std::int16_t step : {1, 2, 3, 4, 7}) {
        SCOPED_TRACE(step);
        grid.Regroup(step);
        const platform::headless::CapturedFrame& shown =
            Screen("regroup_" + std::to_string(step));
        // The outline of the block the first badge stands for, in the frame colour.
        const Rect16 frame = grid.BlockFrame(step == 3 || step == 4 ? 1 : 0);
        EXPECT_EQ(shown.indexAt(origin.x + frame.left + 8, origin.y + frame.top + 1),
                  quantity::kFrameColour);
        EXPECT_EQ(shown.indexAt(origin.x + frame.right - 2, origin.y + frame.bottom - 8),
                  quantity::kFrameColour);
        // The badge's ground shows around its digits.
        CZebAnim* badge = grid.BlockAnim(step == 3 || step == 4 ? 1 : 0);
        EXPECT_EQ(shown.indexAt(AnimGetX(badge) + 7, AnimGetY(badge) + 18),
                  quantity::kBlendKeyColour);
    }
    EXPECT_EQ(grid.BlockCount(0), 322);
    ClearStartedSounds();
    grid.Remove();
    EXPECT_TRUE(Started(quantity::kLeaveSound));
    const platform::headless::CapturedFrame& removed = Screen("regroup_removed");
    EXPECT_EQ(removed.indexAt(last.x, last.y), removed.indexAt(origin.x + 1, origin.y + 1));
}

} // namespace
} // namespace shelltest
