// Numbers and money said as the store's phrases: what the customer says for each amount.
#include "activities/tradestore/spoken_numbers.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

using Phrases = std::vector<std::int16_t>;

// Keeps the phrases in the order they are said.
class PhraseRecord : public store::PhraseSink {
public:
    void SayPhrase(std::int16_t phrase) override { said.push_back(phrase); }
    Phrases said;
};

// Phrases of the words.
constexpr std::int16_t Zero = 351;
// The phrases of the number words follow the value up to twenty, so Twelve is 351 + 12 = 363. From
// Twenty on they go up by one for each ten: Ninety is 371 + 7 = 378.
constexpr std::int16_t One = 352;
constexpr std::int16_t Two = 353;
constexpr std::int16_t Three = 354;
constexpr std::int16_t Four = 355;
constexpr std::int16_t Five = 356;
constexpr std::int16_t Six = 357;
constexpr std::int16_t Seven = 358;
constexpr std::int16_t Eight = 359;
constexpr std::int16_t Nine = 360;
constexpr std::int16_t Twelve = 363;
constexpr std::int16_t Seventeen = 368;
constexpr std::int16_t Fifteen = 366;
constexpr std::int16_t Twenty = 371;
constexpr std::int16_t Thirty = 372;
constexpr std::int16_t Forty = 373;
constexpr std::int16_t Fifty = 374;
constexpr std::int16_t Seventy = 376;
constexpr std::int16_t Ninety = 378;
constexpr std::int16_t Minus = 379;
constexpr std::int16_t Million = 380;
constexpr std::int16_t Thousand = 381;
constexpr std::int16_t Hundred = 382;
// The joining word and the money units have phrases of their own, apart from the run of number
// words.
constexpr std::int16_t And = 88;
constexpr std::int16_t Dollar = 86;
constexpr std::int16_t Dollars = 87;
constexpr std::int16_t Cent = 89;
constexpr std::int16_t Cents = 90;

// A fresh record and speaker for each number keep one case's phrases out of the next. Say must
// return 0 even for the numbers beyond nine digits, so the result does not tell the caller that
// nothing was said.
Phrases Said(std::int32_t n) {
    PhraseRecord record;
    CSpeak speak(record);
    EXPECT_EQ(speak.Say(n), 0);
    return record.said;
}

Phrases SaidMoney(std::int32_t cents) {
    PhraseRecord record;
    CSpeak speak(record);
    EXPECT_EQ(speak.SayMoney(cents), 0);
    return record.said;
}

TEST(SpokenNumbersTest, SaysEachNumberInWords) {
    struct Case {
        std::int32_t n;
        Phrases phrases;
    };
    // In these cases "and" is said only after a thousand or a million whose remainder is below one
    // hundred: 1005 has it, while 105 and 12'345 do not.
    const Case cases[] = {
        {0, {Zero}},
        {7, {Seven}},
        {15, {Fifteen}},
        {40, {Forty}},
        {42, {Forty, Two}},
        {105, {One, Hundred, Five}},
        {300, {Three, Hundred}},
        {1005, {One, Thousand, And, Five}},
        {2'000'000, {Two, Million}},
        {1'000'050, {One, Million, And, Fifty}},
        {-12, {Minus, Twelve}},
        {12'345, {Twelve, Thousand, Three, Hundred, Forty, Five}},
        {6'000'017, {Six, Million, And, Seventeen}},
        {999'999'999,
         {Nine, Hundred, Ninety, Nine, Million, Nine, Hundred, Ninety, Nine, Thousand, Nine,
          Hundred, Ninety, Nine}},
        {-999'999'999,
         {Minus, Nine, Hundred, Ninety, Nine, Million, Nine, Hundred, Ninety, Nine, Thousand,
          Nine, Hundred, Ninety, Nine}},
        // Beyond nine digits nothing is said, not even the sign.
        {1'000'000'000, {}},
        {-1'000'000'000, {}},
        {INT_MAX, {}},
        {INT_MIN, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Said(c.n), c.phrases) << c.n;
    }
}

TEST(SpokenNumbersTest, SaysMoneyWithItsUnits) {
    struct Case {
        std::int32_t cents;
        Phrases phrases;
    };
    // A part that is zero is left out with its unit, except that 0 itself is "zero dollars".
    // INT_MIN is refused as a plain number but said as money, because its 21'474'836 dollars have
    // only eight digits. Its magnitude does not fit in 32 signed bits, so simply negating the
    // cents would overflow.
    const Case cases[] = {
        {0, {Zero, Dollars}},
        {1, {One, Cent}},
        {99, {Ninety, Nine, Cents}},
        {100, {One, Dollar}},
        {205, {Two, Dollars, And, Five, Cents}},
        {1234, {Twelve, Dollars, And, Thirty, Four, Cents}},
        {101, {One, Dollar, And, One, Cent}},
        // The sign is said once, before the dollars.
        {-205, {Minus, Two, Dollars, And, Five, Cents}},
        {-5, {Minus, Five, Cents}},
        {-100, {Minus, One, Dollar}},
        {INT_MIN,
         {Minus, Twenty, One, Million, Four, Hundred, Seventy, Four, Thousand, Eight,
          Hundred, Thirty, Six, Dollars, And, Forty, Eight, Cents}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaidMoney(c.cents), c.phrases) << c.cents;
    }
}

TEST(SpokenNumbersTest, MapsEveryTokenToItsPhrase) {
    struct Case {
        std::int16_t token;
        std::int16_t phrase;
    };
    // The number tokens here lie 651 above their phrases, such as 1009 for 358. The scale words,
    // "and" and "minus" do not follow that distance, and 0 stands for no phrase.
    const Case cases[] = {
        {1002, 351}, {1009, 358}, {1021, 370}, {1022, 371}, {1024, 373}, {1029, 378},
        {100, 382},  {1000, 381}, {1001, 380}, {1030, 88},  {1031, 379},
        // No phrase: nothing is said.
        {1020, 369}, {1032, 0},   {99, 0},     {0, 0},     {-1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store::PhraseOfToken(c.token), c.phrase) << c.token;
    }
    PhraseRecord record;
    CSpeak speak(record);
    // The capture has to start before the token is emitted. The message is compared whole, with
    // its line end.
    testing::internal::CaptureStdout();
    speak.EmitToken(1032);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ERROR in CSpeak::EmitToken\n");
    // The 0 that stands for no phrase must not reach the sink as if it were one.
    EXPECT_TRUE(record.said.empty());
}

} // namespace
