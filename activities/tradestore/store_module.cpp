/*
 * Runs the store activity from the engine's module callbacks: plain functions forward each
 * callback to the one module object, which owns the shelf, counter, sale, announcer, round and
 * calculator and passes messages between them. NextCustomer sets a sale up and starts it; clicks
 * and keys go to the sale until it reports itself over, then EndSale tears it down and
 * NextCustomer runs again. The shelf, counter and sale reach one another through the module, while
 * the globals give outside code the same objects. g_storeSaleActive and the calculator flag decide
 * whether idle time reaches the sale.
 */
#include "activities/tradestore/store_module.h"

#include "activities/tradestore/announcer.h"
#include "activities/tradestore/item_catalogue.h"
#include "activities/tradestore/store_round.h"
#include "activities/tradestore/trading_module.h"
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/spot_calls.h"
#include "engine/wait_ticks.h"
#include "kit/calculator_panel.h"
#include "kit/game_block.h"
#include "kit/hotspot_order.h"
#include "kit/anim_waits.h"
#include "kit/level_picker.h"
#include "media/point16.h"
#include "platform/random.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <memory>

// The one global here that owns its object: StoreInit creates it, and StoreExit or a later
// StoreInit deletes it. The pointers below it, apart from the flag, only mirror objects the module
// owns.
CStoreModule* g_storeModule = nullptr;
// While 0, CStoreModule::Idle does nothing. NextCustomer sets it to 1 once a sale has started, and
// opening the level picker sets it back to 0.
std::int16_t g_storeSaleActive = 0;
CStoreRound* g_storeRound = nullptr;
CItemCatalogue* g_itemCatalogue = nullptr;
CPriceShelf* g_priceShelf = nullptr;
CStoreCounter* g_storeCounter = nullptr;
CStoreSale* g_storeSale = nullptr;

namespace {

const Point16 kExitPlace{10, 434};
const Point16 kLevelPlace{69, 440};
const Point16 kCalculatorPlace{210, 432};
const Point16 kCalculatorAt{56, 110};
constexpr std::uint32_t kButtonHoldTicks = 15;
constexpr std::uint32_t kAnnounceTicks = 60;
constexpr std::uint32_t kCounterTicks = 2;
// The channel of the sale's own phrases.
constexpr std::int16_t kOwnChannel = 1;
constexpr BevelColours kLevelPickerColours{24, 121, 57, 25, 57};

// The engine test lets the wait end when the program is shutting down, even if a sound still
// counts as playing.
void WaitForSilence() {
    while (IsSoundPlaying(-1) != 0 && IsEngineRunning() != 0) {
        WaitTicks(0);
    }
}

// Restarts the clock the reminders are timed from; it is called around long steps so that time
// spent waiting is not taken for the child's inactivity.
void Refresh() {
    g_storeLastActivity = static_cast<std::int32_t>(GetTicks());
}

std::optional<restable::Table> LoadStepTable() {
    std::uint32_t size = 0;
    // The deleter hands the item back to the resource code on both ways out of the function, so no
    // return needs its own release.
    const std::unique_ptr<std::uint8_t, void (*)(std::uint8_t*)> item(
        LoadResItem(restable::TypeValue(store::kStepTable), store::kStepTableId, &size),
        FreeResItem);
    if (!item) {
        return std::nullopt;
    }
    restable::TableRead read = restable::Table::Read(
        store::kStepTable, std::span<const std::uint8_t>(item.get(), size));
    return std::move(read.table);
}

// The kit's calculator over the store, closed through StoreCalculatorClosed.
class CStoreCalculator final : public CCalculatorPanel {
public:
    using CCalculatorPanel::CCalculatorPanel;
};

// Any module left from before is deleted first, because its destructor also deletes the global
// reading order that the new constructor builds. The scan targets are rebuilt only once the new
// buttons are in that order.
void StoreInit() {
    platform::SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    ShowExitButton(0);
    ShowPrintButton(0);
    Refresh();
    delete g_storeModule;
    g_storeModule = new CStoreModule(theEngine->CurrentModuleProcs());
    ScanClearTargets();
    if (g_hotSpotOrder != nullptr) {
        g_hotSpotOrder->Rebuild();
    }
    UpdateStage(0);
}

void StoreAfterStart() {
    if (g_storeModule != nullptr) {
        g_storeModule->AfterStart();
    }
}

void StoreIdle() {
    if (g_storeModule != nullptr) {
        g_storeModule->Idle();
    }
}

std::int16_t StoreKey(std::int32_t key) {
    return g_storeModule != nullptr ? g_storeModule->OnKey(key) : std::int16_t{0};
}

std::int16_t StoreAnimClick(CZebAnim* anim, std::int16_t image) {
    if (g_storeModule == nullptr) {
        return 0;
    }
    // Only a click that something took counts as activity; a click on empty scenery leaves the
    // reminder clock running.
    const std::int16_t handled = g_storeModule->OnClick(anim, image);
    if (handled != 0) {
        Refresh();
    }
    return handled;
}

// The destructor clears g_storeModule itself, so callbacks arriving later find null and do
// nothing.
void StoreExit() {
    delete g_storeModule;
}

void StoreNotify(std::int16_t code) {
    if (g_storeModule != nullptr) {
        g_storeModule->Notify(code);
    }
}

} // namespace

// A plain function because the picker takes a callback without an object; the null test covers an
// answer that comes after the module has gone.
void StoreLevelChosen(std::int16_t ok, std::int16_t level) {
    if (g_storeModule != nullptr) {
        g_storeModule->OnLevelChosen(ok != 0, level);
    }
}

void StoreCalculatorClosed(std::int32_t /*code*/) {
    if (g_storeModule != nullptr) {
        g_storeModule->OnCalculatorClosed();
    }
}

ModuleProcs MakeStoreRecord() {
    ModuleProcs record{};
    record.Init = StoreInit;
    record.AfterStart = StoreAfterStart;
    record.Idle = StoreIdle;
    record.Key = StoreKey;
    record.AnimClick = StoreAnimClick;
    record.Exit = StoreExit;
    record.Notify = StoreNotify;
    return record;
}

// Builds the parts in order of dependence: the tables feed the catalogue, the catalogue feeds the
// shelf and counter, and the sale needs the counter's tray adapter. g_storeModule is set last, so
// callbacks arriving during construction are ignored.
CStoreModule::CStoreModule(ModuleProcs* procs) : m_procs(procs) {
    // The animation delay is a global engine setting; the old value is kept so that the destructor
    // can put it back.
    m_savedAnimDelay = GetAnimDelay();
    SetAnimDelay(0);
    m_exitButton = AnimNew(kExitPlace.x, kExitPlace.y, store::kExitButton);
    delete g_hotSpotOrder;
    g_hotSpotOrder = new CHotSpotOrder();
    g_hotSpotOrder->AddSprite(m_exitButton, store::kButtonScanGroup, kNoClickPoint);

    m_tables = std::make_unique<ModuleStoreTables>();
    m_catalogue = std::make_unique<CItemCatalogue>(*m_tables);
    g_itemCatalogue = m_catalogue.get();
    m_shelf = std::make_unique<CPriceShelf>(*m_catalogue, *g_hotSpotOrder, *this);
    g_priceShelf = m_shelf.get();
    m_counter = std::make_unique<CStoreCounter>(*m_catalogue, *g_hotSpotOrder, *this);
    g_storeCounter = m_counter.get();
    m_trayCounter = std::make_unique<store::StoreCounterForTray>(*m_counter);
    m_sale = std::make_unique<CStoreSale>(*this, *m_catalogue, *m_trayCounter, *g_hotSpotOrder);
    g_storeSale = m_sale.get();
    m_announcer = std::make_unique<CAnnouncer>();

    LoadUserGame();
    const std::optional<GameBlock> block = CurrentGameBlock();
    // Stays -1 when there is no game block, which tells the round that no level was stored.
    std::int16_t stored = -1;
    if (block) {
        // Only the low 16 bits count: 0x00010000 gives false, 0x00000001 gives true.
        m_mayChangeLevel = (block->ladderAccess & 0xFFFFU) != 0;
        stored = block->activities[store::kStorePair].level;
    }
    // Without the step table m_round stays null. The store still opens, but NextCustomer,
    // SaveLevel and ChooseLevel then return at once.
    std::optional<restable::Table> steps = LoadStepTable();
    if (steps) {
        m_round = std::make_unique<CStoreRound>(std::move(*steps), *m_tables, *m_catalogue, stored);
        g_storeRound = m_round.get();
    } else {
        std::fprintf(stderr, "The store's step table is missing or damaged\n");
    }
    m_calculator = std::make_unique<CStoreCalculator>(procs);

    m_calculatorButton = AnimNew(kCalculatorPlace.x, kCalculatorPlace.y, store::kCalculatorButton);
    g_hotSpotOrder->AddSprite(m_calculatorButton, store::kButtonScanGroup, kNoClickPoint);
    // Not in the scanning order: switch scanning never reaches the level button.
    m_levelButton = AnimNew(kLevelPlace.x, kLevelPlace.y,
                            m_mayChangeLevel ? store::kLevelButton : store::kNoPicture);
    g_storeModule = this;
}

// Each global is cleared before its object is destroyed, so code reached during the teardown sees
// null instead of a half-destroyed object. The catalogue goes after the sale, counter, shelf and
// round that were built on it, and the reading order goes last of all.
CStoreModule::~CStoreModule() {
    g_storeModule = nullptr;
    // Must run while m_round still exists, since the level to store is read from it.
    SaveLevel();
    // Out of the scanning order before they go, so scanning never offers a button that is gone.
    g_hotSpotOrder->RemoveSprite(m_exitButton, store::kButtonScanGroup, kNoClickPoint);
    g_hotSpotOrder->RemoveSprite(m_calculatorButton, store::kButtonScanGroup, kNoClickPoint);
    AnimDispose(m_exitButton);
    AnimDispose(m_levelButton);
    SetAnimDelay(m_savedAnimDelay);
    // The sale's tray asks the counter to the end, so the sale goes first.
    g_storeSale = nullptr;
    m_sale.reset();
    m_trayCounter.reset();
    g_storeCounter = nullptr;
    m_counter.reset();
    g_priceShelf = nullptr;
    m_shelf.reset();
    m_announcer.reset();
    g_storeRound = nullptr;
    m_round.reset();
    g_itemCatalogue = nullptr;
    m_catalogue.reset();
    m_calculator.reset();
    AnimDispose(m_calculatorButton);
    delete g_hotSpotOrder;
    g_hotSpotOrder = nullptr;
    g_storeSaleActive = 0;
}

void CStoreModule::SaveLevel() {
    if (m_round == nullptr) {
        return;
    }
    // The pair's second value is the store's own and is kept as it was.
    KeepProgress([level = m_round->LevelToStore()](GameBlock& block) {
        block.activities[store::kStorePair].level = level;
    });
}

void CStoreModule::AfterStart() {
    NextCustomer();
}

// Brings on the next sale: shelf, announcement, customer, then the sale itself, all given the same
// shelf keys so that slots agree. These steps block, hence the repeated Refresh. If no sale can be
// set up, it returns before touching the shelf or counter.
void CStoreModule::NextCustomer() {
    if (m_round == nullptr) {
        return;
    }
    if (!m_round->SetUpSale()) {
        std::fprintf(stderr, "The store could not set up a sale from its shelf sets\n");
        return;
    }
    Refresh();
    const StoreSaleSetUp& sale = *m_round->Sale();
    m_shelf->Fill(sale.kind, sale.shelfKeys);
    Refresh();
    m_announcer->Announce(sale.kind, sale.department);
    Refresh();
    WaitTicks(kAnnounceTicks);
    Refresh();
    m_counter->Begin(sale.kind, sale.shelfKeys, sale.amount);
    Refresh();
    WaitTicks(kCounterTicks);
    Refresh();
    m_sale->Start(sale.kind, sale.shelfKeys, sale.orderKinds, sale.amount, sale.exactPayment);
    Refresh();
    if (g_hotSpotOrder != nullptr) {
        g_hotSpotOrder->Resume();
    }
    g_storeSaleActive = 1;
}

// Closes a finished sale. The customer leaves first, then the farewell plays out before the
// announcer is hidden and the shelf emptied.
void CStoreModule::EndSale() {
    g_storeSaleActive = 1;
    if (g_hotSpotOrder != nullptr) {
        g_hotSpotOrder->Suspend();
    }
    m_counter->Clear(1);
    if (m_round != nullptr && m_round->Sale()) {
        m_announcer->Farewell(m_round->Sale()->department, m_round->Sale()->closingAnim);
    }
    WaitAllAnims();
    m_announcer->Hide();
    m_shelf->Clear();
    m_sale->Finish();
    if (m_round != nullptr) {
        // The mistakes are handed to the round before ClearMistakes below wipes them; the other
        // order would report a faultless sale.
        m_round->EndSale(m_sale->Mistakes());
    }
    m_sale->ClearMistakes();
    ++m_salesEnded;
}

// Drops a sale in progress without walk-out or farewell. Unlike EndSale it does not report to the
// round, so the mistakes of the abandoned sale are discarded. The goods are enabled again because
// the sale may have switched them off through EnableGoods.
void CStoreModule::Reset() {
    g_storeSaleActive = 1;
    if (g_hotSpotOrder != nullptr) {
        g_hotSpotOrder->Suspend();
    }
    m_shelf->Clear();
    m_sale->Finish();
    m_counter->Clear(0);
    m_catalogue->RemoveAll();
    m_shelf->EnableItems();
    m_counter->EnableItems();
    m_sale->Ready();
    m_announcer->Hide();
    m_sale->ClearMistakes();
}

void CStoreModule::Idle() {
    if (m_calculatorOpen || g_storeSaleActive == 0) {
        return;
    }
    m_sale->Idle();
}

// Answers 0 even when the key ended the sale and the next customer has already been brought on.
std::int16_t CStoreModule::OnKey(std::int32_t virtualKey) {
    if (m_sale->OnKey(virtualKey) != 0) {
        EndSale();
        NextCustomer();
    }
    return 0;
}

std::int16_t CStoreModule::TrackButton(CZebAnim* anim, std::int16_t pressed,
                                       std::int16_t normal) {
    return TrackButtonPress(anim, pressed, normal);
}

// Relies on each button's pressed picture having the id right after its normal one. With the
// mouse, tracking decides whether the press counts; otherwise, as under switch scanning, the
// pressed picture is shown and the press always counts.
bool CStoreModule::PressButton(CZebAnim* anim, std::int16_t image, bool mouseDriven) {
    const auto pressed = static_cast<std::int16_t>(image + 1);
    if (mouseDriven) {
        return TrackButton(anim, pressed, image) != 0;
    }
    AnimQueueImage(anim, pressed);
    AnimWaitDone(anim);
    return true;
}

std::int16_t CStoreModule::OnClick(CZebAnim* anim, std::int16_t image) {
    // Read once on entry, because the waits further down can outlast the press and a later reading
    // could differ.
    const bool mouseDriven = IsMouseDown() != 0;
    if (image == store::kExitButton && anim == m_exitButton) {
        if (PressButton(anim, image, mouseDriven)) {
            PlaySoundId(store::kExitSound);
            // Lets the exit sound finish before the module asks to leave.
            WaitForSilence();
            AnimQueueImage(anim, store::kExitButton);
            AnimWaitDone(anim);
            LeaveStore(!mouseDriven);
        }
        return 1;
    }
    if (image == store::kLevelButton && anim == m_levelButton) {
        if (PressButton(anim, image, mouseDriven)) {
            PlaySoundId(store::kLevelSound);
            WaitTicks(kButtonHoldTicks);
            AnimQueueImage(anim, store::kLevelButton);
            AnimWaitDone(anim);
            ChooseLevel();
        }
        return 1;
    }
    if (image == store::kCalculatorButton && anim == m_calculatorButton) {
        if (PressButton(anim, image, mouseDriven)) {
            PlaySoundId(store::kCalculatorSound);
            WaitTicks(kButtonHoldTicks);
            AnimQueueImage(anim, store::kCalculatorButton);
            AnimWaitDone(anim);
            OpenCalculator();
        }
        return 1;
    }
    // The counter is asked first, and the shelf only if the counter declined; the sale sees only
    // clicks that neither took.
    if (m_counter->OnClick(anim, image) != 0 || m_shelf->OnClick(anim, image) != 0) {
        return 1;
    }
    std::int16_t saleOver = 0;
    if (m_sale->OnClick(anim, image, saleOver) == 0) {
        return 0;
    }
    if (saleOver != 0) {
        EndSale();
        NextCustomer();
    }
    return 1;
}

// OnClick has already restored the normal picture, so a press without the mouse shows the pressed
// one again and holds it for 15 ticks. After a mouse press the same wait is merely a pause.
void CStoreModule::LeaveStore(bool notMouseDriven) {
    if (notMouseDriven) {
        AnimQueueImage(m_exitButton, static_cast<std::int16_t>(store::kExitButton + 1));
        AnimWaitDone(m_exitButton);
    }
    WaitTicks(kButtonHoldTicks);
    AnimQueueImage(m_exitButton, store::kExitButton);
    AnimWaitDone(m_exitButton);
    RequestLeave();
}

void CStoreModule::OpenCalculator() {
    // Set before Show so that the sale gets no idle time while the panel opens, and so that a
    // close during Show is not overwritten afterwards.
    m_calculatorOpen = true;
    m_announcer->Pause(1);
    m_calculator->Show(kCalculatorAt.x, kCalculatorAt.y, StoreCalculatorClosed);
    if (!m_calculator->IsShown()) {
        // It could not open: nothing would close it.
        OnCalculatorClosed();
    }
}

// Undoes OpenCalculator: the sale idles again, the announcer resumes, and the time spent
// calculating does not count towards a reminder.
void CStoreModule::OnCalculatorClosed() {
    m_calculatorOpen = false;
    if (g_hotSpotOrder != nullptr) {
        g_hotSpotOrder->Rebuild();
    }
    Refresh();
    m_announcer->Pause(0);
}

void CStoreModule::ChooseLevel() {
    if (m_round == nullptr) {
        return;
    }
    // Holds the sale's idle work until OnLevelChosen sets the flag again, whether a level was
    // picked or not.
    g_storeSaleActive = 0;
    OpenLevelPicker(m_procs, StoreLevelChosen, store::kLadder,
                    static_cast<std::int16_t>(m_round->Level() - 1), store::kLevelPickerPicture,
                    &kLevelPickerColours);
}

// When the picker is cancelled the current sale carries on as it stood. Otherwise the old sale is
// cleared away before the round changes level, and a new customer comes.
void CStoreModule::OnLevelChosen(bool ok, std::int16_t level) {
    Refresh();
    g_storeSaleActive = 1;
    if (!ok || m_round == nullptr) {
        return;
    }
    Reset();
    m_round->ChooseLevel(level);
    NextCustomer();
}

void CStoreModule::Notify(std::int16_t code) {
    if (code == kNotifyScanOn && g_hotSpotOrder != nullptr) {
        ScanClearTargets();
        g_hotSpotOrder->Rebuild();
    }
}

void CStoreModule::SayPhrase(std::int16_t phrase) {
    m_counter->SayPhrase(phrase);
}

void CStoreModule::SayAmount(std::int32_t cents) {
    m_counter->SayAmount(cents);
}

// Answers false only when a click cut the phrase short; a phrase that ends, or an engine that
// stops, gives true.
bool CStoreModule::PlayOwnPhrase(std::int16_t phrase) {
    PlaySoundOnChannel(phrase, kOwnChannel);
    while (IsSoundPlaying(-1) != 0 && IsEngineRunning() != 0) {
        if (PeekMouseClick(1) != 0) {
            StopAllSounds();
            return false;
        }
        WaitTicks(1);
    }
    Refresh();
    return true;
}

bool CStoreModule::IsCounterSprite(CZebAnim* anim) const {
    return m_counter->IsOwnSprite(anim) != 0;
}

void CStoreModule::FlashCounterKinds(std::span<const std::int16_t> kinds) {
    m_counter->FlashKinds(kinds, 0);
}

void CStoreModule::FlashShelfKind(std::int16_t kind) {
    m_shelf->FlashKind(kind, 0);
}

void CStoreModule::EnableGoods(bool enabled) {
    if (enabled) {
        m_counter->EnableItems();
        m_shelf->EnableItems();
    } else {
        m_counter->DisableItems();
        m_shelf->DisableItems();
    }
}

// Placing comes first: the counter sends back another thing of the same kind before showing this
// one, and then the sale records the new key.
void CStoreModule::ItemBroughtToCounter(std::int16_t key) {
    m_counter->PlaceItem(key);
    m_sale->AddToCounter(key);
}

void CStoreModule::ShowShelfItem(std::int16_t key) {
    m_shelf->ShowItem(key);
}

void CStoreModule::RemoveFromCounter(std::int16_t key) {
    m_sale->RemoveFromCounter(key);
}

std::string CStoreModule::Text(std::int16_t list, std::int16_t k) const {
    // Zeroed, so the result is an empty string if the lookup writes nothing.
    std::array<char, 256> buffer{};
    GetStringListItem(buffer.data(), buffer.size(), list, static_cast<std::uint16_t>(k));
    return buffer.data();
}
