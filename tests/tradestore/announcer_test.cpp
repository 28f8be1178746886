// The store's announcer on a started engine: what it says for each department, the closing
// phrases of a visit and its farewells, read from the record of started sounds.
#include "activities/tradestore/announcer.h"

#include "engine/game_calls.h"
#include "kit/stage_kit_fixture.h"
#include "media/sound_mgr.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Judges the announcer by the sounds that start, not by its inner state. The constructor hooks the
// engine's start listener, which appends to m_started, and TakeStartedSounds empties that record,
// so each check sees just what was said since the last one.
class AnnouncerTest : public kit_test::StageKitTest {
protected:
    AnnouncerTest() : StageKitTest(Items()) {
        m_engine->Sound()->SetStartListener([this](std::int32_t id, std::int32_t /*channel*/) {
            // Fixture sounds are numbered 1000 plus the phrase, so the remainder gives the phrase
            // back: 1041 is recorded as 41.
            m_started.push_back(static_cast<std::int16_t>(id % 1000));
        });
    }
    // The listener captures this, so it is taken off before m_started is destroyed.
    ~AnnouncerTest() override { m_engine->Sound()->SetStartListener({}); }

    std::vector<std::int16_t> TakeStartedSounds() {
        std::vector<std::int16_t> ids;
        ids.swap(m_started);
        return ids;
    }

    // Static because its result is passed to the base constructor, before this class's members
    // exist.
    static std::vector<enginetest::FixtureItem> Items() {
        std::vector<enginetest::FixtureItem> items;
        // Both ends are included: add(234, 238) makes the five sounds 1234 to 1238.
        const auto add = [&items](int first, int last) {
            for (int id = first; id <= last; ++id) {
                items.push_back(enginetest::SolidSound(static_cast<std::uint16_t>(1000 + id), 4000, 128));
            }
        };
        add(1, 70);
        add(234, 238);
        add(728, 771);
        return items;
    }

    std::vector<std::int16_t> m_started;
};

TEST_F(AnnouncerTest, ADepartmentIsIntroducedInPartsAndTheVisitsFirstEndsOnItsGreeting) {
    CAnnouncer announcer;
    announcer.Announce(2, 10);
    const std::vector<std::int16_t> said = TakeStartedSounds();
    ASSERT_EQ(said.size(), 5U);
    EXPECT_EQ(said[0], 728);
    EXPECT_EQ(said[1], 729);
    EXPECT_GE(said[2], 1);
    EXPECT_LE(said[2], 5);
    EXPECT_GE(said[3], 6);
    EXPECT_LE(said[3], 8);
    EXPECT_EQ(said[4], store::kFirstClosingPhrase);

    // Later announcements close on the bag's other phrases, never the one just said.
    std::int16_t last = said[4];
    // One round could miss a repeat by luck, so last moves along and each closing is compared with
    // the one before it.
    for (int sale = 0; sale < 30; ++sale) {
        announcer.Announce(2, 27);
        const std::vector<std::int16_t> next = TakeStartedSounds();
        // Stops the test here on a short list, before next[4] would read past its end.
        ASSERT_EQ(next.size(), 5U);
        EXPECT_EQ(next[0], 771);
        EXPECT_GE(next[4], store::kFirstClosingPhrase);
        EXPECT_LE(next[4], store::kLastClosingPhrase);
        EXPECT_NE(next[4], last);
        last = next[4];
    }
}

TEST_F(AnnouncerTest, DepartmentZeroIsOnePhraseAndChangeMakingSalesAreSilent) {
    CAnnouncer announcer;
    announcer.Announce(1, 10);
    EXPECT_TRUE(TakeStartedSounds().empty());
    for (int sale = 0; sale < 10; ++sale) {
        announcer.Announce(2, 0);
        const std::vector<std::int16_t> said = TakeStartedSounds();
        ASSERT_EQ(said.size(), 1U);
        EXPECT_GE(said[0], 234);
        EXPECT_LE(said[0], 238);
    }
}

TEST_F(AnnouncerTest, FarewellSaysTheDepartmentsPhraseAfterItsClosingAnimation) {
    CAnnouncer announcer;
    announcer.Farewell(10, 12);
    EXPECT_EQ(TakeStartedSounds(), std::vector<std::int16_t>{41});
    announcer.Farewell(0, 12);
    announcer.Farewell(10, 0);
    // One check covers both calls above: a zero in either argument leaves the farewell unsaid.
    EXPECT_TRUE(TakeStartedSounds().empty());
}

TEST_F(AnnouncerTest, APhraseCutShortSilencesThoseSaidWithinThirtyTicks) {
    CAnnouncer announcer;
    // The click is already waiting when phrase 1 starts, so it cuts that phrase short and phrase 2
    // never starts.
    m_platform->click(m_window, {5, 5});
    announcer.SayPhrase(1);
    announcer.SayPhrase(2);
    EXPECT_EQ(TakeStartedSounds(), std::vector<std::int16_t>{1});
    // One tick more than the thirty for which a cut phrase silences the next.
    WaitTicks(31);
    announcer.SayPhrase(3);
    EXPECT_EQ(TakeStartedSounds(), std::vector<std::int16_t>{3});
}

TEST_F(AnnouncerTest, PausingHidesTheFigureAndResumingRunsTheDepartmentAgain) {
    CAnnouncer announcer;
    announcer.Announce(2, 10);
    announcer.Pause(1);
    EXPECT_EQ(AnimGetImage(announcer.Anim()), kNoImage);
    EXPECT_EQ(AnimIsDone(announcer.Anim()), 1);
    announcer.Pause(0);
    // The department was given to Announce alone, so the 10 must have outlasted the pause.
    EXPECT_EQ(announcer.Department(), 10);
}

} // namespace
