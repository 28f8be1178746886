// The control panel's moving parts: what each mode leaves open, covered and signed on the
// entry rows, how the answer-kind signs move only when their state changes, and the shutter and
// the players' tags.
#include "activities/numberline/number_entry_panel.h"
#include "activities/numberline/number_line_controls.h"
#include "activities/numberline/problem_mode.h"
#include "engine/wait_ticks.h"
#include "line_fixture.h"
#include "media/image_numbers.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace numberline_test {
namespace {

constexpr std::int16_t kNone = kNoImage;

// The panel's pictures: covers and row signs of the sizes the panel centres by, the rest small.
std::vector<enginetest::FixtureItem> PanelPictures() {
    std::vector<enginetest::FixtureItem> items = {
        enginetest::SolidPicture(1072, 88, 84, 60), enginetest::SolidPicture(1073, 134, 84, 60),
        enginetest::SolidPicture(1074, 104, 84, 60), enginetest::SolidPicture(1075, 152, 84, 60)};
    for (std::uint16_t id = 100; id <= 103; ++id) {
        items.push_back(enginetest::SolidPicture(1000 + id, 40, 20, 61));
    }
    for (const auto& [first, last] :
         {std::pair{42, 43}, std::pair{50, 71}, std::pair{76, 77}, std::pair{98, 99},
          std::pair{104, 116}, std::pair{134, 147}}) {
        for (int id = first; id <= last; ++id) {
            items.push_back(
                enginetest::SolidPicture(static_cast<std::uint16_t>(1000 + id), 8, 8, 62));
        }
    }
    return items;
}

class ControlPanelTest : public LineFixture {
protected:
    ControlPanelTest() : LineFixture(PanelPictures()) {
        g_entryPanel = new CNumberEntryPanel();
        g_controls = new CNumberLineControls();
        m_goTo = std::make_unique<CProblemModeA>();
        m_sum = std::make_unique<CProblemModeB>();
        m_hops = std::make_unique<CProblemModeC>();
        Layout({2, 20, 2, 2});
    }
    ~ControlPanelTest() override {
        g_currentMode = nullptr;
        delete g_controls;
        g_controls = nullptr;
        delete g_entryPanel;
        g_entryPanel = nullptr;
        SetCurrentGameMode(kFreePlay);
    }
    CNumberLineControls& Panel() { return *g_controls; }
    void Setup(std::int16_t mode, std::int16_t kind) {
        g_currentMode = mode == 3                ? m_hops.get()
                        : mode == 1 || mode == 2 ? m_sum.get()
                                                 : m_goTo.get();
        Panel().SetupForProblem(mode, kind, 1);
    }
    static std::int16_t Shown(const CSpriteActor& actor) {
        return actor.IsShown() ? actor.GetImage() : kNone;
    }

    std::unique_ptr<CProblemMode> m_goTo;
    std::unique_ptr<CProblemMode> m_sum;
    std::unique_ptr<CProblemMode> m_hops;
};

// What a mode leaves on the panel once it is set up.
TEST_F(ControlPanelTest, EachModeOpensItsRowsWithTheirSignsAndFlaps) {
    struct Case {
        std::int16_t mode, kind;
        std::array<std::int16_t, 3> signs;
        std::array<std::int16_t, 2> backs;
        std::int16_t thirdCover; // the cover slot of row 2
        bool signFlapClosed, resultFlapClosed;
        std::int16_t operatorSign;
        bool plusShown, plusPressed, minusPressed;
        std::int16_t pointer, tab;
    };
    const Case cases[] = {
        {0,
         0,
         {100, 101, kNone},
         {kNone, 147},
         -1,
         true,
         true,
         kNone,
         false,
         false,
         false,
         kNone,
         62},
        {1, 0, {100, 101, 102}, {kNone, 147}, 2, false, false, 106, true, true, false, kNone, 61},
        {2, 1, {100, 101, 102}, {kNone, 146}, 2, false, false, 109, true, false, true, 55, 64},
        {3, 2, {101, 103, 102}, {145, kNone}, 2, false, false, 113, false, false, false, kNone, 63},
        {0, 2, {100, 101, kNone}, {kNone, 146}, -1, true, true, kNone, false, false, false, 54, 59},
        {4, 1, {100, 101, kNone}, {kNone, 146}, -1, true, true, kNone, false, false, false, 55, 60},
    };
    // Each case follows the one before, as problems do.
    for (const Case& c : cases) {
        Setup(c.mode, c.kind);
        for (std::size_t row = 0; row < 3; ++row) {
            EXPECT_EQ(Shown(Panel().RowSign(row)), c.signs[row]) << c.mode << " row " << row;
            EXPECT_EQ(Shown(Panel().RowCover(row)), kNone) << "covers open, mode " << c.mode;
        }
        EXPECT_EQ(Shown(Panel().RowBack(0)), c.backs[0]) << c.mode;
        EXPECT_EQ(Shown(Panel().RowBack(1)), c.backs[1]) << c.mode;
        EXPECT_EQ(Panel().RowCoverSlot(2), c.thirdCover) << c.mode;
        EXPECT_EQ(Panel().FlapClosed(0), c.signFlapClosed) << c.mode;
        EXPECT_EQ(Panel().FlapClosed(1), c.resultFlapClosed) << c.mode;
        EXPECT_EQ(Shown(Panel().SignFlap()), c.signFlapClosed ? 110 : kNone) << c.mode;
        // Rows 0 and 1 open; the result row waits for a landing.
        EXPECT_FALSE(Panel().RowFlapClosed(0));
        EXPECT_FALSE(Panel().RowFlapClosed(1));
        EXPECT_TRUE(Panel().RowFlapClosed(2));
        EXPECT_EQ(Shown(Panel().OperatorSign()), c.operatorSign) << c.mode;
        EXPECT_EQ(Panel().PlusButton().IsShown(), c.plusShown) << c.mode;
        EXPECT_EQ(Panel().MinusButton().IsShown(), c.plusShown) << c.mode;
        if (c.plusShown) {
            EXPECT_EQ(Panel().PlusButton().State() == kButtonPressed, c.plusPressed) << c.mode;
            EXPECT_EQ(Panel().MinusButton().State() == kButtonPressed, c.minusPressed) << c.mode;
        }
        EXPECT_EQ(Shown(Panel().OperatorCover()), c.plusShown ? kNone : 114) << c.mode;
        EXPECT_EQ(Shown(Panel().KindPointer()), c.pointer) << c.mode << "," << c.kind;
        EXPECT_EQ(Shown(Panel().KindTab()), c.tab) << c.mode << "," << c.kind;
    }
}

// A row's sign stands centred on the box of the row's cover, which moves with the row's kind.
TEST_F(ControlPanelTest, RowSignsAreCentredOnTheCoverOfTheirRowsKind) {
    Setup(0, 0);
    EXPECT_EQ(SpritePosition(Panel().RowSign(0)), Point16(131 + (88 - 40) / 2, 355 + 32));
    EXPECT_EQ(SpritePosition(Panel().RowSign(1)), Point16(247 + (104 - 40) / 2, 355 + 32));
    Setup(0, 2);
    EXPECT_EQ(SpritePosition(Panel().RowSign(0)), Point16(85 + (134 - 40) / 2, 355 + 32));
    EXPECT_EQ(SpritePosition(Panel().RowCover(0)), Point16(85, 355));
    EXPECT_EQ(SpritePosition(Panel().RowFlap(0)), Point16(88, 381));
    EXPECT_EQ(SpritePosition(Panel().RowFlap(2)), Point16(459, 381));
    EXPECT_EQ(SpritePosition(Panel().ResultFlap()), Point16(409, 387));
}

// The kind signs move only between in and out; when both were in the same state they move
// together, else one after the other.
TEST_F(ControlPanelTest, KindSignsMoveOnlyWhenTheyGoInOrOut) {
    struct Case {
        std::int16_t mode, kind;
        std::uint32_t ticks; // 15 for signs moving together or one sign, 30 for one after the other
    };
    const Case cases[] = {
        {0, 0, 0},  // both in already
        {0, 0, 0},  // the same again
        {0, 1, 15}, // both out together
        {1, 2, 0},  // decimals to fractions: both stay out
        {3, 2, 15}, // hops: the pointer goes in, the tab stays out
        {1, 2, 15}, // the pointer comes out again alone
        {3, 0, 30}, // the pointer in, then the tab in
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        const std::uint32_t start = GetTicks();
        Panel().AnimateKindSigns(c.mode, c.kind);
        const std::uint32_t took = GetTicks() - start;
        EXPECT_GE(took, c.ticks) << c.mode << "," << c.kind;
        EXPECT_LT(took, c.ticks + 5) << c.mode << "," << c.kind;
    }
}

// Which flaps a call names: the row flaps of the result row, of rows 0 and 1, or all; the sign
// flap, the result flap or both. Any other value moves nothing.
TEST_F(ControlPanelTest, FlapCallsMoveTheFlapsTheyName) {
    struct Case {
        std::int16_t which;
        std::array<bool, 3> rowsOpened;
        std::array<bool, 2> flapsOpened;
    };
    const Case cases[] = {
        {0, {false, false, true}, {true, false}},    {1, {true, true, false}, {false, false}},
        {2, {true, true, true}, {false, true}},      {3, {false, false, false}, {true, true}},
        {-1, {false, false, false}, {false, false}},
    };
    for (const Case& c : cases) {
        Panel().CloseRowFlaps(CNumberLineControls::kAllRowFlaps);
        Panel().CloseFlaps(CNumberLineControls::kBothFlaps);
        Panel().OpenRowFlaps(c.which);
        Panel().OpenFlaps(c.which);
        for (std::size_t row = 0; row < 3; ++row) {
            EXPECT_EQ(!Panel().RowFlapClosed(row), c.rowsOpened[row]) << c.which << " row " << row;
            EXPECT_EQ(Shown(Panel().RowFlap(row)) == kNone, c.rowsOpened[row]) << c.which;
        }
        EXPECT_EQ(!Panel().FlapClosed(0), c.flapsOpened[0]) << c.which;
        EXPECT_EQ(!Panel().FlapClosed(1), c.flapsOpened[1]) << c.which;
    }
    // Closing a closed flap again changes nothing and takes no time.
    Panel().CloseRowFlaps(CNumberLineControls::kAllRowFlaps);
    const std::uint32_t start = GetTicks();
    Panel().CloseRowFlaps(CNumberLineControls::kAllRowFlaps);
    Panel().CloseFlaps(CNumberLineControls::kBothFlaps);
    Panel().CloseFlaps(CNumberLineControls::kBothFlaps);
    EXPECT_LT(GetTicks() - start, 2u);
    EXPECT_EQ(Shown(Panel().RowFlap(0)), 141);
}

// The covers close over the rows, and open again, before anything else on the panel moves: each
// call ends with its covers at their last frame.
TEST_F(ControlPanelTest, CoversCloseAndOpenWholeBeforeThePanelGoesOn) {
    struct Case {
        std::int16_t mode;
        std::array<std::int16_t, 3> closed; // the covers' pictures once closed
    };
    const Case cases[] = {
        {1, {72, 74, 76}},
        {0, {72, 74, kNone}}, // no cover over the result row
    };
    for (const Case& c : cases) {
        Panel().CoverRows(c.mode);
        for (std::size_t row = 0; row < 3; ++row) {
            EXPECT_EQ(Shown(Panel().RowCover(row)), c.closed[row]) << c.mode << " row " << row;
        }
        Panel().UncoverRows(c.mode);
        for (std::size_t row = 0; row < 3; ++row) {
            EXPECT_EQ(Shown(Panel().RowCover(row)), kNone) << c.mode << " row " << row;
        }
    }
}

TEST_F(ControlPanelTest, TheShutterAndTheTagsShowWhoPlays) {
    EXPECT_EQ(Shown(Panel().Shutter()), 134);
    EXPECT_FALSE(Panel().PlayerTag(0).IsShown());
    EXPECT_FALSE(Panel().PlayerTag(1).IsShown());

    std::uint32_t start = GetTicks();
    Panel().CloseShutter();
    EXPECT_LT(GetTicks() - start, 2u) << "closed already";
    Panel().OpenShutter();
    EXPECT_GE(GetTicks() - start, 32u);
    EXPECT_EQ(Shown(Panel().Shutter()), kNone);
    start = GetTicks();
    Panel().OpenShutter();
    EXPECT_LT(GetTicks() - start, 2u) << "open already";

    SetCurrentGameMode(kTwoPlayers);
    Panel().SetPlayer(1);
    EXPECT_FALSE(Panel().PlayerTag(0).IsShown());
    EXPECT_TRUE(Panel().PlayerTag(1).IsShown());
    Panel().SetPlayer(0);
    EXPECT_TRUE(Panel().PlayerTag(0).IsShown());
    EXPECT_FALSE(Panel().PlayerTag(1).IsShown());
    Panel().SetPlayer(1);
    Panel().CloseShutter();
    EXPECT_FALSE(Panel().PlayerTag(1).IsShown()) << "the shutter hides the second tag";
    EXPECT_EQ(Shown(Panel().Shutter()), 134);

    SetCurrentGameMode(kOnePlayer);
    Panel().SetPlayer(0);
    EXPECT_FALSE(Panel().PlayerTag(0).IsShown());
    EXPECT_FALSE(Panel().PlayerTag(1).IsShown());
}

} // namespace
} // namespace numberline_test
