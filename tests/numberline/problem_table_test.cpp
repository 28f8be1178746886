// The problem table and its ladder: the sorted table, the runs dealt without repeats, the moves
// along the ladder after a game, and the two-player game's categories, on small tables.
#include "activities/numberline/module_state.h"
#include "activities/numberline/problem_table.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// Random numbers from a list, over and over; 0 when it is empty.
class Dice {
public:
    explicit Dice(std::vector<std::int16_t> rolls = {}) : m_rolls(std::move(rolls)) {}
    numberline::RandomFn Fn() {
        return [this](std::int16_t n) {
            if (m_rolls.empty() || n <= 0) {
                return std::int16_t{0};
            }
            const std::int16_t roll = m_rolls[m_next++ % m_rolls.size()];
            return static_cast<std::int16_t>(roll % n);
        };
    }

private:
    std::vector<std::int16_t> m_rolls;
    std::size_t m_next{0};
};

// (level, step) records, each with its own id: level x 100 + step x 10 + its number.
std::vector<ProblemKey> Table(std::initializer_list<std::pair<std::int16_t, std::int16_t>> keys) {
    std::vector<ProblemKey> records;
    std::int16_t n = 0;
    for (const auto& [level, step] : keys) {
        records.push_back({level, step, static_cast<std::int16_t>(level * 100 + step * 10 + n++)});
    }
    return records;
}

// The ids of a run dealt once through.
std::vector<std::int16_t> DealRun(CProblemLadder& ladder) {
    std::vector<std::int16_t> ids;
    for (std::int32_t k = ladder.RunStart(); k <= ladder.RunEnd(); ++k) {
        ids.push_back(ladder.NextProblemKey());
    }
    return ids;
}

TEST(ProblemTableTest, RecordsAreSortedByLevelAndStepKeepingTheFileOrderOfEqualKeys) {
    Dice dice;
    CProblemLadder ladder(dice.Fn());
    ladder.LoadProblemKeys({{3, 1, 1}, {1, 2, 2}, {1, 1, 3}, {3, 1, 4}, {1, 2, 5}, {2, 0, 6}});
    std::vector<std::int16_t> ids;
    for (std::int32_t k = 0; k < ladder.Problems().GetCount(); ++k) {
        ids.push_back(ladder.Problems()[k].problemId);
    }
    EXPECT_EQ(ids, (std::vector<std::int16_t>{3, 2, 5, 6, 1, 4}));
}

TEST(ProblemTableTest, ALevelStartsAtTheStepAskedOrItsFirst) {
    struct Case {
        std::int16_t level;
        std::int16_t step;
        std::int16_t startsLevel;
        std::int16_t startsStep;
        std::int32_t runLength;
    };
    const Case cases[] = {
        {0, 0, 1, 1, 2},                    // level 0: the table's first record
        {5, 0, 5, 2, 1},                    // step 0: the level's first step
        {5, 3, 5, 3, 3},   {5, 9, 5, 2, 1}, // a step the level lacks: its first
        {7, 0, 1, 1, 2},                    // a level the table lacks: the first level
        {500, 3, 1, 1, 2}, {-3, 0, 1, 1, 2},
        {26, 0, 26, 0, 1}, // the top level: from level 11 (here 12, the first above) to the end
    };
    for (const Case& c : cases) {
        Dice dice;
        CProblemLadder ladder(dice.Fn());
        ladder.LoadProblemKeys(Table({{1, 1}, {1, 1}, {5, 2}, {5, 3}, {5, 3}, {5, 3}, {12, 1}}));
        ladder.SetLevel(c.level, c.step);
        EXPECT_EQ(ladder.Level(), c.startsLevel) << c.level << "/" << c.step;
        EXPECT_EQ(ladder.Step(), c.startsStep) << c.level << "/" << c.step;
        EXPECT_EQ(ladder.RunEnd() - ladder.RunStart() + 1, c.runLength) << c.level << "/" << c.step;
        EXPECT_NE(ladder.NextProblemKey(), -1);
    }
}

TEST(ProblemTableTest, ARunIsDealtOnceThroughBeforeAnyRepeats) {
    Dice dice({2, 1, 0, 1, 1, 2, 0});
    CProblemLadder ladder(dice.Fn());
    ladder.LoadProblemKeys(Table({{1, 1}, {2, 1}, {2, 1}, {2, 1}, {3, 1}}));
    ladder.SetLevel(2, 1);
    for (std::int32_t round = 0; round < 3; ++round) {
        std::vector<std::int16_t> ids = DealRun(ladder);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, (std::vector<std::int16_t>{211, 212, 213})) << round;
    }
}

TEST(ProblemTableTest, AnEmptyTableDealsNothing) {
    Dice dice;
    CProblemLadder ladder(dice.Fn());
    ladder.LoadProblemKeys({});
    ladder.SetLevel(3, 0);
    EXPECT_EQ(ladder.NextProblemKey(), -1);
    EXPECT_FALSE(ladder.AdvanceLadder(kOnePlayer));
}

// After a won game the ladder moves to the level's next step, then to the next level, and at
// the end of the table to the mixed top level, where it stays.
TEST(ProblemTableTest, TheLadderClimbsStepByStepToTheTopLevel) {
    Dice dice;
    CProblemLadder ladder(dice.Fn());
    ladder.LoadProblemKeys(Table({{1, 1}, {1, 2}, {2, 1}, {11, 1}, {12, 1}}));
    ladder.SetLevel(1, 0);
    const std::pair<std::int16_t, std::int16_t> climbed[] = {{1, 2},  {2, 1},  {11, 1},
                                                             {12, 1}, {26, 0}, {26, 0}};
    for (const auto& [level, step] : climbed) {
        const bool atTop = ladder.Level() == CProblemLadder::kTopLevel;
        EXPECT_EQ(ladder.AdvanceLadder(kOnePlayer), !atTop);
        EXPECT_EQ(ladder.Level(), level);
        EXPECT_EQ(ladder.Step(), step);
    }
    // The top level deals from level 11 to the end of the table.
    std::vector<std::int16_t> ids = DealRun(ladder);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::int16_t>{1113, 1214}));
}

// The two-player game: a category's first level with a random step up to its limit; after each
// won game the level's next step, else the category's next level, round again to its first;
// type 5 the mixed levels.
TEST(ProblemTableTest, TwoPlayerCategoriesPickTheirLevelsAndSteps) {
    Dice dice({1});
    CProblemLadder ladder(dice.Fn());
    ladder.LoadProblemKeys(Table({{10, 1},
                                  {10, 3},
                                  {10, 5},
                                  {11, 1},
                                  {12, 2},
                                  {22, 1},
                                  {25, 4},
                                  {1, 0},
                                  {3, 0},
                                  {4, 0},
                                  {8, 0}}));
    ladder.SelectProblems(0, 2);
    EXPECT_EQ(ladder.Category(), 2);
    EXPECT_EQ(ladder.Level(), 10);
    EXPECT_EQ(ladder.Step(), 3) << "the second of the steps 1 and 3 (5 is above the limit)";
    const std::pair<std::int16_t, std::int16_t> next[] = {{10, 5}, {11, 1}, {12, 2}, {10, 1}};
    for (const auto& [level, step] : next) {
        ladder.AdvanceLadder(kTwoPlayers);
        EXPECT_EQ(ladder.Level(), level);
        EXPECT_EQ(ladder.Step(), step);
    }

    ladder.SelectProblems(CProblemLadder::kMixedType, 1);
    EXPECT_EQ(ladder.Level(), CProblemLadder::kTopLevel);
    std::vector<std::int16_t> ids = DealRun(ladder);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::int16_t>{2215, 2546}));
    EXPECT_FALSE(ladder.AdvanceLadder(kTwoPlayers)) << "the top level stays";
    EXPECT_EQ(ladder.Level(), CProblemLadder::kTopLevel);

    // After the mixed levels the table is sorted again for the next choice.
    ladder.SelectProblems(0, 0);
    EXPECT_EQ(ladder.Category(), 0);
    EXPECT_EQ(ladder.Level(), 1);
}

// A category whose first level the table lacks, or holds no step within the limit of, still
// deals problems.
TEST(ProblemTableTest, ACategoryWithoutStepsStillDeals) {
    Dice dice({3});
    CProblemLadder ladder(dice.Fn());
    ladder.LoadProblemKeys(Table({{2, 1}, {15, 4}}));
    ladder.SelectProblems(1, 1); // category 4: level 18, missing
    EXPECT_EQ(ladder.Level(), 2);
    EXPECT_NE(ladder.NextProblemKey(), -1);
    ladder.SelectProblems(0, 1); // category 1: level 15, whose step 4 is above the limit 1
    EXPECT_EQ(ladder.Level(), 15);
    EXPECT_NE(ladder.NextProblemKey(), -1);
    ladder.SelectProblems(CProblemLadder::kMixedType, 0); // no level 22 to 25
    EXPECT_NE(ladder.NextProblemKey(), -1);
}

// The level stored in the user's game block: level - 1 at byte 16, the step at 18, written only
// while progress is remembered; a missing, short or damaged block starts at the first level.
TEST(StoredLevelTest, TheLevelIsReadBackOnlyWhenItIsOneTheLadderHas) {
    struct Case {
        std::int16_t stored;
        std::int16_t step;
        std::int16_t level; // to start at
    };
    const Case cases[] = {
        {-1, 0, 0}, {0, 2, 1}, {4, 3, 5}, {25, 0, 26}, {26, 0, 0}, {500, 1, 0}, {-3, 1, 0},
    };
    for (const Case& c : cases) {
        std::array<std::uint8_t, 32> block{};
        block[16] = static_cast<std::uint8_t>(c.stored & 0xFF);
        block[17] = static_cast<std::uint8_t>((c.stored >> 8) & 0xFF);
        block[18] = static_cast<std::uint8_t>(c.step);
        const StoredLevel read = ReadStoredLevel(block.data(), 32);
        EXPECT_EQ(read.level, c.level) << c.stored;
        EXPECT_EQ(read.step, c.level == 0 ? 0 : c.step) << c.stored;
    }
    EXPECT_EQ(ReadStoredLevel(nullptr, 0).level, 0);
    std::array<std::uint8_t, 32> shortBlock{};
    shortBlock[16] = 4;
    EXPECT_EQ(ReadStoredLevel(shortBlock.data(), 18).level, 0);
}

TEST(StoredLevelTest, TheLevelIsWrittenOnlyWhileProgressIsRemembered) {
    std::array<std::uint8_t, 32> block{};
    EXPECT_FALSE(WriteStoredLevel(block.data(), 32, 5, 2));
    EXPECT_EQ(block, (std::array<std::uint8_t, 32>{}));
    block[0] = 1;
    EXPECT_TRUE(WriteStoredLevel(block.data(), 32, 5, 2));
    EXPECT_EQ(block[16], 4);
    EXPECT_EQ(block[18], 2);
    EXPECT_EQ(ReadStoredLevel(block.data(), 32).level, 5);
    // Level 0 stores -1, which reads back as the table's first level.
    EXPECT_TRUE(WriteStoredLevel(block.data(), 32, 0, 0));
    EXPECT_EQ(block[16], 0xFF);
    EXPECT_EQ(block[17], 0xFF);
    EXPECT_EQ(ReadStoredLevel(block.data(), 32).level, 0);
    EXPECT_FALSE(WriteStoredLevel(block.data(), 18, 5, 2));
}

} // namespace
