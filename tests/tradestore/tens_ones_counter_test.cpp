// The counter machine's lever and button rules, played through the divisions: each
// pull or press is judged for the quotient and carried out as the scene carries it out.
#include "activities/tradestore/tens_ones_counter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

using counter::Move;
using counter::Verdict;

// A division shared out on the machine: n / d, its quotient's digits and the mistakes made.
class SharingTest : public ::testing::Test {
protected:
    // Splits the whole quotient into the two digits the later verdicts are judged by; the
    // remainder is dropped. 47 / 6 gives 7, so 0 tens and 7 ones; 250 / 5 gives 50, so 5 tens and
    // 0 ones. The mistakes counter is not reset here.
    void Start(std::int16_t n, std::int16_t d) {
        const auto quotient = static_cast<std::int16_t>(n / d);
        m_tens = static_cast<std::int16_t>(quotient / 10);
        m_ones = static_cast<std::int16_t>(quotient % 10);
        machine.ClearCount();
        machine.SetUnit(d);
        machine.StartSharing(m_tens);
    }

    // Judges against the digits kept by Start, then applies that same verdict, mistakes included,
    // so a test can check that a refused move leaves the count alone. Before Start both digits are
    // 0.
    Verdict Work(std::int16_t code) {
        const Verdict verdict = machine.Judge(code, m_tens, m_ones);
        machine.Apply(verdict);
        if (verdict.move == Move::kMistake) {
            ++mistakes;
        }
        return verdict;
    }
    Verdict Pull() { return Work(counter::kLeverCode); }
    Verdict Press() { return Work(counter::kButtonCode); }

    CTensOnesCounter machine;
    int mistakes{0};

private:
    std::int16_t m_tens{0};
    std::int16_t m_ones{0};
};

TEST_F(SharingTest, FortySevenBySixGoesStraightToOnesAndRefusesTheEighthPull) {
    Start(47, 6);
    EXPECT_EQ(machine.Stage(), counter::kOnes);
    for (int pull = 1; pull <= 7; ++pull) {
        EXPECT_EQ(Pull().move, Move::kGiveOne) << "pull " << pull;
        // The display shows items given out, not pulls: with a unit of 6 the third pull reads 18.
        EXPECT_EQ(machine.DisplayText(), std::to_string(6 * pull));
    }
    // Seven pulls have used up the ones digit, so the eighth is refused and the count stays at 7 x
    // 6 = 42.
    EXPECT_EQ(Pull(), (Verdict{Move::kMistake, counter::kTooManyOnesPhrase}));
    EXPECT_EQ(machine.Count(), 42);
    EXPECT_EQ(machine.Ones(), 7);
    EXPECT_EQ(Press().move, Move::kFinish);
    EXPECT_EQ(machine.Stage(), counter::kFinished);
    EXPECT_EQ(mistakes, 1);
    EXPECT_EQ(47 - machine.Count(), 5);  // the remainder left on the picture
}

TEST_F(SharingTest, TwoHundredFiftyByFiveRefusesAnEarlyPressAndASixthPull) {
    Start(250, 5);
    EXPECT_EQ(machine.Stage(), counter::kTens);
    // None of the five tens has been given yet, so the button may not move on to the ones; stage
    // and count stay as they were.
    EXPECT_EQ(Press(), (Verdict{Move::kMistake, counter::kTensMissingPhrase}));
    EXPECT_EQ(machine.Stage(), counter::kTens);
    EXPECT_EQ(machine.Count(), 0);
    for (int pull = 1; pull <= 5; ++pull) {
        EXPECT_EQ(Pull().move, Move::kGiveTen) << "pull " << pull;
    }
    // Five pulls of ten for each of five figures: 5 x 10 x 5 = 250.
    EXPECT_EQ(machine.DisplayText(), "250");
    EXPECT_EQ(Pull(), (Verdict{Move::kMistake, counter::kTooManyTensPhrase}));
    EXPECT_EQ(machine.Tens(), 5);
    EXPECT_EQ(mistakes, 2);
    // The quotient 50 has no ones, so the first press leaves the tens and the next one finishes
    // without a pull between them.
    EXPECT_EQ(Press().move, Move::kToOnes);
    EXPECT_EQ(Press().move, Move::kFinish);
}

TEST_F(SharingTest, SixtyByThreeInTwoPullsOfTen) {
    Start(60, 3);
    EXPECT_EQ(machine.Stage(), counter::kTens);
    EXPECT_EQ(Pull().move, Move::kGiveTen);
    EXPECT_EQ(machine.DisplayText(), "30");
    EXPECT_EQ(Pull().move, Move::kGiveTen);
    EXPECT_EQ(machine.DisplayText(), "60");
    EXPECT_EQ(Press().move, Move::kToOnes);
    EXPECT_EQ(machine.Stage(), counter::kOnes);
    // No ones to hand out: a pull is one too many, the button finishes.
    EXPECT_EQ(Pull(), (Verdict{Move::kMistake, counter::kTooManyOnesPhrase}));
    EXPECT_EQ(Press().move, Move::kFinish);
    EXPECT_EQ(machine.Count(), 60);
}

TEST_F(SharingTest, PullsAndPressesDoNothingOutsideTheTensAndOnesStages) {
    // No division has been started, so both codes must give the default verdict, which is not
    // counted as a mistake.
    EXPECT_EQ(Pull(), Verdict{});
    EXPECT_EQ(Press(), Verdict{});
    Start(12, 4);
    EXPECT_EQ(Pull().move, Move::kGiveOne);
    EXPECT_EQ(Pull().move, Move::kGiveOne);
    EXPECT_EQ(Pull().move, Move::kGiveOne);
    EXPECT_EQ(Press().move, Move::kFinish);
    // After the finish the machine is idle again: neither code changes the count of 3 x 4 = 12.
    EXPECT_EQ(Pull(), Verdict{});
    EXPECT_EQ(Press(), Verdict{});
    EXPECT_EQ(machine.Count(), 12);
    EXPECT_EQ(mistakes, 0);
}

TEST(TensOnesCounter, SpotsMapToTheLeverAndTheButtonOfTheirOwnStage) {
    CTensOnesCounter machine;
    struct Case {
        std::int16_t stage;
        std::int16_t spot;
        std::int16_t code;
    };
    // Spot 151 gives code 2 in both stages, but 152 does so only in the tens and 153 only in the
    // ones. Spots 149 and 154, just outside the range, give 0.
    for (const Case& c : {Case{counter::kTens, 150, 1}, Case{counter::kTens, 151, 2},
                          Case{counter::kTens, 152, 2}, Case{counter::kTens, 153, 0},
                          Case{counter::kOnes, 150, 1}, Case{counter::kOnes, 151, 2},
                          Case{counter::kOnes, 152, 0}, Case{counter::kOnes, 153, 2},
                          Case{counter::kOnes, 149, 0}, Case{counter::kOnes, 154, 0}}) {
        SCOPED_TRACE(testing::Message() << "stage " << c.stage << " spot " << c.spot);
        // The tens digit alone picks the opening stage: 1 starts in the tens, 0 goes straight to
        // the ones.
        machine.StartSharing(c.stage == counter::kTens ? 1 : 0);
        EXPECT_EQ(machine.CodeOfSpot(c.spot), c.code);
    }
}

TEST(TensOnesCounter, SetTensAndOnesCountWholeSharesOfEveryFigure) {
    CTensOnesCounter machine;
    machine.SetUnit(4);
    machine.SetTens(7);
    machine.SetOnes(8);
    // 7 tens and 8 ones make 78 for each of 4 figures: 78 x 4 = 312.
    EXPECT_EQ(machine.Count(), 312);
    EXPECT_EQ(machine.DisplayText(), "312");
    machine.ClearCount();
    EXPECT_EQ(machine.DisplayText(), "0");
    EXPECT_EQ(machine.Tens(), 0);
    EXPECT_EQ(machine.Ones(), 0);
}

} // namespace
