// Switch scanning: stepping by the preferences' rate, selection, removal of targets and the
// highlight on the stage.
#include "engine/prefs.h"
#include "engine/scan_list.h"
#include "engine/spot_list.h"
#include "media/anim.h"
#include "media/sprite.h"
#include "media/stage_dib.h"
#include "platform/cursor.h"
#include "platform/display_window.h"
#include "test_engine.h"
#include "tools/sprite_items.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// The highlight (sprite 1): 4 x 4 of this index.
constexpr std::uint8_t kHighlightIndex = 200;
constexpr std::int32_t kHighlightSide = 4;

// The callbacks below capture no test state, so they log into this file-level list. It outlives
// each fixture object, hence the clear in the constructor.
std::vector<std::string> gCalls;

void ScanPointProc(std::int16_t value) {
    gCalls.push_back("ScanPoint " + std::to_string(value));
}

std::int16_t AnimClickProc(CZebAnim*, std::int16_t picture) {
    gCalls.push_back("AnimClick " + std::to_string(picture));
    return 1;
}

class ScanTest : public EngineFixture {
protected:
    ScanTest() {
        // One byte per pixel, with each row as long as the sprite stride. Any padding gets the
        // same index, so it needs no separate handling.
        const std::vector<std::uint8_t> rows(
            static_cast<std::size_t>(SpriteStride(kHighlightSide)) * kHighlightSide,
            kHighlightIndex);
        WriteModuleFile(m_home.ProgramFolder(), 0, {},
                        {{"SPR", 1, resbuild::SprItemBytes(kHighlightSide, kHighlightSide, rows,
                                                           resbuild::SprPacking::Plain)}});
        gCalls.clear();
        Start();
        // The current module's procs are reached through the engine, so they can only be replaced
        // once Start has run.
        m_engine->CurrentModuleProcs()->ScanPoint = ScanPointProc;
        m_engine->CurrentModuleProcs()->AnimClick = AnimClickProc;
    }

    CScanList& Scan() { return *m_engine->Scanning(); }
    std::uint32_t Now() { return m_platform->fakeClock().milliseconds(); }

    std::int32_t AddPoint(std::int32_t x, std::int32_t y) {
        // The target is handed over to the list. Slot -1 lets the list choose the place, and the
        // return value is the slot it chose.
        return Scan().Add(std::make_unique<CScanPointTarget>(POINT{x, y}), -1);
    }

    // Scanning on with this rate and automatic restart flag, through the preferences.
    void ApplyRate(std::int32_t rate, std::uint32_t automatic = 1) {
        CPrefs& prefs = *m_engine->Prefs();
        prefs.m_scanningOn = 1;
        prefs.m_scanRate = rate;
        prefs.m_scanAutomatic = automatic;
        // This call passes the three fields on to the list, and the highlight then stands on the
        // first enabled target. Tests therefore add and disable their targets before calling
        // ApplyRate.
        Scan().ApplyPrefs(prefs);
    }

    // The view's pixel at a stage point after the dirty areas are shown.
    std::uint8_t ShownAt(std::int32_t x, std::int32_t y) {
        // Without this update the window would still hold the pixels from before the last scan
        // change. The view must already be attached with SetStageView.
        m_engine->Update(0);
        const platform::ClientPixels* pixels = platform::GetClientPixels(m_window);
        return pixels->pixels[static_cast<std::size_t>(y) * pixels->width + x];
    }
};

// Rates 4, 14 and 30 give 150 ms per unit, so 14 gives 2100 ms. Rate 0 gives 500 ms and negative
// rates 30 ms. The first step of a short interval takes 3000 ms more: 600 becomes 3600, while 2100
// stays as it is.
TEST_F(ScanTest, RateGivesTheIntervalAndTheFirstStepWaitsThreeSecondsMoreBelowTwo) {
    struct Case {
        std::int32_t rate;
        std::uint32_t interval;
        std::uint32_t firstStep;
    };
    // A negative rate from a damaged file scans as fast as the rate keys allow.
    for (const Case c : {Case{0, 500, 3500}, Case{4, 600, 3600}, Case{14, 2100, 2100},
                         Case{30, 4500, 4500}, Case{-1, 30, 3030}, Case{-32768, 30, 3030}}) {
        // Each case starts from an empty list. Two targets are needed, because with a single one a
        // step would wrap back to the same slot and could not be seen.
        Scan().RemoveAll();
        AddPoint(10, 10);
        AddPoint(20, 20);
        ApplyRate(c.rate);
        EXPECT_EQ(Scan().Interval(), c.interval) << "rate " << c.rate;
        const std::int32_t first = Scan().CurrentSlot();
        const std::uint32_t start = Now();
        // The wait has to be exceeded, not just reached: at exactly start + firstStep the
        // highlight stays, and one millisecond later it moves.
        m_platform->fakeClock().set(start + c.firstStep);
        Scan().Step();
        EXPECT_EQ(Scan().CurrentSlot(), first) << "rate " << c.rate << " stepped early";
        m_platform->fakeClock().set(start + c.firstStep + 1);
        Scan().Step();
        EXPECT_NE(Scan().CurrentSlot(), first) << "rate " << c.rate;
    }
}

TEST_F(ScanTest, StepsInTheOrderAddedSkippingDisabledAndWrapping) {
    const std::int32_t a = AddPoint(10, 10);
    const std::int32_t b = AddPoint(20, 20);
    const std::int32_t c = AddPoint(30, 30);
    Scan().GetAt(b)->m_enabled = 0;
    ApplyRate(14);
    std::vector<std::int32_t> seen{Scan().CurrentSlot()};
    for (int i = 0; i < 3; ++i) {
        // Rate 14 steps every 2100 ms with no extra first wait, so 2101 ms is just enough for one
        // step each time round.
        m_platform->advance(2101);
        Scan().Step();
        seen.push_back(Scan().CurrentSlot());
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{a, c, a, c}));
}

// With every target disabled the current slot is -1. Stepping must not land on the disabled
// target, and selecting must not reach any module callback.
TEST_F(ScanTest, NoEnabledTargetHighlightsNothingAndSelectsNothing) {
    const std::int32_t only = AddPoint(10, 10);
    Scan().GetAt(only)->m_enabled = 0;
    ApplyRate(14);
    EXPECT_EQ(Scan().CurrentSlot(), -1);
    m_platform->advance(2101);
    Scan().Step();
    EXPECT_EQ(Scan().CurrentSlot(), -1);
    Scan().Select();
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(ScanTest, SelectActsOnTheTargetAndSetsTheLastClick) {
    AddPoint(10, 10);
    AddPoint(120, 130);
    ApplyRate(14);
    // Moves the highlight to the second target, so the last click checked below can only come from
    // the selected point, not from the first one.
    m_platform->advance(2101);
    Scan().Step();
    Scan().Select();
    EXPECT_EQ(gCalls, std::vector<std::string>{"ScanPoint 3"});
    std::int16_t x = 0;
    std::int16_t y = 0;
    m_engine->GetLastClick(&x, &y);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 130);
    // Automatic restart: back on the first target.
    EXPECT_EQ(Scan().CurrentSlot(), 0);
}

// The first press acts and leaves no current slot, and time alone does not resume the scan. The
// second press puts the highlight back on slot 0 without acting, so the call count stays at 1.
// Only a further press could select again.
TEST_F(ScanTest, WithoutAutomaticRestartTheNextPressOnlyHighlights) {
    AddPoint(10, 10);
    ApplyRate(14, 0);
    Scan().Select();
    EXPECT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(Scan().CurrentSlot(), -1);
    m_platform->advance(5000);
    Scan().Step();
    EXPECT_EQ(Scan().CurrentSlot(), -1);
    Scan().Select();
    EXPECT_EQ(gCalls.size(), 1u);
    EXPECT_EQ(Scan().CurrentSlot(), 0);
}

TEST_F(ScanTest, ObjectTargetWithoutPictureIsSkippedAndGoesWithItsObject) {
    CZebAnim* blank = m_engine->Animations()->Create(POINT{50, 50}, 2);
    // The object goes in ahead of the point, so a scan that failed to skip it would stop here
    // first.
    const std::int32_t objectSlot =
        Scan().Add(std::make_unique<CScanObjectTarget>(blank, 0, 0), -1);
    const std::int32_t point = AddPoint(10, 10);
    ApplyRate(14);
    EXPECT_EQ(Scan().CurrentSlot(), point);
    // Deleting the animation also empties its slot in the list, so no target is left pointing at a
    // deleted object.
    m_engine->Animations()->Delete(blank);
    EXPECT_EQ(Scan().GetAt(objectSlot), nullptr);
}

TEST_F(ScanTest, SpotTargetCentresOnTheSpotAndCallsItsHandler) {
    // Static, so that the handler can reach it without a capture; it is cleared because it
    // outlives the test body.
    static std::vector<std::int16_t> handled;
    handled.clear();
    auto spot = std::make_unique<CSpot>(1007);
    spot->SetRect(RECT{100, 200, 151, 221});
    spot->m_handler = [](std::int16_t id) { handled.push_back(id); };
    m_engine->Spots()->Add(std::move(spot));
    Scan().Add(std::make_unique<CScanSpotTarget>(1007, 1, 2), -1);
    ApplyRate(14);
    // The centre of the spot plus the target's offset (1, 2): x is (100 + 151) / 2 = 125, plus 1;
    // y is (200 + 221) / 2 = 210, plus 2.
    EXPECT_EQ(Scan().Current()->GetPoint(), (POINT{126, 212}));
    Scan().Select();
    EXPECT_EQ(handled, std::vector<std::int16_t>{7});
    m_engine->Spots()->Remove(1007);
    // Unlike an object target, a spot target keeps its slot when its spot goes. It reports itself
    // disabled and gives the point (0, 0).
    EXPECT_EQ(Scan().GetAt(0)->IsEnabled(), 0);
    EXPECT_EQ(Scan().GetAt(0)->GetPoint(), (POINT{0, 0}));
}

TEST_F(ScanTest, ATargetActingCannotSwitchScanningOff) {
    m_engine->CurrentModuleProcs()->ScanPoint = [](std::int16_t) {
        // Runs inside Select, while the target is still acting. The request leaves scanning on,
        // and the selecting state is over once Select returns.
        Engine().Scanning()->SetOn(0);
        gCalls.push_back("ScanPoint");
    };
    AddPoint(10, 10);
    ApplyRate(14);
    Scan().Select();
    EXPECT_EQ(gCalls, std::vector<std::string>{"ScanPoint"});
    EXPECT_EQ(Scan().IsOn(), 1);
    EXPECT_EQ(Scan().IsSelecting(), 0);
}

// The cursor's show count is a counter, so each hide needs one matching show. Only a real change
// between off and on may touch it; a second hide would leave the cursor invisible after scanning
// is switched off.
TEST_F(ScanTest, SwitchingOnTwiceHidesTheCursorOnce) {
    const int before = platform::CurrentBackend().cursor().showCount();
    Scan().SetOn(1);
    Scan().SetOn(1);
    EXPECT_EQ(platform::CurrentBackend().cursor().showCount(), before - 1);
    EXPECT_FALSE(m_platform->cursorVisible());
    Scan().SetOn(0);
    Scan().SetOn(0);
    EXPECT_EQ(platform::CurrentBackend().cursor().showCount(), before);
    EXPECT_TRUE(m_platform->cursorVisible());
}

TEST_F(ScanTest, RemovingTheHighlightedTargetLeavesNoHighlightBehind) {
    m_engine->SetStageView(m_window);
    const std::int32_t first = AddPoint(100, 100);
    AddPoint(300, 300);
    ApplyRate(14);
    // Sampled at a place away from both targets, as the reference for a stage without highlight.
    const std::uint8_t background = ShownAt(200, 200);
    ASSERT_EQ(Scan().CurrentSlot(), first);
    const std::uint8_t highlight = ShownAt(101, 101);
    EXPECT_NE(highlight, background);
    EXPECT_EQ(ShownAt(301, 301), background);

    // Removing the current target moves the highlight to the next one at once, without a Step: the
    // old place is repainted and the new one drawn by the next update.
    Scan().RemoveAt(first);
    EXPECT_EQ(ShownAt(101, 101), background);
    EXPECT_EQ(ShownAt(301, 301), highlight);

    Scan().RemoveAll();
    EXPECT_EQ(Scan().CurrentSlot(), -1);
    EXPECT_EQ(ShownAt(301, 301), background);
    // Detaches the view from the window before the fixture is torn down.
    m_engine->SetStageView(platform::kNoWindow);
}

// The highlight stands on a hot spot that the game then removes: once the scan moves on, the
// spot's place shows no highlight, although the target can no longer say where it was.
TEST_F(ScanTest, AHighlightOnARemovedSpotIsTakenOffTheStage) {
    m_engine->SetStageView(m_window);
    auto spot = std::make_unique<CSpot>(1007);
    spot->SetRect(RECT{100, 100, 111, 111});
    m_engine->Spots()->Add(std::move(spot));
    Scan().Add(std::make_unique<CScanSpotTarget>(1007, 0, 0), -1);
    AddPoint(300, 300);
    ApplyRate(14);
    const std::uint8_t background = ShownAt(200, 200);
    // The spot's centre is (105, 105), so this pixel lies just inside the 4 x 4 highlight around
    // it.
    ASSERT_NE(ShownAt(106, 106), background);

    m_engine->Spots()->Remove(1007);
    // One interval is enough for the first step only because rate 14 is slow enough to get no
    // extra three seconds.
    m_platform->fakeClock().advance(Scan().Interval() + 1);
    Scan().Step();
    EXPECT_NE(ShownAt(301, 301), background);
    EXPECT_EQ(ShownAt(106, 106), background);
    m_engine->SetStageView(platform::kNoWindow);
}

TEST_F(ScanTest, SlotsOutOfRangeAreRefusedAndAReplacedTargetKeepsItsPlace) {
    // Slot 100 is past the end and -2 is below the -1 that asks for a free place; both are refused
    // with -1 and leave the list empty.
    EXPECT_EQ(Scan().Add(std::make_unique<CScanPointTarget>(POINT{1, 1}), 100), -1);
    EXPECT_EQ(Scan().Add(std::make_unique<CScanPointTarget>(POINT{1, 1}), -2), -1);
    const std::int32_t a = AddPoint(10, 10);
    const std::int32_t b = AddPoint(20, 20);
    // Adding to an occupied slot replaces its target and returns the same slot, so the scan still
    // starts there and goes on to b.
    EXPECT_EQ(Scan().Add(std::make_unique<CScanPointTarget>(POINT{15, 15}), a), a);
    ApplyRate(14);
    EXPECT_EQ(Scan().Current()->GetPoint(), (POINT{15, 15}));
    m_platform->advance(2101);
    Scan().Step();
    EXPECT_EQ(Scan().CurrentSlot(), b);
}

} // namespace
} // namespace enginetest
