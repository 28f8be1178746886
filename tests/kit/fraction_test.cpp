/*
 * Pins down the arithmetic of CFraction and the number helpers beside it. Most tests build a
 * value, run one operation and compare the stored whole part, numerator and denominator through
 * Of, so 1/2 and 2/4 count as different there although CFraction's own == calls them equal.
 * Results that do not fit 32 bits become a value for which IsValid is false, and conversions in
 * place answer false and leave the parts as they were. The helpers for text and decimals are
 * checked from tables, and once more under a locale with a decimal comma.
 */
#include "kit/byte_string.h"
#include "kit/fraction.h"
#include "kit/numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The three stored parts, compared one by one, so a test sees whether a result was reduced or made
// mixed.
struct Parts {
    std::int32_t whole, numerator, denominator;
    bool operator==(const Parts&) const = default;
};

Parts Of(const CFraction& f) {
    return {f.GetWhole(), f.GetNumerator(), f.GetDenominator()};
}

// GoogleTest prints a failed comparison through this operator; without it the parts would show as
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Parts& p) {
    return out << p.whole << " " << p.numerator << "/" << p.denominator;
}

// The denominator ends up positive, and a minus sign moves to the whole part if there is one,
// otherwise to the numerator. So (2, -1, 3) is -2 1/3, meaning -(2 + 1/3), while (0, 5, -7) is
// -5/7.
TEST(FractionTest, ConstructionNormalises) {
    EXPECT_EQ(Of(CFraction()), (Parts{0, 0, 1}));
    EXPECT_EQ(Of(CFraction(7)), (Parts{7, 0, 1}));
    EXPECT_EQ(Of(CFraction(1, -3)), (Parts{0, -1, 3}));
    EXPECT_EQ(Of(CFraction(2, -1, 3)), (Parts{-2, 1, 3}));
    EXPECT_EQ(Of(CFraction(-2, 1, 3)), (Parts{-2, 1, 3}));
    EXPECT_EQ(Of(CFraction(0, 5, -7)), (Parts{0, -5, 7}));
}

// Sums are taken over the least common multiple: 1/4 + 1/6 is 3/12 + 2/12 = 5/12. Neither sums nor
// products are reduced afterwards, so 2/2 and 6/12 stay as they are. Quotients do come out in
// lowest terms: 2/3 / 4/9 is 18/12 and is stored as 3/2.
TEST(FractionTest, ArithmeticGivesImproperUnreducedResults) {
    struct Case {
        const char* name;
        CFraction result;
        Parts expected;
    };
    const Case cases[] = {
        {"1/2 + 1/3", CFraction(1, 2) + CFraction(1, 3), {0, 5, 6}},
        {"1/2 + 1/2", CFraction(1, 2) + CFraction(1, 2), {0, 2, 2}}, // over Lcm(2, 2)
        {"1/4 + 1/6", CFraction(1, 4) + CFraction(1, 6), {0, 5, 12}},
        {"2 1/3 - 3", CFraction(2, 1, 3) - CFraction(3), {0, -2, 3}},
        {"-1 1/2 + 1/4", CFraction(-1, 1, 2) + CFraction(1, 4), {0, -5, 4}},
        {"2/3 x 3/4", CFraction(2, 3) * CFraction(3, 4), {0, 6, 12}},
        {"-1/2 x 1 1/2", CFraction(-1, 2) * CFraction(1, 1, 2), {0, -3, 4}},
        {"2/3 / 4/9", CFraction(2, 3) / CFraction(4, 9), {0, 3, 2}},
        {"0/5 / 1/2", CFraction(0, 5) / CFraction(1, 2), {0, 0, 1}},
        {"1/2 / -1/4", CFraction(1, 2) / CFraction(-1, 4), {0, -2, 1}},
        {"1/2 / 0/5", CFraction(1, 2) / CFraction(0, 5), {0, 0, 1}}, // defined, no trap
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Of(c.result), c.expected) << c.name;
    }
}

TEST(FractionTest, ReduceToMixedAndToImproper) {
    CFraction f(4, 4);
    // Reduce answers 1 when it changed the parts and 0 when there was nothing to do, so a second
    // call on the same value answers 0.
    EXPECT_EQ(f.Reduce(), 1);
    EXPECT_EQ(Of(f), (Parts{1, 0, 1}));
    EXPECT_EQ(f.Reduce(), 0);

    CFraction g(6, 8);
    EXPECT_EQ(g.Reduce(), 1);
    EXPECT_EQ(Of(g), (Parts{0, 3, 4}));

    // There is no whole part to take out of -2/3, so the minus sign has to stay on the numerator:
    // a whole part of 0 cannot carry it. ToMixed still answers true, since its answer tells that
    // the result fits, not that anything changed.
    CFraction small(0, -2, 3);
    EXPECT_TRUE(small.ToMixed());
    EXPECT_EQ(Of(small), (Parts{0, -2, 3}));

    // 7 / 3 is 2 with 1 left over, and the sign moves to the whole part: -2 1/3. ToImproper goes
    // back through 2 * 3 + 1 = 7 and returns the sign to the numerator.
    CFraction h(-7, 3);
    EXPECT_TRUE(h.ToMixed());
    EXPECT_EQ(Of(h), (Parts{-2, 1, 3}));
    EXPECT_TRUE(h.ToImproper());
    EXPECT_EQ(Of(h), (Parts{0, -7, 3}));

    CFraction negativeWhole(0, -6, 2);
    EXPECT_EQ(negativeWhole.Reduce(), 1);
    EXPECT_EQ(Of(negativeWhole), (Parts{-3, 0, 1}));
}

// Typing sign 2 f 5 f 3 gives -2 and 5/3, which is -11/3: simplifying must not add the 1 that
// 5/3 holds to the negative whole part.
TEST(FractionTest, ToMixedOfANegativeMixedNumberGoesThroughTheImproperForm) {
    CFraction f(2, 5, 3);
    f.Negate();
    EXPECT_EQ(Of(f), (Parts{-2, 5, 3}));
    EXPECT_DOUBLE_EQ(f.ToDouble(), -11.0 / 3.0);
    // 11 / 3 is 3 with 2 left over, hence -3 2/3. Adding 1 to the whole part -2 would give -1 2/3
    // instead.
    EXPECT_TRUE(f.ToMixed());
    EXPECT_EQ(Of(f), (Parts{-3, 2, 3}));
    EXPECT_DOUBLE_EQ(f.ToDouble(), -11.0 / 3.0);

    CFraction g(2, 5, 3);
    EXPECT_TRUE(g.ToMixed());
    EXPECT_EQ(Of(g), (Parts{3, 2, 3}));
}

TEST(FractionTest, NegateMovesTheSign) {
    CFraction f(2, 1, 3);
    f.Negate();
    EXPECT_EQ(Of(f), (Parts{-2, 1, 3}));
    f.Negate();
    EXPECT_EQ(Of(f), (Parts{2, 1, 3}));
    // With no whole part the numerator takes the sign.
    CFraction g(1, 3);
    g.Negate();
    EXPECT_EQ(Of(g), (Parts{0, -1, 3}));
}

TEST(FractionTest, Comparisons) {
    // Comparison goes by value, not by stored parts, so unreduced, mixed and improper forms of one
    // number are equal.
    EXPECT_TRUE(CFraction(1, 2) == CFraction(2, 4));
    EXPECT_FALSE(CFraction(1, 2) != CFraction(2, 4));
    EXPECT_TRUE(CFraction(1, 3) < CFraction(1, 2));
    EXPECT_TRUE(CFraction(-1, 2) < CFraction(1, 3));
    // The sign covers the whole mixed number: this is -3/2 against -1/2.
    EXPECT_TRUE(CFraction(-1, 1, 2) < CFraction(-1, 2));
    EXPECT_TRUE(CFraction(2, 1, 2) > CFraction(9, 4));
    EXPECT_TRUE(CFraction(3) <= CFraction(6, 2));
    EXPECT_TRUE(CFraction(3) >= CFraction(6, 2));
    EXPECT_FALSE(CFraction(1, 3) >= CFraction(1, 2));
    // Cross products beyond 32 bits still compare right.
    EXPECT_TRUE(CFraction(999999999, 1, 9999) < CFraction(999999999, 2, 9999));
}

// A value without one equals nothing and sorts after every number.
TEST(FractionTest, AValueWithoutOneEqualsNothingAndSortsLast) {
    // The denominator would be 65536 * 65536 = 2^32, which does not fit 32 bits, and 1 over it
    // cannot be reduced.
    const CFraction none = CFraction(1, 65536) * CFraction(1, 65536);
    ASSERT_FALSE(none.IsValid());
    for (const CFraction& number : {CFraction(), CFraction(1, 2), CFraction(-7), CFraction(5, 3)}) {
        EXPECT_FALSE(none == number);
        EXPECT_FALSE(number == none);
        EXPECT_TRUE(none != number);
        EXPECT_TRUE(number < none);
        EXPECT_TRUE(none > number);
        EXPECT_TRUE(number <= none);
        EXPECT_FALSE(none <= number);
        EXPECT_FALSE(none < number);
        EXPECT_FALSE(number > none);
        EXPECT_FALSE(number >= none);
    }
    // Two values without one are neither equal nor ordered, so even <= and >= are false between
    // them.
    const CFraction other = CFraction::NoValue();
    EXPECT_FALSE(none == other);
    EXPECT_FALSE(none < other);
    EXPECT_FALSE(none > other);
    EXPECT_FALSE(none <= other);
    EXPECT_FALSE(none >= other);

    std::vector<CFraction> values = {CFraction(3), none, CFraction(-1, 2), CFraction(1, 3)};
    // std::sort needs a strict weak ordering. A value that compared false both ways with every
    // number, as a NaN does, would break that, which is why these sort after all numbers.
    std::sort(values.begin(), values.end());
    EXPECT_EQ(Of(values[0]), (Parts{0, -1, 2}));
    EXPECT_EQ(Of(values[1]), (Parts{0, 1, 3}));
    EXPECT_EQ(Of(values[2]), (Parts{3, 0, 1}));
    EXPECT_FALSE(values[3].IsValid());
}

TEST(FractionTest, ResultsBeyond32BitsHaveNoValue) {
    // 999999999 * 2 + 1 = 1999999999 still fits under 2147483647, but twice that, in the sum
    // below, does not.
    CFraction fits(999999999, 1, 2);
    EXPECT_TRUE(fits.ToImproper());
    EXPECT_EQ(Of(fits), (Parts{0, 1999999999, 2}));
    EXPECT_FALSE((fits + fits).IsValid());

    // The improper numerator would be 999999999 * 3 + 1 = 2999999998. The mixed form itself is
    // valid, so a failed ToImproper must leave it untouched.
    CFraction big(999999999, 1, 3);
    EXPECT_TRUE(big.IsValid());
    EXPECT_FALSE(big.ToImproper());
    EXPECT_EQ(Of(big), (Parts{999999999, 1, 3}));

    EXPECT_FALSE((big + CFraction(1, 3)).IsValid());
    EXPECT_FALSE((big * CFraction(3)).IsValid());
    // Even in lowest terms this quotient needs a denominator of 999999999 * 9999 + 1, about 10^13.
    EXPECT_FALSE((CFraction(1, 9999) / CFraction(999999999, 1, 9999)).IsValid());
    EXPECT_FALSE((CFraction(1, 65536) * CFraction(1, 65536)).IsValid());
    EXPECT_FALSE((CFraction(1, 2) + CFraction::NoValue()).IsValid());
    EXPECT_TRUE(std::isnan(CFraction::NoValue().ToDouble()));

    // 32-bit integers have no +2147483648, so the lowest one cannot be negated.
    CFraction minimum(INT32_MIN, 1);
    minimum.Negate();
    EXPECT_FALSE(minimum.IsValid());

    // 3/2 holds another 1, which would push the whole part past INT32_MAX; the parts stay as
    // given.
    CFraction mixed(INT32_MAX, 3, 2);
    EXPECT_FALSE(mixed.ToMixed());
    EXPECT_EQ(Of(mixed), (Parts{INT32_MAX, 3, 2}));
}

TEST(FractionTest, IsWholeAndParts) {
    EXPECT_EQ(CFraction(4, 2).IsWhole(), 1);
    EXPECT_EQ(CFraction(3, 0, 5).IsWhole(), 1);
    EXPECT_EQ(CFraction(3, 2).IsWhole(), 0);
    std::int32_t n = 0;
    std::int32_t d = 0;
    // The whole part is the return value and carries the sign, so the numerator comes back
    // positive.
    EXPECT_EQ(CFraction(-2, 1, 3).GetParts(n, d), -2);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(d, 3);
    CFraction(-2, 1, 3).GetImproperParts(n, d);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(d, 3);
}

// An answer of 1 means a fraction was found for the decimal. 0.333333333 is taken as 1/3, but
// 0.3333 with the same digits argument answers 0 and the value reads 0/1.
TEST(FractionTest, SetFromDouble) {
    struct Case {
        double value;
        int digits;
        int answer;
        Parts expected;
    };
    const Case cases[] = {
        {0.75, 3, 1, {0, 3, 4}},
        {5.0, 3, 1, {5, 0, 1}},
        {-5.0, 3, 1, {-5, 0, 1}},
        {0.0001, 3, 0, {0, 0, 1}},
        {-2.5, 4, 1, {-2, 1, 2}},
        {-0.25, 4, 1, {0, -1, 4}},
        {0.333333333, 4, 1, {0, 1, 3}},
        {0.3333, 4, 0, {0, 0, 1}},
        {2.5, 4, 1, {2, 1, 2}},
        {12.125, 4, 1, {12, 1, 8}},
    };
    for (const Case& c : cases) {
        CFraction f;
        EXPECT_EQ(f.SetFromDouble(c.value, c.digits), c.answer) << c.value;
        EXPECT_EQ(Of(f), c.expected) << c.value;
    }
    // 3e9 is beyond the 32-bit whole part. The answer is 0 here too, but the fraction is left
    // without a value, unlike the failures in the table, which read as 0/1.
    CFraction huge;
    EXPECT_EQ(huge.SetFromDouble(3e9, 4), 0);
    EXPECT_FALSE(huge.IsValid());
}

TEST(FractionTest, DivideToWhole) {
    // 99 is a marker: DivideToWhole writes its output only when the quotient is whole. 6 / (3/2) =
    // 4 is written; 6 / 4 and a division by zero answer 0 and leave 99 standing.
    std::int32_t whole = 99;
    EXPECT_EQ(CFraction::DivideToWhole(CFraction(6), CFraction(3, 2), whole), 1);
    EXPECT_EQ(whole, 4);
    whole = 99;
    EXPECT_EQ(CFraction::DivideToWhole(CFraction(6), CFraction(4), whole), 0);
    EXPECT_EQ(whole, 99);
    EXPECT_EQ(CFraction::DivideToWhole(CFraction(6), CFraction(0, 5), whole), 0);
    EXPECT_EQ(whole, 99);
    EXPECT_EQ(CFraction::DivideToWhole(CFraction(-6), CFraction(3), whole), 1);
    EXPECT_EQ(whole, -2);
}

TEST(NumbersTest, GcdLcmAndDigits) {
    EXPECT_EQ(Gcd(12, 18), 6);
    // A zero argument gives 0, not the other number as the usual mathematical convention has it.
    // Code that divides by the result has to check for 0 first.
    EXPECT_EQ(Gcd(0, 5), 0);
    EXPECT_EQ(Gcd(5, 0), 0);
    EXPECT_EQ(Gcd(7, 13), 1);
    EXPECT_EQ(Gcd(INT32_MIN, -1), -1); // taken in 64 bits: no trap
    EXPECT_EQ(Lcm(4, 6), 12);
    EXPECT_EQ(Lcm(0, 6), 0);
    // Neighbouring integers share no factor, so the result is their full product, about 4.6 *
    // 10^18, which needs the 64-bit return type.
    EXPECT_EQ(Lcm(2147483647, 2147483646), std::int64_t{2147483647} * 2147483646);

    struct Case {
        std::uint32_t v;
        int digits;
    };
    // Zero counts as having no digits, and the last case is the largest 32-bit value.
    const Case cases[] = {{0, 0}, {1, 1}, {9, 1}, {10, 2}, {99999, 5}, {4294967295u, 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(CountDigits(c.v), c.digits) << c.v;
    }
}

TEST(NumbersTest, ValueRange) {
    struct Case {
        std::int32_t v;
        bool in, nonZeroIn;
    };
    // The range is not symmetric: it runs from -9998 to 9999.
    const Case cases[] = {{-9999, false, false}, {-9998, true, true}, {0, true, false},
                          {9999, true, true},    {10000, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(IsInValueRange(c.v), c.in) << c.v;
        EXPECT_EQ(IsNonZeroInValueRange(c.v), c.nonZeroIn) << c.v;
    }
}

// The fraction comes back as billionths without a sign, so -0.5 gives 0 and 500000000. Rounding
// can carry into the whole part: 0.9999999999 gives 1 and 0.
TEST(NumbersTest, SplitDecimal) {
    struct Case {
        double x;
        std::int32_t whole, billionths;
    };
    const Case cases[] = {
        {12.25, 12, 250000000}, {-0.5, 0, 500000000},       {0.9999999999, 1, 0},
        {0.05, 0, 50000000},    {123456789.5, 123456789, 500000000},
        {1234567.1234567, 1234567, 123456700}, // 15 digits in all: 8 of the fraction kept
    };
    for (const Case& c : cases) {
        // Starting from -1 shows that both outputs are written even when the result is 0.
        std::int32_t whole = -1;
        std::int32_t billionths = -1;
        SplitDecimal(c.x, &whole, &billionths);
        EXPECT_EQ(whole, c.whole) << c.x;
        EXPECT_EQ(billionths, c.billionths) << c.x;
    }
    // Either output may be null. The return value is the fraction after rounding, hence 0.0 and
    // not 0.9999999999 in the second check.
    EXPECT_DOUBLE_EQ(SplitDecimal(2.5, nullptr, nullptr), 0.5);
    EXPECT_DOUBLE_EQ(SplitDecimal(0.9999999999, nullptr, nullptr), 0.0);
}

// Trailing zeros and a bare point are dropped, a tiny or huge number is written without an
// exponent, and 123456789.5 loses its fraction.
TEST(NumbersTest, FormatDecimal) {
    struct Case {
        double x;
        const char* text;
    };
    const Case cases[] = {
        {12.25, "12.25"},  {0.5, "0.5"},   {0.05, "0.05"},         {3.0, "3"},
        {-7, "-7"},        {-0.5, "-0.5"}, {2.5000, "2.5"},        {0.9999999999, "1"},
        {123456789.5, "123456789"},       {0.000000001, "0.000000001"}, {0, "0"},
        {-1234.5678, "-1234.5678"},       {1.0 / 3.0, "0.333333333"}, {2e12, "2000000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatDecimal(c.x), c.text) << c.x;
    }
    EXPECT_EQ(FormatDecimal(1.5, nullptr, 8), nullptr);
    char small[4];
    // Four bytes hold three characters and the terminator, so "12.25" is cut to "12." and still
    // ends properly.
    EXPECT_STREQ(FormatDecimal(12.25, small, sizeof small), "12.");
}

// A typed cell is read by its leading number, as a person wrote it.
TEST(NumbersTest, StringToIntReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Leading blanks are skipped, but a sign must touch its first digit: "+ 7" is 0. Reading stops
    // at the first character that is not a digit, and a number out of range is held at the nearest
    // 32-bit limit.
    const Case cases[] = {
        {"", 0},          {"42", 42},          {" 42", 42},          {"\t 42 cm", 42},
        {"+7", 7},        {"-7", -7},          {"12abc", 12},        {"-3.5", -3},
        {"abc", 0},       {"-", 0},            {"+ 7", 0},           {"   ", 0},
        {"007", 7},       {"2147483647", INT32_MAX},  {"-2147483648", INT32_MIN},
        {"99999999999999999999", INT32_MAX}, {"-2147483649", INT32_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringToInt(c.text), c.value) << '"' << c.text << '"';
    }
}

// The window toolkit takes the user's locale at start-up; the game's numbers keep their point
// and their plain digits whatever it is.
TEST(NumbersTest, NumbersStayInTheCLocaleUnderADecimalCommaLocale) {
    // The locale belongs to the whole process, so it must go back to "C" for later tests. A
    // destructor does that on every way out, including the early returns hidden in GTEST_SKIP and
    // ASSERT_STREQ.
    struct BackToC {
        ~BackToC() { std::setlocale(LC_ALL, "C"); }
    } backToC;
    const char* chosen = nullptr;
    // Locale names differ between systems. setlocale answers null for one that is not installed
    // and sets the first one it knows.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            chosen = name;
            break;
        }
    }
    if (chosen == nullptr) {
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    // Without a comma in force the checks below would pass and prove nothing.
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(FormatDecimal(-1234.5), "-1234.5");
    EXPECT_EQ(FormatDecimal(0.05), "0.05");
    // Large numbers must not pick up the locale's thousands separators either.
    EXPECT_EQ(FormatDecimal(1234567), "1234567");
    EXPECT_EQ(CByteString(1234567).View(), "1234567");
    CFraction f;
    EXPECT_EQ(f.SetFromDouble(2.75, 4), 1);
    EXPECT_EQ(Of(f), (Parts{2, 3, 4}));
}

} // namespace
