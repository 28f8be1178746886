/*
 * Does exact arithmetic on mixed numbers kept as a whole part, a numerator and a denominator of 32
 * bits each. The constructors settle the signs: the denominator is not negative, and the numerator
 * is negative only beside a whole part of 0. The operators work on the improper form n/d in 128
 * bits and return through FromWide, which gives no value when a part does not fit. A zero
 * denominator marks no value. Sums and products come back unreduced.
 */
#include "kit/fraction.h"

#include "kit/numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using Wide = __int128;

bool FitsIn32(Wide v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

// The improper form n/d of a value, exact in 64 bits.
struct Improper {
    std::int64_t n;
    std::int64_t d;
};

Improper ImproperOf(std::int32_t whole, std::int32_t numerator, std::int32_t denominator) {
    // The numerator counts away from zero: -2 1/3 gives 3 * 2 + 1 = 7, then -7/3. Beside a whole
    // part of 0 it brings its own sign.
    std::int64_t n = std::int64_t{denominator} * std::llabs(whole) + numerator;
    return {whole < 0 ? -n : n, denominator};
}

} // namespace

CFraction::CFraction(std::int32_t numerator, std::int32_t denominator)
    : CFraction(0, numerator, denominator) {}

CFraction::CFraction(std::int32_t whole, std::int32_t numerator, std::int32_t denominator)
    : m_whole(whole), m_numerator(numerator), m_denominator(denominator) {
    // Negating twice restores the sign but settles the form: 1/-2 becomes 1/2, then -1/2, and the
    // parts 2, -1, 3 become 2 1/3, then -2 1/3. A part of INT32_MIN ends as no value.
    Negate();
    Negate();
}

void CFraction::Negate() {
    Wide w = m_whole;
    Wide n = m_numerator;
    Wide d = m_denominator;
    if (d < 0) {
        d = -d;
        n = -n;
    }
    // A nonzero whole part carries the sign, so it alone is flipped. If the numerator beside it is
    // negative, dropping that minus is the whole negation.
    if (w != 0 && n >= 0) {
        w = -w;
    } else {
        n = -n;
    }
    if (!FitsIn32(w) || !FitsIn32(n) || !FitsIn32(d)) {
        m_denominator = 0; // only INT32_MIN has no negative in 32 bits
        return;
    }
    m_whole = static_cast<std::int32_t>(w);
    m_numerator = static_cast<std::int32_t>(n);
    m_denominator = static_cast<std::int32_t>(d);
}

namespace {

// A result of whole part 0 from a wide numerator and denominator, sign on the numerator; no
// value when either does not fit or the operands had none.
CFraction FromWide(Wide n, Wide d) {
    if (d < 0) {
        d = -d;
        n = -n;
    }
    if (d == 0 || !FitsIn32(n) || !FitsIn32(d)) {
        return CFraction::NoValue();
    }
    return CFraction(0, static_cast<std::int32_t>(n), static_cast<std::int32_t>(d));
}

CFraction SumOrDifference(const CFraction& a, const CFraction& b, bool difference) {
    if (!a.IsValid() || !b.IsValid()) {
        return CFraction::NoValue();
    }
    Improper x = ImproperOf(a.GetWhole(), a.GetNumerator(), a.GetDenominator());
    Improper y = ImproperOf(b.GetWhole(), b.GetNumerator(), b.GetDenominator());
    Wide l = Lcm(static_cast<std::int32_t>(x.d), static_cast<std::int32_t>(y.d));
    // Scales both numerators to the common denominator: 1/6 + 1/4 has l = 12 and gives 2 + 3, so
    // 5/12.
    Wide left = (l / x.d) * x.n;
    Wide right = (l / y.d) * y.n;
    return FromWide(difference ? left - right : left + right, l);
}

} // namespace

CFraction CFraction::operator+(const CFraction& other) const {
    return SumOrDifference(*this, other, false);
}

CFraction CFraction::operator-(const CFraction& other) const {
    return SumOrDifference(*this, other, true);
}

CFraction CFraction::operator*(const CFraction& other) const {
    if (!IsValid() || !other.IsValid()) {
        return CFraction::NoValue();
    }
    Improper x = ImproperOf(m_whole, m_numerator, m_denominator);
    Improper y = ImproperOf(other.m_whole, other.m_numerator, other.m_denominator);
    return FromWide(Wide{x.n} * y.n, Wide{x.d} * y.d);
}

CFraction CFraction::operator/(const CFraction& other) const {
    if (!IsValid() || !other.IsValid()) {
        return CFraction::NoValue();
    }
    Improper x = ImproperOf(m_whole, m_numerator, m_denominator);
    Improper y = ImproperOf(other.m_whole, other.m_numerator, other.m_denominator);
    if (x.n == 0 || y.n == 0) {
        return CFraction();
    }
    // Cancels across before multiplying to keep the parts small: 3/4 by 9/8 has g1 = 3 and g2 = 4,
    // giving 1 * 2 over 3 * 1. A negative divisor puts the minus in the denominator, and FromWide
    // moves it.
    std::int64_t g1 = Gcd64(x.n, y.n);
    std::int64_t g2 = Gcd64(x.d, y.d);
    return FromWide(Wide{x.n / g1} * (y.d / g2), Wide{y.n / g1} * (x.d / g2));
}

bool CFraction::operator==(const CFraction& other) const {
    if (!IsValid() || !other.IsValid()) {
        // No value equals nothing, not even another no value, so only IsValid can detect it.
        return false;
    }
    Improper x = ImproperOf(m_whole, m_numerator, m_denominator);
    Improper y = ImproperOf(other.m_whole, other.m_numerator, other.m_denominator);
    return Wide{x.n} * y.d == Wide{y.n} * x.d;
}

bool CFraction::operator<(const CFraction& other) const {
    if (!IsValid() || !other.IsValid()) {
        // No value sorts after every valid fraction, and two of them count as equivalent in the
        // order.
        return IsValid();
    }
    Improper x = ImproperOf(m_whole, m_numerator, m_denominator);
    Improper y = ImproperOf(other.m_whole, other.m_numerator, other.m_denominator);
    // Cross-multiplying keeps the direction of the comparison only because both denominators are
    // positive.
    return Wide{x.n} * y.d < Wide{y.n} * x.d;
}

int CFraction::Reduce() {
    if (!IsValid()) {
        return 0;
    }
    const CFraction before = *this;
    std::int64_t g = Gcd64(std::llabs(m_numerator), m_denominator);
    if (g >= 2) {
        m_numerator = static_cast<std::int32_t>(m_numerator / g);
        m_denominator = static_cast<std::int32_t>(m_denominator / g);
    }
    if (m_denominator == 1) {
        // Over a denominator of 1 the numerator joins the whole part, away from zero: -2 6/3
        // becomes -2 2/1, then -4.
        std::int64_t whole = m_whole < 0 ? std::int64_t{m_whole} - m_numerator
                                         : std::int64_t{m_whole} + m_numerator;
        if (FitsIn32(whole)) {
            m_whole = static_cast<std::int32_t>(whole);
            m_numerator = 0;
        }
    }
    bool changed = m_whole != before.m_whole || m_numerator != before.m_numerator ||
                   m_denominator != before.m_denominator;
    return changed ? 1 : 0;
}

bool CFraction::ToMixed() {
    if (!IsValid() || std::llabs(m_numerator) < m_denominator) {
        return true;
    }
    Improper x = ImproperOf(m_whole, m_numerator, m_denominator);
    std::int64_t q = x.n / x.d;
    if (!FitsIn32(q)) {
        return false;
    }
    // q is not 0 here, so it holds the sign and the remainder can drop its own: -7/3 gives q = -2
    // and |-7 + 6| = 1, so -2 1/3.
    m_whole = static_cast<std::int32_t>(q);
    m_numerator = static_cast<std::int32_t>(std::llabs(x.n - q * x.d));
    return true;
}

bool CFraction::ToImproper() {
    Improper x = ImproperOf(m_whole, m_numerator, m_denominator);
    if (!FitsIn32(x.n)) {
        return false;
    }
    m_numerator = static_cast<std::int32_t>(x.n);
    m_whole = 0;
    return true;
}

int CFraction::IsWhole() const {
    // Tested before the denominator, so a zero numerator counts as whole even without a value;
    // check IsValid separately.
    if (m_numerator == 0) {
        return 1;
    }
    if (m_denominator == 0) {
        return 0;
    }
    return std::int64_t{m_numerator} % m_denominator == 0 ? 1 : 0;
}

std::int32_t CFraction::GetParts(std::int32_t& numerator, std::int32_t& denominator) const {
    numerator = m_numerator;
    denominator = m_denominator;
    return m_whole;
}

void CFraction::GetImproperParts(std::int32_t& numerator, std::int32_t& denominator) const {
    // The whole part is not folded in, so the pair is the full value only while m_whole is 0, as
    // after ToImproper.
    numerator = m_numerator;
    denominator = m_denominator;
}

double CFraction::ToDouble() const {
    if (!IsValid()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double part = static_cast<double>(m_numerator) / m_denominator;
    return m_whole >= 0 ? m_whole + part : m_whole - part;
}

int CFraction::SetFromDouble(double value, int digits) {
    // Written as a negated "less than" so that NaN is refused along with infinities and values too
    // large for the whole part.
    if (!(std::fabs(value) < 2147483648.0)) {
        *this = CFraction::NoValue();
        return 0;
    }
    double integral = 0.0;
    double f = std::modf(value, &integral);
    *this = CFraction(static_cast<std::int32_t>(integral));
    if (f == 0.0) {
        return 1;
    }
    double a = std::fabs(f);
    double lo = a - 1e-8;
    double hi = a + 1e-8;
    // Accepts a fraction whose first eight decimals match, cut or rounded: 0.66666666 and
    // 0.66666667 both give 2/3.
    double target = std::floor(a * 100000000.0 + 0.5);
    std::int64_t limit = 1;
    for (int i = 0; i < digits && i < 9; ++i) {
        limit *= 10;
    }
    std::int64_t n = 1;
    // Raises n by at most one per denominator, which suffices because the fraction is below 1. For
    // 0.375 it passes 1/2, 1/3, 2/4, 2/5, 2/6 and 3/7 and stops at 3/8. With no match, the object
    // keeps just the whole part and the result is 0.
    for (std::int64_t d = 2; d < limit; ++d) {
        double g = static_cast<double>(n) / static_cast<double>(d);
        if (lo <= g && g <= hi &&
            (std::floor(g * 100000000.0) == target || std::floor(g * 100000000.0 + 0.5) == target)) {
            *this = CFraction(static_cast<std::int32_t>(integral), static_cast<std::int32_t>(n),
                              static_cast<std::int32_t>(d));
            // A whole part of 0 cannot hold the minus, so -0.5 needs it put on the numerator.
            if (value < 0 && m_whole == 0) {
                Negate();
            }
            return 1;
        }
        if (g < a) {
            ++n;
        }
    }
    return 0;
}

int CFraction::DivideToWhole(const CFraction& a, const CFraction& b, std::int32_t& whole) {
    // Must come before the division, which answers a zero divisor with a default CFraction, not
    // with no value.
    if (b == CFraction()) {
        return 0;
    }
    CFraction q = a / b;
    if (!q.IsValid() || q.IsWhole() == 0) {
        return 0;
    }
    // The quotient has no separate whole part, so this division is exact: 3/4 by 1/8 is 6/1,
    // giving 6.
    whole = q.m_numerator / q.m_denominator;
    return 1;
}
