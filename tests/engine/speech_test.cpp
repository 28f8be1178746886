// Speaking clips with lip-sync cues: when the cues come due, how a chain shares them, what cuts
// the speech short, the guards around the module's Idle and the bound on stuck channels.
#include "engine/game_calls.h"
#include "media/anim.h"
#include "media/ticks.h"
#include "platform/cursor.h"
#include "platform/message_queue.h"
#include "test_engine.h"
#include "tools/le_bytes.h"
#include "tools/sound_items.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace enginetest {
namespace {

constexpr int kSampleRate = 11025;

std::vector<std::uint8_t> Clip(int milliseconds) {
    const std::vector<std::uint8_t> samples(
        static_cast<std::size_t>(kSampleRate * milliseconds / 1000), 150);
    return resbuild::SndItemBytes(samples);
}

// A CUE item of (milliseconds, picture) pairs under a stored count.
std::vector<std::uint8_t> Cues(std::int16_t count,
                               const std::vector<std::pair<std::int32_t, std::int32_t>>& cues) {
    std::vector<std::uint8_t> item;
    resbuild::PutI16(item, count);
    for (const auto& [ms, image] : cues) {
        resbuild::PutI32(item, ms);
        resbuild::PutI32(item, 0);
        resbuild::PutI32(item, image);
    }
    return item;
}

FixtureItem Mouth(std::uint16_t id) {
    return SolidPicture(id, 8, 8, static_cast<std::uint8_t>(id % 100));
}

// Clip 50 (0.5 s) has cues at 0, 100 and 250 ms; clip 51 (0.5 s) has cues of its own; clip 52
// claims five cues but holds one; clip 53 (0.1 s) shares clip 50's cues when chained.
class SpeechTest : public EngineFixture {
protected:
    SpeechTest() {
        WriteModuleFile(m_home.ProgramFolder(), 1, {},
                        {{"SND", 1050, Clip(500)},
                         {"SND", 1051, Clip(500)},
                         {"SND", 1052, Clip(200)},
                         {"SND", 1053, Clip(100)},
                         {"CUE", 1050, Cues(3, {{0, 60}, {100, 61}, {250, 62}})},
                         {"CUE", 1051, Cues(2, {{0, 63}, {100, 61}})},
                         {"CUE", 1052, Cues(5, {{0, 60}})},
                         {"CUE", 1053, Cues(3, {{0, 60}, {100, 61}, {250, 62}})},
                         Mouth(1060), Mouth(1061), Mouth(1062), Mouth(1063)});
        Start();
        m_mouth = AnimNew(100, 100, 2);
    }

    // Records the mouth picture at every module Idle where it has changed.
    void WatchMouth() {
        m_engine->m_hooks[1].idle = [this] {
            const std::int16_t image = AnimGetImage(m_mouth);
            if (m_seen.empty() || m_seen.back().second != image) {
                m_seen.emplace_back(GetTicks(), image);
            }
        };
    }

    std::vector<std::int16_t> ImagesSeen() const {
        std::vector<std::int16_t> images;
        for (const auto& seen : m_seen) {
            images.push_back(seen.second);
        }
        return images;
    }

    CZebAnim* m_mouth{nullptr};
    std::vector<std::pair<std::uint32_t, std::int16_t>> m_seen;
};

TEST_F(SpeechTest, CuesComeDueAtTheirTicksAndTheMouthEndsOnTheLast) {
    struct Case {
        const char* name;
        std::uint32_t clockMs; // 0: as the fixture left it
    };
    // The tick count wraps to 0 after 257,698,037 (at 0xFFFFFFFF ms): 40 ms before that, the
    // cues at 100 and 250 ms come due after the wrap.
    const Case cases[] = {{"from the start", 0}, {"across the tick wrap", 0xFFFFFFFFu - 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.clockMs != 0) {
            m_platform->fakeClock().set(c.clockMs);
        }
        m_seen.clear();
        AnimShowImage(m_mouth, 2);
        AnimWaitDone(m_mouth);
        WatchMouth();
        std::int16_t channel = 0;
        const std::int16_t clips[] = {50, 0};
        EXPECT_EQ(Speak(m_mouth, 1, 1, &channel, clips), 0);
        EXPECT_GE(channel, 1);
        EXPECT_LE(channel, 8);

        // 0, 100 and 250 ms are 0, 6 and 15 ticks after the first cue.
        ASSERT_EQ(ImagesSeen(), (std::vector<std::int16_t>{60, 61, 62}));
        EXPECT_EQ(TicksSince(m_seen[0].first, m_seen[1].first), 6);
        EXPECT_EQ(TicksSince(m_seen[0].first, m_seen[2].first), 15);
        EXPECT_EQ(AnimGetImage(m_mouth), 62);
    }
}

TEST_F(SpeechTest, AChainSharesTheFirstClipsCuesAndSeparateClipsUseTheirOwn) {
    struct Case {
        const char* name;
        std::vector<std::int16_t> clips;
        std::vector<std::int16_t> seen;
        std::int16_t last;
    };
    const Case cases[] = {
        // Clip 53 lasts 0.1 s, so the cue at 250 ms falls within clip 51.
        {"chain", {-1, 53, 51, 0}, {60, 61, 62}, 62},
        // Clip 53 closes on 62 and clip 51 shows 63 at once, before the module's next Idle.
        {"separate clips", {53, 51, 0}, {60, 61, 63, 61}, 61},
        // Five cues claimed, one held: only that one is read.
        {"count past the item", {52, 0}, {60}, 60},
    };
    for (const Case& c : cases) {
        m_seen.clear();
        AnimShowImage(m_mouth, 2);
        AnimWaitDone(m_mouth);
        WatchMouth();
        EXPECT_EQ(Speak(m_mouth, 1, 1, nullptr, c.clips), 0) << c.name;
        EXPECT_EQ(ImagesSeen(), c.seen) << c.name;
        EXPECT_EQ(AnimGetImage(m_mouth), c.last) << c.name;
    }
}

TEST_F(SpeechTest, OnlyAClickOrACloseFocusOrActivationCutsTheSpeechShort) {
    struct Case {
        const char* name;
        std::int16_t clickFlag;
        std::uint32_t removeFlags;
        std::uint32_t message;
        std::int16_t cut;
        bool pressLeftQueued;
        platform::CursorShape cursorWhileSpeaking;
    };
    using platform::CursorShape;
    const Case cases[] = {
        {"press, removed", 1, 1, platform::WM_LBUTTONDOWN, 1, false, CursorShape::Arrow},
        {"press, kept", 1, 0, platform::WM_LBUTTONDOWN, 1, true, CursorShape::Arrow},
        {"press without the click flag", 0, 1, platform::WM_LBUTTONDOWN, 0, false,
         CursorShape::Wait},
        {"key press", 1, 1, platform::WM_KEYDOWN, 0, false, CursorShape::Arrow},
        {"focus lost without the click flag", 0, 1, platform::WM_KILLFOCUS, 1, false,
         CursorShape::Wait},
        {"activation", 1, 1, platform::WM_ACTIVATEAPP, 1, false, CursorShape::Arrow},
    };
    for (const Case& c : cases) {
        bool posted = false;
        CursorShape shown = CursorShape::Arrow;
        m_engine->m_hooks[1].idle = [&] {
            if (!posted) {
                posted = true;
                shown = m_platform->shownCursor();
                platform::PostMessage(m_window, c.message, 0, platform::MakePointParam(5, 5));
            }
        };
        const std::int16_t clips[] = {50, 0};
        EXPECT_EQ(Speak(m_mouth, c.clickFlag, c.removeFlags, nullptr, clips), c.cut) << c.name;
        EXPECT_TRUE(posted) << c.name;
        EXPECT_EQ(shown, c.cursorWhileSpeaking) << c.name;
        EXPECT_EQ(m_platform->shownCursor(), CursorShape::Arrow) << c.name;
        platform::Message left;
        EXPECT_EQ(platform::PeekMessage(left, platform::kNoWindow, platform::WM_LBUTTONDOWN,
                                        platform::WM_LBUTTONDOWN, platform::Peek::Remove),
                  c.pressLeftQueued)
            << c.name;
        if (c.cut != 0 && c.message == platform::WM_LBUTTONDOWN) {
            EXPECT_EQ(IsSoundPlaying(-1), 0) << c.name << ": a click stops the sound";
        }
        FlushInput(kAllInput);
        StopAllSounds();
    }
}

TEST_F(SpeechTest, ACutBeforeTheLastClipClosesOnTheLastClipsCues) {
    m_engine->m_hooks[1].idle = [this] {
        platform::PostMessage(m_window, platform::WM_LBUTTONDOWN, 0, 0);
    };
    const std::int16_t clips[] = {50, 51, 0};
    EXPECT_EQ(Speak(m_mouth, 1, 1, nullptr, clips), 1);
    EXPECT_EQ(AnimGetImage(m_mouth), 61);
}

TEST_F(SpeechTest, TheModulesIdleRunsOnlyUnderThePumpsGuards) {
    int depth = 0;
    int deepest = 0;
    int calls = 0;
    const std::int16_t clips[] = {53, 0};
    m_engine->m_hooks[2].idle = [&] {
        ++calls;
        ++depth;
        deepest = std::max(deepest, depth);
        if (calls == 1) {
            Speak(nullptr, 1, 1, nullptr, clips);
        }
        --depth;
    };
    int callsDuringInit = -1;
    m_engine->m_hooks[2].init = [&] {
        Speak(nullptr, 1, 1, nullptr, clips);
        callsDuringInit = calls;
    };
    GoToModule(2);
    EXPECT_EQ(callsDuringInit, 0) << "the module's Idle ran inside its Init";
    WaitTicks(3);
    EXPECT_GE(calls, 1);
    EXPECT_EQ(deepest, 1) << "the module's Idle ran inside itself";
}

TEST_F(SpeechTest, TheModuleMayDisposeTheMouthWhileItSpeaks) {
    int calls = 0;
    m_engine->m_hooks[1].idle = [&] {
        if (++calls == 3) {
            AnimDispose(m_mouth);
        }
    };
    const std::int16_t clips[] = {50, 0};
    EXPECT_EQ(Speak(m_mouth, 1, 1, nullptr, clips), 0);
    EXPECT_EQ(m_engine->Animations()->GetCount(), 0U);
}

TEST_F(SpeechTest, AStuckChannelHoldsTheSpeechUpNoLongerThanItsSound) {
    m_platform->audio().setStalled(true);
    PlaySoundId(51);
    const std::uint32_t before = GetTicks();
    const std::int16_t clips[] = {50, 0};
    EXPECT_EQ(Speak(m_mouth, 1, 1, nullptr, clips), 0);
    // Each wait ends within its sound's length and the device's buffers: well under 5 s.
    EXPECT_LT(GetTicks() - before, 300U);
    m_platform->audio().setStalled(false);
}

} // namespace
} // namespace enginetest
