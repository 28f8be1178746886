/*
 * Turns key presses into a key tape, and the tape into a result worked out step by step. OnKey
 * screens a key, then AppendKey runs it through the state table, where TypingVeto enforces the
 * typing limits and keeps the counters. On equals, toggle or simplify, Evaluate replays the tape
 * through the same table with BuildToken in the veto's place, which fills m_tokens. EvaluateTokens
 * then reduces that list one operation at a time, writing each stage to the host's tape. The first
 * token left is the result, which a following operator turns back into keys.
 */
#include "kit/calculator.h"

#include "kit/numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

using namespace calc;

namespace {

// The calculator's states, stored in the order 100 to 106, 111, 112, 113, 107 to 110, 114, 115
// (lookups go by id). After percent only a close parenthesis, an operator or equals may follow:
// an open parenthesis there would leave two numbers with no operator between them.
constexpr KeyStateRecord kStates[] = {
    {100, 5, {{32, -1}, {769, 101}, {110, 115}, {115, 103}, {111, 114}}},
    {101, 9, {{769, -1}, {31, 110}, {64, 107}, {110, 102}, {115, 103}, {128, 108}, {114, 109},
              {116, 109}, {16, 111}}},
    {102, 6, {{769, -1}, {31, 110}, {64, 107}, {114, 109}, {128, 108}, {116, 109}}},
    {103, 1, {{769, 104}}},
    {104, 2, {{769, -1}, {115, 105}}},
    {105, 1, {{769, 106}}},
    {106, 7, {{769, -1}, {31, 110}, {64, 107}, {114, 109}, {116, 109}, {117, 109}, {128, 108}}},
    {111, 1, {{769, 112}}},
    {112, 2, {{769, -1}, {114, 113}}},
    {113, 5, {{32, 100}, {769, 101}, {110, 115}, {115, 103}, {111, 114}}},
    {107, 4, {{64, -1}, {31, 110}, {114, 109}, {128, 108}}},
    {108, 3, {{64, 107}, {31, 110}, {114, 109}}},
    {109, 10, {{32, 100}, {769, 101}, {110, 115}, {115, 103}, {31, 110}, {114, -1}, {116, -1},
               {117, -1}, {16, 111}, {111, 114}}},
    {110, 5, {{32, 100}, {769, 101}, {110, 115}, {115, 103}, {111, 114}}},
    {114, 3, {{769, 101}, {110, 115}, {115, 103}}},
    {115, 1, {{769, 102}}},
};

// Limits on the size of a decimal result in ApplyOperator: 1000000000 or more is Error2, and a
// non-zero result below 0.00000001 is Error3. For example, 0.0001 times 0.00001 is too small,
// while an exact 0 passes.
constexpr double kTooLarge = 1000000000.0;
constexpr double kTooSmall = 0.00000001;

bool IsDigitKey(std::int16_t key) {
    return key >= kDigit0 && key <= kDigit0 + 9;
}

// The accumulators are 64 bits wide, so a number too long for 32 bits can be noticed after it has
// been collected.
bool FitsIn32(std::int64_t v) {
    return v >= std::numeric_limits<std::int32_t>::min() &&
           v <= std::numeric_limits<std::int32_t>::max();
}

bool InRange(std::int32_t v) {
    return IsInValueRange(v);
}

} // namespace

// A remainder token counts as its quotient alone: 17 divided by 5 is 3 with remainder 2, and goes
// on as 3.
double CalcToken::AsDouble() const {
    if (IsFraction()) {
        return fraction.ToDouble();
    }
    if (type == kTokenRemainder) {
        return quotient;
    }
    return value;
}

CalcToken CalcToken::Decimal(double v) {
    CalcToken t;
    t.value = v;
    t.type = kTokenDecimal;
    return t;
}

CalcToken CalcToken::Fraction(const CFraction& f) {
    CalcToken t;
    t.fraction = f;
    t.type = kTokenFraction;
    return t;
}

// For operators, signs and parentheses the token type is the key code itself, which is why
// CalcKeyText and OperatorPrecedence serve both keys and tokens.
CalcToken CalcToken::Operator(std::int32_t type) {
    CalcToken t;
    t.type = type;
    return t;
}

// The state table works on classes, so one entry covers ten digits and one covers four operators.
// kDivideRemainder stays a class of its own because it has its own states and rules. As the class
// loses which digit or operator was pressed, callers store the key in m_lastKey first.
std::int16_t CalcKeyClass(std::int16_t key) {
    if (key == kAdd || key == kSubtract || key == kMultiply || key == kDivide) {
        return kClassOperator;
    }
    if (IsDigitKey(key)) {
        return kClassDigit;
    }
    return key;
}

// Higher binds tighter. 0 means the token is no operator, and ReduceOnce relies on that to pass
// over numbers.
int OperatorPrecedence(std::int32_t type) {
    switch (type) {
    case kAdd:
    case kSubtract:
        return 1;
    case kMultiply:
    case kDivide:
    case kDivideRemainder:
        return 2;
    case kPercent:
        return 3;
    default:
        return 0;
    }
}

std::string_view CalcKeyText(std::int32_t keyOrType) {
    static constexpr std::string_view kDigits[] = {"0", "1", "2", "3", "4",
                                                   "5", "6", "7", "8", "9"};
    if (keyOrType >= kDigit0 && keyOrType <= kDigit0 + 9) {
        return kDigits[keyOrType - kDigit0];
    }
    switch (keyOrType) {
    case kPoint: return "\x85";
    case kSign: return "-";
    case kAdd: return " \x80 ";
    case kSubtract: return " \x83 ";
    case kMultiply: return " \x81 ";
    case kDivide: return " \x82 ";
    case kDivideRemainder: return " \x86 ";
    case kOpenParen: return "(";
    case kCloseParen: return ")";
    case kEquals: return "=";
    case kPercent: return "%";
    case kSeparator: return "f";
    case kClassDigit: return "d";
    case kClassOperator: return "'op'";
    case kTokenRemainder: return "\x87";
    default: return "";
    }
}

std::string FormatCalcDecimal(double x) {
    std::string text = FormatDecimal(x);
    std::replace(text.begin(), text.end(), '.', kGlyphPoint);
    return text;
}

// Digits before the first separator are written as plain text, and the separator then starts a
// fraction. The keys 2, separator, 1, separator, 3 give the text "2" and a fraction 1 over 3. A
// fraction still being typed is drawn too, with the last two flags telling which parts have
// digits.
void RenderKeyTape(const CDynArray<std::int16_t>& keys, CalcTextSink& label) {
    label.Clear();
    std::uint32_t i = 0;
    std::uint32_t count = keys.GetCount();
    // Reads a run of digit keys from i on; false when there is none.
    auto readDigits = [&](std::int32_t& value) {
        bool any = false;
        std::int64_t v = 0;
        while (i < count && IsDigitKey(keys[i])) {
            // Held at INT32_MAX, so a long run of digits cannot overflow the 64-bit product or the
            // cast below.
            v = std::min<std::int64_t>(v * 10 + (keys[i] - kDigit0), INT32_MAX);
            any = true;
            ++i;
        }
        value = static_cast<std::int32_t>(v);
        return any;
    };
    while (i < count) {
        if (keys[i] != kSeparator) {
            label.AppendText(CalcKeyText(keys[i]));
            ++i;
            continue;
        }
        ++i;
        std::int32_t numerator = 0;
        std::int32_t denominator = 1;
        bool hasNumerator = readDigits(numerator);
        bool hasDenominator = false;
        if (i < count && keys[i] == kSeparator) {
            ++i;
            hasDenominator = readDigits(denominator);
            if (!hasDenominator) {
                // readDigits has just stored 0 here, so the default has to be put back.
                denominator = 1;
            }
        }
        label.AppendFraction(0, numerator, denominator, false, hasNumerator, hasDenominator);
    }
}

CCalculatorCore::CCalculatorCore(CalculatorHost& host) : m_host(host), m_table(kStates) {
    m_table.SetState(kStateStart);
    // The veto holds this object's address, so it is valid only while the object stays where it
    // is.
    m_table.SetVeto([this](std::int16_t current, std::int16_t next, std::int16_t keyClass) {
        return TypingVeto(current, next, keyClass);
    });
}

// m_tokens is left alone, so GetResult still answers with the last result afterwards.
void CCalculatorCore::Reset() {
    m_keyTape.SetSize(0);
    m_table.SetState(kStateStart);
    m_depth = 0;
    m_digitCount = 0;
    m_singleNumber = true;
}

// Null until something has been evaluated. The pointer leads into m_tokens, so it must not be kept
// across another evaluation or conversion.
const CalcToken* CCalculatorCore::GetResult() const {
    return m_tokens.GetCount() > 0 ? &m_tokens[0] : nullptr;
}

bool CCalculatorCore::ResultIsWholeDecimal() const {
    const CalcToken* result = GetResult();
    return result != nullptr && result->IsDecimal() && result->value == std::trunc(result->value);
}

// A check without side effects that OnKey makes before acting. It does not cover everything: the
// limit of nine digits is applied in TypingVeto alone, so a tenth digit passes here and is refused
// by AppendKey.
bool CCalculatorCore::CanAcceptKey(std::int16_t key) const {
    if (key == kClear || key == kTapeUp || key == kTapeDown || key == kCloseKey) {
        return true;
    }
    if (key == kBackspace) {
        return m_keyTape.GetCount() > 0;
    }
    std::int16_t keyClass = CalcKeyClass(key);
    if (!m_table.CanAccept(keyClass)) {
        return false;
    }
    std::int16_t state = m_table.GetState();
    bool singleOnly = keyClass == kToggle || keyClass == kSimplify || keyClass == kDivideRemainder;
    // After a result the test is on the result's kind, not on m_singleNumber: division with
    // remainder needs a whole decimal such as 12, not 12.5, and simplifying needs a fraction.
    if (state == kStateResult) {
        const CalcToken* result = GetResult();
        if (keyClass == kDivideRemainder && !ResultIsWholeDecimal()) {
            return false;
        }
        if (keyClass == kSimplify && (result == nullptr || !result->IsFraction())) {
            return false;
        }
    } else if (singleOnly && !m_singleNumber) {
        return false;
    }
    if ((state == 104 || state == 106) && keyClass == kClassDigit && m_digitCount >= 4) {
        return false;
    }
    if (keyClass == kOpenParen && m_depth >= 4) {
        return false;
    }
    if (keyClass == kCloseParen && m_depth < 1) {
        return false;
    }
    // A denominator may not begin with 0.
    if (state == 105 && key == kDigit0) {
        return false;
    }
    if (state == 107 && key == kEquals && m_depth != 0) {
        return false;
    }
    return true;
}

// Runs inside m_table.Apply while a key is typed or replayed; 0 refuses the key and 1 lets it
// through. It reads the actual key from m_lastKey, and m_keyTape does not hold that key yet.
int CCalculatorCore::TypingVeto(std::int16_t current, std::int16_t next, std::int16_t keyClass) {
    std::int16_t key = m_lastKey;
    bool digit = keyClass == kClassDigit;
    bool singleOnly = keyClass == kToggle || keyClass == kSimplify || keyClass == kDivideRemainder;
    // Refusals first, so that a refused key changes nothing.
    if (singleOnly && !m_singleNumber) {
        return 0;
    }
    if (current == 105 && key == kDigit0) {
        return 0;
    }
    bool countsDigit = digit && (current == 101 || current == 102 || current == 112 || current == 115);
    // Whole and decimal digits share one limit of nine. With nine already used, the point is
    // refused as well, since no digit could follow it.
    if (countsDigit && m_digitCount >= 9) {
        return 0;
    }
    if (key == kPoint && next == 102 && m_digitCount >= 9) {
        return 0;
    }
    bool fractionDigit = digit && (next == 104 || next == 106);
    // The separator resets the count, so numerator and denominator may have four digits each.
    if (fractionDigit && m_digitCount >= 4) {
        return 0;
    }
    if ((keyClass == kOpenParen && m_depth >= 4) || (keyClass == kCloseParen && m_depth <= 0)) {
        return 0;
    }
    if (next == kStateResult && current != kStateResult && m_depth != 0) {
        return 0;
    }
    bool continues = current == kStateResult &&
                     (keyClass == kClassOperator || keyClass == kDivideRemainder);
    if (continues && keyClass == kDivideRemainder && !ResultIsWholeDecimal()) {
        return 0;
    }

    if (keyClass == kClassOperator || keyClass == kPercent || keyClass == kOpenParen) {
        m_singleNumber = false;
    }
    if (next == 115) {
        m_digitCount = 0;
        // AppendKey adds the point after this 0. A later replay therefore meets an ordinary 0
        // followed by a point.
        m_keyTape.Add(kDigit0); // the number reads as 0 and a point
    }
    if ((next == 101 && current != 101) || current == 111) {
        m_digitCount = 1;
    } else if (countsDigit || fractionDigit) {
        ++m_digitCount;
    }
    // A whole part of 0 holds no digit, as a result shows it: 0.333333333 keeps nine after
    // the point, so a result continued and then typed again keeps all of them.
    if (key == kPoint && next == 102 && TypedWholeIsZero()) {
        m_digitCount = 0;
    }
    if (keyClass == kSeparator) {
        m_digitCount = 0;
    }
    if (keyClass == kOpenParen) {
        ++m_depth;
    } else if (keyClass == kCloseParen) {
        --m_depth;
    }
    if (next == kStateResult) {
        m_singleNumber = true;
        m_depth = 0;
    }
    // An operator after a result carries on from it: the tape is refilled with the keys of the
    // result, and AppendKey then adds the operator. A result of 2.5 followed by plus leaves 2,
    // point, 5, plus.
    if (continues) {
        CalcToken result = GetResult() != nullptr ? *GetResult() : CalcToken::Decimal(0.0);
        m_keyTape.SetSize(0);
        ResultToKeys(result, m_keyTape);
    }
    return 1;
}

// Walks back over the digits at the end of the tape, so it must run before the point is added. No
// digits at all also counts as zero.
bool CCalculatorCore::TypedWholeIsZero() const {
    std::uint32_t i = m_keyTape.GetCount();
    while (i > 0 && IsDigitKey(m_keyTape[i - 1])) {
        if (m_keyTape[i - 1] != kDigit0) {
            return false;
        }
        --i;
    }
    return true;
}

bool CCalculatorCore::AppendKey(std::int16_t key) {
    // Must be set before Apply, because the veto reads it there.
    m_lastKey = key;
    if (m_table.Apply(CalcKeyClass(key)) == 0) {
        return false;
    }
    m_keyTape.Add(key);
    return true;
}

// Feeds keys to whichever veto is installed, without touching the tape or reporting refusals.
void CCalculatorCore::ApplyTo(CDynArray<std::int16_t>& keys) {
    for (std::int16_t key : keys) {
        m_lastKey = key;
        m_table.Apply(CalcKeyClass(key));
    }
}

// States, depth and counters cannot be stepped back, so the remaining keys are typed again from
// the start. Some may be refused: keys made from a result enter the tape without passing the digit
// limits. Refused keys drop out, and OnKey sounds one refusal for each.
int CCalculatorCore::Backspace() {
    if (m_keyTape.GetCount() == 0) {
        return 0;
    }
    // A copy, because Reset empties the tape that is to be replayed.
    CDynArray<std::int16_t> keys = m_keyTape;
    keys.RemoveAt(keys.GetCount() - 1, 1);
    Reset();
    int refused = 0;
    for (std::int16_t key : keys) {
        if (!AppendKey(key)) {
            ++refused;
        }
    }
    return refused;
}

// Keys fall into three groups: those handled at once, those that end an entry and evaluate it, and
// those that extend the expression. The last group goes through the width trial at the end. Toggle
// and simplify either finish a typed expression first or, when a result is showing, convert it
// directly.
void CCalculatorCore::OnKey(std::int16_t key) {
    if (!CanAcceptKey(key)) {
        m_host.PlayRefusal();
        return;
    }
    std::int16_t state = m_table.GetState();
    switch (key) {
    case kTapeUp:
    case kTapeDown:
    case kCloseKey:
        return;
    case kClear:
        Reset();
        m_host.Tape().Clear();
        m_host.ClearResult();
        RenderKeyTape(m_keyTape, m_host.Display());
        return;
    case kBackspace:
        for (int refused = Backspace(); refused > 0; --refused) {
            m_host.PlayRefusal();
        }
        RenderKeyTape(m_keyTape, m_host.Display());
        return;
    case kEquals:
        if (state != kStateResult) {
            ApplyAndEvaluate(key);
        }
        return;
    case kToggle:
    case kSimplify:
        if (state != kStateResult) {
            ApplyAndEvaluate(key);
            return;
        }
        if (key == kToggle || (GetResult() != nullptr && GetResult()->IsFraction())) {
            // The tape starts afresh with the unconverted result, so that Convert can add the new
            // form after it.
            m_host.Tape().Clear();
            AppendTokenText(*GetResult(), m_host.Tape());
            Convert(key);
            ShowResultOnDisplay();
            m_host.ShowResult(*GetResult());
        } else {
            m_host.PlayRefusal();
        }
        return;
    default:
        break;
    }
    // A trial first: a key that would take the display onto a second line is refused.
    m_keyTape.Add(key);
    bool fits = m_host.KeyTapeFits(m_keyTape);
    m_keyTape.RemoveAt(m_keyTape.GetCount() - 1, 1);
    if (!fits) {
        m_host.PlayRefusal();
        RenderKeyTape(m_keyTape, m_host.Display());
        return;
    }
    ApplyAndEvaluate(key);
}

void CCalculatorCore::ApplyAndEvaluate(std::int16_t key) {
    if (!AppendKey(key)) {
        m_host.PlayRefusal();
        return;
    }
    RenderKeyTape(m_keyTape, m_host.Display());
    if (key != kEquals && key != kToggle && key != kSimplify) {
        return;
    }
    Evaluate();
    // Evaluate has already shown the plain result; a conversion replaces it on the display.
    if (key != kEquals) {
        Convert(key);
        ShowResultOnDisplay();
    }
    if (GetResult() != nullptr) {
        m_host.ShowResult(*GetResult());
    }
}

void CCalculatorCore::ShowResultOnDisplay() {
    m_host.Display().Clear();
    if (GetResult() != nullptr) {
        AppendTokenText(*GetResult(), m_host.Display());
    }
}

// Joins the collected parts: 3.14 arrives as m_w = 3, m_f = 14, m_p = 100. An oversized number
// still adds its token, and m_tooLarge makes EvaluateTokens answer with Error2.
void CCalculatorCore::AppendNumberAccumulator() {
    if (!FitsIn32(m_w)) {
        m_tooLarge = true;
    }
    m_tokens.Add(CalcToken::Decimal(static_cast<double>(m_w) +
                                    static_cast<double>(m_f) / static_cast<double>(m_p)));
}

// Collects digits while the states stay within a number and adds the number's token when a key
// leaves it. For 12 + 3 =, the plus adds 12 and then itself, and the equals adds 3 but no token of
// its own. The order of the branches matters: several later tests are broad and rely on earlier
// ones having taken the special cases.
int CCalculatorCore::BuildToken(std::int16_t current, std::int16_t next, std::int16_t keyClass) {
    std::int16_t key = m_lastKey;
    std::int64_t d = key - kDigit0;
    auto accumulate = [&](std::int64_t& v) {
        // The cap of 2 to the power 40 stops 64-bit overflow yet stays far outside 32 bits, so
        // FitsIn32 still rejects the number.
        v = std::min<std::int64_t>(v * 10 + d, std::int64_t{1} << 40);
    };
    if (next == 102 && key == kPoint) {
        m_p = 1;
        m_f = 0;
    } else if (current == 115) {
        m_p = 10;
        m_f = d;
    } else if (next == 115) {
        // the point alone: its digit comes next
    } else if (next == 101) {
        if (current != 101) {
            m_w = d;
        } else {
            accumulate(m_w);
        }
    } else if (next == 102 && current == 102) {
        accumulate(m_f);
        m_p *= 10;
    } else if (current == 102) {
        AppendNumberAccumulator();
    } else if (current == 101 && next == 103) {
        // m_w is kept here as the whole part of a mixed number: 2, separator, 1, separator, 3
        // becomes CFraction(2, 1, 3). A separator with no number before it clears m_w further
        // down.
        m_n = 0;
        m_d = 0;
    } else if (current == 101 && next == 111) {
        m_f = 0;
        m_p = 1;
        AppendNumberAccumulator();
        // Added here because the list of classes at the end leaves out kDivideRemainder.
        m_tokens.Add(CalcToken::Operator(key));
    } else if (current == 111) {
        m_w = d;
    } else if (current == 112 && next == 112) {
        accumulate(m_w);
    } else if (next == 113) {
        m_f = 0;
        m_p = 1;
        AppendNumberAccumulator();
    } else if (current == 101) {
        m_f = 0;
        m_p = 1;
        AppendNumberAccumulator();
    } else if (next == 103) {
        m_w = 0;
        m_n = 0;
        m_d = 0;
    } else if (current == 103) {
        m_n = d;
    } else if (next == 104) {
        accumulate(m_n);
    } else if (current == 105) {
        m_d = d;
    } else if (next == 106) {
        accumulate(m_d);
    } else if (current == 106) {
        if (!FitsIn32(m_w) || !FitsIn32(m_n) || !FitsIn32(m_d)) {
            m_tooLarge = true;
            m_tokens.Add(CalcToken::Fraction(CFraction::NoValue()));
        } else {
            m_tokens.Add(CalcToken::Fraction(CFraction(static_cast<std::int32_t>(m_w),
                                                       static_cast<std::int32_t>(m_n),
                                                       static_cast<std::int32_t>(m_d))));
        }
    }
    if (keyClass == kSign || keyClass == kOpenParen || keyClass == kCloseParen ||
        keyClass == kPercent || keyClass == kClassOperator) {
        m_tokens.Add(CalcToken::Operator(key));
    }
    return 1;
}

// Swaps in BuildToken, replays the tape from the start state, then puts back the state and the
// typing veto. The tape ends up empty, so the next digit starts a new number.
void CCalculatorCore::Evaluate() {
    std::int16_t state = m_table.GetState();
    CKeyStateTable::Veto typing = m_table.GetVeto();
    m_table.SetState(kStateStart);
    m_table.SetVeto([this](std::int16_t current, std::int16_t next, std::int16_t keyClass) {
        return BuildToken(current, next, keyClass);
    });
    m_tokens.SetSize(0);
    m_tooLarge = false;
    m_w = m_f = m_n = m_d = 0;
    m_p = 1;
    ApplyTo(m_keyTape);
    // Restored before EvaluateTokens, because a division with remainder by zero sets kStateResult
    // there, and a later restore would undo it.
    m_table.SetState(state);
    m_table.SetVeto(std::move(typing));
    m_keyTape.SetSize(0);
    EvaluateTokens();
    ShowResultOnDisplay();
}

void CCalculatorCore::AppendAllTokens(CalcTextSink& label) const {
    for (const CalcToken& token : m_tokens) {
        AppendTokenText(token, label);
    }
}

void CCalculatorCore::AppendTokenText(const CalcToken& token, CalcTextSink& label) {
    if (token.type == kTokenRemainder) {
        char text[40];
        std::snprintf(text, sizeof text, "%d %c%d", static_cast<int>(token.quotient),
                      kGlyphRemainder, static_cast<int>(token.remainder));
        label.AppendText(text);
    } else if (token.IsFraction()) {
        label.AppendFraction(token.fraction.GetWhole(), token.fraction.GetNumerator(),
                             token.fraction.GetDenominator(), true, true, true);
    } else if (token.IsDecimal()) {
        label.AppendText(FormatCalcDecimal(token.value));
        std::int32_t whole = 0;
        std::int32_t billionths = 0;
        SplitDecimal(token.value, &whole, &billionths);
        // Marks a fraction that is tiny beside its whole part. With whole part 12345, 10000
        // billionths get the mark (five digits against five), while 100000 do not.
        if (billionths != 0 && CountDigits(static_cast<std::uint32_t>(billionths)) <=
                                   CountDigits(static_cast<std::uint32_t>(whole))) {
            label.AppendText("\x85...");
        }
    } else {
        label.AppendText(CalcKeyText(token.type));
    }
}

// Writes the result as text, with f for the separator, then maps each character to a key. Two and
// a third gives 2f1f3; minus three quarters gives -f3f4, with the sign ahead of the first
// separator.
void CCalculatorCore::ResultToKeys(const CalcToken& token, CDynArray<std::int16_t>& keys) {
    char text[64];
    if (token.IsFraction()) {
        const CFraction& f = token.fraction;
        if (f.GetWhole() != 0) {
            std::snprintf(text, sizeof text, "%df%df%d", static_cast<int>(f.GetWhole()),
                          static_cast<int>(f.GetNumerator()), static_cast<int>(f.GetDenominator()));
        } else {
            // Widened to 64 bits so that negating the lowest 32-bit value cannot overflow.
            std::int64_t n = f.GetNumerator();
            std::snprintf(text, sizeof text, "%sf%lldf%d", n < 0 ? "-" : "",
                          static_cast<long long>(n < 0 ? -n : n),
                          static_cast<int>(f.GetDenominator()));
        }
    } else {
        FormatDecimal(token.AsDouble(), text, sizeof text);
    }
    for (const char* c = text; *c != 0; ++c) {
        if (*c == '-') {
            keys.Add(kSign);
        } else if (*c == 'f') {
            keys.Add(kSeparator);
        } else if (*c == '.') {
            keys.Add(kPoint);
        } else if (*c >= '0' && *c <= '9') {
            keys.Add(static_cast<std::int16_t>(kDigit0 + (*c - '0')));
        }
    }
}

// The result replaces the token left of op, and the tokens used up are removed. The caller must
// make sure that op is at least 1 and that the left token is a number. Stuck and the errors leave
// the list as it was.
CCalculatorCore::Step CCalculatorCore::ApplyOperator(std::uint32_t op) {
    CalcToken& left = m_tokens[op - 1];
    std::int32_t type = m_tokens[op].type;
    if (type == kPercent) {
        // Percent needs no right operand, so one token goes instead of two. A fraction becomes a
        // decimal: 1/2 percent is 0.005.
        left = CalcToken::Decimal(left.AsDouble() * 0.01);
        m_tokens.RemoveAt(op, 1);
        return Step::Done;
    }
    if (op + 1 >= m_tokens.GetCount() || !m_tokens[op + 1].IsNumber()) {
        return Step::Stuck;
    }
    const CalcToken right = m_tokens[op + 1];
    // Two fractions give a fraction where possible. A fraction paired with a decimal is worked out
    // in doubles.
    bool fractions = left.IsFraction() && right.IsFraction();
    if (fractions && type != kDivideRemainder) {
        if (type == kDivide && right.fraction == CFraction()) {
            return Step::Error1;
        }
        CFraction f = left.fraction;
        switch (type) {
        case kAdd: f = f + right.fraction; break;
        case kSubtract: f = f - right.fraction; break;
        case kMultiply: f = f * right.fraction; break;
        default: f = f / right.fraction; break;
        }
        if (!f.IsValid()) {
            return Step::Error2;
        }
        std::int32_t n = 0;
        std::int32_t d = 0;
        f.GetImproperParts(n, d);
        // Tries to bring the parts into range, first as a mixed number, then reduced, then both.
        // If that fails, or the numerator is 0, the result becomes a decimal.
        if (!InRange(n) && IsNonZeroInValueRange(d)) {
            f.ToMixed();
            f.GetImproperParts(n, d);
        }
        if (!InRange(n) || !IsNonZeroInValueRange(d)) {
            f.Reduce();
            f.GetImproperParts(n, d);
            if (!InRange(n) || !IsNonZeroInValueRange(d)) {
                f.ToMixed();
                f.GetImproperParts(n, d);
            }
        }
        if (!InRange(n) || !IsNonZeroInValueRange(d) || n == 0) {
            left = CalcToken::Decimal(f.ToDouble());
        } else {
            left = CalcToken::Fraction(f);
        }
    } else {
        double a = left.AsDouble();
        double b = right.AsDouble();
        double result = 0.0;
        switch (type) {
        case kAdd: result = a + b; break;
        case kSubtract: result = a - b; break;
        case kMultiply: result = a * b; break;
        case kDivide:
            if (b == 0.0) {
                return Step::Error1;
            }
            result = a / b;
            break;
        case kDivideRemainder: {
            // Written as a negated "less than" so that NaN is refused too. The limit also lets the
            // quotient fit 32 bits.
            if (!(std::fabs(a) < kTooLarge) || !(std::fabs(b) < kTooLarge)) {
                return Step::Error2;
            }
            // The casts drop decimals, so the division is between whole numbers, rounding toward
            // zero. Here -17 by 5 gives quotient -3 and remainder 2, the remainder being stored
            // without its sign.
            auto ia = static_cast<std::int64_t>(a);
            auto ib = static_cast<std::int64_t>(b);
            if (ib == 0) {
                m_table.SetState(kStateResult);
                return Step::Error1;
            }
            CalcToken token;
            token.type = kTokenRemainder;
            token.quotient = static_cast<std::int32_t>(ia / ib);
            token.remainder = static_cast<std::int32_t>(std::llabs(ia % ib));
            left = token;
            m_tokens.RemoveAt(op, 2);
            return Step::Done;
        }
        default:
            return Step::Stuck;
        }
        double magnitude = std::fabs(result);
        if (!(magnitude < kTooLarge)) {
            return Step::Error2;
        }
        if (magnitude > 0.0 && magnitude < kTooSmall) {
            return Step::Error3;
        }
        left = CalcToken::Decimal(result);
    }
    m_tokens.RemoveAt(op, 2);
    return Step::Done;
}

// Does one operation per call, so the tape can show each stage. The list must hold at least two
// tokens, as EvaluateTokens checks.
CCalculatorCore::Step CCalculatorCore::ReduceOnce() {
    // The group: the first innermost parenthesis, else the whole list.
    std::uint32_t count = m_tokens.GetCount();
    std::uint32_t start = 0;
    std::uint32_t end = count - 1;
    bool afterOpen = false;
    int depth = 0;
    int deepest = 0;
    bool seekingClose = false;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (m_tokens[i].type == kOpenParen) {
            ++depth;
            // The strict comparison keeps the first group among equally deep ones: in (1+2)*(3+4)
            // the sum 1+2 comes first. A group never closed runs to the end of the list.
            if (depth > deepest) {
                deepest = depth;
                start = i + 1;
                end = count - 1;
                afterOpen = true;
                seekingClose = true;
            }
        } else if (m_tokens[i].type == kCloseParen) {
            if (seekingClose) {
                end = i - 1;
                seekingClose = false;
            }
            --depth;
        }
    }
    if (start > end || start >= count) {
        return Step::Stuck; // an empty group: "()"
    }
    bool progressed = false;
    if (end > start) {
        std::uint32_t best = 0;
        int bestPrecedence = 0;
        for (std::uint32_t i = start + 1; i <= end; ++i) {
            int precedence = OperatorPrecedence(m_tokens[i].type);
            // Strict again, so equal operators go from left to right: 8-3-2 becomes 5-2, not 8-1.
            if (precedence > bestPrecedence) {
                bestPrecedence = precedence;
                best = i;
            }
        }
        if (bestPrecedence == 0 || !m_tokens[best - 1].IsNumber()) {
            return Step::Stuck;
        }
        Step step = ApplyOperator(best);
        if (step != Step::Done) {
            return step;
        }
        progressed = true;
        // The group shrinks with the list, by two tokens for a binary operator and by one for
        // percent.
        end -= count - m_tokens.GetCount();
    }
    // A parenthesis around a single number goes.
    if (afterOpen && start == end && start + 1 < m_tokens.GetCount() &&
        m_tokens[start + 1].type == kCloseParen) {
        // The closing one goes first, as removing the opening one would shift the indexes after
        // it. This happens in the same step as the operation, so (2+3)*4 is next shown as 5*4.
        m_tokens.RemoveAt(start + 1, 1);
        m_tokens.RemoveAt(start - 1, 1);
        progressed = true;
    }
    return progressed ? Step::Done : Step::Stuck;
}

// Writes the expression, then one line for each reduction: 2+3*4, then 2+12, then 14. The loop
// ends because each Done step has removed tokens. Stuck ends it without an error text and leaves
// the tokens as they stand.
void CCalculatorCore::EvaluateTokens() {
    // Signs first: each negates the number after it.
    for (std::uint32_t i = 0; i + 1 < m_tokens.GetCount();) {
        if (m_tokens[i].type != kSign) {
            ++i;
            continue;
        }
        CalcToken& number = m_tokens[i + 1];
        if (number.IsFraction()) {
            number.fraction.Negate();
        } else if (number.IsDecimal()) {
            number.value = -number.value;
        }
        // i stays put, because the number has moved into the sign's place.
        m_tokens.RemoveAt(i, 1);
    }
    CalcTextSink& tape = m_host.Tape();
    tape.Clear();
    Step step = m_tooLarge ? Step::Error2 : Step::Done;
    while (step == Step::Done) {
        AppendAllTokens(tape);
        if (m_tokens.GetCount() < 2) {
            break;
        }
        step = ReduceOnce();
        if (step == Step::Done) {
            tape.AppendText("\r= ");
        }
    }
    int error = step == Step::Error1 ? 1 : step == Step::Error2 ? 2 : step == Step::Error3 ? 3 : 0;
    if (error != 0) {
        tape.AppendText("\r");
        tape.AppendText(m_host.ErrorText(error));
        // An error leaves a decimal 0 as the result, so callers still find a token to show.
        m_tokens.SetSize(0);
        m_tokens.Add(CalcToken::Decimal(0.0));
    }
}

// Changes the first token and then writes the outcome to the tape, even when the value kept its
// form.
void CCalculatorCore::Convert(std::int16_t key) {
    if (m_tokens.GetCount() == 0) {
        return;
    }
    CalcToken& result = m_tokens[0];
    if (key == kToggle) {
        if (result.IsFraction()) {
            result = CalcToken::Decimal(result.fraction.ToDouble());
        } else if (result.IsDecimal()) {
            CFraction f;
            // When no fraction is found, or its numerator is 0, the result stays a decimal.
            if (f.SetFromDouble(result.value, 4) == 1 && f.GetNumerator() != 0) {
                result = CalcToken::Fraction(f);
            }
        }
    } else if (key == kSimplify && result.IsFraction()) {
        result.fraction.Reduce();
        result.fraction.ToMixed();
        // Nothing is left beside the whole part: 6/3 becomes the decimal 2.
        if (result.fraction.GetNumerator() == 0) {
            result = CalcToken::Decimal(result.fraction.GetWhole());
        }
    }
    m_host.Tape().AppendText("\r= ");
    AppendAllTokens(m_host.Tape());
}
