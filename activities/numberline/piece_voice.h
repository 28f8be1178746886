// What a playing piece says: its voice bags (clips dealt in a shuffled order, reshuffled when
// used up), the clips of each kind of spoken reaction, and when the idle portrait fidgets or
// prompts. Plain values and tables; the piece speaks the clips through the module's voice
// player. Clip ids are module 2's sound ids.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace numberline {

// A random index 0..n-1 (the engine's Random in the game; a fixed sequence in tests).
using RandomFn = std::function<std::int16_t(std::int16_t n)>;

// Clips dealt in order; when the cursor passes the end the bag is shuffled again and dealing
// starts over, so every clip is said once before any repeats (the first of a new round may
// repeat the last of the old one).
class VoiceBag {
public:
    VoiceBag() = default;
    // Shuffles the clips at once.
    VoiceBag(std::vector<std::int16_t> clips, const RandomFn& random);

    bool Empty() const { return m_clips.empty(); }
    // The next clip; 0 from an empty bag.
    std::int16_t Next(const RandomFn& random);
    const std::vector<std::int16_t>& Clips() const { return m_clips; }

private:
    void Shuffle(const RandomFn& random);

    std::vector<std::int16_t> m_clips;
    std::size_t m_next{0};
};

// The spoken reactions of a piece (PieceFeedback kinds).
enum class Feedback : std::int16_t {
    Collected = 0,   // a target was collected
    Hit = 1,         // one-player game: a target collected, the round goes on
    Dropped = 2,     // free play: landed on nothing and dropped a carried target
    Empty = 3,       // free play: landed on nothing, carrying nothing
    Missed = 4,      // one-player game: landed on nothing
    Leaving = 5,     // the child leaves the activity
    NextProblem = 6, // a two-player game starts or goes on
    NextTurn = 7,    // the next player's turn
    BackToZero = 8,  // arc mode: returning to 0 after at most one turn
    GameOver = 9,
    BelowLimit = 10, // the answer or the scroll went below the line's lower limit
    AboveLimit = 11, // ... above its upper limit
    Introduce = 12,  // player 1 introduces itself
};

// One spoken reaction: wait for silence first (when set), say the clip, and unless the child
// cut it short pause and say the follow-up.
struct Reaction {
    bool waitForSilence{false};
    std::int16_t clip{0};
    std::int16_t pauseTicks{0};
    std::int16_t followUp{0};
};

// The voice of one player's piece: its bags and the clips of its lines.
class PieceVoice {
public:
    // player 0 or 1; the bags are filled and shuffled with random.
    PieceVoice(std::int16_t player, RandomFn random);

    // The reaction of a kind, dealing from the bags; nullopt when this player says nothing.
    // roundOver: the scoreboard's round is over (kind 4 then keeps quiet on clips 530..532,
    // still using them up).
    std::optional<Reaction> React(std::int16_t kind, bool roundOver);
    // The next celebration (0..7) of the shuffled order, skipping those of the other mode:
    // 5..7 in normal mode, 0..4 in arc mode.
    std::int16_t NextCelebration(bool arcMode);

    // The introduction of a problem mode (0 go to, 1 and 2 add and subtract, 3 hops); 0 for
    // others. Its follow-up is said when the entry panel holds text.
    std::int16_t ProblemIntro(std::int16_t mode) const;
    std::int16_t ProblemIntroFollowUp() const;
    // The rounding introduction for a line's scale (1, 10, 100, 1000); 0 for others.
    std::int16_t RoundingIntro(std::int16_t scale) const;
    // The rounding hint of a kind, 0 to 3 for the scales 1, 10, 100 and 1000; 0 otherwise.
    std::int16_t RoundingFeedback(std::int16_t kind) const;
    // A hint (player 0 only); 0 when there is none.
    std::int16_t Hint(std::int16_t n);
    std::int16_t IdlePrompt() const;

    std::int16_t Player() const { return m_player; }
    const VoiceBag& Bag(Feedback kind) const;

private:
    std::int16_t m_player;
    RandomFn m_random;
    VoiceBag m_dropBag;
    VoiceBag m_collectBag;
    VoiceBag m_hitBag;
    VoiceBag m_turnBag;
    VoiceBag m_missBag;
    VoiceBag m_cheerOrder;
};

// When a piece's portrait fidgets and when the current player hears the idle prompt.
inline constexpr std::uint32_t kFidgetMin = 300;
inline constexpr std::int16_t kFidgetSpread = 300;
inline constexpr std::uint32_t kPromptInterval = 1800;
inline constexpr std::int16_t kPromptsPerProblem = 3;

enum class IdleAction { None, Prompt, Fidget };

class IdleTimers {
public:
    // Both timers restarted from now.
    void Refresh(std::uint32_t now, const RandomFn& random);
    void ResetFidget(std::uint32_t now, const RandomFn& random);
    void ResetPrompt(std::uint32_t now);
    // A new problem allows three prompts again; a move allows none.
    void AllowPrompts(std::int16_t n) { m_promptsLeft = n; }
    std::int16_t PromptsLeft() const { return m_promptsLeft; }

    // What the piece does at this tick. While it speaks both timers restart and nothing
    // happens; a prompt is used up (and its timer restarted) when it is chosen, a fidget's
    // timer when the caller has played it (ResetFidget).
    IdleAction OnIdle(std::uint32_t now, bool current, bool speaking, const RandomFn& random);

    std::uint32_t FidgetAt() const { return m_fidgetAt; }
    std::uint32_t PromptAt() const { return m_promptAt; }

private:
    std::uint32_t m_fidgetAt{0};
    std::uint32_t m_promptAt{0};
    std::int16_t m_promptsLeft{0};
};

} // namespace numberline
