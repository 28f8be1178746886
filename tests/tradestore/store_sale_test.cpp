// One sale of the store: the worksheet's columns, the order judged against the counter, the
// payment asked, and the sale on a started engine with a recording counter and shelf: the order
// said and written, the wrong-order stages, the tray's results as mistakes and the reminders.
#include "activities/tradestore/store_sale.h"

#include "activities/tradestore/item_catalogue.h"
#include "activities/tradestore/store_counter.h"
#include "kit/hotspot_order.h"
#include "kit/stage_kit_fixture.h"
#include "tradestore/store_table_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Definitions 1..3 of kinds 7, 8 and 9; definition d's names start at 1 + 4 (d - 1), its name
// phrase at 383 + 2 (d - 1).
class Definitions final : public StoreTableSource {
public:
    std::optional<restable::Table> ShelfSet(std::int16_t) const override { return std::nullopt; }
    std::optional<restable::Table> ItemDefinition(std::int16_t d) const override {
        if (d < 1 || d > 3) {
            return std::nullopt;
        }
        std::vector<std::int16_t> words{static_cast<std::int16_t>(6 + d), 3};
        for (std::int16_t p = 0; p < 11; ++p) {
            words.push_back(static_cast<std::int16_t>(100 + 10 * p));
            words.push_back(static_cast<std::int16_t>(50 + p));
        }
        words.insert(words.end(), {204, 205, 300, 310, 206, 81, 4,
                                   static_cast<std::int16_t>(383 + 2 * (d - 1)),
                                   static_cast<std::int16_t>(1 + 4 * (d - 1)), 320, 330});
        restable::TableRead read = restable::Table::Read(store::kItemDefinition, StoreWords(words));
        return std::move(read.table);
    }
};

// The names: "thing" + the string number; the worksheet's last lines as in the game.
class Texts : public store::WorksheetTexts {
public:
    std::string Text(std::int16_t list, std::int16_t k) const override {
        if (list == store::kWorksheetTexts) {
            static const char* const kLines[] = {"", "Total", "Paid", "Change"};
            return k >= 1 && k <= 3 ? kLines[k] : "";
        }
        return "thing" + std::to_string(k);
    }
};

// Keys 1, 2, 3 hold definitions 1, 2, 3 (kinds 7, 8, 9).
struct Goods {
    Goods() {
        for (std::int16_t key = 1; key <= 3; ++key) {
            catalogue.Add(key, key, key, 0);
        }
    }
    void Set(std::int16_t key, std::int32_t price, store::ItemRole role, std::int16_t quantity) {
        catalogue.SetPrice(key, price);
        catalogue.SetRole(key, role);
        catalogue.SetQuantity(key, quantity);
    }
    Definitions definitions;
    CItemCatalogue catalogue{definitions};
};

struct WorksheetCase {
    const char* what;
    std::vector<std::int16_t> counter;
    store::ItemRole role; // of key 1, bought 3 at a time when not plain
    store::WorksheetState state;
    std::string work;
    std::string result;
    std::int32_t total;
};

class WorksheetTest : public ::testing::TestWithParam<WorksheetCase> {};

TEST_P(WorksheetTest, WritesTheLinesWorkedOutSoFar) {
    const WorksheetCase& c = GetParam();
    Goods goods;
    const bool plain = c.role == store::ItemRole::Plain;
    goods.Set(1, 120, c.role, plain ? std::int16_t{1} : std::int16_t{3});
    goods.Set(2, 45, store::ItemRole::Plain, 1);
    const store::Worksheet sheet =
        store::BuildWorksheetText(goods.catalogue, c.counter, c.state, Texts{});
    EXPECT_EQ(sheet.work, c.work);
    EXPECT_EQ(sheet.result, c.result);
    EXPECT_EQ(sheet.total, c.total);
}

using Role = store::ItemRole;
INSTANTIATE_TEST_SUITE_P(
    Sale, WorksheetTest,
    ::testing::Values(
        WorksheetCase{"empty counter", {}, Role::Plain, {}, "", "", 0},
        WorksheetCase{"one thing", {2}, Role::Plain, {}, "thing7\n\nTotal", "$0.45\n{\n$0.45\n", 45},
        WorksheetCase{"two things, the sum still open",
                      {2, 1}, Role::Plain, {}, "thing7\nthing3\n\nTotal", "$0.45\n$1.20\n{\n}\n", 165},
        WorksheetCase{"two things added",
                      {2, 1}, Role::Plain, {.sumDone = true}, "thing7\nthing3\n\nTotal",
                      "$0.45\n$1.20\n{\n$1.65\n", 165},
        WorksheetCase{"three at a price each, still open",
                      {1}, Role::ByQuantity, {}, "thing4\n3 * $1.20 =\n\nTotal", "\n}\n{\n}\n", 360},
        WorksheetCase{"three at a price each, worked out",
                      {1}, Role::ByQuantity, {.quantityLineDone = true},
                      "thing4\n3 * $1.20 =\n\nTotal", "\n$3.60\n{\n$3.60\n", 360},
        WorksheetCase{"a pack of three shared out",
                      {1}, Role::Pack, {.quantityLineDone = true},
                      "thing3\n   $1.20 / 3 =\n\nTotal", "\n$0.40\n{\n$0.40\n", 40},
        WorksheetCase{"paid with change",
                      {2}, Role::Plain,
                      {.paymentShown = true, .changeShown = true, .payment = 100},
                      "thing7\n\nTotal\nPaid\nChange", "$0.45\n{\n$0.45\n$1.00\n$0.55", 45},
        WorksheetCase{"paid exactly",
                      {2}, Role::Plain,
                      {.paymentShown = true, .changeShown = true, .exactPayment = true,
                       .payment = 100},
                      "thing7\n\nTotal\nPaid\nChange", "$0.45\n{\n$0.45\n$0.45\n$0.00", 45}),
    [](const ::testing::TestParamInfo<WorksheetCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            if (std::isalnum(static_cast<unsigned char>(ch)) == 0) {
                ch = '_';
            }
        }
        return name;
    });

TEST(SaleOrderTest, ComparesTheCounterWithTheKindsAskedFor) {
    Goods goods;
    const std::vector<std::int16_t> order{7, 9};
    EXPECT_TRUE(store::CompareOrder(goods.catalogue, std::vector<std::int16_t>{1, 3}, order).Empty());
    EXPECT_TRUE(store::CompareOrder(goods.catalogue, std::vector<std::int16_t>{3, 1}, order).Empty());
    const store::OrderMismatch wrong =
        store::CompareOrder(goods.catalogue, std::vector<std::int16_t>{2, 1, 2}, order);
    EXPECT_EQ(wrong.extra, (std::vector<std::int16_t>{8, 8}));
    EXPECT_EQ(wrong.missing, (std::vector<std::int16_t>{9}));
    const store::OrderMismatch nothing =
        store::CompareOrder(goods.catalogue, std::vector<std::int16_t>{}, order);
    EXPECT_TRUE(nothing.extra.empty());
    EXPECT_EQ(nothing.missing, order);
}

TEST(SaleOrderTest, ThePaymentIsTheSmallestMultipleOfTheMoneyThatCovers) {
    EXPECT_EQ(store::PaymentFor(45, 50), 50);
    EXPECT_EQ(store::PaymentFor(50, 50), 50);
    EXPECT_EQ(store::PaymentFor(51, 50), 100);
    EXPECT_EQ(store::PaymentFor(120, 50), 150);
    EXPECT_EQ(store::PaymentFor(0, 50), 50);
    // Never wraps: the multiple above a total near the limit stays at the limit.
    EXPECT_EQ(store::PaymentFor(INT32_MAX - 10, 1000), INT32_MAX);
}

// What the counter and the shelf are asked, in order.
class RecordingStage final : public StoreSaleStage, public store::TrayCounter {
public:
    std::string Text(std::int16_t list, std::int16_t k) const override {
        return Texts{}.Text(list, k);
    }
    void SayPhrase(std::int16_t phrase) override { said.push_back(phrase); }
    void SayAmount(std::int32_t cents) override { amounts.push_back(cents); }
    bool PlayOwnPhrase(std::int16_t phrase) override {
        own.push_back(phrase);
        return true;
    }
    bool IsCounterSprite(CZebAnim* anim) const override { return anim != nullptr && anim == face; }
    bool IsOwnSprite(CZebAnim* anim) const override { return IsCounterSprite(anim); }
    CZebAnim* Face() const override { return face; }
    bool PlayCounterScript(std::int16_t) override { return false; }
    bool PlayHandOver(CZebAnim*, bool) override { return false; }
    bool PlayHandBack(CZebAnim*, bool) override { return false; }
    void FlashCounterKinds(std::span<const std::int16_t> kinds) override {
        flashedOnCounter.assign(kinds.begin(), kinds.end());
    }
    void FlashShelfKind(std::int16_t kind) override { flashedOnShelf.push_back(kind); }
    void EnableGoods(bool enabled) override { goodsEnabled = enabled; }

    std::vector<std::int16_t> said;
    std::vector<std::int32_t> amounts;
    std::vector<std::int16_t> own;
    std::vector<std::int16_t> flashedOnCounter;
    std::vector<std::int16_t> flashedOnShelf;
    bool goodsEnabled{true};
    CZebAnim* face{nullptr};
};

class SaleTest : public kit_test::StageKitTest {
protected:
    SaleTest() { goods.Set(1, 30, store::ItemRole::Plain, 1); }
    // A plain sale (kind 9) of key 1 (kind 7) paid exactly with 50 cents.
    void StartPlainSale() {
        sale.Start(9, shelf, std::vector<std::int16_t>{7}, 50, true);
        stage.said.clear();
        stage.own.clear();
    }

    Goods goods;
    RecordingStage stage;
    CHotSpotOrder order;
    CStoreSale sale{stage, goods.catalogue, stage, order};
    const std::vector<std::int16_t> shelf{1, 2, 3};
};

TEST_F(SaleTest, TheOrderIsSaidAndWrittenAndTheFirstSaleIsExplained) {
    goods.Set(2, 40, store::ItemRole::ByQuantity, 3);
    sale.Start(5, shelf, std::vector<std::int16_t>{8, 7}, 200, false);
    // A greeting, an opening, "three" apples, "and", "one" pear, a closing, then the money.
    ASSERT_EQ(stage.said.size(), 8U);
    EXPECT_GE(stage.said[0], 71);
    EXPECT_LE(stage.said[0], 74);
    EXPECT_TRUE(stage.said[1] == 82 || stage.said[1] == 84);
    EXPECT_EQ((std::vector<std::int16_t>(stage.said.begin() + 2, stage.said.begin() + 7)),
              (std::vector<std::int16_t>{354, 386, 83, 352, 383}));
    EXPECT_TRUE(stage.said[7] == 85 || stage.said[7] == 91);
    EXPECT_EQ(stage.amounts, std::vector<std::int32_t>{200});
    EXPECT_EQ(stage.own, (std::vector<std::int16_t>{239, 240}));
    EXPECT_EQ(sale.OrderLine(0), " 3 thing6");
    EXPECT_EQ(sale.OrderLine(1), " 1 thing1");
    EXPECT_EQ(sale.AmountText(), "$2.00");

    // The next sale's order comes without the bear's explanation.
    stage.own.clear();
    sale.Start(9, shelf, std::vector<std::int16_t>{7}, 50, true);
    EXPECT_TRUE(stage.own.empty());
}

TEST_F(SaleTest, APackSaleAsksForOnePack) {
    goods.Set(3, 100, store::ItemRole::Pack, 4);
    sale.Start(6, shelf, std::vector<std::int16_t>{9}, 100, true);
    EXPECT_EQ(sale.OrderLine(0), " 1 thing9");
    EXPECT_NE(std::find(stage.said.begin(), stage.said.end(), 352), stage.said.end());
    EXPECT_NE(std::find(stage.said.begin(), stage.said.end(), 387), stage.said.end());
}

TEST_F(SaleTest, WrongGoodsRepeatTheOrderThenSayWhatIsWrong) {
    StartPlainSale();
    sale.AddToCounter(2);
    EXPECT_EQ(sale.Check(), 0);
    EXPECT_EQ(sale.WrongOrderStage(), 1);
    // Stage 0 only says the order again: "one" of key 1, then the one-kind closing.
    EXPECT_EQ(stage.said, (std::vector<std::int16_t>{82, 352, 383, 101}));
    stage.said.clear();
    EXPECT_EQ(sale.Check(), 0);
    EXPECT_EQ(sale.WrongOrderStage(), 2);
    EXPECT_EQ(stage.said.front(), 94);
    EXPECT_EQ(stage.flashedOnCounter, std::vector<std::int16_t>{8});
    // A change of the goods lowers the stage; the missing kind is named and shown on the shelf.
    sale.RemoveFromCounter(2);
    EXPECT_EQ(sale.WrongOrderStage(), 1);
    stage.said.clear();
    EXPECT_EQ(sale.Check(), 0);
    EXPECT_EQ(stage.said, std::vector<std::int16_t>{96});
    EXPECT_EQ(stage.flashedOnShelf, std::vector<std::int16_t>{7});
    EXPECT_EQ(sale.Mistakes(), 0U);
}

TEST_F(SaleTest, TheRightGoodsPaidExactlyEndTheSaleAtOnce) {
    StartPlainSale();
    sale.AddToCounter(1);
    EXPECT_EQ(sale.Check(), 1);
    // The customer has 50 cents but pays the 30 the goods cost: the worksheet and the money
    // handed over say the same.
    EXPECT_EQ(sale.Payment(), 30);
    EXPECT_EQ(sale.Tray().Count().Payment(), 30);
    EXPECT_EQ(sale.CurrentWorksheet().result, "$0.30\n{\n$0.30\n$0.30\n$0.00");
    EXPECT_FALSE(sale.TrayOpen());
    EXPECT_FALSE(stage.goodsEnabled);
    sale.Finish();
    EXPECT_TRUE(stage.goodsEnabled);
    EXPECT_TRUE(sale.CounterItems().empty());
    EXPECT_TRUE(sale.DoneEnabled());
}

TEST_F(SaleTest, GoodsDearerThanTheMoneyAreRefused) {
    goods.Set(1, 80, store::ItemRole::Plain, 1);
    sale.Start(9, shelf, std::vector<std::int16_t>{7}, 50, false);
    stage.said.clear();
    sale.AddToCounter(1);
    // 80 cents asks for two of the customer's 50-cent payments, which the customer does not have.
    EXPECT_EQ(sale.Check(), 0);
    EXPECT_EQ(stage.said, std::vector<std::int16_t>{93});
    EXPECT_FALSE(sale.TrayOpen());
    EXPECT_TRUE(sale.DoneEnabled());
}

TEST_F(SaleTest, TheTraysResultsCountMistakes) {
    sale.Start(1, shelf, std::vector<std::int16_t>{}, 35, false);
    ASSERT_TRUE(sale.TrayOpen());
    EXPECT_FALSE(sale.DoneEnabled());
    EXPECT_FALSE(sale.OnTrayResult(store::TrayResult::NotDone));
    EXPECT_TRUE(sale.OnTrayResult(store::TrayResult::DoneAfterWrongTries));
    EXPECT_EQ(sale.Mistakes(), 2U);
    EXPECT_FALSE(sale.TrayOpen());
    EXPECT_TRUE(sale.DoneEnabled());

    // A sale's mistakes start again; a right count at once costs none.
    sale.Start(1, shelf, std::vector<std::int16_t>{}, 35, false);
    EXPECT_EQ(sale.Mistakes(), 0U);
    EXPECT_TRUE(sale.OnTrayResult(store::TrayResult::Done));
    EXPECT_EQ(sale.Mistakes(), 0U);
}

TEST_F(SaleTest, TheNextVisitsDoneButtonStartsEnabled) {
    // Left with the drawer open, the done button is off...
    sale.Start(1, shelf, std::vector<std::int16_t>{}, 35, false);
    ASSERT_FALSE(sale.DoneEnabled());
    // ...but the next visit's sale shows it on and takes its clicks.
    const CStoreSale next(stage, goods.catalogue, stage, order);
    EXPECT_TRUE(next.DoneEnabled());
}

TEST_F(SaleTest, GoingBackFromTheTrayReopensTheCounter) {
    goods.Set(1, 30, store::ItemRole::Plain, 1);
    sale.Start(9, shelf, std::vector<std::int16_t>{7}, 50, false);
    sale.AddToCounter(1);
    EXPECT_EQ(sale.Check(), 0);
    ASSERT_TRUE(sale.TrayOpen());
    EXPECT_EQ(sale.CurrentWorksheet().result, "$0.30\n{\n$0.30\n$0.50\n$0.20");
    EXPECT_FALSE(sale.OnTrayResult(store::TrayResult::Back));
    EXPECT_FALSE(sale.TrayOpen());
    EXPECT_TRUE(stage.goodsEnabled);
    EXPECT_EQ(sale.CurrentWorksheet().result, "$0.30\n{\n$0.30\n");
}

TEST_F(SaleTest, TheOrderIsRepeatedAtMostThreeTimesAfterSilences) {
    StartPlainSale();
    const std::uint32_t start = GetTicks();
    // Up to four minutes of silence: a reminder comes 15 to 30 seconds after the last one.
    std::vector<std::uint32_t> at;
    while (GetTicks() - start < 4 * 60 * 60) {
        const std::size_t before = stage.own.size();
        sale.Idle();
        if (stage.own.size() > before) {
            at.push_back(GetTicks() - start);
        }
        WaitTicks(1);
    }
    ASSERT_EQ(at.size(), 3U);
    std::uint32_t previous = 0;
    for (const std::uint32_t tick : at) {
        EXPECT_GE(tick - previous, 900U);
        EXPECT_LE(tick - previous, 1800U + 2U);
        previous = tick;
    }
    EXPECT_EQ(sale.Reminders(), 3);
    // With the counter empty the bear says what to do and the order is said again.
    EXPECT_EQ(stage.own, (std::vector<std::int16_t>{239, 239, 239}));
}

TEST_F(SaleTest, AClickElsewhereInTheStoreStartsTheSilenceAgain) {
    StartPlainSale();
    const std::uint32_t start = GetTicks();
    // A thing brought to the counter every 13 seconds: never 15 seconds without a click.
    std::uint32_t nextClick = start;
    while (GetTicks() - start < 4 * 60 * 60) {
        if (GetTicks() >= nextClick) {
            g_storeLastActivity = static_cast<std::int32_t>(GetTicks());
            nextClick = GetTicks() + 13 * 60;
        }
        sale.Idle();
        WaitTicks(1);
    }
    EXPECT_TRUE(stage.own.empty());
    EXPECT_EQ(sale.Reminders(), 0);
}

TEST_F(SaleTest, NoReminderOnceTheSaleIsOver) {
    StartPlainSale();
    sale.Finish();
    const std::uint32_t start = GetTicks();
    while (GetTicks() - start < 60 * 60) {
        sale.Idle();
        WaitTicks(1);
    }
    EXPECT_TRUE(stage.own.empty());
}

} // namespace
