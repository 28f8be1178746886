// The change tray's count: pieces moved between the drawer and the counter, and the check of
// what was given against what is due, with what the customer says and the tries counted.
#include "activities/tradestore/change_tray.h"
#include "activities/tradestore/store_tables.h"
#include "platform/headless/headless_backend.h"
#include "platform/random.h"
#include "tools/table_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using store::Amount;
using store::Phrase;
using store::TraySide;
using store::TrayWords;

// A drawer of $5, $1, 25 cents and 1 cent, with 2, 5, 4 and 5 pieces.
restable::Table Drawer() {
    const std::string places = " 300 300 0 -3 300 200 10 0 140 141 142 143 0 0 0 0 0 0 0 0 0\n";
    resbuild::ItemSource source;
    source.tag = "MTP";
    source.id = 5000;
    source.text = "500 1 2" + places + "100 1 5" + places + "25 0 4" + places + "1 0 5" + places;
    const resbuild::EncodeResult built = resbuild::EncodeTableItem(source, {});
    EXPECT_EQ(built.error, "");
    restable::TableRead read = restable::Table::Read(store::kMoney, built.bytes);
    EXPECT_TRUE(read.table.has_value()) << read.fault.message;
    return std::move(*read.table);
}

store::ChangeCount OpenTray(std::int32_t payment, std::int32_t total) {
    store::ChangeCount tray(false);
    std::vector<TrayWords> said;
    tray.Start(9, payment, total, false, said);
    tray.Open(Drawer());
    return tray;
}

// Moves pieces to the counter: for each denomination, how many.
void Give(store::ChangeCount& tray, const std::vector<int>& pieces) {
    for (std::size_t d = 0; d < pieces.size(); ++d) {
        for (int k = 0; k < pieces[d]; ++k) {
            ASSERT_TRUE(tray.MovePiece(d, TraySide::Drawer));
        }
    }
}

class ChangeTrayTest : public ::testing::Test {
protected:
    platform::headless::HeadlessPlatform m_host;
};

bool Among(const TrayWords& words, std::initializer_list<std::int16_t> phrases) {
    return words.kind == TrayWords::Kind::Phrase &&
           std::find(phrases.begin(), phrases.end(), words.value) != phrases.end();
}

TEST_F(ChangeTrayTest, MovesTheTopPieceOfAStackAcrossAndBack) {
    store::ChangeCount tray = OpenTray(1000, 374);
    ASSERT_EQ(tray.Denominations(), 4U);
    EXPECT_EQ(tray.Pieces(0, TraySide::Drawer), 2);
    EXPECT_TRUE(tray.MovePiece(0, TraySide::Drawer));
    EXPECT_TRUE(tray.MovePiece(0, TraySide::Drawer));
    EXPECT_FALSE(tray.MovePiece(0, TraySide::Drawer)); // the stack is empty
    EXPECT_TRUE(tray.MovePiece(2, TraySide::Drawer));
    EXPECT_EQ(tray.Given(), 1025);
    EXPECT_TRUE(tray.MovePiece(0, TraySide::Given));
    EXPECT_EQ(tray.Pieces(0, TraySide::Drawer), 1);
    EXPECT_EQ(tray.Pieces(0, TraySide::Given), 1);
    EXPECT_EQ(tray.Given(), 525);
    EXPECT_FALSE(tray.MovePiece(3, TraySide::Given)); // nothing of it on the counter
    EXPECT_FALSE(tray.MovePiece(4, TraySide::Drawer)); // no such denomination
    EXPECT_EQ(tray.Due(), 626);
}

TEST_F(ChangeTrayTest, JudgesTheCountAndSaysWhatIsWrong) {
    platform::SeedRandom(3);
    // $10.00 paid for $3.74: $6.26 due.
    store::ChangeCount tray = OpenTray(1000, 374);
    std::vector<TrayWords> said;

    // Nothing given: the amount due is said, and the try counts.
    EXPECT_FALSE(tray.Check(said));
    EXPECT_EQ(said, (std::vector<TrayWords>{Phrase(116), Amount(626)}));
    EXPECT_EQ(tray.WrongTries(), 1);

    // Too little, after a wrong try: what was given and what is due.
    said.clear();
    Give(tray, {1, 1, 0, 0});
    EXPECT_FALSE(tray.Check(said));
    ASSERT_EQ(said.size(), 5U);
    EXPECT_TRUE(Among(said[0], {108, 109, 110, 113, 114}));
    EXPECT_EQ(std::vector<TrayWords>(said.begin() + 1, said.end()),
              (std::vector<TrayWords>{Phrase(115), Amount(600), Phrase(116), Amount(626)}));

    // Too much: the same, with the phrase for too much before the amount due.
    said.clear();
    Give(tray, {1, 0, 1, 1});
    EXPECT_FALSE(tray.Check(said));
    ASSERT_EQ(said.size(), 5U);
    EXPECT_TRUE(Among(said[0], {104, 105, 106, 107, 111, 112}));
    EXPECT_EQ(std::vector<TrayWords>(said.begin() + 1, said.end()),
              (std::vector<TrayWords>{Phrase(115), Amount(1126), Phrase(118), Amount(626)}));
    EXPECT_EQ(tray.WrongTries(), 3);

    // Right: thanks, and the sale learns there were wrong tries.
    said.clear();
    ASSERT_TRUE(tray.MovePiece(0, TraySide::Given));
    EXPECT_TRUE(tray.Check(said));
    ASSERT_EQ(said.size(), 1U);
    EXPECT_TRUE(Among(said[0], {119, 120, 121}));
    EXPECT_EQ(tray.ResultOfRightCount(), store::TrayResult::DoneAfterWrongTries);
}

TEST_F(ChangeTrayTest, AFirstWrongCountIsEncouragedAndARightFirstCountIsDone) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        platform::SeedRandom(seed);
        store::ChangeCount tray = OpenTray(100, 75); // 25 cents due
        std::vector<TrayWords> said;
        Give(tray, {0, 0, 0, 3});
        EXPECT_FALSE(tray.Check(said));
        ASSERT_EQ(said.size(), 2U);
        EXPECT_TRUE(Among(said[0], {108, 109, 110, 113, 114}));
        EXPECT_TRUE(Among(said[1], {122, 123, 124, 125, 126}));

        store::ChangeCount right = OpenTray(100, 75);
        said.clear();
        Give(right, {0, 0, 1, 0});
        EXPECT_TRUE(right.Check(said));
        EXPECT_EQ(right.ResultOfRightCount(), store::TrayResult::Done);
    }
}

TEST_F(ChangeTrayTest, SaysWhatTheSaleAsksOfTheDrawerAsItOpens) {
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        platform::SeedRandom(seed);
        std::vector<TrayWords> said;
        // Paid exactly: thanks, and the drawer stays shut.
        store::ChangeCount exact(true);
        exact.Start(9, 374, 374, true, said);
        ASSERT_EQ(said.size(), 3U);
        EXPECT_EQ(said[0], Phrase(102));
        EXPECT_EQ(said[1], store::ShowPayment(true));
        EXPECT_TRUE(Among(said[2], {119, 120, 121}));
        EXPECT_FALSE(exact.Opens());

        // A change-making sale asks for its amount one of three ways, with no way back, and the
        // money is shown.
        said.clear();
        store::ChangeCount asked(true);
        asked.Start(1, 250, 0, false, said);
        EXPECT_TRUE(asked.Opens());
        EXPECT_FALSE(asked.HasBackButton());
        const TrayWords shown = store::ShowPayment(true);
        const bool known =
            said == std::vector<TrayWords>{Phrase(75), Amount(250), Phrase(77), shown} ||
            said == std::vector<TrayWords>{Phrase(76), Amount(250), Phrase(78), shown} ||
            said == std::vector<TrayWords>{Phrase(79), Amount(250), shown};
        EXPECT_TRUE(known);

        // Change: the payment shown, the amount due, and on the first tray of a visit how to
        // count it out.
        said.clear();
        store::ChangeCount change(true);
        change.Start(9, 1000, 374, false, said);
        EXPECT_TRUE(change.HasBackButton());
        const TrayWords forChange = store::ShowPayment(false);
        EXPECT_EQ(said, (std::vector<TrayWords>{Phrase(103), forChange, Amount(626),
                                                store::OwnPhrase(253), store::OwnPhrase(920)}));
        said.clear();
        change.Start(9, 500, 120, false, said);
        EXPECT_EQ(said, (std::vector<TrayWords>{Phrase(103), forChange, Amount(380)}));
    }
}

TEST_F(ChangeTrayTest, HintsAtWhatWasGivenOrWhatIsDue) {
    store::ChangeCount tray = OpenTray(1000, 374);
    std::vector<TrayWords> said;
    tray.Hint(false, said);
    EXPECT_EQ(said, (std::vector<TrayWords>{Phrase(116), Amount(626), store::OwnPhrase(253)}));
    said.clear();
    tray.Hint(true, said);
    EXPECT_EQ(said, (std::vector<TrayWords>{store::OwnPhrase(253)}));
    Give(tray, {1, 0, 0, 0});
    said.clear();
    tray.Hint(false, said);
    EXPECT_EQ(said, (std::vector<TrayWords>{Phrase(115), Amount(500), store::OwnPhrase(920)}));
    said.clear();
    tray.Hint(true, said);
    EXPECT_EQ(said, (std::vector<TrayWords>{store::OwnPhrase(920)}));
}

TEST_F(ChangeTrayTest, RemindersComeFifteenToThirtySecondsIntoASilenceAtMostThreeTimes) {
    std::int32_t latest = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        platform::SeedRandom(seed);
        store::ReminderClock clock;
        EXPECT_FALSE(clock.Due(5000)); // no silence has started
        clock.Restart(100);
        std::int32_t tick = 100;
        // Asked at every tick, as the idle step asks: the wait is drawn once, not at each tick.
        while (!clock.Due(tick)) {
            ++tick;
            ASSERT_LT(tick, 100 + 1800);
        }
        EXPECT_GE(tick - 100, 900);
        latest = std::max(latest, tick - 100);
        // A click starts the silence again.
        clock.Restart(tick + 10);
        EXPECT_FALSE(clock.Due(tick + 10 + 899));
        EXPECT_TRUE(clock.Due(tick + 10 + 1800));
        EXPECT_TRUE(clock.Due(tick + 10 + 3600));
        EXPECT_FALSE(clock.Due(tick + 10 + 9000));
        EXPECT_EQ(clock.Given(), 3);
    }
    EXPECT_GT(latest, 1500);
}

TEST_F(ChangeTrayTest, WrongTriesStopAt256) {
    store::ChangeCount tray = OpenTray(100, 0);
    std::vector<TrayWords> said;
    for (int k = 0; k < 300; ++k) {
        EXPECT_FALSE(tray.Check(said));
    }
    EXPECT_EQ(tray.WrongTries(), 256);
}

} // namespace
