// Timing run for setting up one of the store's sales as the round does before each customer:
// the step record dealt, the shelf set read, its item definitions (up to nine) read into the
// catalogue, the goods priced and the price tags laid out, from the tables the build ships
// (aim: the whole set-up with the shelf filled under 5 ms in Release), and for filling and
// judging the drawer of eight denominations of five pieces.
#include "activities/tradestore/change_tray.h"
#include "activities/tradestore/store_round.h"
#include "platform/headless/headless_backend.h"
#include "resources/built_module_file.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

const BuiltModuleFile& StoreModule() {
    static const BuiltModuleFile file(5);
    return file;
}

std::optional<restable::Table> Shipped(const restable::TableLayout& layout, int id) {
    const auto item = StoreModule().Item(restable::TypeValue(layout), id);
    if (!item) {
        return std::nullopt;
    }
    return std::move(restable::Table::Read(layout, *item).table);
}

// The shipped tables, read from the module file's bytes at each call as the game reads them.
class ShippedTables final : public StoreTableSource {
public:
    std::optional<restable::Table> ShelfSet(std::int16_t s) const override {
        return Shipped(store::kShelfSet, s);
    }
    std::optional<restable::Table> ItemDefinition(std::int16_t d) const override {
        return Shipped(store::kItemDefinition, d);
    }
};

void BM_SetUpSale(benchmark::State& state) {
    platform::headless::HeadlessPlatform platform;
    const ShippedTables tables;
    CItemCatalogue catalogue(tables);
    auto steps = Shipped(store::kStepTable, store::kStepTableId - 5000);
    if (!steps) {
        state.SkipWithError("no step table in Brel5.res");
        return;
    }
    CStoreRound round(*steps, tables, catalogue, 12);
    for (auto _ : state) {
        if (!round.SetUpSale()) {
            state.SkipWithError("a sale could not be set up");
            return;
        }
        const PriceTags tags =
            LayOutPriceTags(catalogue, round.Sale()->shelfKeys, round.Sale()->kind);
        benchmark::DoNotOptimize(tags.text.data());
        round.EndSale(2); // not counted: the round stays on its step
    }
}
BENCHMARK(BM_SetUpSale)->Unit(benchmark::kMicrosecond);

void BM_OpenAndCountTheDrawer(benchmark::State& state) {
    platform::headless::HeadlessPlatform platform;
    const auto money = Shipped(store::kMoney, store::kMoneyId - 5000);
    if (!money) {
        state.SkipWithError("no money table in Brel5.res");
        return;
    }
    std::vector<store::TrayWords> said;
    for (auto _ : state) {
        store::ChangeCount tray(true);
        said.clear();
        tray.Start(9, 10000, 1, false, said);
        tray.Open(*money);
        for (std::size_t d = 0; d < tray.Denominations(); ++d) {
            while (tray.MovePiece(d, store::TraySide::Drawer)) {
            }
        }
        said.clear();
        benchmark::DoNotOptimize(tray.Check(said));
    }
}
BENCHMARK(BM_OpenAndCountTheDrawer)->Unit(benchmark::kMicrosecond);

} // namespace
