// The ladder in the shipped Brel4.res: the tables pass the generator's check, the level
// picker's ladder offers exactly the levels the tables hold (as many as the adult page's
// trading ladder has steps, each named there by its topic), every level it offers can be picked,
// a child answering without mistakes climbs every level in turn to the top and stays there, and
// every problem can be pictured.
#include "activities/tradestore/problem_generator.h"
#include "kit/level_picker.h"
#include "platform/headless/headless_backend.h"
#include "platform/random.h"
#include "resources/res_mgr.h"
#include "shell/stepple_ladders.h"
#include "tests/shell/topics_section.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

class TradingLadderContent : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SeedRandom(11);
        ASSERT_EQ(m_reader.Open(BREL_BUILD_DIR "/Brel4.res"), 1);
        auto main = Load(trading::kMainLevels, trading::kMainLevelsId);
        auto review = Load(trading::kReviewLevels, trading::kReviewLevelsId);
        auto pairs = Load(trading::kPairs, trading::kPairsId);
        ASSERT_TRUE(main && review && pairs);
        m_tables = trading::TradingTables{std::move(*main), std::move(*review), std::move(*pairs)};
    }

    std::optional<std::vector<std::uint8_t>> Bytes(std::int32_t type, std::int16_t id) {
        ResEntry* entry = m_reader.Find(type, id);
        if (entry == nullptr) {
            return std::nullopt;
        }
        std::vector<std::uint8_t> bytes(entry->size);
        entry->readPos = 0;
        if (m_reader.Read(bytes.data(), entry, entry->size) != 1) {
            return std::nullopt;
        }
        return bytes;
    }

    std::optional<restable::Table> Load(const restable::TableLayout& layout, std::int16_t id) {
        const auto bytes = Bytes(restable::TypeValue(layout), id);
        if (!bytes) {
            ADD_FAILURE() << layout.name << " " << id << " is missing";
            return std::nullopt;
        }
        restable::TableRead read = restable::Table::Read(layout, *bytes);
        EXPECT_TRUE(read.table.has_value()) << layout.name << ": " << read.fault.message;
        return std::move(read.table);
    }

    // The highest level number of the tables: the top of the ladder.
    std::int32_t Top() const {
        std::int32_t top = 0;
        for (const restable::Table* levels : {&m_tables->mainLevels, &m_tables->reviewLevels}) {
            for (std::size_t k = 0; k < levels->Count(); ++k) {
                top = std::max(top, levels->Get(k, trading::kLevel));
            }
        }
        return top;
    }

    platform::headless::HeadlessPlatform m_platform;
    CResMgr m_reader;
    std::optional<trading::TradingTables> m_tables;
};

TEST_F(TradingLadderContent, ThePickerOffersEveryLevelOfTheTablesAndEachCanBePicked) {
    const auto item = Bytes(restable::TypeValue(trading::kMainLevels), trading::kLadderId);
    ASSERT_TRUE(item.has_value());
    const std::optional<LadderLayout> ladder = LadderLayout::Read(*item);
    ASSERT_TRUE(ladder.has_value());
    const std::int32_t levels = ladder->LevelsBefore(static_cast<std::int16_t>(ladder->last + 1));
    EXPECT_EQ(levels, Top());
    // The adult page stores a level of this ladder (Marrowby, module 4) from each slider step.
    EXPECT_EQ(levels, Ladders()[2].steps);

    // The adult page's topics, the trading section made from the ladder's source.
    const std::vector<std::string> topics =
        TopicsSection(BREL_GENERATED_DIR "/adult_topics.txt", "Marrowby");
    EXPECT_EQ(static_cast<std::int32_t>(topics.size()), levels);
    ASSERT_FALSE(topics.empty());
    EXPECT_EQ(topics.front(), "Twos");

    CProblemGenerator generator(*m_tables);
    ASSERT_TRUE(generator.IsReady()) << generator.Fault();
    for (std::int16_t level = 1; level <= levels; ++level) {
        EXPECT_TRUE(generator.SetLevel(level, 1)) << "level " << level;
        EXPECT_EQ(generator.Level(), level);
        EXPECT_NE(generator.Next(CProblemGenerator::kNoProblem), nullptr);
    }
}

TEST_F(TradingLadderContent, ClimbsEveryLevelInTurnToTheTopAndStays) {
    CProblemGenerator generator(*m_tables);
    ASSERT_TRUE(generator.IsReady()) << generator.Fault();
    generator.SetLevel(1, 1);
    std::vector<std::int32_t> climbed{generator.Level()};
    generator.Next(CProblemGenerator::kNoProblem);
    for (int k = 0; k < 200; ++k) {
        generator.Next(0);
        if (generator.Level() != climbed.back()) {
            climbed.push_back(generator.Level());
        }
    }
    std::vector<std::int32_t> everyLevel;
    for (std::int32_t level = 1; level <= Top(); ++level) {
        everyLevel.push_back(level);
    }
    EXPECT_EQ(climbed, everyLevel);
    EXPECT_TRUE(generator.InReview());
}

TEST_F(TradingLadderContent, EveryProblemIsAMultiplicationThatCanBePictured) {
    const restable::Table& pairs = m_tables->pairs;
    CProblemGenerator generator(*m_tables);
    ASSERT_TRUE(generator.IsReady()) << generator.Fault();
    std::set<std::int16_t> types;
    for (std::size_t k = 0; k < pairs.Count(); ++k) {
        const std::int32_t level = pairs.Get(k, trading::kPairLevel);
        const std::int32_t subLevel = pairs.Get(k, trading::kPairSubLevel);
        const std::int32_t a = pairs.Get(k, trading::kFirst);
        const std::int32_t b = pairs.Get(k, trading::kSecond);
        std::string where = "pair ";
        where.append(std::to_string(k)).append(": ").append(std::to_string(a));
        where.append("x").append(std::to_string(b));
        // The quantity picture shows a rows of b things, up to 29 by 34.
        EXPECT_LE(a, 29) << where;
        EXPECT_LE(b, 34) << where;
        generator.SetLevel(static_cast<std::int16_t>(level), static_cast<std::int16_t>(subLevel));
        types.insert(generator.KindOf(static_cast<std::int16_t>(level),
                                      static_cast<std::int16_t>(subLevel), k));
    }
    // Times tables on one line, then long multiplication; division comes later.
    EXPECT_EQ(types, (std::set<std::int16_t>{1, 2}));
}

} // namespace
