// A playing piece on a real number line: the move each answer takes, where the piece ends,
// the swim that meets the line's limit, jump arcs shorter than a pixel, and a click that cuts
// the hops short.
#include "activities/numberline/jump_arc.h"
#include "activities/numberline/line_constants.h"
#include "activities/numberline/module_state.h"
#include "activities/numberline/piece.h"
#include "activities/numberline/target_marker.h"
#include "kit/text_label.h"
#include "line_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace numberline_test {
namespace {

// The controller's part, recorded: scrolls go to the real line unless it is told to refuse.
class FakeHost : public PieceHost {
public:
    bool ScrollLine(bool forward, std::int16_t pixels) override {
        ++scrollsAsked;
        if (refuseScrolls || g_numberLine->Scroll(forward ? 1 : 0, pixels) == 0) {
            return false;
        }
        for (CPlayerPiece* piece : pieces) {
            piece->Reposition();
        }
        return true;
    }
    void RedrawLine() override {
        g_numberLine->Update();
        for (CPlayerPiece* piece : pieces) {
            piece->Reposition();
        }
    }
    std::int16_t ModeIndex() const override { return 0; }
    bool IsRoundOver() const override { return false; }
    std::int16_t TurnsUsed(std::int16_t) const override { return turns; }
    void UseTurn(std::int16_t) override { ++turns; }
    void AddScore(std::int16_t, std::int16_t) override {}
    bool EntryHasText() const override { return false; }
    void ShowLanding(const CFraction& value) override { landings.push_back(value); }
    void ShowOtherPiece(const CPlayerPiece&, bool) override {}

    std::vector<CPlayerPiece*> pieces;
    bool refuseScrolls{false};
    int scrollsAsked{0};
    std::int16_t turns{0};
    std::vector<CFraction> landings;
};

// Script 267 of the score bubble: after two ticks signals 16 and 17, four ticks apart, then two
// ticks more.
enginetest::FixtureItem ScoreBubbleScript() {
    enginetest::FixtureItem item{"ANI", 1267, {}};
    const auto add = [&item](std::int16_t op, std::int32_t value) {
        for (int k = 0; k < 2; ++k) {
            item.bytes.push_back(static_cast<std::uint8_t>((op >> (8 * k)) & 0xFF));
        }
        for (int k = 0; k < 4; ++k) {
            item.bytes.push_back(static_cast<std::uint8_t>((value >> (8 * k)) & 0xFF));
        }
    };
    add(3, 2);
    add(14, 16);
    add(3, 4);
    add(14, 17);
    add(3, 2);
    add(-1, 0);
    return item;
}

// The frog's pictures that the moves show, 84 x 64 (arc frames 84 x 76) like the game's.
std::vector<enginetest::FixtureItem> PiecePictures() {
    std::vector<enginetest::FixtureItem> items = LinePictures();
    for (const std::int16_t id :
         {604, 620, 610, 611, 612, 613, 614, 615, 617, 618, 622, 630, 554, 354, 514}) {
        items.push_back(
            enginetest::SolidPicture(static_cast<std::uint16_t>(1000 + id), 84, 64, 90));
    }
    for (const std::int16_t id : {771, 781, 772, 764, 765, 766, 782, 761, 762, 763}) {
        items.push_back(
            enginetest::SolidPicture(static_cast<std::uint16_t>(1000 + id), 84, 76, 90));
    }
    items.push_back(ScoreBubbleScript());
    return items;
}

class PieceTest : public kit_test::StageKitTest {
protected:
    PieceTest() : StageKitTest(PiecePictures()) {
        CreateSpriteLayers(10);
        g_numberLine = new CNumberLine();
        SetCurrentGameMode(kFreePlay);
        // Scale 10 over 10 intervals: 50 px a unit, 0 at x 320.
        const LineLayout layout{1, 10, 2, 2};
        EXPECT_TRUE(g_numberLine->SetLayout(&layout, 0, 0));
        g_numberLine->SetLeftValue(CFraction(-6, 2, 5));
        g_numberLine->Update();
        m_piece = new CPlayerPiece(0, 604, m_host);
        m_host.pieces.push_back(m_piece);
        g_pieces[0] = m_piece;
        g_currentPiece = m_piece;
        m_piece->Place(CFraction(0));
        WaitTicks(2);
        m_engine->m_hooks[1].idle = [this] {
            if (m_piece != nullptr) {
                m_shown.insert(AnimGetImage(m_piece->Anim()));
            }
        };
    }
    ~PieceTest() override {
        m_engine->m_hooks[1].idle = nullptr;
        DeleteArcTrail();
        g_currentPiece = nullptr;
        g_pieces[0] = nullptr;
        delete m_piece;
        delete g_numberLine;
        g_numberLine = nullptr;
        FreeSpriteLayers();
    }

    Point16 TopLeft() const {
        Point16 p{};
        m_piece->GetAnchorPoint(&p, 0);
        return p;
    }

    FakeHost m_host;
    CPlayerPiece* m_piece{nullptr};
    std::set<std::int16_t> m_shown;
};

TEST_F(PieceTest, StandsOnZeroFacingRight) {
    EXPECT_EQ(TopLeft(), Point16(320 - 40, 166 - 53));
    EXPECT_EQ(AnimGetImage(m_piece->Anim()), 604);
}

TEST_F(PieceTest, HundredPixelsPaddleAndOneMoreSwims) {
    struct Case {
        const char* what;
        CFraction answer;
        bool swims;
    };
    // 2 is 100 px right of 0; 2 1/50 is 101.
    const Case cases[] = {{"100 px", CFraction(2), false}, {"101 px", CFraction(2, 1, 50), true}};
    for (const Case& c : cases) {
        m_piece->Place(CFraction(0));
        m_shown.clear();
        m_piece->HopTo(c.answer, false, nullptr, nullptr);
        EXPECT_EQ(m_piece->GetValue(), c.answer) << c.what;
        EXPECT_EQ(TopLeft(), g_numberLine->ValueToPosition(c.answer, 1) + Point16(-40, -53))
            << c.what;
        // The swim starts with a dive (630) and strokes (617, 618); the paddle never does.
        EXPECT_EQ(m_shown.count(630) == 1, c.swims) << c.what;
        EXPECT_EQ(m_shown.count(612) == 1 || m_shown.count(613) == 1, !c.swims) << c.what;
    }
}

TEST_F(PieceTest, ASwimPastTheEdgeScrollsTheLineAndAFarAnswerLeaps) {
    // 12.78 lies at x 959: a swim that scrolls the line as the piece reaches the edge.
    const CFraction swim(12, 39, 50);
    ASSERT_EQ(g_numberLine->ValueToPosition(swim, 1).x, 959);
    m_piece->HopTo(swim, false, nullptr, nullptr);
    EXPECT_GT(m_host.scrollsAsked, 0);
    EXPECT_EQ(m_piece->GetValue(), swim);
    EXPECT_NE(g_numberLine->IsOnStrip(swim), 0);

    // From there, 320 px or more beyond the right edge: the long jump, the line centred on it.
    m_host.scrollsAsked = 0;
    const CFraction far = swim + CFraction(20);
    m_piece->HopTo(far, false, nullptr, nullptr);
    EXPECT_EQ(m_host.scrollsAsked, 0);
    EXPECT_EQ(m_piece->GetValue(), far);
    EXPECT_EQ(g_numberLine->ValueToPosition(far, 1).x, 320);
    EXPECT_EQ(TopLeft(), Point16(320 - 40, 166 - 53));
}

TEST_F(PieceTest, ASwimEndsWhenTheLineRefusesToScroll) {
    m_host.refuseScrolls = true;
    const CFraction answer(10); // x 820: past the right edge, not far
    m_piece->HopTo(answer, false, nullptr, nullptr);
    EXPECT_EQ(m_host.scrollsAsked, 1);
    EXPECT_EQ(m_piece->GetValue(), answer);
    EXPECT_EQ(TopLeft(), g_numberLine->ValueToPosition(answer, 1) + Point16(-40, -53));
}

TEST_F(PieceTest, ArcJumpsShorterThanAPixelStillLeapThereAndBack) {
    m_piece->SetArcMode(true);
    // Hops of 1/100 on a line of 50 px a unit: half a pixel each. 3000 of them reach 30,
    // 1500 px away: a far leap there, and one back to 0.
    const CFraction length(1, 100);
    const CFraction count(3000);
    m_piece->HopTo(CFraction(30), false, &length, &count);
    EXPECT_EQ(m_piece->GetValue(), CFraction(0));
    EXPECT_EQ(g_arcTrail, nullptr);
    EXPECT_EQ(g_arcPicture, -1);
    EXPECT_EQ(m_piece->CurrentFacing(), numberline::Facing::Right);
}

TEST_F(PieceTest, AClickCutsLongHopsShortAndThePieceStillGetsThereAndBack) {
    m_piece->SetArcMode(true);
    // 200 hops of one pixel: a minute and a half of hopping unless the child clicks.
    const CFraction length(1, 50);
    const CFraction count(200);
    int idles = 0;
    m_engine->m_hooks[1].idle = [&] {
        if (++idles == 40) {
            platform::PostMessage(m_window, platform::WM_LBUTTONDOWN, 0,
                                  platform::MakePointParam(5, 5));
            platform::PostMessage(m_window, platform::WM_LBUTTONUP, 0,
                                  platform::MakePointParam(5, 5));
        }
    };
    const std::uint32_t start = GetTicks();
    m_piece->HopTo(CFraction(4), false, &length, &count);
    EXPECT_LT(GetTicks() - start, 1200u);
    EXPECT_EQ(m_piece->GetValue(), CFraction(0));
    EXPECT_EQ(g_arcTrail, nullptr);
}

TEST_F(PieceTest, HopsToANegativeAnswerComeBackRightwardsTheWholeWay) {
    m_piece->SetArcMode(true);
    WaitTicks(2);
    // Two hops of 1 to -2 (100 px left), then one hop back to 0.
    const CFraction length(1);
    const CFraction count(2);
    std::vector<std::int16_t> xs;
    bool landed = false;
    m_engine->m_hooks[1].idle = [&] {
        landed = landed || m_piece->GetValue() == CFraction(-2);
        if (landed) {
            xs.push_back(AnimGetX(m_piece->Anim()));
        }
    };
    m_piece->HopTo(CFraction(-2), false, &length, &count);
    EXPECT_EQ(m_piece->GetValue(), CFraction(0));
    EXPECT_EQ(m_piece->CurrentFacing(), numberline::Facing::Right);
    ASSERT_FALSE(xs.empty());
    // On the way back the piece never goes further left than where it landed.
    const std::int16_t landedX = g_numberLine->ValueToPosition(CFraction(-2), 1).x - 43;
    EXPECT_GE(*std::min_element(xs.begin(), xs.end()), landedX - 10);
    WaitTicks(2);
    EXPECT_EQ(TopLeft(), Point16(320 - 43, 166 - 60));
}

TEST_F(PieceTest, OnlyItsOwnPortraitIsTakenAndOnlyTheCurrentPieceSpeaks) {
    CPlayerPiece otter(1, 354, m_host);
    EXPECT_EQ(otter.OnClick(otter.Portrait().Anim()), 1);
    EXPECT_EQ(otter.OnClick(m_piece->Anim()), 0);
    EXPECT_EQ(m_piece->OnClick(otter.Portrait().Anim()), 0);
    EXPECT_EQ(otter.Portrait().GetImage(), 514);
    Point16 corner{};
    otter.Portrait().GetAnchorPoint(&corner, 0);
    EXPECT_EQ(corner, Point16(550, 25));
}

TEST_F(PieceTest, ArcModeTakesTheArcAnchorAndAllowsThreePromptsAgain) {
    m_piece->SetArcMode(true);
    WaitTicks(2);
    EXPECT_EQ(m_piece->Anchor(), Point16(-43, -60));
    EXPECT_EQ(AnimGetImage(m_piece->Anim()), 781);
    EXPECT_EQ(m_piece->Timers().PromptsLeft(), 3);
    m_piece->SetArcMode(false);
    WaitTicks(2);
    EXPECT_EQ(m_piece->Anchor(), Point16(-40, -53));
    EXPECT_EQ(AnimGetImage(m_piece->Anim()), 604);
}

TEST_F(PieceTest, TheScoreBubbleShowsTheTargetsPointsBetweenItsScriptsSignals) {
    CTargetMarker target(Value(2), 3, kMarkerPicture, 5);
    CPieceMarker bubble;
    const Point16 point = g_numberLine->ValueToPosition(Value(2), 3);
    bubble.ShowScore(Value(2), target);
    EXPECT_EQ(std::string(bubble.ScoreText().GetText()), "$5");
    EXPECT_EQ(SpritePosition(bubble), point);
    CZebAnim* text = bubble.ScoreText().Box().Anim();
    std::vector<Point16> places;
    for (int tick = 0; tick < 14; ++tick) {
        std::int16_t x = 0;
        std::int16_t y = 0;
        AnimGetPos(text, &x, &y);
        if (places.empty() || places.back() != Point16(x, y)) {
            places.emplace_back(x, y);
        }
        WaitTicks(1);
    }
    // Out of sight, beside the bubble's point while the bubble shows, out of sight again.
    EXPECT_EQ(places, (std::vector<Point16>{kOffStagePoint, point - Point16(23, 23),
                                            kOffStagePoint}));
    EXPECT_EQ(AnimIsDone(bubble.Anim()), 1);
    EXPECT_EQ(AnimIsDone(text), 1);
}

} // namespace
} // namespace numberline_test
