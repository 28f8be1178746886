// The trading activity's answering desk: the talking host, the keypad and the current problem's
// work pad. Keys and clicks go to the pad; its replies bring pictures of the trade, praise and
// the next problem. The host also plays the scenes the controller asks for between problems.
#pragma once

#include "media/point16.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class CHotSpotOrder;
class CKeypadPanel;
class CTradeProblem;
class CWorkPad;
class CZebAnim;

// The pads the problem types are answered on; kNone for a type outside 1 to 5.
enum class TradePadKind : std::int16_t {
    kNone = 0,
    kMultiplication = 1,
    kLongMultiplication = 2,
    kDivision = 3,
    kDecimalDivision = 4,
    kLongDivision = 5,
};

// Which pad a problem gets, where, and the values it is set up with.
struct TradePadPlan {
    TradePadKind kind{TradePadKind::kNone};
    Point16 position{0, 0};
    std::array<std::int32_t, 3> setup{0, 0, 0};
};

// The pad for a problem of type with its two operands (the factors, or dividend and divisor).
// Long multiplication is written with the second factor on top.
TradePadPlan PadPlanFor(std::int16_t type, std::int32_t first, std::int32_t second);

// The phrases that say a division's answer: "the answer is", the quotient, then "exactly" or
// "remainder" with the remainder. Without the closing 0.
std::vector<std::int16_t> SpokenAnswer(std::int32_t quotient, std::int32_t remainder);

// The regroup-picture steps a long-multiplication pad's notice (code 8: a step reached, code 2:
// the last answer line done) shows, in order. step is the pad's current step, seen the last one
// taken, onesZero whether the multiplier's ones digit is 0.
std::vector<std::int16_t> NoticeRegroupSteps(std::int16_t code, std::int16_t step,
                                             std::int16_t seen, std::int16_t stepCount,
                                             bool onesZero);

// The regroup-picture steps that frame a right one-line product a x b whole: step 1 when both
// factors are one digit; otherwise the ones rows, the tens rows and their sum (steps 5, 6, 7),
// as step 1 alone would frame only the corner of ones by ones.
std::vector<std::int16_t> OneLineRegroupSteps(std::int16_t a, std::int16_t b);

// The praise phrase for a chance 0 to 99 and a pick: below 50 one of the kind's own (0 to 9 for
// multiplication, 0 to 12 for division), else one of the shared ten.
std::int16_t PraisePhrase(bool divisionKind, std::int16_t chance, std::int16_t pick);

// What the answering desk needs of the activity around it; the trading controller implements
// it and forwards to its place-value scene.
class KeypadEntryHost {
public:
    virtual ~KeypadEntryHost() = default;
    // Who takes the child's input: kEntrySceneInput or kEntryKeypadInput.
    virtual std::int16_t InputMode() const = 0;
    // The problem on screen is finished (its status and done flag set): the next one, please.
    virtual void RequestNextProblem() = 0;
    // The product's regroup picture shows step 1 to 7.
    virtual void Regroup(std::int16_t step) = 0;
    // The counter machine shows again how it works.
    virtual void Demonstrate() = 0;
    // The place-value scene's picture goes.
    virtual void ClearScene() = 0;
};

// The input modes: the place-value scene works the problem, or the keypad and pad do.
inline constexpr std::int16_t kEntrySceneInput = 1;
inline constexpr std::int16_t kEntryKeypadInput = 2;

// Where the keypad stands while shown.
inline const Point16 kKeypadPlace{3, 318};

class CKeypadEntry {
public:
    // The keypad's keys join order's switch scanning while it is shown; host is asked for the
    // input mode and told when a problem is finished. Both outlive the entry.
    CKeypadEntry(CHotSpotOrder& order, KeypadEntryHost& host);
    CKeypadEntry(const CKeypadEntry&) = delete;
    CKeypadEntry& operator=(const CKeypadEntry&) = delete;
    virtual ~CKeypadEntry();

    // A click on anim showing picture; answers whether it was taken.
    virtual std::int16_t Click(CZebAnim* anim, std::int16_t picture);
    // A key from the keyboard (a virtual-key code) for the pad; answers whether there is one.
    virtual std::int16_t Key(std::int32_t key);
    // The stand rolls in; the caller waits for it (a click there calls SkipOpening).
    virtual void PlayOpening();
    // The host leaves for good (not used by the activity).
    virtual void PlayClosing();
    // The stand goes at once (not used by the activity).
    virtual void HideStand();
    // The pad hidden and gone with the keypad it types into (not used by the activity).
    virtual void Teardown();
    // The stand opens and the keypad appears.
    virtual void OpenKeypad();
    // The opening cut short: its sounds stop and the stand shows its last picture.
    virtual void SkipOpening();

    // Says the phrases one after another with lip-sync on the host, remembering them for a
    // click on the host; stops after the first one a click cuts short when clicksInterrupt.
    void Say(std::span<const std::int16_t> phrases, bool clicksInterrupt);
    // Replaces the pad by a new one for problem (not owned; null makes none) and draws it.
    void MakePad(CTradeProblem* problem);
    // Says a division's quotient and remainder.
    void SayAnswer();
    void Praise();
    // A notice from the long-multiplication pad (8: a step reached, 2: the last line done).
    void PadNotify(std::int16_t code);
    void SayIdleHint();
    void SayGreeting();

    // Host scenes; each ends at once, in its last pictures, when a click is waiting (the click
    // stays queued for its own handler).
    void ShowKeypad();
    void HideKeypad();
    void ChangeOut();
    void ChangeIn();
    void PlayIdle();

    CWorkPad* Pad() const { return m_pad.get(); }
    CKeypadPanel* Keypad() const { return m_keypad.get(); }
    CZebAnim* HostAnim() const { return m_hostAnim; }
    CZebAnim* ForegroundAnim() const { return m_foregroundAnim; }
    CZebAnim* StandAnim() const { return m_standAnim; }
    CZebAnim* StandBackAnim() const { return m_standBackAnim; }
    CZebAnim* MouthAnim() const { return m_mouthAnim; }
    const std::vector<std::int16_t>& LastSaid() const { return m_lastSaid; }

protected:
    // The pad a plan asks for, not yet drawn; null when the activity has none for its kind.
    virtual std::unique_ptr<CWorkPad> NewPad(const TradePadPlan& plan);

private:
    struct SceneRun;
    // Runs the scripts; a waiting click cuts them short (see the scenes above).
    void RunScene(std::span<const SceneRun> runs);
    // The stand runs its script, then the keypad shows.
    void ShowKeypadAfter(std::int16_t standScript);
    // Acts on what the pad answered to a key (fromClick: a key of the keypad).
    void OnPadReply(std::int16_t reply, bool fromClick);
    void OnLongMultiplicationReply(std::int16_t reply, bool fromClick);
    void ShowRegroupSteps(const std::vector<std::int16_t>& steps);
    void FinishProblem();
    bool MultiplierOnesZero() const;

    // Says a pad's clip, clicks not cutting it short, and lets the stage come to rest.
    void SayForPad(std::int16_t clip);

    CHotSpotOrder& m_order;
    KeypadEntryHost& m_host;
    CTradeProblem* m_problem{nullptr};
    std::unique_ptr<CWorkPad> m_pad;
    TradePadPlan m_padPlan;
    std::int16_t m_padStep{0};
    std::vector<std::int16_t> m_lastSaid;
    CZebAnim* m_foregroundAnim{nullptr};
    CZebAnim* m_standBackAnim{nullptr};
    CZebAnim* m_standAnim{nullptr};
    CZebAnim* m_hostAnim{nullptr};
    CZebAnim* m_mouthAnim{nullptr};
    std::unique_ptr<CKeypadPanel> m_keypad;
    std::int16_t m_firstChange{1};
    std::int16_t m_finalShown{0};
};
