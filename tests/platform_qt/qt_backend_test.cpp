/*
 * Tests the Qt backend against real widgets: drawing, input, waiting, message boxes, fonts and the
 * key map. The fixture installs a backend for each test, and a top-level window made then has a
 * StageWindow that shows its client area scaled. Drawing goes in through a device context and is
 * read back from the stage's image; input goes in as Qt events and is read back as queued
 * messages. Input tests drain the queue first, so that messages from creating the window do not
 * mix with those they cause. The system palette is shared, so drawing tests realise the entries
 * they need.
 */
#include "platform/display_window.h"
#include "platform/font_resources.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/qt/key_map.h"
#include "platform/qt/qt_backend.h"
#include "platform/timers.h"
#include "platform/window.h"
#include "platform_qt/qt_test_application.h"

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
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

    // Realises a palette with these entries (index, colour), each at its own index.
    struct Colour {
        int index;
        Rgb rgb;
    };
    // The palette is returned for tests that animate it later. Tests that drop the result rely on
    // the system palette keeping the colours after the logical palette is gone.
    std::unique_ptr<LogicalPalette> realise(std::initializer_list<Colour> colours) {
        PaletteEntries entries{};
        for (const Colour& c : colours) {
            entries[static_cast<std::size_t>(c.index)] = {c.rgb.red, c.rgb.green, c.rgb.blue,
                                                          PC_RESERVED};
        }
        auto palette = std::make_unique<LogicalPalette>(entries);
        TheSystemPalette().Realize(*palette);
        return palette;
    }
    // Draws rows of `width` palette indices on the window's client area at `at`.
    void draw(WindowHandle window, Point at, int width, const std::vector<std::uint8_t>& indices) {
        auto dc = GetDC(window);
        ASSERT_NE(dc, nullptr);
        BitmapInfo info;
        info.header.width = width;
        // The size is made signed before it is negated: 8 indices at width 4 give -8 / 4 = -2,
        // where negating the unsigned size would wrap round.
        info.header.height = -static_cast<std::int32_t>(indices.size()) / width; // top-down
        for (int i = 0; i < 256; ++i) {
            info.indices[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(i);
        }
        const int height = static_cast<int>(indices.size()) / width;
        // DIB rows are padded to a multiple of four bytes, so the buffer is measured in strides:
        // two rows of width 2 take 8 bytes, not 4.
        std::vector<std::uint8_t> bits(static_cast<std::size_t>(DibStride(width) * height));
        for (int y = 0; y < height; ++y) {
            std::copy_n(indices.begin() + y * width, width, bits.begin() + y * DibStride(width));
        }
        dc->StretchDIBits(at.x, at.y, width, height, 0, 0, width, height, bits.data(), info,
                          ColorUsage::PaletteIndices);
    }

    // Takes what is queued without dispatching it, so no window procedure acts on these messages,
    // and returns all but the paints.
    std::vector<Message> drain() {
        std::vector<Message> messages;
        Message message;
        // One empty look need not be the end, as Qt may deliver more events later, so the queue is
        // emptied three times.
        for (int look = 0; look < 3; ++look) {
            while (PeekMessage(message, kNoWindow, 0, 0, Peek::Remove)) {
                if (message.message != WM_PAINT) {
                    messages.push_back(message);
                } else {
                    // Taking WM_PAINT leaves the update area in place. Without this the inner loop
                    // would get the same paint again and not end.
                    ValidateRect(message.window, nullptr);
                }
            }
        }
        return messages;
    }

    // The order of these two members matters: the backend is built before it is installed, and the
    // guard is gone before the backend is destroyed.
    QtBackend m_backend;
    ScopedBackend m_installed{m_backend};
};

TEST_F(QtBackendTest, ShowsDrawnPixelsThroughThePaletteScaledKeepingProportions) {
    const WindowHandle window = makeWindow(4, 2);
    StageWindow* stage = m_backend.stageWindow(window);
    ASSERT_NE(stage, nullptr);
    stage->resize(40, 40); // twice as tall as the stage's proportions allow

    realise({{100, {255, 0, 0}}, {101, {0, 255, 0}}, {102, {0, 0, 255}}, {103, {255, 255, 255}}});
    draw(window, {0, 0}, 4, {100, 101, 102, 103, 103, 102, 101, 100});

    const QImage shown = stage->grab().toImage();
    // The scale is the smaller of 40 / 4 and 40 / 2, which is... 10 by width and 20 by height, so
    // 10. The stage becomes 40 x 20, and the 20 rows left over are split into bars of 10 above and
    // below.
    EXPECT_EQ(stage->stageRect(), QRect(0, 10, 40, 20));
    struct Probe {
        int x, y;
        QRgb colour;
    };
    // Each stage pixel is a 10 x 10 block that starts below the upper bar. So (35, 25) is column
    // 3, row 1, index 100 and red, while (20, 5) and (20, 35) lie in the black bars.
    for (const Probe& p : {Probe{5, 15, qRgb(255, 0, 0)}, Probe{15, 15, qRgb(0, 255, 0)},
                           Probe{25, 15, qRgb(0, 0, 255)}, Probe{35, 15, qRgb(255, 255, 255)},
                           Probe{5, 25, qRgb(255, 255, 255)}, Probe{35, 25, qRgb(255, 0, 0)},
                           Probe{20, 5, qRgb(0, 0, 0)}, Probe{20, 35, qRgb(0, 0, 0)}}) {
        EXPECT_EQ(shown.pixel(p.x, p.y) & 0xFFFFFF, p.colour & 0xFFFFFF)
            << "at " << p.x << "," << p.y;
    }
}

// The desktop window shows a top-level window as a window that clips its children: each shown
// child's pixels over its parent's, whatever the parent drew later, and the last made on top.
TEST_F(QtBackendTest, ShownChildrenCoverWhatTheirParentDraws) {
    const WindowHandle top = makeWindow(8, 8);
    const auto makeChild = [](WindowHandle parent, Point at, Visibility visibility) {
        WindowParams params;
        params.parent = parent;
        params.position = at;
        params.width = 2;
        params.height = 2;
        params.visibility = visibility;
        return CreateWindow(params);
    };
    const WindowHandle child = makeChild(top, {4, 6}, Visibility::Shown);
    const WindowHandle above = makeChild(top, {5, 6}, Visibility::Shown);
    const WindowHandle hidden = makeChild(top, {0, 0}, Visibility::Hidden);
    // Its corner falls on (5, 7) of the top window and its other pixels lie outside child. The
    // window made after child covers (5, 7) too, so index 5 is not among the expected ones.
    const WindowHandle grandchild = makeChild(child, {1, 1}, Visibility::Shown); // cut to child
    realise({{100, {255, 0, 0}}});
    draw(child, {0, 0}, 2, {7, 7, 7, 7});
    draw(above, {0, 0}, 2, {8, 8, 8, 8});
    draw(hidden, {0, 0}, 2, {9, 9, 9, 9});
    draw(grandchild, {0, 0}, 2, {5, 5, 5, 5});
    draw(top, {0, 0}, 8, std::vector<std::uint8_t>(64, 100)); // the parent's background, after

    StageWindow* stage = m_backend.stageWindow(top);
    // The picture is not used: the grab forces a paint, so that clientImage is up to date when it
    // is read.
    stage->grab();
    const QImage& client = stage->clientImage();
    struct Probe {
        int x, y, index;
    };
    // The two shown children share column 5, where the later one wins: (4, 6) is 7 but (5, 6) is
    // 8. At (0, 0) the parent's 100 shows, because the child there is hidden.
    for (const Probe& p : {Probe{4, 6, 7}, Probe{5, 6, 8}, Probe{6, 7, 8}, Probe{4, 7, 7},
                           Probe{3, 6, 100}, Probe{0, 0, 100}, Probe{7, 7, 100}}) {
        EXPECT_EQ(client.pixelIndex(p.x, p.y), p.index) << "at " << p.x << "," << p.y;
    }
}

// Whatever the desktop window showed before, a paint shows the windows' pixels and the palette
// as they are now: drawn while the window was hidden, or recoloured without a present.
TEST_F(QtBackendTest, APaintShowsThePixelsAndThePaletteAsTheyAreNow) {
    WindowParams params;
    params.title = "stage";
    params.width = 4;
    params.height = 4;
    const WindowHandle window = CreateWindow(params); // hidden
    StageWindow* stage = m_backend.stageWindow(window);
    ASSERT_NE(stage, nullptr);
    // Kept in a variable, unlike in the tests above, because Animate needs the logical palette
    // again further down.
    const std::unique_ptr<LogicalPalette> palette = realise({{100, {10, 20, 30}}});
    draw(window, {0, 0}, 4, std::vector<std::uint8_t>(16, 100));
    ShowWindow(window, Visibility::Shown);
    stage->resize(4, 4);
    EXPECT_EQ(stage->grab().toImage().pixel(2, 2) & 0xFFFFFF, qRgb(10, 20, 30) & 0xFFFFFFu);

    // With no listener the stage is not told about the change, so the new colour shows only if the
    // paint looks the palette up afresh.
    TheSystemPalette().SetChangeListener(nullptr); // a change nobody presents
    const PaletteEntry dim{1, 2, 3, 0};
    TheSystemPalette().Animate(*palette, 100, 1, &dim);
    EXPECT_EQ(stage->grab().toImage().pixel(2, 2) & 0xFFFFFF, qRgb(1, 2, 3) & 0xFFFFFFu);
}

TEST_F(QtBackendTest, QtInputBecomesOurMessagesInClientCoordinates) {
    const WindowHandle window = makeWindow(64, 48);
    StageWindow* stage = m_backend.stageWindow(window);
    stage->resize(128, 96); // scale 2
    drain();

    // At scale 2 the point (21, 41) falls on 10.5 and 20.5, and the fractions are dropped: (10,
    // 20).
    QTest::mouseClick(stage, Qt::LeftButton, Qt::NoModifier, QPoint(21, 41));
    QTest::keyClick(stage, Qt::Key_F1);
    QTest::keyClick(stage, Qt::Key_Plus, Qt::KeypadModifier);
    // Closing the stage only queues WM_CLOSE; the window behind it stays until the program
    // destroys it.
    stage->close();

    std::vector<std::pair<std::uint32_t, std::uint64_t>> seen;
    for (const Message& m : drain()) {
        if (m.message == WM_LBUTTONDOWN || m.message == WM_LBUTTONUP) {
            EXPECT_EQ(PointParamX(m.lParam), 10);
            EXPECT_EQ(PointParamY(m.lParam), 20);
        }
        // Moves, activation and focus changes are left out, as they are not what is tested here.
        // wParam is kept for key presses alone; the other messages are entered with 0.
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
    // The height allows no more than 48 / 48 = 1, which leaves (200 - 64) / 2 = 68 black columns
    // on each side.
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
    // The first press is at 10 - 68 = -58, outside the view, so the frame gets it with a negative
    // coordinate. The second is at 100 - 68 = 32, inside the view.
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
    // The range lets only WM_TIMER through, so other messages of the new window cannot end the
    // wait early.
    ASSERT_TRUE(GetMessage(message, kNoWindow, WM_TIMER, WM_TIMER));
    EXPECT_EQ(message.wParam, 3u);
    // Only a lower bound holds, because this test runs on the real clock and the wake-up may come
    // late.
    EXPECT_GE(timeGetTime() - start, 30u);
}

TEST_F(QtBackendTest, ABoxClosedWithoutChoosingGivesItsDismissAnswer) {
    // MessageBox blocks until it is answered, so the key press is set up beforehand and runs from
    // the box's own event loop.
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            QTest::keyClick(box, Qt::Key_Escape);
        }
    });
    EXPECT_EQ(MessageBox(kNoWindow, "Insert the disc", "Brel", MB_OKCANCEL | MB_ICONSTOP),
              IDCANCEL);
}

TEST_F(QtBackendTest, ModifiersLetGoWhileADialogHadTheKeyboardAreUpAtTheNextKey) {
    const WindowHandle window = makeWindow(64, 48);
    StageWindow* stage = m_backend.stageWindow(window);
    drain();
    // Ctrl+Shift pressed on the stage; their releases went to a dialog that opened meanwhile.
    QTest::keyPress(stage, Qt::Key_Control, Qt::NoModifier);
    QTest::keyPress(stage, Qt::Key_Shift, Qt::ControlModifier);
    // Makes sure that Shift was down to begin with; otherwise the checks after the next key would
    // prove nothing.
    ASSERT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
    // This key event says that no modifier is held, and from that the stage learns that Shift and
    // Ctrl are up, although it got no release for either.
    QTest::keyClick(stage, Qt::Key_7, Qt::NoModifier);
    EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
    // A modifier the key event says is held stays down.
    QTest::keyPress(stage, Qt::Key_Shift, Qt::NoModifier);
    // The same key as above, but this time the event itself carries Shift, so the Shift pressed
    // just before must stay down.
    QKeyEvent shifted(QEvent::KeyPress, Qt::Key_7, Qt::ShiftModifier, "&");
    QCoreApplication::sendEvent(stage, &shifted);
    EXPECT_NE(GetKeyState(VK_SHIFT) & 0x8000, 0);
    stage->close();
    drain();
}

TEST(KeyMap, QtKeysGiveWindowsVirtualKeys) {
    struct Case {
        int qtKey;
        bool keypad;
        std::uint32_t expected;
    };
    // The keypad flag decides where one Qt key stands for two: 7 is the character code 0x37 on the
    // main row and VK_NUMPAD0 + 7 on the keypad. A key with no counterpart gives 0. Undoing Shift
    // follows the US layout, where "!" is on the 1 and both quote characters share VK_OEM_7.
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
    // The flag works in opposite ways: for Delete and Home the keypad's copy is the plain one,
    // while for Enter and Slash the keypad's is the extended one.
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
    // The compiler joins the two literals, so BREL_BUILD_DIR must be defined as a quoted string.
    const std::string font = BREL_BUILD_DIR "/VRNLFNT1.FON";
    EXPECT_GT(AddFontResource(font), 0);
    EXPECT_TRUE(QFontDatabase::families().contains("FONTSYS"));
    EXPECT_TRUE(RemoveFontResource(font));
    EXPECT_FALSE(QFontDatabase::families().contains("FONTSYS"));
    // The first removal took the file off, so a second one has nothing to remove and answers
    // false.
    EXPECT_FALSE(RemoveFontResource(font));
}

TEST_F(QtBackendTest, TextIsDrawnInTheFontFilesFacesWithEachCharactersWidth) {
    const std::string font = BREL_BUILD_DIR "/VRNLFNT1.FON";
    ASSERT_GT(AddFontResource(font), 0);
    const FontRequest face{"FONT0015", 15, 6, false, false};
    // Four letters each: if all characters were given the same width, the two measures would be
    // equal.
    const std::int32_t narrow = MeasureText(face, "iiii");
    const std::int32_t wide = MeasureText(face, "WWWW");
    EXPECT_GT(narrow, 0);
    EXPECT_LT(narrow, wide);
    const TextLine line = RenderText(face, "Wide");
    // Measuring and drawing must agree, or text placed by its measured width would not fit what is
    // drawn.
    EXPECT_EQ(line.width, MeasureText(face, "Wide"));
    EXPECT_EQ(line.height, 15);
    // Pixels with ink are 1. The loose bound shows that letters were drawn without tying the test
    // to their exact shapes.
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
    // One file exists but holds no font, and the other does not exist. Both add 0 fonts, and since
    // nothing was added, the removal is refused as well.
    for (const auto& file : {garbage, std::filesystem::path(folder) / "missing.FON"}) {
        SCOPED_TRACE(file.string());
        EXPECT_EQ(AddFontResource(file.string()), 0);
        EXPECT_FALSE(RemoveFontResource(file.string()));
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace platform::qt
