// The number line played through the whole program on the headless back end with the built
// module files: entered from the hub, its line drawn, scrolled with a held arrow, and left by
// its back button.
#include "activities/numberline/module_state.h"
#include "activities/numberline/number_entry_panel.h"
#include "activities/numberline/number_line.h"
#include "activities/numberline/number_line_activity.h"
#include "activities/numberline/number_line_controls.h"
#include "activities/numberline/overlay_panels.h"
#include "activities/numberline/piece.h"
#include "activities/numberline/round_scoreboard.h"
#include "activities/numberline/target_marker.h"
#include "activities/numberline/target_pool.h"
#include "engine/scan_list.h"
#include "kit/text_box.h"
#include "play_screen.h"
#include "shell/program_fixture.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class NumberLinePlayTest : public shelltest::ProgramFixture {
protected:
    // Signs in and enters the number line as a door of the hub does.
    void EnterNumberLine() {
        Start();
        m_title.GoToModule(2);
        RunFor(4000);
        ASSERT_EQ(m_title.CurrentModule(), 2);
        ASSERT_NE(g_numberLine, nullptr);
        // The module opens on the one-player game; these tests play free play, started as its
        // button starts it.
        g_activity->StartRound(&CNumberLineActivity::kFreePlayLayout, kGoToMode, kWholeNumbers);
        RunFor(1000);
    }
    // The window's picture now, every presented update laid over the screen before it.
    numberline_test::PlayScreen LastFrame() {
        return numberline_test::PlayScreen(m_platform->frames());
    }
    // With BREL_FRAME_DIR set, the screen is kept there as a PPM picture to look at.
    void KeepFrame(const std::string& name) { LastFrame().Keep(name); }
    // A click in the middle of an actor's picture.
    void ClickOn(const CSpriteActor& actor) {
        Rect16 rect;
        actor.GetStageRect(&rect);
        ASSERT_LT(rect.left, rect.right);
        PressAndRelease({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
    }
    void Type(std::uint32_t key) {
        m_platform->pressKey(key);
        RunFor(200);
    }
    // Scanning on in the user's preferences, then the number line entered in free play.
    void EnterNumberLineScanning() {
        EnterScanning();
        g_activity->StartRound(&CNumberLineActivity::kFreePlayLayout, kGoToMode, kWholeNumbers);
        g_activity->RegisterScanTargets();
        RunFor(1000);
    }
    // Scanning on in the user's preferences, then the number line entered (its one-player
    // game).
    void EnterScanning() {
        Start();
        std::array<std::uint8_t, 284> prefs{};
        CopyPrefsTo(prefs.data());
        prefs[24] = 1;
        CopyPrefsFrom(prefs.data());
        m_title.GoToModule(2);
        RunFor(4000);
        ASSERT_EQ(m_title.CurrentModule(), 2);
        ASSERT_EQ(m_title.Scanning()->IsOn(), 1);
    }
    // Waits for the scan's highlight to reach the target, then presses the switch.
    void SwitchTo(const std::function<bool(const CScanTarget&)>& wanted, const char* what) {
        for (std::int32_t k = 0; k < 6000; ++k) {
            const CScanTarget* current = m_title.Scanning()->Current();
            if (current != nullptr && wanted(*current)) {
                m_title.OnSwitchPress();
                RunFor(1000);
                return;
            }
            RunFor(20);
        }
        ADD_FAILURE() << "the highlight never reached " << what;
    }
    void SwitchTo(const CSpriteActor& actor, const char* what) {
        Rect16 r;
        actor.GetStageRect(&r);
        SwitchTo(
            [r](const CScanTarget& target) {
                const POINT p = target.GetPoint();
                return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
            },
            what);
    }
    // The strip's card that shows text.
    const CSpriteButton& CardShowing(const std::string& text) {
        const CNumberStrip& strip = g_controls->Strip();
        for (std::int16_t slot = 0; slot < strip.VisibleCount(); ++slot) {
            const std::int16_t k = static_cast<std::int16_t>(strip.FirstVisible() + slot);
            if (strip.Mode() == CNumberStrip::kDigitMode ? std::string(1, "0123456789"[k]) == text
                                                         : strip.CardText(k) == text) {
                return strip.Card(slot);
            }
        }
        ADD_FAILURE() << "no card shows " << text;
        return strip.Card(0);
    }
    // Hops on the line of span 10 with decimals, picked in the choice panel.
    void PickHops() {
        ClickOn(g_activity->ChooseButton());
        auto* panel = dynamic_cast<CChoicePanel*>(g_activity->Popup());
        ASSERT_NE(panel, nullptr);
        ClickOn(panel->ModeButton(2));
        ClickOn(panel->LineButton(2));
        ClickOn(panel->OkButton());
        RunFor(8000);
        ASSERT_EQ(g_activity->ModeIndex(), kHopsMode);
        ASSERT_EQ(g_numberLine->ScaleIndex(), 1);
    }
    // What the hops did: the hop sounds started before the piece stood on the answer, the
    // frames that showed arc pixels, and the values the piece stood on.
    struct HopsSeen {
        std::int32_t hopSounds{0};
        std::int32_t arcFrames{0};
        bool reached{false};
    };
    // Answers (start), then runs the program for ms, watching the current piece hop to answer.
    HopsSeen WatchHops(const std::function<void()>& start, const CFraction& answer,
                       std::uint32_t ms) {
        HopsSeen seen;
        const std::size_t framesBefore = m_platform->frames().size();
        ClearStartedSounds();
        std::size_t soundsAtLanding = 0;
        m_platform->setLookHook([&] {
            if (!seen.reached && g_currentPiece != nullptr &&
                g_currentPiece->GetValue() == answer) {
                seen.reached = true;
                soundsAtLanding = StartedSounds().size();
            }
        });
        start();
        RunFor(ms);
        m_platform->setLookHook(nullptr);
        for (std::size_t k = 0; k < soundsAtLanding; ++k) {
            seen.hopSounds += StartedSounds()[k].id == 2041 ? 1 : 0;
        }
        const auto& frames = m_platform->frames();
        for (std::size_t k = framesBefore; k < frames.size(); ++k) {
            const auto& pixels = frames[k].pixels;
            seen.arcFrames += std::count(pixels.begin(), pixels.end(), 40) > 0 ? 1 : 0;
        }
        return seen;
    }
};

TEST_F(NumberLinePlayTest, TheLineIsDrawnWithItsTicksAndLabels) {
    EnterNumberLine();
    KeepFrame("number_line");
    const auto& frame = LastFrame();
    // The base line along the strip, in the line's ink.
    for (std::int32_t x = 38; x < 602; ++x) {
        ASSERT_EQ(frame.indexAt(x, 166), CNumberLine::kTickColour) << x;
    }
    // Free play's line: a span of 100 from 0 at the drawn line's left end, a tick every 25
    // pixels and a label every 50.
    EXPECT_EQ(g_numberLine->GetScale(), 100);
    EXPECT_EQ(g_numberLine->ValueToPosition(CFraction(0), 1).x, 70);
    EXPECT_EQ(frame.indexAt(70, 172), CNumberLine::kTickColour);
    EXPECT_EQ(frame.indexAt(95, 172), CNumberLine::kTickColour);
    EXPECT_NE(frame.indexAt(82, 172), CNumberLine::kTickColour);
    // Some label is drawn under the line.
    std::int32_t ink = 0;
    for (std::int32_t y = 183; y < 200; ++y) {
        for (std::int32_t x = 50; x < 90; ++x) {
            ink += frame.indexAt(x, y) != frame.indexAt(x, 240) ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 0);
}

TEST_F(NumberLinePlayTest, AHeldArrowScrollsFasterTheLongerItIsHeldAndStopsAllSound) {
    EnterNumberLine();
    const CFraction start = g_numberLine->LeftValue();
    PressAndRelease({610, 181}, 1000, 0);
    const CFraction afterOne = g_numberLine->LeftValue();
    PressAndRelease({610, 181}, 2000, 500);
    const CFraction afterTwo = g_numberLine->LeftValue();
    KeepFrame("number_line_scrolled");
    // Forward, and more in the second hold (twice as long, and faster).
    EXPECT_GT(afterOne, start);
    EXPECT_GT(afterTwo - afterOne, (afterOne - start) * CFraction(2));
    EXPECT_EQ(IsSoundPlaying(-1), 0);
    // Back to where it started, and no further than the left arrow allows.
    PressAndRelease({25, 181}, 6000, 500);
    EXPECT_LT(g_numberLine->LeftValue(), start);
}

// An arrow held at the line's end scrolls no further, and the frog says it can go no further
// that way (226 below the lower end, 225 above the upper).
TEST_F(NumberLinePlayTest, AnArrowHeldAtTheLinesEndMakesTheFrogSaySo) {
    EnterNumberLine();
    struct Case {
        const char* what;
        std::int32_t centre; // the line's end, at the middle of the stage
        platform::Point arrow;
        std::int32_t clip;
    };
    const Case cases[] = {
        {"the upper end", 9999, {610, 181}, 2225},
        {"the lower end", -9999, {25, 181}, 2226},
    };
    const CFraction halfStage = g_numberLine->ValuePerPixel() * CFraction(320);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_numberLine->SetLeftValue(CFraction(c.centre) - halfStage);
        RedrawNumberLine();
        RunFor(500);
        const CFraction before = g_numberLine->LeftValue();
        ClearStartedSounds();
        PressAndRelease(c.arrow, 1000, 4000);
        EXPECT_EQ(g_numberLine->LeftValue(), before);
        bool said = false;
        for (const auto& sound : StartedSounds()) {
            said = said || sound.id == c.clip;
        }
        EXPECT_TRUE(said);
    }
}

// A key or a click the screen takes is the child at work: the pieces' idle timers start
// again, so the frog neither fidgets nor prompts in the middle of it.
TEST_F(NumberLinePlayTest, KeysAndClicksRestartThePiecesIdleTimers) {
    EnterNumberLine();
    RunFor(10000);
    const std::pair<const char*, std::function<void()>> inputs[] = {
        {"a key", [this] { Type('5'); }},
        {"a click on a card of the strip", [this] { ClickOn(CardShowing("3")); }},
    };
    for (const auto& [what, input] : inputs) {
        SCOPED_TRACE(what);
        RunFor(1000);
        const std::uint32_t promptDue = g_pieces[0]->Timers().PromptAt();
        input();
        EXPECT_GT(g_pieces[0]->Timers().PromptAt(), promptDue);
    }
}

// The frog explains the screen once the module is entered: who it is, the hint of the arrows
// at the top, a greeting, and the introduction of the one-player game's problem (going to a
// number on the ladder's first level).
TEST_F(NumberLinePlayTest, TheFrogExplainsTheScreenOnEntry) {
    EnterNumberLine();
    std::vector<std::int32_t> said;
    for (const auto& sound : StartedSounds()) {
        if (sound.id > 2200 && sound.id < 2600) {
            said.push_back(sound.id);
        }
    }
    ASSERT_GE(said.size(), 5u);
    EXPECT_EQ(std::vector<std::int32_t>(said.begin(), said.begin() + 3),
              (std::vector<std::int32_t>{2201, 2202, 2203}));
    EXPECT_GE(said[3], 2508);
    EXPECT_LE(said[3], 2512);
    EXPECT_EQ(said[4], 2513);
    EXPECT_EQ(g_activity->HintArrowCount(), 0u);
}

// Free play's explanation: its introduction, then the hint at the choose button with an arrow
// blinking there, and the problem's introduction with what to do next; the arrow goes when
// the frog has spoken.
TEST_F(NumberLinePlayTest, FreePlayIsExplainedWithABlinkingArrow) {
    EnterNumberLine();
    ClearStartedSounds();
    std::size_t arrowsSeen = 0;
    m_platform->setLookHook(
        [&] { arrowsSeen = std::max(arrowsSeen, g_activity->HintArrowCount()); });
    g_activity->PlayFreePlayExplanation();
    m_platform->setLookHook(nullptr);
    std::vector<std::int32_t> said;
    for (const auto& sound : StartedSounds()) {
        if (sound.id > 2200 && sound.id < 2600) {
            said.push_back(sound.id);
        }
    }
    EXPECT_EQ(said, (std::vector<std::int32_t>{2566, 2567, 2513, 2215}));
    EXPECT_EQ(arrowsSeen, 1u);
    EXPECT_EQ(g_activity->HintArrowCount(), 0u);
}

// Switch scanning steps through the screen in a fixed order: the current piece's portrait
// first (the other piece's is no target), then the scroll arrows (the free-play button, pressed
// in free play, is none), and the back button after the entry panel.
TEST_F(NumberLinePlayTest, TheScanOrderStartsWithTheCurrentPiecesPortrait) {
    EnterNumberLine();
    const CScanList& scan = *m_title.Scanning();
    const auto centre = [](const CSpriteActor& actor) {
        Rect16 r;
        actor.GetStageRect(&r);
        return Point16(static_cast<std::int16_t>((r.left + r.right) / 2),
                       static_cast<std::int16_t>((r.top + r.bottom) / 2));
    };
    const std::vector<Point16> expected = {
        centre(g_currentPiece->Portrait()),
        centre(g_activity->ScrollLeftButton()),
        centre(g_activity->ScrollRightButton()),
    };
    for (std::size_t slot = 0; slot < expected.size(); ++slot) {
        const CScanTarget* target = scan.GetAt(static_cast<std::int32_t>(slot));
        ASSERT_NE(target, nullptr) << slot;
        EXPECT_EQ(target->GetPoint().x, expected[slot].x) << slot;
        EXPECT_EQ(target->GetPoint().y, expected[slot].y) << slot;
    }
    bool backFound = false;
    for (std::int32_t slot = static_cast<std::int32_t>(expected.size()); slot < 100; ++slot) {
        const CScanTarget* target = scan.GetAt(slot);
        if (target != nullptr && target->GetPoint().x == centre(g_activity->BackButton()).x &&
            target->GetPoint().y == centre(g_activity->BackButton()).y) {
            backFound = true;
        }
    }
    EXPECT_TRUE(backFound);
}

// Hops picked in the choice panel, then 3 hops of 2 typed: the frog hops three times along
// drawn arcs, stands on 6, and goes back to 0.
TEST_F(NumberLinePlayTest, ThreeHopsOfTwoPickedInTheChoicePanel) {
    EnterNumberLine();
    PickHops();
    EXPECT_EQ(g_entryPanel->FocusedRow(), 0) << "the count comes first";
    Type('3');
    Type(platform::VK_TAB);
    Type('2');
    const HopsSeen seen =
        WatchHops([this] { m_platform->pressKey(platform::VK_RETURN); }, CFraction(6), 20000);
    KeepFrame("three_hops_of_two");
    EXPECT_TRUE(seen.reached);
    EXPECT_EQ(seen.hopSounds, 3);
    EXPECT_GT(seen.arcFrames, 0);
    EXPECT_EQ(g_pieces[0]->GetValue(), CFraction(0));
}

// The same road by switch presses only: the choose button, hops, the line, OK; the card 3
// for the count, the length's field, its card 2, and the go button.
TEST_F(NumberLinePlayTest, ThreeHopsOfTwoBySwitchPressesOnly) {
    EnterNumberLineScanning();
    SwitchTo(g_activity->ChooseButton(), "the choose button");
    auto* panel = dynamic_cast<CChoicePanel*>(g_activity->Popup());
    ASSERT_NE(panel, nullptr);
    SwitchTo(panel->ModeButton(2), "the hops button");
    SwitchTo(panel->LineButton(2), "the line of span 10");
    SwitchTo(panel->OkButton(), "OK");
    RunFor(8000);
    ASSERT_EQ(g_activity->Popup(), nullptr);
    ASSERT_EQ(g_activity->ModeIndex(), kHopsMode);
    SwitchTo(CardShowing("3"), "the card 3");
    const std::int16_t lengthSpot = g_entryPanel->Field(1, kWholeField).SpotId();
    SwitchTo(
        [lengthSpot](const CScanTarget& target) {
            const auto* spot = dynamic_cast<const CScanSpotTarget*>(&target);
            return spot != nullptr && spot->m_spotId % 1000 == lengthSpot % 1000;
        },
        "the length's field");
    ASSERT_EQ(g_entryPanel->FocusedRow(), 1);
    SwitchTo(CardShowing("2"), "the card 2");
    EXPECT_EQ(g_entryPanel->ReadValue(0), CFraction(3));
    EXPECT_EQ(g_entryPanel->ReadValue(1), CFraction(2));
    const HopsSeen seen = WatchHops([this] { SwitchTo(g_controls->GoButton(), "the go button"); },
                                    CFraction(6), 20000);
    EXPECT_TRUE(seen.reached);
    EXPECT_EQ(seen.hopSounds, 3);
    EXPECT_EQ(g_pieces[0]->GetValue(), CFraction(0));
}

// Free play: the frog carries targets; landing where none lies it drops one there, with a
// spoken reaction, and landing on it again (after a drop at 4) picks it up with another.
TEST_F(NumberLinePlayTest, LandingOnNothingInFreePlayDropsACarriedTarget) {
    EnterNumberLine();
    CPlayerPiece& frog = *g_pieces[0];
    const std::int16_t carried = frog.GetTargetCount();
    ASSERT_GT(carried, 0);
    ASSERT_EQ(g_targetPool->TargetCount(), 0);
    for (const bool dropping : {true, false}) {
        SCOPED_TRACE(dropping ? "landing on nothing" : "landing on the dropped target");
        if (!dropping) {
            Type('4');
            Type(platform::VK_RETURN);
            RunFor(8000);
        }
        ClearStartedSounds();
        Type('7');
        Type(platform::VK_RETURN);
        RunFor(8000);
        ASSERT_EQ(frog.GetValue(), CFraction(7));
        CTargetMarker* there = nullptr;
        EXPECT_EQ(g_targetPool->FindTargetAt(CFraction(7), &there), dropping ? 1 : 0);
        EXPECT_EQ(frog.GetTargetCount(), carried - 1);
        bool spoke = false;
        for (const auto& sound : StartedSounds()) {
            const std::int32_t clip = sound.id - 2000;
            const bool collected = (clip >= 518 && clip <= 528) || clip == 230 || clip == 231 ||
                                   clip == 235 || clip == 236;
            spoke = spoke || (dropping ? clip >= 568 && clip <= 577 : collected);
        }
        EXPECT_TRUE(spoke);
    }
}

// In a one-player game player 0's score shows in a window of the backdrop at the top of the
// screen, its cover open: a light plate with a gold coin left of the score's text, where the sky
// shows without it.
TEST_F(NumberLinePlayTest, TheScoreShowsInAWindowOfTheBackdrop) {
    EnterNumberLine();
    ClickOn(g_activity->GameButton());
    RunFor(4000);
    ASSERT_EQ(CurrentGameMode(), kOnePlayer);
    const numberline_test::PlayScreen screen = LastFrame();
    KeepFrame("score_backdrop");
    const platform::Rgb coin = screen.colourAt(119, 20);
    EXPECT_EQ(std::vector<int>({coin.red, coin.green, coin.blue}),
              std::vector<int>({251, 224, 138}));
    const platform::Rgb plate = screen.colourAt(236, 30);
    EXPECT_EQ(std::vector<int>({plate.red, plate.green, plate.blue}),
              std::vector<int>({252, 248, 236}));
}

// Rounding on the line of span 1: 0.35 is no tenth, so the frog stays and says how to round it.
// Every scale has its spoken hint, in both pieces' voices.
TEST_F(NumberLinePlayTest, ARoundingAnswerThatIsNoTenthOfTheScaleIsRefusedWithASpokenHint) {
    EnterNumberLine();
    g_activity->StartOnePlayer();
    g_activity->Ladder().SetLevel(23, 2);
    ASSERT_TRUE(g_activity->ShowProblem(-1, -1));
    RunFor(4000);
    ASSERT_EQ(g_activity->ModeIndex(), kRoundMode);
    ASSERT_EQ(g_numberLine->GetScale(), 1);
    const CFraction start = g_pieces[0]->GetValue();
    ClearStartedSounds();
    for (const std::uint32_t key :
         {std::uint32_t{'0'}, std::uint32_t{platform::VK_OEM_PERIOD}, std::uint32_t{'3'},
          std::uint32_t{'5'}, std::uint32_t{platform::VK_RETURN}}) {
        Type(key);
    }
    RunFor(4000);
    EXPECT_EQ(g_entryPanel->ReadValue(1), CFraction(35, 100));
    EXPECT_EQ(g_pieces[0]->GetValue(), start);
    const auto started = [this](std::int32_t clip) {
        return std::any_of(StartedSounds().begin(), StartedSounds().end(),
                           [clip](const auto& sound) { return sound.id == 2000 + clip; });
    };
    EXPECT_TRUE(started(596));
    const std::int32_t hints[2][4] = {{596, 598, 592, 594}, {746, 748, 742, 744}};
    for (std::int16_t player = 0; player < 2; ++player) {
        for (std::int16_t kind = 0; kind < 4; ++kind) {
            ClearStartedSounds();
            g_pieces[player]->SayRoundingFeedback(kind);
            EXPECT_TRUE(started(hints[player][kind])) << "player " << player << " kind " << kind;
        }
    }
}

// With the shipped fonts every field of the entry panel shows its longest number on one line.
TEST_F(NumberLinePlayTest, EveryEntryFieldKeepsItsLongestNumberOnOneLine) {
    EnterNumberLine();
    struct Case {
        std::int16_t kind;
        std::int16_t field;
        const char* text;
    };
    const Case cases[] = {
        {kWholeRow, kWholeField, "-9999"},       {kWholeRow, kWholeField, "8888"},
        {kDecimalRow, kWholeField, "-8888"},     {kDecimalRow, kDigitsField, "10"},
        {kDecimalRow, kDigitsField, "88"},       {kFractionRow, kNumeratorField, "88"},
        {kFractionRow, kDenominatorField, "88"},
    };
    for (std::int16_t row = 0; row < CNumberEntryPanel::kRows; ++row) {
        for (const Case& c : cases) {
            g_entryPanel->SetRowKind(row, 0, c.kind);
            g_entryPanel->OpenRow(row);
            g_entryPanel->Field(row, c.field).SetText(c.text);
            EXPECT_EQ(g_entryPanel->Field(row, c.field).Box().LineCount(), 1)
                << "row " << row << " field " << c.field << " \"" << c.text << "\"";
        }
    }
}

// The one-player game by switch presses only: the choose button is no target in it; each round
// the cards of a target's number and the go button; after the last round the score panel's OK,
// and the next problem is dealt.
TEST_F(NumberLinePlayTest, TheOnePlayerGameBySwitchPressesOnly) {
    EnterScanning();
    ASSERT_EQ(CurrentGameMode(), kOnePlayer);
    const CScanList& scan = *m_title.Scanning();
    Rect16 choose;
    g_activity->ChooseButton().GetStageRect(&choose);
    for (std::int32_t slot = 0; slot < 100; ++slot) {
        const CScanTarget* target = scan.GetAt(slot);
        if (target != nullptr) {
            const POINT p = target->GetPoint();
            EXPECT_FALSE(p.x >= choose.left && p.x < choose.right && p.y >= choose.top &&
                         p.y < choose.bottom)
                << "slot " << slot;
        }
    }
    std::int32_t rounds = 0;
    while (g_activity->Popup() == nullptr && rounds < 10) {
        // A target's number the cards can give (no minus), else a number where none lies.
        std::int32_t value = -1;
        for (const CTargetMarker* target : g_targetPool->Targets()) {
            std::int32_t numerator = 0;
            std::int32_t denominator = 1;
            target->GetValue().GetImproperParts(numerator, denominator);
            if (numerator >= 0 && value < 0) {
                value = numerator / denominator;
            }
        }
        for (std::int32_t v = 0; value < 0; ++v) {
            CTargetMarker* there = nullptr;
            if (g_targetPool->FindTargetAt(CFraction(v), &there) == 0) {
                value = v;
            }
        }
        for (const char digit : std::to_string(value)) {
            SwitchTo(CardShowing(std::string(1, digit)), "a digit's card");
        }
        SwitchTo(g_controls->GoButton(), "the go button");
        RunFor(15000);
        ++rounds;
    }
    EXPECT_GT(g_scoreboard->Score(0), 0);
    auto* panel = dynamic_cast<CScorePanel*>(g_activity->Popup());
    ASSERT_NE(panel, nullptr);
    SwitchTo(panel->OkButton(), "the score panel's OK");
    RunFor(15000);
    EXPECT_EQ(g_activity->Popup(), nullptr);
    EXPECT_EQ(g_scoreboard->RoundsUsed(0), 0) << "a new game";
}

// The back button leads to the hub, the frog saying goodbye on the way.
TEST_F(NumberLinePlayTest, TheBackButtonLeadsToTheHub) {
    EnterNumberLine();
    ClearStartedSounds();
    PressAndRelease({40, 454}, 100, 3000);
    EXPECT_EQ(m_title.CurrentModule(), 1);
    EXPECT_EQ(g_numberLine, nullptr);
    std::int32_t goodbyes = 0;
    for (const auto& sound : StartedSounds()) {
        goodbyes += sound.id >= 2562 && sound.id <= 2564 ? 1 : 0;
    }
    EXPECT_EQ(goodbyes, 1);
}

} // namespace
