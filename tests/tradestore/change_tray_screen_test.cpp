// The change tray on a started engine: the drawer opening with its stacks, the register's amount,
// pieces moved by click and by drag with their sounds, the done and back buttons, hints,
// reminders and the drawer shutting, with a counter that records what the tray asks of it.
#include "activities/tradestore/change_tray.h"
#include "activities/tradestore/store_counter.h"

#include "engine/game_calls.h"
#include "engine/wait_ticks.h"
#include "kit/hotspot_order.h"
#include "kit/panel_fixture.h"
#include "kit/stage_kit_fixture.h"
#include "kit/text_label.h"
#include "media/sound_mgr.h"
#include "tools/anim_script_items.h"
#include "tools/table_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using store::TrayResult;
using store::TraySide;

// Fixture colours of the tray's pictures.
constexpr std::uint8_t kDoneColour = 60;
constexpr std::uint8_t kBackColour = 62;
constexpr std::uint8_t kDrawerColour = 64;
constexpr std::uint8_t kRegisterColour = 66;
constexpr std::uint8_t kBillInDrawer = 80;
constexpr std::uint8_t kBillGiven = 81;
constexpr std::uint8_t kCoinInDrawer = 82;
constexpr std::uint8_t kCoinGiven = 83;
constexpr std::uint8_t kCoinLanding = 84;
constexpr std::uint8_t kFontInk = 9; // kit_test::BlockFont's
const Rect16 kAmountBox(192, 411, 259, 423);

// A drawer of two $1 bills and three quarters (both looks drawn alike), the quarters bouncing.
constexpr const char* kMoney = "100 1 2  300 330 0 -3  300 200 10 3  142 143 140 141  0 0 0 0 0 0 0 0 0\n"
                               "25  0 3  420 340 0 -4  420 220 14 0  146 147 144 145"
                               "  1 150 151 0 -3 150 151 0 3\n";
const Point16 kBillDrawer{300, 330};
const Point16 kBillGivenPlace{300, 200};
const Point16 kCoinDrawer{420, 340};
const Point16 kCoinGivenPlace{420, 220};

enginetest::FixtureItem Encoded(const std::string& tag, std::uint16_t id, const std::string& text,
                                resbuild::EncodeResult (*encode)(const resbuild::ItemSource&,
                                                                 const resbuild::BuiltItems&)) {
    resbuild::ItemSource source;
    source.tag = tag;
    source.id = id;
    source.text = text;
    const resbuild::EncodeResult built = encode(source, {});
    EXPECT_EQ(built.error, "") << tag << " " << id;
    return {tag, id, built.bytes};
}

std::vector<enginetest::FixtureItem> TrayItems() {
    using enginetest::SolidPicture;
    std::vector<enginetest::FixtureItem> items = {
        SolidPicture(1018, 40, 20, kDoneColour),
        SolidPicture(1019, 40, 20, kDoneColour + 1),
        SolidPicture(1023, 40, 20, kBackColour),
        SolidPicture(1024, 40, 20, kBackColour + 1),
        SolidPicture(1100, 200, 70, kDrawerColour),
        SolidPicture(1107, 40, 10, 65),
        SolidPicture(1108, 40, 10, 65),
        SolidPicture(1109, 40, 10, 65),
        SolidPicture(1812, 80, 20, kRegisterColour),
        SolidPicture(1140, 40, 20, kBillInDrawer),
        SolidPicture(1141, 40, 20, kBillInDrawer),
        SolidPicture(1142, 40, 20, kBillGiven),
        SolidPicture(1143, 40, 20, kBillGiven),
        SolidPicture(1144, 12, 12, kCoinInDrawer),
        SolidPicture(1145, 12, 12, kCoinInDrawer),
        SolidPicture(1146, 12, 12, kCoinGiven),
        SolidPicture(1147, 12, 12, kCoinGiven),
        SolidPicture(1150, 12, 12, kCoinLanding),
        SolidPicture(1151, 12, 12, kCoinLanding),
        // The drawer slides out over a few frames and back.
        Encoded("ANI", 1044, "image 100; wait 4; moveby 0 -60; wait 4; moveby 0 -60; wait 4",
                resbuild::EncodeAnimScript),
        Encoded("ANI", 1045, "moveby 0 60; wait 4; moveby 0 60; wait 4; image 2",
                resbuild::EncodeAnimScript),
        Encoded("MTP", 1000, kMoney, resbuild::EncodeTableItem),
    };
    for (const std::uint16_t sound : {702, 705, 706, 707, 708, 709, 710, 723, 253, 920}) {
        items.push_back(enginetest::SolidSound(static_cast<std::uint16_t>(1000 + sound), 900,
                                               static_cast<std::uint8_t>(sound % 200)));
    }
    for (enginetest::FixtureItem& item : kit_test::BlockFont(1819, "$0123456789.,-")) {
        items.push_back(std::move(item));
    }
    return items;
}

// The checkout counter as the tray sees it: what it was asked, in order.
class RecordingCounter : public store::TrayCounter {
public:
    void SayPhrase(std::int16_t id) override { asked.push_back("phrase " + std::to_string(id)); }
    void SayAmount(std::int32_t cents) override {
        asked.push_back("amount " + std::to_string(cents));
    }
    bool IsOwnSprite(CZebAnim* anim) const override { return anim != nullptr && anim == face; }
    CZebAnim* Face() const override { return face; }
    bool PlayCounterScript(std::int16_t script) override {
        asked.push_back("script " + std::to_string(script));
        return false;
    }
    bool PlayHandOver(CZebAnim* hand, bool atOnce) override {
        asked.push_back(std::string("hand over") + (hand != nullptr ? "" : " (none)") +
                        (atOnce ? " at once" : ""));
        return false;
    }
    bool PlayHandBack(CZebAnim* hand, bool atOnce) override {
        asked.push_back(std::string("hand back") + (hand != nullptr ? "" : " (none)") +
                        (atOnce ? " at once" : ""));
        return false;
    }

    std::vector<std::string> asked;
    CZebAnim* face{nullptr};
};

CChangeTray* g_clicked = nullptr;
TrayResult g_lastResult = TrayResult::NotDone;

std::int16_t RouteClick(CZebAnim* anim, std::int16_t image) {
    return g_clicked != nullptr && g_clicked->OnClick(anim, image, g_lastResult) ? 1 : 0;
}

class ChangeTrayScreenTest : public kit_test::StageKitTest {
protected:
    ChangeTrayScreenTest() : StageKitTest(TrayItems()) {
        m_engine->Sound()->SetStartListener(
            [this](std::int32_t id, std::int32_t /*channel*/) { m_started.push_back(id % 1000); });
        m_counter.face = AnimNew(280, 100, 2);
        m_engine->GetModuleProcs(1)->AnimClick = RouteClick;
        g_clicked = &m_tray;
    }
    ~ChangeTrayScreenTest() override {
        g_clicked = nullptr;
        m_engine->Sound()->SetStartListener({});
    }

    std::vector<std::int32_t> TakeStarted() {
        std::vector<std::int32_t> started;
        started.swap(m_started);
        return started;
    }
    std::vector<std::string> TakeAsked() {
        std::vector<std::string> asked;
        asked.swap(m_counter.asked);
        return asked;
    }
    std::string LabelText() const {
        const CTextLabel* label = m_tray.AmountLabel();
        return label != nullptr ? std::string(label->GetText(), static_cast<std::size_t>(label->GetLength()))
                                : std::string("(none)");
    }
    std::uint8_t StageAt(Point16 p) { return ShowWholeStage().indexAt(p.x, p.y); }
    // Pixels of the fixture font's ink in a rectangle of the window.
    int InkIn(const Rect16& box) {
        const platform::headless::CapturedFrame& frame = ShowWholeStage();
        int ink = 0;
        for (std::int16_t y = box.top; y < box.bottom; ++y) {
            for (std::int16_t x = box.left; x < box.right; ++x) {
                ink += frame.indexAt(x, y) == kFontInk ? 1 : 0;
            }
        }
        return ink;
    }
    std::size_t InOrder() const {
        return static_cast<std::size_t>(
            std::count_if(m_order.Entries().begin(), m_order.Entries().end(),
                          [](const HotSpotOrderEntry& e) { return e.group == store::kTrayScanGroup; }));
    }
    TrayResult Press(CZebAnim* anim) {
        TrayResult result = TrayResult::NotDone;
        EXPECT_TRUE(m_tray.OnClick(anim, AnimGetImage(anim), result));
        return result;
    }
    // Opens a $10.00 payment for $8.25: $1.75 due.
    void OpenForChange() {
        m_tray.Start(9, 1000, 825, false);
        TakeStarted();
        TakeAsked();
    }

    RecordingCounter m_counter;
    CHotSpotOrder m_order;
    CChangeTray m_tray{true, m_counter, m_order};
    std::vector<std::int32_t> m_started;
};

Point16 Inside(Point16 p) {
    return {static_cast<std::int16_t>(p.x + 3), static_cast<std::int16_t>(p.y + 3)};
}

TEST_F(ChangeTrayScreenTest, AChangeSaleOpensTheDrawerWithItsStacksAndTheRegister) {
    m_tray.Start(9, 1000, 825, false);
    EXPECT_TRUE(m_tray.IsActive());
    EXPECT_EQ(TakeAsked(), (std::vector<std::string>{"phrase 103", "script 47", "amount 175",
                                                     "hand over"}));
    // The payment's sound, how to count out (the first tray of a visit), then the drawer.
    EXPECT_EQ(TakeStarted(), (std::vector<std::int32_t>{723, 253, 920, 710}));

    ASSERT_NE(m_tray.AmountLabel(), nullptr);
    EXPECT_EQ(LabelText(), "$10.00");
    EXPECT_EQ(StageAt({190, 425}), kRegisterColour);
    EXPECT_GT(InkIn(kAmountBox), 0) << "the amount shows on the register";
    // The drawer stands open where its script left it, the stacks in it, both buttons shown.
    EXPECT_EQ(AnimGetX(m_tray.DrawerAnim()), 269);
    EXPECT_EQ(AnimGetY(m_tray.DrawerAnim()), 299);
    EXPECT_EQ(StageAt({275, 360}), kDrawerColour);
    EXPECT_EQ(StageAt(Inside(kBillDrawer)), kBillInDrawer);
    EXPECT_EQ(StageAt(Inside(kCoinDrawer)), kCoinInDrawer);
    EXPECT_EQ(StageAt(Inside(store::kBackButtonAt)), kBackColour);
    EXPECT_EQ(StageAt(Inside(store::kDoneButtonAt)), kDoneColour);
    EXPECT_EQ(m_tray.Piece(1, TraySide::Drawer, 2) != nullptr, true);
    EXPECT_EQ(m_tray.Piece(1, TraySide::Drawer, 3), nullptr);
    // Scanning reaches the buttons, the top of each stack and the customer.
    EXPECT_EQ(InOrder(), 5U);
}

TEST_F(ChangeTrayScreenTest, WhatTheSaleAsksDecidesWhetherTheDrawerOpensAndHasAWayBack) {
    // Paid exactly: thanks, the money shown, and the drawer stays shut.
    m_tray.Start(9, 825, 825, true);
    const std::vector<std::string> exact = TakeAsked();
    ASSERT_EQ(exact.size(), 3U);
    EXPECT_EQ(exact[0], "phrase 102");
    EXPECT_EQ(exact[1], "script 46");
    EXPECT_FALSE(m_tray.IsActive());
    EXPECT_EQ(m_tray.DrawerAnim(), nullptr);
    EXPECT_EQ(InOrder(), 0U);

    // A change-making sale: the amount asked for, the drawer open, no way back.
    CChangeTray asked(false, m_counter, m_order);
    asked.Start(1, 250, 0, false);
    const std::vector<std::string> words = TakeAsked();
    EXPECT_NE(std::find(words.begin(), words.end(), "amount 250"), words.end());
    EXPECT_NE(std::find(words.begin(), words.end(), "script 46"), words.end());
    EXPECT_TRUE(asked.IsActive());
    EXPECT_EQ(asked.BackButton(), nullptr);
    EXPECT_EQ(InOrder(), 4U);
}

TEST_F(ChangeTrayScreenTest, AClickMovesTheTopPieceOfAStackAcrossAndBack) {
    OpenForChange();
    CZebAnim* bottom = m_tray.Piece(0, TraySide::Drawer, 0);
    CZebAnim* top = m_tray.Piece(0, TraySide::Drawer, 1);
    // A click on any piece of a stack moves its top piece, with the bill's sounds.
    EXPECT_EQ(Press(bottom), TrayResult::NotDone);
    EXPECT_EQ(TakeStarted(), (std::vector<std::int32_t>{707, 709}));
    EXPECT_EQ(m_tray.Piece(0, TraySide::Drawer, 1), nullptr);
    EXPECT_EQ(m_tray.Piece(0, TraySide::Given, 0), top);
    EXPECT_EQ(AnimGetX(top), kBillGivenPlace.x);
    EXPECT_EQ(AnimGetY(top), kBillGivenPlace.y);
    EXPECT_EQ(StageAt(Inside(kBillGivenPlace)), kBillGiven);
    EXPECT_EQ(m_tray.Count().Given(), 100);

    // A quarter bounces on its landing frames and ends on its counter picture.
    CZebAnim* coin = m_tray.Piece(1, TraySide::Drawer, 2);
    EXPECT_EQ(Press(coin), TrayResult::NotDone);
    EXPECT_EQ(TakeStarted(), (std::vector<std::int32_t>{706, 708}));
    EXPECT_EQ(AnimGetX(coin), kCoinGivenPlace.x);
    EXPECT_EQ(AnimGetY(coin), kCoinGivenPlace.y);
    EXPECT_EQ(StageAt(Inside(kCoinGivenPlace)), kCoinGiven);
    EXPECT_EQ(m_tray.Count().Given(), 125);

    // Back into the drawer, onto the top of its stack.
    EXPECT_EQ(Press(top), TrayResult::NotDone);
    EXPECT_EQ(m_tray.Piece(0, TraySide::Drawer, 1), top);
    EXPECT_EQ(AnimGetY(top), kBillDrawer.y - 3);
    EXPECT_EQ(StageAt(Inside(kBillGivenPlace)), 0);
    EXPECT_EQ(m_tray.Count().Given(), 25);
    // Both bill stacks' tops and the quarters' on both sides, the buttons and the customer.
    EXPECT_EQ(InOrder(), 6U);
    // Anything else is not the tray's.
    TrayResult result = TrayResult::Back;
    EXPECT_FALSE(m_tray.OnClick(m_tray.DrawerAnim(), 100, result));
    EXPECT_EQ(result, TrayResult::NotDone);
}

TEST_F(ChangeTrayScreenTest, ADraggedPieceFollowsTheMouseInsideTheStageAndThenLands) {
    OpenForChange();
    CZebAnim* coin = m_tray.Piece(1, TraySide::Drawer, 2);
    const std::uint32_t start = m_platform->fakeClock().milliseconds();
    int stage = 0;
    std::int16_t rightmost = 0;
    std::int16_t lowest = 0;
    m_platform->setLookHook([&] {
        const std::uint32_t now = m_platform->fakeClock().milliseconds();
        if (stage == 0 && now >= start + 100) {
            stage = 1;
            m_platform->mouseMove(m_window, {700, 520});
        } else if (stage == 1 && now >= start + 300) {
            stage = 2;
            rightmost = AnimGetX(coin);
            lowest = AnimGetY(coin);
            m_platform->mouseUp(m_window, {700, 520});
        }
    });
    m_platform->mouseMove(m_window, {Inside(kCoinDrawer).x, Inside(kCoinDrawer).y});
    m_platform->mouseDown(m_window, {Inside(kCoinDrawer).x, Inside(kCoinDrawer).y});
    // The press, as the module hands it on; the engine's own view of it is left out.
    g_clicked = nullptr;
    EXPECT_EQ(Press(coin), TrayResult::NotDone);
    m_platform->setLookHook(nullptr);
    ASSERT_EQ(stage, 2);
    // Held, the quarter stayed whole on the stage; let go, it flew to the counter.
    EXPECT_EQ(rightmost, 640 - 12);
    EXPECT_EQ(lowest, 480 - 12);
    EXPECT_EQ(m_tray.Piece(1, TraySide::Given, 0), coin);
    EXPECT_EQ(AnimGetX(coin), kCoinGivenPlace.x);
    EXPECT_EQ(AnimGetY(coin), kCoinGivenPlace.y);
}

TEST_F(ChangeTrayScreenTest, DoneJudgesTheCountAndSaysWhetherThereWereWrongTries) {
    OpenForChange();
    // Nothing given: the amount due is said, and the sale goes on.
    EXPECT_EQ(Press(m_tray.DoneButton()), TrayResult::NotDone);
    EXPECT_EQ(TakeStarted(), (std::vector<std::int32_t>{702}));
    EXPECT_EQ(TakeAsked(), (std::vector<std::string>{"phrase 116", "amount 175"}));
    EXPECT_EQ(AnimGetImage(m_tray.DoneButton()), store::kDoneButtonPicture);

    // $1.75 in a bill and three quarters.
    for (const std::size_t d : {0, 1, 1, 1}) {
        Press(m_tray.Piece(d, TraySide::Drawer, 0));
    }
    EXPECT_EQ(Press(m_tray.DoneButton()), TrayResult::DoneAfterWrongTries);
    const std::vector<std::string> thanks = TakeAsked();
    ASSERT_EQ(thanks.size(), 1U);
    EXPECT_TRUE(thanks[0] == "phrase 119" || thanks[0] == "phrase 120" || thanks[0] == "phrase 121");

    // Right at the first try.
    CChangeTray first(false, m_counter, m_order);
    first.Start(9, 200, 75, false); // $1.25: a bill and a quarter
    TrayResult result = TrayResult::NotDone;
    first.OnClick(first.Piece(0, TraySide::Drawer, 0), 0, result);
    first.OnClick(first.Piece(1, TraySide::Drawer, 0), 0, result);
    EXPECT_TRUE(first.OnClick(first.DoneButton(), 0, result));
    EXPECT_EQ(result, TrayResult::Done);
}

TEST_F(ChangeTrayScreenTest, TheBackButtonAndTheCustomerAnswerAClick) {
    OpenForChange();
    EXPECT_EQ(Press(m_tray.BackButton()), TrayResult::Back);
    EXPECT_EQ(TakeStarted(), (std::vector<std::int32_t>{705}));
    // The customer says what is due and how to count it out.
    EXPECT_EQ(Press(m_counter.face), TrayResult::NotDone);
    EXPECT_EQ(TakeAsked(), (std::vector<std::string>{"phrase 116", "amount 175"}));
    EXPECT_EQ(TakeStarted(), (std::vector<std::int32_t>{253}));
    Press(m_tray.Piece(0, TraySide::Drawer, 0));
    TakeStarted();
    EXPECT_EQ(Press(m_counter.face), TrayResult::NotDone);
    EXPECT_EQ(TakeAsked(), (std::vector<std::string>{"phrase 115", "amount 100"}));
    EXPECT_EQ(TakeStarted(), (std::vector<std::int32_t>{920}));
}

TEST_F(ChangeTrayScreenTest, RemindersComeAfterSilencesAndStopAtThree) {
    OpenForChange();
    std::vector<std::uint32_t> heard;
    const std::uint32_t start = GetTicks();
    while (GetTicks() < start + 6000) {
        m_tray.Idle();
        for (const std::int32_t id : TakeStarted()) {
            if (id == store::kOwnPhraseCountOut) {
                heard.push_back(GetTicks() - start);
            }
        }
        WaitTicks(10);
    }
    ASSERT_EQ(heard.size(), 3U);
    EXPECT_GE(heard[0], 900U);
    for (std::size_t k = 1; k < heard.size(); ++k) {
        EXPECT_GE(heard[k] - heard[k - 1], 900U);
        EXPECT_LE(heard[k] - heard[k - 1], 1800U + 120U);
    }
    // A reminder says less than a click on the customer: not the amount again.
    EXPECT_TRUE(TakeAsked().empty());
}

TEST_F(ChangeTrayScreenTest, WhatTheStoreSaysElsewhereStartsTheSilenceAgain) {
    OpenForChange();
    const std::uint32_t start = GetTicks();
    std::uint32_t spoke = 0;
    std::uint32_t reminded = 0;
    while (GetTicks() < start + 2400 && reminded == 0) {
        // The customer says something 14 seconds in, as the counter notes it.
        if (spoke == 0 && GetTicks() >= start + 840) {
            spoke = GetTicks();
            g_storeLastActivity = static_cast<std::int32_t>(spoke);
        }
        m_tray.Idle();
        for (const std::int32_t id : TakeStarted()) {
            if (id == store::kOwnPhraseCountOut) {
                reminded = GetTicks();
            }
        }
        WaitTicks(10);
    }
    ASSERT_NE(reminded, 0U);
    EXPECT_GE(reminded - spoke, 900U);
}

TEST_F(ChangeTrayScreenTest, ClosingShutsTheDrawerAndTakesEverythingAway) {
    OpenForChange();
    Press(m_tray.Piece(1, TraySide::Drawer, 0));
    TakeStarted();
    m_tray.Close();
    EXPECT_FALSE(m_tray.IsActive());
    EXPECT_EQ(TakeAsked(), (std::vector<std::string>{"hand back"}));
    EXPECT_EQ(m_tray.DrawerAnim(), nullptr);
    EXPECT_EQ(m_tray.DoneButton(), nullptr);
    EXPECT_EQ(m_tray.Piece(1, TraySide::Given, 0), nullptr);
    EXPECT_EQ(InOrder(), 0U);
    EXPECT_EQ(LabelText(), "");
    EXPECT_EQ(StageAt({190, 425}), 0);
    EXPECT_EQ(InkIn(kAmountBox), 0);
    EXPECT_EQ(StageAt(Inside(kCoinGivenPlace)), 0);
    EXPECT_EQ(StageAt(Inside(store::kBackButtonAt)), 0);

    // The next sale opens it again, without the first tray's telling how.
    m_tray.Start(9, 500, 250, false);
    EXPECT_EQ(TakeStarted(), (std::vector<std::int32_t>{723, 710}));
    EXPECT_EQ(StageAt(Inside(kBillDrawer)), kBillInDrawer);
}

TEST_F(ChangeTrayScreenTest, ATrayLeftOpenTakesItsPiecesAwayWhenDeleted) {
    {
        CChangeTray tray(false, m_counter, m_order);
        tray.Start(9, 1000, 825, false);
        EXPECT_EQ(StageAt(Inside(kBillDrawer)), kBillInDrawer);
    }
    EXPECT_EQ(InOrder(), 0U);
    EXPECT_EQ(StageAt(Inside(kBillDrawer)), 0);
    EXPECT_EQ(StageAt(Inside(store::kDoneButtonAt)), 0);
}

} // namespace
