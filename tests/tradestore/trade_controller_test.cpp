/*
 * Checks the trading activity's decisions as plain functions, with no engine started. The
 * spoken-problem functions turn numbers into an ordered list of phrase ids, the idle prompt picks
 * one phrase id from who takes the input, and the change-over planner turns two problem types and
 * two flags into a set of steps. Each result depends on the arguments alone, so the cases are
 * tables of inputs with the exact expected output, and their order does not matter.
 */
#include "activities/tradestore/trade_controller.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Phrases = std::vector<std::int16_t>;

// A factor is one phrase, 200 plus its value, set between the fixed phrases 50, 51 and 52: 7
// becomes 207 and 34 becomes 234.
TEST(SpokenProblemTest, MultiplicationNamesBothFactors) {
    EXPECT_EQ(SpokenMultiplicationProblem(7, 8), (Phrases{50, 207, 51, 208, 52}));
    EXPECT_EQ(SpokenMultiplicationProblem(29, 34), (Phrases{50, 229, 51, 234, 52}));
}

struct DivisionCase {
    std::int16_t type;
    std::int32_t dividend;
    std::int32_t divisor;
    Phrases phrases;
};

// Numbers up to 34 are a single phrase, so 34 is 234, while 35 needs 230 and 205. Hundreds come
// first as 290 plus their digit: 312 is 293 then 212, and 300 is 293 alone. Type 5 is framed by
// 359 to 361, types 3 and 4 by 370 to 372.
TEST(SpokenProblemTest, DivisionSaysTheDividendInFewestPhrases) {
    const DivisionCase cases[] = {
        {3, 312, 4, {370, 293, 212, 371, 204, 372}},
        {5, 47, 6, {359, 240, 207, 360, 206, 361}},
        {4, 20, 4, {370, 220, 371, 204, 372}},
        {3, 34, 2, {370, 234, 371, 202, 372}},
        {3, 35, 5, {370, 230, 205, 371, 205, 372}},
        {5, 90, 9, {359, 290, 360, 209, 361}},
        {3, 300, 5, {370, 293, 371, 205, 372}},
        {4, 134, 2, {370, 291, 234, 371, 202, 372}},
        {3, 420, 24, {370, 294, 220, 371, 224, 372}},
        // Nothing of the rule names 0; it is said all the same.
        {3, 0, 5, {370, 200, 371, 205, 372}},
    };
    for (const DivisionCase& c : cases) {
        EXPECT_EQ(SpokenDivisionProblem(c.type, c.dividend, c.divisor), c.phrases)
            << c.dividend << " / " << c.divisor << " type " << c.type;
    }
}

// With keypad input the flag makes no difference; with scene input it chooses between 368 and 369.
TEST(IdlePromptTest, DependsOnWhoTakesTheInput) {
    EXPECT_EQ(IdlePrompt(kEntryKeypadInput, false), 920);
    EXPECT_EQ(IdlePrompt(kEntryKeypadInput, true), 920);
    EXPECT_EQ(IdlePrompt(kEntrySceneInput, true), 368);
    EXPECT_EQ(IdlePrompt(kEntrySceneInput, false), 369);
}

// The cases fill this struct and its nested plan by position, so a field added or moved in
// ChangeOver shifts the meaning of every row.
struct ChangeCase {
    std::int16_t oldType;
    std::int16_t newType;
    bool hadRemainder;
    bool unfinished;
    ChangeOver plan;
};

// Types 1 and 2 are multiplications, 3 to 5 divisions, and 0 means no problem came before. The
// keypad is hidden on entering type 5 and shown on leaving it: 4 to 5 hides, 5 to 3 shows, 5 to 5
// does neither. Between divisions, either a remainder or an unfinished problem adds the early
// change out and in.
TEST(ChangeOverTest, FollowsTheKindOfTheProblems) {
    // Fields: out first, in first, reset counter, hide old pad, announcement, counter arrives,
    // counter leaves, hide keypad, show keypad, out later.
    const ChangeCase cases[] = {
        // The first problem announces its kind; nothing rolls out.
        {0, 1, false, false, {false, false, false, false, 351, false, false, false, false, true}},
        {0, 2, false, false, {false, false, false, false, 351, false, false, false, false, true}},
        {0, 3, false, false, {false, false, false, false, 352, true, false, false, false, true}},
        {0, 5, false, false, {false, false, false, false, 352, true, false, true, false, true}},
        // Multiplication after multiplication: the host changes once, says nothing new.
        {1, 1, false, false, {true, false, false, true, 0, false, false, false, false, false}},
        {1, 2, false, false, {true, false, false, true, 0, false, false, false, false, false}},
        {2, 1, false, false, {true, false, false, true, 0, false, false, false, false, false}},
        // To division and back.
        {2, 3, false, false, {true, true, false, true, 352, true, false, false, false, true}},
        {1, 5, false, false, {true, true, false, true, 352, true, false, true, false, true}},
        {3, 1, false, false, {false, false, true, true, 351, false, true, false, false, true}},
        {5, 2, false, false, {false, false, true, true, 351, false, true, false, true, true}},
        // Division after division: the keypad goes for the counter machine and comes back.
        {4, 5, false, false, {false, false, true, true, 0, false, false, true, false, true}},
        {5, 3, false, false, {false, false, true, true, 0, false, false, false, true, true}},
        {3, 3, false, false, {false, false, true, true, 0, false, false, false, false, true}},
        {3, 4, true, false, {true, true, true, true, 0, false, false, false, false, true}},
        {5, 5, false, true, {true, true, true, true, 0, false, false, false, false, true}},
    };
    for (const ChangeCase& c : cases) {
        const ChangeOver plan = PlanChangeOver(c.oldType, c.newType, c.hadRemainder, c.unfinished);
        SCOPED_TRACE(testing::Message() << c.oldType << " -> " << c.newType);
        // Fields are compared one by one so that a failure names the step that differs, with the
        // trace giving the pair of types.
        EXPECT_EQ(plan.changeOutFirst, c.plan.changeOutFirst);
        EXPECT_EQ(plan.changeInFirst, c.plan.changeInFirst);
        EXPECT_EQ(plan.resetCounter, c.plan.resetCounter);
        EXPECT_EQ(plan.hideOldPad, c.plan.hideOldPad);
        EXPECT_EQ(plan.announcement, c.plan.announcement);
        EXPECT_EQ(plan.counterArrives, c.plan.counterArrives);
        EXPECT_EQ(plan.counterLeaves, c.plan.counterLeaves);
        EXPECT_EQ(plan.hideKeypad, c.plan.hideKeypad);
        EXPECT_EQ(plan.showKeypad, c.plan.showKeypad);
        EXPECT_EQ(plan.changeOutLater, c.plan.changeOutLater);
    }
}

} // namespace
