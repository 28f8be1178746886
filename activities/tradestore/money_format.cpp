/*
 * Turns cents into dollar text, taking the sign off a 64-bit copy first so that the division and
 * remainder below never see a negative number.
 */
#include "activities/tradestore/money_format.h"

#include <cstddef>

std::string CMoneyFormat::Format() const {
    // The magnitude of the most negative 32-bit value does not fit in 32 bits.
    std::int64_t n = m_value;
    std::string text;
    if (n < 0) {
        text.push_back('-');
        n = -n;
    }
    text.push_back(m_symbol);
    std::string dollars = std::to_string(n / 100);
    // k runs leftward, so an insertion shifts no place still to come: 1234567 is split at 4, then
    // at 1. It is signed because short numbers start it below 0.
    for (auto k = static_cast<std::ptrdiff_t>(dollars.size()) - 3; k > 0; k -= 3) {
        dollars.insert(static_cast<std::size_t>(k), 1, m_groupSeparator);
    }
    const auto cents = static_cast<int>(n % 100);
    text += dollars;
    text.push_back(m_decimalPoint);
    text.push_back(static_cast<char>('0' + cents / 10));
    text.push_back(static_cast<char>('0' + cents % 10));
    return text;
}

std::string MoneyText(std::int32_t cents) {
    return CMoneyFormat(cents).Format();
}
