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
class CPlaceValueScene;
class CRemainderPad;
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

// The praise phrase for a chance 0 to 99 and a pick: below 50 one of the kind's own (0 to 9 for
// multiplication, 0 to 12 for division), else one of the shared ten.
std::int16_t PraisePhrase(bool divisionKind, std::int16_t chance, std::int16_t pick);

// The length of the host's phrase memory, its closing 0 included.
inline constexpr std::size_t kSaidListLength = 17;

class CKeypadEntry {
public:
    // The keypad's keys join order's switch scanning while it is shown.
    explicit CKeypadEntry(CHotSpotOrder& order);
    CKeypadEntry(const CKeypadEntry&) = delete;
    CKeypadEntry& operator=(const CKeypadEntry&) = delete;
    virtual ~CKeypadEntry();

    // A click on anim showing picture; answers whether it was taken.
    virtual std::int16_t Click(CZebAnim* anim, std::int16_t picture);
    // A key from the keyboard; answers whether it was taken.
    virtual std::int16_t Key(std::int32_t key);
    virtual void PlayOpening();
    virtual void PlayClosing();
    virtual void HideStand();
    virtual void Teardown();
    virtual void OpenKeypad();
    virtual void SkipOpening();

    // Says the phrases one after another, remembering them for a click on the host; stops
    // after the first one a click cuts short.
    void Say(std::span<const std::int16_t> phrases, bool clicksInterrupt);
    void MakePad(CTradeProblem* problem, CPlaceValueScene* scene);
    void MakeRemainderPad();
    void DropRemainderPad();
    void SayAnswer();
    void Praise();
    void PadNotify(std::int16_t code);
    void SayIdleHint();
    void SayGreeting();

    void ShowKeypad();
    void HideKeypad();
    void ChangeOut();
    void ChangeIn();
    void PlayIdle();

    CWorkPad* Pad() const { return m_pad.get(); }
    CKeypadPanel* Keypad() const { return m_keypad.get(); }
    CZebAnim* HostAnim() const { return m_hostAnim; }

private:
    CTradeProblem* m_problem{nullptr};
    CPlaceValueScene* m_scene{nullptr};
    std::unique_ptr<CWorkPad> m_pad;
    std::unique_ptr<CRemainderPad> m_remainderPad;
    std::int16_t m_padStep{0};
    std::array<std::int16_t, kSaidListLength> m_lastSaid{};
    CZebAnim* m_foregroundAnim{nullptr};
    CZebAnim* m_standBackAnim{nullptr};
    CZebAnim* m_standAnim{nullptr};
    CZebAnim* m_hostAnim{nullptr};
    CZebAnim* m_mouthAnim{nullptr};
    std::unique_ptr<CKeypadPanel> m_keypad;
    std::int16_t m_firstChange{1};
    std::int16_t m_finalShown{0};
};
