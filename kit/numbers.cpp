/*
 * Does the decimal, divisor and text-to-integer arithmetic with explicit limits in place of
 * overflow. SplitDecimal and both FormatDecimal forms rest on SplitMagnitude, which drops the sign
 * and turns a double into a whole part and billionths; FormatDecimal puts the sign back itself.
 * CountDigits decides how many fraction digits are kept, and its answer of 0 for 0 lets values
 * below 1 use all nine.
 */
#include "kit/numbers.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// Past 15 digits a double no longer holds every whole number exactly.
constexpr double kLargestWhole = 999999999999999.0;

// p must be 0 to 18; 10^19 does not fit in 64 bits.
std::int64_t PowerOfTen(int p) {
    std::int64_t v = 1;
    for (int i = 0; i < p; ++i) {
        v *= 10;
    }
    return v;
}

// billionths is cut to the digits kept, while fraction is the uncut remainder.
struct SplitParts {
    std::int64_t whole{0};
    std::int64_t billionths{0};
    double fraction{0.0};
};

SplitParts SplitMagnitude(double x) {
    SplitParts parts;
    if (std::isnan(x)) {
        return parts;
    }
    x = std::fabs(x);
    if (x > kLargestWhole) {
        parts.whole = static_cast<std::int64_t>(kLargestWhole);
        return parts;
    }
    double integral = 0.0;
    double f = std::modf(x, &integral);
    if (f + 5e-10 > 1.0) {
        integral += 1.0;
        f = 0.0;
    }
    std::int64_t w = static_cast<std::int64_t>(integral);
    // A whole part of 8 digits leaves p = 7 fraction digits; one of 6 digits or fewer gets the
    // full 9.
    int p = 15 - CountDigits(static_cast<std::uint64_t>(w));
    p = p > 9 ? 9 : p;
    std::int64_t scale = PowerOfTen(p);
    // The cast truncates; the added 0.1 lifts a product that landed just under a whole number.
    std::int64_t v = static_cast<std::int64_t>(f * static_cast<double>(scale) + 0.1);
    // With few digits kept the 0.1 can carry: at p = 1 a fraction of 0.995 gives 10.05, so v = 10
    // reaches scale.
    if (v >= scale) {
        w += 1;
        v = 0;
        f = 0.0;
    }
    parts.whole = w;
    // Scales back to billionths, so v = 5 at p = 1 becomes 500000000.
    parts.billionths = v * PowerOfTen(9 - p);
    parts.fraction = f;
    return parts;
}

} // namespace

bool IsInValueRange(std::int32_t v) {
    return v >= -9998 && v <= 9999;
}

bool IsNonZeroInValueRange(std::int32_t v) {
    return v != 0 && IsInValueRange(v);
}

int CountDigits(std::uint64_t v) {
    int digits = 0;
    while (v != 0) {
        v /= 10;
        ++digits;
    }
    return digits;
}

int CountDigits(std::uint32_t v) {
    return CountDigits(std::uint64_t{v});
}

std::int64_t Gcd64(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) {
        return 0;
    }
    // When a is smaller than b the first round just swaps them: 12, 18 becomes 18, 12, then 12, 6,
    // then 6, 0.
    while (b != 0) {
        std::int64_t r = a % b;
        a = b;
        b = r;
    }
    return a;
}

std::int32_t Gcd(std::int32_t a, std::int32_t b) {
    // Taken in 64 bits so that INT32_MIN % -1 cannot trap; the answer always fits.
    return static_cast<std::int32_t>(Gcd64(a, b));
}

std::int64_t Lcm(std::int32_t a, std::int32_t b) {
    if (a == 0 || b == 0) {
        return 0;
    }
    // Dividing first is exact and keeps the product within 64 bits: 4 and 6 give 6 * (4 / 2) = 12.
    return std::int64_t{b} * (std::int64_t{a} / Gcd(a, b));
}

double SplitDecimal(double x, std::int32_t* whole, std::int32_t* billionths) {
    SplitParts parts = SplitMagnitude(x);
    if (whole != nullptr) {
        *whole = parts.whole > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(parts.whole);
    }
    if (billionths != nullptr) {
        *billionths = static_cast<std::int32_t>(parts.billionths);
    }
    return parts.fraction;
}

char* FormatDecimal(double x, char* buffer, std::size_t size) {
    if (buffer == nullptr) {
        return nullptr;
    }
    bool negative = x < 0;
    SplitParts parts = SplitMagnitude(x);
    std::int64_t v = parts.billionths;
    int digits = CountDigits(static_cast<std::uint64_t>(parts.whole));
    int width = 9 - digits;
    // Cuts, without rounding, to the digits left of nine. For 12.25, 250000000 / 100 = 2500000
    // with width 7; dropping five zeros leaves 25 with width 2.
    v = width > 0 ? v / PowerOfTen(digits) : 0;
    if (v != 0) {
        while (v % 10 == 0) {
            v /= 10;
            --width;
        }
        // The sign is in the format because a whole part of 0 cannot carry it, as in -0.5. The
        // zero-padded width keeps leading zeros: 0.05 has v = 5 and width 2.
        std::snprintf(buffer, size, negative ? "-%" PRId64 ".%0*" PRId64 : "%" PRId64 ".%0*" PRId64,
                      parts.whole, width, v);
    } else {
        // A tiny negative value negates a whole part of 0 and so prints as 0, not -0.
        std::snprintf(buffer, size, "%" PRId64, negative ? -parts.whole : parts.whole);
    }
    return buffer;
}

std::string FormatDecimal(double x) {
    char buffer[32];
    return FormatDecimal(x, buffer, sizeof buffer);
}

std::int32_t StringToInt(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at])) {
        ++at;
    }
    const bool negative = at < text.size() && text[at] == '-';
    // Takes one sign only, so "+-5" stops at the minus and gives 0.
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    // Counted in 64 bits, held at the first magnitude past 32 bits.
    constexpr std::int64_t kPastLimit = std::int64_t{INT32_MAX} + 2;
    std::int64_t magnitude = 0;
    for (; at < text.size() && isDigit(text[at]); ++at) {
        // Capping at each digit keeps long input from overflowing; the cap is high enough that
        // -2147483648 still comes through exactly.
        magnitude = std::min(magnitude * 10 + (text[at] - '0'), kPastLimit);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}
