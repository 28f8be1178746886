// The control panel with free play's mode: keys typed reach the entry panel through the strip,
// Enter and the go button answer, and answers off the line are refused with the piece's
// feedback instead of moving it.
#include "activities/numberline/number_entry_panel.h"
#include "activities/numberline/number_line_controls.h"
#include "activities/numberline/problem_mode.h"
#include "line_fixture.h"
#include "platform/window.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace numberline_test {
namespace {

// What the pieces were asked to do.
struct Moves {
    std::vector<CFraction> hops;
    std::vector<std::int16_t> feedback;
};
Moves theMoves;

class ControlsTest : public LineFixture {
protected:
    ControlsTest() {
        g_entryPanel = new CNumberEntryPanel();
        g_controls = new CNumberLineControls();
        m_mode = std::make_unique<CProblemModeA>();
        g_currentMode = m_mode.get();
        g_entryPanel->SetFocusListener([] { g_currentMode->UpdateChoiceOffer(); });
        theMoves = {};
        g_pieceMoves.hopTo = [](const CFraction& answer, std::int16_t, const CFraction&,
                                std::int32_t) { theMoves.hops.push_back(answer); };
        g_pieceMoves.feedback = [](std::int16_t kind) { theMoves.feedback.push_back(kind); };
        Layout({2, 20, 2, 2});
    }
    ~ControlsTest() override {
        g_pieceMoves = {};
        g_currentMode = nullptr;
        m_mode.reset();
        delete g_controls;
        g_controls = nullptr;
        delete g_entryPanel;
        g_entryPanel = nullptr;
    }
    void Keys(const std::string& keys) {
        for (const char key : keys) {
            g_controls->OnKey(static_cast<std::int16_t>(key == '\n' ? platform::VK_RETURN : key));
        }
    }

    std::unique_ptr<CProblemMode> m_mode;
};

TEST_F(ControlsTest, TypedNumbersAreAnsweredWithEnter) {
    struct Case {
        std::int16_t kind;
        std::string keys;
        std::vector<CFraction> hops;
        std::vector<std::int16_t> feedback;
    };
    const Case cases[] = {
        {kWholeRow, "7\n", {CFraction(7)}, {}},
        {kWholeRow, "400\n", {CFraction(400)}, {}},
        {kWholeRow, "-35\n", {CFraction(-35)}, {}},
        {kWholeRow, "\n", {CFraction(0)}, {}},
        {kDecimalRow, "2.5\n", {CFraction(5, 2)}, {}},
        {kWholeRow, "12345\n", {CFraction(1234)}, {}}, // four digits at most
    };
    for (const Case& c : cases) {
        theMoves = {};
        g_controls->SetupForProblem(0, c.kind, 1);
        Keys(c.keys);
        EXPECT_EQ(theMoves.hops, c.hops) << c.keys;
        EXPECT_EQ(theMoves.feedback, c.feedback) << c.keys;
    }
}

// An answer that is no number or lies off the line moves nothing; the piece says which end.
TEST_F(ControlsTest, AnswersOffTheLineAreRefused) {
    struct Case {
        CFraction answer;
        std::int16_t feedback;
    };
    const Case cases[] = {
        {CFraction(10000), 11},
        {CFraction(-10000), 10},
        {CFraction(19999, 2), 11},
        {CFraction::NoValue(), 10},
    };
    for (const Case& c : cases) {
        theMoves = {};
        g_currentMode->CheckAnswer(c.answer, 0, CFraction(0), 0);
        EXPECT_TRUE(theMoves.hops.empty());
        EXPECT_EQ(theMoves.feedback, std::vector<std::int16_t>{c.feedback});
    }
    theMoves = {};
    g_currentMode->CheckAnswer(CFraction(9999), 0, CFraction(0), 0);
    EXPECT_EQ(theMoves.hops, std::vector<CFraction>{CFraction(9999)});
}

// A list offered for the focused field shows on the strip; without one the strip is the keypad.
TEST_F(ControlsTest, TheStripOffersTheFocusedFieldsList) {
    CGrowArray<CFraction> hops(5);
    for (const std::int32_t value : {5, 10, 25}) {
        hops[hops.InsertAt(hops.GetCount())] = CFraction(value);
    }
    m_mode->SetList(kWholeChoices, hops);
    g_controls->SetupForProblem(0, kWholeRow, 0);
    EXPECT_EQ(g_controls->Strip().Mode(), CNumberStrip::kValueMode);
    EXPECT_EQ(g_entryPanel->FieldText(1, kWholeField), "5");
    EXPECT_FALSE(g_currentMode->FreeTyping());
    m_mode->ClearLists();
    g_controls->SetupForProblem(0, kWholeRow, 0);
    EXPECT_EQ(g_controls->Strip().Mode(), CNumberStrip::kDigitMode);
    EXPECT_TRUE(g_currentMode->FreeTyping());
}

// Decimal cards show as many digits as the focused row's decimals, as the row itself does.
TEST_F(ControlsTest, DecimalCardsShowTheRowsPlaces) {
    struct Case {
        std::int16_t places;
        std::vector<std::string> cards;
        std::string digits;
    };
    const Case cases[] = {
        {1, {"0.5", "0.3"}, "5"},
        {2, {"0.50", "0.30"}, "50"},
    };
    CGrowArray<CFraction> parts(5);
    for (const CFraction& value : {CFraction(1, 2), CFraction(3, 10)}) {
        parts[parts.InsertAt(parts.GetCount())] = value;
    }
    m_mode->SetList(kDecimalChoices, parts);
    for (const Case& c : cases) {
        g_controls->SetupForProblem(0, kDecimalRow, c.places);
        g_entryPanel->FocusField(1, kDigitsField);
        ASSERT_EQ(g_controls->Strip().Mode(), CNumberStrip::kValueMode);
        EXPECT_EQ(g_controls->Strip().CardText(0), c.cards[0]) << c.places;
        EXPECT_EQ(g_controls->Strip().CardText(1), c.cards[1]) << c.places;
        EXPECT_EQ(g_entryPanel->FieldText(1, kDigitsField), c.digits) << c.places;
    }
}

} // namespace
} // namespace numberline_test
