// The overlay panels over the number line: what a panel shows chosen when it opens, how its
// buttons choose and report, Enter as OK, and the modal state it holds while open and gives
// back when deleted.
#include "activities/numberline/overlay_panels.h"
#include "engine/scan_list.h"
#include "kit/drawing.h"
#include "kit/text_label.h"
#include "line_fixture.h"
#include "platform/window.h"
#include "tools/string_list_items.h"

#include <gtest/gtest.h>
#include <optional>

namespace numberline_test {
namespace {

// The palette indices that fill the solid pictures below. Since a picture is one flat colour, a
// single pixel read back from the stage tells whether the panel is drawn there.
constexpr std::uint8_t kPanelColour = 90;
constexpr std::uint8_t kButtonColour = 100;

// The sizes matter as well as the ids: the dimming test computes the panel's left edge from the
// width 440, and the score panel test places the players' pictures by their widths and heights.
std::vector<enginetest::FixtureItem> PanelPictures() {
    std::vector<enginetest::FixtureItem> items;
    items.push_back(enginetest::SolidPicture(1890, 440, 236, kPanelColour));
    for (const std::uint16_t id : {886, 899, 887, 881, 888, 880}) {
        items.push_back(enginetest::SolidPicture(1000 + id, 112, 56, kButtonColour));
    }
    for (const std::uint16_t id : {891, 870, 889, 869, 892, 868, 893, 867, 894, 866}) {
        items.push_back(enginetest::SolidPicture(1000 + id, 80, 58, kButtonColour));
    }
    for (const std::uint16_t id : {895, 896, 897, 898}) {
        items.push_back(enginetest::SolidPicture(1000 + id, 62, 36, kButtonColour));
    }
    // The twin choice panel, the score panel with the players' pictures, and its texts.
    items.push_back(enginetest::SolidPicture(1874, 480, 240, kPanelColour));
    for (const std::uint16_t id : {13, 879, 14, 878, 15, 872}) {
        items.push_back(enginetest::SolidPicture(1000 + id, 112, 56, kButtonColour));
    }
    items.push_back(enginetest::SolidPicture(1016, 100, 80, kButtonColour));
    items.push_back(enginetest::SolidPicture(1871, 100, 80, kButtonColour));
    items.push_back(enginetest::SolidPicture(1876, 424, 292, kPanelColour));
    // The two players' pictures differ in size on purpose of the position checks: 60 x 50 is set
    // back by 60 and 25 pixels from its anchor, 50 x 40 by 50 and 20.
    items.push_back(enginetest::SolidPicture(1602, 60, 50, kButtonColour));
    items.push_back(enginetest::SolidPicture(1352, 50, 40, kButtonColour));
    // Order counts in this list: the first string is expected as the heading over two players'
    // totals, the other four as the score panel's row labels from top to bottom.
    items.push_back(
        {"IST", 1800,
         resbuild::StringListBytes({"Together", "Targets", "Money", "Rounds", "Per round"})});
    return items;
}

// What the last callback reported.
struct Report {
    std::int16_t ok;
    ChoiceValues values;
};
// Empty means that no callback has come since the last reset, which is how a test tells "still
// open" from "reported 0".
std::optional<Report> theReport;
// Owns the panel when the callback itself has to delete it; the other tests hold their panel in a
// local variable.
std::unique_ptr<COverlayPanel> theOpenPanel;
// The click callback installed by Click captures nothing, so the panel goes in and its answer
// comes out through these two.
COverlayPanel* theClickedPanel = nullptr;
std::int16_t theClickAnswer = 0;

// Copies the values during the call, so the report stays readable after the panel has gone.
void Remember(std::int16_t ok, const ChoiceValues* values) {
    theReport = Report{ok, *values};
}

// As the controller does: the panel goes first, then its values are read.
void CloseThenRead(std::int16_t ok, const ChoiceValues* values) {
    // Deletes the panel while its own OnKey or OnClick is still running. The next line then reads
    // through the pointer, which works only if the values do not live inside the deleted panel.
    theOpenPanel.reset();
    theReport = Report{ok, *values};
}

// Shared by the tests of all three panels: it opens a choice panel, clicks buttons through the
// engine and reads back which are pressed and which are scanned.
class ChoicePanelTest : public LineFixture {
protected:
    ChoicePanelTest() : LineFixture(PanelPictures()) { theReport.reset(); }
    // A global would outlive the fixture. Resetting it here deletes a panel left open by a failed
    // test before the LineFixture part is torn down.
    ~ChoicePanelTest() override { theOpenPanel.reset(); }

    // The panel over the line of a scale index and style.
    std::unique_ptr<CChoicePanel> Open(std::int16_t mode, std::int16_t scaleIndex,
                                       std::int16_t style, ChoiceCallback callback = Remember) {
        Point16 origin;
        GetPanelOrigin(&origin, CChoicePanel::kPicture);
        return std::make_unique<CChoicePanel>(origin, mode, scaleIndex, style, callback);
    }
    // A click on a button, as a person makes it: the press reaches the panel through the
    // module's click callback, its release waiting over the button. What the panel answered.
    std::int16_t Click(COverlayPanel& panel, const CSpriteButton& button) {
        // The rectangle and the state are read before the press, because the callback may delete
        // the panel, and the button with it, during the press.
        Rect16 rect;
        button.GetStageRect(&rect);
        const auto x = static_cast<std::int16_t>(rect.left + 5);
        const auto y = static_cast<std::int16_t>(rect.top + 5);
        theClickedPanel = &panel;
        // A press that reaches no animation never runs the callback, so it comes back as 0 and not
        // as the answer to an earlier click.
        theClickAnswer = 0;
        m_engine->GetModuleProcs(1)->AnimClick = [](CZebAnim* anim, std::int16_t) {
            theClickAnswer = theClickedPanel->OnClick(anim);
            return theClickAnswer;
        };
        // Only a button that is up follows the press to its release.
        if (button.State() == kButtonNormal) {
            // Posted before the press is made: OnMouseDown is a single call, and nothing could
            // send the release while it runs.
            platform::PostMessage(m_window, platform::WM_LBUTTONUP, 0,
                                  platform::MakePointParam(x, y));
        }
        m_engine->OnMouseDown(platform::Point{x, y});
        // The callback goes away with the click, since theClickedPanel may point to a panel
        // deleted meanwhile; a later press must not reach it.
        m_engine->GetModuleProcs(1)->AnimClick = nullptr;
        return theClickAnswer;
    }
    // The animations switch scanning steps through, in order.
    std::vector<CZebAnim*> ScanOrder() {
        std::vector<CZebAnim*> anims;
        // Probes a fixed range of slots. A null entry or a target of another kind makes the
        // dynamic_cast give null and is skipped, so only animations are listed, in slot order.
        for (std::int32_t slot = 0; slot < 100; ++slot) {
            const auto* target =
                dynamic_cast<const CScanObjectTarget*>(m_engine->Scanning()->GetAt(slot));
            if (target != nullptr) {
                anims.push_back(target->m_anim);
            }
        }
        return anims;
    }
    // Which button of a group shows pressed, or -1.
    template <typename Get> static int Pressed(std::size_t count, Get button) {
        // The loop goes on after a hit, so that a second pressed button fails the test here and
        // does not go unnoticed.
        int pressed = -1;
        for (std::size_t i = 0; i < count; ++i) {
            if (button(i).State() == kButtonPressed) {
                EXPECT_EQ(pressed, -1) << "two buttons pressed";
                pressed = static_cast<int>(i);
            }
        }
        return pressed;
    }
    // Buttons are not numbered like modes: mode 0 shows button 0, modes 1 and 2 both show button
    // 1, mode 3 shows button 2, and mode 4 shows none.
    static int PressedMode(CChoicePanel& panel) {
        return Pressed(3, [&](std::size_t i) -> CSpriteButton& { return panel.ModeButton(i); });
    }
    // A line button stands for a pair of scale index and style. Buttons 0 to 4 are (0, 1), (0, 2),
    // (1, 1), (2, 0) and (3, 0); another pair, such as (0, 0) or (0, 1) swapped to (1, 0), has no
    // entry in these tables.
    static int PressedLine(CChoicePanel& panel) {
        return Pressed(5, [&](std::size_t i) -> CSpriteButton& { return panel.LineButton(i); });
    }
};

TEST_F(ChoicePanelTest, OpensWithTheModeAndTheLineInUseChosen) {
    struct Case {
        std::int16_t mode, scaleIndex, style;
        // The expected button indices, with -1 where no button of the group may be pressed.
        int modeButton, lineButton;
    };
    const Case cases[] = {
        {0, 2, 0, 0, 3},                                     // free play's start
        {1, 0, 1, 1, 0},  {2, 0, 2, 1, 1},                   // subtracting shows the adding button
        {3, 1, 1, 2, 2},  {3, 3, 0, 2, 4}, {0, 1, 0, 0, -1}, // a line no button shows
        {4, 2, 0, -1, 3},                                    // rounding has no button
    };
    for (const Case& c : cases) {
        const auto panel = Open(c.mode, c.scaleIndex, c.style);
        EXPECT_EQ(PressedMode(*panel), c.modeButton) << c.mode;
        EXPECT_EQ(PressedLine(*panel), c.lineButton) << c.scaleIndex << "," << c.style;
        // OK reports what it opened with, subtracting as adding.
        panel->OnKey(platform::VK_RETURN);
        ASSERT_TRUE(theReport.has_value());
        EXPECT_EQ(theReport->ok, 1);
        EXPECT_EQ(theReport->values.mode, c.mode == 2 ? 1 : c.mode);
        EXPECT_EQ(theReport->values.scaleIndex, c.scaleIndex);
        EXPECT_EQ(theReport->values.style, c.style);
    }
}

TEST_F(ChoicePanelTest, ButtonsChooseOneOfEachGroupAndOkOrCancelReports) {
    struct Case {
        int modeButton, lineButton;
        bool ok;
        ChoiceValues values;
    };
    const Case cases[] = {
        {2, 3, true, {3, 2, 0}},  // hops on the line to 100
        {2, 1, true, {3, 0, 2}},  // hops of fractions
        {1, 0, true, {1, 0, 1}},  // adding hundredths
        {0, 4, false, {0, 3, 0}}, // cancelled: the choice still comes along
    };
    for (const Case& c : cases) {
        theReport.reset();
        // Each case starts with mode button 0 and line button 3 pressed, so some clicks land on a
        // button already chosen, as in the first and last rows. These must still be taken, with
        // answer 1, and leave the choice as it was.
        const auto panel = Open(0, 2, 0);
        EXPECT_EQ(Click(*panel, panel->ModeButton(static_cast<std::size_t>(c.modeButton))), 1);
        EXPECT_EQ(Click(*panel, panel->LineButton(static_cast<std::size_t>(c.lineButton))), 1);
        EXPECT_EQ(PressedMode(*panel), c.modeButton);
        EXPECT_EQ(PressedLine(*panel), c.lineButton);
        EXPECT_FALSE(theReport.has_value()) << "choosing does not end the panel";
        EXPECT_EQ(Click(*panel, c.ok ? panel->OkButton() : panel->CancelButton()), 1);
        ASSERT_TRUE(theReport.has_value());
        // Cancel passes 0 but hands over the values too, so a receiver has to look at ok before it
        // uses them.
        EXPECT_EQ(theReport->ok, c.ok ? 1 : 0);
        EXPECT_EQ(theReport->values.mode, c.values.mode);
        EXPECT_EQ(theReport->values.scaleIndex, c.values.scaleIndex);
        EXPECT_EQ(theReport->values.style, c.values.style);
    }
}

TEST_F(ChoicePanelTest, OnlyEnterEndsThePanelAndOtherAnimsAreNotTaken) {
    const auto panel = Open(0, 2, 0);
    // Escape is among the keys that do nothing: it does not act as Cancel.
    for (const std::uint32_t key : {std::uint32_t{'3'}, platform::VK_TAB, platform::VK_ESCAPE}) {
        panel->OnKey(static_cast<std::int16_t>(key));
    }
    EXPECT_FALSE(theReport.has_value());
    // An actor that is no part of the panel. The answer 0 tells the caller that the click was not
    // taken.
    CSpriteActor elsewhere(Point16(0, 0), -1, kMarkerPicture, 0);
    EXPECT_EQ(panel->OnClick(elsewhere.Anim()), 0);
    EXPECT_FALSE(theReport.has_value());
}

// The controller deletes the panel inside its callback and reads the values afterwards.
TEST_F(ChoicePanelTest, TheValuesOutliveAPanelDeletedByItsCallback) {
    for (const bool byKey : {true, false}) {
        theReport.reset();
        theOpenPanel = Open(3, 0, 2, CloseThenRead);
        // Kept only to make the call; once OnKey or Click returns, it points to a deleted panel
        // and must not be used.
        auto* panel = static_cast<CChoicePanel*>(theOpenPanel.get());
        if (byKey) {
            panel->OnKey(platform::VK_RETURN);
        } else {
            Click(*panel, panel->OkButton());
        }
        // The callback has run within the call above, so the panel is already gone here.
        EXPECT_EQ(theOpenPanel, nullptr);
        ASSERT_TRUE(theReport.has_value());
        EXPECT_EQ(theReport->values.mode, 3);
        EXPECT_EQ(theReport->values.style, 2);
    }
}

// Switch scanning reads the panel row by row; a button already chosen is no stop.
TEST_F(ChoicePanelTest, ScanningStepsThroughTheButtonsInReadingOrder) {
    // Mode button 0 and line button 3 open pressed, so of the ten buttons (three modes, five
    // lines, OK and Cancel) eight are left to step through.
    const auto panel = Open(0, 2, 0);
    panel->RegisterSpots();
    EXPECT_EQ(ScanOrder(),
              (std::vector<CZebAnim*>{panel->LineButton(0).Anim(), panel->LineButton(1).Anim(),
                                      panel->ModeButton(1).Anim(), panel->LineButton(2).Anim(),
                                      panel->LineButton(4).Anim(), panel->ModeButton(2).Anim(),
                                      panel->OkButton().Anim(), panel->CancelButton().Anim()}));
}

TEST_F(ChoicePanelTest, WhileOpenTheStageIsDimmedClicksStayOnItAndTheShortcutsAreOff) {
    // Both settings are tried, because a panel that simply switched the key on again when closing
    // would pass with 1 and fail with 0.
    for (const std::int16_t quitKey : {1, 0}) {
        EnableQuitKey(quitKey);
        EnableAdultKey(1);
        auto panel = Open(0, 2, 0);
        // Kept for the checks after the panel is deleted, when it can no longer be asked for its
        // place.
        Rect16 rect;
        panel->GetStageRect(&rect);
        EXPECT_EQ(rect.left, (640 - 440) / 2);
        EXPECT_EQ(IsQuitKeyEnabled(), 0);
        EXPECT_EQ(IsAdultKeyEnabled(), 0);
        const auto& dimmed = ShowWholeStage();
        const std::uint8_t dim = ColourToPaletteIndex(15);
        // Either of two neighbouring pixels may carry the dimming colour here; once the panel is
        // closed, neither may.
        EXPECT_TRUE(dimmed.indexAt(2, 2) == dim || dimmed.indexAt(3, 2) == dim);
        EXPECT_EQ(dimmed.indexAt(rect.left + 1, rect.top + 1), kPanelColour);

        // Counted afresh in each round, so that only the clicks below are measured.
        const std::size_t beeps = m_platform->beeps().size();
        m_engine->OnMouseDown(platform::Point{5, 5});
        EXPECT_EQ(m_platform->beeps().size(), beeps + 1) << "a click outside only beeps";

        // Deleting the panel is what ends the modal state; no separate closing call is made.
        panel.reset();
        EXPECT_EQ(IsQuitKeyEnabled(), quitKey) << "an exit switched off stays off";
        EXPECT_EQ(IsAdultKeyEnabled(), 1);
        const auto& clear = ShowWholeStage();
        EXPECT_NE(clear.indexAt(2, 2), dim);
        EXPECT_NE(clear.indexAt(3, 2), dim);
        EXPECT_NE(clear.indexAt(rect.left + 1, rect.top + 1), kPanelColour);
        m_engine->OnMouseDown(platform::Point{5, 5});
        // The count has not moved since the first click: with the panel gone, the same spot no
        // longer beeps.
        EXPECT_EQ(m_platform->beeps().size(), beeps + 1);
    }
}

// ---- The twin choice panel ----

std::optional<TwinChoiceValues> theTwinValues;
// Not reset between tests, so it means something only once theTwinValues holds a value; the tests
// check that first.
std::int16_t theTwinOk = -1;

// Opens one panel for the whole test. As a member of the derived class it is destroyed before the
// fixture below it.
class TwinChoicePanelTest : public ChoicePanelTest {
protected:
    TwinChoicePanelTest() {
        theTwinValues.reset();
        Point16 origin;
        GetPanelOrigin(&origin, CTwinChoicePanel::kPicture);
        m_panel = std::make_unique<CTwinChoicePanel>(
            origin, [](std::int16_t ok, const TwinChoiceValues* values) {
                theTwinOk = ok;
                theTwinValues = *values;
            });
    }
    CTwinChoicePanel& Panel() { return *m_panel; }
    int PressedType() {
        return Pressed(3, [&](std::size_t i) -> CSpriteButton& { return Panel().TypeButton(i); });
    }
    int PressedKind() {
        return Pressed(3, [&](std::size_t i) -> CSpriteButton& { return Panel().KindButton(i); });
    }

    std::unique_ptr<CTwinChoicePanel> m_panel;
};

// Clicks by letter: a, b, c the types; x, y, z the kinds; m the mixed button.
TEST_F(TwinChoicePanelTest, TypesKindsAndTheMixedButtonChooseTogether) {
    // The rows build on each other: one panel serves them all, and each row's clicks start from
    // the choice the row before left.
    struct Case {
        const char* clicks;
        // The values are not button indices. Types a, b, c give 0, 1, 3 and the mixed button 5;
        // kinds x, y, z give 0, 2, 1. So "c" then "y" yields {3, 2} with buttons 2 and 1 pressed.
        TwinChoiceValues values;
        int type, kind; // buttons pressed, -1 none
        bool mixed;
    };
    const Case cases[] = {
        {"", {0, 0}, 0, 0, false},
        {"c", {3, 0}, 2, 0, false},
        {"y", {3, 2}, 2, 1, false},
        {"z", {3, 1}, 2, 2, false},
        {"m", {5, 1}, -1, -1, true},
        // Leaving the mixed choice starts the other group from its first button.
        {"y", {0, 2}, 0, 1, false},
        {"mb", {1, 0}, 1, 0, false},
        {"a", {0, 0}, 0, 0, false},
    };
    for (const Case& c : cases) {
        // The empty string of the first row makes no click, so that row checks the choice the
        // panel opens with.
        for (const char* click = c.clicks; *click != '\0'; ++click) {
            // 'm' has to be tested first: it lies below 'x' and would otherwise be taken for type
            // button 12. From 'x' on, the distance gives the kind button, so 'z' is 2.
            CSpriteButton& button =
                *click == 'm'   ? Panel().MixedButton()
                : *click >= 'x' ? Panel().KindButton(static_cast<std::size_t>(*click - 'x'))
                                : Panel().TypeButton(static_cast<std::size_t>(*click - 'a'));
            EXPECT_EQ(Click(Panel(), button), 1) << c.clicks;
        }
        EXPECT_EQ(Panel().Values().type, c.values.type) << c.clicks;
        EXPECT_EQ(Panel().Values().kind, c.values.kind) << c.clicks;
        EXPECT_EQ(PressedType(), c.type) << c.clicks;
        EXPECT_EQ(PressedKind(), c.kind) << c.clicks;
        EXPECT_EQ(Panel().MixedButton().State() == kButtonPressed, c.mixed) << c.clicks;
    }
    // None of the choices above ended the panel; only the Cancel click below reports.
    EXPECT_FALSE(theTwinValues.has_value());
    Click(Panel(), Panel().CancelButton());
    ASSERT_TRUE(theTwinValues.has_value());
    EXPECT_EQ(theTwinOk, 0);
}

TEST_F(TwinChoicePanelTest, ScanningStepsThroughTheButtonsInReadingOrder) {
    // Type button 0 and kind button 0 open pressed and are left out, so seven of the nine buttons
    // remain.
    Panel().RegisterSpots();
    EXPECT_EQ(ScanOrder(),
              (std::vector<CZebAnim*>{Panel().TypeButton(1).Anim(), Panel().KindButton(1).Anim(),
                                      Panel().MixedButton().Anim(), Panel().TypeButton(2).Anim(),
                                      Panel().KindButton(2).Anim(), Panel().OkButton().Anim(),
                                      Panel().CancelButton().Anim()}));
}

TEST_F(TwinChoicePanelTest, EnterReportsTheChoiceAsOk) {
    Click(Panel(), Panel().MixedButton());
    Panel().OnKey(platform::VK_RETURN);
    ASSERT_TRUE(theTwinValues.has_value());
    EXPECT_EQ(theTwinOk, 1);
    EXPECT_EQ(theTwinValues->type, CTwinChoicePanel::kMixed);
}

// ---- The score panel ----

std::int16_t theScoreClosed = 0;

class ScorePanelTest : public ChoicePanelTest {
protected:
    // 0 stands for "not closed yet"; closing the panel reports 1.
    ScorePanelTest() { theScoreClosed = 0; }
    // A null second record opens the panel for one player, otherwise both records are shown with
    // their totals.
    static std::unique_ptr<COverlayPanel> OpenFor(const ScoreRecord& first,
                                                  const ScoreRecord* second) {
        const PanelClosedCallback closed = [](std::int16_t ok) { theScoreClosed = ok; };
        return second == nullptr ? OpenScorePanel(first, closed)
                                 : OpenTwoPlayerScorePanel(first, *second, closed);
    }
    static std::string Text(const CTextLabel& label) {
        // A label may have no text, and building a std::string from a null pointer is undefined.
        return label.GetText() != nullptr ? label.GetText() : "";
    }
};

TEST_F(ScorePanelTest, ARecordShowsTargetsMoneyRoundsAndMoneyPerRound) {
    struct Case {
        // A record lists the amount before the targets, but the text puts the targets first: {12,
        // 3, 10, 1.2} reads 3, $ 12, 10, $ 1.20. Each line ends in a carriage return, the last one
        // too.
        ScoreRecord record;
        const char* text;
    };
    const Case cases[] = {
        {{12, 3, 10, 1.2}, "3\r$ 12\r10\r$ 1.20\r"},
        {{0, 0, 0, 0.0}, "0\r$ 0\r0\r$ 0.00\r"},
        {{25, 4, 3, 25.0 / 3}, "4\r$ 25\r3\r$ 8.33\r"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CScorePanel::RecordText(c.record), c.text);
    }
}

// The totals add both players up; with no round played by either the money per round is 0.
TEST_F(ScorePanelTest, TheTotalsAverageOverBothPlayersRounds) {
    // The average is the summed amount over the summed rounds, (12 + 8) / (5 + 5) = 2.0, not the
    // mean of the two averages. The second row tells them apart: 7 / 1 is 7.0, while the mean of
    // 7.0 and 0.0 would be 3.5.
    struct Case {
        ScoreRecord first, second;
        ScoreRecord total;
    };
    const Case cases[] = {
        {{12, 3, 5, 2.4}, {8, 2, 5, 1.6}, {20, 5, 10, 2.0}},
        {{7, 1, 1, 7.0}, {0, 0, 0, 0.0}, {7, 1, 1, 7.0}}, // the second player never played
        {{0, 0, 0, 0.0}, {0, 0, 0, 0.0}, {0, 0, 0, 0.0}},
    };
    for (const Case& c : cases) {
        const ScoreRecord total = CScorePanel::Total(c.first, c.second);
        EXPECT_EQ(total.amount, c.total.amount);
        EXPECT_EQ(total.targets, c.total.targets);
        EXPECT_EQ(total.rounds, c.total.rounds);
        EXPECT_DOUBLE_EQ(total.average, c.total.average);
    }
}

TEST_F(ScorePanelTest, OnePlayerStandsInTheMiddleColumnAndTwoBesideTheirTotals) {
    const ScoreRecord first{12, 3, 10, 1.2};
    // No rounds for the second player, so the totals divide 20 by the first player's 10 rounds
    // alone.
    const ScoreRecord second{8, 2, 0, 0.0};
    Point16 origin;
    GetPanelOrigin(&origin, CScorePanel::kPicture);

    auto one = OpenFor(first, nullptr);
    auto& alone = static_cast<CScorePanel&>(*one);
    EXPECT_EQ(Text(alone.Labels()), "Targets\rMoney\rRounds\rPer round\r");
    ASSERT_EQ(alone.ValuesCount(), 1u);
    EXPECT_EQ(Text(alone.ValuesText(0)), CScorePanel::RecordText(first));
    EXPECT_EQ(alone.Heading(), nullptr);
    // The frog's right edge on the middle column's, its middle on the pictures' line.
    EXPECT_EQ(SpritePosition(alone.Picture(0)), Point16(origin.x + 328 - 60, origin.y + 106 - 25));
    // The first panel must go before the next one opens, since each holds the modal state while it
    // exists.
    one.reset();

    auto two = OpenFor(first, &second);
    auto& both = static_cast<CScorePanel&>(*two);
    // Columns 0 and 1 are the players, column 2 their totals.
    ASSERT_EQ(both.ValuesCount(), 3u);
    EXPECT_EQ(Text(both.ValuesText(1)), CScorePanel::RecordText(second));
    EXPECT_EQ(Text(both.ValuesText(2)), CScorePanel::RecordText(CScorePanel::Total(first, second)));
    ASSERT_NE(both.Heading(), nullptr);
    EXPECT_EQ(Text(*both.Heading()), "Together");
    // With two players the first moves from the edge at 328 to the one at 248, and the second
    // takes 328. The offsets from the origin become (188, 81) and (278, 86).
    EXPECT_EQ(SpritePosition(both.Picture(0)), Point16(origin.x + 248 - 60, origin.y + 106 - 25));
    EXPECT_EQ(SpritePosition(both.Picture(1)), Point16(origin.x + 328 - 50, origin.y + 106 - 20));
}

TEST_F(ScorePanelTest, OkOrEnterClosesIt) {
    for (const bool byKey : {true, false}) {
        theScoreClosed = 0;
        auto panel = OpenFor({1, 1, 1, 1.0}, nullptr);
        auto& score = static_cast<CScorePanel&>(*panel);
        // An ordinary key must leave the panel open, or the check after Enter or OK would prove
        // nothing.
        panel->OnKey('5');
        EXPECT_EQ(theScoreClosed, 0);
        if (byKey) {
            panel->OnKey(platform::VK_RETURN);
        } else {
            EXPECT_EQ(Click(*panel, score.OkButton()), 1);
        }
        EXPECT_EQ(theScoreClosed, 1);
    }
}

} // namespace
} // namespace numberline_test
