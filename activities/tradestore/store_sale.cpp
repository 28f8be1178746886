/*
 * Runs one sale from the spoken order to the counted change. Start announces the order, the shelf
 * and counter report goods as they come and go, and a press of the done button compares the
 * counter with the order, works out the payment and opens the change tray. The sale ends there or
 * with the tray's result, which OnClick passes back through saleOver. The worksheet text is
 * rebuilt from the catalogue, the counter and a few progress flags after each change. The
 * last-activity time is shared with the rest of the store and decides when Idle reminds the
 * player.
 */
#include "activities/tradestore/store_sale.h"

#include "activities/tradestore/item_catalogue.h"
#include "activities/tradestore/money_format.h"
#include "activities/tradestore/store_counter.h"
#include "engine/game_calls.h"
#include "engine/wait_ticks.h"
#include "kit/bitmap_font.h"
#include "kit/hotspot_order.h"
#include "kit/random.h"
#include "kit/text_label.h"

#include <algorithm>

namespace {

// The customer's phrases.
constexpr std::int16_t kFirstGreeting = 71; // 71..74
constexpr std::int16_t kGreetings = 4;
constexpr std::int16_t kOrderOpening = 82;
constexpr std::int16_t kOrderOpeningOther = 84;
constexpr std::int16_t kOrderBetween = 83;
constexpr std::int16_t kOrderClosing = 85;
constexpr std::int16_t kOrderClosingOther = 91;
constexpr std::int16_t kRepeatClosingOne = 101;
constexpr std::int16_t kRepeatClosingMore = 98;
constexpr std::int16_t kTooDearMore = 92;
constexpr std::int16_t kTooDearOne = 93;
constexpr std::int16_t kNotAskedOne = 94;
constexpr std::int16_t kNotAskedMore = 95;
constexpr std::int16_t kMissingFirst = 96;
constexpr std::int16_t kMissingOther = 97;
constexpr std::int16_t kQuantityZero = 351; // 351 + q says q
// The sale's own prompts: bring the goods, then press done.
constexpr std::int16_t kPromptEmptyCounter = 239;
constexpr std::int16_t kPromptPressDone = 240;

// Where the texts stand: (left, top)-(right, bottom).
const Rect16 kWorkBox{28, 263, 124, 414};
const Rect16 kResultBox{114, 263, 161, 414};
const Rect16 kAmountBox{236, 49, 373, 73};
const std::array<Rect16, 3> kOrderBoxes{Rect16{157, 10, 302, 21}, Rect16{302, 10, 448, 21},
                                        Rect16{157, 21, 448, 41}};
// One or two kinds share the whole order area, 157,10 to 448,41, at full height; only three kinds
// need the halved top row with a line below it.
const Rect16 kOneKindBox{157, 10, 448, 41};
const std::array<Rect16, 2> kTwoKindBoxes{Rect16{157, 10, 302, 41}, Rect16{302, 10, 448, 41}};
constexpr std::uint8_t kWorkFlags = 1;
constexpr std::uint8_t kResultFlags = 2;
constexpr std::uint8_t kCentredFlags = 68;
const Point16 kDonePlace{119, 428};
// The done button's frames as it is enabled or disabled, 6 ticks apart.
constexpr std::array<std::int16_t, 3> kEnablingFrames{store::kDoneButtonHalf,
                                                      store::kDoneButtonAlmost, store::kDoneButton};
constexpr std::array<std::int16_t, 3> kDisablingFrames{
    store::kDoneButtonAlmost, store::kDoneButtonHalf, store::kDoneButtonOff};
constexpr std::uint32_t kFrameTicks = 6;
// A press this soon after an interrupted phrase skips the next own phrase too.
constexpr std::uint32_t kInterruptTicks = 30;

bool IsOneOf(std::int16_t kind, std::span<const std::int16_t> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The value of a counter line: a thing's price, by its quantity or divided among a pack.
std::int32_t LineValue(const CItemCatalogue& catalogue, std::int16_t key) {
    const std::int32_t price = catalogue.GetPrice(key);
    const std::int16_t quantity = catalogue.GetQuantity(key);
    // Also keeps a quantity of 0 away from the division below.
    if (quantity < 2) {
        return price;
    }
    if (catalogue.GetRole(key) == static_cast<std::int16_t>(store::ItemRole::ByQuantity)) {
        return price * quantity;
    }
    // Whole cents, rounded down: a price of 100 for a pack of 3 gives 33. By quantity, the same
    // numbers would give 300.
    return price / quantity;
}

} // namespace

namespace store {

// In these kinds the catalogue quantity is the size of the pack, so OrderQuantity makes the
// customer ask for one.
bool IsPackSale(std::int32_t saleKind) {
    return saleKind == 6 || saleKind == 8 || saleKind == 11 || saleKind == 13;
}

// Gives the smallest multiple of unit that covers the total: 1250 with a unit of 500 is paid with
// 1500. A total up to one unit, or a unit of 0 or less, gives the unit itself, and results too
// large for 32 bits are cut to INT32_MAX.
std::int32_t PaymentFor(std::int32_t total, std::int32_t unit) {
    if (unit <= 0 || total <= unit) {
        return unit;
    }
    // Counted in 64 bits: the multiple above a total near the 32-bit limit would wrap.
    const std::int64_t units = (static_cast<std::int64_t>(total) + unit - 1) / unit;
    return static_cast<std::int32_t>(std::min<std::int64_t>(units * unit, INT32_MAX));
}

// Builds two columns of text that must stay level row by row, so a line break added to work needs
// its partner in result. It changes nothing outside the returned sheet, so it can be called as
// often as the state changes.
Worksheet BuildWorksheetText(const CItemCatalogue& catalogue,
                             std::span<const std::int16_t> counterItems,
                             const WorksheetState& state, const WorksheetTexts& texts) {
    Worksheet sheet;
    if (counterItems.empty()) {
        return sheet;
    }
    sheet.sumNeeded = counterItems.size() >= 2;
    std::int32_t sum = 0;
    for (const std::int16_t key : counterItems) {
        const CatalogueItem* item = catalogue.Find(key);
        if (item == nullptr) {
            continue;
        }
        const std::int16_t quantity = item->quantity;
        const bool byQuantity = item->role == static_cast<std::int16_t>(ItemRole::ByQuantity);
        const auto variant = static_cast<std::int16_t>(quantity > 1 && byQuantity ? 3 : 2);
        sheet.work += texts.Text(kGoodsNames, static_cast<std::int16_t>(item->nameBase + variant));
        const std::int32_t value = LineValue(catalogue, key);
        if (quantity < 2) {
            sheet.result += MoneyText(item->price);
        } else {
            // A quantity line takes two rows, the name and then the calculation. The result column
            // skips the first, and "}" holds the place of the value until the line is done.
            sheet.quantityLinePending = true;
            sheet.work += "\n";
            sheet.result += "\n";
            if (byQuantity) {
                sheet.work += std::to_string(quantity) + " * " + MoneyText(item->price) + " =";
            } else {
                sheet.work += "   " + MoneyText(item->price) + " / " + std::to_string(quantity) +
                              " =";
            }
            sheet.result += state.quantityLineDone ? MoneyText(value) : "}";
        }
        sheet.work += "\n";
        sheet.result += "\n";
        sum += value;
    }
    // Set before the early return below, because NextStep needs the total even while the sheet
    // does not show it.
    sheet.total = sum;
    sheet.work += "\n" + texts.Text(kWorksheetTexts, 1);
    sheet.result += "{\n";
    // While a sum or quantity line is open, the total, payment and change all stay off the sheet,
    // even if paymentShown is set.
    if ((sheet.sumNeeded && !state.sumDone) ||
        (sheet.quantityLinePending && !state.quantityLineDone)) {
        sheet.result += "}\n";
        return sheet;
    }
    sheet.result += MoneyText(sum) + "\n";
    if (state.paymentShown) {
        // Paid exactly, the payment line repeats the total and the change is 0. Otherwise a total
        // of 1250 paid with 1500 shows 250 as change.
        const std::int32_t payment = state.exactPayment ? sum : state.payment;
        sheet.work += "\n" + texts.Text(kWorksheetTexts, 2);
        sheet.result += MoneyText(payment);
        if (state.changeShown) {
            sheet.work += "\n" + texts.Text(kWorksheetTexts, 3);
            sheet.result += "\n" + MoneyText(payment - sum);
        }
    }
    return sheet;
}

// Compares kinds, not single things, so a second thing of an ordered kind is neither missing nor
// extra. An unwanted kind is listed once for each thing: order 7, 5 against counter 7, 9, 9 gives
// missing 5 and extra 9, 9.
OrderMismatch CompareOrder(const CItemCatalogue& catalogue,
                           std::span<const std::int16_t> counterItems,
                           std::span<const std::int16_t> orderKinds) {
    OrderMismatch mismatch;
    std::vector<std::int16_t> onCounter;
    for (const std::int16_t key : counterItems) {
        onCounter.push_back(catalogue.GetKind(key));
    }
    for (const std::int16_t kind : orderKinds) {
        if (!IsOneOf(kind, onCounter)) {
            mismatch.missing.push_back(kind);
        }
    }
    for (const std::int16_t kind : onCounter) {
        if (!IsOneOf(kind, orderKinds)) {
            mismatch.extra.push_back(kind);
        }
    }
    return mismatch;
}

} // namespace store

// The stage, catalogue and hot spot order are held by reference and must outlive the sale. The
// fonts are made before the labels because each label is given a plain pointer to its font.
CStoreSale::CStoreSale(StoreSaleStage& stage, CItemCatalogue& catalogue,
                       store::TrayCounter& trayCounter, CHotSpotOrder& order)
    : m_stage(stage), m_catalogue(catalogue), m_order(order),
      m_tray(std::make_unique<CChangeTray>(true, trayCounter, order)) {
    m_doneButton = AnimNew(kDonePlace.x, kDonePlace.y, store::kDoneButton);
    m_order.AddSprite(m_doneButton, store::kDoneScanGroup, kNoClickPoint);
    m_workFont = std::make_unique<CBitmapFont>(kWorksheetFont, 0, 0);
    m_resultFont = std::make_unique<CBitmapFont>(kWorksheetFont, 0, 0);
    m_amountFont = std::make_unique<CBitmapFont>(kAmountFont, 0, 0);
    m_orderFont = std::make_unique<CBitmapFont>(kOrderFont, 0, 0);
    m_workColumn = std::make_unique<CTextLabel>(m_workFont.get(), &kWorkBox, kWorkFlags);
    m_resultColumn = std::make_unique<CTextLabel>(m_resultFont.get(), &kResultBox, kResultFlags);
    m_amountLabel = std::make_unique<CTextLabel>(m_amountFont.get(), &kAmountBox, kCentredFlags);
    SetLabel(m_workColumn.get(), " ");
    SetLabel(m_resultColumn.get(), " ");
    SetLabel(m_amountLabel.get(), " ");
    for (std::size_t k = 0; k < m_orderLines.size(); ++k) {
        m_orderLines[k] = std::make_unique<CTextLabel>(m_orderFont.get(), &kOrderBoxes[k],
                                                       kCentredFlags);
        SetLabel(m_orderLines[k].get(), "");
    }
}

// The labels go here in the body, while the fonts they point to still exist. The button leaves the
// hot spot order, with the same group and point it was added with, before its sprite is disposed
// of.
CStoreSale::~CStoreSale() {
    m_tray.reset();
    for (auto& line : m_orderLines) {
        line.reset();
    }
    m_amountLabel.reset();
    m_resultColumn.reset();
    m_workColumn.reset();
    m_order.RemoveSprite(m_doneButton, store::kDoneScanGroup, kNoClickPoint);
    AnimDispose(m_doneButton);
}

void CStoreSale::SetLabel(CTextLabel* label, const std::string& text) {
    if (label == nullptr) {
        return;
    }
    label->SetText(text.c_str());
    label->Refresh();
}

// Makes all three lines anew, since the boxes depend on the number of kinds. Lines beyond that
// number keep their usual boxes, which can overlap the wider ones, but stay blank.
void CStoreSale::MakeOrderLines(std::size_t kinds) {
    std::array<Rect16, 3> boxes = kOrderBoxes;
    if (kinds == 1) {
        boxes[0] = kOneKindBox;
    } else if (kinds == 2) {
        boxes[0] = kTwoKindBoxes[0];
        boxes[1] = kTwoKindBoxes[1];
    }
    for (std::size_t k = 0; k < m_orderLines.size(); ++k) {
        // Without this the new label would be made while the old one still existed, since an
        // assignment destroys the old object last.
        m_orderLines[k].reset();
        m_orderLines[k] =
            std::make_unique<CTextLabel>(m_orderFont.get(), &boxes[k], kCentredFlags);
        m_orderText[k].clear();
        SetLabel(m_orderLines[k].get(), "");
    }
}

// Records the activity for the whole store and marks it as already seen, so Idle does not take the
// sale's own activity for something done elsewhere.
void CStoreSale::Touch() {
    g_storeLastActivity = static_cast<std::int32_t>(GetTicks());
    m_seenActivity = g_storeLastActivity;
    m_reminders.Restart(g_storeLastActivity);
}

void CStoreSale::CapMistakes() {
    m_mistakes = std::min(m_mistakes, kMostMistakes);
}

std::int16_t CStoreSale::OrderQuantity(std::int16_t key) const {
    return store::IsPackSale(m_saleKind) ? std::int16_t{1} : m_catalogue.GetQuantity(key);
}

// A sale still running is cleared away first, which also empties the counter list and closes the
// tray. The new sale's values must therefore be set after Finish, not before.
std::int16_t CStoreSale::Start(std::int16_t saleKind, std::span<const std::int16_t> shelfKeys,
                               std::span<const std::int16_t> orderKinds, std::int32_t amount,
                               bool exactPayment) {
    m_mistakes = 0;
    m_reminders = store::ReminderClock{};
    if (m_started) {
        Finish();
    }
    m_saleKind = saleKind;
    m_paymentStepNeeded = saleKind == 4 || !exactPayment;
    m_shelfKeys.assign(shelfKeys.begin(), shelfKeys.end());
    m_orderKinds.assign(orderKinds.begin(), orderKinds.end());
    // The loop below uses the same index for kinds and order lines, so kinds without a line are
    // dropped.
    if (m_orderKinds.size() > m_orderLines.size()) {
        m_orderKinds.resize(m_orderLines.size());
    }
    m_amount = amount;
    // With the customer's whole money as the unit, PaymentFor gives exactly that amount when the
    // goods are affordable and more when they are not; NextStep relies on this to tell the two
    // apart.
    m_paymentUnit = amount;
    m_exactPayment = exactPayment;
    if (saleKind != store::kChangeMakingSale) {
        MakeOrderLines(m_orderKinds.size());
    }
    m_started = true;
    m_wrongOrderStage = 0;

    // There is no order here: the tray opens at once with the amount to count and a total of 0.
    // m_orderSpoken is not set, so no reminder of an order follows.
    if (saleKind == store::kChangeMakingSale) {
        m_stage.EnableGoods(false);
        SetDoneEnabled(false);
        OpenTray(amount, 0);
        return 1;
    }
    m_stage.SayPhrase(static_cast<std::int16_t>(kFirstGreeting + Random(kGreetings)));
    m_stage.SayPhrase(Random(2) == 0 ? kOrderOpening : kOrderOpeningOther);
    for (std::size_t j = 0; j < m_orderKinds.size(); ++j) {
        if (j > 0) {
            m_stage.SayPhrase(kOrderBetween);
        }
        const std::int16_t key = KeyOfKind(m_orderKinds[j]);
        const std::int16_t quantity = OrderQuantity(key);
        const CatalogueItem* item = m_catalogue.Find(key);
        std::string name;
        if (item != nullptr) {
            name = m_stage.Text(store::kGoodsNames,
                                static_cast<std::int16_t>(item->nameBase + (quantity > 1 ? 1 : 0)));
        }
        m_orderText[j] = " " + std::to_string(quantity) + " " + name;
        SetLabel(m_orderLines[j].get(), m_orderText[j]);
        SayItem(m_orderKinds[j]);
    }
    m_stage.SayPhrase(Random(2) == 0 ? kOrderClosing : kOrderClosingOther);
    m_amountText = MoneyText(amount);
    SetLabel(m_amountLabel.get(), m_amountText);
    m_stage.SayAmount(amount);
    // Spoken with the first sale that has an order; a change-making sale returns earlier and
    // leaves these prompts for a later one.
    if (m_firstSale) {
        SayOwnPhrase(kPromptEmptyCounter);
        SayOwnPhrase(kPromptPressDone);
        m_firstSale = false;
    }
    m_orderSpoken = true;
    Touch();
    return 1;
}

// Returns 1 when the click was used, which says nothing about the sale; only saleOver tells the
// caller to end it.
std::int16_t CStoreSale::OnClick(CZebAnim* anim, std::int16_t image, std::int16_t& saleOver) {
    saleOver = 0;
    if (!m_ready) {
        return 0;
    }
    if (!m_trayOpen && m_stage.IsCounterSprite(anim)) {
        // Clicking the counter asks for help on purpose, so the prompt is tried even just after an
        // interrupted one.
        m_phraseInterrupted = false;
        PromptOrder(false);
        return 1;
    }
    // The picture must be the enabled one as well, so a click on the button in its half-way or
    // disabled frames does not count as a press.
    if (image == store::kDoneButton && anim == m_doneButton) {
        if (m_trayOpen) {
            return 1;
        }
        // With the mouse held, the press counts only if it is let go over the button. Otherwise
        // the pressed picture is shown for it.
        if (IsMouseDown() != 0) {
            if (TrackButtonPress(anim, store::kDoneButtonPressed, store::kDoneButton) == 0) {
                return 1;
            }
        } else {
            AnimQueueImage(anim, store::kDoneButtonPressed);
            AnimWaitDone(anim);
        }
        PressDone(anim);
        saleOver = Check();
        CapMistakes();
        return 1;
    }
    store::TrayResult result = store::TrayResult::NotDone;
    if (m_trayOpen && m_tray->OnClick(anim, image, result)) {
        saleOver = OnTrayResult(result) ? 1 : 0;
        return 1;
    }
    return 0;
}

void CStoreSale::PressDone(CZebAnim* anim) {
    PlaySoundId(store::kDoneSound);
    // Holds the button down until the sound ends. The engine check lets the loop end when the
    // engine stops while a sound is still reported.
    while (IsSoundPlaying(-1) != 0 && IsEngineRunning() != 0) {
        WaitTicks(1);
    }
    AnimQueueImage(anim, store::kDoneButton);
    AnimWaitDone(anim);
    WaitTicks(1);
}

bool CStoreSale::OnTrayResult(store::TrayResult result) {
    Touch();
    // Going back reopens the goods with the counter as it was. The flags are cleared before the
    // rebuild so that payment and change vanish from the worksheet.
    if (result == store::TrayResult::Back) {
        CloseTray();
        m_stage.EnableGoods(true);
        m_paymentShown = false;
        m_changeShown = false;
        BuildWorksheet();
        SetDoneEnabled(true);
        return false;
    }
    if (result == store::TrayResult::NotDone) {
        return false;
    }
    // A count right only after wrong tries costs two mistakes: the sale does not count.
    if (result == store::TrayResult::DoneAfterWrongTries) {
        m_mistakes += 2;
    }
    CapMistakes();
    CloseTray();
    m_stage.EnableGoods(true);
    SetDoneEnabled(true);
    return true;
}

// A key counts as activity and puts off the next reminder, but 0 leaves it free for others to
// handle.
std::int16_t CStoreSale::OnKey(std::int32_t virtualKey) {
    (void)virtualKey;
    Touch();
    // The keys go to the scratch pad, which comes with the sales worked on paper.
    return 0;
}

void CStoreSale::Idle() {
    // Reminders of the order while the child is at the counter: none while the tray is open,
    // none once the sale is over (the farewell), at most three a sale.
    if (!m_ready || !m_started) {
        return;
    }
    if (m_trayOpen) {
        m_tray->Idle();
        return;
    }
    if (!m_orderSpoken) {
        return;
    }
    const auto now = static_cast<std::int32_t>(GetTicks());
    // Restarting while anything plays makes the silence count from the end of the sound.
    if (IsSoundPlaying(-1) != 0) {
        m_reminders.Restart(now);
        return;
    }
    // The child did something elsewhere in the store (a thing brought to the counter): the
    // silence starts there.
    if (g_storeLastActivity != m_seenActivity) {
        m_seenActivity = g_storeLastActivity;
        m_reminders.Restart(g_storeLastActivity);
    }
    if (m_reminders.Given() < store::ReminderClock::kMostReminders && m_reminders.Due(now)) {
        PromptOrder(true);
        // Reads the clock again because the prompt may have taken time, and with an empty counter
        // the order is spoken after the last Touch.
        m_reminders.Restart(static_cast<std::int32_t>(GetTicks()));
    }
}

void CStoreSale::ResetSteps() {
    m_quantityLineDone = false;
    m_sumDone = false;
    m_paymentStepDone = false;
    m_paymentShown = false;
    m_changeShown = false;
}

// Puts everything back to the state between sales, with goods and done button enabled. The item
// lists are emptied before the worksheet is rebuilt, which makes it blank with a total of 0.
// m_mistakes is left alone; Start clears it.
void CStoreSale::Finish() {
    m_orderSpoken = false;
    m_started = false;
    m_ready = true;
    ResetSteps();
    CloseTray();
    SetLabel(m_workColumn.get(), "");
    SetLabel(m_resultColumn.get(), "");
    m_amountText.clear();
    SetLabel(m_amountLabel.get(), "");
    for (std::size_t k = 0; k < m_orderLines.size(); ++k) {
        m_orderText[k].clear();
        SetLabel(m_orderLines[k].get(), "");
    }
    m_saleKind = 0;
    m_counterItems.clear();
    m_shelfKeys.clear();
    m_orderKinds.clear();
    BuildWorksheet();
    m_stage.EnableGoods(true);
    SetDoneEnabled(true);
    Touch();
}

// New goods make the sum and payment on the sheet out of date, so the steps start over. The stage
// drops to 1 and not 0, so the next wrong check still names the wrong goods instead of only
// repeating the order.
std::int16_t CStoreSale::AddToCounter(std::int16_t key) {
    m_counterItems.push_back(key);
    ResetSteps();
    BuildWorksheet();
    if (m_wrongOrderStage == 2) {
        m_wrongOrderStage = 1;
    }
    return 1;
}

void CStoreSale::RemoveFromCounter(std::int16_t key) {
    const auto found = std::find(m_counterItems.begin(), m_counterItems.end(), key);
    // A key that is not on the counter changes nothing, so the steps already done are kept.
    if (found == m_counterItems.end()) {
        return;
    }
    m_counterItems.erase(found);
    ResetSteps();
    BuildWorksheet();
    if (m_wrongOrderStage == 2) {
        m_wrongOrderStage = 1;
    }
}

void CStoreSale::SetDoneEnabled(bool enabled) {
    // Avoids replaying the animation, which holds up the caller for three waits of 6 ticks.
    if (enabled == m_doneEnabled) {
        return;
    }
    m_doneEnabled = enabled;
    for (const std::int16_t frame : enabled ? kEnablingFrames : kDisablingFrames) {
        AnimQueueImage(m_doneButton, frame);
        AnimWaitDone(m_doneButton);
        WaitTicks(kFrameTicks);
    }
    // The mouse and the hot spot order are switched separately, so both must follow the button's
    // state.
    AnimSetClickable(m_doneButton, enabled ? 1 : 0);
    m_order.SetGroupEnabled(store::kDoneScanGroup, enabled ? 1 : 0);
}

std::int16_t CStoreSale::Check() {
    return CheckOrder() == 1 ? NextStep() : std::int16_t{0};
}

std::int16_t CStoreSale::CheckOrder() {
    const store::OrderMismatch mismatch =
        store::CompareOrder(m_catalogue, m_counterItems, m_orderKinds);
    if (mismatch.Empty()) {
        return 1;
    }
    WrongOrder(mismatch.extra, mismatch.missing);
    return 0;
}

// The first wrong check only repeats the order. Later ones point at the goods, extras before
// missing ones: if both exist, only the extras are named this time, and the missing ones wait
// until the extras are gone.
void CStoreSale::WrongOrder(const std::vector<std::int16_t>& extra,
                            const std::vector<std::int16_t>& missing) {
    if (m_wrongOrderStage == 0) {
        SayOrder();
        m_wrongOrderStage = 1;
        return;
    }
    if (!extra.empty()) {
        m_stage.SayPhrase(extra.size() == 1 ? kNotAskedOne : kNotAskedMore);
        m_stage.FlashCounterKinds(extra);
        m_wrongOrderStage = static_cast<std::int16_t>(std::min(m_wrongOrderStage + 1, 2));
        SayOrder();
    } else if (!missing.empty()) {
        for (std::size_t k = 0; k < missing.size(); ++k) {
            m_stage.SayPhrase(k == 0 ? kMissingFirst : kMissingOther);
            m_stage.FlashShelfKind(missing[k]);
        }
        m_wrongOrderStage = static_cast<std::int16_t>(std::min(m_wrongOrderStage + 1, 2));
    }
}

std::int16_t CStoreSale::NextStep() {
    // The quantity line and the sum are worked on the scratch pad, which comes with the sales
    // that need it; the step table deals none of those yet, so the goods go to the payment.
    BuildWorksheet();
    const std::int32_t total = m_worksheet.total;
    m_payment = store::PaymentFor(total, m_paymentUnit);
    // An amount of 500 against a total of 620 gives a payment of 1000, so the goods are too dear.
    // The sale goes on with the counter unchanged, and the player can take things back.
    if (m_amount < m_payment) {
        SetDoneEnabled(true);
        m_stage.SayPhrase(m_orderKinds.size() > 1 ? kTooDearMore : kTooDearOne);
        return 0;
    }
    // Paid exactly, the customer hands over the total, as the worksheet's paid line says.
    if (m_exactPayment) {
        m_payment = total;
    }
    SetDoneEnabled(false);
    m_paymentShown = true;
    BuildWorksheet();
    m_stage.EnableGoods(false);
    m_changeShown = true;
    // The sheet is built twice so that the payment line appears before the change line.
    BuildWorksheet();
    OpenTray(m_payment, total);
    // Paid exactly, there is no change to count and the sale is over now; otherwise OnTrayResult
    // ends it later.
    return m_exactPayment ? 1 : 0;
}

void CStoreSale::OpenTray(std::int32_t payment, std::int32_t total) {
    // Kept apart from m_trayOpen because the tray may not be active after Start, and CloseTray
    // must close it all the same.
    m_trayStarted = true;
    m_tray->Start(m_saleKind, payment, total, m_exactPayment);
    m_trayOpen = m_tray->IsActive();
}

void CStoreSale::CloseTray() {
    if (m_trayStarted) {
        m_tray->Close();
    }
    m_trayStarted = false;
    m_trayOpen = false;
}

// The only place that fills m_worksheet, so m_worksheet.total is as fresh as the last call;
// callers set their flags first.
void CStoreSale::BuildWorksheet() {
    const store::WorksheetState state{m_quantityLineDone, m_sumDone,      m_paymentShown,
                                      m_changeShown,      m_exactPayment, m_payment};
    m_worksheet = store::BuildWorksheetText(m_catalogue, m_counterItems, state, m_stage);
    SetLabel(m_workColumn.get(), m_worksheet.work);
    SetLabel(m_resultColumn.get(), m_worksheet.result);
}

// Repeats the order without greeting or amount. The check also protects the use of the first kind
// below.
void CStoreSale::SayOrder() {
    if (m_orderKinds.empty()) {
        return;
    }
    m_stage.SayPhrase(kOrderOpening);
    SayItem(m_orderKinds[0]);
    if (m_orderKinds.size() == 1) {
        m_stage.SayPhrase(kRepeatClosingOne);
        return;
    }
    for (std::size_t k = 1; k < m_orderKinds.size(); ++k) {
        m_stage.SayPhrase(kOrderBetween);
        SayItem(m_orderKinds[k]);
    }
    m_stage.SayPhrase(kRepeatClosingMore);
}

void CStoreSale::SayItem(std::int16_t kind) {
    const std::int16_t key = KeyOfKind(kind);
    const std::int16_t quantity = OrderQuantity(key);
    m_stage.SayPhrase(static_cast<std::int16_t>(kQuantityZero + quantity));
    m_stage.SayPhrase(m_catalogue.GetNamePhrase(key, quantity > 1));
}

// A reminder is short once goods are on the counter and speaks only the done prompt. A click on
// the counter repeats the whole order first, then adds the prompt that fits.
void CStoreSale::PromptOrder(bool reminder) {
    const bool counterEmpty = m_counterItems.empty();
    if (reminder) {
        if (!counterEmpty) {
            SayOwnPhrase(kPromptPressDone);
        } else {
            SayOwnPhrase(kPromptEmptyCounter);
            SayOrder();
        }
        return;
    }
    SayOrder();
    SayOwnPhrase(counterEmpty ? kPromptEmptyCounter : kPromptPressDone);
}

std::int16_t CStoreSale::KeyOfKind(std::int16_t kind) const {
    for (const std::int16_t key : m_shelfKeys) {
        if (m_catalogue.GetKind(key) == kind) {
            return key;
        }
    }
    // No shelf key is 0, since the round numbers them from 1. Several things of one kind give the
    // first on the shelf.
    return 0;
}

void CStoreSale::SayOwnPhrase(std::int16_t phrase) {
    const std::uint32_t now = GetTicks();
    // If a phrase fails at tick 1000, one at 1020 is skipped and moves the stamp to 1020; at 1051
    // the 30 ticks have passed and phrases play again. Each skip thus extends the quiet time.
    if (m_phraseStamp + kInterruptTicks < now) {
        m_phraseInterrupted = false;
    }
    if (!m_phraseInterrupted) {
        if (m_stage.PlayOwnPhrase(phrase)) {
            Touch();
            return;
        }
        m_phraseInterrupted = true;
    }
    m_phraseStamp = GetTicks();
    Touch();
}
