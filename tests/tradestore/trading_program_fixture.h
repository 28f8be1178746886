// The whole program on the headless back end with our built resource files, signed in as the
// guest and entered into the trading activity, with the sounds started.
#pragma once

#include "activities/tradestore/problem_generator.h"
#include "activities/tradestore/trade_controller.h"
#include "activities/tradestore/trading_module.h"
#include "engine/game_calls.h"
#include "engine/scan_list.h"
#include "shell/game_block.h"
#include "shell/program_fixture.h"

#include <array>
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
    // Scanning on in the user's preferences, then the trading activity entered.
    void EnterTradingScanning() {
        Start();
        std::array<std::uint8_t, 284> prefs{};
        CopyPrefsTo(prefs.data());
        prefs[24] = 1;
        CopyPrefsFrom(prefs.data());
        EnterTrading(20000);
        ASSERT_EQ(m_title.Scanning()->IsOn(), 1);
    }
    // Waits for the scan's highlight to reach the stage point, then presses the switch.
    void SwitchTo(Point16 point, const char* what) {
        for (std::int32_t k = 0; k < 6000; ++k) {
            const CScanTarget* current = m_title.Scanning()->Current();
            if (current != nullptr && current->GetPoint().x == point.x &&
                current->GetPoint().y == point.y) {
                m_title.OnSwitchPress();
                RunFor(1000);
                return;
            }
            RunFor(20);
        }
        ADD_FAILURE() << "the highlight never reached " << what;
    }
    // The centre of a key of the keypad where it stands (3, 318): digits 0 to 9, 10 rub out,
    // 11 check.
    static Point16 KeypadKey(std::int16_t key) {
        struct Region {
            std::int16_t x, y, w, h;
        };
        static constexpr Region kKeys[] = {
            {41, 77, 55, 26},  {55, 52, 46, 21},  {107, 52, 45, 21}, {158, 52, 46, 21},
            {65, 31, 40, 18},  {110, 31, 40, 18}, {154, 31, 40, 18}, {74, 15, 35, 14},
            {113, 15, 35, 14}, {150, 15, 35, 14}, {103, 77, 53, 26}, {163, 77, 55, 26},
        };
        const Region& r = kKeys[key];
        return {static_cast<std::int16_t>(3 + r.x + r.w / 2),
                static_cast<std::int16_t>(318 + r.y + r.h / 2)};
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
