// Integer and decimal helpers shared by the calculator and the activities, and the game's value
// range. Numbers are written in the C locale whatever the user's locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The game's range for the values it shows and accepts: -9998 to 9999.
bool IsInValueRange(std::int32_t v);
bool IsNonZeroInValueRange(std::int32_t v);

// Decimal digits of v; 0 for 0 (1..9 give 1, 4294967295 gives 10).
int CountDigits(std::uint32_t v);
int CountDigits(std::uint64_t v);

// Euclid's algorithm with the truncating remainder; 0 when either is 0. With negative arguments
// the answer may be negative.
std::int32_t Gcd(std::int32_t a, std::int32_t b);
std::int64_t Gcd64(std::int64_t a, std::int64_t b);
// b x (a / Gcd(a, b)), 0 when either is 0. The answer may lie outside 32 bits.
std::int64_t Lcm(std::int32_t a, std::int32_t b);

// Splits |x| into a whole part and its fraction in billionths: the fraction keeps as many digits
// (at most 9) as leave whole and fraction within 15 digits, and rounds up into the whole part
// when it comes within 5e-10 of one. Either out pointer may be null. A whole part beyond 32 bits
// is written as 2147483647; not-a-number counts as 0. Answers the fractional part of |x| (0 when
// it rounded up into the whole part).
double SplitDecimal(double x, std::int32_t* whole, std::int32_t* billionths);

// Writes x with 9 significant digits at most, trailing fraction zeros dropped: 12.25, 0.05, 3,
// -0.5, 123456789 (for 123456789.5). Writes at most size bytes (0-terminated) and answers the
// buffer; null for a null buffer.
char* FormatDecimal(double x, char* buffer, std::size_t size);
std::string FormatDecimal(double x);

// The value of the text's leading decimal number: blanks skipped, an optional sign, then the
// digits up to the first other character ("  42 cm" is 42, "+7" is 7, "-3.5" is -3); 0 for an
// empty text or one without digits. A value beyond 32 bits gives the nearest 32-bit value.
std::int32_t StringToInt(std::string_view text);
