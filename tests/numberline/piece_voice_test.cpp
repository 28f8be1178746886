// The pieces' voice bags, spoken reactions and idle timers.
#include "activities/numberline/piece_voice.h"

#include "media/ticks.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace numberline {
namespace {

// A repeatable random source: a small linear congruential generator.
RandomFn Seeded(std::uint32_t seed) {
    // The state sits behind a shared_ptr so that copies of the returned function advance one
    // common sequence. With the state held by value, each copy would replay the same numbers from
    // its own starting point.
    auto state = std::make_shared<std::uint32_t>(seed);
    return [state](std::int16_t n) -> std::int16_t {
        *state = *state * 1103515245u + 12345u;
        // The result lies in 0 to n - 1, and an n of 0 or less gives 0 instead of dividing by
        // zero. Bits 16 to 30 are used because the low bits of such a generator repeat after short
        // cycles; the mask also keeps the value non-negative before the remainder is taken.
        return n <= 0 ? 0 : static_cast<std::int16_t>(((*state >> 16) & 0x7FFF) % n);
    };
}

// Drops order and duplicates, so comparing its size with that of the source list reveals a
// repeated clip.
std::set<std::int16_t> Set(const std::vector<std::int16_t>& v) {
    return {v.begin(), v.end()};
}

TEST(VoiceBag, DealsEveryClipOnceBeforeReshuffling) {
    const std::vector<std::int16_t> collect = {518, 519, 520, 521, 522, 230, 524,
                                               525, 526, 527, 528, 231, 235, 236};
    for (std::uint32_t seed : {1u, 7u, 99u}) {
        PieceVoice voice(0, Seeded(seed));
        std::vector<std::int16_t> said;
        // The count must equal the length of the collect list, 14, so that the loop takes exactly
        // one deal of the bag.
        for (int k = 0; k < 14; ++k) {
            said.push_back(voice.React(0, false)->clip);
        }
        // Equal sets show that no clip is missing and none is foreign; the size check after it
        // shows that none came twice.
        EXPECT_EQ(Set(said), Set(collect)) << seed;
        EXPECT_EQ(said.size(), Set(said).size()) << seed;
        // The 15th comes from the reshuffled bag.
        EXPECT_TRUE(Set(collect).count(voice.React(0, false)->clip)) << seed;
    }
}

TEST(VoiceBag, ShufflingDoesNotAlwaysKeepTheTablesOrder) {
    std::set<std::int16_t> firsts;
    // A fresh voice for each of 39 seeds, asked just once, samples the first card of a new
    // shuffle. A bag dealt in a fixed order would leave a single value in the set.
    for (std::uint32_t seed = 1; seed < 40; ++seed) {
        PieceVoice voice(0, Seeded(seed));
        firsts.insert(voice.React(7, false)->clip);
    }
    EXPECT_GT(firsts.size(), 3u);
}

TEST(PieceVoice, TheSecondPlayerSaysNothingWhereItHasNoLines) {
    PieceVoice otter(1, Seeded(3));
    for (const std::int16_t kind : {1, 2, 3, 4, 5, 6}) {
        EXPECT_FALSE(otter.React(kind, false).has_value()) << kind;
    }
    for (const std::int16_t kind : {0, 7, 8, 9, 10, 11, 12}) {
        EXPECT_TRUE(otter.React(kind, false).has_value()) << kind;
    }
    PieceVoice frog(0, Seeded(3));
    // Kind 12 belongs to the second player alone: the same call on player 1 gives a reaction
    // above.
    EXPECT_FALSE(frog.React(12, false).has_value());
    // Kinds outside 0 to 12 give an empty result for either player, so a caller has to test the
    // optional before reading it.
    for (const std::int16_t kind : {-1, 13, 99}) {
        EXPECT_FALSE(frog.React(kind, false).has_value()) << kind;
        EXPECT_FALSE(otter.React(kind, false).has_value()) << kind;
    }
}

// One player and kind with the inclusive range of clips it may say. A fixed line has low equal to
// high.
struct RangeCase {
    std::int16_t player;
    std::int16_t kind;
    std::int16_t low;
    std::int16_t high;
    bool waitForSilence;
};

TEST(PieceVoice, FixedAndRandomLinesComeFromTheirRanges) {
    const std::vector<RangeCase> cases = {
        {0, 3, 224, 224, false}, {0, 5, 562, 564, false}, {0, 6, 549, 551, false},
        {0, 8, 584, 590, false}, {1, 8, 734, 740, false}, {0, 9, 546, 547, false},
        {1, 9, 717, 717, false}, {0, 10, 226, 226, true}, {1, 10, 123, 123, true},
        {0, 11, 225, 225, true}, {1, 11, 122, 122, true},
    };
    for (const RangeCase& c : cases) {
        PieceVoice voice(c.player, Seeded(11));
        std::set<std::int16_t> seen;
        // The widest range holds seven clips, 584 to 590, so 60 draws leave ample room for each to
        // turn up under this fixed seed.
        for (int k = 0; k < 60; ++k) {
            const std::optional<Reaction> r = voice.React(c.kind, false);
            // Has to be an ASSERT, since the lines below read the optional and an empty one must
            // end the test first.
            ASSERT_TRUE(r.has_value()) << c.kind;
            EXPECT_GE(r->clip, c.low) << c.kind;
            EXPECT_LE(r->clip, c.high) << c.kind;
            EXPECT_EQ(r->waitForSilence, c.waitForSilence) << c.kind;
            seen.insert(r->clip);
        }
        // Requires the whole range to be used, not merely respected: 562 to 564 must give 564 -
        // 562 + 1 = 3 different clips.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.high - c.low + 1)) << c.kind;
    }
}

TEST(PieceVoice, TheSecondPlayerIntroducesItselfAndGoesOn) {
    PieceVoice otter(1, Seeded(5));
    const Reaction r = *otter.React(12, false);
    EXPECT_TRUE(r.clip == 840 || r.clip == 849 || r.clip == 850);
    EXPECT_EQ(r.pauseTicks, 15);
    EXPECT_EQ(r.followUp, 119);
}

TEST(PieceVoice, AMissAtTheEndOfARoundSkipsTheTryAgainClipsButUsesThemUp) {
    PieceVoice frog(0, Seeded(21));
    std::vector<std::int16_t> said;
    // Ten calls match the ten clips of this bag. Skipped clips return nothing yet still use up a
    // call, which leaves seven spoken.
    for (int k = 0; k < 10; ++k) {
        if (const auto r = frog.React(4, true)) {
            said.push_back(r->clip);
        }
    }
    // One round of the bag: its seven other clips, each once.
    EXPECT_EQ(Set(said), (std::set<std::int16_t>{533, 534, 535, 536, 537, 538, 539}));
    EXPECT_EQ(said.size(), 7u);
    // During a round all ten are said.
    std::set<std::int16_t> all;
    // The earlier loop emptied the bag exactly, so these ten draws are one fresh deal. After nine
    // or eleven calls they would straddle two deals and could repeat a clip.
    for (int k = 0; k < 10; ++k) {
        all.insert(frog.React(4, false)->clip);
    }
    EXPECT_EQ(all.size(), 10u);
}

TEST(PieceVoice, IntroductionsHintsAndRounding) {
    PieceVoice frog(0, Seeded(2));
    PieceVoice otter(1, Seeded(2));
    const std::int16_t frogIntros[] = {513, 514, 514, 515, 0, 0};
    const std::int16_t otterIntros[] = {105, 106, 106, 107, 0, 0};
    for (std::int16_t mode = 0; mode < 6; ++mode) {
        EXPECT_EQ(frog.ProblemIntro(mode), frogIntros[mode]) << mode;
        EXPECT_EQ(otter.ProblemIntro(mode), otterIntros[mode]) << mode;
    }
    EXPECT_EQ(frog.ProblemIntroFollowUp(), 215);
    EXPECT_EQ(otter.ProblemIntroFollowUp(), 112);
    // The scale 5 is not one of the powers of ten with a line, and the expected answer is 0.
    const std::int16_t scales[] = {1, 10, 100, 1000, 5};
    const std::int16_t frogRounding[] = {212, 211, 516, 517, 0};
    const std::int16_t otterRounding[] = {111, 110, 108, 109, 0};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(frog.RoundingIntro(scales[k]), frogRounding[k]) << scales[k];
        EXPECT_EQ(otter.RoundingIntro(scales[k]), otterRounding[k]) << scales[k];
    }
    const std::int16_t frogFeedback[] = {596, 598, 592, 594, 0};
    const std::int16_t otterFeedback[] = {746, 748, 742, 744, 0};
    for (std::int16_t kind = 0; kind < 5; ++kind) {
        EXPECT_EQ(frog.RoundingFeedback(kind), frogFeedback[kind]) << kind;
        EXPECT_EQ(otter.RoundingFeedback(kind), otterFeedback[kind]) << kind;
    }
    // The -1 only fills index 0, which the loop skips: hint 0 may be either of two clips and is
    // checked separately below.
    const std::int16_t hints[] = {-1, 504, 0, 0, 506, 203, 567, 505, 0};
    for (std::int16_t n = 1; n < 9; ++n) {
        EXPECT_EQ(frog.Hint(n), hints[n]) << n;
        EXPECT_EQ(otter.Hint(n), 0) << n;
    }
    const std::int16_t first = frog.Hint(0);
    EXPECT_TRUE(first == 502 || first == 503);
    EXPECT_EQ(frog.IdlePrompt(), 219);
    EXPECT_EQ(otter.IdlePrompt(), 116);
}

TEST(PieceVoice, CelebrationsKeepToTheirMode) {
    PieceVoice frog(0, Seeded(8));
    std::set<std::int16_t> normal;
    std::set<std::int16_t> arc;
    // The two modes are asked in turn on one voice, so a draw in one must not leak into the other.
    for (int k = 0; k < 40; ++k) {
        normal.insert(frog.NextCelebration(false));
        arc.insert(frog.NextCelebration(true));
    }
    EXPECT_EQ(normal, (std::set<std::int16_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(arc, (std::set<std::int16_t>{5, 6, 7}));
}

TEST(IdleTimers, TheCurrentPieceIsPromptedAtMostThreeTimes1800TicksApart) {
    const RandomFn random = Seeded(4);
    IdleTimers timers;
    timers.Refresh(0, random);
    timers.AllowPrompts(kPromptsPerProblem);
    std::vector<std::uint32_t> prompts;
    for (std::uint32_t now = 0; now < 20000; ++now) {
        switch (timers.OnIdle(now, true, false, random)) {
        case IdleAction::Prompt:
            // Nothing is reset here, unlike for a fidget: OnIdle itself moves the prompt on and
            // counts it off.
            prompts.push_back(now);
            break;
        case IdleAction::Fidget:
            timers.ResetFidget(now, random);
            break;
        case IdleAction::None:
            break;
        }
    }
    // The loop runs on to tick 19999, so the list also shows that no fourth prompt follows at
    // 7200.
    EXPECT_EQ(prompts, (std::vector<std::uint32_t>{1800, 3600, 5400}));
    EXPECT_EQ(timers.PromptsLeft(), 0);
    // A new problem allows three more.
    timers.AllowPrompts(kPromptsPerProblem);
    // The prompt time has long passed by tick 20000, so renewing the allowance brings a prompt at
    // once, without another 1800 ticks of waiting.
    EXPECT_EQ(timers.OnIdle(20000, true, false, random), IdleAction::Prompt);
}

TEST(IdleTimers, OnlyTheCurrentPieceIsPromptedAndFidgetsComeEvery300To599Ticks) {
    const RandomFn random = Seeded(9);
    IdleTimers timers;
    timers.Refresh(0, random);
    timers.AllowPrompts(kPromptsPerProblem);
    // Matches the tick given to Refresh, so the first gap is measured like the later ones.
    std::uint32_t last = 0;
    int fidgets = 0;
    for (std::uint32_t now = 0; now < 30000; ++now) {
        const IdleAction action = timers.OnIdle(now, false, false, random);
        EXPECT_NE(action, IdleAction::Prompt);
        if (action == IdleAction::Fidget) {
            EXPECT_GE(now - last, 300u);
            EXPECT_LE(now - last, 599u);
            last = now;
            ++fidgets;
            timers.ResetFidget(now, random);
        }
    }
    // Even at the longest gap, 50 fidgets take 50 * 599 = 29950 ticks, which fits within the 30000
    // run.
    EXPECT_GT(fidgets, 49);
}

TEST(IdleTimers, SpeakingRestartsBothTimers) {
    const RandomFn random = Seeded(6);
    IdleTimers timers;
    timers.Refresh(0, random);
    timers.AllowPrompts(kPromptsPerProblem);
    for (std::uint32_t now = 0; now < 5000; ++now) {
        EXPECT_EQ(timers.OnIdle(now, true, true, random), IdleAction::None);
    }
    // The last call while speaking was at tick 4999, and the full wait counts from there.
    EXPECT_EQ(timers.PromptAt(), 4999u + 1800u);
    EXPECT_GE(timers.FidgetAt(), 4999u + 300u);
    EXPECT_EQ(timers.PromptsLeft(), kPromptsPerProblem);
}

// The tick count wraps to 0 after kTicksPerCycle - 1; prompts and fidgets keep their spacing
// across the wrap.
TEST(IdleTimers, PromptsAndFidgetsKeepTheirSpacingAcrossTheClocksWrap) {
    // The wrap falls 1000 ticks into the run, so the first prompt, due at 1800, is set before the
    // wrap and reached after it.
    const std::uint32_t start = kTicksPerCycle - 1000;
    for (const bool current : {true, false}) {
        SCOPED_TRACE(current ? "prompts" : "fidgets");
        const RandomFn random = Seeded(5);
        IdleTimers timers;
        timers.Refresh(start, random);
        timers.AllowPrompts(kPromptsPerProblem);
        std::vector<std::int32_t> prompts;
        std::int32_t lastFidget = 0;
        std::int32_t fidgets = 0;
        for (std::int32_t t = 0; t < 8000; ++t) {
            // Spacing is measured in t, which never wraps; the timers see just the wrapped tick.
            const std::uint32_t now = TicksAfter(start, t);
            switch (timers.OnIdle(now, current, false, random)) {
            case IdleAction::Prompt:
                prompts.push_back(t);
                break;
            case IdleAction::Fidget:
                EXPECT_GE(t - lastFidget, 300);
                EXPECT_LE(t - lastFidget, 599);
                lastFidget = t;
                ++fidgets;
                timers.ResetFidget(now, random);
                break;
            case IdleAction::None:
                break;
            }
        }
        if (current) {
            EXPECT_EQ(prompts, (std::vector<std::int32_t>{1800, 3600, 5400}));
        } else {
            // At the longest gap, 13 fidgets take 13 * 599 = 7787 ticks, still inside the 8000.
            EXPECT_GT(fidgets, 12);
        }
    }
}

} // namespace
} // namespace numberline
