// The problem modes on the entry panel: what each mode makes of the child's entry, and how it
// prepares the rows. The pieces are stood in for: answers are recorded instead of moving one.
#include "activities/numberline/module_state.h"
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

// One answer handed to the current piece.
struct Hop {
    CFraction answer;
    std::int16_t showInEntry;
    CFraction step;
    std::int32_t count;
};

// What the stand-in pieces were asked, and where the current one stands.
struct Pieces {
    std::vector<Hop> hops;
    std::vector<std::int16_t> feedback;
    std::vector<bool> arcMode;
    std::vector<std::int16_t> roundingHints;
    CFraction standsAt;
};
Pieces thePieces;

class ProblemModeTest : public LineFixture {
protected:
    ProblemModeTest() {
        g_entryPanel = new CNumberEntryPanel();
        g_controls = new CNumberLineControls();
        g_entryPanel->SetFocusListener([] { g_currentMode->UpdateChoiceOffer(); });
        thePieces = {};
        g_pieceMoves.hopTo = [](const CFraction& answer, std::int16_t showInEntry,
                                const CFraction& step, std::int32_t count) {
            thePieces.hops.push_back({answer, showInEntry, step, count});
        };
        g_pieceMoves.feedback = [](std::int16_t kind) { thePieces.feedback.push_back(kind); };
        g_pieceMoves.currentValue = [] { return thePieces.standsAt; };
        g_pieceMoves.setArcMode = [](bool on) { thePieces.arcMode.push_back(on); };
        g_pieceMoves.roundingHint = [](std::int16_t kind) {
            thePieces.roundingHints.push_back(kind);
        };
        Layout({1, 20, 2, 2});
    }
    ~ProblemModeTest() override {
        g_pieceMoves = {};
        g_currentMode = nullptr;
        SetCurrentModeIndex(kGoToMode);
        delete g_controls;
        g_controls = nullptr;
        delete g_entryPanel;
        g_entryPanel = nullptr;
    }
    // Makes mode the current one for a mode index and sets the panel up for it.
    void Play(CProblemMode& mode, std::int16_t modeIndex, std::int16_t kind,
              std::int16_t decimals = 1) {
        g_currentMode = &mode;
        SetCurrentModeIndex(modeIndex);
        mode.Reset();
        g_controls->SetupForProblem(modeIndex, kind, decimals);
    }
    static void Keys(const std::string& keys) {
        for (const char key : keys) {
            const std::int16_t code = key == '\n'   ? platform::VK_RETURN
                                      : key == '\t' ? platform::VK_TAB
                                                    : key;
            g_controls->OnKey(code);
        }
    }
    static const Hop& OnlyHop() {
        EXPECT_EQ(thePieces.hops.size(), 1u);
        return thePieces.hops.back();
    }

    CProblemModeA m_goTo;
    CProblemModeB m_addOrSubtract;
    CProblemModeC m_hops;
    CProblemModeD m_round;
};

// A piece the child scrolled out of sight is brought back into view before it moves: the line
// is framed from it toward the answer. A piece in sight leaves the line where it is.
TEST_F(ProblemModeTest, APieceOutOfSightIsBroughtIntoViewBeforeItMoves) {
    struct Case {
        const char* what;
        CFraction left; // the line's left value when the answer is given
        CFraction answer;
        bool framed;
        std::int16_t rightward;
    };
    const Case cases[] = {
        {"the line scrolled far right", Value(500), Value(7), true, 1},
        {"the line scrolled far left, the answer below", Value(-500), Value(-3), true, 0},
        {"the piece in sight", Value(-2), Value(7), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        thePieces = {};
        thePieces.standsAt = Value(0);
        Play(m_goTo, kGoToMode, kWholeRow);
        g_numberLine->FrameFrom(thePieces.standsAt, c.rightward);
        const CFraction framedLeft = g_numberLine->LeftValue();
        g_numberLine->SetLeftValue(c.left);
        g_entryPanel->WriteValue(1, c.answer, 1);
        m_goTo.Submit();
        EXPECT_EQ(OnlyHop().answer, c.answer);
        EXPECT_EQ(g_numberLine->LeftValue(), c.framed ? framedLeft : c.left);
    }
}

// Adding and taking away start where the piece stands; fractions over different denominators
// give the reduced result, over the same one keep it.
TEST_F(ProblemModeTest, AddingAndTakingAwayStartWhereThePieceStands) {
    struct Case {
        std::int16_t modeIndex;
        std::int16_t kind;
        CFraction standsAt;
        CFraction amount;
        CFraction lands;
        std::int32_t denominator; // of the landing's fraction part (tenths in a decimal row)
    };
    const Case cases[] = {
        {kAddMode, kWholeRow, Value(5), Value(3), Value(8), 1},
        {kSubtractMode, kWholeRow, Value(5), Value(8), Value(-3), 1},
        {kAddMode, kDecimalRow, Value(5, 2), Value(3, 2), Value(4), 10},
        {kAddMode, kFractionRow, Value(1, 4), Value(1, 4), Value(2, 4), 4},
        {kAddMode, kFractionRow, Value(1, 6), Value(1, 3), Value(1, 2), 2},
        {kSubtractMode, kFractionRow, Value(3, 4), Value(1, 2), Value(1, 4), 4},
        {kAddMode, kFractionRow, Value(1), Value(1, 4), CFraction(1, 1, 4), 4},
        {kAddMode, kFractionRow, Value(3, 4), Value(3, 4), CFraction(1, 2, 4), 4},
    };
    for (const Case& c : cases) {
        thePieces = {};
        thePieces.standsAt = c.standsAt;
        Play(m_addOrSubtract, c.modeIndex, c.kind);
        EXPECT_EQ(g_entryPanel->ReadValue(0), c.standsAt);
        g_entryPanel->WriteValue(1, c.amount, 1);
        m_addOrSubtract.Submit();
        const Hop& hop = OnlyHop();
        EXPECT_EQ(hop.answer, c.lands) << c.lands.ToDouble();
        EXPECT_EQ(hop.answer.GetDenominator(), c.denominator) << c.lands.ToDouble();
        EXPECT_EQ(hop.showInEntry, 1);
        EXPECT_EQ(hop.count, 0);
    }
}

// The plus and minus buttons switch between adding and taking away without a new set-up: the
// answer follows the mode index of the moment.
TEST_F(ProblemModeTest, TheOperatorFollowsTheModeIndexOfTheMoment) {
    thePieces.standsAt = Value(10);
    Play(m_addOrSubtract, kAddMode, kWholeRow);
    Keys("4");
    SetCurrentModeIndex(kSubtractMode);
    Keys("\n");
    SetCurrentModeIndex(kAddMode);
    Keys("4\n");
    ASSERT_EQ(thePieces.hops.size(), 2u);
    EXPECT_EQ(thePieces.hops[0].answer, Value(6));
    EXPECT_EQ(thePieces.hops[1].answer, Value(14));
}

// A fraction row 0 is shown over the denominator the amount starts with; after an answer the
// result row is cleared and row 0 shows where the piece now stands.
TEST_F(ProblemModeTest, AddingShowsTheStartOverTheAmountsDenominatorAndRefreshesIt) {
    CGrowArray<CFraction> denominators(5);
    denominators[denominators.InsertAt(0)] = Value(1, 8);
    denominators[denominators.InsertAt(1)] = Value(1, 4);
    m_addOrSubtract.SetList(kDenominatorChoices, denominators);
    thePieces.standsAt = Value(2);
    Play(m_addOrSubtract, kAddMode, kFractionRow);
    EXPECT_EQ(g_entryPanel->FieldText(0, kWholeField), "2");
    EXPECT_EQ(g_entryPanel->FieldText(0, kDenominatorField), "8");
    EXPECT_EQ(g_entryPanel->FocusedRow(), 1);
    EXPECT_EQ(g_entryPanel->FocusedField(), kWholeField);

    g_entryPanel->WriteValue(2, Value(5, 2), 1);
    thePieces.standsAt = Value(5, 2);
    m_addOrSubtract.Refresh();
    EXPECT_EQ(g_entryPanel->FieldText(2, kWholeField), "");
    EXPECT_EQ(g_entryPanel->ReadValue(0), Value(5, 2));
}

// Hops: how many in row 0, how long in row 1; the piece is told the length and count too.
TEST_F(ProblemModeTest, HopsLandOnCountTimesLength) {
    struct Case {
        std::int16_t kind;
        std::int32_t count;
        CFraction length;
        CFraction lands;
    };
    const Case cases[] = {
        {kWholeRow, 3, Value(2), Value(6)},
        {kFractionRow, 3, Value(1, 4), Value(3, 4)},
        {kDecimalRow, 4, Value(5, 2), Value(10)},
        {kWholeRow, 0, Value(5), Value(0)},
    };
    for (const Case& c : cases) {
        thePieces = {};
        Play(m_hops, kHopsMode, c.kind);
        g_entryPanel->WriteValue(0, Value(c.count), 1);
        g_entryPanel->WriteValue(1, c.length, 1);
        m_hops.Submit();
        const Hop& hop = OnlyHop();
        EXPECT_EQ(hop.answer, c.lands) << c.lands.ToDouble();
        EXPECT_EQ(hop.step, c.length);
        EXPECT_EQ(hop.count, c.count);
        EXPECT_EQ(hop.showInEntry, 1);
    }
}

// Typed as a child does: the count first (row 0 has the focus), Tab, the length, Enter.
TEST_F(ProblemModeTest, HopsAreTypedCountFirst) {
    Play(m_hops, kHopsMode, kWholeRow, 0);
    EXPECT_EQ(g_entryPanel->FocusedRow(), 0);
    Keys("3\t2\n");
    const Hop& hop = OnlyHop();
    EXPECT_EQ(hop.answer, Value(6));
    EXPECT_EQ(hop.count, 3);
    EXPECT_EQ(hop.step, Value(2));
    // Afterwards the count starts again from 0; the length stays for the next hops.
    m_hops.Refresh();
    EXPECT_EQ(g_entryPanel->FieldText(0, kWholeField), "0");
    EXPECT_EQ(g_entryPanel->FieldText(2, kWholeField), "");
}

// A fraction hop starts as one part (numerator 1); with at most one whole-number choice its
// whole part cannot be changed.
TEST_F(ProblemModeTest, FractionHopsStartAsOnePart) {
    CGrowArray<CFraction> wholes(5);
    wholes[wholes.InsertAt(0)] = Value(0);
    m_hops.SetList(kWholeChoices, wholes);
    Play(m_hops, kHopsMode, kFractionRow);
    EXPECT_EQ(g_entryPanel->FieldText(1, kNumeratorField), "1");
    EXPECT_EQ(g_entryPanel->Field(1, kWholeField).IsEnabled(), 0);
    EXPECT_EQ(g_entryPanel->Field(0, kWholeField).IsEnabled(), 1);

    wholes[wholes.InsertAt(1)] = Value(1);
    m_hops.SetList(kWholeChoices, wholes);
    Play(m_hops, kHopsMode, kFractionRow);
    EXPECT_EQ(g_entryPanel->Field(1, kWholeField).IsEnabled(), 1);
}

// Hops travel in arcs; going to a number and adding do not.
TEST_F(ProblemModeTest, OnlyHopsTravelInArcs) {
    m_hops.Reset();
    m_goTo.Reset();
    m_addOrSubtract.Reset();
    EXPECT_EQ(thePieces.arcMode, (std::vector<bool>{true, false, false}));
}

// Rounding takes a multiple of a tenth of the line's scale; anything else is refused with the
// piece's rounding hint for the scale, and the piece stays.
TEST_F(ProblemModeTest, RoundingTakesMultiplesOfATenthOfTheScale) {
    struct Case {
        LineLayout layout;
        std::int16_t kind;
        CFraction answer;
        std::int16_t hint; // -1: taken
    };
    const Case cases[] = {
        {{2, 20, 2, 2}, kWholeRow, Value(30), -1},
        {{2, 20, 2, 2}, kWholeRow, Value(35), 2},
        {{2, 20, 2, 2}, kWholeRow, Value(-1230), -1},
        {{1, 20, 2, 2}, kDecimalRow, Value(7), -1},
        {{1, 20, 2, 2}, kDecimalRow, Value(15, 2), 1},
        {{0, 20, 2, 2}, kDecimalRow, Value(3, 10), -1},
        {{0, 20, 2, 2}, kDecimalRow, Value(7, 20), 0},
    };
    for (const Case& c : cases) {
        thePieces = {};
        Layout(c.layout);
        Play(m_round, kRoundMode, c.kind, 2);
        g_entryPanel->WriteValue(1, c.answer, 1);
        m_round.Submit();
        if (c.hint < 0) {
            EXPECT_EQ(OnlyHop().answer, c.answer) << c.answer.ToDouble();
            EXPECT_TRUE(thePieces.roundingHints.empty());
        } else {
            EXPECT_TRUE(thePieces.hops.empty()) << c.answer.ToDouble();
            EXPECT_EQ(thePieces.roundingHints, std::vector<std::int16_t>{c.hint});
        }
        EXPECT_EQ(thePieces.arcMode, std::vector<bool>{false});
    }
}

// The landing stays in the result row a moment before the rows are made ready again.
TEST_F(ProblemModeTest, TheLandingStaysAMomentBeforeTheNextAnswer) {
    static std::uint32_t landedAt = 0;
    g_pieceMoves.hopTo = [](const CFraction& answer, std::int16_t, const CFraction&, std::int32_t) {
        g_entryPanel->WriteValue(2, answer, 1);
        landedAt = GetTicks();
    };
    thePieces.standsAt = Value(2);
    Play(m_addOrSubtract, kAddMode, kWholeRow);
    g_entryPanel->WriteValue(1, Value(3), 1);
    m_addOrSubtract.Submit();
    EXPECT_GE(GetTicks() - landedAt, 45U);
    EXPECT_EQ(g_entryPanel->FieldText(2, kWholeField), "");
}

// A sum or product off the line is refused like a typed answer off it.
TEST_F(ProblemModeTest, ResultsOffTheLineAreRefused) {
    thePieces.standsAt = Value(9000);
    Play(m_addOrSubtract, kAddMode, kWholeRow);
    g_entryPanel->WriteValue(1, Value(1000), 1);
    m_addOrSubtract.Submit();
    Play(m_hops, kHopsMode, kWholeRow);
    g_entryPanel->WriteValue(0, Value(9999), 1);
    g_entryPanel->WriteValue(1, Value(9999), 1);
    m_hops.Submit();
    // Hops so long that their product is too large to hold lie off the line all the same, on
    // the side of their sign.
    for (const CFraction& length : {Value(999999, 100), Value(-999999, 100)}) {
        Play(m_hops, kHopsMode, kDecimalRow, 2);
        g_entryPanel->WriteValue(0, Value(9999), 1);
        g_entryPanel->WriteValue(1, length, 1);
        m_hops.Submit();
    }
    EXPECT_TRUE(thePieces.hops.empty());
    EXPECT_EQ(thePieces.feedback, (std::vector<std::int16_t>{11, 11, 11, 10}));
}

// A fraction typed over 0 is no number: a sum, a difference or hops made with it are refused as
// off the line, and the piece stays.
TEST_F(ProblemModeTest, ResultsOfAFractionOverZeroAreRefusedAsOffTheLine) {
    struct Case {
        CProblemMode* mode;
        std::int16_t modeIndex;
        std::string keys;
    };
    const Case cases[] = {
        {&m_addOrSubtract, kAddMode, "\t1\t0\n"},
        {&m_addOrSubtract, kSubtractMode, "\t3\t0\n"},
        {&m_hops, kHopsMode, "2\t1\t0\n"},
        {&m_goTo, kGoToMode, "\t5\t0\n"},
        {&m_round, kRoundMode, "\t5\t0\n"},
    };
    for (const Case& c : cases) {
        thePieces = {};
        thePieces.standsAt = CFraction(1, 4);
        Play(*c.mode, c.modeIndex, kFractionRow);
        Keys(c.keys);
        EXPECT_TRUE(thePieces.hops.empty()) << c.keys;
        EXPECT_TRUE(thePieces.roundingHints.empty()) << c.keys;
        EXPECT_EQ(thePieces.feedback, std::vector<std::int16_t>{10}) << c.keys;
    }
}

} // namespace
} // namespace numberline_test
