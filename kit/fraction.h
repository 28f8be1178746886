// CFraction: a common fraction or mixed number of three signed 32-bit integers.
//
// Value: whole + numerator / denominator when whole >= 0, whole - numerator / denominator when
// whole < 0. In the normal form the denominator is positive; a value with a non-zero whole part
// carries its sign on the whole part (numerator >= 0), one with whole part 0 on the numerator.
// Arithmetic works on the improper forms in 64-bit (and wider) intermediates and answers an
// improper, unreduced result. A result that does not fit in 32 bits has no value: it is marked by
// a denominator of 0 (IsValid answers false), and every later operation on it keeps the mark.
#pragma once

#include <cstdint>

class CFraction {
public:
    // 0 and 0/1.
    CFraction() = default;
    explicit CFraction(std::int32_t whole) : m_whole(whole) {}
    // Whole part 0, normalised.
    CFraction(std::int32_t numerator, std::int32_t denominator);
    // Normalised: (2, -1, 3) becomes (-2, 1, 3).
    CFraction(std::int32_t whole, std::int32_t numerator, std::int32_t denominator);

    // The mark of a result that did not fit in 32 bits.
    static CFraction NoValue() { return CFraction(0, 0, 0); }
    // False for a result that did not fit in 32 bits (and any value with denominator 0).
    bool IsValid() const { return m_denominator != 0; }

    // Negates the value: a negative denominator is made positive first; then the sign goes to
    // the whole part when it is non-zero and the numerator is not negative, else to the
    // numerator.
    void Negate();

    CFraction operator+(const CFraction& other) const;
    CFraction operator-(const CFraction& other) const;
    // Constructed from (n1 x n2, d1 x d2); not reduced.
    CFraction operator*(const CFraction& other) const;
    // Cross-reduced quotient, whole part 0. A zero dividend or a zero divisor gives 0 and 0/1.
    CFraction operator/(const CFraction& other) const;

    // Numbers compare by value. A value without one (IsValid false) equals nothing, not even
    // another without one, and sorts after every number, so `<` stays a strict order over all
    // values: a sort puts them last.
    bool operator==(const CFraction& other) const;
    bool operator!=(const CFraction& other) const { return !(*this == other); }
    bool operator<(const CFraction& other) const;
    bool operator>(const CFraction& other) const { return other < *this; }
    bool operator<=(const CFraction& other) const { return *this < other || *this == other; }
    bool operator>=(const CFraction& other) const { return *this > other || *this == other; }

    // Divides numerator and denominator by their common factor; a denominator of 1 then folds
    // the numerator into the whole part. Answers 1 when anything changed.
    int Reduce();
    // Makes the numerator smaller than the denominator, moving the rest into the whole part,
    // by way of the improper form (so -2 5/3, which is -11/3, becomes -3 2/3). False, with the
    // value unchanged, when the whole part would not fit in 32 bits.
    bool ToMixed();
    // Whole part 0, the value in the numerator. False, with the value unchanged, when that
    // numerator would not fit in 32 bits.
    bool ToImproper();
    // 1 when the numerator is 0 or divisible by the denominator.
    int IsWhole() const;

    // Writes numerator and denominator and answers the whole part.
    std::int32_t GetParts(std::int32_t& numerator, std::int32_t& denominator) const;
    // The numerator and denominator as stored (the whole part is not folded in).
    void GetImproperParts(std::int32_t& numerator, std::int32_t& denominator) const;
    std::int32_t GetWhole() const { return m_whole; }
    std::int32_t GetNumerator() const { return m_numerator; }
    std::int32_t GetDenominator() const { return m_denominator; }

    // The value as a double; not-a-number for a value without one.
    double ToDouble() const;
    // Finds a fraction within 1e-8 of value with a denominator below 10^digits (digits up to
    // 9): 0.75 gives 3/4, -2.5 gives -2 1/2. Answers 1 when found or when the value is whole;
    // else 0 with the integral part and 0/1. A value outside 32 bits answers 0 and leaves no
    // value.
    int SetFromDouble(double value, int digits);

    // a / b; when that is a whole number, stores it in `whole` and answers 1, else answers 0
    // and leaves `whole` alone. A zero divisor answers 0.
    static int DivideToWhole(const CFraction& a, const CFraction& b, std::int32_t& whole);

private:
    std::int32_t m_whole{0};
    std::int32_t m_numerator{0};
    std::int32_t m_denominator{1};
};
