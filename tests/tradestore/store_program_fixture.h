// The whole program on the headless back end with our built resource files, signed in as the
// guest and entered into the store, with the sounds started.
#pragma once

#include "activities/tradestore/change_tray.h"
#include "activities/tradestore/item_catalogue.h"
#include "activities/tradestore/price_shelf.h"
#include "activities/tradestore/store_module.h"
#include "activities/tradestore/store_round.h"
#include "engine/game_calls.h"
#include "engine/scan_list.h"
#include "media/anim.h"
#include "shell/game_block.h"
#include "shell/program_fixture.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace shelltest {

inline constexpr std::int16_t kStoreModule = 5;

class StoreProgramFixture : public ProgramFixture {
protected:
    // From the hub into the store, until the first customer has given the order.
    void EnterStore() {
        m_title.GoToModule(kStoreModule);
        ASSERT_TRUE(RunUntil([] { return g_storeModule != nullptr && Sale().Started(); }, 90000));
        RunFor(500);
    }
    // Runs until the condition holds or ms of the fake clock have passed; whether it holds.
    bool RunUntil(const std::function<bool()>& done, std::uint32_t ms) {
        const std::uint32_t until = m_platform->fakeClock().milliseconds() + ms;
        while (m_running && !done() && m_platform->fakeClock().milliseconds() < until) {
            RunFor(50);
        }
        return done();
    }
    static CStoreModule& Store() { return *g_storeModule; }
    static CStoreSale& Sale() { return Store().Sale(); }
    static CStoreRound& Round() { return Store().Round(); }

    // A point of the animation's picture that is not see-through: where a person clicks it.
    static Point16 PointOn(CZebAnim* anim) {
        const RECT r = anim->PictureRect();
        const POINT centre{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        if (anim->HitTest(centre, true)) {
            return {static_cast<std::int16_t>(centre.x), static_cast<std::int16_t>(centre.y)};
        }
        for (std::int32_t y = r.top; y < r.bottom; ++y) {
            for (std::int32_t x = r.left; x < r.right; ++x) {
                if (anim->HitTest(POINT{x, y}, true)) {
                    return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)};
                }
            }
        }
        ADD_FAILURE() << "nothing of the picture can be clicked";
        return {0, 0};
    }
    void Click(CZebAnim* anim, std::uint32_t afterMs = 3000) {
        ASSERT_NE(anim, nullptr);
        const Point16 p = PointOn(anim);
        PressAndRelease({p.x, p.y}, 100, afterMs);
    }
    // The shelf's picture of the first thing of a kind, or null.
    static CZebAnim* ShelfThingOfKind(std::int16_t kind, bool asked) {
        for (std::size_t slot = 0; slot < kShelfSlots; ++slot) {
            const std::int16_t key = Store().Shelf().SlotKey(slot);
            if (key <= 0 || Store().Shelf().ItemAnim(slot) == nullptr) {
                continue;
            }
            const std::int16_t thing = g_itemCatalogue->GetKind(key);
            if ((asked && thing == kind) || (!asked && thing != kind)) {
                return Store().Shelf().ItemAnim(slot);
            }
        }
        return nullptr;
    }
    // The asked thing from the shelf to the counter.
    void BringAskedThing() {
        ASSERT_FALSE(Sale().OrderKinds().empty());
        Click(ShelfThingOfKind(Sale().OrderKinds().front(), true));
    }
    void PressDone(std::uint32_t afterMs = 3000) { Click(Sale().DoneButton(), afterMs); }
    // An exact sale served: the asked thing on the counter, then done, until the next customer.
    void ServeExactSale() {
        const std::int32_t ended = Store().SalesEnded();
        BringAskedThing();
        PressDone();
        ASSERT_TRUE(RunUntil([ended] { return Store().SalesEnded() > ended && Sale().Started(); },
                             90000));
    }
    // Whether a phrase of the customer (in either voice) was started.
    bool CustomerSaid(std::int16_t phrase) const {
        return SoundStarted(kStoreModule * 1000 + phrase) ||
               SoundStarted(kStoreModule * 1000 + phrase + 100);
    }
    // Keeps a stored store level and the progress flag in the user's game block.
    void StoreLevel(std::int16_t level, std::uint32_t rememberProgress = 1) {
        GameBlock block = Block();
        block.rememberProgress = rememberProgress;
        block.activities[store::kStorePair].level = level;
        SetBlock(block);
        SaveUserGame();
    }
    static GameBlock Stored() {
        return ReadUserBlock(CBrelApp::GetSettings().Loaded().CurrentUser());
    }
    // Scanning on in the user's preferences, then the store entered.
    void EnterStoreScanning() {
        Start();
        std::array<std::uint8_t, 284> prefs{};
        CopyPrefsTo(prefs.data());
        prefs[24] = 1;
        CopyPrefsFrom(prefs.data());
        EnterStore();
        ASSERT_EQ(m_title.Scanning()->IsOn(), 1);
    }
    // Waits for the scan's highlight to reach the animation, then presses the switch.
    void SwitchTo(CZebAnim* anim, const char* what) {
        for (std::int32_t k = 0; k < 6000; ++k) {
            const CScanTarget* current = m_title.Scanning()->Current();
            if (current != nullptr) {
                const POINT p = current->GetPoint();
                const RECT r = anim->PictureRect();
                if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom) {
                    m_title.OnSwitchPress();
                    RunFor(3000);
                    return;
                }
            }
            RunFor(20);
        }
        ADD_FAILURE() << "the highlight never reached " << what;
    }
};

} // namespace shelltest
