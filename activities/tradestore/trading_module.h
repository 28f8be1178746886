// The trading activity (module 4): the callback record through which the engine drives it, its
// one controller, and the hot-spot order the trading and store activities share.
#pragma once

#include "engine/module_procs.h"

#include <cstdint>

class CHotSpotOrder;
class CTradeController;

// The record the shell hands the engine for module 4.
ModuleProcs MakeTradingRecord();

// The clickable sprites of the trading or the store screen in switch-scanning order: made by
// the running activity's controller and deleted with it; null outside those two modules.
extern CHotSpotOrder* g_hotSpotOrder;

// The trading activity's controller from the module's Init to its Exit, else null.
CTradeController* TradeController();

// The level picker's result: ok 1 when a level was chosen, level from 0.
void TradeLevelPicked(std::int16_t ok, std::int16_t level);
// The calculator has closed.
void TradeCalculatorClosed();
