// The generator reading its tables from module 4's file on a started engine: tables the builder
// wrote from a ladder source are dealt from; a module file without them leaves the generator
// with nothing to deal, saying which table is missing, rather than reading past an empty item.
#include "activities/tradestore/problem_generator.h"
#include "tests/engine/test_engine.h"
#include "tools/trading_ladder_items.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ProblemGeneratorLoadTest : public enginetest::EngineFixture {
protected:
    // Module 4's file with these items, then the engine started.
    void StartWith(const std::vector<enginetest::FixtureItem>& items) {
        enginetest::WriteModuleFile(m_home.ProgramFolder(), 4, {}, items);
        Start();
    }
};

TEST_F(ProblemGeneratorLoadTest, DealsFromTheTablesInTheModuleFile) {
    resbuild::ItemSource source;
    source.tag = "TRL";
    source.id = 4000;
    source.text = "picker 18 4 4 40\n"
                  "level 1: Sevens\n"
                  "  sub 1 times: 7x8 8x7\n"
                  "review 2 over 1-1: Top\n";
    const resbuild::EncodeResult built = resbuild::EncodeTradingLadder(source, {});
    ASSERT_EQ(built.error, "");
    std::vector<enginetest::FixtureItem> items;
    for (const resbuild::MadeItem& made : built.items) {
        items.push_back({made.tag, made.id.value_or(source.id), made.bytes});
    }
    StartWith(items);

    CProblemGenerator generator;
    ASSERT_TRUE(generator.IsReady()) << generator.Fault();
    ASSERT_TRUE(generator.SetLevel(1, 1));
    const CTradeProblem* problem = generator.Next(CProblemGenerator::kNoProblem);
    ASSERT_NE(problem, nullptr);
    EXPECT_EQ(problem->type, 1);
    EXPECT_EQ(problem->GetTotal(), 56);
}

TEST_F(ProblemGeneratorLoadTest, AModuleFileWithoutTheTablesLeavesNothingToDeal) {
    StartWith({});
    CProblemGenerator generator;
    EXPECT_FALSE(generator.IsReady());
    EXPECT_EQ(generator.Fault().rfind("trading-levels: ", 0), 0U) << generator.Fault();
    EXPECT_FALSE(generator.SetLevel(1, 1));
    EXPECT_EQ(generator.Next(CProblemGenerator::kNoProblem), nullptr);
}

} // namespace
