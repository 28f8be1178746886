// The answer modes of the number line: how the entry panel's rows are prepared for a problem,
// how the child's entry becomes an answer, and how an answer is judged. Mode A goes to a number
// (the one free play starts in), mode B adds to or takes away from where the piece stands,
// mode C makes a number of equal hops from 0, and mode D rounds a target's number.
#pragma once

#include "kit/fraction.h"
#include "kit/grow_array.h"

#include <cstdint>

// Value-list slots, which are also the answer kinds.
inline constexpr std::int16_t kWholeChoices = 0;
inline constexpr std::int16_t kDecimalChoices = 1;
inline constexpr std::int16_t kDenominatorChoices = 2;

class CProblemMode {
public:
    CProblemMode();
    virtual ~CProblemMode();
    CProblemMode(const CProblemMode&) = delete;
    CProblemMode& operator=(const CProblemMode&) = delete;

    // Prepares the entry rows for a problem.
    virtual void Setup(std::int16_t modeIndex, std::int16_t kind, std::int16_t decimals);
    virtual void Reset() = 0;
    // Reads the child's entry and answers it.
    virtual void Submit() = 0;
    // Judges an answer: outside -9999..9999 (or no number at all) it is refused with the
    // current piece's out-of-range feedback and nothing changes; else the current piece moves.
    void CheckAnswer(const CFraction& answer, std::int16_t showInEntry, const CFraction& step,
                     std::int32_t count);
    virtual void SetDefaults();
    virtual void Refresh();

    void ClearLists();
    void SetList(std::int16_t slot, const CGrowArray<CFraction>& values);
    void SetupEntry(std::int16_t modeIndex, std::int16_t kind, std::int16_t decimals);
    std::int32_t GetWholeChoiceCount() const { return m_wholeChoices.GetCount(); }
    // Offers the focused field's list on the strip, or lets the child type freely.
    void UpdateChoiceOffer();
    void DeselectIfTyping();
    void FillEmptyFields();
    bool FreeTyping() const { return m_freeTyping != 0; }
    const CGrowArray<CFraction>& List(std::int16_t slot) const;

protected:
    CGrowArray<CFraction>& MutableList(std::int16_t slot);

    CGrowArray<CFraction> m_wholeChoices{5};
    CGrowArray<CFraction> m_decimalChoices{5};
    CGrowArray<CFraction> m_denominatorChoices{5};
    std::int16_t m_freeTyping{1};
};

// Go to a number: the answer is row 1.
class CProblemModeA : public CProblemMode {
public:
    void Setup(std::int16_t modeIndex, std::int16_t kind, std::int16_t decimals) override;
    void Reset() override;
    void Submit() override;
    void SetDefaults() override;
};

// Add or take away: row 0 shows where the current piece stands, row 1 the amount; the answer
// is their sum or difference, by the activity's mode index (1 adds, 2 subtracts) at the moment
// of answering, since the plus and minus buttons switch it without a new set-up.
class CProblemModeB : public CProblemModeA {
public:
    void Setup(std::int16_t modeIndex, std::int16_t kind, std::int16_t decimals) override;
    void Submit() override;
    void Refresh() override;
    // Where the piece lands: row 0's value plus or minus amount, in mixed form. Two fractions
    // over different denominators give the reduced result (1/6 + 1/3 is 1/2); over the same
    // denominator they keep it (1/4 + 1/4 is 2/4).
    virtual void ComputeTarget(CFraction& out, const CFraction& amount);
};

// Hops: row 0 holds how many hops, row 1 how long each is; the piece hops from 0 along jump
// arcs and lands on count x length.
class CProblemModeC : public CProblemMode {
public:
    void Setup(std::int16_t modeIndex, std::int16_t kind, std::int16_t decimals) override;
    void Reset() override;
    void Submit() override;
    void SetDefaults() override;
    void Refresh() override;
};

// Round: row 1 holds the child's rounding of a target's number, which must be a multiple of a
// tenth of the line's scale; another answer is refused with the piece's rounding hint for the
// scale. The targets show their numbers.
class CProblemModeD : public CProblemModeA {
public:
    void Reset() override;
    void Submit() override;
};

// What the modes ask of the pieces, which the pieces install: the current piece hops to an
// answer (collecting and scoring targets, and showing it in the entry panel when asked), gives
// the out-of-range feedback (10 below the line, 11 above), tells where it stands and how to
// round; and both pieces travel in arcs or not. Until the pieces install them, answers move
// nothing and the current piece stands on 0.
struct PieceMoves {
    void (*hopTo)(const CFraction& answer, std::int16_t showInEntry, const CFraction& step,
                  std::int32_t count){nullptr};
    void (*feedback)(std::int16_t kind){nullptr};
    CFraction (*currentValue)(){nullptr};
    void (*setArcMode)(bool on){nullptr};
    // The rounding hint of a kind: 0 to 3 for the scales 1, 10, 100 and 1000.
    void (*roundingHint)(std::int16_t kind){nullptr};
};
extern PieceMoves g_pieceMoves;

extern CProblemMode* g_currentMode;
