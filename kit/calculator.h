// The on-screen calculator's logic, without pictures: typing rules over a key-state table, the
// key tape, the evaluation of the typed expression with operator precedence and parentheses in
// exact fractions or in doubles, the paper tape's reduction steps, conversions between fraction
// and decimal, continuing from a result, and the texts of keys and results.
//
// CCalculatorCore is driven by the calculator panel, which owns the pictures, the display and
// tape labels and the sounds, and reaches them through CalculatorHost. Texts use the calculator
// font's glyphs above 127: 128 add, 129 multiply, 130 divide, 131 subtract, 133 decimal point,
// 134 divide with remainder, 135 remainder.
#pragma once

#include "kit/dyn_array.h"
#include "kit/fraction.h"
#include "kit/key_state_table.h"

#include <cstdint>
#include <string>
#include <string_view>

// Calculator keys (ids of the panel's key table) and the token types that share their numbers.
namespace calc {
inline constexpr std::int16_t kAdd = 1;
inline constexpr std::int16_t kSubtract = 2;
inline constexpr std::int16_t kMultiply = 4;
inline constexpr std::int16_t kDivide = 8;
inline constexpr std::int16_t kDivideRemainder = 16;
inline constexpr std::int16_t kOpenParen = 32;
inline constexpr std::int16_t kCloseParen = 64;
inline constexpr std::int16_t kPercent = 128;
inline constexpr std::int16_t kDigit0 = 100; // 100 to 109
inline constexpr std::int16_t kPoint = 110;
inline constexpr std::int16_t kSign = 111;
inline constexpr std::int16_t kClear = 112;
inline constexpr std::int16_t kBackspace = 113;
inline constexpr std::int16_t kEquals = 114;
inline constexpr std::int16_t kSeparator = 115;
inline constexpr std::int16_t kToggle = 116;
inline constexpr std::int16_t kSimplify = 117;
inline constexpr std::int16_t kTapeUp = 118;
inline constexpr std::int16_t kTapeDown = 119;
inline constexpr std::int16_t kCloseKey = 121;
// Key classes beyond the keys' own ids.
inline constexpr std::int16_t kClassOperator = 31; // add, subtract, multiply, divide
inline constexpr std::int16_t kClassDigit = 769;
// Token types beyond the operators' key ids.
inline constexpr std::int32_t kTokenFraction = 256;
inline constexpr std::int32_t kTokenDecimal = 512;
inline constexpr std::int32_t kTokenRemainder = 120;
// Glyphs of the calculator font.
inline constexpr char kGlyphPoint = '\x85';
inline constexpr char kGlyphRemainder = '\x87';
// States of the key-state table.
inline constexpr std::int16_t kStateStart = 100;
inline constexpr std::int16_t kStateResult = 109;
} // namespace calc

// One element of an expression: a number (fraction, decimal, or quotient with remainder) or an
// operator, whose type is its key id.
struct CalcToken {
    CFraction fraction;
    double value{0.0};
    std::int32_t quotient{0};
    std::int32_t remainder{0};
    std::int32_t type{0};

    bool IsFraction() const { return type == calc::kTokenFraction; }
    bool IsDecimal() const { return type == calc::kTokenDecimal; }
    bool IsNumber() const { return IsFraction() || IsDecimal() || type == calc::kTokenRemainder; }
    // The value as a double (a remainder token counts as its quotient).
    double AsDouble() const;
    static CalcToken Decimal(double v);
    static CalcToken Fraction(const CFraction& f);
    static CalcToken Operator(std::int32_t type);
};

// Where the calculator writes: the display or the tape label.
class CalcTextSink {
public:
    virtual ~CalcTextSink() = default;
    virtual void Clear() = 0;
    // Characters of the calculator font; "\r" starts a new line.
    virtual void AppendText(std::string_view text) = 0;
    // A stacked fraction; hidden parts are neither measured nor drawn.
    virtual void AppendFraction(std::int32_t whole, std::int32_t numerator,
                                std::int32_t denominator, bool showWhole, bool showNumerator,
                                bool showDenominator) = 0;
};

// What the calculator needs of its panel.
class CalculatorHost {
public:
    virtual ~CalculatorHost() = default;
    virtual CalcTextSink& Display() = 0;
    virtual CalcTextSink& Tape() = 0;
    // Plays the refusal sound.
    virtual void PlayRefusal() = 0;
    // The error texts: 1 division by zero, 2 too large, 3 too small.
    virtual std::string ErrorText(int n) = 0;
    // Whether the display can show these keys on one line (the trial before a key is typed).
    virtual bool KeyTapeFits(const CDynArray<std::int16_t>& keys) {
        (void)keys;
        return true;
    }
    // Hooks: a result was shown; the calculator was cleared.
    virtual void ShowResult(const CalcToken& result) { (void)result; }
    virtual void ClearResult() {}
};

// The key's class: 31 for the four operators, 769 for digits, else the key itself.
std::int16_t CalcKeyClass(std::int16_t key);
// Add and subtract 1; multiply and both divides 2; percent 3; anything else 0.
int OperatorPrecedence(std::int32_t type);
// What the display and tape show for a key or operator token ("" for none).
std::string_view CalcKeyText(std::int32_t keyOrType);
// FormatDecimal with the calculator font's decimal point.
std::string FormatCalcDecimal(double x);
// Renders typed keys: digits and operators as their texts, "f" digits "f" digits as a stacked
// fraction without whole part.
void RenderKeyTape(const CDynArray<std::int16_t>& keys, CalcTextSink& label);

class CCalculatorCore {
public:
    explicit CCalculatorCore(CalculatorHost& host);
    CCalculatorCore(const CCalculatorCore&) = delete;
    CCalculatorCore& operator=(const CCalculatorCore&) = delete;

    // Back to the start: empty key tape, state 100, depth 0 (called when the panel is shown).
    void Reset();

    // A key pressed (keyboard or mouse), as the panel passes it on; the tape keys and the close
    // key are the panel's own and are ignored here. A refused key plays the refusal sound and
    // changes nothing.
    void OnKey(std::int16_t key);

    // Whether the key may be typed now.
    bool CanAcceptKey(std::int16_t key) const;
    // Applies a key through the key-state table and the typing rules; answers whether it was
    // typed (and put on the key tape).
    bool AppendKey(std::int16_t key);
    // Removes the last key and types the others again from the start; answers how many of them
    // were refused on the way.
    int Backspace();

    // Turns the key tape into tokens, evaluates them (the reduction steps go on the tape) and
    // shows the result on the display; the key tape is emptied.
    void Evaluate();
    // Evaluates the token list, writing each step on the tape.
    void EvaluateTokens();
    // Toggle (116) or simplify (117) the result, writing the step on the tape.
    void Convert(std::int16_t key);
    // Writes a result as keys, so that the next expression continues from it.
    static void ResultToKeys(const CalcToken& token, CDynArray<std::int16_t>& keys);
    // Writes one token, or every token, as text.
    static void AppendTokenText(const CalcToken& token, CalcTextSink& label);
    void AppendAllTokens(CalcTextSink& label) const;

    const CDynArray<std::int16_t>& GetKeyTape() const { return m_keyTape; }
    const CDynArray<CalcToken>& GetTokens() const { return m_tokens; }
    // The result (the first token) after an evaluation; null when there are no tokens.
    const CalcToken* GetResult() const;
    std::int16_t GetState() const { return m_table.GetState(); }
    std::int16_t GetDepth() const { return m_depth; }
    bool IsSingleNumber() const { return m_singleNumber; }

private:
    int TypingVeto(std::int16_t current, std::int16_t next, std::int16_t keyClass);
    // Whether the digits at the end of the key tape (the whole part being typed) are all 0.
    bool TypedWholeIsZero() const;
    int BuildToken(std::int16_t current, std::int16_t next, std::int16_t keyClass);
    void ApplyTo(CDynArray<std::int16_t>& keys);
    void ShowResultOnDisplay();
    bool ResultIsWholeDecimal() const;
    void ApplyAndEvaluate(std::int16_t key);
    // One reduction of a group; false when the tokens cannot be reduced.
    enum class Step { Done, Error1, Error2, Error3, Stuck };
    Step ReduceOnce();
    Step ApplyOperator(std::uint32_t op);
    void AppendNumberAccumulator();

    CalculatorHost& m_host;
    CKeyStateTable m_table;
    CDynArray<std::int16_t> m_keyTape;
    CDynArray<CalcToken> m_tokens;
    std::int16_t m_depth{0};
    std::int16_t m_digitCount{0};
    std::int16_t m_lastKey{0};
    bool m_singleNumber{true};

    // Number accumulators of the token builder: whole W, fraction digits F over the power of ten
    // P, numerator N, denominator D. Wider than the 32 bits a token holds; a value that leaves
    // 32 bits is reported as too large.
    std::int64_t m_w{0};
    std::int64_t m_f{0};
    std::int64_t m_p{1};
    std::int64_t m_n{0};
    std::int64_t m_d{0};
    bool m_tooLarge{false};
};
