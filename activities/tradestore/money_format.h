// CMoneyFormat: an amount of cents as the store's money text: "$1,234.56", "-$2.50", "$0.05".
// Every text of the store that shows money goes through it. Each Format call returns its own
// string, so two amounts can stand in one expression.
#pragma once

#include <cstdint>
#include <string>

class CMoneyFormat {
public:
    explicit CMoneyFormat(std::int32_t cents = 0) : m_value(cents) {}

    // The money text: a '-' for a negative amount, the symbol, the dollars with a separator
    // every three digits, the point and two digits of cents. Any 32-bit value is formatted,
    // the most negative one included.
    std::string Format() const;
    // The amount becomes 0.
    void Clear() { m_value = 0; }

    std::int32_t Value() const { return m_value; }
    void SetValue(std::int32_t cents) { m_value = cents; }

private:
    char m_symbol{'$'};
    char m_groupSeparator{','};
    char m_decimalPoint{'.'};
    std::int32_t m_value{0};
};

// The money text of an amount: CMoneyFormat(cents).Format().
std::string MoneyText(std::int32_t cents);
