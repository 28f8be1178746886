// CChangeTray: the cash drawer in which the child counts out change (or, in a change-making
// sale, an amount) with bills and coins at the end of a sale. This is its count: the stacks of
// each denomination in the drawer and on the counter, moving the top piece of a stack across,
// and the check of what was given against what is due, with what the customer says about it.
#pragma once

#include "activities/tradestore/store_tables.h"

#include <array>
#include <span>
#include <cstdint>
#include <vector>

namespace store {

inline constexpr std::int16_t kPhraseNothingGiven = 116; // "... and you owe me" before the due
inline constexpr std::int16_t kPhraseYouGaveMe = 115;
inline constexpr std::int16_t kPhraseTooMuchDue = 118;
inline constexpr std::int16_t kFirstThanks = 119;      // 119..121
inline constexpr std::int16_t kFirstEncouragement = 122; // 122..126
inline constexpr std::int16_t kTooMuchPhrases[] = {104, 105, 106, 107, 111, 112};
inline constexpr std::int16_t kTooLittlePhrases[] = {108, 109, 110, 113, 114};
inline constexpr std::int16_t kMostWrongTries = 256;

// One thing the customer says: a phrase, or an amount of money (said by CSpeak).
struct TrayWords {
    // A phrase or amount the customer says, or a phrase of the tray's own voice.
    enum class Kind : std::uint8_t { Phrase, Amount, OwnPhrase };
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

} // namespace store

class CChangeTray {
public:
    explicit CChangeTray(bool firstTray) : m_firstTray(firstTray) {}

    // The sale's money: the customer pays `payment` for goods of `total` (a change-making sale
    // has a total of 0 and counts out the payment), with what is said as the tray opens: thanks
    // for an exact payment (the drawer then stays shut), the amount asked for in a
    // change-making sale, the change due in any other, and on the first tray of a visit how to
    // count it out.
    void Start(std::int16_t saleKind, std::int32_t payment, std::int32_t total, bool exact,
               std::vector<store::TrayWords>& said);
    // Whether the drawer opens (not for an exact payment) and whether the child may go back to
    // the counter from it (not in a change-making sale).
    bool Opens() const { return !m_exact; }
    bool HasBackButton() const { return m_saleKind != store::kChangeMakingSale; }
    // A hint when the child clicks the customer (a reminder after a silence says less): what
    // was given so far, or the amount due when nothing was.
    void Hint(bool reminder, std::vector<store::TrayWords>& said) const;
    // Fills the drawer from the money table (read against store::kMoney, so at most eight
    // denominations of at most five pieces each); the counter side starts empty.
    void Open(const restable::Table& money);

    // Moves the top piece of denomination d's stack on one side to the first free place of the
    // other side's stack; false when that stack is empty or d is not in the drawer.
    bool MovePiece(std::size_t d, store::TraySide from);

    // Judges what lies on the counter against what is due, counting a wrong try (at most 256),
    // and gives what the customer says. True when the count is right.
    bool Check(std::vector<store::TrayWords>& said);
    // The done button's result after a right check.
    store::TrayResult ResultOfRightCount() const;

    std::int32_t Given() const;
    std::int32_t Due() const { return m_payment - m_total; }
    std::int16_t WrongTries() const { return m_wrongTries; }
    std::size_t Denominations() const { return m_count; }
    std::int16_t Pieces(std::size_t d, store::TraySide side) const;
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
