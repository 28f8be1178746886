/*
 * Checks the ladder of problem sets that BuildPuzzleLevelTables makes, how a child climbs it, and
 * how a single problem judges an answer. The table tests compare the built sets with shapes
 * written out here. The climbing tests pass answers to Step; the ladder then reports the verdict,
 * the level, the misses and the next problem through a fake host, whose records the tests read.
 * Dealing and answers are random, so the fixture seeds the generator before it builds the ladder.
 * The judging tests fill in a CLabProblem by hand and need no ladder.
 */
#include "activities/shapelab/lab_problem.h"
#include "activities/shapelab/level_ladder.h"

#include "platform/headless/headless_backend.h"
#include "platform/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace {

// Records what the ladder asks of the lab; a presented problem draws its answer as the screen
// would.
class FakeLadderHost : public LadderHost {
public:
    void ReactToAnswer(const CLabProblem& /*problem*/, bool right) override { reactions.push_back(right); }
    // RightAnswer and WrongAnswer read the problem's answer, so it has to be drawn here, before
    // the next Step is judged.
    void PresentProblem(CLabProblem& problem) override {
        problem.ChooseAnswer();
        presented.push_back(&problem);
    }
    void SetLevel(std::int16_t value) override {
        level = value;
        levelsSet.push_back(value);
    }
    // The ladder keeps its miss count in the host through this pair, which is why the tests can
    // read it from the misses field.
    std::int16_t Misses() const override { return misses; }
    void SetMisses(std::int16_t value) override { misses = value; }

    std::vector<bool> reactions;
    // These point at problems inside the ladder and are compared by address, so they hold good
    // just as long as the ladder that presented them.
    std::vector<CLabProblem*> presented;
    std::vector<std::int16_t> levelsSet;
    // Counted from 0, so level 1 is 0 here and 23 is the last level; 24 stands for a mastered
    // ladder.
    std::int16_t level{0};
    std::int16_t misses{0};
};

// The answer that is right for the problem on the screen (a kind-7 puzzle gets its pieces put on
// the expected faces).
std::int16_t RightAnswer(CLabProblem& problem) {
    if (problem.AsksYesNo()) {
        // Candidate 0 is the right one, so YES is right for 0 and NO for candidates 1 and 2.
        return problem.answer == 0 ? kYesAnswer : kNoAnswer;
    }
    if (problem.OffersChoices()) {
        // The answer is a position from 0, the buttons count from 1: answer 2 is button 3.
        return static_cast<std::int16_t>(problem.answer + 1);
    }
    // A puzzle is judged by its placed pieces against the expected ones, so the number returned
    // carries no meaning.
    problem.placed = problem.expected;
    return 0;
}

std::int16_t WrongAnswer(CLabProblem& problem) {
    if (problem.AsksYesNo()) {
        return problem.answer == 0 ? kNoAnswer : kYesAnswer;
    }
    if (problem.OffersChoices()) {
        // Picks the button after the right one and wraps at the end: answer 0 gives button 2 where
        // 1 is right, answer 3 gives button 1 where 4 is right.
        return static_cast<std::int16_t>(((problem.answer + 1) % 4) + 1);
    }
    problem.placed = problem.expected;
    // Changes face 0 alone, to the next of the eight pieces (7 becomes 0), so exactly one face is
    // wrong. The miss count of the puzzle test relies on that.
    problem.placed[0] = static_cast<std::int16_t>((problem.expected[0] + 1) % 8);
    return 0;
}

class LevelLadderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The seed comes before the build, so the tables and all deals after it are the same in
        // every run.
        platform::SeedRandom(7);
        ladder = BuildPuzzleLevelTables(host);
    }

    // Moves to the first set of a 0-based level, as entering the problem screen does.
    void EnterLevel(std::int16_t level) { ASSERT_TRUE(ladder->SetLevel(level, 0)); }

    // Both helpers answer whichever problem is current at the call and return the verdict of Step.
    bool AnswerRight() { return ladder->Step(RightAnswer(ladder->CurrentProblem())); }
    bool AnswerWrong() { return ladder->Step(WrongAnswer(ladder->CurrentProblem())); }

    platform::headless::HeadlessPlatform platform;
    FakeLadderHost host;
    // Declared last and so destroyed first, while the host it was built with still exists.
    std::unique_ptr<CLevelLadder> ladder;
};

// ---- The tables ----

TEST_F(LevelLadderTest, HoldsFortyFourSetsAndOneHundredNinetySevenProblemsInLevelOrder) {
    ASSERT_EQ(ladder->SetCount(), 44);
    int problems = 0;
    for (std::int16_t s = 0; s < ladder->SetCount(); ++s) {
        problems += static_cast<int>(ladder->SetAt(s).problems.size());
    }
    EXPECT_EQ(problems, 197);

    // The first set of each level 1 to 24.
    const std::array<std::int16_t, 24> firstSet{0,  2,  4,  6,  8,  10, 12, 14, 16, 17, 19, 21,
                                                24, 26, 27, 29, 31, 32, 33, 35, 37, 39, 41, 43};
    for (std::int16_t level = 1; level <= 24; ++level) {
        const std::int16_t first = firstSet.at(static_cast<std::size_t>(level - 1));
        // A level's sets end where the next level's begin; the last level has no successor and
        // ends at the set count. Level 12, for example, covers sets 21 to 23, because level 13
        // starts at 24.
        const std::int16_t end = level == 24 ? std::int16_t{44} : firstSet.at(static_cast<std::size_t>(level));
        for (std::int16_t s = first; s < end; ++s) {
            EXPECT_EQ(ladder->SetAt(s).Level(), level) << "set " << s;
        }
    }
}

TEST_F(LevelLadderTest, EachSetSharesLevelKindAndSubListAndNumbersItsProblems) {
    // Per set: kind and problem count, in ladder order.
    struct SetShape {
        std::int16_t kind;
        std::size_t problems;
    };
    const std::vector<SetShape> shapes{
        {1, 4}, {1, 5}, {4, 4}, {4, 5}, {2, 5}, {2, 5}, {3, 3}, {3, 5}, {7, 5}, {7, 5}, {4, 5},
        {4, 4}, {2, 5}, {2, 5}, {4, 3}, {4, 5}, {1, 5}, {6, 5}, {5, 4}, {4, 4}, {4, 4}, {5, 5},
        {5, 4}, {5, 4}, {4, 4}, {4, 4}, {6, 4}, {4, 5}, {4, 4}, {7, 5}, {7, 5}, {4, 4}, {5, 5},
        {5, 5}, {5, 5}, {7, 5}, {7, 5}, {5, 5}, {5, 5}, {3, 4}, {3, 4}, {3, 4}, {3, 3}, {6, 4}};
    // The loop below indexes the shapes by set, so the two counts must agree before it starts.
    ASSERT_EQ(shapes.size(), static_cast<std::size_t>(ladder->SetCount()));
    std::int16_t previousLevel = 0;
    std::int16_t subList = 0;
    for (std::int16_t s = 0; s < ladder->SetCount(); ++s) {
        const CLevelSet& set = ladder->SetAt(s);
        // The expected sub-list goes up within a level and starts again at 1 when the level
        // changes: sets 21, 22 and 23 of level 12 expect 1, 2 and 3. Starting from level 0, which
        // no set has, gives the first set its 1.
        subList = set.Level() == previousLevel ? static_cast<std::int16_t>(subList + 1) : std::int16_t{1};
        previousLevel = set.Level();
        EXPECT_EQ(set.problems.size(), shapes.at(static_cast<std::size_t>(s)).problems) << "set " << s;
        for (std::size_t i = 0; i < set.problems.size(); ++i) {
            const CLabProblem& p = *set.problems[i];
            EXPECT_EQ(p.level, set.Level()) << "set " << s;
            EXPECT_EQ(p.kind, shapes.at(static_cast<std::size_t>(s)).kind) << "set " << s;
            EXPECT_EQ(p.subList, subList) << "set " << s;
            EXPECT_EQ(p.number, static_cast<std::int16_t>(i + 1)) << "set " << s;
            EXPECT_GE(p.paletteSet, 1) << "set " << s;
            EXPECT_LE(p.paletteSet, 8) << "set " << s;
        }
    }
}

TEST_F(LevelLadderTest, SpokenHintsBelongToTheTablesThatHaveThem) {
    // Whether hints are spoken is settled by the level, so all sets of one level must agree.
    const std::set<std::int16_t> spokenLevels{1, 2, 3, 4, 8, 11, 13, 15, 22, 23};
    for (std::int16_t s = 0; s < ladder->SetCount(); ++s) {
        for (const auto& p : ladder->SetAt(s).problems) {
            const bool spoken = spokenLevels.count(p->level) != 0;
            EXPECT_EQ(p->hintType, spoken ? kSpokenHint : kMarkedHint) << "level " << p->level;
            if (spoken) {
                EXPECT_GT(p->hintClip, 0) << "level " << p->level;
            } else {
                // A marked hint has no clip, which the tables hold as -1.
                EXPECT_EQ(p->hintClip, -1) << "level " << p->level;
            }
        }
    }
}

TEST_F(LevelLadderTest, RowsKeepTheirFieldsAsWritten) {
    // A row of each shape, read back from the built ladder: set index, problem index, expected.
    const CLabProblem& spoken = *ladder->SetAt(2).problems[2]; // level 2: 3/2/9 k3 c83
    EXPECT_EQ(spoken.solidType, (std::array<std::int16_t, 3>{3, 2, 9}));
    EXPECT_EQ(spoken.objectKey, 3);
    EXPECT_EQ(spoken.hintClip, 83);
    // A row that names no pictures leaves all three at 0.
    EXPECT_EQ(spoken.picture, (std::array<std::int16_t, 3>{0, 0, 0}));

    const CLabProblem& marked = *ladder->SetAt(10).problems[4]; // level 6: pic 730/731/732 f 3-4 3-5 3-1 k53 pal 2
    EXPECT_EQ(marked.picture, (std::array<std::int16_t, 3>{730, 731, 732}));
    // The row gives three pairs of faces, so the fourth entry keeps the -1 that means no face.
    EXPECT_EQ(marked.hintFaceA, (std::array<std::int16_t, 4>{3, 3, 3, -1}));
    EXPECT_EQ(marked.hintFaceB, (std::array<std::int16_t, 4>{4, 5, 1, -1}));
    EXPECT_EQ(marked.objectKey, 53);
    EXPECT_EQ(marked.paletteSet, 2);

    const CLabProblem& choice = *ladder->SetAt(17).problems[4]; // level 10: 1 pic 518 sheet 520 row 1 f x-x 0-x 2-x 0-x pal 1
    EXPECT_EQ(choice.solidType[0], 1);
    EXPECT_EQ(choice.picture[0], 518);
    EXPECT_EQ(choice.choiceSheet, 520);
    EXPECT_EQ(choice.choiceRow, 1);
    // Each x of the row is stored as -1. Column 0 is the right choice and has no face to mark.
    EXPECT_EQ(choice.hintFaceA, (std::array<std::int16_t, 4>{-1, 0, 2, 0}));
    EXPECT_EQ(choice.hintFaceB, (std::array<std::int16_t, 4>{-1, -1, -1, -1}));
    EXPECT_EQ(choice.paletteSet, 1);

    const CLabProblem& puzzle = *ladder->SetAt(9).problems[2]; // level 5: 4 pieces 4 39 33 32 11 13 7'3 19'3 pal 8
    EXPECT_EQ(puzzle.solidType[0], 4);
    EXPECT_EQ(puzzle.piece, (std::array<std::int16_t, 8>{4, 39, 33, 32, 11, 13, 7, 19}));
    // The number after the quote mark is the piece's turns: 7'3 is piece 7 with three turns, and a
    // piece written without one has 0.
    EXPECT_EQ(puzzle.pieceTurns, (std::array<std::int16_t, 8>{0, 0, 0, 0, 0, 0, 3, 3}));
    EXPECT_EQ(puzzle.paletteSet, 8);
}

TEST_F(LevelLadderTest, PuzzlesExpectDifferentTrayPiecesAndNoneOnATetrahedronsMissingFaces) {
    for (std::uint32_t seed : {1u, 2u, 99u}) {
        platform::SeedRandom(seed);
        // The tables are built anew for each seed, so the check does not rest on one lucky draw.
        auto tables = BuildPuzzleLevelTables(host);
        for (std::int16_t s = 0; s < tables->SetCount(); ++s) {
            for (const auto& p : tables->SetAt(s).problems) {
                if (p->kind != 7) {
                    continue;
                }
                // Type 4 is the tetrahedron, whose entries 4 and 5 stay at -1; the arrays have six
                // entries for either solid.
                const std::size_t faces = p->solidType[0] == 4 ? 4 : 6;
                std::set<std::int16_t> pieces;
                for (std::size_t f = 0; f < 6; ++f) {
                    EXPECT_EQ(p->placed[f], -1);
                    if (f < faces) {
                        EXPECT_GE(p->expected[f], 0);
                        EXPECT_LE(p->expected[f], 7);
                        pieces.insert(p->expected[f]);
                    } else {
                        EXPECT_EQ(p->expected[f], -1);
                    }
                }
                // The set drops duplicates, so its size equals the number of faces just when every
                // face expects a different piece.
                EXPECT_EQ(pieces.size(), faces) << "level " << p->level << " problem " << p->number;
            }
        }
    }
}

// ---- Climbing ----

TEST_F(LevelLadderTest, TwoFirstTryRightsMoveToTheNextSetAndAMissedProblemDoesNotCount) {
    EnterLevel(0);
    EXPECT_TRUE(AnswerRight());
    EXPECT_EQ(ladder->CurrentIndex(), 0);

    // A miss, then the right answer to the same problem: it does not count.
    EXPECT_FALSE(AnswerWrong());
    // A miss leaves the same problem on the screen, so this is its second try: the verdict is
    // right, but the count stays at 1.
    EXPECT_TRUE(AnswerRight());
    EXPECT_EQ(ladder->CurrentIndex(), 0);
    EXPECT_EQ(ladder->Counted(), 1);

    // Another problem missed twice and then answered right neither counts nor undoes the first.
    EXPECT_FALSE(AnswerWrong());
    EXPECT_FALSE(AnswerWrong());
    EXPECT_TRUE(AnswerRight());
    EXPECT_EQ(ladder->CurrentIndex(), 0);

    EXPECT_TRUE(AnswerRight());
    // The second first-try right moves the ladder on, and the count starts from 0 in the new set.
    EXPECT_EQ(ladder->CurrentIndex(), 1);
    EXPECT_EQ(ladder->Counted(), 0);
    // The second set of level 1 keeps level 1 (0-based 0).
    EXPECT_EQ(host.level, 0);
    // Every answer is reported to the host, including the right ones that did not count.
    EXPECT_EQ(host.reactions, (std::vector<bool>{true, false, true, false, false, true, true}));
}

TEST_F(LevelLadderTest, FourFirstTryRightsReachLevelTwo) {
    EnterLevel(0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(AnswerRight());
    }
    // Level 1 has two sets and each takes two rights, so four lead to set 2, the first of level 2,
    // which the host sees as 1.
    EXPECT_EQ(ladder->CurrentIndex(), 2);
    EXPECT_EQ(host.level, 1);
    EXPECT_EQ(host.presented.back(), &ladder->CurrentProblem());
}

TEST_F(LevelLadderTest, WrongAnswersCountMissesExceptOnThePuzzleWhichCountsItsWrongFaces) {
    EnterLevel(0);
    EXPECT_FALSE(AnswerWrong());
    EXPECT_FALSE(AnswerWrong());
    EXPECT_EQ(host.misses, 2);
    EXPECT_TRUE(AnswerRight());
    // A right answer clears the misses that the wrong ones added up.
    EXPECT_EQ(host.misses, 0);

    EnterLevel(4); // the net puzzle
    ASSERT_EQ(ladder->CurrentProblem().kind, 7);
    CLabProblem& puzzle = ladder->CurrentProblem();
    // An empty board is wrong on all six faces of a cube but on four of a tetrahedron, whose
    // entries 4 and 5 expect -1 anyway.
    puzzle.placed = {-1, -1, -1, -1, -1, -1};
    EXPECT_FALSE(ladder->Step(0));
    EXPECT_EQ(host.misses, puzzle.solidType[0] == 4 ? 4 : 6);
    EXPECT_FALSE(AnswerWrong());
    // The puzzle replaces the miss count with its wrong faces instead of adding to it: one wrong
    // face gives 1 even after the empty board gave 4 or 6.
    EXPECT_EQ(host.misses, 1);
}

TEST_F(LevelLadderTest, PassingTheLastSetGoesBackToLevelTwelveAndKeepsReportingMastered) {
    EnterLevel(23);
    EXPECT_EQ(ladder->CurrentIndex(), 43);
    EXPECT_FALSE(ladder->IsMastered());
    // Level 24 has a single set, so two rights are enough to pass the end of the ladder.
    EXPECT_TRUE(AnswerRight());
    EXPECT_TRUE(AnswerRight());
    EXPECT_EQ(ladder->CurrentIndex(), 21);
    EXPECT_TRUE(ladder->IsMastered());
    EXPECT_EQ(host.level, 24);

    // It keeps cycling through sets 21 to 43, reporting 24 at every set.
    for (int step = 0; step < 2 * (44 - 21); ++step) {
        EXPECT_TRUE(AnswerRight());
        EXPECT_GE(ladder->CurrentIndex(), 21);
        EXPECT_EQ(host.level, 24);
    }
    EXPECT_EQ(ladder->CurrentIndex(), 21);
}

// ---- Moving to a chosen level ----

TEST_F(LevelLadderTest, SettingALevelStartsItsSetsAndPresentsAProblem) {
    struct Case {
        std::int16_t level;
        std::int16_t offset;
        std::int16_t set;
        bool mastered;
    };
    // The set is the level's first set plus the offset: level 9 starts at set 17, so offset 1
    // gives 18, and level 11 starts at 21, so offset 2 gives 23.
    const std::array<Case, 6> cases{{
        {0, 0, 0, false},
        {9, 1, 18, false},  // the second set of level 10
        {11, 2, 23, false}, // the third set of level 12
        {23, 0, 43, false},
        {24, 0, 21, true},  // mastered starts at level 12
        {200, 3, 21, true}, // any level beyond is mastered, offset dropped
    }};
    for (const Case& c : cases) {
        // Cleared for each case, so the size of 1 below counts what this one call presented.
        host.presented.clear();
        EXPECT_TRUE(ladder->SetLevel(c.level, c.offset)) << c.level;
        EXPECT_EQ(ladder->CurrentIndex(), c.set) << c.level;
        EXPECT_EQ(ladder->IsMastered(), c.mastered) << c.level;
        ASSERT_EQ(host.presented.size(), 1u) << c.level;
        EXPECT_EQ(host.presented[0], &ladder->CurrentProblem()) << c.level;
    }
}

TEST_F(LevelLadderTest, ALevelWithoutSetsOrAnOffsetPastTheEndLeavesTheLadderAlone) {
    // Starting from the mastered state at set 21 makes a refused call easy to tell from one that
    // moved to a set or dropped the flag.
    EnterLevel(24);
    // Level 23 owns set 43 alone, so offset 1 would run past the last set; a negative level or
    // offset is refused as well.
    const std::array<std::array<std::int16_t, 2>, 4> refused{{{-3, 0}, {-1, 0}, {23, 1}, {0, -1}}};
    for (const auto& [level, offset] : refused) {
        host.presented.clear();
        EXPECT_FALSE(ladder->SetLevel(level, offset)) << level;
        EXPECT_EQ(ladder->CurrentIndex(), 21) << level;
        EXPECT_TRUE(ladder->IsMastered()) << level;
        EXPECT_TRUE(host.presented.empty()) << level;
    }
}

// ---- Dealing ----

TEST_F(LevelLadderTest, ProblemsComeShuffledEachOncePerRoundAndNeverTwiceInARow) {
    EnterLevel(3); // the smallest set: three problems
    ASSERT_EQ(ladder->CurrentSet().problems.size(), 3u);
    // Entering the level has already dealt one problem. With the 299 deals below that makes 300,
    // or 100 whole rounds of three.
    std::vector<std::int16_t> dealt{ladder->CurrentSet().current};
    for (int i = 0; i < 299; ++i) {
        ladder->Deal();
        dealt.push_back(ladder->CurrentSet().current);
    }
    for (std::size_t round = 0; round + 3 <= dealt.size(); round += 3) {
        const std::set<std::int16_t> seen(dealt.begin() + static_cast<std::ptrdiff_t>(round),
                                          dealt.begin() + static_cast<std::ptrdiff_t>(round + 3));
        EXPECT_EQ(seen.size(), 3u) << "round at " << round;
    }
    // This also looks across the seam between two rounds, where a plain shuffle could put the last
    // problem of one round first in the next.
    for (std::size_t i = 1; i < dealt.size(); ++i) {
        EXPECT_NE(dealt[i], dealt[i - 1]) << "deal " << i;
    }
}

TEST_F(LevelLadderTest, TheFirstProblemAfterARestartIsAnyOfTheSet) {
    EnterLevel(0);
    std::set<std::int16_t> firsts;
    // The set has four problems. If each is equally likely to come first, the chance that 60
    // restarts leave one out is about one in several million.
    for (int i = 0; i < 60; ++i) {
        ladder->RestartSet();
        firsts.insert(ladder->CurrentSet().current);
    }
    EXPECT_EQ(firsts.size(), ladder->CurrentSet().problems.size());
}

// ---- Judging ----

TEST(LabProblemTest, YesIsRightAboutAThirdOfTheTime) {
    platform::headless::HeadlessPlatform platform;
    platform::SeedRandom(3);
    CLabProblem problem;
    problem.kind = 1;
    int yesRight = 0;
    constexpr int kDraws = 3000;
    for (int i = 0; i < kDraws; ++i) {
        problem.ChooseAnswer();
        ASSERT_GE(problem.answer, 0);
        ASSERT_LE(problem.answer, 2);
        yesRight += problem.IsRight(kYesAnswer) ? 1 : 0;
        // Whatever candidate is drawn, exactly one of YES and NO must be right.
        EXPECT_NE(problem.IsRight(kYesAnswer), problem.IsRight(kNoAnswer));
    }
    // One candidate in three is the right one, so about 1000 of the 3000 draws are expected, and
    // 850 to 1150 pass.
    EXPECT_NEAR(yesRight, kDraws / 3, kDraws / 20);
}

TEST(LabProblemTest, TheRightChoiceIsColumnZeroAtAUniformPosition) {
    platform::headless::HeadlessPlatform platform;
    platform::SeedRandom(5);
    CLabProblem problem;
    problem.kind = 5;
    std::array<int, 4> atPosition{};
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) {
        problem.ChooseAnswer();
        // choiceColumn tells which column of the sheet stands at each position on the screen, and
        // the answer is the position that got column 0.
        ASSERT_EQ(problem.choiceColumn.at(static_cast<std::size_t>(problem.answer)), 0);
        // Four different columns mean that no choice is shown twice.
        const std::set<std::int16_t> columns(problem.choiceColumn.begin(), problem.choiceColumn.end());
        EXPECT_EQ(columns.size(), 4u);
        for (std::int16_t button = 1; button <= 4; ++button) {
            EXPECT_EQ(problem.IsRight(button), button == problem.answer + 1);
        }
        ++atPosition.at(static_cast<std::size_t>(problem.answer));
    }
    for (int count : atPosition) {
        // Each position should hold the right choice about 1000 times in 4000 draws; 800 to 1200
        // pass.
        EXPECT_NEAR(count, kDraws / 4, kDraws / 20);
    }
}

TEST(LabProblemTest, YesNoAnswersAreJudgedByTheCandidateShown) {
    struct Case {
        std::int16_t shown;
        std::int16_t childAnswer;
        bool right;
    };
    const std::array<Case, 7> cases{{
        {0, kYesAnswer, true},
        {0, kNoAnswer, false},
        {1, kNoAnswer, true},
        {2, kNoAnswer, true},
        {1, kYesAnswer, false},
        {2, 2, false}, // neither YES nor NO
        {0, 2, false},
    }};
    for (const Case& c : cases) {
        CLabProblem problem;
        problem.kind = 3;
        // The candidate is set by hand instead of drawn, so each row fixes what is on the screen.
        problem.answer = c.shown;
        EXPECT_EQ(problem.IsRight(c.childAnswer), c.right) << c.shown << " " << c.childAnswer;
    }
}

TEST(LabProblemTest, APuzzleIsRightOnlyWithEveryFaceRight) {
    CLabProblem problem;
    problem.kind = 7;
    problem.expected = {3, 5, 0, 7, -1, -1};
    // The last two faces expect no piece, so leaving them empty counts as right.
    problem.placed = {3, 5, 0, 7, -1, -1};
    EXPECT_TRUE(problem.IsRight(0));
    EXPECT_EQ(problem.WrongFaceCount(), 0);
    // Four faces are wrong: 0 and 1 have their pieces swapped, 3 is empty, and 5 holds a piece
    // where none belongs. Face 4 is empty as expected.
    problem.placed = {5, 3, 0, -1, -1, 2};
    EXPECT_FALSE(problem.IsRight(0));
    EXPECT_EQ(problem.WrongFaceCount(), 4);
}

// ---- Marked hints on the choices ----

TEST(LabProblemTest, AChoiceHintMarksOnlyTheChoicesStillShownByTheirColumns) {
    CLabProblem problem;
    problem.kind = 5;
    // The hint faces are kept by column and not by position: position 0 shows column 2, so its
    // mark must be faces 12 and 22.
    problem.choiceColumn = {2, 3, 0, 1};
    problem.hintFaceA = {10, 11, 12, 13};
    problem.hintFaceB = {20, 21, 22, 23};
    struct Case {
        std::array<bool, 4> shown;
        std::vector<std::int16_t> positions;
    };
    const std::array<Case, 3> cases{{
        {{true, true, true, true}, {0, 1, 2, 3}},
        {{true, false, true, false}, {0, 2}}, // two choices removed after misses
        {{false, false, false, false}, {}},
    }};
    for (const Case& c : cases) {
        const std::vector<ChoiceMark> marks = ChoiceHintMarks(problem, c.shown);
        // A removed choice gets no mark at all, so the marks can be fewer than four and carry
        // their own position.
        ASSERT_EQ(marks.size(), c.positions.size());
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const std::int16_t position = c.positions[i];
            const std::int16_t column = problem.choiceColumn.at(static_cast<std::size_t>(position));
            EXPECT_EQ(marks[i].position, position);
            EXPECT_EQ(marks[i].faceA, 10 + column);
            EXPECT_EQ(marks[i].faceB, 20 + column);
        }
    }
    // A yes or no question has no choices, so there is nothing to mark even with all four flags
    // set.
    problem.kind = 1;
    EXPECT_TRUE(ChoiceHintMarks(problem, {true, true, true, true}).empty());
}

TEST(LabProblemTest, KindSixOverlaysChangeFromTheNineteenthSet) {
    // Sets 17 and 18 stand on both sides of the change, 0 and 43 at the ends of the ladder. Of the
    // kind-6 sets in the tables, 17 uses base 950 while 26 and 43 use 957.
    const std::array<std::array<std::int16_t, 2>, 4> cases{{{0, 950}, {17, 950}, {18, 957}, {43, 957}}};
    for (const auto& [set, base] : cases) {
        EXPECT_EQ(ChoiceOverlayBase(set), base) << set;
    }
}

} // namespace
