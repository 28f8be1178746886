// Timing run for the store's screen work on the whole program with the built resource files:
// setting up a sale with the price shelf filled (the step record dealt, the shelf set and its
// item definitions read, the goods priced, their pictures and price tags put on the stage; aim:
// under 5 ms in Release).
#include "activities/tradestore/price_shelf.h"
#include "activities/tradestore/store_module.h"
#include "activities/tradestore/store_round.h"
#include "engine/game_calls.h"
#include "headless_program.h"
#include "shell/game_title.h"
#include "shell/name_picker.h"

#include <benchmark/benchmark.h>

namespace {

using program_bench::Machine;
using program_bench::RunFor;

// The program signed in as the guest and entered into the store, its first customer served.
class StoreOnScreen {
public:
    StoreOnScreen() {
        auto& backend = m_machine.platform.backend();
        m_app.InitInstance(m_title);
        for (int waited = 0; waited < 250 && CNamePicker::Current() == nullptr; ++waited) {
            RunFor(m_app, backend, 100);
        }
        backend.pressKey(platform::VK_RETURN);
        RunFor(m_app, backend, 1000);
        m_title.GoToModule(5);
        for (int waited = 0;
             waited < 900 && (g_storeModule == nullptr || !g_storeModule->Sale().Started());
             ++waited) {
            RunFor(m_app, backend, 100);
        }
    }
    ~StoreOnScreen() {
        m_title.ReturnOrQuit();
        RunFor(m_app, m_machine.platform.backend(), 2000);
    }
    StoreOnScreen(const StoreOnScreen&) = delete;
    StoreOnScreen& operator=(const StoreOnScreen&) = delete;

    static bool Ready() { return g_storeModule != nullptr && g_storeModule->Sale().Started(); }

private:
    Machine m_machine;
    CGameTitle m_title;
    CBrelApp m_app;
};

void BM_SetUpSaleWithTheShelfFilled(benchmark::State& state) {
    const StoreOnScreen store;
    if (!StoreOnScreen::Ready()) {
        state.SkipWithError("the store did not serve its first customer");
        return;
    }
    CStoreRound& round = g_storeModule->Round();
    CPriceShelf& shelf = g_storeModule->Shelf();
    for (auto _ : state) {
        shelf.Clear();
        if (!round.SetUpSale()) {
            state.SkipWithError("a sale could not be set up");
            return;
        }
        shelf.Fill(round.Sale()->kind, round.Sale()->shelfKeys);
    }
}
BENCHMARK(BM_SetUpSaleWithTheShelfFilled)->Unit(benchmark::kMillisecond);

} // namespace
