// The on-screen calculator on a started engine: showing and hiding with the module's callbacks
// taken over and put back, typing from the keyboard and with the mouse, the click sound, the
// tape keys, and panels that may not open inside one another.
#include "kit/calculator_panel.h"

#include "kit/level_picker.h"
#include "kit/text_label.h"
#include "panel_fixture.h"

namespace kit_test {
namespace {

using namespace calc;

// The panel's place on the stage. Key rectangles are relative to the panel, so KeyPoint adds these
// to get a point that can be clicked.
constexpr std::int16_t kPanelX = 100;
constexpr std::int16_t kPanelY = 50;
// Has to stay above the 200 that ClickSoundPlayed looks for, while the other sound, at 30, stays
// below it.
constexpr std::uint8_t kClickSample = 220;

// Codes passed to OnClose, in order. The fixture's constructor empties the list, so each test
// counts from zero.
std::vector<std::int32_t> gClosed;
void OnClose(std::int32_t code) {
    gClosed.push_back(code);
}

// Levels reported by the picker. The fixture does not clear this list; the test that reads it does
// so itself.
std::vector<std::int16_t> gPickerResults;
void OnPicked(std::int16_t, std::int16_t level) {
    gPickerResults.push_back(level);
}

// Without withPanel, picture 1850 is left out, and that alone makes Show fail.
std::vector<FixtureItem> CalculatorItems(bool withPanel = true) {
    std::vector<FixtureItem> items = {SolidPicture(1851, 300, 260, 41),
                                      SolidSound(1850, 600, kClickSample),
                                      SolidSound(1851, 600, 30),
                                      Strings(1851, {"E", "E", "E"})};
    if (withPanel) {
        items.push_back(SolidPicture(1850, 300, 260, 40));
    }
    // The font needs a glyph for the bytes 0x80 to 0x87 as well as for the plain characters.
    std::string chars = "0123456789.+-()=%E ";
    for (int c = 0x80; c <= 0x87; ++c) {
        chars += static_cast<char>(c);
    }
    for (FixtureItem& item : BlockFont(1852, chars)) {
        items.push_back(std::move(item));
    }
    return items;
}

// Adds a small window of its own whose procedure passes key presses to the engine, so that keys
// reach the panel from inside a real key message. Clicks go straight to the stage instead.
class CalculatorPanelTest : public PanelTest {
protected:
    CalculatorPanelTest() {
        gClosed.clear();
        platform::WindowParams params;
        params.width = 10;
        params.height = 10;
        // Captures this, so m_engine is looked up afresh for each message. The window must
        // therefore go before the engine does; the destructor below sees to it, as it runs ahead
        // of the base class's.
        params.proc = [this](const platform::Message& m) -> std::int64_t {
            if (m.message == platform::WM_KEYDOWN) {
                m_engine->OnKeyDown(static_cast<std::uint32_t>(m.wParam));
            }
            return platform::DefWindowProc(m);
        };
        m_keyWindow = platform::CreateWindow(params);
    }
    ~CalculatorPanelTest() override { platform::DestroyWindow(m_keyWindow); }

    // The key's middle on the stage.
    static platform::Point KeyPoint(std::int16_t key) {
        for (const PanelKey& k : CalculatorKeys()) {
            if (k.id == key) {
                // Digit 0, 24 x 25 at (13, 228) on the panel, gives 100 + 13 + 12 = 125 and 50 +
                // 228 + 12 = 290.
                return {kPanelX + k.x + k.width / 2, kPanelY + k.y + k.height / 2};
            }
        }
        // Marks the test as failed but lets it go on; (0, 0) lies outside the panel, so the click
        // that follows hits no key.
        ADD_FAILURE() << "no key " << key;
        return {0, 0};
    }

    void Press(std::int16_t key) {
        const platform::Point p = KeyPoint(key);
        Click(static_cast<std::int16_t>(p.x), static_cast<std::int16_t>(p.y));
    }

    // A virtual key handed to the engine while its key message is handled, as the view does
    // (the keys of the navigation block carry the extended mark).
    void Type(std::uint32_t vk) {
        // 0x2E is Delete and 0x21 to 0x28 run from Page Up to Down. Without the extended mark
        // these codes look like the numeric keypad's with Num Lock off. Other keys pass 1, a
        // repeat count of one.
        const bool extended = vk == 0x2E || (vk >= 0x21 && vk <= 0x28);
        platform::DispatchMessage(platform::Message{m_keyWindow, platform::WM_KEYDOWN, vk,
                                                    extended ? platform::kKeyExtendedBit : 1, 0});
    }
    void Type(std::initializer_list<std::uint32_t> keys) {
        for (const std::uint32_t vk : keys) {
            Type(vk);
        }
    }

    platform::WindowHandle m_keyWindow;

    // Gives -1 while there is no result; no test here expects a negative number, so a missing
    // result cannot pass for a right one.
    double Result(const CCalculatorPanel& panel) {
        const CalcToken* result = panel.Core().GetResult();
        return result != nullptr ? result->AsDouble() : -1.0;
    }

    // Looks at everything played since the last clearPlayed.
    bool ClickSoundPlayed() {
        const std::vector<std::uint8_t> played = m_platform->audio().played();
        return std::any_of(played.begin(), played.end(),
                           [](std::uint8_t s) { return s > 200; });
    }
};

TEST_F(CalculatorPanelTest, ShowingTakesOverClicksAndKeysAndHidingGivesThemBack) {
    StartWith(CalculatorItems());
    // Off before the panel opens, so hiding must put back the earlier setting rather than simply
    // turn the key on.
    EnableQuitKey(0);
    {
        CCalculatorPanel panel(Record());
        panel.Show(kPanelX, kPanelY, OnClose);
        ASSERT_TRUE(panel.IsShown());
        EXPECT_NE(Record()->AnimClick, m_saved.AnimClick);
        EXPECT_NE(Record()->Key, m_saved.Key);
        EXPECT_EQ(Record()->Idle, m_saved.Idle) << "the module's idle goes on";
        EXPECT_EQ(IsQuitKeyEnabled(), 0);
        ASSERT_NE(panel.Display(), nullptr);
        EXPECT_EQ(panel.Core().GetState(), kStateStart);

        // The keyboard's O is the close key.
        Type({'O'});
        EXPECT_FALSE(panel.IsShown());
        EXPECT_TRUE(RecordRestored());
        EXPECT_EQ(gClosed, std::vector<std::int32_t>{0});
        EXPECT_EQ(panel.Display(), nullptr);
        EXPECT_EQ(IsQuitKeyEnabled(), 0) << "the adult's setting stays";

        // Shown again: an empty entry.
        panel.Show(kPanelX, kPanelY, OnClose);
        ASSERT_TRUE(panel.IsShown());
        // Key presses from the earlier showing do not carry over, although it is the same panel
        // object.
        EXPECT_TRUE(panel.Core().GetKeyTape().GetCount() == 0);
    }
    // Deleted while shown: the callbacks are back, without a close call.
    EXPECT_TRUE(RecordRestored());
    EXPECT_EQ(gClosed.size(), 1u);
}

// A failed Show takes over nothing, so there is nothing to put back and no close call to make.
TEST_F(CalculatorPanelTest, APanelThatCannotBeShownLeavesTheCallbacksAlone) {
    StartWith(CalculatorItems(false));
    CCalculatorPanel panel(Record());
    panel.Show(kPanelX, kPanelY, OnClose);
    EXPECT_FALSE(panel.IsShown());
    EXPECT_TRUE(RecordRestored());
    EXPECT_TRUE(gClosed.empty());
}

TEST_F(CalculatorPanelTest, TheKeyboardTypesThroughTheMap) {
    StartWith(CalculatorItems());
    struct Case {
        const char* what;
        std::vector<std::uint32_t> keys;
        bool shift;
        double result;
    };
    // The keys are virtual key codes: 0xBE is the point, 0xBB the equals key, 0x0D Enter, 0x2E
    // Delete and 0x08 Backspace. In the Delete row the 7 is taken back before the 8, which leaves
    // 8 rather than 78.
    const Case cases[] = {
        {"digits, point, Enter", {'1', '2', 0xBE, '5', 0x0D}, false, 12.5},
        {"x multiplies", {'3', 'X', '4', 0xBB}, false, 12},
        {"X multiplies", {'3', 'X', '4', 0x0D}, true, 12},
        {"Delete takes the last key back", {'7', 0x2E, '8', 0x0D}, false, 8},
        {"Backspace too", {'9', '1', 0x08, 0x0D}, false, 9},
        {"keys off the map do nothing", {'6', 'Q', 'W', 0x0D}, false, 6},
    };
    for (const Case& c : cases) {
        // A new panel for each row, so no entry or result leaks into the next one.
        CCalculatorPanel panel(Record());
        panel.Show(kPanelX, kPanelY, nullptr);
        ASSERT_TRUE(panel.IsShown());
        for (const std::uint32_t vk : c.keys) {
            // Shift held for letters only, so the digits stay digits.
            const bool shifted = c.shift && vk >= 'A' && vk <= 'Z';
            if (shifted) {
                // Shift is part of the platform's key state and not of the message, so it must be
                // down before Type and released after it.
                m_platform->keyDown(0x10);
            }
            Type(vk);
            if (shifted) {
                m_platform->keyUp(0x10);
            }
        }
        EXPECT_EQ(Result(panel), c.result) << c.what;
        panel.Hide();
    }
}

TEST_F(CalculatorPanelTest, OnlyMousePressesPlayTheClick) {
    StartWith(CalculatorItems());
    CCalculatorPanel panel(Record());
    panel.Show(kPanelX, kPanelY, nullptr);
    // Drops whatever sounded up to now, so that the next check covers the typed keys alone.
    m_platform->audio().clearPlayed();
    Type({'2', 0xBB});
    EXPECT_FALSE(ClickSoundPlayed());
    EXPECT_EQ(Result(panel), 2);

    // After an equals the next digit starts a new number: 4 + 5 gives 9, with the earlier 2 gone.
    Press(104);
    Press(kAdd);
    Press(105);
    Press(kEquals);
    EXPECT_EQ(Result(panel), 9);
    EXPECT_TRUE(ClickSoundPlayed());
}

TEST_F(CalculatorPanelTest, AReleaseOffTheKeyTypesNothing) {
    StartWith(CalculatorItems());
    CCalculatorPanel panel(Record());
    panel.Show(kPanelX, kPanelY, nullptr);
    const platform::Point on = KeyPoint(107);
    m_platform->mouseDown(m_window, on);
    // While the button is held the pointer leaves the key, then the button is let go.
    int idles = 0;
    // OnMouseDown does not return until the button is up, so the idle hook is where the test can
    // act in the meantime. Waiting for the second call lets one pass go by with the button held on
    // the key.
    m_engine->m_hooks[1].idle = [&] {
        if (++idles == 2) {
            m_platform->mouseMove(m_window, {on.x, on.y + 40});
            m_platform->mouseUp(m_window, {on.x, on.y + 40});
        }
    };
    m_engine->OnMouseDown(on);
    // Proves that the release came from the hook during the hold; with fewer calls the empty tape
    // would show nothing.
    EXPECT_GE(idles, 2);
    EXPECT_EQ(panel.Core().GetKeyTape().GetCount(), 0u);

    // Held and let go on the key: typed.
    idles = 0;
    m_engine->m_hooks[1].idle = [&] {
        if (++idles == 2) {
            m_platform->mouseUp(m_window, on);
        }
    };
    // The pointer is still 40 below the key from the first half and must be brought back before
    // the press.
    m_platform->mouseMove(m_window, on);
    m_platform->mouseDown(m_window, on);
    m_engine->OnMouseDown(on);
    ASSERT_EQ(panel.Core().GetKeyTape().GetCount(), 1u);
    EXPECT_EQ(panel.Core().GetKeyTape()[0], 107);
}

TEST_F(CalculatorPanelTest, PageAndArrowKeysScrollTheTape) {
    StartWith(CalculatorItems());
    CCalculatorPanel panel(Record());
    panel.Show(kPanelX, kPanelY, nullptr);
    EXPECT_EQ(panel.TapeLineCount(), 0);
    Type({'1', 0xBE, '5', 'X', '2', 0xBD, '1', 0x0D}); // 1.5 x 2 - 1 =
    EXPECT_EQ(Result(panel), 2);
    const std::int16_t lines = panel.TapeLineCount();
    ASSERT_GE(lines, 2);
    // With lines on the tape the scroll position counts from 1; on an empty tape it is 0.
    EXPECT_EQ(panel.TapeScroll(), 1);
    Type({0x21}); // Page Up at the top: nothing
    EXPECT_EQ(panel.TapeScroll(), 1);
    Type({0x22});
    EXPECT_EQ(panel.TapeScroll(), 2);
    // Two presses more than there are lines, so the position would run past the end if it were not
    // held at the last line.
    for (int i = 0; i < lines + 2; ++i) {
        Type({0x28});
    }
    EXPECT_EQ(panel.TapeScroll(), lines) << "down no further than the last line";
    Type({0x26});
    EXPECT_EQ(panel.TapeScroll(), lines - 1);
    // Clear empties the tape.
    Type({'C'});
    EXPECT_EQ(panel.TapeLineCount(), 0);
    EXPECT_EQ(panel.TapeScroll(), 0);
}

TEST_F(CalculatorPanelTest, AltAtTheStagesLeftEdgeShowsTheCredit) {
    StartWith(CalculatorItems());
    CCalculatorPanel panel(Record());
    struct Case {
        bool alt;
        int x;
        std::int16_t lines;
    };
    // The limit is exclusive: x = 19 still shows the four lines, x = 20 does not. Alt and the
    // pointer position are both needed.
    const Case cases[] = {{true, 5, 4}, {true, 19, 4}, {true, 20, 0}, {false, 5, 0}};
    for (const Case& c : cases) {
        m_platform->mouseMove(m_window, {c.x, 300});
        if (c.alt) {
            m_platform->keyDown(0x12);
        }
        // Alt and the pointer are read while the panel opens; letting go of Alt right afterwards
        // does not take the lines away.
        panel.Show(kPanelX, kPanelY, nullptr);
        m_platform->keyUp(0x12);
        EXPECT_EQ(panel.TapeLineCount(), c.lines) << c.x << (c.alt ? " with Alt" : "");
        EXPECT_EQ(panel.TapeScroll(), c.lines);
        panel.Hide();
    }
}

TEST_F(CalculatorPanelTest, PanelsAndPickersDoNotOpenInsideOneAnother) {
    StartWith(CalculatorItems());
    CCalculatorPanel panel(Record());
    panel.Show(kPanelX, kPanelY, OnClose);
    ASSERT_TRUE(panel.IsShown());
    // A copy of the record as the first panel set it, for comparing after the refused attempts.
    const ModuleProcs shown = *Record();
    {
        CCalculatorPanel second(Record());
        second.Show(0, 0, OnClose);
        EXPECT_FALSE(second.IsShown());
        gPickerResults.clear();
        // The refused picker does not stay silent: it reports the level it was given, 4, so its
        // caller still gets an answer.
        OpenLevelPicker(Record(), OnPicked, 600, 4, 600, nullptr);
        EXPECT_EQ(gPickerResults, std::vector<std::int16_t>{4});
        EXPECT_EQ(Record()->AnimClick, shown.AnimClick);
    }
    // The first panel still takes its keys.
    Type({'4', 0x0D});
    EXPECT_EQ(Result(panel), 4);
    panel.Hide();
    EXPECT_TRUE(RecordRestored());
}

TEST_F(CalculatorPanelTest, LeavingTheModuleWithThePanelShownPutsTheCallbacksBack) {
    StartWith(CalculatorItems());
    CCalculatorPanel panel(Record());
    panel.Show(kPanelX, kPanelY, OnClose);
    ASSERT_TRUE(panel.IsShown());
    // Leaving closes the panel like the close key does, with code 0 to the callback, whereas
    // deleting a shown panel makes no such call.
    GoToModule(2);
    EXPECT_TRUE(RecordRestored());
    EXPECT_FALSE(panel.IsShown());
    EXPECT_EQ(gClosed, std::vector<std::int32_t>{0});
    // The module's own Exit still ran.
    EXPECT_FALSE(m_engine->LogLines("Exit 1").empty());
}

// The callback receives nothing but a code, so the panel to delete is handed over here. Setting it
// to null afterwards shows the test that the callback ran.
CCalculatorPanel* gOwned = nullptr;
void DeleteOnClose(std::int32_t) {
    delete gOwned;
    gOwned = nullptr;
}

// The panel is gone once the callback returns, so no code that closes it may touch its members
// after that call. The callbacks must be put back and any state still needed read beforehand.
TEST_F(CalculatorPanelTest, TheCloseCallbackMayDeleteThePanel) {
    StartWith(CalculatorItems());
    gOwned = new CCalculatorPanel(Record());
    gOwned->Show(kPanelX, kPanelY, DeleteOnClose);
    ASSERT_TRUE(gOwned->IsShown());
    // Closing by mouse and closing by key, further down, reach the callback through different
    // engine calls, so both are tried.
    Press(kCloseKey);
    EXPECT_EQ(gOwned, nullptr);
    EXPECT_TRUE(RecordRestored());
    gOwned = new CCalculatorPanel(Record());
    gOwned->Show(kPanelX, kPanelY, DeleteOnClose);
    Type('O');
    EXPECT_EQ(gOwned, nullptr);
    EXPECT_TRUE(RecordRestored());
}

} // namespace
} // namespace kit_test
