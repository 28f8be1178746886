/*
 * Types key sequences into a calculator core and compares the text it produces with the expected
 * display, tape and key tape. Keys turns a readable string into key codes, Calculator::Type passes
 * them to the core one at a time, and the core answers through TestHost, whose two TextRecorders
 * collect the display and the tape while counters note refusals and results. Because host and core
 * keep their state between calls, the tables build a new Calculator for each row. The last test
 * leaves the calculator aside and drives a CKeyStateTable directly with two small records.
 */
#include "kit/calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes what the calculator shows as readable text: the font's glyphs as + - x / . R r, a new
// line as |, and a stacked fraction as [whole numerator/denominator] without its hidden parts.
class TextRecorder : public CalcTextSink {
public:
    void Clear() override { text.clear(); }
    void AppendText(std::string_view bytes) override {
        // The labels are char literals like c itself, so the bytes from 0x80 up match whether or
        // not char is signed. Digits, parentheses, % and spaces pass through the default branch
        // unchanged.
        for (char c : bytes) {
            switch (c) {
            case '\x80': text += '+'; break;
            case '\x81': text += 'x'; break;
            case '\x82': text += '/'; break;
            case '\x83': text += '-'; break;
            case '\x85': text += '.'; break;
            case '\x86': text += 'R'; break;
            case '\x87': text += 'r'; break;
            case '\r': text += '|'; break;
            default: text += c; break;
            }
        }
    }
    void AppendFraction(std::int32_t whole, std::int32_t numerator, std::int32_t denominator,
                        bool showWhole, bool showNumerator, bool showDenominator) override {
        // The slash is written even when a part is hidden, so a fraction that still waits for its
        // denominator reads [1/]. The space after the whole part keeps 2 1/3 from reading as 21/3.
        text += '[';
        if (showWhole) {
            text += std::to_string(whole) + " ";
        }
        if (showNumerator) {
            text += std::to_string(numerator);
        }
        text += '/';
        if (showDenominator) {
            text += std::to_string(denominator);
        }
        text += ']';
    }
    std::string text;
};

class TestHost : public CalculatorHost {
public:
    CalcTextSink& Display() override { return display; }
    CalcTextSink& Tape() override { return tape; }
    void PlayRefusal() override { ++refusals; }
    std::string ErrorText(int n) override { return "error " + std::to_string(n); }
    // A count equal to maxKeys still fits; the refusal starts one key later.
    bool KeyTapeFits(const CDynArray<std::int16_t>& keys) override {
        return keys.GetCount() <= maxKeys;
    }
    void ShowResult(const CalcToken&) override { ++results; }

    TextRecorder display;
    TextRecorder tape;
    int refusals{0};
    int results{0};
    // Longer than any sequence typed here, so the limit plays no part unless a test lowers it.
    std::uint32_t maxKeys{40};
};

// Keys written as characters: digits, . point, f separator, + - x / operators, R divide with
// remainder, ( ) %, = equals, N sign, T toggle, S simplify, C clear, B backspace; spaces skipped.
std::vector<std::int16_t> Keys(std::string_view typed) {
    std::vector<std::int16_t> keys;
    for (char c : typed) {
        if (c >= '0' && c <= '9') {
            // Relies on the ten digit codes being consecutive: '7' becomes kDigit0 + 7.
            keys.push_back(static_cast<std::int16_t>(calc::kDigit0 + (c - '0')));
            continue;
        }
        switch (c) {
        case '.': keys.push_back(calc::kPoint); break;
        case 'f': keys.push_back(calc::kSeparator); break;
        case '+': keys.push_back(calc::kAdd); break;
        case '-': keys.push_back(calc::kSubtract); break;
        case 'x': keys.push_back(calc::kMultiply); break;
        case '/': keys.push_back(calc::kDivide); break;
        case 'R': keys.push_back(calc::kDivideRemainder); break;
        case '(': keys.push_back(calc::kOpenParen); break;
        case ')': keys.push_back(calc::kCloseParen); break;
        case '%': keys.push_back(calc::kPercent); break;
        case '=': keys.push_back(calc::kEquals); break;
        case 'N': keys.push_back(calc::kSign); break;
        case 'T': keys.push_back(calc::kToggle); break;
        case 'S': keys.push_back(calc::kSimplify); break;
        case 'C': keys.push_back(calc::kClear); break;
        case 'B': keys.push_back(calc::kBackspace); break;
        // Any other character is dropped without a sign, so a mistyped letter in a table shows up
        // only as a wrong result.
        default: break;
        }
    }
    return keys;
}

struct Calculator {
    Calculator() { core.Reset(); }
    void Type(std::string_view typed) {
        for (std::int16_t key : Keys(typed)) {
            core.OnKey(key);
        }
    }
    // Renders into a recorder of its own, which leaves the host's display and tape as the core
    // wrote them.
    std::string KeyTape() const {
        TextRecorder text;
        RenderKeyTape(core.GetKeyTape(), text);
        return text.text;
    }
    // Must stay declared before core: members are built in declaration order, and core is built
    // from host.
    TestHost host;
    CCalculatorCore core{host};
};

TEST(CalculatorTest, KeySequencesGiveDisplayAndTape) {
    struct Case {
        const char* typed;
        const char* display;
        // The expression as typed, then a line for each reduction. An error line takes the place
        // of the reduction that failed, and the display then shows 0.
        const char* tape;
    };
    // The operator that binds tighter is reduced first: 2+3x4 becomes 2 + 12, then 14. Fractions
    // keep their common denominator until S is typed, so 1/2 + 1/2 stays 2/2, and S then begins a
    // new tape with that result. A percentage is a plain hundredth, not a share of the other
    // operand: 200+10% is 200 + 0.1. In the last row 19999/2 x 9999 is 199970001/2, shown as
    // 99985000 1/2.
    const Case cases[] = {
        {"2+3x4=", "14", "2 + 3 x 4|= 2 + 12|= 14"},
        {"(2+3)x4=", "20", "(2 + 3) x 4|= 5 x 4|= 20"},
        {"((2))=", "2", "((2))|= (2)|= 2"},
        {"10-2-3=", "5", "10 - 2 - 3|= 8 - 3|= 5"},
        {"f1f2+f1f3=", "[0 5/6]", "[0 1/2] + [0 1/3]|= [0 5/6]"},
        {"f1f2+f1f2=", "[0 2/2]", "[0 1/2] + [0 1/2]|= [0 2/2]"},
        {"f1f2+f1f2=S", "1", "[0 2/2]|= 1"},
        {"2f1f3=", "[2 1/3]", "[2 1/3]"},
        {"50%=", "0.5", "50%|= 0.5"},
        {"200+10%=", "200.1", "200 + 10%|= 200 + 0.1|= 200.1"},
        {"7R2=", "3 r1", "7 R 2|= 3 r1"},
        {"1/0=", "0", "1 / 0|error 1"},
        {"f1f2/f0f5=", "0", "[0 1/2] / [0 0/5]|error 1"},
        {"99999x99999=", "0", "99999 x 99999|error 2"},
        {"0.00001x0.00001=", "0", "0.00001 x 0.00001|error 3"},
        {".75T", "[0 3/4]", "0.75|= [0 3/4]"},
        {".3333T", "0.3333", "0.3333|= 0.3333"},
        {"2.5T", "[2 1/2]", "2.5|= [2 1/2]"},
        {"f3f4=T", "0.75", "[0 3/4]|= 0.75"},
        {"N5x2=", "-10", "-5 x 2|= -10"},
        {"12.5=", "12.5", "12.5"},
        {"1/3=", "0.333333333", "1 / 3|= 0.333333333"},
        // The half cannot be shown in nine digits: a point and "..." say so.
        {"123456789+0.5=", "123456789....", "123456789 + 0.5|= 123456789...."},
        {"f1f2x4=", "2", "[0 1/2] x 4|= 2"},
        {"f1f2xf1f2-f1f4=", "0", "[0 1/2] x [0 1/2] - [0 1/4]|= [0 1/4] - [0 1/4]|= 0"},
        {"9999f1f2xf9999f1=", "[99985000 1/2]", "[9999 1/2] x [0 9999/1]|= [99985000 1/2]"},
    };
    for (const Case& c : cases) {
        Calculator calc;
        calc.Type(c.typed);
        EXPECT_EQ(calc.host.display.text, c.display) << c.typed;
        EXPECT_EQ(calc.host.tape.text, c.tape) << c.typed;
        // Holds for the error rows too: a failed calculation is reported on the tape and does not
        // count as a refused key.
        EXPECT_EQ(calc.host.refusals, 0) << c.typed;
    }
}

TEST(CalculatorTest, TheResultIsTheFirstToken) {
    Calculator calc;
    calc.Type("12.5=");
    // An ASSERT, because the next lines dereference the pointer and must not run when it is null.
    ASSERT_NE(calc.core.GetResult(), nullptr);
    EXPECT_TRUE(calc.core.GetResult()->IsDecimal());
    EXPECT_DOUBLE_EQ(calc.core.GetResult()->value, 12.5);
    EXPECT_EQ(calc.core.GetState(), calc::kStateResult);
    // Equals uses up the typed keys: the value now lives in the result token, and the key tape is
    // empty until something continues from it.
    EXPECT_EQ(calc.core.GetKeyTape().GetCount(), 0u);
    EXPECT_EQ(calc.host.results, 1);
}

TEST(CalculatorTest, RefusedKeysPlayTheRefusalAndAreNotTyped) {
    struct Case {
        const char* typed;
        int refusals;
        const char* keyTape;
    };
    // Digits on both sides of the point share one limit of nine: 10.1234567 uses 2 + 7, while
    // 0.123456789 uses 0 + 9. Rows that end on a finished result expect an empty key tape, since a
    // refused key must not write the result back as keys.
    const Case cases[] = {
        {"1234567890", 1, "123456789"},              // a tenth digit
        {"12345.67890", 1, "12345.6789"},            // nine digits with the fraction
        {"0.1234567890", 1, "0.123456789"},          // a whole part of 0 holds no digit
        {".1234567890", 1, "0.123456789"},           // nor does the 0 put before a point
        {"10.12345678", 1, "10.1234567"},            // but the 0 of 10 does
        {"f12345", 1, "[1234/]"},                    // a fifth numerator digit
        {"f1f23456", 1, "[1/2345]"},                 // a fifth denominator digit
        {"f1f0", 1, "[1/]"},                         // a denominator starting with 0
        {"(((((", 1, "(((("},                        // a fifth open parenthesis
        {"1)", 1, "1"},                              // a close parenthesis at depth 0
        {"((1)=", 1, "((1)"},                        // equals with a parenthesis open
        {"1+2T", 1, "1 + 2"},                        // toggle on an expression
        {"1+2R", 1, "1 + 2"},                        // remainder on an expression
        {"1.5=R", 1, ""},                            // remainder after a non-whole result
        {"B", 1, ""},                                // backspace with nothing typed
        {"5=S", 1, ""},                              // simplify on a decimal
        {"50%(3)", 3, "50%"},                       // after percent: no "(" (nor 3, nor ")")
        {"1++", 1, "1 + "},
    };
    for (const Case& c : cases) {
        Calculator calc;
        calc.Type(c.typed);
        EXPECT_EQ(calc.host.refusals, c.refusals) << c.typed;
        EXPECT_EQ(calc.KeyTape(), c.keyTape) << c.typed;
    }
}

TEST(CalculatorTest, PercentThenAnOperatorAndParenthesesComputes) {
    Calculator calc;
    // The three refused keys leave 50% in place, so the equals computes that alone.
    calc.Type("50%(3)=");
    EXPECT_EQ(calc.host.display.text, "0.5");
    calc.Type("C50%x(3)=");
    EXPECT_EQ(calc.host.display.text, "1.5");
    // The leading C dropped the first calculation from the tape. The parentheses are removed
    // before the percentage is worked out, each on a line of its own.
    EXPECT_EQ(calc.host.tape.text, "50% x (3)|= 50% x 3|= 0.5 x 3|= 1.5");
}

TEST(CalculatorTest, KeysThatDoNotFitTheDisplayAreRefused) {
    Calculator calc;
    // 1, + and 2 fill the three places, so the 3 is the key that is refused.
    calc.host.maxKeys = 3;
    calc.Type("1+23");
    EXPECT_EQ(calc.host.refusals, 1);
    EXPECT_EQ(calc.KeyTape(), "1 + 2");
}

TEST(CalculatorTest, ContinuingFromAResultKeepsItsSign) {
    struct Case {
        const char* typed;
        const char* display;
    };
    // Without its sign the first row would give 1/3 + 1/3 instead of -1/3 + 1/3. In the third, -2
    // 1/3 is -7/3, and adding 1/3 gives -6/3, left unsimplified. The remainder row divides the
    // earlier result: 6 is 1 x 4 + 2.
    const Case cases[] = {
        {"f1f3-f2f3=+f1f3=", "0"},
        {"f1f3-f2f3=xf3f1=", "[0 -3/3]"},
        {"N2f1f3=+f1f3=", "[0 -6/3]"},
        {"1-3=x2=", "-4"},
        {"1-3.5=+1=", "-1.5"},
        {"6=R4=", "1 r2"},
        {"2+3=7", "7"}, // a digit starts a new expression
    };
    for (const Case& c : cases) {
        Calculator calc;
        calc.Type(c.typed);
        EXPECT_EQ(calc.host.display.text, c.display) << c.typed;
        EXPECT_EQ(calc.host.refusals, 0) << c.typed;
    }
}

TEST(CalculatorTest, ContinuationWritesTheResultAsKeys) {
    Calculator calc;
    calc.Type("f1f3-f2f3=+");
    // The sign comes back as a key in front of the fraction, whereas a shown result carries it
    // inside, as in [0 -3/3].
    EXPECT_EQ(calc.KeyTape(), "-[1/3] + ");
}

// Typing sign 2 f 5 f 3 gives -2 5/3 (that is -11/3); simplifying it gives -3 2/3.
TEST(CalculatorTest, SimplifyingANegativeMixedNumber) {
    Calculator calc;
    calc.Type("N2f5f3=");
    EXPECT_EQ(calc.host.display.text, "[-2 5/3]");
    calc.Type("S");
    // 5/3 holds one more whole, which adds to the size of the number: 2 + 1 gives 3, with 2/3 left
    // over.
    EXPECT_EQ(calc.host.display.text, "[-3 2/3]");
    calc.Type("T");
    // Nine digits in all, and the rest is cut off: rounding would end in 7.
    EXPECT_EQ(calc.host.display.text, "-3.66666666");
}

TEST(CalculatorTest, DivisionByAFractionTestsItsValue) {
    Calculator byZero;
    byZero.Type("3/f0f4=");
    EXPECT_EQ(byZero.host.tape.text, "3 / [0 0/4]|error 1");
    Calculator byThree;
    byThree.Type("f1f2/3f0f5=");
    // The numerator of 3 0/5 is 0 but its value is 15/5, so the division goes ahead: 1 x 5 over 2
    // x 15.
    EXPECT_EQ(byThree.host.display.text, "[0 5/30]");
}

TEST(CalculatorTest, ValuesBeyond32BitsAreTooLarge) {
    struct Case {
        const char* typed;
        const char* tape;
    };
    // 999999999 1/3 is 2999999998/3, whose numerator is past 2147483647. In the second row the sum
    // 1000000000 still fits, and only the product 3000000000 does not.
    const Case cases[] = {
        {"999999999f1f3+f1f3=", "[999999999 1/3] + [0 1/3]|error 2"},
        {"999999999f1f2+f1f2=x3=", "1000000000 x 3|error 2"},
    };
    for (const Case& c : cases) {
        Calculator calc;
        calc.Type(c.typed);
        EXPECT_EQ(calc.host.tape.text, c.tape) << c.typed;
        EXPECT_EQ(calc.host.display.text, "0") << c.typed;
    }
}

TEST(CalculatorTest, BackspaceRemovesTheLastKeyAndTypesTheRestAgain) {
    struct Case {
        const char* typed;
        const char* keyTape;
        std::int16_t state;
    };
    // The 0 put before a leading point is a key as well, so .5 takes three backspaces to clear.
    // The state must match the keys that remain: both tapes ending in an operator give 110.
    const Case cases[] = {
        {".5B", "0.", 102},
        {".5BB", "0", 101},
        {".5BBB", "", 100},
        {"12+3B", "12 + ", 110},
        {"(1+2B", "(1 + ", 110},
        {"f1f2B", "[1/]", 105},
        {"2f1f3+B", "2[1/3]", 106},
        {"1/3=+B", "0.333333333", 102}, // a continued result is typed again whole
    };
    for (const Case& c : cases) {
        Calculator calc;
        calc.Type(c.typed);
        EXPECT_EQ(calc.KeyTape(), c.keyTape) << c.typed;
        EXPECT_EQ(calc.core.GetState(), c.state) << c.typed;
        EXPECT_EQ(calc.host.refusals, 0) << c.typed;
        // While keys are being typed, the display mirrors the key tape.
        EXPECT_EQ(calc.host.display.text, calc.KeyTape()) << c.typed;
    }
    Calculator depth;
    depth.Type("((1B");
    // Both parentheses are typed again, so the depth must come back to 2, neither lost nor counted
    // twice.
    EXPECT_EQ(depth.core.GetDepth(), 2);
}

TEST(CalculatorTest, ClearStartsAgain) {
    Calculator calc;
    calc.Type("(1+2C");
    EXPECT_EQ(calc.KeyTape(), "");
    EXPECT_EQ(calc.core.GetState(), calc::kStateStart);
    EXPECT_EQ(calc.core.GetDepth(), 0);
    // A depth left over from before the clear would make this equals a refused key.
    calc.Type("3=");
    EXPECT_EQ(calc.host.display.text, "3");
}

TEST(CalculatorTest, KeyTextsAndPrecedence) {
    // Compared as raw glyph bytes, since nothing passes through a TextRecorder here.
    EXPECT_EQ(CalcKeyText(calc::kAdd), " \x80 ");
    EXPECT_EQ(CalcKeyText(calc::kDivideRemainder), " \x86 ");
    EXPECT_EQ(CalcKeyText(calc::kToggle), "");
    EXPECT_EQ(CalcKeyText(calc::kClassOperator), "'op'");
    EXPECT_EQ(CalcKeyText(999), "");
    EXPECT_EQ(OperatorPrecedence(calc::kSubtract), 1);
    EXPECT_EQ(OperatorPrecedence(calc::kDivideRemainder), 2);
    EXPECT_EQ(OperatorPrecedence(calc::kPercent), 3);
    EXPECT_EQ(OperatorPrecedence(calc::kOpenParen), 0);
    // The literal is split because a hex escape takes in every hex digit that follows, so \x855
    // would be read as one character. The minus here is the plain character, not the \x83 glyph.
    EXPECT_EQ(FormatCalcDecimal(-0.5), "-0\x85" "5");
}

TEST(KeyStateTableTest, StepsVetoesAndFindsKeys) {
    // Each record holds a state, its number of entries, and pairs of key class and next state. A
    // next state of -1 means stay: class 11 is accepted in state 1 without moving.
    static constexpr KeyStateRecord kRecords[] = {
        {1, 2, {{10, 2}, {11, -1}}},
        {2, 1, {{10, 1}}},
    };
    CKeyStateTable table(kRecords);
    EXPECT_EQ(table.GetState(), 1);
    EXPECT_TRUE(table.CanAccept(11));
    EXPECT_FALSE(table.CanAccept(12));
    EXPECT_EQ(table.Apply(12), 0);
    EXPECT_EQ(table.Apply(11), 1);
    EXPECT_EQ(table.GetState(), 1);
    std::vector<std::vector<int>> calls;
    table.SetVeto([&](std::int16_t current, std::int16_t next, std::int16_t keyClass) {
        calls.push_back({current, next, keyClass});
        // Nonzero lets the step through and 0 stops it, so this callback blocks class 11 only.
        return keyClass == 10 ? 1 : 0;
    });
    EXPECT_EQ(table.Apply(11), 0); // vetoed: stays
    EXPECT_EQ(table.Apply(10), 1);
    EXPECT_EQ(table.GetState(), 2);
    // The callback receives the resolved next state: class 11 arrives with 1, not with the -1 of
    // the record.
    EXPECT_EQ(calls, (std::vector<std::vector<int>>{{1, 1, 11}, {1, 2, 10}}));
    std::int16_t keyClass = 0;
    EXPECT_TRUE(table.FindKey(1, 2, keyClass));
    EXPECT_EQ(keyClass, 10);
    EXPECT_TRUE(table.FindKey(1, 1, keyClass));
    EXPECT_EQ(keyClass, 11);
    EXPECT_FALSE(table.FindKey(2, 2, keyClass));
    // No record has state 7, so the table ends up in -1, where no key class is accepted.
    table.SetState(7);
    EXPECT_EQ(table.GetState(), -1);
    EXPECT_EQ(table.Apply(10), 0);
}

} // namespace
