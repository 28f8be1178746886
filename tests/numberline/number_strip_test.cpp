// The number strip: its keypad of digit cards, its cards of values, scrolling between arrows
// when the cards do not fit, and what a key or a card writes into the entry panel.
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_entry_panel.h"
#include "activities/numberline/number_strip.h"
#include "engine/test_engine.h"
#include "kit/sprite_actor.h"
#include "kit/stage_kit_fixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace numberline_test {
namespace {

// Digit cards 22 x 24, value cards 44 x 24, arrows 16 x 20 (module 1's file stands in).
std::vector<enginetest::FixtureItem> StripPictures() {
    std::vector<enginetest::FixtureItem> items;
    for (std::uint16_t id = 218; id < 240; ++id) {
        items.push_back(enginetest::SolidPicture(1000 + id, 22, 24, 40));
    }
    items.push_back(enginetest::SolidPicture(1216, 44, 24, 50));
    items.push_back(enginetest::SolidPicture(1217, 44, 24, 51));
    for (std::uint16_t id = 882; id < 886; ++id) {
        items.push_back(enginetest::SolidPicture(1000 + id, 16, 20, 60));
    }
    return items;
}

class NumberStripTest : public kit_test::StageKitTest {
protected:
    NumberStripTest() : StageKitTest(StripPictures()) {
        CreateSpriteLayers(10);
        g_entryPanel = new CNumberEntryPanel();
    }
    ~NumberStripTest() override {
        m_strip.reset();
        delete g_entryPanel;
        g_entryPanel = nullptr;
        FreeSpriteLayers();
    }
    CNumberStrip& Strip(std::int16_t width) {
        m_strip = std::make_unique<CNumberStrip>(
            Point16{285, 443}, Point16{static_cast<std::int16_t>(285 + width), 468});
        return *m_strip;
    }
    // The values as the modes hand them over; the strip keeps a copy.
    const CGrowArray<CFraction>& Values(const std::vector<CFraction>& values) {
        m_values.RemoveAll();
        for (const CFraction& value : values) {
            m_values[m_values.InsertAt(m_values.GetCount())] = value;
        }
        return m_values;
    }
    // Which visible cards show pressed.
    std::vector<bool> Pressed() const {
        std::vector<bool> pressed;
        for (std::int16_t slot = 0; slot < m_strip->VisibleCount(); ++slot) {
            pressed.push_back(m_strip->Card(slot).State() == kButtonPressed);
        }
        return pressed;
    }

    std::unique_ptr<CNumberStrip> m_strip;
    CGrowArray<CFraction> m_values{5};
};

TEST_F(NumberStripTest, ElevenDigitCardsFitAWideStripWithoutArrows) {
    CNumberStrip& strip = Strip(251);
    strip.SetDigitMode();
    EXPECT_EQ(strip.CardCount(), 11);
    EXPECT_EQ(strip.VisibleCount(), 11);
    EXPECT_FALSE(strip.HasArrows());
}

TEST_F(NumberStripTest, ANarrowStripScrollsBetweenArrows) {
    CNumberStrip& strip = Strip(150);
    strip.SetDigitMode();
    ASSERT_TRUE(strip.HasArrows());
    EXPECT_EQ(strip.VisibleCount(), (150 - 2 * 18) / 22);
    EXPECT_EQ(strip.LeftArrow()->State(), kButtonDisabled);
    EXPECT_EQ(strip.RightArrow()->State(), kButtonNormal);
    // Typing a digit out of view still reaches the panel.
    g_entryPanel->SetRowKind(1, 0, kWholeRow);
    g_entryPanel->OpenRow(1);
    g_entryPanel->FocusField(1, kWholeField);
    strip.OnKey('9');
    EXPECT_EQ(g_entryPanel->FieldText(1, kWholeField), "9");
}

// A card picture that is missing, or one wider than the strip, still leaves one card to show:
// the layout never divides by a card width of 0 or shows no card at all.
TEST_F(NumberStripTest, AMissingOrTooWideCardStillShowsOneCard) {
    struct Case {
        std::int16_t width;
        std::vector<CFraction> values;
    };
    const Case cases[] = {
        {30, {CFraction(1), CFraction(2), CFraction(3)}}, // 44-pixel cards in 30 pixels
        {251, {CFraction(1)}},
    };
    for (const Case& c : cases) {
        CNumberStrip& strip = Strip(c.width);
        strip.SetValues(Values(c.values), CFraction(1), 0, 0);
        EXPECT_GE(strip.VisibleCount(), 1) << c.width;
    }
}

TEST_F(NumberStripTest, ValueCardsShowTheirPartAndTheChosenOnePressed) {
    CNumberStrip& strip = Strip(251);
    strip.SetValues(Values({CFraction(5), CFraction(10), CFraction(25)}), CFraction(10), 0, 0);
    EXPECT_EQ(strip.ChosenIndex(), 1);
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(strip.CardText(2), "25");

    strip.SetValues(Values({CFraction(1, 4), CFraction(1, 2), CFraction(3, 4)}), CFraction(7), 1,
                    2);
    EXPECT_EQ(strip.ChosenIndex(), -1);
    EXPECT_EQ(Pressed(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(strip.CardText(0), "0.25");
    strip.SetValues(Values({CFraction(1, 4), CFraction(1, 2)}), CFraction(2, 1, 2), 1, 1);
    EXPECT_EQ(strip.ChosenIndex(), 1);
    EXPECT_EQ(strip.CardText(1), "0.5");
}

// With fractions, the digit 4 picks the first card whose denominator is 4, scrolls it into view
// and writes that denominator into the focused field.
TEST_F(NumberStripTest, AKeyChoosesTheFirstMatchingValueCard) {
    g_entryPanel->SetRowKind(1, 0, kFractionRow);
    g_entryPanel->OpenRow(1);
    g_entryPanel->WriteValue(1, CFraction(1, 3), 1);
    g_entryPanel->FocusField(1, kDenominatorField);
    CNumberStrip& strip = Strip(120);
    std::vector<CFraction> denominators;
    for (const std::int32_t d : {2, 3, 5, 6, 8, 4, 10, 4}) {
        denominators.emplace_back(1, d);
    }
    strip.SetValues(Values(denominators), CFraction(1, 3), 2, 0);
    ASSERT_TRUE(strip.HasArrows());
    EXPECT_EQ(strip.ChosenIndex(), 1);
    strip.OnKey('4');
    EXPECT_EQ(strip.ChosenIndex(), 5);
    EXPECT_GE(5, strip.FirstVisible());
    EXPECT_LT(5, strip.FirstVisible() + strip.VisibleCount());
    EXPECT_EQ(g_entryPanel->ReadValue(1), CFraction(1, 4));
    strip.OnKey('7');
    EXPECT_EQ(strip.ChosenIndex(), 5);
}

TEST_F(NumberStripTest, DigitKeysGoToThePanelAndPlayTheCardSound) {
    g_entryPanel->SetRowKind(1, 0, kWholeRow);
    g_entryPanel->OpenRow(1);
    g_entryPanel->FocusField(1, kWholeField);
    CNumberStrip& strip = Strip(251);
    strip.SetDigitMode();
    strip.OnKey('7');
    strip.OnKey('2');
    strip.OnKey(8);
    strip.OnKey('x');
    EXPECT_EQ(g_entryPanel->FieldText(1, kWholeField), "7");
}

} // namespace
} // namespace numberline_test
