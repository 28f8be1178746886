// The answering desk: the pad each problem type gets, the spoken answer of a division, the
// regroup steps the long-multiplication pad's notices show and the praise; then, on a started
// engine, the host's speech and scenes, and keys and clicks reaching the pad.
#include "activities/tradestore/keypad_entry.h"

#include "activities/tradestore/keypad_panel.h"
#include "activities/tradestore/long_multiplication_pad.h"
#include "activities/tradestore/multiplication_pad.h"
#include "activities/tradestore/problem_generator.h"
#include "activities/tradestore/work_pad.h"
#include "engine/wait_ticks.h"
#include "kit/anim_waits.h"
#include "kit/hotspot_order.h"
#include "kit/stage_kit_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Phrases = std::vector<std::int16_t>;

// The table fixes the shape of a spoken answer: 376 opens it, the quotient follows, and a
// remainder of 0 closes it with 200 alone, while any other remainder is put between 377 and 378.
// So 47 remainder 3 becomes 376, 240, 207, 377, 203, 378. A quotient of 0 is still spoken, as 200,
// and does not leave a gap.
TEST(SpokenAnswer, SaysTheQuotientInWordsThenTheRemainder) {
    const struct {
        std::int32_t quotient;
        std::int32_t remainder;
        Phrases phrases;
    } cases[] = {
        {7, 0, {376, 207, 200}},
        {47, 3, {376, 240, 207, 377, 203, 378}},
        {100, 0, {376, 291, 200}},
        {134, 0, {376, 291, 230, 204, 200}},
        {33, 0, {376, 233, 200}},          // the last number said whole
        {34, 0, {376, 230, 204, 200}},
        {40, 0, {376, 240, 200}},           // no ones phrase after whole tens
        {120, 0, {376, 291, 220, 200}},     // twenty after a hundred is one phrase
        {205, 0, {376, 292, 205, 200}},
        {0, 5, {376, 200, 377, 205, 378}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpokenAnswer(c.quotient, c.remainder), c.phrases)
            << c.quotient << " r " << c.remainder;
    }
}

// Each row is asked for with the values 7 and 8. Type 2 is the odd one: its pad takes them the
// other way round, as 8 and 7, and stands at its own place. Types 0 and 6 lie just outside the
// range 1 to 5 and must give no pad, with position and values all zero.
TEST(PadPlanFor, EachTypeGetsItsPadPlaceAndValues) {
    const struct {
        std::int16_t type;
        TradePadKind kind;
        Point16 position;
        std::array<std::int32_t, 3> setup;
    } cases[] = {
        {1, TradePadKind::kMultiplication, {69, 142}, {7, 8, 0}},
        {2, TradePadKind::kLongMultiplication, {40, 150}, {8, 7, 0}},
        {3, TradePadKind::kDivision, {69, 142}, {7, 8, 0}},
        {4, TradePadKind::kDecimalDivision, {69, 142}, {7, 8, 0}},
        {5, TradePadKind::kLongDivision, {69, 142}, {7, 8, 0}},
        {0, TradePadKind::kNone, {0, 0}, {0, 0, 0}},
        {6, TradePadKind::kNone, {0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const TradePadPlan plan = PadPlanFor(c.type, 7, 8);
        EXPECT_EQ(plan.kind, c.kind) << c.type;
        EXPECT_EQ(plan.position, c.position) << c.type;
        EXPECT_EQ(plan.setup, c.setup) << c.type;
    }
}

// The arguments are the notice code, the pad's step, the highest step already shown, the number of
// lines and whether the multiplier's ones digit is 0. Code 8 shows the step just reached, and code
// 2 shows what is still missing at the end. With ones 0, finishing at step 0 gives 5 and 6, but
// finishing at step 2 gives only 6, because 5 was shown on the way.
TEST(NoticeRegroupSteps, FollowTheLongMultiplicationPad) {
    const struct {
        const char* name;
        std::int16_t code;
        std::int16_t step;
        std::int16_t seen;
        std::int16_t stepCount;
        bool onesZero;
        Phrases steps;
    } cases[] = {
        {"a step already seen shows nothing", 8, 2, 2, 1, false, {}},
        {"step 1", 8, 1, 0, 1, false, {1}},
        {"step 2", 8, 2, 1, 1, false, {2}},
        {"step 2 with ones 0", 8, 2, 1, 1, true, {5}},
        {"step 3", 8, 3, 2, 1, false, {3}},
        {"step 4", 8, 4, 3, 1, false, {4}},
        {"an unknown step", 8, 5, 4, 1, false, {}},
        {"done after step 1", 2, 1, 1, 1, true, {2}},
        {"done, ones not 0", 2, 2, 2, 1, false, {5}},
        {"done, ones 0, early", 2, 0, 0, 1, true, {5, 6}},
        {"done, ones 0, step 2", 2, 2, 2, 1, true, {6}},
        {"done, ones 0, step 3", 2, 3, 3, 1, true, {4}},
        {"done, several lines, step 3", 2, 3, 3, 2, false, {4}},
        {"done, several lines", 2, 4, 4, 2, false, {7}},
        {"another code", 5, 1, 0, 1, false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoticeRegroupSteps(c.code, c.step, c.seen, c.stepCount, c.onesZero), c.steps)
            << c.name;
    }
}

// The second argument is the chance and 50 is the first value that switches to the shared phrases.
// For the plain kind, 49 with pick 9 gives 400 + 9 = 409, and 99 with pick 9 gives 389 + 9 = 398.
// The checks at 49 and 50 guard that border.
TEST(PraisePhrase, HalfTheTimeTheKindsOwnElseTheSharedOnes) {
    EXPECT_EQ(PraisePhrase(false, 0, 0), 400);
    EXPECT_EQ(PraisePhrase(false, 49, 9), 409);
    EXPECT_EQ(PraisePhrase(true, 49, 12), 423);
    EXPECT_EQ(PraisePhrase(true, 50, 0), 389);
    EXPECT_EQ(PraisePhrase(false, 99, 9), 398);
}

// ---- The desk on a started engine ----

// What the desk asked of the activity.
class RecordingHost : public KeypadEntryHost {
public:
    std::int16_t InputMode() const override { return mode; }
    void RequestNextProblem() override { ++nextRequests; }
    void Regroup(std::int16_t step) override { regroups.push_back(step); }
    void Demonstrate() override { ++demonstrations; }
    void ClearScene() override { ++clears; }

    // Starts as keypad input so that clicks on keys are accepted. A test that wants them refused
    // sets the scene mode before pressing.
    std::int16_t mode{kEntryKeypadInput};
    int nextRequests{0};
    Phrases regroups;
    int demonstrations{0};
    int clears{0};
};

// A pad of one answer cell expecting 5, whose check answers what the test sets, and whose step
// the test moves on.
class ScriptedPad : public CWorkPad {
public:
    // The grid is a single cell, placed where a type 1 pad stands. The desk's keypad is handed on
    // to the base class, so the pad holds a pointer to it and must not be used after the keypad is
    // gone.
    explicit ScriptedPad(CHotspotPanel* keys)
        : CWorkPad(kPadLargeGlyphs, kPadLargeGlyphWidth, kPadSmallGlyphs, kPadSmallGlyphWidth,
                   kPadLargeBox, kPadLargeBoxWidth, kPadLargeBoxInset, kPadSmallBox,
                   kPadSmallBoxWidth, kPadRule, keys) {
        CreateGrid(69, 142, 1, 1);
    }

    // The reply does not depend on what was typed. Only a nonzero reply raises the base class's
    // count of checks, and that count is what the desk later reports as the problem's status: one
    // reply of 3 followed by a 0 gives status 1.
    std::int16_t CheckAnswer() override {
        if (checkReply != 0) {
            ++m_checkCount;
        }
        return checkReply;
    }
    void OnStep() override {}
    // Keeps the three values as the desk passed them, so a test can see whether the factors were
    // swapped. The cell has to be in the order before the first one is selected, otherwise there
    // is nothing to select and typed digits have nowhere to go.
    void SetProblem(std::int32_t a, std::int32_t b, std::int16_t flag) override {
        Reset();
        setUp = {a, b, flag};
        SetCellFlagsAndExpected(0, 0, kCellAnswer, 5);
        AppendToOrder(0, 0);
        SelectFirstInOrder();
    }
    // Writes the base class's step counters directly, so a test can put the pad at any step
    // without typing its way there. Call it before the check or notice that is to see the step.
    void SetSteps(std::int16_t current, std::int16_t count) {
        m_currentStep = current;
        m_stepCount = count;
    }
    // Gives the digit in the cell, or -1 while the cell is empty.
    std::int16_t Entered() const { return Cell(0, 0)->entered; }

    // Until a test sets it, a check is answered with a nonzero value, so no problem is finished by
    // accident.
    std::int16_t checkReply{-1};
    // Values that no test expects, so a pad the desk made but did not set up cannot pass for one
    // given its factors.
    std::array<std::int32_t, 3> setUp{-1, -1, -1};
};

// The desk with scripted pads, keeping the plans it was asked for.
class ScriptedDesk : public CKeypadEntry {
public:
    using CKeypadEntry::CKeypadEntry;

    // The cast holds because NewPad below makes no other kind of pad. It gives null when the desk
    // has no pad, so ask for it again after each MakePad and do not keep an older pointer.
    ScriptedPad* Scripted() const { return static_cast<ScriptedPad*>(Pad()); }
    std::vector<TradePadKind> plans;

protected:
    // Swaps only the pad itself. Choosing the plan, handing over the factors and reacting to
    // replies remain the desk's own code, which is what these tests exercise. The desk owns the
    // returned pad.
    std::unique_ptr<CWorkPad> NewPad(const TradePadPlan& plan) override {
        plans.push_back(plan.kind);
        return std::make_unique<ScriptedPad>(Keypad());
    }
};

// Script items: records of an operation and a value, ended by -1.
std::vector<std::uint8_t> Script(std::initializer_list<std::pair<std::int16_t, std::int32_t>> ops) {
    std::vector<std::uint8_t> bytes;
    // Writes one record of six bytes, low byte first: two for the operation and four for the
    // value. The pair 1, 40 becomes 01 00 28 00 00 00. The casts to unsigned make the shifts well
    // defined for negative numbers, so -1 is written as FF FF.
    auto put = [&bytes](std::int16_t op, std::int32_t value) {
        const auto u16 = static_cast<std::uint16_t>(op);
        const auto u32 = static_cast<std::uint32_t>(value);
        bytes.push_back(static_cast<std::uint8_t>(u16 & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(u16 >> 8));
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<std::uint8_t>((u32 >> shift) & 0xFF));
        }
    };
    for (const auto& [op, value] : ops) {
        put(op, value);
    }
    put(-1, 0);
    return bytes;
}

// Differs from the pictures that scenes end on when cut short, so the picture left on an animation
// tells whether its script ran or was skipped.
constexpr std::int16_t kScenePicture = 40;
// Also the measure the tests use: a scene that took fewer ticks was cut short, and one that took
// at least this many played through.
constexpr std::int32_t kSceneTicks = 120;
// Every scene's scripts: a picture held two seconds.
const std::int16_t kSceneScripts[] = {200, 201, 202, 215, 216, 218, 219, 220, 221, 227, 228,
                                      229, 230, 231, 232, 233, 234, 235, 236, 251, 252};

// Phrases of the tests and the sample value each one's sound is made of.
const std::pair<std::int16_t, std::uint8_t> kPhraseSamples[] = {
    {300, 11}, {301, 12}, {302, 13}, {303, 14}, {762, 15}, {350, 16}, {920, 17}};

// Items are stored 1000 above the number the desk asks for, so picture 40 is item 1040. A new test
// that needs another picture, script or phrase has to add it here.
std::vector<enginetest::FixtureItem> DeskItems() {
    std::vector<enginetest::FixtureItem> items = {
        enginetest::SolidPicture(1000 + kKeypadPicture, 230, 110, 30),
        enginetest::SolidPicture(1000 + kKeypadPressedPicture, 230, 110, 31),
        enginetest::SolidPicture(1000 + kScenePicture, 20, 20, 32),
    };
    // The pictures that scenes jump to when a click ends them early.
    for (const std::int16_t id : {98, 221, 227, 228, 233, 242, 246}) {
        items.push_back(enginetest::SolidPicture(static_cast<std::uint16_t>(1000 + id), 20, 20, 33));
    }
    // All scenes share one script: operation 1 shows the picture and operation 3 holds it for the
    // scene's ticks.
    for (const std::int16_t id : kSceneScripts) {
        items.push_back({"ANI", static_cast<std::uint16_t>(1000 + id),
                         Script({{1, kScenePicture}, {3, kSceneTicks}, {0, 0}})});
    }
    // Each sound consists of one repeated sample value, which is how Heard tells the phrases
    // apart. The values must therefore differ from one another and from 0, which Heard starts
    // from.
    for (const auto& [phrase, sample] : kPhraseSamples) {
        items.push_back(enginetest::SolidSound(static_cast<std::uint16_t>(1000 + phrase), 600, sample));
    }
    return items;
}

class KeypadEntryTest : public kit_test::StageKitTest {
protected:
    KeypadEntryTest() : StageKitTest(DeskItems()) {}

    // A press at a game point, queued and seen by the engine as its last click.
    void Press(std::int32_t x, std::int32_t y) {
        m_platform->mouseDown(m_window, platform::Point{x, y});
        m_platform->mouseUp(m_window, platform::Point{x, y});
        // The queued press is what waits and PeekMouseClick find. Click is given no point, so the
        // engine also has to be told where the press was for the desk to work out which key it
        // hit.
        m_engine->OnMouseDown(platform::Point{x, y});
    }
    // A press on a keypad key, answered by the desk.
    std::int16_t PressKey(std::int16_t key) {
        const HotRegion* region = nullptr;
        for (const HotRegion& r : m_desk.Keypad()->Regions()) {
            if (r.id == key) {
                region = &r;
            }
        }
        EXPECT_NE(region, nullptr);
        // Key regions are measured from the keypad's corner, so its position is added to reach a
        // point on the stage. The middle of the key is used to stay away from its edges.
        const Point16 at = m_desk.Keypad()->Position();
        Press(at.x + (region->left + region->right) / 2, at.y + (region->top + region->bottom) / 2);
        return m_desk.Click(m_desk.Keypad()->PanelAnim(), kKeypadPicture);
    }
    // The phrases heard since the last call, in order.
    Phrases Heard() {
        // Speech may still be running when a test asks, so this waits until no channel plays.
        // Reading sooner would miss the last phrases.
        while (IsSoundPlaying(-1) != 0) {
            WaitTicks(1);
        }
        // The devices hand over the last samples a little later.
        WaitTicks(10);
        Phrases heard;
        // Runs of one value count as a single phrase: 0 0 11 11 0 12 12 is heard as 300, 301.
        // Starting from 0 skips leading silence. A phrase said twice is counted twice only if
        // another value lies between the two.
        std::uint8_t previous = 0;
        for (const std::uint8_t s : m_platform.backend().audio().played()) {
            if (s == previous) {
                continue;
            }
            previous = s;
            // Values that belong to no phrase, such as silence, match nothing here and add
            // nothing.
            for (const auto& [phrase, sample] : kPhraseSamples) {
                if (sample == s) {
                    heard.push_back(phrase);
                }
            }
        }
        // Empties the record so that the next call returns only what is said from now on.
        m_platform.backend().audio().clearPlayed();
        return heard;
    }
    // The praise is picked by chance, so tests can only check its range: 389 to 398 for the shared
    // phrases, 400 to 409 for those of the one-line pad. 399 belongs to neither, and the
    // long-multiplication pad's own phrases are not accepted.
    static bool IsPraise(std::int16_t phrase) {
        return (phrase >= 389 && phrase <= 398) || (phrase >= 400 && phrase <= 409);
    }

    // The desk is built from the order and the host, so both are declared before it and destroyed
    // after it. Keep this sequence.
    CHotSpotOrder m_order;
    RecordingHost m_host;
    ScriptedDesk m_desk{m_order, m_host};
};

TEST_F(KeypadEntryTest, SaysEachPhraseAndAClickOnTheHostSaysThemAgain) {
    const Phrases list{300, 301, 302};
    m_desk.Say(list, true);
    EXPECT_EQ(Heard(), list);
    EXPECT_EQ(AnimGetImage(m_desk.MouthAnim()), 2) << "the mouth closes";

    // The click returns 1 because it was handled. The list holds no 762, so it is repeated by
    // voice and no demonstration is asked for.
    EXPECT_EQ(m_desk.Click(m_desk.HostAnim(), 2), 1);
    EXPECT_EQ(Heard(), list);
    EXPECT_EQ(m_host.demonstrations, 0);

    // The 300 behind the 0 must be neither spoken nor remembered. The empty list that follows must
    // leave 303 as the last thing said, so a click on the host still has something to repeat.
    const Phrases closed{303, 0, 300};
    m_desk.Say(closed, true);
    EXPECT_EQ(Heard(), Phrases{303}) << "a list ends at its 0";
    m_desk.Say({}, true);
    EXPECT_EQ(m_desk.LastSaid(), Phrases{303}) << "an empty list says nothing and is not kept";
}

// Checks what is remembered and not only what is heard: all 24 phrases have to come back in order,
// with nothing dropped from the end.
TEST_F(KeypadEntryTest, AListLongerThanTheOldMemoryIsRepeatedWhole) {
    Phrases list;
    for (int i = 0; i < 24; ++i) {
        list.push_back(static_cast<std::int16_t>(i % 2 == 0 ? 300 : 301));
    }
    m_desk.Say(list, false);
    (void)Heard();
    EXPECT_EQ(m_desk.LastSaid(), list);
}

// The list with 762 is recognised as the demonstration. The click then asks the activity to show
// it again and the desk itself says nothing, which is why nothing is heard.
TEST_F(KeypadEntryTest, AClickOnTheHostAfterTheDemonstrationShowsItAgain) {
    const Phrases demonstration{762, 300};
    m_desk.Say(demonstration, false);
    (void)Heard();
    EXPECT_EQ(m_desk.Click(m_desk.HostAnim(), 2), 1);
    EXPECT_EQ(m_host.demonstrations, 1);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(KeypadEntryTest, AClickCutsTheSpeechShortAfterThatPhrase) {
    const Phrases list{300, 301, 302};
    // A press while the first phrase plays.
    const std::uint32_t start = GetTicks();
    bool pressed = false;
    // The hook runs while Say is waiting, which is the only way to press in the middle of it. The
    // short delay lets the first phrase begin, and the flag keeps it to a single press.
    m_platform->setLookHook([&] {
        if (!pressed && GetTicks() - start > 1) {
            pressed = true;
            m_platform->mouseDown(m_window, platform::Point{600, 10});
            m_platform->mouseUp(m_window, platform::Point{600, 10});
        }
    });
    m_desk.Say(list, true);
    // The hook refers to local variables of this test, so it has to be removed before they go out
    // of scope.
    m_platform->setLookHook(nullptr);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(Heard(), Phrases{300});
    // Speech uses up the click that stops it. Scenes do the opposite and leave it waiting, as the
    // next test checks.
    EXPECT_EQ(PeekMouseClick(0), 0) << "the click that cut it short is taken away";
}

TEST_F(KeypadEntryTest, AWaitingClickEndsEachSceneInItsLastPictures) {
    struct Case {
        const char* name;
        // Scene and animation are given as member pointers, so one loop can run each scene and
        // then look at the animation it should have changed. ChangeIn and ChangeOut appear twice
        // because each moves two animations.
        void (CKeypadEntry::*scene)();
        CZebAnim* (CKeypadEntry::*anim)() const;
        std::int16_t picture;
        std::optional<Point16> place;
        bool keypadShown;
    };
    // The rows run in order on one desk, so the keypad's state carries over: opened, hidden, shown
    // again, and left shown by the scenes after that. Moving a row can change what the later ones
    // should expect. A row without a place leaves the position unchecked.
    const Case cases[] = {
        {"open the keypad", &CKeypadEntry::OpenKeypad, &CKeypadEntry::StandAnim, 228, Point16(3, 2), true},
        {"hide the keypad", &CKeypadEntry::HideKeypad, &CKeypadEntry::StandAnim, 227, Point16(-3, 2), false},
        {"show the keypad", &CKeypadEntry::ShowKeypad, &CKeypadEntry::StandAnim, 228, Point16(3, 2), true},
        {"the host comes", &CKeypadEntry::ChangeIn, &CKeypadEntry::HostAnim, 246, Point16(4, 2), true},
        {"the picture comes", &CKeypadEntry::ChangeIn, &CKeypadEntry::ForegroundAnim, 2, Point16(217, 177), true},
        {"the host goes", &CKeypadEntry::ChangeOut, &CKeypadEntry::HostAnim, 242, std::nullopt, true},
        {"the picture goes", &CKeypadEntry::ChangeOut, &CKeypadEntry::ForegroundAnim, 98, Point16(217, 177), true},
        {"the host idles", &CKeypadEntry::PlayIdle, &CKeypadEntry::HostAnim, 246, std::nullopt, true},
    };
    for (const Case& c : cases) {
        // The click is already waiting when the scene starts, so the scene should go straight to
        // its end state.
        Press(600, 10);
        const std::uint32_t start = GetTicks();
        (m_desk.*c.scene)();
        EXPECT_LT(GetTicks() - start, static_cast<std::uint32_t>(kSceneTicks)) << c.name;
        EXPECT_NE(PeekMouseClick(0), 0) << c.name << ": the click is left for its handler";
        // The scene left the click in the queue. Removing it keeps it out of the next row, which
        // brings its own.
        FlushInput(0xFFFF);
        WaitTicks(5);
        CZebAnim* anim = (m_desk.*c.anim)();
        EXPECT_EQ(AnimGetImage(anim), c.picture) << c.name;
        if (c.place) {
            EXPECT_EQ(AnimGetX(anim), c.place->x) << c.name;
            EXPECT_EQ(AnimGetY(anim), c.place->y) << c.name;
        }
        EXPECT_EQ(m_desk.Keypad()->IsShown() != 0, c.keypadShown) << c.name;
    }
}

TEST_F(KeypadEntryTest, AScenePlaysToItsEndWithoutAClick) {
    const std::uint32_t start = GetTicks();
    m_desk.OpenKeypad();
    EXPECT_GE(GetTicks() - start, static_cast<std::uint32_t>(kSceneTicks));
    EXPECT_EQ(AnimGetImage(m_desk.StandAnim()), kScenePicture) << "the script's own last picture";
    EXPECT_EQ(m_desk.Keypad()->IsShown(), 1);
    // Twelve keys are entered in the order while the keypad is up. Hiding it has to take all of
    // them out again, or the scan would still stop on keys that cannot be seen.
    EXPECT_EQ(m_order.Entries().size(), 12u) << "the keys are scanned while shown";
    m_desk.HideKeypad();
    EXPECT_TRUE(m_order.Entries().empty());
}

TEST_F(KeypadEntryTest, TheOpeningCutShortLeavesTheStandOpen) {
    const std::uint32_t start = GetTicks();
    m_desk.PlayOpening();
    // Ten ticks are well short of the 120 the script would hold its picture, so the opening is
    // still under way when it is skipped. The limit at the end shows that WaitAllAnims found no
    // script left to wait for.
    WaitTicks(10);
    m_desk.SkipOpening();
    WaitAllAnims();
    EXPECT_EQ(AnimGetImage(m_desk.StandAnim()), 221);
    EXPECT_EQ(AnimGetX(m_desk.StandAnim()), 17);
    EXPECT_EQ(AnimGetImage(m_desk.StandBackAnim()), 2);
    EXPECT_LT(GetTicks() - start, static_cast<std::uint32_t>(kSceneTicks)) << "nothing left to run";
}

// The problem holds the multiplier first. The long-multiplication pad wants the number on top
// first, so 7 and 8 reach it as 8 and 7, while the one-line pad gets them unchanged.
TEST_F(KeypadEntryTest, EachMultiplicationGetsItsPadWithTheFactorsInTheirPlaces) {
    const struct {
        std::int16_t type;
        bool padMade;
        std::array<std::int32_t, 3> setUp;
    } cases[] = {
        {1, true, {7, 8, 0}},
        {2, true, {8, 7, 0}},
        {0, false, {}},
        {6, false, {}},
    };
    for (const auto& c : cases) {
        CMultiplicationProblem problem(7, 8, c.type);
        // One desk serves all rows, so type 0 coming after type 2 also shows that a type without a
        // pad removes the earlier one.
        m_desk.MakePad(&problem);
        ASSERT_EQ(m_desk.Pad() != nullptr, c.padMade) << c.type;
        if (c.padMade) {
            EXPECT_EQ(m_desk.Scripted()->setUp, c.setUp) << c.type;
        }
    }
    m_desk.MakePad(nullptr);
    EXPECT_EQ(m_desk.Pad(), nullptr);
}

TEST_F(KeypadEntryTest, KeypadKeysTypeRubOutAndCheck) {
    m_desk.OpenKeypad();
    // The desk writes done and status into this object when the answer is right, so it has to live
    // as long as keys and checks are sent.
    CMultiplicationProblem problem(1, 5, 1);
    m_desk.MakePad(&problem);
    ScriptedPad* pad = m_desk.Scripted();

    EXPECT_EQ(PressKey(4), 1);
    EXPECT_EQ(pad->Entered(), 4);
    EXPECT_EQ(PressKey(kKeypadRubOut), 1);
    EXPECT_EQ(pad->Entered(), -1) << "key 10 rubs the current cell out";
    // Any nonzero reply means the answer is not right yet. It is counted as a mistake but neither
    // asks for the next problem nor regroups the picture.
    pad->checkReply = 3;
    EXPECT_EQ(PressKey(kKeypadCheck), 1);
    EXPECT_EQ(m_host.nextRequests, 0) << "a wrong answer leaves the problem on";
    EXPECT_TRUE(m_host.regroups.empty());

    EXPECT_EQ(PressKey(5), 1);
    pad->checkReply = 0;
    EXPECT_EQ(PressKey(kKeypadCheck), 1);
    EXPECT_EQ(m_host.regroups, Phrases{1});
    ASSERT_EQ(m_desk.LastSaid().size(), 1u);
    EXPECT_TRUE(IsPraise(m_desk.LastSaid().front())) << m_desk.LastSaid().front();
    EXPECT_EQ(problem.done, 1);
    EXPECT_EQ(problem.status, 1) << "the mistakes: one wrong check";
    EXPECT_EQ(m_host.nextRequests, 1);
}

TEST_F(KeypadEntryTest, AProductTypedOnTheKeypadIsJudgedOnTheOneLinePad) {
    CKeypadEntry desk(m_order, m_host);
    desk.OpenKeypad();
    CMultiplicationProblem problem(7, 8, 1);
    desk.MakePad(&problem);
    ASSERT_NE(dynamic_cast<CMultiplicationPad*>(desk.Pad()), nullptr);
    const Point16 at = desk.Keypad()->Position();
    // PressKey works on the fixture's own desk, whose pads are scripted. This does the same for
    // the local desk with its real pad.
    auto press = [&](std::int16_t key) {
        for (const HotRegion& r : desk.Keypad()->Regions()) {
            if (r.id == key) {
                Press(at.x + (r.left + r.right) / 2, at.y + (r.top + r.bottom) / 2);
            }
        }
        return desk.Click(desk.Keypad()->PanelAnim(), kKeypadPicture);
    };

    for (const std::int16_t key : {std::int16_t{5}, std::int16_t{4}, kKeypadCheck}) {
        EXPECT_EQ(press(key), 1);
    }
    EXPECT_EQ(desk.LastSaid(), Phrases{kPadClipNotRight}) << "the pad speaks through the host";
    EXPECT_EQ(m_host.nextRequests, 0);

    // Only the 6 is typed. After 54 is refused the 5 stays, so the new digit completes 56.
    for (const std::int16_t key : {std::int16_t{6}, kKeypadCheck}) {
        EXPECT_EQ(press(key), 1);
    }
    EXPECT_EQ(m_host.regroups, Phrases{1});
    EXPECT_EQ(problem.done, 1);
    EXPECT_EQ(problem.status, 1);
    EXPECT_EQ(m_host.nextRequests, 1);
}

TEST_F(KeypadEntryTest, ARightOneLineProductIsFramedWhole) {
    const struct {
        std::int16_t a;
        std::int16_t b;
        Phrases regroups;
    } cases[] = {
        {7, 8, {1}},
        // A factor of ten or more: the ones rows, the tens rows, then their sum.
        {10, 7, {5, 6, 7}},
        {3, 12, {5, 6, 7}},
        {12, 11, {5, 6, 7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " x " << c.b);
        m_host.regroups.clear();
        CKeypadEntry desk(m_order, m_host);
        CMultiplicationProblem problem(c.a, c.b, 1);
        desk.MakePad(&problem);
        // The digits go in as they are read, left to right: 12 x 11 is typed as 1, 3, 2.
        for (const char digit : std::to_string(c.a * c.b)) {
            desk.Key(digit);
        }
        desk.Key(13);
        EXPECT_EQ(problem.done, 1);
        EXPECT_EQ(m_host.regroups, c.regroups);
    }
}

// 23 x 14 is typed from the right: 2, carry 1, 9 for 92; then 3, 2 for the tens line; then 2, 2, 3
// for the sum 322. Each E checks a stage. In the second row 318 is wrong and is checked twice,
// giving status 2. From there the pad guides the child, and the steps shown are 1, 2, 3, 4 in
// place of 5, 6, 4.
TEST_F(KeypadEntryTest, ALongMultiplicationTypedStageByStageRegroupsThePicture) {
    const struct {
        const char* name;
        std::string keys;
        Phrases regroups;
        std::int32_t status;
    } cases[] = {
        {"every stage right", "219E32E223E", {5, 6, 4}, 0},
        {"guided after two misses", "318EE3121932223E", {1, 2, 3, 4}, 2},
    };
    for (const auto& c : cases) {
        m_host.regroups.clear();
        m_host.nextRequests = 0;
        CKeypadEntry desk(m_order, m_host);
        // 23 on top, times 14.
        CMultiplicationProblem problem(14, 23, 2);
        desk.MakePad(&problem);
        ASSERT_NE(dynamic_cast<CLongMultiplicationPad*>(desk.Pad()), nullptr);
        for (const char key : c.keys) {
            // E stands for the Enter key, code 13, which asks for a check just as the keypad's
            // check key does.
            desk.Key(key == 'E' ? 13 : key);
        }
        EXPECT_EQ(m_host.regroups, c.regroups) << c.name;
        EXPECT_EQ(problem.done, 1) << c.name;
        EXPECT_EQ(problem.status, c.status) << c.name;
        EXPECT_EQ(m_host.nextRequests, 1) << c.name;
    }
}

TEST_F(KeypadEntryTest, AFinishedLongMultiplicationTakesNoMoreChecks) {
    CKeypadEntry desk(m_order, m_host);
    desk.OpenKeypad();
    CMultiplicationProblem problem(14, 23, 2);
    desk.MakePad(&problem);
    for (const char key : std::string("219E32E223E")) {
        desk.Key(key == 'E' ? 13 : key);
    }
    ASSERT_EQ(m_host.nextRequests, 1);
    const Phrases praised = desk.LastSaid();
    const Phrases regroups = m_host.regroups;

    // The pad still answers "right" to a check; nothing of it reaches the child again.
    const Point16 at = desk.Keypad()->Position();
    for (const HotRegion& r : desk.Keypad()->Regions()) {
        if (r.id == kKeypadCheck) {
            // The click still returns 1, since the keypad was hit, but it must not praise again,
            // regroup or ask for another problem. Otherwise one finished answer could skip
            // problems. Enter is tried as well, because it reaches the desk by another way.
            for (int again = 0; again < 2; ++again) {
                Press(at.x + (r.left + r.right) / 2, at.y + (r.top + r.bottom) / 2);
                EXPECT_EQ(desk.Click(desk.Keypad()->PanelAnim(), kKeypadPicture), 1);
            }
        }
    }
    desk.Key(13);
    EXPECT_EQ(m_host.nextRequests, 1);
    EXPECT_EQ(m_host.regroups, regroups);
    EXPECT_EQ(desk.LastSaid(), praised);
    EXPECT_EQ(problem.status, 0);
}

// The keypad is not opened here: typed characters reach the pad without it.
TEST_F(KeypadEntryTest, TheKeyboardsBackspaceRubsOutWithoutAReaction) {
    CMultiplicationProblem problem(1, 5, 1);
    m_desk.MakePad(&problem);
    ScriptedPad* pad = m_desk.Scripted();
    EXPECT_EQ(m_desk.Key('5'), 1);
    EXPECT_EQ(pad->Entered(), 5);
    EXPECT_EQ(m_desk.Key(8), 1);
    EXPECT_EQ(pad->Entered(), -1);
    m_desk.Key(0x70); // a key the pad has no use for
    EXPECT_TRUE(m_host.regroups.empty());
    EXPECT_EQ(m_host.nextRequests, 0);
    EXPECT_EQ(problem.done, 0);
}

TEST_F(KeypadEntryTest, TheKeypadIsNotTheChildsWhileTheSceneHasTheInput) {
    m_desk.OpenKeypad();
    CMultiplicationProblem problem(1, 5, 1);
    m_desk.MakePad(&problem);
    m_host.mode = kEntrySceneInput;
    // The desk returns 0 for a click it does not take, and the cell stays empty.
    EXPECT_EQ(PressKey(4), 0);
    EXPECT_EQ(m_desk.Scripted()->Entered(), -1);
}

TEST_F(KeypadEntryTest, LongMultiplicationRepliesShowTheRegroupSteps) {
    struct Reply {
        std::int16_t reply;
        std::int16_t step;
        bool fromClick;
    };
    const struct {
        const char* name;
        std::int16_t multiplier;
        std::int16_t stepCount;
        std::vector<Reply> replies;
        Phrases regroups;
        bool keysUnmarked;
    } cases[] = {
        {"two lines and the sum", 23, 3, {{1, 2, false}, {1, 3, false}, {0, 4, false}}, {5, 6, 4}, false},
        {"a step already seen", 23, 3, {{1, 2, false}, {1, 2, false}}, {5}, false},
        {"done straight after the second line", 23, 3, {{1, 3, false}, {0, 4, false}}, {6, 4}, false},
        {"guided to the end", 23, 3, {{2, 4, false}, {0, 4, false}}, {}, false},
        {"one line", 3, 1, {{0, 2, false}}, {5}, false},
        {"one line, ones 0, nothing seen", 20, 1, {{0, 2, false}}, {5, 6}, false},
        {"a guided step by the keypad", 23, 3, {{8, 1, true}}, {}, true},
        {"a guided step by the keyboard", 23, 3, {{8, 1, false}}, {}, false},
    };
    m_desk.OpenKeypad();
    for (const auto& c : cases) {
        m_host.regroups.clear();
        CMultiplicationProblem problem(c.multiplier, 12, 2);
        // A new pad also starts the steps already shown from nothing. The first row ends at step
        // 4, yet the second row still shows 5 for step 2.
        m_desk.MakePad(&problem);
        ScriptedPad* pad = m_desk.Scripted();
        // Marked keys are not scanned, so key 3 being scanned at the end shows that the desk took
        // the marks off. Only a guided step checked from the keypad does so; the same reply to
        // Enter leaves them on.
        m_desk.Keypad()->MarkAll(0);
        for (const Reply& r : c.replies) {
            // Step and reply are set together before each check. In the first row, reply 1 at step
            // 2 shows 5, reply 1 at step 3 shows 6, and the final 0 at step 4 shows 4.
            pad->SetSteps(r.step, c.stepCount);
            pad->checkReply = r.reply;
            if (r.fromClick) {
                PressKey(kKeypadCheck);
            } else {
                m_desk.Key(13);
            }
        }
        EXPECT_EQ(m_host.regroups, c.regroups) << c.name;
        EXPECT_EQ(m_desk.Keypad()->IsScanned(3), c.keysUnmarked) << c.name;
        const bool right = c.replies.back().reply == 0;
        EXPECT_EQ(problem.done, right ? 1 : 0) << c.name;
        // Takes the marks off again so that they do not carry over into the next row.
        m_desk.Keypad()->UnmarkAll(0);
    }
}

// The multiplier is 20, so its ones digit is 0. The first notice at step 1 shows 1 and the second
// shows nothing; at step 2 the notice shows 5; code 2 then finishes with the 6 still missing.
TEST_F(KeypadEntryTest, TheLongMultiplicationPadsNoticesFollowItsSteps) {
    CMultiplicationProblem problem(20, 12, 2);
    m_desk.MakePad(&problem);
    ScriptedPad* pad = m_desk.Scripted();
    pad->SetSteps(1, 1);
    m_desk.PadNotify(8);
    m_desk.PadNotify(8);
    pad->SetSteps(2, 1);
    m_desk.PadNotify(8);
    m_desk.PadNotify(2);
    EXPECT_EQ(m_host.regroups, (Phrases{1, 5, 6})) << "a step once; ones 0 shows 5 for step 2";

    m_host.regroups.clear();
    CMultiplicationProblem oneLine(7, 8, 1);
    m_desk.MakePad(&oneLine);
    m_desk.PadNotify(8);
    EXPECT_TRUE(m_host.regroups.empty()) << "only the long-multiplication pad sends notices";
}

// Heard can name only phrases listed in kPhraseSamples, so both 350 and 920 have to be there.
TEST_F(KeypadEntryTest, TheHostGreetsAndHints) {
    m_desk.SayGreeting();
    EXPECT_EQ(Heard(), Phrases{350});
    m_desk.SayIdleHint();
    EXPECT_EQ(Heard(), Phrases{920});
}

TEST_F(KeypadEntryTest, ClosingClearsTheSceneAndHidesThePad) {
    m_desk.OpenKeypad();
    CMultiplicationProblem problem(7, 8, 1);
    m_desk.MakePad(&problem);
    m_desk.PlayClosing();
    EXPECT_EQ(m_host.clears, 1);
    m_desk.HideStand();
    WaitTicks(5);
    EXPECT_EQ(AnimGetImage(m_desk.StandAnim()), 2);
    m_desk.Teardown();
    EXPECT_EQ(m_desk.Keypad(), nullptr);
    // After the teardown there is no keypad and no animation to compare with, so the desk has to
    // turn down a click that comes with a null one.
    EXPECT_EQ(m_desk.Click(nullptr, 21), 0) << "clicks after the keypad went";
}

TEST_F(KeypadEntryTest, KeysAfterTheKeypadWentReachNoPad) {
    CKeypadEntry desk(m_order, m_host);
    desk.OpenKeypad();
    // 23 on top, times 14; two misses make the pad guide the child through the keypad's keys.
    CMultiplicationProblem problem(14, 23, 2);
    desk.MakePad(&problem);
    for (const char key : std::string("318EE")) {
        desk.Key(key == 'E' ? 13 : key);
    }
    // The test means something only if the pad is guided at this point, because a guided pad works
    // with the keypad's keys and the teardown is about to remove them.
    ASSERT_TRUE(desk.Pad()->IsGuided());
    desk.Teardown();
    EXPECT_EQ(desk.Pad(), nullptr);
    // These are the keys that finish the same problem in the guided row of the long-multiplication
    // test. If a pad were still listening, the problem would end up done; instead each key is
    // returned as not taken.
    for (const char key : std::string("3121932223E")) {
        EXPECT_EQ(desk.Key(key == 'E' ? 13 : key), 0) << key;
    }
    EXPECT_EQ(problem.done, 0);
}

} // namespace
