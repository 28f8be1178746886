// The tens-and-ones counter machine of the place-value scene. Each pull of its lever in the
// tens stage hands every figure ten items, in the ones stage one; its button moves it from
// the tens stage to the ones stage and from the ones stage to finished. Its display counts
// what has been handed out in all: (tens x 10 + ones) x the number of figures.
//
// This is the machine's state and its rules: which pulls and presses are right for a
// quotient, and what each does to the counts and the stage. The scene plays the pictures and
// the host's phrases around them.
#pragma once

#include <cstdint>
#include <string>

namespace counter {

// The machine's stages, in the order a problem runs through them (the ones stage comes
// straight after idle when the quotient has no tens).
inline constexpr std::int16_t kIdle = 0;
inline constexpr std::int16_t kTens = 1;
inline constexpr std::int16_t kOnes = 2;
inline constexpr std::int16_t kFinished = 3;

// What the child worked: the lever or the button (0 for neither).
inline constexpr std::int16_t kNoCode = 0;
inline constexpr std::int16_t kLeverCode = 1;
inline constexpr std::int16_t kButtonCode = 2;

// The machine's hot spots (spot list 180 of module 4): the lever, the button, and the stage
// light's tens and ones halves, which work as the button in their own stage.
inline constexpr std::int16_t kSpotList = 180;
inline constexpr std::int16_t kLeverSpot = 150;
inline constexpr std::int16_t kButtonSpot = 151;
inline constexpr std::int16_t kTensLightSpot = 152;
inline constexpr std::int16_t kOnesLightSpot = 153;

// The host's answers to a wrong pull or press.
inline constexpr std::int16_t kTooManyTensPhrase = 364;
inline constexpr std::int16_t kTensMissingPhrase = 365;
inline constexpr std::int16_t kTooManyOnesPhrase = 366;
inline constexpr std::int16_t kOnesMissingPhrase = 367;

// What a pull or press does.
enum class Move : std::uint8_t {
    kNothing,   // outside the tens and ones stages
    kGiveTen,   // every figure receives ten
    kGiveOne,   // every figure receives one
    kToOnes,    // the tens are done: on to the ones stage
    kFinish,    // the ones are done: the sharing is finished
    kMistake,   // refused: the host says phrase and the counts stay
};

struct Verdict {
    Move move{Move::kNothing};
    std::int16_t phrase{0};  // the host's phrase for a mistake, else 0

    bool operator==(const Verdict&) const = default;
};

} // namespace counter

class CTensOnesCounter {
public:
    std::int16_t Stage() const { return m_stage; }
    std::int16_t Count() const { return m_count; }
    std::int16_t Tens() const { return m_tens; }
    std::int16_t Ones() const { return m_ones; }
    std::int16_t Unit() const { return m_unit; }
    // The display's text: the count.
    const std::string& DisplayText() const { return m_displayText; }

    // The number of figures sharing (the divisor); the count is not recomputed.
    void SetUnit(std::int16_t unit) { m_unit = unit; }

    // Count, tens and ones to 0.
    void ClearCount();
    void AddTen();
    void AddOne();
    void SetTens(std::int16_t tens);
    void SetOnes(std::int16_t ones);

    // Stage changes; each does nothing when the machine is already in that stage.
    void StartTens();
    void StartOnes();
    void Finish();
    void ResetStage();
    // The first stage of a sharing: tens when the quotient has tens, else straight to ones.
    void StartSharing(std::int16_t quotientTens);

    // The code of a click on one of the machine's hot spots in the current stage.
    std::int16_t CodeOfSpot(std::int16_t spot) const;

    // What code does now, for a quotient of quotientTens tens and quotientOnes ones. Judging
    // changes nothing; Apply carries a verdict out.
    counter::Verdict Judge(std::int16_t code, std::int16_t quotientTens,
                           std::int16_t quotientOnes) const;
    // Carries out the counts and stage change of verdict (a mistake changes nothing).
    void Apply(const counter::Verdict& verdict);

private:
    void SetCount(std::int32_t count);

    std::int16_t m_stage{counter::kIdle};
    std::int16_t m_count{0};
    std::int16_t m_tens{0};
    std::int16_t m_ones{0};
    std::int16_t m_unit{0};
    std::string m_displayText{"0"};
};
