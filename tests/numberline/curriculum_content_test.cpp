// The ladder in the shipped Brel2.res: every level 1..25 has problems, every problem and target
// layout it names is there and reads, every problem the ladder can deal (one player climbing
// to the top level, every two-player category and the mixed problems) exists, and the adult
// page's topics name one topic for each level of the ladder.
#include "activities/numberline/line_tables.h"
#include "activities/numberline/problem_table.h"
#include "kit/level_picker.h"
#include "resources/res_mgr.h"
#include "tests/shell/topics_section.h"

#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace numberline {
namespace {

class CurriculumContent : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_reader.Open(std::string(BREL_BUILD_DIR) + "/Brel2.res"), 1);
        const std::optional<restable::Table> table = Load(kProblemTable, 2001);
        ASSERT_TRUE(table.has_value());
        static constexpr restable::FieldRef kLevel = restable::FieldOf(kProblemTable, "level");
        static constexpr restable::FieldRef kStep = restable::FieldOf(kProblemTable, "step");
        static constexpr restable::FieldRef kId = restable::FieldOf(kProblemTable, "problem");
        for (std::size_t k = 0; k < table->Count(); ++k) {
            m_records.push_back({static_cast<std::int16_t>(table->Get(k, kLevel)),
                                 static_cast<std::int16_t>(table->Get(k, kStep)),
                                 static_cast<std::int16_t>(table->Get(k, kId))});
        }
    }

    // The item read and checked against its layout, or nothing when it is missing or faulty.
    std::optional<restable::Table> Load(const restable::TableLayout& layout, std::int16_t id) {
        ResEntry* entry = m_reader.Find(restable::TypeValue(layout), id);
        if (entry == nullptr) {
            return std::nullopt;
        }
        std::vector<std::uint8_t> bytes(entry->size);
        entry->readPos = 0;
        if (m_reader.Read(bytes.data(), entry, entry->size) != 1) {
            return std::nullopt;
        }
        restable::TableRead read = restable::Table::Read(layout, bytes);
        EXPECT_TRUE(read.table.has_value()) << layout.name << " " << id;
        return std::move(read.table);
    }

    // Deals the whole run of the ladder's current level and step, checking each problem.
    void ExpectRunDealt(CProblemLadder& ladder, const std::string& where) {
        ASSERT_GE(ladder.RunStart(), 0) << where;
        for (std::int32_t k = ladder.RunStart(); k <= ladder.RunEnd(); ++k) {
            const std::int16_t id = ladder.NextProblemKey();
            EXPECT_TRUE(m_problems.contains(id)) << where << ": problem " << id;
        }
    }

    CResMgr m_reader;
    std::vector<ProblemKey> m_records;
    std::set<std::int16_t> m_problems;
};

TEST_F(CurriculumContent, EveryLevelHasProblemsThatReadWithTheirTargets) {
    std::set<std::int16_t> levels;
    static constexpr restable::FieldRef kTargets = restable::FieldOf(kProblem, "targets");
    static constexpr restable::FieldRef kLayout = restable::FieldOf(kLayoutList, "layout");
    for (const ProblemKey& record : m_records) {
        levels.insert(record.level);
        const std::optional<restable::Table> problem = Load(kProblem, record.problemId);
        ASSERT_TRUE(problem.has_value()) << "problem " << record.problemId;
        const auto list = static_cast<std::int16_t>(problem->Head(kTargets));
        const std::optional<restable::Table> layouts = Load(kLayoutList, list);
        ASSERT_TRUE(layouts.has_value()) << "problem " << record.problemId << ": list " << list;
        for (std::size_t k = 0; k < layouts->Count(); ++k) {
            const auto layout = static_cast<std::int16_t>(layouts->Get(k, kLayout));
            const std::optional<restable::Table> targets = Load(kTargetLayout, layout);
            ASSERT_TRUE(targets.has_value()) << "list " << list << ": layout " << layout;
            EXPECT_GT(targets->Count(), 0U) << "layout " << layout;
        }
    }
    for (std::int16_t level = 1; level < CProblemLadder::kTopLevel; ++level) {
        EXPECT_TRUE(levels.contains(level)) << "level " << level;
    }
}

TEST_F(CurriculumContent, EveryProblemTheLadderDealsExists) {
    for (const ProblemKey& record : m_records) {
        if (Load(kProblem, record.problemId)) {
            m_problems.insert(record.problemId);
        }
    }
    // The last of each range, so every run is dealt in one fixed order.
    CProblemLadder ladder([](std::int16_t range) -> std::int16_t {
        return range > 0 ? static_cast<std::int16_t>(range - 1) : std::int16_t{0};
    });
    ladder.LoadProblemKeys(m_records);

    // One player, from the table's first level and step to the mixed top level.
    ladder.SetLevel(0, 0);
    EXPECT_EQ(ladder.Level(), 1);
    for (std::int32_t game = 0; ladder.Level() != CProblemLadder::kTopLevel; ++game) {
        ASSERT_LT(game, 100) << "the ladder never reaches the top level";
        ExpectRunDealt(ladder, "level " + std::to_string(ladder.Level()));
        ladder.AdvanceLadder(1);
    }
    ExpectRunDealt(ladder, "the top level");

    // Two players: every category and each of its levels in turn, and the mixed problems.
    for (const std::int16_t type : {0, 1, 3}) {
        for (std::int16_t kind = 0; kind < 3; ++kind) {
            ladder.SelectProblems(type, kind);
            for (std::int32_t game = 0; game < 5; ++game) {
                ExpectRunDealt(ladder, "category " + std::to_string(ladder.Category()) + " level " +
                                           std::to_string(ladder.Level()));
                ladder.NextLevel(2);
            }
        }
    }
    ladder.SelectProblems(CProblemLadder::kMixedType, 0);
    ExpectRunDealt(ladder, "the mixed problems");
}

TEST_F(CurriculumContent, TheAdultPageNamesOneTopicForEachLevel) {
    const std::vector<std::string> ladder =
        TopicsSection(BREL_GENERATED_DIR "/topics.txt", "Skerrin");
    std::set<std::int16_t> levels;
    for (const ProblemKey& record : m_records) {
        levels.insert(record.level);
    }
    // The table's levels, then the mixed top level.
    EXPECT_EQ(ladder.size(), levels.size() + 1);
    EXPECT_EQ(ladder.size(), static_cast<std::size_t>(CProblemLadder::kTopLevel));
}

// The level picker offers every level of the ladder, one a segment, the top level in the end
// zone, and has every picture it lays its popup out from.
TEST_F(CurriculumContent, TheLevelPickerOffersEveryLevelOfTheLadder) {
    ResEntry* entry = m_reader.Find(kResTypeIN, 2030);
    ASSERT_NE(entry, nullptr);
    std::vector<std::uint8_t> bytes(entry->size);
    entry->readPos = 0;
    ASSERT_EQ(m_reader.Read(bytes.data(), entry, entry->size), 1);
    const std::optional<LadderLayout> picker = LadderLayout::Read(bytes);
    ASSERT_TRUE(picker.has_value());
    EXPECT_EQ(picker->LevelsBefore(static_cast<std::int16_t>(picker->last + 1)),
              CProblemLadder::kTopLevel);
    EXPECT_EQ(picker->LevelsBefore(picker->last) + 1, CProblemLadder::kTopLevel);
    for (const std::int16_t k : {0, 1, 2, 3, 4, 11, 12, 13, 14, 15, 16, 17, 18}) {
        EXPECT_NE(m_reader.Find(kResTypeSPR, static_cast<std::int16_t>(2910 + k)), nullptr)
            << "picture " << 910 + k;
    }
}

} // namespace
} // namespace numberline
