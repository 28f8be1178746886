/*
 * Follows one colour from a device context to the pixels of the desktop window. The stage is
 * filled with a single palette index and its centre is grabbed twice, before and after that
 * palette entry changes. Nothing is drawn in between, so the second colour can come only from the
 * palette.
 */
#include "platform/display_window.h"
#include "platform/qt/qt_backend.h"
#include "platform/window.h"
#include "platform_qt/qt_test_application.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace platform::qt {
namespace {

// The desktop window follows the emulated display: drawing shows through the realised palette,
// and animating it changes the window without a redraw.
TEST(DisplayOnQt, TheWindowShowsTheStageThroughTheSystemPaletteAndFollowsItsAnimation) {
    QtBackend backend;
    ScopedBackend installed(backend);
    WindowParams params;
    params.title = "stage";
    params.width = 640;
    params.height = 480;
    params.visibility = Visibility::Shown;
    const WindowHandle window = CreateWindow(params);
    StageWindow* stage = backend.stageWindow(window);
    ASSERT_NE(stage, nullptr);
    stage->resize(640, 480);

    PaletteEntries entries{};
    // PC_RESERVED marks the entry as one that Animate may change.
    entries[100] = {200, 100, 50, PC_RESERVED};
    LogicalPalette palette(entries);
    auto dc = GetDC(window);
    dc->SelectPalette(&palette);
    dc->RealizePalette();
    std::vector<std::uint8_t> bits(640 * 480, 100);
    BitmapInfo info;
    info.header.width = 640;
    info.header.height = 480;
    // With PaletteIndices a pixel value is looked up in this table first, so the table maps each
    // value to itself and 100 stays entry 100.
    for (int i = 0; i < 256; ++i) {
        info.indices[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
    }
    dc->StretchDIBits(0, 0, 640, 480, 0, 0, 640, 480, bits.data(), info,
                      ColorUsage::PaletteIndices);
    EXPECT_EQ(stage->grab().toImage().pixel(320, 240) & 0xFFFFFF, qRgb(200, 100, 50) & 0xFFFFFFu);

    const PaletteEntry dim{20, 10, 5, 0};
    TheSystemPalette().Animate(palette, 100, 1, &dim);
    EXPECT_EQ(stage->grab().toImage().pixel(320, 240) & 0xFFFFFF, qRgb(20, 10, 5) & 0xFFFFFFu);
}

} // namespace
} // namespace platform::qt
