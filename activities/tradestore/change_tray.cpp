#include "activities/tradestore/change_tray.h"

#include "activities/tradestore/store_tables.h"
#include "engine/game_calls.h"

#include <algorithm>

namespace {

std::int16_t RandomOf(std::size_t n) {
    return Random(static_cast<std::int16_t>(n));
}

} // namespace

namespace store {

void ReminderClock::Restart(std::int32_t now) {
    m_dueAt = now + kShortestWait + Random(static_cast<std::int16_t>(kShortestWait));
    m_running = true;
}

bool ReminderClock::Due(std::int32_t now) {
    if (!m_running || m_given >= kMostReminders || now < m_dueAt) {
        return false;
    }
    ++m_given;
    Restart(now);
    return true;
}

} // namespace store

void CChangeTray::Start(std::int16_t saleKind, std::int32_t payment, std::int32_t total,
                        bool exact, std::vector<store::TrayWords>& said) {
    using store::Amount;
    using store::OwnPhrase;
    using store::Phrase;
    m_saleKind = saleKind;
    m_payment = payment;
    m_total = total;
    m_exact = exact;
    if (exact) {
        said.push_back(Phrase(store::kPhrasePaidExactly));
        said.push_back(Phrase(static_cast<std::int16_t>(store::kFirstThanks + RandomOf(3))));
        return;
    }
    if (saleKind == store::kChangeMakingSale) {
        // Three ways of asking for an amount: before and after it, or before it alone.
        constexpr std::int16_t kBefore[] = {75, 76, 79};
        constexpr std::int16_t kAfter[] = {77, 78, 0};
        const auto way = static_cast<std::size_t>(RandomOf(3));
        said.push_back(Phrase(kBefore[way]));
        said.push_back(Amount(payment));
        if (kAfter[way] != 0) {
            said.push_back(Phrase(kAfter[way]));
        }
        return;
    }
    said.push_back(Phrase(store::kPhraseHereIsYourChange));
    said.push_back(Amount(Due()));
    if (m_firstTray) {
        said.push_back(OwnPhrase(store::kOwnPhraseCountOut));
        said.push_back(OwnPhrase(store::kOwnPhrasePressDone));
        m_firstTray = false;
    }
}

void CChangeTray::Hint(bool reminder, std::vector<store::TrayWords>& said) const {
    const std::int32_t given = Given();
    if (given > 0) {
        if (!reminder) {
            said.insert(said.end(), {store::Phrase(store::kPhraseYouGaveMe), store::Amount(given)});
        }
        said.push_back(store::OwnPhrase(store::kOwnPhrasePressDone));
        return;
    }
    if (!reminder) {
        said.insert(said.end(), {store::Phrase(store::kPhraseNothingGiven), store::Amount(Due())});
    }
    said.push_back(store::OwnPhrase(store::kOwnPhraseCountOut));
}

void CChangeTray::Open(const restable::Table& money) {
    m_count = std::min<std::size_t>(money.Count(), kMostDenominations);
    for (std::size_t d = 0; d < m_count; ++d) {
        m_value[d] = money.Get(d, store::kMoneyValue);
        m_inDrawer[d] = static_cast<std::int16_t>(
            std::clamp<std::int32_t>(money.Get(d, store::kPieces), 0, store::kPiecesPerStack));
        m_given[d] = 0;
    }
}

bool CChangeTray::MovePiece(std::size_t d, store::TraySide from) {
    if (d >= m_count) {
        return false;
    }
    std::int16_t& source = from == store::TraySide::Drawer ? m_inDrawer[d] : m_given[d];
    std::int16_t& target = from == store::TraySide::Drawer ? m_given[d] : m_inDrawer[d];
    if (source == 0) {
        return false;
    }
    --source;
    ++target;
    return true;
}

std::int16_t CChangeTray::Pieces(std::size_t d, store::TraySide side) const {
    if (d >= m_count) {
        return 0;
    }
    return side == store::TraySide::Drawer ? m_inDrawer[d] : m_given[d];
}

std::int32_t CChangeTray::Given() const {
    std::int32_t given = 0;
    for (std::size_t d = 0; d < m_count; ++d) {
        given += m_value[d] * m_given[d];
    }
    return given;
}

bool CChangeTray::Check(std::vector<store::TrayWords>& said) {
    using store::Amount;
    using store::Phrase;
    const std::int32_t given = Given();
    const std::int32_t due = Due();
    if (given == due) {
        said.push_back(Phrase(static_cast<std::int16_t>(store::kFirstThanks + RandomOf(3))));
        return true;
    }
    if (given == 0) {
        said.push_back(Phrase(store::kPhraseNothingGiven));
        said.push_back(Amount(due));
    } else {
        const bool tooMuch = given > due;
        const std::span<const std::int16_t> phrases =
            tooMuch ? std::span<const std::int16_t>(store::kTooMuchPhrases)
                    : std::span<const std::int16_t>(store::kTooLittlePhrases);
        said.push_back(Phrase(phrases[static_cast<std::size_t>(RandomOf(phrases.size()))]));
        if (m_wrongTries > 0) {
            said.insert(said.end(),
                        {Phrase(store::kPhraseYouGaveMe), Amount(given),
                         Phrase(tooMuch ? store::kPhraseTooMuchDue : store::kPhraseNothingGiven),
                         Amount(due)});
        } else {
            said.push_back(
                Phrase(static_cast<std::int16_t>(store::kFirstEncouragement + RandomOf(5))));
        }
    }
    m_wrongTries = std::min<std::int16_t>(static_cast<std::int16_t>(m_wrongTries + 1),
                                          store::kMostWrongTries);
    return false;
}

store::TrayResult CChangeTray::ResultOfRightCount() const {
    return m_wrongTries > 0 ? store::TrayResult::DoneAfterWrongTries : store::TrayResult::Done;
}
