// What the answering desk works out: the pad each problem type gets, the spoken answer of a
// division, the regroup steps the long-multiplication pad's notices show and the praise.
#include "activities/tradestore/keypad_entry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Phrases = std::vector<std::int16_t>;

TEST(SpokenAnswer, SaysTheQuotientInWordsThenTheRemainder) {
    const struct {
        std::int32_t quotient;
        std::int32_t remainder;
        Phrases phrases;
    } cases[] = {
        {7, 0, {376, 207, 200}},
        {47, 3, {376, 240, 207, 377, 203, 378}},
        {100, 0, {376, 291, 200}},
        {134, 0, {376, 291, 230, 204, 200}},
        {33, 0, {376, 233, 200}},          // the last number said whole
        {34, 0, {376, 230, 204, 200}},
        {40, 0, {376, 240, 200}},           // no ones phrase after whole tens
        {120, 0, {376, 291, 220, 200}},     // twenty after a hundred is one phrase
        {205, 0, {376, 292, 205, 200}},
        {0, 5, {376, 200, 377, 205, 378}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpokenAnswer(c.quotient, c.remainder), c.phrases)
            << c.quotient << " r " << c.remainder;
    }
}

TEST(PadPlanFor, EachTypeGetsItsPadPlaceAndValues) {
    const struct {
        std::int16_t type;
        TradePadKind kind;
        Point16 position;
        std::array<std::int32_t, 3> setup;
    } cases[] = {
        {1, TradePadKind::kMultiplication, {69, 142}, {7, 8, 0}},
        {2, TradePadKind::kLongMultiplication, {40, 150}, {8, 7, 0}},
        {3, TradePadKind::kDivision, {69, 142}, {7, 8, 0}},
        {4, TradePadKind::kDecimalDivision, {69, 142}, {7, 8, 0}},
        {5, TradePadKind::kLongDivision, {69, 142}, {7, 8, 0}},
        {0, TradePadKind::kNone, {0, 0}, {0, 0, 0}},
        {6, TradePadKind::kNone, {0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const TradePadPlan plan = PadPlanFor(c.type, 7, 8);
        EXPECT_EQ(plan.kind, c.kind) << c.type;
        EXPECT_EQ(plan.position, c.position) << c.type;
        EXPECT_EQ(plan.setup, c.setup) << c.type;
    }
}

TEST(NoticeRegroupSteps, FollowTheLongMultiplicationPad) {
    const struct {
        const char* name;
        std::int16_t code;
        std::int16_t step;
        std::int16_t seen;
        std::int16_t stepCount;
        bool onesZero;
        Phrases steps;
    } cases[] = {
        {"a step already seen shows nothing", 8, 2, 2, 1, false, {}},
        {"step 1", 8, 1, 0, 1, false, {1}},
        {"step 2", 8, 2, 1, 1, false, {2}},
        {"step 2 with ones 0", 8, 2, 1, 1, true, {5}},
        {"step 3", 8, 3, 2, 1, false, {3}},
        {"step 4", 8, 4, 3, 1, false, {4}},
        {"an unknown step", 8, 5, 4, 1, false, {}},
        {"done after step 1", 2, 1, 1, 1, true, {2}},
        {"done, ones not 0", 2, 2, 2, 1, false, {5}},
        {"done, ones 0, early", 2, 0, 0, 1, true, {5, 6}},
        {"done, ones 0, step 2", 2, 2, 2, 1, true, {6}},
        {"done, ones 0, step 3", 2, 3, 3, 1, true, {4}},
        {"done, several lines, step 3", 2, 3, 3, 2, false, {4}},
        {"done, several lines", 2, 4, 4, 2, false, {7}},
        {"another code", 5, 1, 0, 1, false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoticeRegroupSteps(c.code, c.step, c.seen, c.stepCount, c.onesZero), c.steps)
            << c.name;
    }
}

TEST(PraisePhrase, HalfTheTimeTheKindsOwnElseTheSharedOnes) {
    EXPECT_EQ(PraisePhrase(false, 0, 0), 400);
    EXPECT_EQ(PraisePhrase(false, 49, 9), 409);
    EXPECT_EQ(PraisePhrase(true, 49, 12), 423);
    EXPECT_EQ(PraisePhrase(true, 50, 0), 389);
    EXPECT_EQ(PraisePhrase(false, 99, 9), 398);
}

} // namespace
