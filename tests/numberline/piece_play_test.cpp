// The frog played through the whole program on the headless back end with the built module
// files: it stands on the line when the number line opens, and a typed answer sends it
// swimming there, splashing and speaking.
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_line.h"
#include "activities/numberline/piece.h"
#include "shell/program_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

class PiecePlayTest : public shelltest::ProgramFixture {
protected:
    void EnterNumberLine() {
        Start();
        m_title.GoToModule(2);
        RunFor(4000);
        ASSERT_EQ(m_title.CurrentModule(), 2);
        ASSERT_NE(g_pieces[0], nullptr);
    }
    const platform::headless::CapturedFrame& LastFrame() { return m_platform->frames().back(); }
    // The left edge of the frog's picture in a frame: the first column, left to right, whose
    // pixels between the portraits and the line differ from the frame before the move.
    // With BREL_FRAME_DIR set, the frame is kept there as a PPM picture to look at.
    void KeepFrame(const std::string& name) {
        const char* dir = std::getenv("BREL_FRAME_DIR");
        if (dir == nullptr) {
            return;
        }
        const auto& frame = LastFrame();
        FILE* out = std::fopen((std::string(dir) + "/" + name + ".ppm").c_str(), "wb");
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
    // Pixels of the frame inside a rectangle that differ from a plain reference frame.
    static std::int32_t Changed(const platform::headless::CapturedFrame& a,
                                const platform::headless::CapturedFrame& b, Rect16 r) {
        std::int32_t n = 0;
        for (std::int32_t y = r.top; y < r.bottom; ++y) {
            for (std::int32_t x = r.left; x < r.right; ++x) {
                n += a.indexAt(x, y) != b.indexAt(x, y) ? 1 : 0;
            }
        }
        return n;
    }
    void Type(std::uint32_t key) {
        m_platform->pressKey(key);
        RunFor(200);
    }
};

TEST_F(PiecePlayTest, TheFrogStandsOnZeroWithItsPortrait) {
    EnterNumberLine();
    KeepFrame("frog_on_zero");
    CPlayerPiece& frog = *g_pieces[0];
    EXPECT_EQ(g_currentPiece, &frog);
    EXPECT_EQ(frog.GetValue(), CFraction(0));
    Point16 corner{};
    frog.GetAnchorPoint(&corner, 0);
    EXPECT_EQ(corner, g_numberLine->ValueToPosition(CFraction(0), 1) + Point16(-40, -53));
    // The frog and its portrait are drawn: the stage there is not the background's one colour.
    const auto& frame = LastFrame();
    std::set<std::uint8_t> frogColours;
    for (std::int32_t y = corner.y; y < corner.y + 50; ++y) {
        for (std::int32_t x = corner.x + 10; x < corner.x + 74; ++x) {
            frogColours.insert(frame.indexAt(x, y));
        }
    }
    EXPECT_GT(frogColours.size(), 4u);
    std::set<std::uint8_t> portraitColours;
    for (std::int32_t y = 30; y < 90; ++y) {
        for (std::int32_t x = 25; x < 85; ++x) {
            portraitColours.insert(frame.indexAt(x, y));
        }
    }
    EXPECT_GT(portraitColours.size(), 4u);
}

TEST_F(PiecePlayTest, TypingSevenAndEnterSendsTheFrogThereWithSound) {
    EnterNumberLine();
    const std::size_t framesBefore = m_platform->frames().size();
    ClearStartedSounds();
    Type('7');
    Type(platform::VK_RETURN);
    RunFor(8000);
    KeepFrame("frog_on_seven");
    CPlayerPiece& frog = *g_pieces[0];
    EXPECT_EQ(frog.GetValue(), CFraction(7));
    Point16 corner{};
    frog.GetAnchorPoint(&corner, 0);
    EXPECT_EQ(corner, g_numberLine->ValueToPosition(CFraction(7), 1) + Point16(-40, -53));
    // It moved in steps the frames show, and splashed: sound 4 started, among others.
    ASSERT_GT(m_platform->frames().size(), framesBefore + 3);
    bool splashed = false;
    for (const auto& sound : StartedSounds()) {
        splashed = splashed || sound.id % 1000 == 4;
    }
    EXPECT_TRUE(splashed);
}

} // namespace
