// The number entry panel: what its rows read as values, what they show when values are written
// into them, and how the focus moves between their fields.
#include "activities/numberline/number_entry_panel.h"
#include "kit/sprite_actor.h"
#include "kit/stage_kit_fixture.h"
#include "platform/window.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace numberline_test {
namespace {

class EntryPanelTest : public kit_test::StageKitTest {
protected:
    EntryPanelTest() {
        CreateSpriteLayers(10);
        m_panel = std::make_unique<CNumberEntryPanel>();
    }
    ~EntryPanelTest() override {
        m_panel.reset();
        FreeSpriteLayers();
    }

    // The row's kind set, opened and its fields given texts (whole, numerator, denominator,
    // digits).
    void Type(std::int16_t row, std::int16_t kind, const std::vector<std::string>& texts) {
        m_panel->SetRowKind(row, 0, kind);
        m_panel->OpenRow(row);
        for (std::size_t field = 0; field < texts.size(); ++field) {
            m_panel->Field(row, static_cast<std::int16_t>(field)).SetText(texts[field].c_str());
        }
    }
    std::vector<std::string> Texts(std::int16_t row) const {
        std::vector<std::string> texts;
        for (std::int16_t field = 0; field < CNumberEntryPanel::kFields; ++field) {
            texts.push_back(m_panel->FieldText(row, field));
        }
        return texts;
    }

    std::unique_ptr<CNumberEntryPanel> m_panel;
};

TEST_F(EntryPanelTest, ReadsEachKindOfRow) {
    struct Case {
        std::int16_t kind;
        std::vector<std::string> texts;
        CFraction expected;
    };
    const Case cases[] = {
        {kWholeRow, {"42"}, CFraction(42)},
        {kWholeRow, {"-7"}, CFraction(-7)},
        {kWholeRow, {""}, CFraction(0)},
        {kFractionRow, {"", "", "", ""}, CFraction(0)},
        {kFractionRow, {"", "3", "4", ""}, CFraction(3, 4)},
        {kFractionRow, {"2", "1", "", ""}, CFraction(3)},
        {kFractionRow, {"-2", "1", "4", ""}, CFraction(-9, 4)},
        {kDecimalRow, {"2", "", "", "5"}, CFraction(5, 2)},
        {kDecimalRow, {"-0", "", "", "25"}, CFraction(-1, 4)},
        {kDecimalRow, {"-", "", "", "5"}, CFraction(-1, 2)},
        {kDecimalRow, {"-3", "", "", "05"}, CFraction(-61, 20)},
        {kDecimalRow, {"", "", "", ""}, CFraction(0)},
        {7, {"12"}, CFraction(0)},
    };
    for (const Case& c : cases) {
        Type(1, c.kind, c.texts);
        EXPECT_EQ(m_panel->ReadValue(1), c.expected) << c.kind << " " << c.texts.front();
    }
}

// A child can type a denominator of 0; that is no number, and the row says so instead of
// dividing by it.
TEST_F(EntryPanelTest, AZeroDenominatorReadsAsNoNumber) {
    Type(1, kFractionRow, {"1", "3", "0", ""});
    EXPECT_FALSE(m_panel->ReadValue(1).IsValid());
    m_panel->SetValuePart(1, kWholeField, CFraction(5));
    EXPECT_EQ(Texts(1)[kWholeField], "5");
}

TEST_F(EntryPanelTest, WritesEachKindOfRow) {
    struct Case {
        std::int16_t row;
        std::int16_t kind;
        std::int16_t places;
        CFraction value;
        std::vector<std::string> texts;
        bool bar;
    };
    const Case cases[] = {
        {0, kFractionRow, 2, CFraction(3, 4), {"", "3", "4", ""}, true},
        {0, kFractionRow, 2, CFraction(0), {"0", "0", "1", ""}, false},
        {1, kFractionRow, 2, CFraction(0), {"", "0", "1", ""}, false},
        {2, kFractionRow, 2, CFraction(7, 4), {"1", "3", "4", ""}, true},
        {1, kDecimalRow, 2, CFraction(5, 2), {"2", "", "", "50"}, false},
        {1, kDecimalRow, 1, CFraction(-1, 2), {"-0", "", "", "5"}, false},
        {1, kDecimalRow, 0, CFraction(1, 4), {"0", "", "", "25"}, false},
        {2, kWholeRow, 2, CFraction(-12), {"-12", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        m_panel->ClearAll();
        m_panel->SetRowKind(c.row, 0, c.kind);
        m_panel->SetDecimals(c.row, c.places);
        m_panel->WriteValue(c.row, c.value, 1);
        EXPECT_EQ(Texts(c.row), c.texts) << c.row << ": " << c.value.ToDouble();
        EXPECT_EQ(m_panel->IsBarShown(c.row), c.bar) << c.row << ": " << c.value.ToDouble();
        if (c.kind != kWholeRow || c.value.IsWhole() != 0) {
            EXPECT_EQ(m_panel->ReadValue(c.row), c.value) << "read back";
        }
    }
}

TEST_F(EntryPanelTest, ReplacesOnePartOfARow) {
    struct Case {
        std::int16_t kind;
        std::vector<std::string> texts;
        std::int16_t part;
        CFraction given;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {kFractionRow, {"1", "2", "3", ""}, kWholeField, CFraction(4), {"4", "2", "3", ""}},
        {kFractionRow,
         {"1", "2", "3", ""},
         kDenominatorField,
         CFraction(1, 8),
         {"1", "2", "8", ""}},
        {kFractionRow, {"", "", "", ""}, kDenominatorField, CFraction(0, 0, 1), {"", "0", "1", ""}},
        // A numerator typed before its denominator stays a numerator, and a typed part stays
        // as typed when another part is replaced.
        {kFractionRow, {"", "3", "", ""}, kDenominatorField, CFraction(1, 4), {"", "3", "4", ""}},
        {kFractionRow, {"1", "5", "4", ""}, kWholeField, CFraction(2), {"2", "5", "4", ""}},
        {kDecimalRow, {"3", "", "", "5"}, kDigitsField, CFraction(1, 4), {"3", "", "", "25"}},
        {kDecimalRow, {"3", "", "", "5"}, kNumeratorField, CFraction(1, 4), {"3", "", "", "5"}},
        // Between -1 and 0 the sign stands on the fraction part and stays with its new digits.
        {kDecimalRow, {"-0", "", "", "25"}, kDigitsField, CFraction(1, 2), {"-0", "", "", "50"}},
        {kDecimalRow, {"-2", "", "", "25"}, kDigitsField, CFraction(1, 2), {"-2", "", "", "50"}},
        {kWholeRow, {"9", "", "", ""}, kWholeField, CFraction(12), {"12", "", "", ""}},
    };
    for (const Case& c : cases) {
        m_panel->ClearAll();
        Type(1, c.kind, c.texts);
        m_panel->SetValuePart(1, c.part, c.given);
        EXPECT_EQ(Texts(1), c.expected) << c.kind << " part " << c.part;
    }
}

// The point key leads from a decimal's whole part to its digits; Tab moves on, and the field
// left empty gets its part of 0.
TEST_F(EntryPanelTest, TheFocusMovesByPointAndTabAndFillsTheFieldLeftEmpty) {
    Type(1, kDecimalRow, {"", "", "", ""});
    std::int32_t told = 0;
    m_panel->SetFocusListener([&] { ++told; });
    m_panel->FocusField(1, kWholeField);
    EXPECT_EQ(told, 1);
    m_panel->OnKey('3');
    m_panel->OnKey(static_cast<std::int16_t>(platform::VK_OEM_PERIOD));
    EXPECT_EQ(m_panel->FocusedField(), kDigitsField);
    m_panel->OnKey('7');
    EXPECT_EQ(m_panel->ReadValue(1), CFraction(37, 10));
    // The point is only a way on from a decimal's whole part.
    m_panel->OnKey(static_cast<std::int16_t>(platform::VK_DECIMAL));
    EXPECT_EQ(m_panel->FocusedField(), kDigitsField);

    Type(0, kFractionRow, {"", "", "", ""});
    m_panel->FocusField(0, kNumeratorField);
    m_panel->OnKey(static_cast<std::int16_t>(platform::VK_TAB));
    EXPECT_EQ(m_panel->FocusedRow(), 0);
    EXPECT_EQ(m_panel->FocusedField(), kDenominatorField);
    EXPECT_EQ(Texts(0)[kNumeratorField], "0");
    EXPECT_GE(told, 3);

    // A numerator typed with no denominator yet is still a numerator after the whole part is
    // left empty.
    Type(2, kFractionRow, {"", "7", "", ""});
    m_panel->FocusField(2, kWholeField);
    m_panel->FocusField(2, kDenominatorField);
    EXPECT_EQ(Texts(2), (std::vector<std::string>{"", "7", "1", ""}));
}

TEST_F(EntryPanelTest, ClosedRowsTakeNoKeysAndHoldNoText) {
    Type(2, kWholeRow, {"5"});
    EXPECT_EQ(m_panel->HasAnyText(), 1);
    m_panel->CloseRow(2);
    EXPECT_EQ(m_panel->HasAnyText(), 0);
    EXPECT_FALSE(m_panel->Field(2, kWholeField).IsEnabled());
    m_panel->ClearRow(2);
    EXPECT_EQ(Texts(2), (std::vector<std::string>{"", "", "", ""}));
}

} // namespace
} // namespace numberline_test
