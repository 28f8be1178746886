// The trading problems and their ladder: the values each problem works out, the deal of a
// level's pairs, the climb through main and review levels, and the check that refuses tables
// the generator cannot deal from.
#include "activities/tradestore/problem_generator.h"
#include "platform/headless/headless_backend.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using Record = std::vector<std::int16_t>;

// A table item: the words its records fill, then the records.
restable::Table MakeTable(const restable::TableLayout& layout, const std::vector<Record>& records) {
    // Records are laid end to end with no marks between them, so only the layout's record length
    // splits them again: five words for a level, four for a pair.
    std::vector<std::int16_t> words;
    for (const Record& record : records) {
        words.insert(words.end(), record.begin(), record.end());
    }
    std::vector<std::uint8_t> bytes;
    // Each word goes out low byte first, so 1000 becomes E8 03. Masking after the shift keeps
    // negative words in two's complement.
    const auto put = [&bytes](std::int16_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    };
    // The leading word counts the words that follow, not the records and not itself: the eleven
    // pairs of the ladder give 44.
    put(static_cast<std::int16_t>(words.size()));
    std::for_each(words.begin(), words.end(), put);
    restable::TableRead read = restable::Table::Read(layout, bytes);
    EXPECT_TRUE(read.table.has_value()) << read.fault.message;
    return std::move(*read.table);
}

// Editable records for the three tables. A test changes single numbers here and then calls Make,
// which encodes and reads them anew on each call, so one set can serve both the check and a
// generator.
struct Tables {
    std::vector<Record> main;
    std::vector<Record> review;
    std::vector<Record> pairs;

    trading::TradingTables Make() const {
        return {MakeTable(trading::kMainLevels, main), MakeTable(trading::kReviewLevels, review),
                MakeTable(trading::kPairs, pairs)};
    }
};

// Main levels 1.1, 1.2, 2.1 and 4.1 (multiplication), 5.1 (division); review level 3 fills the
// gap, review level 6 is the top. Review 3 deals the pairs of 1.2 and 2.1; review 6 those of 5.1.
Tables Ladder() {
    // A level record holds level, sub-level, number of pairs, index of the first pair and problem
    // type; a pair record holds its main level, sub-level and two numbers. Indexes start at 0, so
    // {2, 1, 2, 5, 2} deals pairs 5 and 6, which are 23, 14 and 12, 11. Review 3 takes four pairs
    // from index 3, that is 3 to 6. The spoiled cases further down rely on these positions, so
    // moving a record changes what they test.
    return {
        .main = {{1, 1, 3, 0, 1}, {1, 2, 2, 3, 1}, {2, 1, 2, 5, 2}, {4, 1, 2, 7, 2}, {5, 1, 2, 9, 3}},
        .review = {{3, 0, 4, 3, 1}, {6, 0, 2, 9, 3}},
        .pairs = {{1, 1, 2, 3},
                  {1, 1, 4, 5},
                  {1, 1, 6, 7},
                  {1, 2, 8, 9},
                  {1, 2, 3, 3},
                  {2, 1, 23, 14},
                  {2, 1, 12, 11},
                  {4, 1, 31, 12},
                  {4, 1, 40, 15},
                  {5, 1, 47, 6},
                  {5, 1, 60, 3}},
    };
}

// The draw takes its numbers from the platform's generator, seeded the same in every test.
class ProblemGeneratorTest : public ::testing::Test {
protected:
    void SetUp() override { platform::SeedRandom(7); }

    platform::headless::HeadlessPlatform platform;
};

// Level and sub-level in one string, so that a single comparison checks both; a review level of
// this ladder reads as "3.0" or "6.0".
std::string Rung(const CProblemGenerator& generator) {
    return std::to_string(generator.Level()) + "." + std::to_string(generator.SubLevel());
}

TEST(TradeProblemTest, WorksOutEachValueOfTheProblem) {
    const CMultiplicationProblem product(23, 14, 2);
    // The third value is the product, the next two are 23 x 4 = 92 and 23 x 10 = 230, the parts
    // that the ones and the tens of 14 add to 322.
    EXPECT_EQ(product.values, (std::array<std::int16_t, 6>{23, 14, 322, 92, 230, 0}));
    EXPECT_EQ(product.GetTotal(), 322);
    EXPECT_EQ(product.type, 2);

    const CDivisionProblem quotient(47, 6, 3);
    // 47 / 6 gives quotient 7 and remainder 5, in the third and fourth places. The total of a
    // division is the dividend, 47, not the quotient.
    EXPECT_EQ(quotient.values, (std::array<std::int16_t, 6>{47, 6, 7, 5, 0, 7}));
    EXPECT_EQ(quotient.GetTotal(), 47);

    const CDivisionProblem byZero(47, 0, 3);
    // A divisor of 0 leaves the worked-out values at 0 instead of dividing.
    EXPECT_EQ(byZero.values, (std::array<std::int16_t, 6>{47, 0, 0, 0, 0, 0}));
}

TEST_F(ProblemGeneratorTest, EachCycleDealsEveryPairOnceAndNeverStartsWithTheLastPair) {
    CProblemGenerator generator(Ladder().Make());
    ASSERT_TRUE(generator.IsReady()) << generator.Fault();
    ASSERT_TRUE(generator.SetLevel(1, 1));
    // No pair begins with -1, so the very first deal passes the comparison with the last pair.
    std::int16_t last = -1;
    // The draw is random, so one cycle proves little. With three pairs, a deal that ignored the
    // last one would repeat it at about one boundary in three, and 200 cycles would show it.
    for (int cycle = 0; cycle < 200; ++cycle) {
        std::multiset<std::int16_t> firsts;
        for (int k = 0; k < 3; ++k) {
            // Status 1 does not count as clean, so the generator stays on 1.1 through all 600
            // deals.
            CTradeProblem* problem = generator.Next(1);
            ASSERT_NE(problem, nullptr);
            if (k == 0) {
                ASSERT_NE(problem->values[0], last) << "cycle " << cycle;
            }
            firsts.insert(problem->values[0]);
            last = problem->values[0];
        }
        // The first factors 2, 4 and 6 are distinct within 1.1 and so stand for its three pairs; a
        // multiset also shows a pair dealt twice.
        ASSERT_EQ(firsts, (std::multiset<std::int16_t>{2, 4, 6})) << "cycle " << cycle;
    }
    EXPECT_EQ(Rung(generator), "1.1");
}

TEST_F(ProblemGeneratorTest, ARangeOfOnePairIsDealtAgain) {
    Tables tables = Ladder();
    // The number of pairs drops from 2 to 1, leaving only pair 7, 31 x 12. Here the rule against
    // starting a cycle with the last pair has to give way, or nothing could be dealt.
    tables.main[3] = {4, 1, 1, 7, 2};
    CProblemGenerator generator(tables.Make());
    ASSERT_TRUE(generator.IsReady()) << generator.Fault();
    generator.SetLevel(4, 1);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(generator.Next(1)->values[0], 31);
    }
}

TEST_F(ProblemGeneratorTest, TwoCleanProblemsMoveOnAndOthersNeverCount) {
    struct Case {
        std::vector<std::int32_t> statuses;  // passed to Next after the first problem
        std::string rung;                    // where the generator stands after them
    };
    // Only status 0 adds to the count, and the second one moves the generator on. In {0, 1, 3, 0}
    // the 1 and 3 neither add nor reset, so the two zeros still make two. {0, 0, 0, 0} climbs two
    // rungs, because the count starts again after each move.
    const Case cases[] = {
        {{0, 0}, "1.2"},
        {{0, 1, 3, 0}, "1.2"},
        {{2, 2, 2, 0}, "1.1"},
        {{1, 0, 2}, "1.1"},
        {{0, 0, 0, 0}, "2.1"},
    };
    for (const Case& c : cases) {
        CProblemGenerator generator(Ladder().Make());
        generator.SetLevel(1, 1);
        generator.Next(0);  // a clean status with no problem before it still starts the count
        // Picking the level again and then asking with kNoProblem must bring the count back to 0;
        // a clean problem left over from the line before would make every case climb one status
        // too early.
        generator.SetLevel(1, 1);
        generator.Next(CProblemGenerator::kNoProblem);
        EXPECT_EQ(generator.CleanCount(), 0);
        for (const std::int32_t status : c.statuses) {
            generator.Next(status);
        }
        EXPECT_EQ(Rung(generator), c.rung) << ::testing::PrintToString(c.statuses);
    }
}

TEST_F(ProblemGeneratorTest, ClimbsThroughTheReviewGapToTheTopAndStaysThere) {
    CProblemGenerator generator(Ladder().Make());
    generator.SetLevel(1, 1);
    std::vector<std::string> rungs{Rung(generator)};
    std::vector<std::int16_t> kinds;
    generator.Next(CProblemGenerator::kNoProblem);
    for (int k = 0; k < 20; ++k) {
        // Two clean statuses in each pass make one climb, so the rung is read once per move. Six
        // moves reach 6.0, and the remaining passes show that further clean problems leave it
        // there.
        generator.Next(0);
        CTradeProblem* problem = generator.Next(0);
        if (rungs.back() != Rung(generator)) {
            rungs.push_back(Rung(generator));
        }
        kinds.push_back(problem->type);
    }
    EXPECT_EQ(rungs, (std::vector<std::string>{"1.1", "1.2", "2.1", "3.0", "4.1", "5.1", "6.0"}));
    EXPECT_TRUE(generator.InReview());
    std::int16_t level = 0;
    std::int16_t subLevel = 0;
    // At the top there is no next level, which NextLevel reports by returning false.
    EXPECT_FALSE(generator.NextLevel(level, subLevel));
    EXPECT_EQ(generator.Current()->type, 3);
}

TEST_F(ProblemGeneratorTest, AReviewLevelIsPickedByItsNumberAndKeepsItsOwnSubLevel) {
    CProblemGenerator generator(Ladder().Make());
    // Sub-level 7 does not exist, yet the call succeeds: a review level is found by its number
    // alone, and its sub-level comes from the table.
    ASSERT_TRUE(generator.SetLevel(3, 7));
    EXPECT_EQ(Rung(generator), "3.0");
    EXPECT_TRUE(generator.InReview());
    std::set<std::pair<std::int16_t, std::int16_t>> dealt;
    // Review 3 covers four pairs, so four deals are one full cycle and show each pair once. Status
    // 1 keeps the generator from climbing meanwhile.
    for (int k = 0; k < 4; ++k) {
        const CTradeProblem* problem = generator.Next(1);
        dealt.insert({problem->values[0], problem->type});
    }
    // Each pair keeps the type of the main level it comes from.
    EXPECT_EQ(dealt, (std::set<std::pair<std::int16_t, std::int16_t>>{
                         {8, 1}, {3, 1}, {23, 2}, {12, 2}}));
    std::int16_t level = 0;
    std::int16_t subLevel = 0;
    ASSERT_TRUE(generator.NextLevel(level, subLevel));
    EXPECT_EQ(std::to_string(level) + "." + std::to_string(subLevel), "4.1");
}

TEST_F(ProblemGeneratorTest, ALevelTheTablesLackFallsBackToTheFirstLevel) {
    CProblemGenerator generator(Ladder().Make());
    for (const auto& [level, subLevel] : std::vector<std::pair<std::int16_t, std::int16_t>>{
             {1, 5}, {0, 0}, {22, 1}, {-3, 1}}) {
        // Starting from 4.1 makes the fall back to 1.1 a visible change; from 1.1 a call that did
        // nothing would pass too.
        generator.SetLevel(4, 1);
        // False means the level asked for was not found, but the generator is still usable and
        // deals from 1.1. {1, 5} has a known level with an unknown sub-level, the others an
        // unknown level.
        EXPECT_FALSE(generator.SetLevel(level, subLevel)) << level << "." << subLevel;
        EXPECT_EQ(Rung(generator), "1.1");
        EXPECT_EQ(generator.Next(1)->type, 1);
    }
}

TEST_F(ProblemGeneratorTest, RefusesTablesTheGeneratorCannotDealFrom) {
    struct Case {
        const char* what;
        // Changes a fresh ladder in place. The lambdas capture nothing, which lets them convert to
        // this plain function pointer.
        void (*spoil)(Tables&);
        std::string fault;
    };
    // Each case must trip its own check before any other, as only one fault is reported. For the
    // first, pairs start at 9 and three of them end at 12, past 11. In the 999 x 999 case the
    // factors could not be said either, but the product is reported, so the order of the checks
    // matters here.
    const Case cases[] = {
        {"a range past the pairs", [](Tables& t) { t.main[4][2] = 3; },
         "trading-levels record 4: its pairs end at 12, past the 11 pairs"},
        {"a review range past the pairs", [](Tables& t) { t.review[1][3] = 10; },
         "trading-review-levels record 1: its pairs end at 12, past the 11 pairs"},
        {"a pair with no main level", [](Tables& t) { t.pairs[6][1] = 2; },
         "trading-pairs record 6: no main level 2 sub-level 2"},
        {"a division by 0", [](Tables& t) { t.pairs[10][3] = 0; },
         "trading-pairs record 10: a division by 0"},
        {"a product out of range", [](Tables& t) { t.pairs[8] = {4, 1, 999, 999}; },
         "trading-pairs record 8: the product 998001 is above 32767"},
        {"a gap with no review level", [](Tables& t) { t.review = {{1, 0, 2, 0, 1}}; },
         "trading-levels record 2: no review level fills the gap after it"},
        {"a review level with no main level above", [](Tables& t) { t.review[0][0] = 7; },
         "trading-review-levels record 0: no main level above it"},
        {"a factor the host cannot say", [](Tables& t) { t.pairs[7] = {4, 1, 41, 12}; },
         "trading-pairs record 7: the factor 41 is not a number the host says in one phrase "
         "(0 to 34, round tens to 90)"},
        {"a divisor the host cannot say", [](Tables& t) { t.pairs[9] = {5, 1, 470, 45}; },
         "trading-pairs record 9: the divisor 45 is not a number the host says in one phrase "
         "(0 to 34, round tens to 90)"},
        {"a dividend past the pictures", [](Tables& t) { t.pairs[9] = {5, 1, 421, 6}; },
         "trading-pairs record 9: the dividend 421 is outside 0 to 420, the things a picture "
         "shows"},
        {"a shared quotient past the machine",
         [](Tables& t) {
             // Type 5 goes with 400 / 4 = 100, one above the limit of 99. The dividend stays under
             // 420 and the divisor can be said, so neither of those limits is reported instead.
             t.main[4][4] = 5;
             t.pairs[9] = {5, 1, 400, 4};
         },
         "trading-pairs record 9: the quotient 100 is above 99, the most the machine counts to"},
        {"a division level dealing another level's pair that divides by 0",
         [](Tables& t) {
             // Level 5.1 now deals pairs 7 and 8, which belong to 4.1. 31 x 0 is a valid product
             // there, but as a division it is not, so pairs must be checked under each level that
             // deals them.
             t.main[4][3] = 7;
             t.pairs[7][3] = 0;
         },
         "trading-pairs record 7: a division by 0 (as level 5 sub-level 1 deals it)"},
        {"a multiplication level dealing another level's pair it cannot say",
         [](Tables& t) { t.main[3][3] = 9; },
         "trading-pairs record 9: the factor 47 is not a number the host says in one phrase "
         "(0 to 34, round tens to 90) (as level 4 sub-level 1 deals it)"},
        {"a review level that is also a main level", [](Tables& t) { t.review[0][0] = 2; },
         "trading-review-levels record 0: level 2 is also a main level"},
        {"a main level without sub-level 1",
         [](Tables& t) {
             // The two pairs move to sub-level 2 with their level; otherwise they would be
             // reported first as pairs without a main level.
             t.main[3][1] = 2;
             t.pairs[7][1] = 2;
             t.pairs[8][1] = 2;
         },
         "trading-levels record 3: level 4 has no sub-level 1"},
        {"a level number left out", [](Tables& t) { t.review[1][0] = 7; },
         "trading-review-levels record 1: no level 6 below it"},
        {"a top below a main level",
         [](Tables& t) {
             // The top review and the last main level swap numbers, 6 and 5, and the pairs follow
             // their level. Review 5 then fills the gap between 4 and 6, but nothing stands above
             // main level 6.
             t.review[1][0] = 5;
             t.main[4][0] = 6;
             t.pairs[9][0] = 6;
             t.pairs[10][0] = 6;
         },
         "trading-review-levels record 1: the last review level (the top) is below level 6"},
    };
    for (const Case& c : cases) {
        Tables tables = Ladder();
        c.spoil(tables);
        const auto fault = trading::CheckTradingTables(tables.Make());
        ASSERT_TRUE(fault.has_value()) << c.what;
        EXPECT_EQ(trading::Describe(*fault), c.fault) << c.what;
        CProblemGenerator generator(tables.Make());
        EXPECT_FALSE(generator.IsReady()) << c.what;
        EXPECT_EQ(generator.Fault(), c.fault) << c.what;
        // Refused tables have no first level to fall back to: SetLevel fails and Next returns
        // null.
        EXPECT_FALSE(generator.SetLevel(1, 1));
        EXPECT_EQ(generator.Next(1), nullptr) << c.what;
    }
    // The unspoiled ladder passes, so each fault above comes from its own change.
    EXPECT_FALSE(trading::CheckTradingTables(Ladder().Make()).has_value());
}

TEST_F(ProblemGeneratorTest, ARangeWithNoPairsOrAFactorTheHostCannotSayIsRefusedOnReading) {
    // After the word count 5 come level 1, sub-level 1, no pairs, first pair 0 and type 1. The
    // read itself refuses the zero, before the tables are checked against each other.
    const std::vector<std::uint8_t> noPairs = {5, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    EXPECT_FALSE(restable::Table::Read(trading::kMainLevels, noPairs).table.has_value());
    // E8 03 is 1000, refused on reading, whereas the 999 used above is read and only fails the
    // later check.
    const std::vector<std::uint8_t> thousand = {4, 0, 1, 0, 1, 0, 0xE8, 3, 2, 0};
    EXPECT_FALSE(restable::Table::Read(trading::kPairs, thousand).table.has_value());
}

} // namespace
