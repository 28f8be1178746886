/*
 * Chooses the clip a piece speaks and the celebration it plays, and decides when an idle piece
 * should prompt or fidget. Fixed tables hold the clips by player, and PieceVoice copies their
 * lists into shuffled bags that give out every entry once before mixing again. React maps a kind
 * of feedback to a bag, a table entry or a short run of ids. Nothing is played here: callers get
 * an id, with 0 or an empty result meaning silence. IdleTimers works apart from the voices, on
 * tick counts passed in by its caller.
 */
#include "activities/numberline/piece_voice.h"

#include "media/ticks.h"

#include <utility>

namespace numberline {

namespace {

// The clips of one player's lines, by player.
struct VoiceTable {
    // An empty list is allowed and means that the player says nothing on that occasion: its bag
    // returns 0, which React turns into no reaction.
    std::vector<std::int16_t> drop;
    std::vector<std::int16_t> collect;
    std::vector<std::int16_t> hit;
    std::vector<std::int16_t> turn;
    std::vector<std::int16_t> miss;
    std::int16_t problemIntro[4]; // modes 0, 1 and 2, 3
    std::int16_t problemFollowUp;
    std::int16_t roundingIntro[4];    // scales 1, 10, 100, 1000
    std::int16_t roundingFeedback[4]; // kinds 0..3: scales 1, 10, 100, 1000
    std::int16_t idlePrompt;
    std::int16_t belowLimit;
    std::int16_t aboveLimit;
    std::int16_t backToZeroFirst; // backToZeroFirst + Random(7)
};

// Player 0 gets the first table and any other number the second. Both are static, so the returned
// reference stays valid.
const VoiceTable& Table(std::int16_t player) {
    static const VoiceTable frog{
        {568, 569, 570, 571, 573, 574, 575, 576, 577},
        {518, 519, 520, 521, 522, 230, 524, 525, 526, 527, 528, 231, 235, 236},
        {540, 541, 542, 543, 544, 545},
        {553, 554, 555, 556, 557, 558, 559, 560, 561},
        {530, 531, 532, 533, 534, 535, 536, 537, 538, 539},
        {513, 514, 514, 515},
        215,
        {212, 211, 516, 517},
        {596, 598, 592, 594},
        219,
        226,
        225,
        584,
    };
    static const VoiceTable otter{
        {},         {810, 819, 820, 821, 822, 823, 824, 825, 826, 827},
        {},         {703, 704, 705, 706, 707, 708, 709, 710},
        {},         {105, 106, 106, 107},
        112,        {111, 110, 108, 109},
        {746, 748, 742, 744}, 116,
        123,        122,
        734,
    };
    return player == 0 ? frog : otter;
}

// A miss said at the end of a round would sound like "try again": these stay quiet then.
bool IsTryAgainMiss(std::int16_t clip) {
    // These ids occur in the first player's miss list only.
    return clip >= 530 && clip <= 532;
}

constexpr std::int16_t kCelebrations = 8;
constexpr std::int16_t kFirstArcCelebration = 5;

} // namespace

VoiceBag::VoiceBag(std::vector<std::int16_t> clips, const RandomFn& random)
    : m_clips(std::move(clips)) {
    Shuffle(random);
}

// Swaps each place with a random one from itself to the end, so random(n) must return 0 to n - 1.
// With 5 clips and i = 1, random(4) picks an index from 1 to 4. The last place needs no draw, and
// the condition i + 1 < n also holds for an empty bag without underflow.
void VoiceBag::Shuffle(const RandomFn& random) {
    const std::size_t n = m_clips.size();
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const auto pick = static_cast<std::size_t>(random(static_cast<std::int16_t>(n - i)));
        std::swap(m_clips[i], m_clips[i + pick]);
    }
}

// Mixes again only after the last clip was given out, so a clip can come twice in a row just where
// two rounds meet. An empty bag returns 0.
std::int16_t VoiceBag::Next(const RandomFn& random) {
    if (m_clips.empty()) {
        return 0;
    }
    if (m_next >= m_clips.size()) {
        Shuffle(random);
        m_next = 0;
    }
    return m_clips[m_next++];
}

PieceVoice::PieceVoice(std::int16_t player, RandomFn random)
    : m_player(player), m_random(std::move(random)) {
    // The bags are filled through m_random, because the parameter has been moved from by now.
    const VoiceTable& table = Table(player);
    m_dropBag = VoiceBag(table.drop, m_random);
    m_collectBag = VoiceBag(table.collect, m_random);
    m_hitBag = VoiceBag(table.hit, m_random);
    m_turnBag = VoiceBag(table.turn, m_random);
    m_missBag = VoiceBag(table.miss, m_random);
    m_cheerOrder = VoiceBag({0, 1, 2, 3, 4, 5, 6, 7}, m_random);
}

// Kinds without a bag of their own also get the collect bag.
const VoiceBag& PieceVoice::Bag(Feedback kind) const {
    switch (kind) {
    case Feedback::Dropped:
        return m_dropBag;
    case Feedback::Hit:
        return m_hitBag;
    case Feedback::Missed:
        return m_missBag;
    case Feedback::NextTurn:
        return m_turnBag;
    default:
        return m_collectBag;
    }
}

// A kind outside the enumeration matches no case and ends in silence at the bottom.
std::optional<Reaction> PieceVoice::React(std::int16_t kind, bool roundOver) {
    const VoiceTable& table = Table(m_player);
    const bool frog = m_player == 0;
    const auto say = [](std::int16_t clip) -> std::optional<Reaction> {
        if (clip == 0) {
            return std::nullopt;
        }
        return Reaction{false, clip, 0, 0};
    };
    switch (static_cast<Feedback>(kind)) {
    case Feedback::Collected:
        return say(m_collectBag.Next(m_random));
    case Feedback::Hit:
        return say(m_hitBag.Next(m_random));
    case Feedback::Dropped:
        return say(m_dropBag.Next(m_random));
    case Feedback::Empty:
        return frog ? say(224) : std::nullopt;
    case Feedback::Missed: {
        const std::int16_t clip = m_missBag.Next(m_random);
        // The clip is drawn before the check, so one that is kept quiet still counts as used in
        // its round.
        return roundOver && IsTryAgainMiss(clip) ? std::nullopt : say(clip);
    }
    case Feedback::Leaving:
        return frog ? say(static_cast<std::int16_t>(562 + m_random(3))) : std::nullopt;
    case Feedback::NextProblem:
        return frog ? say(static_cast<std::int16_t>(549 + m_random(3))) : std::nullopt;
    case Feedback::NextTurn:
        return say(m_turnBag.Next(m_random));
    case Feedback::BackToZero:
        // Seven clips in a row: 584 to 590 for the first player, 734 to 740 for the other.
        return say(static_cast<std::int16_t>(table.backToZeroFirst + m_random(7)));
    case Feedback::GameOver:
        return say(frog ? static_cast<std::int16_t>(546 + m_random(2)) : std::int16_t{717});
    case Feedback::BelowLimit:
        return Reaction{true, table.belowLimit, 0, 0};
    case Feedback::AboveLimit:
        return Reaction{true, table.aboveLimit, 0, 0};
    case Feedback::Introduce: {
        if (frog) {
            return std::nullopt;
        }
        static constexpr std::int16_t kGreetings[] = {840, 849, 850};
        return Reaction{false, kGreetings[m_random(3)], 15, 119};
    }
    }
    return std::nullopt;
}

std::int16_t PieceVoice::NextCelebration(bool arcMode) {
    // Every round of the order holds entries of both modes, so this ends within two rounds.
    for (int tries = 0; tries < 2 * kCelebrations; ++tries) {
        const std::int16_t entry = m_cheerOrder.Next(m_random);
        // Accepts an entry when its kind matches the mode: 6 passes in arc mode and is skipped in
        // normal mode. Skipped entries are used up until the next shuffle.
        if ((entry >= kFirstArcCelebration) == arcMode) {
            return entry;
        }
    }
    return arcMode ? kFirstArcCelebration : 0;
}

std::int16_t PieceVoice::ProblemIntro(std::int16_t mode) const {
    return mode >= 0 && mode <= 3 ? Table(m_player).problemIntro[mode] : std::int16_t{0};
}

std::int16_t PieceVoice::ProblemIntroFollowUp() const {
    return Table(m_player).problemFollowUp;
}

// Only the four listed scales have a clip, and any other returns 0.
std::int16_t PieceVoice::RoundingIntro(std::int16_t scale) const {
    const VoiceTable& table = Table(m_player);
    switch (scale) {
    case 1:
        return table.roundingIntro[0];
    case 10:
        return table.roundingIntro[1];
    case 100:
        return table.roundingIntro[2];
    case 1000:
        return table.roundingIntro[3];
    default:
        return 0;
    }
}

std::int16_t PieceVoice::RoundingFeedback(std::int16_t kind) const {
    return kind >= 0 && kind <= 3 ? Table(m_player).roundingFeedback[kind] : std::int16_t{0};
}

// Only player 0 gives hints. Numbers without a clip, such as 2 and 3, return 0.
std::int16_t PieceVoice::Hint(std::int16_t n) {
    if (m_player != 0) {
        return 0;
    }
    switch (n) {
    case 0:
        return static_cast<std::int16_t>(502 + m_random(2));
    case 1:
        return 504;
    case 4:
        return 506;
    case 5:
        return 203;
    case 6:
        return 567;
    case 7:
        return 505;
    default:
        return 0;
    }
}

std::int16_t PieceVoice::IdlePrompt() const {
    return Table(m_player).idlePrompt;
}

// Restarts both waits but leaves the number of prompts still allowed as it is.
void IdleTimers::Refresh(std::uint32_t now, const RandomFn& random) {
    ResetFidget(now, random);
    ResetPrompt(now);
}

// Tick counts wrap (TicksAfter, TicksSince), so a timer set just before the wrap still comes due.
void IdleTimers::ResetFidget(std::uint32_t now, const RandomFn& random) {
    m_fidgetAt = TicksAfter(now, kFidgetMin + static_cast<std::uint32_t>(random(kFidgetSpread)));
}

void IdleTimers::ResetPrompt(std::uint32_t now) {
    m_promptAt = TicksAfter(now, kPromptInterval);
}

// Speech pushes both timers back, so the silence is counted from its end. A due prompt goes before
// a due fidget and uses up one of the prompts left. When it isn't this piece's turn, the prompt
// stays due and can come as soon as current is true.
IdleAction IdleTimers::OnIdle(std::uint32_t now, bool current, bool speaking,
                              const RandomFn& random) {
    if (speaking) {
        Refresh(now, random);
        return IdleAction::None;
    }
    if (current && m_promptsLeft > 0 && TicksSince(m_promptAt, now) >= 0) {
        --m_promptsLeft;
        ResetPrompt(now);
        return IdleAction::Prompt;
    }
    if (TicksSince(m_fidgetAt, now) >= 0) {
        // The fidget timer isn't restarted here, so Fidget is returned on each idle call until
        // ResetFidget or Refresh sets a new time.
        return IdleAction::Fidget;
    }
    return IdleAction::None;
}

} // namespace numberline
