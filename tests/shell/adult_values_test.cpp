/*
 * Checks the arithmetic behind the option pages without opening a window. Preferences are turned
 * into page values and back, volumes and ladder levels into slider positions and back, and points
 * in the topics picture into topic numbers. Many cases run both directions in turn, because an
 * untouched page is still written back on commit and rounding or clamping can then change what is
 * stored.
 */
#include "shell/adult_values.h"
#include "shell/stepple_ladders.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace shelltest {
namespace {

class AdultValuesTest : public ::testing::Test {
protected:
    // The defaults give the tests a known record, and each one overwrites only the fields it is
    // about.
    AdultValuesTest() { m_record.SetDefaults(); }
    PrefsRecord m_edited;
    // The reference points into m_edited, so it must be declared after it: members are initialised
    // in order of declaration.
    CPrefs& m_record{m_edited.Fields()};
};

// Two flags fold into one choice: 0 for colour, 1 for printing without colour, 2 for none. The
// case with printing off and colour on shows the loss, since it gives 2 and comes back with both
// flags off.
TEST_F(AdultValuesTest, PrinterChoiceBothWays) {
    struct Case {
        bool allowed, colour;
        std::int32_t choice;
    };
    for (const Case c :
         {Case{true, true, 0}, Case{true, false, 1}, Case{false, true, 2}, Case{false, false, 2}}) {
        SCOPED_TRACE(c.choice);
        PreferenceValues values = PrefsToPages(m_record, c.allowed, c.colour);
        EXPECT_EQ(values.printerChoice, c.choice);
        PagesToPrefs(values, m_record);
        EXPECT_EQ(m_record.m_printingAllowed != 0, c.allowed);
        EXPECT_EQ(m_record.m_colorPrinting != 0, c.allowed && c.colour);
    }
}

TEST_F(AdultValuesTest, EveryFieldRoundTripsAndAStrayRateShowsAsZero) {
    m_record.m_exitAllowed = 0;
    m_record.m_scanningOn = 1;
    m_record.m_volume = 43;
    m_record.m_ownVolume = 1;
    m_record.m_scanRate = 9;
    m_record.m_scanAutomatic = 0;
    m_record.m_reservedB = 7;
    m_record.m_savingAllowed = 0;
    m_record.m_selfAddUsers = 0;
    const PreferenceValues values =
        PrefsToPages(m_record, m_record.m_printingAllowed != 0, m_record.m_colorPrinting != 0);
    // Several choices run against their flags because the first radio button means yes: exit
    // allowed 0 becomes choice 1, and scanning on 1 becomes choice 0. The volume source and
    // self-add keep their sense.
    EXPECT_EQ(values.exitChoice, 1);
    EXPECT_EQ(values.switchChoice, 0);
    EXPECT_EQ(values.volume, 43);
    EXPECT_EQ(values.volumeSource, 1);
    EXPECT_EQ(values.scanRate, 9);
    EXPECT_EQ(values.scanProgression, 1);
    EXPECT_EQ(values.savingChoice, 1);
    EXPECT_EQ(values.selfAdd, 0);

    PrefsRecord back;
    back.Fields().SetDefaults();
    PagesToPrefs(values, back.Fields());
    // Comparing whole images also covers fields with no expectation of their own above, such as
    // m_reservedB. A field that the page values fail to carry shows up as a difference from the
    // defaults.
    EXPECT_EQ(m_edited.ToImage(), back.ToImage());

    // Rates from 29 up show as 0, while the 9 above passes unchanged.
    for (const std::int32_t stray : {29, 30, 0x7FFF}) {
        m_record.m_scanRate = stray;
        EXPECT_EQ(PrefsToPages(m_record, true, true).scanRate, 0) << stray;
    }
}

// The page values are compared with the record as stored, not as shown. A stored rate of 30
// appears as 0, so committing an untouched page already counts as a change. Progression 0 matches
// m_scanAutomatic 1.
TEST_F(AdultValuesTest, ScanNotice) {
    struct Case {
        const char* name;
        std::int32_t switchChoice, progression, rate;
        bool changed;
    };
    m_record.m_scanAutomatic = 1;
    m_record.m_scanRate = 30; // what a substitute record holds
    const Case cases[] = {
        {"a rate of 30 shown as 0 counts as changed", 0, 0, 0, true},
        {"scanning off never tells", 1, 1, 5, false},
        {"the same rate and progression", 0, 0, 30, false},
        {"another progression", 0, 1, 30, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreferenceValues values;
        values.switchChoice = c.switchChoice;
        values.scanProgression = c.progression;
        values.scanRate = c.rate;
        EXPECT_EQ(ScanSettingsChanged(values, m_record), c.changed);
    }
}

TEST_F(AdultValuesTest, SetPrinterCutsTheNamesToTheirFields) {
    std::array<std::uint8_t, CPrefs::kPrinterSettingsSize> mode{};
    mode.fill(0xAB);
    // The inputs are longer than their fields on purpose. Reading the results back as C strings
    // also checks the terminator: 12 characters remain of 20, and 31 of 40.
    SetPrinter(m_record, mode.data(), std::string(20, 'd'), std::string(40, 'v'),
               std::string(40, 'p'));
    EXPECT_EQ(std::string(m_record.m_printerDriver.data()), std::string(12, 'd'));
    EXPECT_EQ(std::string(m_record.m_printerDevice.data()), std::string(31, 'v'));
    EXPECT_EQ(std::string(m_record.m_printerPort.data()), std::string(31, 'p'));
    EXPECT_EQ(m_record.m_printerSettings, mode);
}

TEST(VolumeTest, TheSliderHasEightPositions) {
    struct Case {
        std::int32_t volume, position, stored;
    };
    // A stored 50 shows at 4 and comes back as 57 even when nobody touched it.
    for (const Case c : {Case{0, 0, 0}, Case{50, 4, 57}, Case{100, 7, 100}, Case{14, 1, 14},
                         Case{7, 0, 0}, Case{8, 1, 14}}) {
        SCOPED_TRACE(c.volume);
        // The rows fit rounding to the nearest seventh of 100. A volume of 7 gives 0.49 and
        // position 0, 8 gives 0.56 and position 1, and 50 gives 3.5 and position 4, which is 57.14
        // and stored as 57.
        EXPECT_EQ(VolumeToSliderPos(c.volume), c.position);
        EXPECT_EQ(SliderPosToVolume(c.position), c.stored);
    }
}

TEST(LaddersTest, LaddersToBlockClearsTheValueAfterAChangedLevelOnly) {
    GameBlock block;
    block.reservedB = 0;
    block.activities = {{{3, 11}, {4, 12}, {5, 13}, {6, 14}}};
    LadderValues ladders = BlockToLadders(block);
    EXPECT_EQ(ladders.levels, (std::array<std::int32_t, 4>{3, 4, 5, 6}));
    ladders.levels[0] = 7;
    ladders.rememberProgress = 0;
    ladders.ladderAccess = 0;
    LaddersToBlock(ladders, block);
    // A pair is a level and the value reached on it. Going from level 3 to 7 makes the old 11
    // meaningless, so it becomes 0, while the untouched pairs keep theirs.
    EXPECT_EQ(block.activities[0], (GameBlock::Pair{7, 0}));
    EXPECT_EQ(block.activities[1], (GameBlock::Pair{4, 12}));
    EXPECT_EQ(block.activities[3], (GameBlock::Pair{6, 14}));
    EXPECT_EQ(block.rememberProgress, 0U);
    EXPECT_EQ(block.ladderAccess, 0U);
    EXPECT_EQ(block.reservedB, 0U) << "reserved flag B is never touched";
}

TEST(LaddersTest, LevelsAndPositions) {
    struct Case {
        std::int32_t steps, level, position, levelBack;
    };
    // A position is the level plus 1, held between 1 and steps + 1. With 26 steps, level 40 stops
    // at position 27 and returns as level 25, the last one, and level -3 returns as 0.
    const Case cases[] = {
        {26, 0, 1, 0},    {26, 25, 26, 25}, {26, 26, 27, 25},
        {26, 40, 27, 25}, {22, 21, 22, 21}, {25, -3, 1, 0},
    };
    for (const Case c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(LevelToSliderPos(c.steps, c.level), c.position);
        EXPECT_EQ(SliderPosToLevel(c.steps, c.position), c.levelBack);
    }
    // The top stop's three positions are all the last level.
    for (const std::int32_t p : {26, 27, 28}) {
        EXPECT_EQ(SliderPosToLevel(26, p), 25);
    }
}

TEST(LaddersTest, AStoredLevelBeyondTheLadderLosesItsProgressOnCommit) {
    GameBlock block;
    block.activities[0] = {30, 9};
    LadderValues ladders = BlockToLadders(block);
    // Level 30 goes to position 27 and back to 25. That differs from the stored level, so the
    // commit clears the 9 as it would after a user's change.
    ladders.levels[0] = SliderPosToLevel(26, LevelToSliderPos(26, ladders.levels[0]));
    LaddersToBlock(ladders, block);
    EXPECT_EQ(block.activities[0], (GameBlock::Pair{25, 0}));
}

TEST(TopicsTest, HitTestAndBands) {
    // Client 400 x 240: the picture at (11, 6).
    constexpr std::int32_t kW = 400, kH = 240, x0 = 11, y0 = 6;
    CSteppleTopicsLayout topics;
    // Topics are numbered down the left column first, 1 to 13, and then down the right, 14 to 26.
    topics.SetTopics(13, 13, std::vector<std::int32_t>(26, 1), 5);
    EXPECT_EQ(topics.Selected(), 5);
    EXPECT_EQ(topics.Overflow(), 0) << "a part row does not run on";
    EXPECT_EQ(topics.LeftHeight(), 193);
    struct Case {
        const char* name;
        std::int32_t x, y, topic;
    };
    const Case cases[] = {
        {"first left topic", x0 + 10, y0 + 3, 1},
        {"a band's bottom line belongs to it", x0 + 10, y0 + 18, 1},
        {"second left topic", x0 + 10, y0 + 19, 2},
        {"last left topic", x0 + 10, y0 + 190, 13},
        {"first right topic", x0 + 300, y0 + 5, 14},
        {"last right topic", x0 + 300, y0 + 3 + 12 * 15 + 5, 26},
        {"above the topics", x0 + 10, y0 + 1, 0},
        {"left of the picture", x0 - 1, y0 + 50, 0},
        {"right of the picture", x0 + 378, y0 + 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(topics.HitTest(c.x, c.y, kW, kH), c.topic);
    }
    // The return value is ignored because the call is made for its side effect: hitting a topic
    // also selects it. The band that follows is relative to the picture, so topic 15 starts at 3 +
    // 15 = 18 without the client offset of 6.
    topics.HitTest(x0 + 300, y0 + 3 + 15 + 1, kW, kH);
    EXPECT_EQ(topics.Selected(), 15);
    const auto bands = topics.Highlight();
    ASSERT_EQ(bands.size(), 1U);
    EXPECT_EQ(bands[0].x, 188);
    EXPECT_EQ(bands[0].y, 18);
    EXPECT_EQ(bands[0].height, 15);
}

TEST(TopicsTest, ALongLeftColumnRunsOnAtTheTopOfTheRightHalf) {
    constexpr std::int32_t kW = 377, kH = 227; // the picture at (0, 0)
    CSteppleTopicsLayout topics;
    topics.SetTopics(15, 5, std::vector<std::int32_t>(20, 1), 1);
    // The 31 lines that run on push the right column down, so topic 16 starts at 3 + 31 = 34.
    // Points above that in the right half still hit topic 15, and selecting it gives two bands.
    EXPECT_EQ(topics.Overflow(), 31);
    EXPECT_EQ(topics.LeftHeight(), 193);
    EXPECT_EQ(topics.HitTest(300, 3 + 10, kW, kH), 15) << "the run-on belongs to the last left";
    EXPECT_EQ(topics.HitTest(300, 3 + 31 + 1, kW, kH), 16);
    EXPECT_EQ(topics.RightTopicTop(16), 34);
    topics.HitTest(300, 5, kW, kH);
    EXPECT_EQ(topics.Highlight().size(), 2U);
}

TEST(TopicsTest, TradingTopicsPastTheLadderMeanTheLastLevel) {
    const LadderInfo& trading = Ladders()[2];
    for (const std::int32_t topic : {23, 24, 25, 26}) {
        CSteppleTopicsLayout topics;
        topics.SetTopics(trading.leftTopics, trading.rightTopics, std::vector<std::int32_t>(26, 1),
                         topic);
        // The position is capped at steps + 2, the last of the three positions that belong to the
        // top stop, so topics past the ladder still give level steps - 1.
        const std::int32_t position = std::min(topics.LadderPosition(1), trading.steps + 2);
        EXPECT_EQ(SliderPosToLevel(trading.steps, position), trading.steps - 1) << topic;
    }
}

} // namespace
} // namespace shelltest
