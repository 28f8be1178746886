#include "platform/font_resources.h"

#include <algorithm>
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/qt/key_map.h"
#include "platform/qt/qt_backend.h"
#include "platform/timers.h"
#include "platform/window.h"
#include "platform_qt/qt_test_application.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <vector>

namespace platform::qt {
namespace {

class QtBackendTest : public ::testing::Test {
protected:
    WindowHandle makeWindow(std::int32_t width, std::int32_t height) {
        WindowParams params;
        params.title = "stage";
        params.width = width;
        params.height = height;
        params.visibility = Visibility::Shown;
        return CreateWindow(params);
    }

    std::vector<Message> drain() {
        std::vector<Message> messages;
        Message message;
        for (int look = 0; look < 3; ++look) {
            while (PeekMessage(message, kNoWindow, 0, 0, Peek::Remove)) {
                if (message.message != WM_PAINT) {
                    messages.push_back(message);
                } else {
                    ValidateRect(message.window, nullptr);
                }
            }
        }
        return messages;
    }

    QtBackend m_backend;
    ScopedBackend m_installed{m_backend};
};

TEST_F(QtBackendTest, ShowsPresentedPixelsThroughThePaletteScaledKeepingProportions) {
    const WindowHandle window = makeWindow(4, 2);
    StageWindow* stage = m_backend.stageWindow(window);
    ASSERT_NE(stage, nullptr);
    stage->resize(40, 40); // twice as tall as the stage's proportions allow

    const std::uint8_t pixels[] = {0, 1, 2, 3, 0xAA, 0xAA, // pitch 6: the last two are not shown
                                   3, 2, 1, 0, 0xAA, 0xAA};
    std::array<Rgb, 256> palette{};
    palette[0] = {255, 0, 0};
    palette[1] = {0, 255, 0};
    palette[2] = {0, 0, 255};
    palette[3] = {255, 255, 255};
    palette[0xAA] = {1, 2, 3};
    ASSERT_TRUE(PresentIndexedPixels(window, IndexedImage{4, 2, 6, pixels, &palette}));

    const QImage shown = stage->grab().toImage();
    EXPECT_EQ(stage->stageRect(), QRect(0, 10, 40, 20));
    struct Probe {
        int x, y;
        QRgb colour;
    };
    for (const Probe& p : {Probe{5, 15, qRgb(255, 0, 0)}, Probe{15, 15, qRgb(0, 255, 0)},
                           Probe{25, 15, qRgb(0, 0, 255)}, Probe{35, 15, qRgb(255, 255, 255)},
                           Probe{5, 25, qRgb(255, 255, 255)}, Probe{35, 25, qRgb(255, 0, 0)},
                           Probe{20, 5, qRgb(0, 0, 0)}, Probe{20, 35, qRgb(0, 0, 0)}}) {
        EXPECT_EQ(shown.pixel(p.x, p.y) & 0xFFFFFF, p.colour & 0xFFFFFF)
            << "at " << p.x << "," << p.y;
    }
}

TEST_F(QtBackendTest, ChildPixelsLandAtTheChildsPlace) {
    const WindowHandle top = makeWindow(8, 8);
    WindowParams childParams;
    childParams.parent = top;
    childParams.position = {4, 6};
    childParams.width = 2;
    childParams.height = 2;
    childParams.visibility = Visibility::Shown;
    const WindowHandle child = CreateWindow(childParams);
    const std::uint8_t pixels[] = {7, 7, 7, 7};
    std::array<Rgb, 256> palette{};
    ASSERT_TRUE(PresentIndexedPixels(child, IndexedImage{2, 2, 2, pixels, &palette}));
    const QImage& client = m_backend.stageWindow(top)->clientImage();
    EXPECT_EQ(client.pixelIndex(4, 6), 7);
    EXPECT_EQ(client.pixelIndex(5, 7), 7);
    EXPECT_EQ(client.pixelIndex(3, 6), 0);
}

TEST_F(QtBackendTest, QtInputBecomesOurMessagesInClientCoordinates) {
    const WindowHandle window = makeWindow(64, 48);
    StageWindow* stage = m_backend.stageWindow(window);
    stage->resize(128, 96); // scale 2
    drain();

    QTest::mouseClick(stage, Qt::LeftButton, Qt::NoModifier, QPoint(21, 41));
    QTest::keyClick(stage, Qt::Key_F1);
    QTest::keyClick(stage, Qt::Key_Plus, Qt::KeypadModifier);
    stage->close();

    std::vector<std::pair<std::uint32_t, std::uint64_t>> seen;
    for (const Message& m : drain()) {
        if (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONUP) {
            EXPECT_EQ(PointParamX(m.lParam), 10);
            EXPECT_EQ(PointParamY(m.lParam), 20);
        }
        if (m.message != WM_MOUSEMOVE && m.message != WM_ACTIVATEAPP && m.message != WM_SETFOCUS &&
            m.message != WM_KILLFOCUS) {
            seen.emplace_back(m.message, m.message == WM_KEYDOWN ? m.wParam : 0);
        }
    }
    const std::vector<std::pair<std::uint32_t, std::uint64_t>> expected{
        {WM_LBUTTONDOWN, 0},  {WM_LBUTTONUP, 0}, {WM_KEYDOWN, VK_F1}, {WM_KEYUP, 0},
        {WM_KEYDOWN, VK_ADD}, {WM_KEYUP, 0},     {WM_CLOSE, 0}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(IsWindow(window)); // closing is the program's decision
}

TEST_F(QtBackendTest, AClickBesideTheScaledStageGoesToTheFrameNotTheView) {
    // The frame's client area is the view; the desktop window is wider, with black bars.
    const WindowHandle frame = makeWindow(64, 48);
    WindowParams params;
    params.parent = frame;
    params.width = 64;
    params.height = 48;
    params.visibility = Visibility::Shown;
    const WindowHandle view = CreateWindow(params);
    StageWindow* stage = m_backend.stageWindow(frame);
    stage->resize(200, 48); // the stage at x 68..131, scale 1
    drain();

    QTest::mousePress(stage, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mouseRelease(stage, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QTest::mousePress(stage, Qt::LeftButton, Qt::NoModifier, QPoint(100, 20));
    std::vector<std::pair<WindowHandle, std::int32_t>> presses;
    for (const Message& m : drain()) {
        if (m.message == WM_LBUTTONDOWN) {
            presses.emplace_back(m.window, PointParamX(m.lParam));
        }
    }
    EXPECT_EQ(presses, (std::vector<std::pair<WindowHandle, std::int32_t>>{{frame, -58},
                                                                            {view, 32}}));
    EXPECT_FALSE(MouseButtonsSwapped()); // no X server under the offscreen platform
}

TEST_F(QtBackendTest, GetMessageWaitsForTheNextTimer) {
    const WindowHandle window = makeWindow(8, 8);
    ValidateRect(window, nullptr);
    // Read the clock before the timer is set: it is due 30 ms after it was set, not after now.
    const std::uint32_t start = timeGetTime();
    ASSERT_TRUE(SetTimer(window, 3, 30));
    Message message;
    ASSERT_TRUE(GetMessage(message, kNoWindow, WM_TIMER, WM_TIMER));
    EXPECT_EQ(message.wParam, 3u);
    EXPECT_GE(timeGetTime() - start, 30u);
}

TEST_F(QtBackendTest, ABoxClosedWithoutChoosingGivesItsDismissAnswer) {
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    EXPECT_EQ(MessageBox(kNoWindow, "Insert the disc", "Brel", MB_OKCANCEL | MB_ICONSTOP),
              IDCANCEL);
}

TEST(KeyMap, QtKeysGiveWindowsVirtualKeys) {
    struct Case {
        int qtKey;
        bool keypad;
        std::uint32_t expected;
    };
    for (const Case& c :
         {Case{Qt::Key_A, false, 0x41}, Case{Qt::Key_Q, false, 0x51}, Case{Qt::Key_7, false, 0x37},
          Case{Qt::Key_7, true, VK_NUMPAD0 + 7}, Case{Qt::Key_F1, false, VK_F1},
          Case{Qt::Key_F10, false, VK_F10}, Case{Qt::Key_Plus, true, VK_ADD},
          Case{Qt::Key_Minus, true, VK_SUBTRACT}, Case{Qt::Key_Minus, false, VK_OEM_MINUS},
          Case{Qt::Key_Control, false, VK_CONTROL}, Case{Qt::Key_Space, false, VK_SPACE},
          Case{Qt::Key_Enter, true, VK_RETURN}, Case{Qt::Key_unknown, false, 0},
          // Shifted keys arrive as the characters they typed; the key is the unshifted one.
          Case{Qt::Key_Exclam, false, '1'}, Case{Qt::Key_ParenRight, false, '0'},
          Case{Qt::Key_Apostrophe, false, VK_OEM_7}, Case{Qt::Key_QuoteDbl, false, VK_OEM_7},
          Case{Qt::Key_Question, false, VK_OEM_2}, Case{Qt::Key_BraceLeft, false, VK_OEM_4},
          Case{Qt::Key_Home, true, VK_HOME}, Case{Qt::Key_Clear, true, VK_CLEAR},
          Case{Qt::Key_NumLock, false, VK_NUMLOCK}}) {
        EXPECT_EQ(VirtualKeyFromQt(c.qtKey, c.keypad), c.expected) << std::hex << c.qtKey;
    }
}

TEST(KeyMap, OnlyTheNavigationBlockAndTheKeypadsEnterAndSlashAreExtended) {
    struct Case {
        int qtKey;
        bool keypad;
        bool extended;
    };
    for (const Case& c :
         {Case{Qt::Key_Delete, false, true}, Case{Qt::Key_Delete, true, false},
          Case{Qt::Key_Home, false, true}, Case{Qt::Key_Home, true, false},
          Case{Qt::Key_Left, false, true}, Case{Qt::Key_PageDown, false, true},
          Case{Qt::Key_Enter, true, true}, Case{Qt::Key_Return, false, false},
          Case{Qt::Key_Slash, true, true}, Case{Qt::Key_Slash, false, false},
          Case{Qt::Key_5, true, false}, Case{Qt::Key_A, false, false}}) {
        EXPECT_EQ(IsExtendedKey(c.qtKey, c.keypad), c.extended) << std::hex << c.qtKey;
    }
}

TEST_F(QtBackendTest, TheBuiltFontFileIsAddedForTheRunAndRemoved) {
    const std::string font = BREL_BUILD_DIR "/VRNLFNT1.FON";
    EXPECT_GT(AddFontResource(font), 0);
    EXPECT_TRUE(QFontDatabase::families().contains("FONTSYS"));
    EXPECT_TRUE(RemoveFontResource(font));
    EXPECT_FALSE(QFontDatabase::families().contains("FONTSYS"));
    EXPECT_FALSE(RemoveFontResource(font));
}

TEST_F(QtBackendTest, TextIsDrawnInTheFontFilesFacesWithEachCharactersWidth) {
    const std::string font = BREL_BUILD_DIR "/VRNLFNT1.FON";
    ASSERT_GT(AddFontResource(font), 0);
    const FontRequest face{"FONT0015", 15, 6, false, false};
    const std::int32_t narrow = MeasureText(face, "iiii");
    const std::int32_t wide = MeasureText(face, "WWWW");
    EXPECT_GT(narrow, 0);
    EXPECT_LT(narrow, wide);
    const TextLine line = RenderText(face, "Wide");
    EXPECT_EQ(line.width, MeasureText(face, "Wide"));
    EXPECT_EQ(line.height, 15);
    EXPECT_GT(std::count(line.pixels.begin(), line.pixels.end(), 1), 10);
    const TextLine blank = RenderText(face, "   ");
    EXPECT_EQ(std::count(blank.pixels.begin(), blank.pixels.end(), 1), 0);
    EXPECT_TRUE(RemoveFontResource(font));
}

TEST_F(QtBackendTest, AFileQtCannotReadAddsNoFont) {
    std::string folder = (std::filesystem::temp_directory_path() / "brel-font-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const auto garbage = std::filesystem::path(folder) / "garbage.FON";
    std::ofstream(garbage) << "not a font";
    for (const auto& file : {garbage, std::filesystem::path(folder) / "missing.FON"}) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(AddFontResource(file.string()), 0);
        EXPECT_FALSE(RemoveFontResource(file.string()));
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace platform::qt
