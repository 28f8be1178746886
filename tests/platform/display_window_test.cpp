/*
 * Checks that drawing into a window reaches the screen, using the headless back end's captured
 * frames as the screen. A window's device context draws palette indices into the client pixels,
 * and each frame resolves them through the shared system palette. The palette has to be selected
 * and realised before drawing for its colours to show.
 */
#include "platform/display_window.h"
#include "platform/headless/headless_backend.h"
#include "platform/window.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using headless::HeadlessPlatform;

// Member order matters: the platform is built before the window is created and destroyed after the
// other members. The context is given the address of m_palette, so it is declared later and goes
// first.
class DisplayWindow : public testing::Test {
protected:
    DisplayWindow() {
        WindowParams params;
        params.title = "stage";
        params.width = 8;
        params.height = 4;
        params.visibility = Visibility::Shown;
        m_window = CreateWindow(params);
    }
    // A 2 x 2 top-down bitmap of indices 100, 101 / 102, 103.
    static BitmapInfo SmallBitmap() {
        BitmapInfo info;
        info.header.width = 2;
        info.header.height = -2;
        for (int i = 0; i < 256; ++i) {
            info.indices[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
        }
        return info;
    }
    // Realises a palette whose entry 101 is (200, 100, 50) into the window's context and draws
    // SmallBitmap() at (x, y), starting from no captured frames.
    void DrawSmallBitmapThroughPalette(std::int32_t x, std::int32_t y) {
        m_dc = GetDC(m_window);
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(m_dc, nullptr);
        m_dc->SelectPalette(&m_palette);
        m_dc->RealizePalette();
        // Each row is two pixels and two bytes of padding.
        const std::uint8_t bits[] = {100, 101, 0, 0, 102, 103, 0, 0};
        // Frames are dropped after the realising, so those counted later come from the drawing
        // alone.
        m_platform->clearFrames();
        m_dc->StretchDIBits(x, y, 2, 2, 0, 0, 2, 2, bits, SmallBitmap(),
                            ColorUsage::PaletteIndices);
    }
    static LogicalPalette PaletteWith101() {
        PaletteEntries entries{};
        // Only this entry is flagged PC_RESERVED, which is what lets Animate change it.
        entries[101] = {200, 100, 50, PC_RESERVED};
        return LogicalPalette(entries);
    }

    HeadlessPlatform m_platform;
    LogicalPalette m_palette{PaletteWith101()};
    std::unique_ptr<DeviceContext> m_dc;
    WindowHandle m_window;
};

TEST_F(DisplayWindow, DrawingShowsTheDrawnAreaAtOnceThroughTheSystemPalette) {
    DrawSmallBitmapThroughPalette(3, 1);

    ASSERT_EQ(m_platform->frames().size(), 1u);
    const headless::CapturedFrame& frame = m_platform->frames().back();
    EXPECT_EQ(frame.offset, (Point{3, 1}));
    EXPECT_EQ(frame.width, 2);
    // Frame coordinates start at the drawn area's corner, so (1, 0) here is window pixel (4, 1).
    EXPECT_EQ(frame.indexAt(1, 0), 101);
    EXPECT_EQ(frame.colourAt(1, 0), (Rgb{200, 100, 50}));
    EXPECT_EQ(GetClientPixels(m_window)->pixels[1 * 8 + 4], 101);
}

TEST_F(DisplayWindow, AnimatingTheRealisedPaletteShowsTheWholeWindowAgain) {
    DrawSmallBitmapThroughPalette(0, 0);
    m_platform->clearFrames();

    const PaletteEntry dark{20, 10, 5, 0};
    // No drawing follows: the changed colour alone must show all 8 x 4 pixels again, with index
    // 101 unchanged.
    TheSystemPalette().Animate(m_palette, 101, 1, &dark);

    ASSERT_EQ(m_platform->frames().size(), 1u);
    const headless::CapturedFrame& frame = m_platform->frames().back();
    EXPECT_EQ(frame.width, 8);
    EXPECT_EQ(frame.height, 4);
    EXPECT_EQ(frame.indexAt(1, 0), 101);
    EXPECT_EQ(frame.colourAt(1, 0), (Rgb{20, 10, 5}));
}

TEST_F(DisplayWindow, AFreshBackEndStartsWithoutTheDrawnPixelsOrTheRealisedColours) {
    DrawSmallBitmapThroughPalette(0, 0);
    // These two checks make sure there is something to lose before the new back end starts.
    ASSERT_NE(GetClientPixels(m_window), nullptr);
    ASSERT_EQ(TheSystemPalette().Entries()[101].red, 200);

    HeadlessPlatform fresh;
    EXPECT_EQ(GetClientPixels(m_window), nullptr);
    EXPECT_EQ(TheSystemPalette().Entries(), SystemPalette().Entries());
}

TEST_F(DisplayWindow, NoContextForAMissingWindow) {
    EXPECT_EQ(GetDC(WindowHandle{9999}), nullptr);
    EXPECT_FALSE(PresentWindow(WindowHandle{9999}));
    EXPECT_FALSE(PresentWindow(m_window)); // nothing drawn yet
}

} // namespace
} // namespace platform
