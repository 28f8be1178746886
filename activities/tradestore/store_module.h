// The store (module 5): its callback record, the controller CStoreModule that creates and frees
// every store object from the module's Init to its Exit and routes clicks and keys to them, and
// the store's globals.
#pragma once

#include "activities/tradestore/price_shelf.h"
#include "activities/tradestore/store_counter.h"
#include "activities/tradestore/store_sale.h"
#include "engine/module_procs.h"

#include <cstdint>
#include <memory>
#include <optional>

class CAnnouncer;
class CCalculatorPanel;
class CItemCatalogue;
class CStoreRound;
class CStoreModule;
class ModuleStoreTables;

namespace store {

// The store's buttons: exit (12, pressed 13), level (14, 15), calculator (29, 30), and their
// sounds; the level picker's ladder item and first picture.
inline constexpr std::int16_t kExitButton = 12;
inline constexpr std::int16_t kLevelButton = 14;
inline constexpr std::int16_t kCalculatorButton = 29;
inline constexpr std::int16_t kNoPicture = 2;
inline constexpr std::int16_t kExitSound = 700;
inline constexpr std::int16_t kLevelSound = 701;
inline constexpr std::int16_t kCalculatorSound = 704;
inline constexpr std::int16_t kLadder = 20;
inline constexpr std::int16_t kLevelPickerPicture = 910;
inline constexpr std::int32_t kButtonScanGroup = 4;
// The store's pair in the game block.
inline constexpr std::size_t kStorePair = 3;

} // namespace store

// The one controller while the store runs, else null.
extern CStoreModule* g_storeModule;
// 1 while a sale is set up and the idle work may run; 0 while the level picker is open.
extern std::int16_t g_storeSaleActive;
extern CStoreRound* g_storeRound;
extern CItemCatalogue* g_itemCatalogue;
extern CPriceShelf* g_priceShelf;
extern CStoreCounter* g_storeCounter;
extern CStoreSale* g_storeSale;

// The record the shell hands the engine for module 5.
ModuleProcs MakeStoreRecord();

// The level picker's result (ok 1 when a level was chosen, the level from 0) and the
// calculator's close.
void StoreLevelChosen(std::int16_t ok, std::int16_t level);
void StoreCalculatorClosed(std::int32_t code);

class CStoreModule final : public StoreSaleStage,
                           public ShelfCounterSeam,
                           public store::StoreCounterHost {
public:
    // Makes every store object, the buttons and the round from the module's tables and the
    // level stored in the user's game block. procs is the module's record, which the calculator
    // and the level picker take over while open.
    explicit CStoreModule(ModuleProcs* procs);
    ~CStoreModule() override;
    CStoreModule(const CStoreModule&) = delete;
    CStoreModule& operator=(const CStoreModule&) = delete;

    // The first customer.
    void AfterStart();
    void Idle();
    std::int16_t OnClick(CZebAnim* anim, std::int16_t image);
    std::int16_t OnKey(std::int32_t virtualKey);
    void Notify(std::int16_t code);
    // Press feedback for a button: 1 when it is let go over the button.
    static std::int16_t TrackButton(CZebAnim* anim, std::int16_t pressed, std::int16_t normal);
    // The exit button: the level is kept and the store left.
    void LeaveStore(bool notMouseDriven);
    void OnCalculatorClosed();
    void OnLevelChosen(bool ok, std::int16_t level);

    // The round's sale comes and goes.
    void NextCustomer();
    void EndSale();
    // A level chosen: everything of the sale on screen is taken away.
    void Reset();
    void ChooseLevel();
    // Writes the level into the game block when the block says to remember progress.
    void SaveLevel();

    // StoreSaleStage: the customer's voice and the goods, from the counter and the shelf.
    void SayPhrase(std::int16_t phrase) override;
    void SayAmount(std::int32_t cents) override;
    bool PlayOwnPhrase(std::int16_t phrase) override;
    bool IsCounterSprite(CZebAnim* anim) const override;
    void FlashCounterKinds(std::span<const std::int16_t> kinds) override;
    void FlashShelfKind(std::int16_t kind) override;
    void EnableGoods(bool enabled) override;
    std::string Text(std::int16_t list, std::int16_t k) const override;
    // ShelfCounterSeam and StoreCounterHost: things go from the shelf to the counter and back.
    void ItemBroughtToCounter(std::int16_t key) override;
    void ShowShelfItem(std::int16_t key) override;
    void RemoveFromCounter(std::int16_t key) override;

    CStoreRound& Round() const { return *m_round; }
    CStoreSale& Sale() const { return *m_sale; }
    CStoreCounter& Counter() const { return *m_counter; }
    CPriceShelf& Shelf() const { return *m_shelf; }
    CAnnouncer& Announcer() const { return *m_announcer; }
    bool CalculatorOpen() const { return m_calculatorOpen; }
    CZebAnim* ExitButton() const { return m_exitButton; }
    CZebAnim* LevelButton() const { return m_levelButton; }
    CZebAnim* CalculatorButton() const { return m_calculatorButton; }
    CCalculatorPanel* Calculator() const { return m_calculator.get(); }
    bool MayChangeLevel() const { return m_mayChangeLevel; }
    // Sales ended in this visit.
    std::int32_t SalesEnded() const { return m_salesEnded; }

private:
    // A button's press: tracked while the mouse holds it, else shown pressed. False when the
    // mouse let go outside.
    static bool PressButton(CZebAnim* anim, std::int16_t image, bool mouseDriven);
    void OpenCalculator();

    ModuleProcs* m_procs;
    std::int16_t m_savedAnimDelay{0};
    bool m_calculatorOpen{false};
    bool m_mayChangeLevel{false};
    std::int32_t m_salesEnded{0};
    CZebAnim* m_exitButton{nullptr};
    CZebAnim* m_levelButton{nullptr};
    CZebAnim* m_calculatorButton{nullptr};
    std::unique_ptr<ModuleStoreTables> m_tables;
    std::unique_ptr<CItemCatalogue> m_catalogue;
    std::unique_ptr<CPriceShelf> m_shelf;
    std::unique_ptr<CStoreCounter> m_counter;
    std::unique_ptr<store::StoreCounterForTray> m_trayCounter;
    std::unique_ptr<CStoreSale> m_sale;
    std::unique_ptr<CAnnouncer> m_announcer;
    std::unique_ptr<CStoreRound> m_round;
    std::unique_ptr<CCalculatorPanel> m_calculator;
};
