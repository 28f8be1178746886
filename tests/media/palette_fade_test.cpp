#include "media/ticks.h"
#include "media/palette.h"
#include "platform/display_window.h"
#include "platform/headless/headless_backend.h"
#include "platform/window.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using platform::headless::CapturedFrame;

// A stage window showing index 100 at (0, 0) and index 5 (a system colour) at (1, 0), under a
// realised palette item whose entry 100 is grey 200 and entry 120 grey 60.
class PaletteFade : public testing::Test {
protected:
    PaletteFade() : m_item(0) {
        m_platform->fakeClock().set(10000);
        platform::WindowParams params;
        params.title = "stage";
        params.width = 2;
        params.height = 1;
        params.visibility = platform::Visibility::Shown;
        m_window = platform::CreateWindow(params);

        std::vector<std::uint8_t> item{121, 0};
        for (int i = 0; i < 121; ++i) {
            const std::uint8_t grey = i == 100 ? 200 : i == 120 ? 60 : 10;
            item.insert(item.end(), {grey, grey, grey});
        }
        EXPECT_TRUE(m_item.LoadFromItem(item, 1.0));

        auto dc = platform::GetDC(m_window);
        dc->SelectPalette(m_item.GetPalId().Handle());
        dc->RealizePalette();
        platform::BitmapInfo info;
        info.header.width = 2;
        info.header.height = 1;
        for (int i = 0; i < 256; ++i) {
            info.indices[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
        }
        const std::uint8_t bits[] = {100, 5, 0, 0};
        dc->StretchDIBits(0, 0, 2, 1, 0, 0, 2, 1, bits, info, platform::ColorUsage::PaletteIndices);
        m_platform->clearFrames();
    }
    // The red value shown at (0, 0), frame by frame, with the tick each frame was shown at
    // counted from the first.
    std::vector<std::pair<std::uint32_t, int>> Shown() {
        std::vector<std::pair<std::uint32_t, int>> shown;
        for (const CapturedFrame& frame : m_platform->frames()) {
            shown.emplace_back(TicksFromMilliseconds(frame.time) -
                                   TicksFromMilliseconds(m_platform->frames().front().time),
                               frame.colourAt(0, 0).red);
        }
        return shown;
    }

    platform::headless::HeadlessPlatform m_platform;
    platform::WindowHandle m_window;
    CPaletteItem m_item;
};

TEST_F(PaletteFade, FadeOutStepsDownOncePerTickAndEndsBlack) {
    const std::uint32_t start = TicksNow();
    m_item.FadeOut(20, 0);
    EXPECT_EQ(TicksNow() - start, 20u);

    // Grey 200 loses a twentieth at each tick 0..19, then the final black.
    const std::vector<std::pair<std::uint32_t, int>> expected = {
        {0, 200},  {1, 190},  {2, 180},  {3, 170},  {4, 160},  {5, 150},  {6, 140},
        {7, 130},  {8, 120},  {9, 110},  {10, 100}, {11, 90},  {12, 80},  {13, 70},
        {14, 60},  {15, 50},  {16, 40},  {17, 30},  {18, 20},  {19, 10},  {20, 0}};
    EXPECT_EQ(Shown(), expected);
    // The system's colours do not take part.
    EXPECT_EQ(m_platform->frames().back().colourAt(1, 0), (platform::Rgb{128, 0, 128}));
}

TEST_F(PaletteFade, FadeInsRiseFromBlackAsTheirTicksStartAndDurationSay) {
    struct Case {
        const char* name;
        int ticks;
        int startTick;
        int duration;
        // Red at (0, 0), frame by frame, and the last frame's.
        std::vector<int> firstFrames;
        std::size_t frames;
        int last;
    };
    const Case cases[] = {
        {"zero ticks: the colours at once", 0, 0, -1, {200}, 1, 200},
        {"started late and cut short: the last step stays", 20, 10, 5, {100, 110, 120}, 6, 140},
        {"twenty ticks from black", 20, 0, -1, {0, 10, 20}, 21, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_item.FadeOut(20, 0);
        m_platform->clearFrames();
        m_item.FadeIn(c.ticks, c.startTick, c.duration, 0);
        const auto shown = Shown();
        ASSERT_EQ(shown.size(), c.frames);
        for (std::size_t i = 0; i < c.firstFrames.size(); ++i) {
            EXPECT_EQ(shown[i].second, c.firstFrames[i]) << "frame " << i;
        }
        EXPECT_EQ(shown.back().second, c.last);
    }
    // The frame captured after the whole fade (the last case) shows the palette in force.
    const CapturedFrame& last = m_platform->frames().back();
    EXPECT_EQ(last.palette[120], (platform::Rgb{60, 60, 60}));
    EXPECT_EQ(platform::TheSystemPalette().Entries()[100].red, 200);
}

TEST_F(PaletteFade, TheKeptEntryStaysWhileTheFadeRunsButEndsBlack) {
    m_item.FadeOut(20, 100);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 21u);
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
        EXPECT_EQ(shown[i].second, 200) << "tick " << shown[i].first;
    }
    EXPECT_EQ(shown.back().second, 0);
    EXPECT_EQ(m_platform->frames()[10].palette[120].red, 30);
}

} // namespace
