#include "activities/tradestore/spoken_numbers.h"

#include <array>
#include <cstdio>
#include <utility>

namespace store {

namespace {

// The words 1002..1029 (zero..ninety) are said by the phrases 351..378.
constexpr std::int16_t kWordPhraseOffset = 651;

// The tokens that do not follow the word rule, with their phrases.
constexpr std::array<std::pair<std::int16_t, std::int16_t>, 5> kNamedTokens{{
    {kTokenMillion, 380},
    {kTokenThousand, 381},
    {kTokenHundred, 382},
    {kTokenAnd, kPhraseAnd},
    {kTokenMinus, 379},
}};

} // namespace

std::int16_t PhraseOfToken(std::int16_t token) {
    for (const auto& [named, phrase] : kNamedTokens) {
        if (named == token) {
            return phrase;
        }
    }
    if (token >= kTokenZero && token <= kTokenTens + 9) {
        return static_cast<std::int16_t>(token - kWordPhraseOffset);
    }
    return 0;
}

} // namespace store

using store::kPhraseAnd;
using store::kPhraseCent;
using store::kPhraseCents;
using store::kPhraseDollar;
using store::kPhraseDollars;
using store::kTokenAnd;
using store::kTokenHundred;
using store::kTokenMillion;
using store::kTokenMinus;
using store::kTokenTens;
using store::kTokenThousand;
using store::kTokenZero;

namespace {

// The parts of a number said with a word of their own: "and" joins a rest below a hundred to a
// million or a thousand, never to a hundred.
struct Scale {
    std::int64_t size;
    std::int16_t token;
    bool andBeforeTens;
};
constexpr Scale kScales[] = {
    {1'000'000, kTokenMillion, true},
    {1000, kTokenThousand, true},
    {100, kTokenHundred, false},
};

std::int16_t Token(std::int64_t value) {
    return static_cast<std::int16_t>(value);
}

} // namespace

std::int16_t CSpeak::Say(std::int32_t n) {
    EmitNumber(n);
    return 0;
}

std::int16_t CSpeak::SayMoney(std::int32_t cents) {
    std::int64_t amount = cents;
    if (amount < 0) {
        EmitToken(kTokenMinus);
        amount = -amount;
    }
    const std::int64_t dollars = amount / 100;
    const std::int64_t rest = amount % 100;
    if (dollars != 0 || rest == 0) {
        EmitNumber(dollars);
        m_sink.SayPhrase(dollars == 1 ? kPhraseDollar : kPhraseDollars);
        if (rest == 0) {
            return 0;
        }
        m_sink.SayPhrase(kPhraseAnd);
    }
    EmitNumber(rest);
    m_sink.SayPhrase(rest == 1 ? kPhraseCent : kPhraseCents);
    return 0;
}

void CSpeak::EmitNumber(std::int64_t n) {
    if (n == 0) {
        EmitToken(kTokenZero);
        return;
    }
    const std::int64_t magnitude = n < 0 ? -n : n;
    if (magnitude > store::kLargestSpoken) {
        return;
    }
    if (n < 0) {
        EmitToken(kTokenMinus);
    }
    EmitMagnitude(magnitude);
}

void CSpeak::EmitMagnitude(std::int64_t n) {
    // One part of the number per pass: what is left after a part is said in the next pass, so
    // a round number (300, 2 000 000) ends without a "zero".
    while (n != 0) {
        const Scale* scale = nullptr;
        for (const Scale& candidate : kScales) {
            if (n >= candidate.size) {
                scale = &candidate;
                break;
            }
        }
        if (scale != nullptr) {
            EmitMagnitude(n / scale->size);
            EmitToken(scale->token);
            n %= scale->size;
            if (scale->andBeforeTens && n >= 1 && n <= 99) {
                EmitToken(kTokenAnd);
            }
        } else if (n < 20) {
            EmitToken(Token(kTokenZero + n));
            n = 0;
        } else {
            EmitToken(Token(kTokenTens + n / 10));
            n %= 10;
        }
    }
}

void CSpeak::EmitToken(std::int16_t token) {
    const std::int16_t phrase = store::PhraseOfToken(token);
    if (phrase == 0) {
        std::fputs("ERROR in CSpeak::EmitToken\n", stdout);
        return;
    }
    m_sink.SayPhrase(phrase);
}
