// CChangeTray: the cash drawer in which the child counts out change (or, in a change-making
// sale, an amount) with bills and coins at the end of a sale. store::ChangeCount is its count:
// the stacks of each denomination in the drawer and on the counter, moving the top piece of a
// stack across, and the check of what was given against what is due, with what the customer
// says about it. CChangeTray puts that count on the stage: the drawer sliding open under the
// counter, the pieces moved by click or drag, the register's amount, the done and back buttons,
// hints and reminders, and the hand-overs it asks the checkout counter to play.
#pragma once

#include "activities/tradestore/store_tables.h"
#include "media/point16.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CHotSpotOrder;
class CStoreCounter;
class CTextLabel;
class CZebAnim;

namespace store {

inline constexpr std::int16_t kPhraseNothingGiven = 116; // "... and you owe me" before the due
inline constexpr std::int16_t kPhraseYouGaveMe = 115;
inline constexpr std::int16_t kPhraseTooMuchDue = 118;
inline constexpr std::int16_t kFirstThanks = 119;      // 119..121
inline constexpr std::int16_t kFirstEncouragement = 122; // 122..126
inline constexpr std::int16_t kTooMuchPhrases[] = {104, 105, 106, 107, 111, 112};
inline constexpr std::int16_t kTooLittlePhrases[] = {108, 109, 110, 113, 114};
inline constexpr std::int16_t kMostWrongTries = 256;

// One step of what happens as the tray speaks: a phrase or an amount of money the customer says
// (through the counter), a phrase of the tray's own voice, or the customer's money shown on the
// counter and the register (value 1: the amount asked for or paid exactly, 0: a payment that
// wants change).
struct TrayWords {
    enum class Kind : std::uint8_t { Phrase, Amount, OwnPhrase, ShowPayment };
    Kind kind{Kind::Phrase};
    std::int32_t value{0};
    friend bool operator==(const TrayWords&, const TrayWords&) = default;
};
inline TrayWords Phrase(std::int16_t id) {
    return {TrayWords::Kind::Phrase, id};
}
inline TrayWords Amount(std::int32_t cents) {
    return {TrayWords::Kind::Amount, cents};
}
inline TrayWords OwnPhrase(std::int16_t id) {
    return {TrayWords::Kind::OwnPhrase, id};
}
inline TrayWords ShowPayment(bool asked) {
    return {TrayWords::Kind::ShowPayment, asked ? 1 : 0};
}

inline constexpr std::int16_t kPhrasePaidExactly = 102;
inline constexpr std::int16_t kPhraseHereIsYourChange = 103;
inline constexpr std::int16_t kOwnPhraseCountOut = 253; // how to count out of the drawer
inline constexpr std::int16_t kOwnPhrasePressDone = 920;

enum class TraySide : std::uint8_t { Drawer, Given };

// What the done button gives the sale: the count was right at the first try, or after wrong ones.
enum class TrayResult : std::int32_t { Back = 1, Done = 2, DoneAfterWrongTries = 4, NotDone = 5 };

// When the next reminder is due after a silence: 15 to 30 seconds (900 + Random(900) ticks) after
// the last thing the child did or heard, the wait drawn once for each silence, and at most three
// reminders (in a sale, or in one opening of the drawer).
class ReminderClock {
public:
    static constexpr std::int32_t kShortestWait = 900;
    static constexpr std::int16_t kMostReminders = 3;

    // Something happened at `now` (a click, a phrase that played): a new silence starts.
    void Restart(std::int32_t now);
    // Whether a reminder is due at `now`. When it is, it is counted and a new silence starts.
    bool Due(std::int32_t now);
    std::int16_t Given() const { return m_given; }

private:
    std::int32_t m_dueAt{0};
    bool m_running{false};
    std::int16_t m_given{0};
};

// The drawer's count, without pictures.
class ChangeCount {
public:
    explicit ChangeCount(bool firstTray) : m_firstTray(firstTray) {}

    // The sale's money: the customer pays `payment` for goods of `total` (a change-making sale
    // has a total of 0 and counts out the payment), with what happens as the tray opens: thanks
    // for an exact payment (the drawer then stays shut), the amount asked for in a
    // change-making sale, the change due in any other, and on the first tray of a visit how to
    // count it out; the payment is shown where the Part's order puts it.
    void Start(std::int16_t saleKind, std::int32_t payment, std::int32_t total, bool exact,
               std::vector<TrayWords>& said);
    // Whether the drawer opens (not for an exact payment) and whether the child may go back to
    // the counter from it (not in a change-making sale).
    bool Opens() const { return !m_exact; }
    bool HasBackButton() const { return m_saleKind != kChangeMakingSale; }
    // A hint when the child clicks the customer (a reminder after a silence says less): what
    // was given so far, or the amount due when nothing was.
    void Hint(bool reminder, std::vector<TrayWords>& said) const;
    // Fills the drawer from the money table (read against store::kMoney, so at most eight
    // denominations of at most five pieces each); the counter side starts empty.
    void Open(const restable::Table& money);
    // A drawer without money (its table could not be read).
    void Empty();

    // Moves the top piece of denomination d's stack on one side to the first free place of the
    // other side's stack; false when that stack is empty or d is not in the drawer.
    bool MovePiece(std::size_t d, TraySide from);

    // Judges what lies on the counter against what is due, counting a wrong try (at most 256),
    // and gives what the customer says. True when the count is right.
    bool Check(std::vector<TrayWords>& said);
    // The done button's result after a right check.
    TrayResult ResultOfRightCount() const;

    std::int32_t Given() const;
    std::int32_t Due() const { return m_payment - m_total; }
    std::int32_t Payment() const { return m_payment; }
    std::int16_t WrongTries() const { return m_wrongTries; }
    std::size_t Denominations() const { return m_count; }
    std::int16_t Pieces(std::size_t d, TraySide side) const;
    std::int32_t Value(std::size_t d) const { return m_value[d]; }
    std::int16_t SaleKind() const { return m_saleKind; }
    bool FirstTray() const { return m_firstTray; }

private:
    static constexpr std::size_t kMostDenominations = 8;

    bool m_firstTray;
    std::int16_t m_saleKind{0};
    std::int32_t m_payment{0};
    std::int32_t m_total{0};
    bool m_exact{false};
    std::int16_t m_wrongTries{0};
    std::size_t m_count{0};
    std::array<std::int32_t, kMostDenominations> m_value{};
    std::array<std::int16_t, kMostDenominations> m_inDrawer{};
    std::array<std::int16_t, kMostDenominations> m_given{};
};

// The tray's pictures, sounds and places.
inline constexpr std::int16_t kDoneButtonPicture = 18; // pressed: 19
inline constexpr std::int16_t kBackButtonPicture = 23; // pressed: 24
inline constexpr std::int16_t kOpenDrawerPicture = 100;
inline constexpr std::int16_t kDrawerSlidePictures[] = {107, 108, 109};
inline constexpr std::int16_t kRegisterPicture = 812;
inline constexpr std::int16_t kAmountFont = 819;
inline constexpr std::int16_t kDrawerOpensScript = 44;
inline constexpr std::int16_t kDrawerClosesScript = 45;
inline constexpr std::int16_t kPaymentAskedScript = 46;  // the money asked for or paid exactly
inline constexpr std::int16_t kPaymentForChangeScript = 47;
inline constexpr std::int16_t kOwnPhraseDone = 702;
inline constexpr std::int16_t kOwnPhraseBack = 705;
inline constexpr std::int16_t kPieceTakenSound = 706; // a big piece (a bill): 707
inline constexpr std::int16_t kPieceLandsSound = 708; // a big piece: 709
inline constexpr std::int16_t kDrawerSound = 710;
inline constexpr std::int16_t kPaymentSound = 723;
inline const Point16 kDoneButtonAt{590, 259};
inline const Point16 kBackButtonAt{278, 447};
inline const Point16 kDrawerAt{269, 419};
inline const Point16 kOpenDrawerAt{269, 299};
inline const Point16 kHandAt{325, 31};
inline const Point16 kRegisterAt{189, 407};
// The scanning group of everything the tray shows.
inline constexpr std::int32_t kTrayScanGroup = 3;

// What the tray asks of the checkout counter: the customer's words, the face the child clicks
// for a hint, and the hand-overs. Each animation answers whether a mouse press cut it short.
class TrayCounter {
public:
    virtual ~TrayCounter() = default;
    virtual void SayPhrase(std::int16_t id) = 0;
    virtual void SayAmount(std::int32_t cents) = 0;
    // The counter, its fixtures and the customer's face.
    virtual bool IsOwnSprite(CZebAnim* anim) const = 0;
    virtual CZebAnim* Face() const = 0;
    virtual bool PlayCounterScript(std::int16_t script) = 0;
    virtual bool PlayHandOver(CZebAnim* hand, bool atOnce) = 0;
    virtual bool PlayHandBack(CZebAnim* hand, bool atOnce) = 0;
};

// The store's checkout counter as the tray sees it.
class StoreCounterForTray final : public TrayCounter {
public:
    explicit StoreCounterForTray(CStoreCounter& counter) : m_counter(counter) {}
    void SayPhrase(std::int16_t id) override;
    void SayAmount(std::int32_t cents) override;
    bool IsOwnSprite(CZebAnim* anim) const override;
    CZebAnim* Face() const override;
    bool PlayCounterScript(std::int16_t script) override;
    bool PlayHandOver(CZebAnim* hand, bool atOnce) override;
    bool PlayHandBack(CZebAnim* hand, bool atOnce) override;

private:
    CStoreCounter& m_counter;
};

} // namespace store

// The drawer on the stage. One tray serves a whole visit (the first opening also tells how to
// count out); the sale starts it at the end of each sale and closes it when the count is done.
class CChangeTray {
public:
    CChangeTray(bool firstTray, store::TrayCounter& counter, CHotSpotOrder& order);
    // The tray of a store visit, asking the visit's checkout counter.
    CChangeTray(bool firstTray, CStoreCounter& counter, CHotSpotOrder& order);
    CChangeTray(const CChangeTray&) = delete;
    CChangeTray& operator=(const CChangeTray&) = delete;
    // Takes away whatever is still on the stage, without animation.
    ~CChangeTray();

    // Speaks and shows the customer's money (see store::ChangeCount::Start) and, unless the
    // payment was exact, opens the drawer.
    void Start(std::int16_t saleKind, std::int32_t payment, std::int32_t total, bool exact);
    // A click while the tray is active: a hint for the customer, the done or back button, or a
    // piece moved. True when the tray took the click; result says what the sale does next.
    bool OnClick(CZebAnim* anim, std::int16_t image, store::TrayResult& result);
    // A reminder when the child has been silent 15 to 30 seconds (three at most).
    void Idle();
    // Clears the register and slides the drawer shut.
    void Close();
    // What the customer says of the count; true when it is right.
    bool Check();
    void Hint(bool reminder);
    // Moves the top piece of the clicked piece's stack to the other side (following the mouse
    // while the button is held); false when anim is not one of the pieces.
    bool MovePiece(CZebAnim* anim);
    // A phrase of the tray's own voice, kept silent for 30 ticks after the child cut one short.
    void SayOwnPhrase(std::int16_t id);
    // The drawer slides open with its pieces, the hand-over and the buttons.
    void Open();
    void CloseDrawer();
    // The customer's money on the counter and its amount on the register.
    void ShowPayment(bool asked);
    // Takes everything away at once.
    void Clear();

    bool IsActive() const { return m_active; }
    const store::ChangeCount& Count() const { return m_count; }
    CZebAnim* DoneButton() const { return m_doneButton; }
    CZebAnim* BackButton() const { return m_backButton; }
    CZebAnim* DrawerAnim() const { return m_drawerAnim; }
    CZebAnim* HandAnim() const { return m_handAnim; }
    CZebAnim* RegisterAnim() const { return m_registerAnim; }
    const CTextLabel* AmountLabel() const { return m_amountLabel.get(); }
    // The piece at place i of denomination d's stack on one side, null when the place is empty.
    CZebAnim* Piece(std::size_t d, store::TraySide side, std::size_t i) const;

private:
    static constexpr std::size_t kMostDenominations = 8;
    static constexpr std::size_t kPlaces = store::kPiecesPerStack;

    // One side of one denomination: its places and pictures, and how a piece lands there.
    struct Stack {
        std::array<CZebAnim*, kPlaces> piece{};
        std::array<std::int16_t, kPlaces> image{};
        std::array<std::int16_t, kPlaces> frameA{};
        std::array<std::int16_t, kPlaces> frameB{};
        std::array<Point16, kPlaces> place{};
        bool bounce{false};
        Point16 moveA;
        Point16 moveB;
        bool bigSound{false};
    };

    void Play(const std::vector<store::TrayWords>& said);
    // The top piece of every stack joins the reading-order list, or leaves it.
    void ShowTopPieces(bool inOrder);
    void FollowMouse(CZebAnim* anim);
    // The button pressed (tracked while the mouse holds it, else shown down), its phrase said
    // and the button up again; false when the mouse was let go outside it.
    bool PressButton(CZebAnim* button, std::int16_t picture, std::int16_t phrase,
                     bool mouseHeld);
    // The face, the done button and the pieces leave the list; the button and pieces go.
    void LeaveOrder();
    void DisposePieces();
    void HideBackButton();
    // The child or the tray did something now: the store's last activity, and a new silence.
    void NoteActivity();
    Stack& StackOf(std::size_t d, store::TraySide side);

    store::ChangeCount m_count;
    std::unique_ptr<store::TrayCounter> m_ownCounter;
    store::TrayCounter& m_counter;
    CHotSpotOrder& m_order;
    bool m_active{false};
    std::int16_t m_phraseChannel{0};
    bool m_phraseInterrupted{false};
    std::uint32_t m_phraseStamp{0};
    store::ReminderClock m_reminders;
    std::int32_t m_seenActivity{0};
    CZebAnim* m_doneButton{nullptr};
    CZebAnim* m_backButton{nullptr};
    CZebAnim* m_drawerAnim{nullptr};
    CZebAnim* m_handAnim{nullptr};
    CZebAnim* m_registerAnim{nullptr};
    std::unique_ptr<CTextLabel> m_amountLabel;
    bool m_backShown{false};
    CZebAnim* m_faceInOrder{nullptr};
    std::array<std::array<Stack, 2>, kMostDenominations> m_stacks{};
};
