// CSpeak: says a whole number or an amount of money as the store's recorded phrases (two
// thousand and five; one dollar and twenty cents), handing each phrase in turn to a phrase sink
// (the checkout counter, which plays it in the customer's voice).
//
// Numbers are built from word tokens; EmitToken turns each into its phrase:
//   1002..1021 zero..nineteen -> phrases 351..370     1022..1029 twenty..ninety -> 371..378
//   100 hundred -> 382   1000 thousand -> 381   1001 million -> 380   1030 and -> 88
//   1031 minus -> 379
// Money adds its unit phrases directly: 86 dollar, 87 dollars, 88 and, 89 cent, 90 cents.
#pragma once

#include <cstdint>

namespace store {

// Where spoken phrases go, one at a time, in order.
class PhraseSink {
public:
    virtual ~PhraseSink() = default;
    virtual void SayPhrase(std::int16_t phrase) = 0;
};

inline constexpr std::int16_t kTokenHundred = 100;
inline constexpr std::int16_t kTokenThousand = 1000;
inline constexpr std::int16_t kTokenMillion = 1001;
inline constexpr std::int16_t kTokenZero = 1002;  // kTokenZero + n says n, for n 0..19
inline constexpr std::int16_t kTokenTens = 1020;  // kTokenTens + t says t tens, for t 2..9
inline constexpr std::int16_t kTokenAnd = 1030;
inline constexpr std::int16_t kTokenMinus = 1031;

inline constexpr std::int16_t kPhraseDollar = 86;
inline constexpr std::int16_t kPhraseDollars = 87;
inline constexpr std::int16_t kPhraseAnd = 88;
inline constexpr std::int16_t kPhraseCent = 89;
inline constexpr std::int16_t kPhraseCents = 90;

// The largest magnitude said; a number beyond it says nothing at all.
inline constexpr std::int64_t kLargestSpoken = 999'999'999;

// The phrase of a token, or 0 when the token has none.
std::int16_t PhraseOfToken(std::int16_t token);

} // namespace store

class CSpeak {
public:
    explicit CSpeak(store::PhraseSink& sink) : m_sink(sink) {}
    virtual ~CSpeak() = default;
    CSpeak(const CSpeak&) = delete;
    CSpeak& operator=(const CSpeak&) = delete;

    // Says n in words ("minus" first when negative); answers 0.
    std::int16_t Say(std::int32_t n);
    // Says an amount of cents: dollars with their unit, "and", cents with theirs; a negative
    // amount says "minus" once, before everything. Answers 0.
    std::int16_t SayMoney(std::int32_t cents);
    // Emits the tokens of n, nothing when its magnitude is above store::kLargestSpoken.
    void EmitNumber(std::int64_t n);
    // Says the token's phrase; a token without one is reported on standard output and says
    // nothing.
    virtual void EmitToken(std::int16_t token);

private:
    // The tokens of 1..store::kLargestSpoken.
    void EmitMagnitude(std::int64_t n);

    store::PhraseSink& m_sink;
};
