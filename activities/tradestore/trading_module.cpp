/*
 * Connects the engine's callbacks to a single controller that lives from TradeInit to TradeExit.
 * The callbacks forward to g_controller and do nothing while it is null. The popups report back
 * through TradeLevelPicked and TradeCalculatorClosed, which also release the busy count.
 */
#include "activities/tradestore/trading_module.h"

#include "activities/tradestore/trade_controller.h"
#include "engine/engine.h"
#include "kit/hotspot_order.h"
#include "platform/random.h"

#include <ctime>

CHotSpotOrder* g_hotSpotOrder = nullptr;

namespace {

CTradeController* g_controller = nullptr;

void TradeInit() {
    platform::SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    // The old controller must go before the new one is made: its destructor deletes the shared
    // hot-spot order and would otherwise take the new one with it.
    delete g_controller;
    g_controller = new CTradeController(theEngine->CurrentModuleProcs());
    g_controller->Start();
}

void TradeAfterStart() {
    if (g_controller != nullptr) {
        g_controller->AfterStart();
    }
}

void TradeIdle() {
    if (g_controller != nullptr) {
        g_controller->Idle();
    }
}

std::int16_t TradeKey(std::int32_t key) {
    if (g_controller != nullptr) {
        g_controller->Key(key);
    }
    return 0;
}

std::int16_t TradeAnimClick(CZebAnim* anim, std::int16_t picture) {
    return g_controller != nullptr ? g_controller->Click(anim, picture) : std::int16_t{0};
}

std::int16_t TradeStaticClick(CZebStatic*, std::int16_t) {
    return 0;
}

void TradeExit() {
    if (g_controller == nullptr) {
        return;
    }
    // Comes before the delete because the level is read from the controller's generator; it writes
    // nothing if quitting has already saved.
    g_controller->SaveLevelOnce();
    delete g_controller;
    g_controller = nullptr;
}

void TradeNotify(std::int16_t code) {
    if (g_controller != nullptr) {
        g_controller->OnNotify(code);
    }
}

} // namespace

CTradeController* TradeController() {
    return g_controller;
}

void TradeLevelPicked(std::int16_t ok, std::int16_t level) {
    if (g_controller != nullptr) {
        g_controller->LevelPicked(ok != 0, level);
    }
}

void TradeCalculatorClosed() {
    if (g_controller == nullptr) {
        return;
    }
    g_hotSpotOrder->Rebuild();
    // Balances the busy count held while the calculator was open, so idle prompts can return.
    g_controller->LowerBusy();
    g_controller->RestartIdleClock();
}

ModuleProcs MakeTradingRecord() {
    ModuleProcs record{};
    record.Init = TradeInit;
    record.AfterStart = TradeAfterStart;
    record.Idle = TradeIdle;
    record.Key = TradeKey;
    record.AnimClick = TradeAnimClick;
    record.StaticClick = TradeStaticClick;
    record.Exit = TradeExit;
    record.Notify = TradeNotify;
    return record;
}
