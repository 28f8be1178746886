// The number line played through the whole program on the headless back end with the built
// module files: entered from the hub, its line drawn, scrolled with a held arrow, and left by
// its back button.
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line.h"
#include "shell/program_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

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
    const platform::headless::CapturedFrame& LastFrame() { return m_platform->frames().back(); }
    // With BREL_FRAME_DIR set, the frame is kept there as a PPM picture to look at.
    void KeepFrame(const std::string& name) {
        const char* dir = std::getenv("BREL_FRAME_DIR");
        if (dir == nullptr) {
            return;
        }
        const auto& frame = LastFrame();
        const std::string path = std::string(dir) + "/" + name + ".ppm";
        FILE* out = std::fopen(path.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        std::fprintf(out, "P6\n%d %d\n255\n", frame.width, frame.height);
        for (std::int32_t y = 0; y < frame.height; ++y) {
            for (std::int32_t x = 0; x < frame.width; ++x) {
                const auto colour = frame.colourAt(x, y);
                const unsigned char rgb[3] = {colour.red, colour.green, colour.blue};
                std::fwrite(rgb, 1, 3, out);
            }
        }
        std::fclose(out);
    }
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
            ink += frame.indexAt(x, y) != LastFrame().indexAt(x, 240) ? 1 : 0;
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

TEST_F(NumberLinePlayTest, TheBackButtonLeadsToTheHub) {
    EnterNumberLine();
    PressAndRelease({40, 454}, 100, 3000);
    EXPECT_EQ(m_title.CurrentModule(), 1);
    EXPECT_EQ(g_numberLine, nullptr);
}

} // namespace
