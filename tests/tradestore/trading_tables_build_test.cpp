// The trading tables and the level picker's ladder written by the builder from the ladder's
// source: the bytes the game reads, and the sources refused, with the line named, where the game
// could not deal from them.
#include "activities/tradestore/trading_tables.h"
#include "tools/trading_ladder_items.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Encodes a ladder text as if it had been read from a file. The tag and the last part of the path
// come back at the head of error messages as "TRL ladder.txt: ", which the refusal test relies on.
resbuild::EncodeResult BuildLadder(const std::string& text) {
    resbuild::ItemSource source;
    source.tag = "TRL";
    source.id = 4000;
    source.text = text;
    source.file = "/data/trading/ladder.txt";
    return resbuild::EncodeTradingLadder(source, {});
}

// Lays out 16-bit words with the low byte first, whatever the machine's own order: 421 becomes A5
// 01. Masking each half keeps negative words right as well, so -1 gives FF FF.
std::vector<std::uint8_t> Words(std::initializer_list<std::int16_t> words) {
    std::vector<std::uint8_t> bytes;
    for (const std::int16_t word : words) {
        bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((word >> 8) & 0xFF));
    }
    return bytes;
}

// Two main levels (the second of two sub-levels), a review level over both, and the top.
const std::string kLadder = "picker 18 4 4 40\n"
                            "level 1: Twos\n"
                            "  sub 1 times: 2x3 2x4  # the first pairs\n"
                            "level 2: Long\n"
                            "  sub 1 long-times: 3x12 4x21\n"
                            "  sub 2 times: 20x3 30x2\n"
                            "review 3 over 1-2: Both\n"
                            "level 4: Sharing\n"
                            "  sub 1 share: 47/6 60/3\n"
                            "review 5 over 4-4: Top\n";

TEST(TradingLadderBuildTest, WritesTheTablesAndThePickersLadderFromOneSource) {
    const resbuild::EncodeResult built = BuildLadder(kLadder);
    ASSERT_EQ(built.error, "");
    // Stops the test here on a wrong count, since the loop and the checks below index four items.
    ASSERT_EQ(built.items.size(), 4U);
    const std::uint16_t ids[] = {4090, 4091, 4100, 4200};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(built.items[k].tag, "IN#");
        EXPECT_EQ(built.items[k].id, ids[k]);
    }
    // The first word is the number of words that follow, 20 here; the next two tables begin the
    // same way with 10 and 32.
    EXPECT_EQ(built.items[0].bytes, Words({20, 1, 1, 2, 0, 1, 2, 1, 2, 2, 2, 2, 2, 2, 4, 1, 4, 1,
                                           2, 6, 5}));
    EXPECT_EQ(built.items[1].bytes, Words({10, 3, 1, 6, 0, 1, 5, 1, 2, 6, 5}));
    // Each pair takes four words: level, sub-level and its two numbers, so eight pairs make 32.
    // 47/6 under level 4, sub-level 1 becomes 4, 1, 47, 6. The review levels 3 and 5 have no rows
    // of their own.
    EXPECT_EQ(built.items[2].bytes,
              Words({32, 1, 1, 2, 3, 1, 1, 2, 4, 2, 1, 3, 12, 2, 1, 4, 21, 2, 2, 20, 3, 2, 2, 30,
                     2, 4, 1, 47, 6, 4, 1, 60, 3}));
    // Five levels, one segment and one row each.
    EXPECT_EQ(built.items[3].bytes,
              Words({0, 4, 18, 4, 4, 40, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST(TradingLadderBuildTest, RefusesWhatTheGameCannotDealFromWithTheLineNamed) {
    struct Case {
        // Names the case in failure output and takes no part in the check.
        const char* what;
        std::string from;   // replaced in kLadder
        std::string to;
        std::string error;  // the part of the message that must be there
    };
    const Case cases[] = {
        {"a range with no pairs", "sub 2 times: 20x3 30x2", "sub 2 times:",
         "line 6: sub-level 2 has no pairs"},
        {"a level with no sub-levels", "  sub 1 share: 47/6 60/3\n", "",
         "line 8: level 4 has no sub-levels"},
        {"a division by 0", "60/3", "60/0", "line 9: 60/0: a division by 0"},
        {"a dividend past the pictures", "47/6", "421/6",
         "line 9: 421/6: the dividend 421 is outside 0 to 420"},
        {"a shared quotient past the machine", "60/3", "400/4",
         "line 9: 400/4: the quotient 100 is above 99"},
        {"a factor the host cannot say", "4x21", "4x41",
         "line 5: 4x41: the factor 41 is not a number the host says in one phrase"},
        {"a divisor the host cannot say", "47/6", "470/45",
         "line 9: 470/45: the divisor 45 is not a number the host says"},
        {"a pair too big to say", "2x4", "2x1000", "line 3: 2x1000: factor: '1000' is not"},
        {"a negative factor", "2x4", "2x-1", "line 3: 2x-1: factor: '-1' is not"},
        {"a pair of the wrong kind", "47/6", "47x6", "line 9: '47x6' is not a pair written N/D"},
        {"an unknown kind", "long-times", "longtimes", "line 5: 'longtimes' is not a kind"},
        {"sub-levels out of order", "sub 2 times", "sub 3 times",
         "line 6: sub-level 3 where sub-level 2 comes next"},
        {"a level out of order", "level 4: Sharing", "level 6: Sharing",
         "line 8: level 6 where level 4 comes next"},
        {"a review over levels not written", "over 1-2", "over 1-4",
         "line 7: levels 1 to 4 are not main levels written above"},
        {"a level without a topic", "level 2: Long", "level 2:",
         "line 4: the level has no topic"},
        {"a main level above the top", "review 5 over 4-4: Top\n",
         "review 5 over 4-4: Top\nlevel 6: Late\n  sub 1 times: 2x2 3x3\n",
         "line 10: the last review level (the top) is below level 6"},
        {"a level number left out", "review 3 over 1-2: Both\n", "",
         "line 7: level 4 where level 3 comes next"},
        {"no picker line", "picker 18 4 4 40\n", "", "the source has no picker line"},
        {"a statement it does not know", "level 1: Twos", "stage 1: Twos",
         "line 2: 'stage' is not a statement"},
    };
    for (const Case& c : cases) {
        std::string text = kLadder;
        const auto at = text.find(c.from);
        // A case whose text no longer occurs in kLadder stops here by name, before replace is
        // given an invalid position.
        ASSERT_NE(at, std::string::npos) << c.what;
        // Replaces the first occurrence, so the text to replace has to be long enough to pick out
        // the intended place.
        text.replace(at, c.from.size(), c.to);
        const std::string error = BuildLadder(text).error;
        // A substring match from the file name onwards, so a message may go on after the expected
        // part.
        EXPECT_NE(error.find("TRL ladder.txt: " + c.error), std::string::npos)
            << c.what << ": " << error;
    }
    // Has a text of its own because kLadder holds two review levels, on separate lines, that would
    // both have to go. The message is looked for without a line, as the fault belongs to the whole
    // ladder.
    EXPECT_NE(BuildLadder("picker 18 4 4 40\nlevel 1: A\n  sub 1 times: 2x2 2x3\n").error.find(
                  "the ladder has no review level"),
              std::string::npos);
}

} // namespace
