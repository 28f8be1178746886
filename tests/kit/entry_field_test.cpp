/*
 * Drives key translation and text entry fields through a headless platform and compares the
 * resulting text, caret position, caret picture and pointer. Typed strings become virtual keys, go
 * one at a time into a field's OnKey, and the text is read back; groups add focus, Tab and spot
 * clicks on top. The simpler fixture builds lone fields over a small font of known widths, so
 * pixel positions can be worked out by hand. The stage fixture runs a whole group, where time
 * moves only when a test advances it and caret blink and pointer change only in an Idle pass.
 */
#include "engine/game_calls.h"
#include "kit/entry_field.h"
#include "kit/text_box.h"
#include "kit/translate_key.h"
#include "kit_fixture.h"
#include "platform/cursor.h"
#include "platform/messages.h"
#include "platform/window.h"
#include "stage_kit_fixture.h"
#include "tools/game_call_items.h"
#include "tools/res_file_writer.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kit_test {
namespace {

using namespace platform;

constexpr std::int16_t kFont = 700;
// Caret checks compare the animation's image with this number modulo 1000, which is 701, or with
// 2, the picture a hidden caret has.
constexpr std::int16_t kCaret = 701;

// ---- TranslateKey ----

struct KeyCase {
    const char* name;
    std::uint32_t vk;
    bool shift;
    bool capsLock;
    bool numLock;
    // Reaches TranslateKey only through the message being handled, as it is not among the call's
    // arguments. It tells the navigation block's Home or Delete from the keypad's, which share one
    // virtual key.
    bool extended;
    std::int16_t keypadMode;
    // 0 means the key types no character, as with F1.
    std::int16_t expected;
};

// Translates the key inside the handling of its key message, as the game's key handlers do.
std::int16_t TranslateWhileHandling(const KeyCase& c) {
    // Starts at a value no case expects. 0 would not do: it is a valid answer, so a window
    // procedure that never ran would pass for a key without a character.
    std::int16_t result = -1;
    WindowParams params;
    params.width = 10;
    params.height = 10;
    params.proc = [&](const Message& m) {
        if (m.message == WM_KEYDOWN) {
            result = TranslateKey(static_cast<std::int16_t>(m.wParam), c.keypadMode, 1);
        }
        return DefWindowProc(m);
    };
    const WindowHandle window = CreateWindow(params);
    // Dispatched straight to the window, so the procedure has run and the result is set before the
    // window is destroyed. The extended mark travels in the message's last-but-one field, beside
    // the key code.
    DispatchMessage(Message{window, WM_KEYDOWN, c.vk, c.extended ? kKeyExtendedBit : 1, 0});
    DestroyWindow(window);
    return result;
}

TEST(TranslateKey, ShiftLocksKeypadModeAndTheExtendedMark) {
    // Shift and CapsLock cancel out for letters, giving 'a' again, while digits follow Shift
    // alone. The keypad cases come in pairs that differ in one input: Home in keypad mode is '7'
    // without the extended mark and 0 with it, and VK_CLEAR is '5' in keypad mode and 0 outside
    // it.
    const KeyCase cases[] = {
        {"a", 'A', false, false, false, false, 0, 'a'},
        {"Shift a", 'A', true, false, false, false, 0, 'A'},
        {"CapsLock a", 'A', false, true, false, false, 0, 'A'},
        {"CapsLock Shift a", 'A', true, true, false, false, 0, 'a'},
        // CapsLock leaves digits and punctuation alone: numeric fields stay usable.
        {"CapsLock 1", '1', false, true, false, false, 0, '1'},
        {"CapsLock Shift 1", '1', true, true, false, false, 0, '!'},
        {"Shift 1", '1', true, false, false, false, 0, '!'},
        {"Shift 9", '9', true, false, false, false, 0, '('},
        {"apostrophe", VK_OEM_7, false, false, false, false, 0, '\''},
        {"Shift apostrophe", VK_OEM_7, true, false, false, false, 0, '"'},
        {"CapsLock minus", VK_OEM_MINUS, false, true, false, false, 0, '-'},
        {"Shift equals", VK_OEM_PLUS, true, false, false, false, 0, '+'},
        {"Shift backslash", VK_OEM_5, true, false, false, false, 0, '|'},
        {"space", VK_SPACE, false, false, false, false, 0, ' '},
        {"F1", VK_F1, false, false, false, false, 0, 0},
        {"NumLock keypad 7", VK_NUMPAD0 + 7, false, false, true, false, 0, '7'},
        {"NumLock keypad point", VK_DECIMAL, false, false, true, false, 0, '.'},
        {"NumLock keypad times", VK_MULTIPLY, false, false, true, false, 0, '*'},
        {"keypad mode times without NumLock", VK_MULTIPLY, false, false, false, false, 1, '*'},
        {"keypad mode 5 without NumLock", VK_CLEAR, false, false, false, false, 1, '5'},
        {"keypad 5 without NumLock outside keypad mode", VK_CLEAR, false, false, false, false, 0,
         0},
        {"keypad mode keypad Home", VK_HOME, false, false, false, false, 1, '7'},
        {"keypad mode navigation Home", VK_HOME, false, false, false, true, 1, 0},
        {"keypad mode keypad Delete", VK_DELETE, false, false, false, false, 1, '.'},
        {"navigation Delete", VK_DELETE, false, false, false, true, 1, 127},
        {"navigation Delete outside keypad mode", VK_DELETE, false, false, false, true, 0, 127},
        {"keypad mode NumLock keypad 3", VK_NUMPAD0 + 3, false, false, true, false, 1, '3'},
    };
    headless::HeadlessPlatform platform;
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both locks are set for each case, on or off, so none inherits them from the case before.
        platform->setLockStates(c.capsLock, c.numLock);
        if (c.shift) {
            platform->keyDown(VK_SHIFT);
        }
        EXPECT_EQ(TranslateWhileHandling(c), c.expected);
        // Shift would otherwise stay down on the shared platform and change the following cases.
        if (c.shift) {
            platform->keyUp(VK_SHIFT);
        }
    }
}

// ---- Entry fields ----

// A key stroke: a virtual key, or a character typed by its key.
std::vector<std::int16_t> Keys(const std::string& typed) {
    std::vector<std::int16_t> keys;
    for (const char c : typed) {
        switch (c) {
        case '.':
            keys.push_back(VK_OEM_PERIOD);
            break;
        case '-':
            keys.push_back(VK_OEM_MINUS);
            break;
        case ' ':
            keys.push_back(VK_SPACE);
            break;
        case '<':
            keys.push_back(VK_LEFT);
            break;
        case '>':
            keys.push_back(VK_RIGHT);
            break;
        case '#':
            keys.push_back(VK_BACK);
            break;
        case '~':
            keys.push_back(VK_DELETE);
            break;
        default:
            // Letter and digit keys have the codes of the capital letters and digits, so 'a'
            // becomes 'A' and '7' stays as it is. Shift is not pressed, so a letter still comes
            // out in lower case.
            keys.push_back(static_cast<std::int16_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c));
            break;
        }
    }
    return keys;
}

class EntryFieldTest : public KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
        // Every glyph is 4 wide with letter spacing 1; a space is 2 wide.
        std::vector<resbuild::SheetGlyph> glyphs;
        // Grows in step with the glyph list: the character at a position names the glyph at the
        // same position, so a glyph added without its character would shift the rest.
        std::string chars;
        for (const char c : std::string("abcdefghijklmnopqrstuvwxyz0123456789.-'")) {
            glyphs.push_back(Glyph(2, {"1111", "1111", "1111"}));
            chars += c;
        }
        // The space has no pixel rows to take a width from, so its width of 2 is given outright.
        glyphs.push_back(Glyph(0, {}, 2));
        chars += ' ';
        AddSheet(kFont, glyphs, chars);
        AddPicture(kCaret, {"5", "5", "5"});
        WriteItems();
        // Built last, once the sheet it refers to by number has been added and the items written.
        m_font = std::make_unique<CBitmapFont>(kFont, 18, 1);
    }

    std::unique_ptr<CEntryField> Field(std::int16_t maxLength = 20, std::int16_t width = 200,
                                       const std::int16_t* allowed = nullptr) {
        // The left edge is fixed at 10 and the width sets the right one: 200 gives a box from 10
        // to 210. The caret and click tests count their pixels from that 10.
        const Rect16 box{10, 20, static_cast<std::int16_t>(10 + width), 40};
        // The field gets a plain pointer to the font, which the fixture keeps, so a field has to
        // be gone before the fixture is.
        return std::make_unique<CEntryField>(m_font.get(), kCaret, &box, allowed, maxLength);
    }

    // Types onto whatever the field holds, at its present caret and selection; nothing is cleared
    // first. The selection test relies on this by calling it twice on one field.
    static std::string TypeInto(CEntryField& field, const std::string& typed) {
        for (const std::int16_t key : Keys(typed)) {
            field.OnKey(key);
        }
        return std::string(field.Text().View());
    }

    std::unique_ptr<CBitmapFont> m_font;
};

NumberFormat Format(std::int16_t before, std::int16_t after, bool point, bool sign,
                    bool keepZeros = false) {
    NumberFormat format;
    format.digitsBefore = before;
    format.digitsAfter = after;
    format.pointAllowed = point ? 1 : 0;
    format.signAllowed = sign ? 1 : 0;
    format.keepLeadingZeros = keepZeros ? 1 : 0;
    return format;
}

TEST_F(EntryFieldTest, NumericFieldsKeepTheirSignPointAndDigitCounts) {
    struct Case {
        const char* name;
        NumberFormat format;
        std::string keys; // '<' Left, '>' Right, '#' Backspace, '~' Delete
        std::string text;
        std::int16_t caret;
    };
    // The marks move the caret before the edit under test. In "12.34<<#" it goes from 5 to 3 and
    // Backspace aims at the point; that would join four digits, so a limit of 3 refuses it and a
    // limit of 4 gives "1234" with the caret at 2. In "123<<." the point would leave two digits
    // behind it where one is allowed. In "105<<#" removing the 1 leaves "05", whose zero is
    // dropped too, so the caret ends at 0.
    const Case cases[] = {
        {"fourth digit before the point refused", Format(3, 2, true, true), "1234", "123", 3},
        {"digits after the point up to two", Format(3, 2, true, true), "1234.456", "123.45", 6},
        {"sign only at the start", Format(3, 2, true, true), "1-2", "12", 2},
        {"sign first", Format(3, 2, true, true), "-12", "-12", 3},
        {"digit before the sign refused", Format(3, 2, true, true), "-1<<5", "-1", 0},
        {"leading zero dropped", Format(2, 0, false, false), "05", "5", 1},
        {"leading zero kept when asked", Format(2, 0, false, false, true), "05", "05", 2},
        {"zero before the point stays", Format(3, 2, true, false), "0.5", "0.5", 3},
        {"lone zero stays", Format(3, 0, false, false), "0", "0", 1},
        {"point without room after the caret refused", Format(3, 1, true, false), "123<<.", "123",
         1},
        {"no point allowed", Format(3, 2, false, false), "1.2", "12", 2},
        {"joining the point refused when too long", Format(3, 2, true, false), "12.34<<#",
         "12.34", 3},
        {"joining the point when it fits", Format(4, 2, true, false), "12.34<<#", "1234", 2},
        {"deleting the point refused when too long", Format(3, 2, true, false), "12.34<<<~",
         "12.34", 2},
        {"deleting the point when it fits", Format(4, 2, true, false), "12.34<<<~", "1234", 2},
        {"backspace to a leading zero drops it", Format(3, 2, true, false), "105<<#", "5", 0},
        {"delete before zeros keeps the last one", Format(3, 0, false, false), "100<<<~", "0",
         0},
        // The zeros went from after the caret: it stays after the sign.
        {"delete before zeros after the sign", Format(4, 0, false, true), "-1005<<<<~", "-5", 1},
        {"delete before a zero after the sign", Format(3, 0, false, true), "-100<<<~", "-0", 1},
        // The zero before the deleted point goes: the caret stays before the 5.
        {"deleting the point after a zero", Format(3, 2, true, false), "0.5<<~", "5", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new field for each case, since text, caret and format would carry over. The format is
        // set before the first key, so it governs the whole input.
        auto field = Field();
        field->SetNumberFormat(&c.format);
        EXPECT_EQ(TypeInto(*field, c.keys), c.text);
        EXPECT_EQ(field->CaretPos(), c.caret);
    }
}

TEST_F(EntryFieldTest, NumericFieldLengthCountsDigitsSignAndPoint) {
    auto field = Field();
    const NumberFormat format = Format(3, 2, true, true);
    field->SetNumberFormat(&format);
    // The format leaves room for a sign, three digits, a point and two digits, 7 characters in
    // all. The eighth, the 6, is dropped although the field's own maximum is 20, and although the
    // text is set whole, not typed.
    field->SetText("-123.456");
    EXPECT_EQ(std::string(field->Text().View()), "-123.45");
}

TEST_F(EntryFieldTest, PlainFieldsRefuseALeadingSpaceAndDropOnesADeletionLeaves) {
    struct Case {
        const char* name;
        std::string keys;
        std::string text;
        std::int16_t caret;
    };
    // In "a b<<#" the caret goes from 3 to 1 and Backspace takes the a; the space now in front
    // goes as well, and the caret with it, to 0. "a b<<<~" reaches the same text by Delete from
    // position 0.
    const Case cases[] = {
        {"space first refused", " a", "a", 1},
        {"space inside kept", "a b", "a b", 3},
        {"backspace leaves a leading space", "a b<<#", "b", 0},
        {"delete leaves a leading space", "a b<<<~", "b", 0},
        {"backspace at the start does nothing", "ab<<#", "ab", 0},
        {"delete at the end does nothing", "ab~", "ab", 2},
        {"typing at the caret", "ac<b", "abc", 2},
        {"maximum length", "abcdefghij", "abcdefgh", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Eight glyphs need 39 pixels of the 200 available, so only the maximum length can stop
        // the ninth character.
        auto field = Field(8);
        EXPECT_EQ(TypeInto(*field, c.keys), c.text);
        EXPECT_EQ(field->CaretPos(), c.caret);
    }
}

TEST_F(EntryFieldTest, TextWiderThanTheBoxIsRefused) {
    // Four glyphs of 4 with spacing 1 make 19 pixels; a fifth would make 24.
    auto field = Field(20, 22);
    EXPECT_EQ(TypeInto(*field, "abcde"), "abcd");
    // A refused character leaves the caret where it was.
    EXPECT_EQ(field->CaretPos(), 4);
}

TEST_F(EntryFieldTest, OnlyAllowedCharactersAreTyped) {
    // The first entry is the count of characters that follow, not a character itself. The space
    // counts as one of the three; c and 1 are not listed and get dropped.
    const std::int16_t allowed[] = {3, 'a', 'b', ' '};
    auto field = Field(20, 200, allowed);
    EXPECT_EQ(TypeInto(*field, "abc b1"), "ab b");
}

TEST_F(EntryFieldTest, SelectAllHighlightsThenLeftRightOrTypingEndIt) {
    struct Case {
        const char* name;
        std::string keys;
        std::string text;
        std::int16_t caret;
    };
    const Case cases[] = {
        {"left goes to the start", "<", "abc", 0},
        {"right goes to the end", ">", "abc", 3},
        {"a character replaces the text", "x", "x", 1},
        {"a space is refused", " ", "abc", 3},
        {"backspace empties", "#", "", 0},
        {"delete empties", "~", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto field = Field();
        // Glyph pixels are 1 and caret pixels 5, so a 7 in the field's picture can come only from
        // the selection.
        field->SetSelectionColour(7);
        TypeInto(*field, "abc");
        field->SelectAll();
        EXPECT_TRUE(field->IsSelectedAll());
        // A selected field hides its caret.
        EXPECT_EQ(AnimGetImage(field->CaretAnim()), 2);
        // The text is drawn on the selection colour.
        const std::vector<std::string> picture = PictureText(field->Box().Picture());
        EXPECT_NE(std::find_if(picture.begin(), picture.end(),
                               [](const std::string& row) {
                                   return row.find('7') != std::string::npos;
                               }),
                  picture.end());
        EXPECT_EQ(TypeInto(*field, c.keys), c.text);
        EXPECT_EQ(field->CaretPos(), c.caret);
        // The refused space is the one case left out here: text and caret are checked, but not
        // whether the selection ended.
        if (c.text != "abc" || c.keys != " ") {
            EXPECT_FALSE(field->IsSelectedAll());
            EXPECT_EQ(AnimGetImage(field->CaretAnim()), kCaret % 1000);
        }
    }
}

TEST_F(EntryFieldTest, SelectAllOfAnEmptyFieldDoesNothing) {
    auto field = Field();
    field->SelectAll();
    EXPECT_FALSE(field->IsSelectedAll());
}

TEST_F(EntryFieldTest, TheCaretStandsAtTheItemEdgeAndShowsOnlyWhenFocused) {
    auto field = Field();
    TypeInto(*field, "ab");
    // Two glyphs of 4 with spacing 1 between them, from the box's left edge at 10.
    EXPECT_EQ(AnimGetX(field->CaretAnim()), 19);
    // No SetFocus call came before this: a field made on its own already shows its caret.
    EXPECT_EQ(AnimGetImage(field->CaretAnim()), kCaret % 1000);
    field->SetFocus(0);
    EXPECT_EQ(AnimGetImage(field->CaretAnim()), 2);
    field->SetFocus(1);
    // Disabling takes the focus away as well, so the caret hides without a separate SetFocus(0).
    field->SetEnabled(0);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(AnimGetImage(field->CaretAnim()), 2);
}

TEST_F(EntryFieldTest, TabSkipsADisabledFieldAndWrapsRound) {
    CEntryFieldGroup group;
    CEntryField* fields[3];
    for (auto*& field : fields) {
        // release() gives up the test's ownership as the field joins the group; the plain pointer
        // is kept for the checks and nothing here deletes it.
        field = Field().release();
        group.Add(field);
    }
    // The first field added takes the focus without being asked to, and later ones do not take it
    // over.
    EXPECT_EQ(group.Focused(), fields[0]);
    EXPECT_TRUE(fields[0]->IsFocused());
    EXPECT_FALSE(fields[1]->IsFocused());
    group.EnableField(fields[1], 0);
    // From field 0, Tab passes the disabled field 1 and lands on 2; the next Tab wraps to 0.
    group.OnKey(VK_TAB);
    EXPECT_EQ(group.Focused(), fields[2]);
    EXPECT_FALSE(fields[0]->IsFocused());
    group.OnKey(VK_TAB);
    EXPECT_EQ(group.Focused(), fields[0]);
    group.OnKey('A');
    EXPECT_EQ(std::string(fields[0]->Text().View()), "a");
    EXPECT_EQ(std::string(fields[2]->Text().View()), "");
    // With every other field disabled the focus stays.
    group.EnableField(fields[2], 0);
    group.OnKey(VK_TAB);
    EXPECT_EQ(group.Focused(), fields[0]);
}

TEST_F(EntryFieldTest, AClickPutsTheCaretAtTheLastItemEdgeLeftOfIt) {
    EngineTestAccess::MakeSpots(*m_engine);
    constexpr std::int16_t kSpot = 40;
    auto field = Field();
    TypeInto(*field, "abc");
    field->RegisterSpot(kSpot, nullptr);
    // From the box's left edge at 10: a 10-13, b 15-18, c 20-23; the edges are 10, 14, 19, 24.
    struct Case {
        const char* name;
        std::int16_t x;
        std::int16_t caret;
    };
    const Case cases[] = {
        {"right half of b", 17, 1}, {"left half of b", 15, 1}, {"on an edge", 19, 2},
        {"past the text", 60, 3},   {"left of the box", 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the caret back at the end, so a click left of the text's end has to move it to
        // pass.
        field->SetCaretPos(3, 0);
        // OnSpotClick is told only the spot's number, so the position has to be recorded in the
        // engine first. A click at 17 lies between the edges 14 and 19 and takes the left one,
        // caret 1; at 8 no edge lies to the left and the caret goes to 0.
        m_engine->RecordClick({c.x, 30});
        EXPECT_EQ(field->OnSpotClick(kSpot), 1);
        EXPECT_EQ(field->CaretPos(), c.caret);
    }
    // Another spot, or a disabled field, leaves the caret alone.
    m_engine->RecordClick({17, 30});
    field->SetCaretPos(3, 0);
    EXPECT_EQ(field->OnSpotClick(kSpot + 1), 0);
    field->SetEnabled(0);
    EXPECT_EQ(field->OnSpotClick(kSpot), 0);
    EXPECT_EQ(field->CaretPos(), 3);
}

TEST_F(EntryFieldTest, AClickOnAGroupsFieldFocusesIt) {
    EngineTestAccess::MakeSpots(*m_engine);
    CEntryFieldGroup group;
    CEntryField* first = Field().release();
    CEntryField* second = Field().release();
    group.Add(first);
    group.RegisterSpots(40, nullptr);
    // Fields added later go on numbering.
    group.Add(second);
    EXPECT_EQ(first->SpotId(), 40);
    EXPECT_EQ(second->SpotId(), 41);
    m_engine->RecordClick({12, 30});
    // Both fields have the same box, so the spot number alone decides which gets the focus. A
    // number no field has, such as 42 below, returns 0 and leaves the focus alone.
    EXPECT_EQ(group.OnSpotClick(41), 1);
    EXPECT_EQ(group.Focused(), second);
    EXPECT_FALSE(first->IsFocused());
    EXPECT_EQ(group.OnSpotClick(42), 0);
    EXPECT_EQ(group.Focused(), second);
}

// ---- A group on a running stage: the caret's blink and the pointer over the fields ----

constexpr std::int16_t kCursorItem = 2;

// Global because the click callback is a plain function that gets only the spot number. It
// outlives each test, so the stage fixture clears it when built.
std::vector<std::int16_t> g_spotClicks;

void RecordSpotClick(std::int16_t id) {
    g_spotClicks.push_back(id);
}

// Items are stored under 1000 plus the number the code uses: font 700 is item 1700. The sheet
// holds a glyph for 'a' alone, so text in the stage tests is made of that letter.
std::vector<enginetest::FixtureItem> StageFieldItems() {
    const resbuild::GlyphSheet sheet =
        resbuild::LayOutGlyphSheet({Glyph(2, {"1111", "1111", "1111"})}, {1, 9, 8});
    return {{"SPR", 1000 + kFont,
             resbuild::SprItemBytes(sheet.width, sheet.height, sheet.rows,
                                    resbuild::SprPacking::Plain)},
            {"IST", 1000 + kFont, resbuild::StringListBytes({"a"})},
            SolidPicture(1000 + kCaret, 1, 3, 5),
            SolidPicture(1072, 4, 4, 6),
            // Picture 72 with its hot spot at (1, 2).
            {"CUR", 1000 + kCursorItem,
             resbuild::EncodeCursor({"CUR", 1000 + kCursorItem, "72 1 2", {}, "test"}, {})
                 .bytes}};
}

class EntryFieldStageTest : public StageKitTest {
protected:
    // The items go to the base class, which is constructed first, so the font made in the body can
    // find its sheet.
    EntryFieldStageTest() : StageKitTest(StageFieldItems()) {
        m_font = std::make_unique<CBitmapFont>(kFont, 18, 1);
        // The boxes share their columns and leave rows 40 to 60 free, so a pointer at y 50 is
        // between the fields.
        const Rect16 boxes[] = {{10, 20, 110, 40}, {10, 60, 110, 80}};
        for (const Rect16& box : boxes) {
            m_group.Add(new CEntryField(m_font.get(), kCaret, &box, nullptr, 10));
        }
        m_group.RegisterSpots(40, RecordSpotClick);
        g_spotClicks.clear();
    }

    void PointAt(int x, int y) { m_platform->mouseMove(m_window, platform::Point{x, y}); }

    // Idle passes over a second apart until the focused caret blinks, as the last blink time is
    // shared by every field (those of earlier tests too); the caret's picture then.
    std::int16_t RunToBlink() {
        CZebAnim* caret = m_group.Focused()->CaretAnim();
        const std::int16_t shown = AnimGetImage(caret);
        // The bound keeps a caret that never blinks from hanging the test; the check after the
        // loop then reports it.
        for (int i = 0; i < 1000 && AnimGetImage(caret) == shown; ++i) {
            m_platform->advance(1100);
            m_group.Idle();
        }
        EXPECT_NE(AnimGetImage(caret), shown);
        return AnimGetImage(caret);
    }

    // Declared before the group on purpose: members are destroyed in reverse order, so the group
    // goes before the font its fields point to.
    std::unique_ptr<CBitmapFont> m_font;
    CEntryFieldGroup m_group;
};

TEST_F(EntryFieldStageTest, TheFocusedCaretBlinksOnceMoreThanASecondHasPassed) {
    CEntryField& field = *m_group.First();
    const std::int16_t before = RunToBlink();
    // Within the second after a blink, nothing.
    m_platform->advance(700);
    m_group.Idle();
    EXPECT_EQ(AnimGetImage(field.CaretAnim()), before);
    m_platform->advance(400);
    m_group.Idle();
    const std::int16_t after = AnimGetImage(field.CaretAnim());
    // RunToBlink may stop with the caret shown or hidden, so the two pictures are compared without
    // regard to order: one must be 2 and the other 701.
    EXPECT_EQ(std::min(before, after), 2);
    EXPECT_EQ(std::max(before, after), kCaret % 1000);
    m_platform->advance(1100);
    m_group.Idle();
    EXPECT_EQ(AnimGetImage(field.CaretAnim()), before);
    // The field without the focus keeps its caret hidden.
    EXPECT_EQ(AnimGetImage(field.m_next->CaretAnim()), 2);
}

TEST_F(EntryFieldStageTest, TheCaretStaysHiddenWhileAllIsSelected) {
    CEntryField& field = *m_group.First();
    // Needs some text, as SelectAll does nothing on an empty field.
    field.SetText("aa");
    // Brings the shared blink time up to the present, so that the 1100 below would turn an
    // unselected caret.
    RunToBlink();
    field.SelectAll();
    m_platform->advance(1100);
    m_group.Idle();
    EXPECT_EQ(AnimGetImage(field.CaretAnim()), 2);
    // Dropping the selection shows the caret, and it blinks again.
    field.CancelSelection();
    EXPECT_EQ(AnimGetImage(field.CaretAnim()), kCaret % 1000);
    m_platform->advance(1100);
    m_group.Idle();
    EXPECT_EQ(AnimGetImage(field.CaretAnim()), 2);
}

TEST_F(EntryFieldStageTest, FocusingADisabledFieldLetsClicksReachIt) {
    CEntryField* second = m_group.First()->m_next;
    m_group.EnableField(second, 0);
    // Goes in as a mouse press on the stage, so the engine finds the spot itself; (50, 70) lies in
    // the second field's box.
    m_engine->OnMouseDown({50, 70});
    EXPECT_TRUE(g_spotClicks.empty());
    // Focusing a disabled field enables it and its spot again, without an EnableField call.
    m_group.SetFocus(second);
    EXPECT_TRUE(second->IsEnabled());
    m_engine->OnMouseDown({50, 70});
    // Just one entry: the press made while the field was disabled added nothing.
    EXPECT_EQ(g_spotClicks, std::vector<std::int16_t>{41});
}

TEST_F(EntryFieldStageTest, TrackingShowsTheCustomPointerOverEnabledFieldsOnly) {
    m_group.SetCursorPicture(kCursorItem);
    m_group.EnableField(m_group.First()->m_next, 0);
    PointAt(50, 30);
    m_group.Idle();
    EXPECT_EQ(m_platform->shownCursor(), platform::CursorShape::Arrow) << "tracking is off";

    m_group.SetCursorTracking(1);
    struct Step {
        const char* name;
        int x;
        int y;
        bool custom;
    };
    // The order matters, as each step starts from the pointer the last one left. At x 8 the
    // pointer is outside the box, which begins at 10, but still on the wider spot.
    const Step steps[] = {
        {"over the first field", 50, 30, true},
        {"on its spot's widened left edge", 8, 30, true},
        {"between the fields", 50, 50, false},
        {"over the disabled field", 50, 70, false},
        {"back over the first", 50, 30, true},
        {"off the fields", 300, 300, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        PointAt(step.x, step.y);
        // Moving the mouse does not change the pointer; the group looks at the position in its
        // Idle pass.
        m_group.Idle();
        if (step.custom) {
            // These two stop the test on failure, because the lines after them read through the
            // picture pointer.
            ASSERT_EQ(m_platform->shownCursor(), platform::CursorShape::Picture);
            ASSERT_NE(m_platform->shownPicture(), nullptr);
            EXPECT_EQ(m_platform->shownPicture()->hotX, 1);
            EXPECT_EQ(m_platform->shownPicture()->hotY, 2);
        } else {
            EXPECT_EQ(m_platform->shownCursor(), platform::CursorShape::Arrow);
            EXPECT_EQ(m_platform->shownPicture(), nullptr);
        }
    }

    // The pointer is set only when it passes onto or off a field, not at every pass.
    PointAt(50, 30);
    m_group.Idle();
    // Puts the arrow back behind the group's back while the mouse rests on the first field. The
    // next pass sees no crossing, so the arrow must stay.
    SetCustomCursors(0, 0);
    m_group.Idle();
    EXPECT_EQ(m_platform->shownCursor(), platform::CursorShape::Arrow);
}

} // namespace
} // namespace kit_test
