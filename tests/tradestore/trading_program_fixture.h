// The whole program on the headless back end with our built resource files, signed in as the
// guest and entered into the trading activity, with the sounds started.
#pragma once

#include "activities/tradestore/problem_generator.h"
#include "activities/tradestore/trade_controller.h"
#include "activities/tradestore/trading_module.h"
#include "engine/game_calls.h"
#include "shell/game_block.h"
#include "shell/program_fixture.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace shelltest {

inline constexpr std::int16_t kTradingModule = 4;
// The trading level and sub-level in the game block.
inline constexpr std::size_t kTradingPair = 2;

class TradingProgramFixture : public ProgramFixture {
protected:
    // From the hub into the trading activity, which then runs its start for a while.
    void EnterTrading(std::uint32_t settleMs = 3000) {
        m_title.GoToModule(kTradingModule);
        RunFor(settleMs);
        ASSERT_EQ(m_title.CurrentModule(), kTradingModule);
        ASSERT_NE(TradeController(), nullptr);
    }
    // Types the product of the problem on screen on the keyboard and checks it, then lets the
    // next problem come.
    void TypeProduct(std::uint32_t afterMs = 15000) {
        const CTradeProblem* problem = TradeController()->Problem();
        ASSERT_NE(problem, nullptr);
        ASSERT_LE(problem->type, 2);
        const std::string digits = std::to_string(problem->GetTotal());
        for (const char digit : digits) {
            m_platform->pressKey(static_cast<std::uint32_t>(digit));
            RunFor(200);
        }
        m_platform->pressKey(platform::VK_RETURN);
        RunFor(afterMs);
    }
    // Whether a sound of full id first..last was started.
    bool AnyStarted(std::int32_t first, std::int32_t last) const {
        for (const std::int32_t id : SoundIds()) {
            if (id >= first && id <= last) {
                return true;
            }
        }
        return false;
    }
    // Whether these sounds were started in this order (others may come between).
    bool StartedInOrder(std::initializer_list<std::int32_t> ids) const {
        auto next = ids.begin();
        for (const std::int32_t id : SoundIds()) {
            if (next != ids.end() && id == *next) {
                ++next;
            }
        }
        return next == ids.end();
    }
    // Keeps a trading level and the progress flag in the user's game block.
    void StoreTradingLevel(GameBlock::Pair level, std::uint32_t rememberProgress) {
        GameBlock block = Block();
        block.rememberProgress = rememberProgress;
        block.activities[kTradingPair] = level;
        SetBlock(block);
        SaveUserGame();
    }
    // The game block kept in the signed-in user's file.
    static GameBlock Stored() {
        return ReadUserBlock(CBrelApp::GetSettings().Loaded().CurrentUser());
    }
    // The level the activity is at, as the game block keeps it.
    static GameBlock::Pair LevelInPlay() {
        const CProblemGenerator& generator = TradeController()->Generator();
        return {static_cast<std::int16_t>(generator.Level() - 1),
                static_cast<std::int16_t>(generator.SubLevel() - 1)};
    }
};

} // namespace shelltest
