// CStoreSale: one sale of the store. It speaks and writes the customer's order, keeps the list of
// things the child has put on the checkout counter, writes the worksheet (each thing's line, the
// total, what was paid and the change), judges the goods against the order when the child
// presses the done button, hands the payment to the change tray, counts the child's mistakes and
// repeats the order after a silence.
#pragma once

#include "activities/tradestore/change_tray.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class CBitmapFont;
class CHotSpotOrder;
class CItemCatalogue;
class CTextLabel;
class CZebAnim;

namespace store {

// The done button (119, 428): normal, pressed, and the frames it passes through as it is
// enabled (133, 134, 21) or disabled (134, 133, 132).
inline constexpr std::int16_t kDoneButton = 21;
inline constexpr std::int16_t kDoneButtonPressed = 22;
inline constexpr std::int16_t kDoneButtonOff = 132;
inline constexpr std::int16_t kDoneButtonHalf = 133;
inline constexpr std::int16_t kDoneButtonAlmost = 134;
inline constexpr std::int16_t kDoneSound = 703;
inline constexpr std::int16_t kDoneScanGroup = 0;

// The texts of the worksheet's last lines (string list 21: "Total", "Paid", "Change").
inline constexpr std::int16_t kWorksheetTexts = 21;
// The goods' names (string list 20): from an item's name base, the order's name and its plural,
// then the worksheet's name and its plural.
inline constexpr std::int16_t kGoodsNames = 20;

// Sale kinds whose asked things are sold as packs (their quantity lies in the pack): the order
// names one pack, the worksheet divides the pack's price.
bool IsPackSale(std::int32_t saleKind);

// The worksheet's two columns for the goods on the counter. The result column marks a line still
// to be worked out with '}' and the total's rule with '{'; the bitmap font draws both.
struct Worksheet {
    std::string work;
    std::string result;
    std::int32_t total{0};
    bool quantityLinePending{false};
    bool sumNeeded{false};
};

// What the worksheet needs of the sale: which lines are worked out and which are shown.
struct WorksheetState {
    bool quantityLineDone{false};
    bool sumDone{false};
    bool paymentShown{false};
    bool changeShown{false};
    bool exactPayment{false};
    std::int32_t payment{0};
};

// The texts a worksheet names: a thing's worksheet name, the total, payment and change lines.
class WorksheetTexts {
public:
    virtual ~WorksheetTexts() = default;
    // String k (from 1) of the module's string list.
    virtual std::string Text(std::int16_t list, std::int16_t k) const = 0;
};

Worksheet BuildWorksheetText(const CItemCatalogue& catalogue,
                             std::span<const std::int16_t> counterItems,
                             const WorksheetState& state, const WorksheetTexts& texts);

// The smallest multiple of the customer's money that covers the total (the money itself for a
// total up to it); the money when either is not above 0.
std::int32_t PaymentFor(std::int32_t total, std::int32_t unit);

// Which kinds of the order are missing from the counter and which things on it were not asked
// for (one entry per thing, in counter order).
struct OrderMismatch {
    std::vector<std::int16_t> extra;
    std::vector<std::int16_t> missing;
    bool Empty() const { return extra.empty() && missing.empty(); }
};
OrderMismatch CompareOrder(const CItemCatalogue& catalogue,
                           std::span<const std::int16_t> counterItems,
                           std::span<const std::int16_t> orderKinds);

} // namespace store

// What the sale needs of the store around it: the customer's voice, the goods on the counter and
// on the shelf, and the sale's own voice. The store module answers it from the checkout counter
// and the price shelf; tests answer it with a record.
class StoreSaleStage : public store::WorksheetTexts {
public:
    // A phrase in the customer's voice, and an amount of money said by the customer.
    virtual void SayPhrase(std::int16_t phrase) = 0;
    virtual void SayAmount(std::int32_t cents) = 0;
    // Plays one of the sale's own phrases to its end; false when a mouse press cut it short.
    virtual bool PlayOwnPhrase(std::int16_t phrase) = 0;
    // Whether the animation is one of the counter's own pictures (the customer).
    virtual bool IsCounterSprite(CZebAnim* anim) const = 0;
    // The things of these kinds on the counter flash; the shelf's things of one kind flash.
    virtual void FlashCounterKinds(std::span<const std::int16_t> kinds) = 0;
    virtual void FlashShelfKind(std::int16_t kind) = 0;
    // The goods on the counter and on the shelf take clicks and drags, or not.
    virtual void EnableGoods(bool enabled) = 0;
};

class CStoreSale {
public:
    // Mistakes are capped at this after every click and key.
    static constexpr std::uint32_t kMostMistakes = 1'000'000;
    // The worksheet and order texts' places and fonts.
    static constexpr std::int16_t kWorksheetFont = 816;
    static constexpr std::int16_t kAmountFont = 818;
    static constexpr std::int16_t kOrderFont = 819;

    // Puts the done button (in the reading order) and the empty texts on the stage, and makes
    // the visit's change tray, which speaks and hands money over through trayCounter.
    CStoreSale(StoreSaleStage& stage, CItemCatalogue& catalogue, store::TrayCounter& trayCounter,
               CHotSpotOrder& order);
    ~CStoreSale();
    CStoreSale(const CStoreSale&) = delete;
    CStoreSale& operator=(const CStoreSale&) = delete;

    // Starts a sale of a kind for the shelf's keys and the kinds asked for, with the customer's
    // money in cents; a change-making sale (kind 1) opens the tray at once. Answers 1.
    std::int16_t Start(std::int16_t saleKind, std::span<const std::int16_t> shelfKeys,
                       std::span<const std::int16_t> orderKinds, std::int32_t amount,
                       bool exactPayment);
    // A click on an animation; saleOver is set when the sale ended. Answers 1 when taken.
    std::int16_t OnClick(CZebAnim* anim, std::int16_t image, std::int16_t& saleOver);
    // A key; answers 1 when the sale ended.
    std::int16_t OnKey(std::int32_t virtualKey);
    // The idle step: reminders of the order after a silence.
    void Idle();
    // Ends the sale: everything cleared.
    void Finish();
    void Ready() { m_ready = true; }

    // The counter calls these as a thing is put on it or taken off it.
    std::int16_t AddToCounter(std::int16_t key);
    void RemoveFromCounter(std::int16_t key);
    void SetDoneEnabled(bool enabled);

    // The done button: the order checked, then the next step. Answers 1 when the sale ended.
    std::int16_t Check();
    std::int16_t CheckOrder();
    std::int16_t NextStep();
    void BuildWorksheet();
    void WrongOrder(const std::vector<std::int16_t>& extra,
                    const std::vector<std::int16_t>& missing);
    void SayOrder();
    void SayItem(std::int16_t kind);
    void PromptOrder(bool reminder);
    // The first shelf key, in shelf order, whose thing is of the kind; 0 when none.
    std::int16_t KeyOfKind(std::int16_t kind) const;
    void SayOwnPhrase(std::int16_t phrase);

    // The tray's answer to a click: back to the counter, or the count finished (right at once,
    // or only after wrong tries). Answers whether the sale ended.
    bool OnTrayResult(store::TrayResult result);

    std::uint32_t Mistakes() const { return m_mistakes; }
    void ClearMistakes() { m_mistakes = 0; }
    bool Started() const { return m_started; }
    bool TrayOpen() const { return m_trayOpen; }
    CChangeTray& Tray() const { return *m_tray; }
    std::int16_t WrongOrderStage() const { return m_wrongOrderStage; }
    std::int16_t Reminders() const { return m_reminders.Given(); }
    const std::vector<std::int16_t>& CounterItems() const { return m_counterItems; }
    const std::vector<std::int16_t>& OrderKinds() const { return m_orderKinds; }
    const store::Worksheet& CurrentWorksheet() const { return m_worksheet; }
    std::int32_t Total() const { return m_worksheet.total; }
    std::int32_t Payment() const { return m_payment; }
    bool DoneEnabled() const { return m_doneEnabled; }
    // The texts of the three order lines and the customer's money.
    const std::string& OrderLine(std::size_t k) const { return m_orderText[k]; }
    const std::string& AmountText() const { return m_amountText; }
    CZebAnim* DoneButton() const { return m_doneButton; }

private:
    // The quantity said and written for an asked thing: its own, but 1 for a pack sale.
    std::int16_t OrderQuantity(std::int16_t key) const;
    void OpenTray(std::int32_t payment, std::int32_t total);
    void CloseTray();
    void PressDone(CZebAnim* anim);
    void SetLabel(CTextLabel* label, const std::string& text);
    void MakeOrderLines(std::size_t kinds);
    void ResetSteps();
    void Touch();
    void CapMistakes();

    StoreSaleStage& m_stage;
    CItemCatalogue& m_catalogue;
    CHotSpotOrder& m_order;

    std::uint32_t m_mistakes{0};
    CZebAnim* m_doneButton{nullptr};
    bool m_ready{true};
    bool m_started{false};
    std::uint32_t m_phraseStamp{0};
    bool m_phraseInterrupted{false};
    bool m_orderSpoken{false};
    std::int16_t m_wrongOrderStage{0};
    store::ReminderClock m_reminders;
    // The store's last activity as the reminders last saw it.
    std::int32_t m_seenActivity{0};
    bool m_quantityLineDone{false};
    bool m_sumDone{false};
    bool m_paymentStepNeeded{false};
    bool m_paymentStepDone{false};
    bool m_paymentShown{false};
    bool m_changeShown{false};
    std::int16_t m_saleKind{0};
    std::vector<std::int16_t> m_counterItems;
    std::vector<std::int16_t> m_shelfKeys;
    std::vector<std::int16_t> m_orderKinds;
    store::Worksheet m_worksheet;

    std::unique_ptr<CBitmapFont> m_workFont;
    std::unique_ptr<CBitmapFont> m_resultFont;
    std::unique_ptr<CBitmapFont> m_amountFont;
    std::unique_ptr<CBitmapFont> m_orderFont;
    std::unique_ptr<CTextLabel> m_workColumn;
    std::unique_ptr<CTextLabel> m_resultColumn;
    std::unique_ptr<CTextLabel> m_amountLabel;
    std::array<std::unique_ptr<CTextLabel>, 3> m_orderLines;
    std::array<std::string, 3> m_orderText;
    std::string m_amountText;

    std::int32_t m_amount{0};
    std::int32_t m_paymentUnit{0};
    std::int32_t m_payment{0};
    bool m_exactPayment{false};
    bool m_firstSale{true};
    bool m_doneEnabled{true};
    std::unique_ptr<CChangeTray> m_tray;
    // The tray has been started in this sale (its payment shows), and it is counting.
    bool m_trayStarted{false};
    bool m_trayOpen{false};
};
