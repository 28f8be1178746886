// The number line's tables: written by the builder from text, refused there when a value is out
// of the game's range, and read by the game with every count checked against the item's length.
#include "activities/numberline/line_items.h"
#include "engine/test_engine.h"
#include "tools/table_items.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

resbuild::EncodeResult Build(const std::string& tag, const std::string& text) {
    resbuild::ItemSource source;
    source.tag = tag;
    source.id = 2000;
    source.text = text;
    source.file = "/data/numberline/item.table";
    return resbuild::EncodeTableItem(source, {});
}

TEST(NumberLineTablesTest, TheBuilderWritesEachTableTheGameReads) {
    struct Case {
        std::string tag;
        std::string text;
        Bytes expected;
    };
    const Case cases[] = {
        {"NST", "3 1 2001\n1 0 2002\n", {2, 0, 3, 0, 1, 0, 0xD1, 7, 1, 0, 0, 0, 0xD2, 7}},
        {"NPB", "2 20 2 2  0 0  -3 1  0 0 0  5 40\n1 4\n", {2, 0,    20,   0, 2, 0, 2, 0, 0, 0, 0,
                                                            0, 0xFD, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0,
                                                            5, 0,    40,   0, 1, 0, 1, 0, 4, 0}},
        {"FRC", "1 2\n3 4\n", {2, 0, 1, 0, 2, 0, 3, 0, 4, 0}},
        {"TLB", "300 1\n", {1, 0, 0, 0, 0x2C, 1, 1, 0}},
        {"POL", "7\n", {1, 0, 7, 0}},
        {"TCG", "3 -500 4\n", {1, 0, 3, 0, 0x0C, 0xFE, 4, 0}},
    };
    for (const Case& c : cases) {
        const resbuild::EncodeResult result = Build(c.tag, c.text);
        EXPECT_EQ(result.error, "") << c.tag;
        EXPECT_EQ(result.bytes, c.expected) << c.tag;
    }
}

// Values the game cannot use never reach a resource file: a line of no minor intervals or of
// more than 500 would divide by zero, a zero denominator is no value, a tier or a row outside the
// game's tables indexes past them, an empty layout list leaves nothing to deal.
TEST(NumberLineTablesTest, TheBuilderRefusesValuesTheGameCannotUse) {
    struct Case {
        std::string tag;
        std::string text;
        std::string field;
    };
    const Case cases[] = {
        {"NPB", "2 0 2 2  0 0  0 1  0 0 0  5 40\n", "minor"},
        {"NPB", "2 501 2 2  0 0  0 1  0 0 0  5 40\n", "minor"},
        {"NPB", "2 20 0 2  0 0  0 1  0 0 0  5 40\n", "per-major"},
        {"NPB", "2 20 2 0  0 0  0 1  0 0 0  5 40\n", "per-label"},
        {"NPB", "4 20 2 2  0 0  0 1  0 0 0  5 40\n", "scale"},
        {"NPB", "2 20 2 2  0 9  0 1  0 0 0  5 40\n", "decimals"},
        {"NPB", "2 20 2 2  0 0  0 0  0 0 0  5 40\n", "start-denominator"},
        {"NPB", "2 20 2 2  0 0  0 1  5 0 0  5 40\n", "mode"},
        {"NPB", "2 20 2 2  0 0  0 1  0 0 0  5 40\n1 0\n", "denominator"},
        {"FRC", "1 0\n", "denominator"},
        {"NST", "26 0 2001\n", "level"},
        {"TLB", "300 4\n", "tier"},
        {"TCG", "0 100 5\n", "row"},
        {"POL", "", "records"},
    };
    for (const Case& c : cases) {
        const resbuild::EncodeResult result = Build(c.tag, c.text);
        EXPECT_NE(result.error.find(c.field), std::string::npos)
            << c.tag << " \"" << c.text << "\": " << result.error;
        EXPECT_TRUE(result.bytes.empty()) << c.tag;
    }
}

class FractionListTest : public enginetest::EngineFixture {
protected:
    // Module 2's file with the given FRC items, then the engine started in the home module.
    void StartWith(const std::vector<enginetest::FixtureItem>& items) {
        enginetest::WriteModuleFile(m_home.ProgramFolder(), 2, {}, items);
        Start();
    }
    static Bytes Fractions(const std::string& text) {
        const resbuild::EncodeResult result = Build("FRC", text);
        EXPECT_EQ(result.error, "");
        return result.bytes;
    }
    static std::vector<std::string> Texts(const CGrowArray<CFraction>& list) {
        std::vector<std::string> texts;
        for (std::int32_t i = 0; i < list.GetCount(); ++i) {
            texts.push_back(std::to_string(list[i].GetWhole()) + " " +
                            std::to_string(list[i].GetNumerator()) + "/" +
                            std::to_string(list[i].GetDenominator()));
        }
        return texts;
    }
};

TEST_F(FractionListTest, ReadsEveryValueInMixedFormAndReplacesTheList) {
    StartWith({{"FRC", 2001, Fractions("1 4\n5 2\n-7 2\n6 3\n")}});
    CGrowArray<CFraction> list(5);
    ASSERT_TRUE(LoadFractionList(2001, list));
    ASSERT_TRUE(LoadFractionList(2001, list));
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"0 1/4", "2 1/2", "-3 1/2", "2 0/3"}));
}

// The count is checked against the item's length before a value is read: a short or damaged item
// reads as no list at all, never as values from past its end.
TEST_F(FractionListTest, ADamagedOrMissingItemLeavesTheListEmpty) {
    Bytes shortItem = Fractions("1 2\n3 4\n");
    shortItem[0] = 3; // three values claimed, two present
    Bytes zeroDenominator = Fractions("1 2\n");
    zeroDenominator[4] = 0;
    StartWith({{"FRC", 2002, shortItem}, {"FRC", 2003, zeroDenominator}, {"FRC", 2004, {1}}});

    for (const std::int16_t id : {2002, 2003, 2004, 2005}) {
        CGrowArray<CFraction> list(5);
        list.SetCount(2);
        EXPECT_FALSE(LoadFractionList(id, list)) << id;
        EXPECT_EQ(list.GetCount(), 0) << id;
    }
}

} // namespace
