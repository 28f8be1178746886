// The shapes lab's guide: the robot at the lower left of the problem screen who speaks every
// explanation, praise and hint, gestures while explaining, rests in a waiting pose between
// actions and prompts the child after a while without input. Every operation that waits lets a
// click of the child cut it short and reports that.
#pragma once

#include <cstdint>

class CZebAnim;

// The guide's pictures (module 3) and where each pose stands.
inline constexpr std::int16_t kGuideStanding = 429;
inline constexpr std::int16_t kGuideInBetween = 450;
inline constexpr std::int16_t kGuideWaiting = 451;
inline constexpr std::int16_t kGuideExplainFirst = 441;
inline constexpr std::int16_t kGuideExplainSecond = 442;
inline constexpr std::int16_t kGuideExplainSecondEnd = 443;
inline constexpr std::int16_t kGuideExplainFirstEnd = 444;
inline constexpr std::int16_t kGuideExplainFirstEndLate = 445;
inline constexpr std::int16_t kGuideGreeting = 453;
inline constexpr std::int16_t kGuideGreetingEnd = 454;

// The guide's scripts.
inline constexpr std::int16_t kScriptFidget = 7;
inline constexpr std::int16_t kScriptPraise = 8;
inline constexpr std::int16_t kScriptPraiseMore = 16;
inline constexpr std::int16_t kScriptPromptLate = 9;
inline constexpr std::int16_t kScriptPromptOther = 10;
inline constexpr std::int16_t kScriptAfterPuzzleWords = 12;
inline constexpr std::int16_t kScriptAfterYesNo = 14;
inline constexpr std::int16_t kScriptSettingUp = 15;
inline constexpr std::int16_t kScriptPromptFirst = 20;

// The first and last praise and wrong-answer clips, spoken in turn.
inline constexpr std::int16_t kFirstPraiseClip = 64;
inline constexpr std::int16_t kLastPraiseClip = 75;
inline constexpr std::int16_t kFirstWrongClip = 45;
inline constexpr std::int16_t kLastWrongClip = 50;

struct LabGuide {
    CZebAnim* anim{nullptr};
    // The YES/NO panel was opened for the current problem: the explanation adds a line.
    std::int16_t yesNoJustOpened{0};
    std::int16_t promptsOn{0};
    // When the next prompt and the next fidget are due (ticks).
    std::uint32_t nextPrompt{0};
    std::uint32_t nextFidget{0};
    // Prompts since the prompts were switched on, 0 to 4.
    std::int16_t promptCount{0};
    // Alternates 0 and 1 between the two prompt scripts.
    std::int16_t promptAlternate{-1};
    std::int16_t praiseClip{kFirstPraiseClip};
    std::int16_t wrongClip{kFirstWrongClip};
};

extern LabGuide g_guide;

// Where a pose's picture stands on the stage.
struct GuideSpot {
    std::int16_t x;
    std::int16_t y;
};
GuideSpot GuidePoseSpot(std::int16_t picture);

// Shows the pose (picture at its own spot); with `wait`, idles until no animation runs.
void GuidePose(std::int16_t picture, bool wait);
// Speaks one clip with the guide's mouth moving; 1 when a click cut it short.
std::int16_t GuideSay(std::int16_t clip);
// Back to the waiting pose, through the in-between pose with `viaInBetween`.
void GuideRest(bool viaInBetween);
// Plays one of the guide's scripts and waits for it (not for the fidget); 1 when cut short.
std::int16_t GuidePlay(std::int16_t script);
// Explains the kind of the problem on the screen; 1 when cut short.
std::int16_t GuideExplainKind();
// The next praise or wrong-answer clip, advancing the turn.
std::int16_t NextPraiseClip();
std::int16_t NextWrongClip();

// Switches the idle prompts on (drawing when the next prompt and fidget come) or off.
void SetIdlePrompts(bool on);
// One idle step: a prompt or a fidget when one is due and nothing else goes on.
void LabIdlePrompts();
