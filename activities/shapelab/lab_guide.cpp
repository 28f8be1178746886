/*
 * Animates and voices the guide by queueing poses and scripts on g_guide.anim and waiting until
 * they finish or a click ends them. GuidePose is the building block; GuideSay, GuidePlay and
 * GuideRest first stop the animation and then combine poses with clips or scripts, and
 * GuideExplainKind strings these into a whole explanation. The picture on show serves as state: a
 * guide in the waiting pose is brought upright before it speaks or plays a script other than the
 * fidget. LabIdlePrompts works from due times in g_guide, which SetIdlePrompts draws when it
 * switches the prompts on.
 */
#include "activities/shapelab/lab_guide.h"

#include "activities/shapelab/paint_screen.h"
#include "activities/shapelab/problem_screen.h"
#include "engine/game_calls.h"
#include "engine/wait_ticks.h"
#include "media/anim.h"

#include <array>

LabGuide g_guide;

namespace {

// Animation ops queued for a pose: show a picture, move, hold.
constexpr std::int16_t kOpShow = kOpImage;
constexpr std::int16_t kOpHold = kOpWait;
constexpr std::int16_t kOpMove = kOpMoveTo;
constexpr std::int32_t kPoseHoldTicks = 7;

// Each delay is a fixed part plus a random part drawn with the spread, so the intervals vary.
constexpr std::uint32_t kPromptTicks = 900;
constexpr std::int16_t kPromptSpread = 300;
constexpr std::uint32_t kFidgetTicks = 180;
constexpr std::int16_t kFidgetSpread = 120;
// From this prompt on the first prompt script gives way to the later one.
constexpr std::int16_t kLatePrompt = 4;

constexpr std::int16_t kYesNoLine = 62;
constexpr std::int16_t kPuzzleSecondSound = 102;
constexpr std::uint32_t kBeforeYesNoLine = 30;

struct PosePlace {
    std::int16_t picture;
    GuideSpot spot;
};
// GuidePoseSpot falls back to the first row for a picture not listed, so the standing pose must
// stay first.
constexpr std::array<PosePlace, 10> kPoses{{
    {kGuideStanding, {30, 239}},
    {kGuideInBetween, {25, 240}},
    {kGuideWaiting, {10, 239}},
    {kGuideExplainFirst, {45, 243}},
    {kGuideExplainSecond, {53, 241}},
    {kGuideExplainSecondEnd, {50, 244}},
    {kGuideExplainFirstEnd, {57, 244}},
    {kGuideExplainFirstEndLate, {57, 244}},
    {kGuideGreeting, {38, 246}},
    {kGuideGreetingEnd, {53, 249}},
}};

// The explanation clip of each kind (1 to 7) and the sound played after it.
struct KindWords {
    std::int16_t clip;
    std::int16_t secondSound;
};
// Indexed by kind - 1: kind 3 uses clip 55 and sound 106.
constexpr std::array<KindWords, 7> kKindWords{{
    {56, 107}, {57, 108}, {55, 106}, {54, 105}, {52, 103}, {53, 104}, {51, kPuzzleSecondSound},
}};

// Idles until no animation of the stage runs (one that never ends or waits for a signal does not
// hold the wait).
void WaitForAnimations() {
    while (AnimIsDone(kAllAnims) == 0) {
        WaitTicks(0);
    }
}

void DrawPromptTimes() {
    // Both times count from one clock reading: at tick 1000 the prompt is due at 1900 and the
    // fidget at 1180, each plus its random part.
    const std::uint32_t now = GetTicks();
    g_guide.nextPrompt = now + kPromptTicks + static_cast<std::uint32_t>(Random(kPromptSpread));
    g_guide.nextFidget = now + kFidgetTicks + static_cast<std::uint32_t>(Random(kFidgetSpread));
}

// Kinds 1 to 6: the two gestures around the clip and the second sound; whether a click cut
// it short.
bool ExplainWithGestures(const KindWords& words) {
    // Queued without waiting, so the three poses play one after another while the wait below
    // listens for a click.
    GuidePose(kGuideExplainFirst, false);
    GuidePose(kGuideExplainFirstEnd, false);
    GuidePose(kGuideExplainFirstEndLate, false);
    bool cutShort = WaitClickOrSound(g_guide.anim, false) != 0;
    if (!cutShort) {
        cutShort = GuideSay(words.clip) != 0;
    }
    if (cutShort) {
        GuidePose(kGuideStanding, true);
        return true;
    }
    // Reached only when no click came during the first gesture or the clip; a click in this
    // gesture also skips the second sound.
    GuidePose(kGuideExplainSecond, false);
    GuidePose(kGuideExplainSecondEnd, false);
    cutShort = WaitClickOrSound(g_guide.anim, false) != 0;
    if (!cutShort) {
        PlaySoundId(words.secondSound);
        cutShort = WaitClickOrSound(nullptr, true) != 0;
    }
    if (cutShort) {
        GuidePose(kGuideStanding, true);
        return true;
    }
    GuidePose(kGuideExplainSecond, false);
    GuidePose(kGuideExplainFirst, true);
    GuidePose(kGuideStanding, true);
    return false;
}

} // namespace

GuideSpot GuidePoseSpot(std::int16_t picture) {
    for (const PosePlace& pose : kPoses) {
        if (pose.picture == picture) {
            return pose.spot;
        }
    }
    return kPoses.front().spot;
}

void GuidePose(std::int16_t picture, bool wait) {
    const GuideSpot spot = GuidePoseSpot(picture);
    AnimQueueOp(g_guide.anim, kOpShow, picture);
    // The move comes before the hold, so the picture is held at its own spot. Calls without `wait`
    // line up behind one another in the queue.
    AnimQueueOp(g_guide.anim, kOpMove, PackHalves(spot.x, spot.y));
    AnimQueueOp(g_guide.anim, kOpHold, kPoseHoldTicks);
    if (wait) {
        WaitForAnimations();
    }
}

std::int16_t GuideSay(std::int16_t clip) {
    AnimStop(g_guide.anim);
    if (AnimGetImage(g_guide.anim) == kGuideWaiting) {
        // Waits for both poses, so the guide is standing before Speak takes over the animation.
        GuidePose(kGuideInBetween, true);
        GuidePose(kGuideStanding, true);
    }
    const std::array<std::int16_t, 2> clips{clip, 0};
    std::int16_t channel = 0;
    return Speak(g_guide.anim, 1, 1, &channel, clips) != 0 ? 1 : 0;
}

void GuideRest(bool viaInBetween) {
    AnimStop(g_guide.anim);
    if (viaInBetween) {
        GuidePose(kGuideInBetween, false);
    }
    // Waiting here means the guide has reached the waiting picture on return, which GuideSay,
    // GuidePlay and LabIdlePrompts test for.
    GuidePose(kGuideWaiting, true);
}

std::int16_t GuidePlay(std::int16_t script) {
    AnimStop(g_guide.anim);
    // The fidget is exempt because LabIdlePrompts starts it from the waiting pose.
    if (AnimGetImage(g_guide.anim) == kGuideWaiting && script != kScriptFidget) {
        GuidePose(kGuideInBetween, true);
        GuidePose(kGuideStanding, false);
    }
    AnimLoadScript(g_guide.anim, script);
    if (script == kScriptFidget) {
        return 0;
    }
    if (WaitClickOrSound(g_guide.anim, true) != 0) {
        GuidePose(kGuideStanding, true);
        return 1;
    }
    return 0;
}

std::int16_t GuideExplainKind() {
    AnimStop(g_guide.anim);
    bool cutShort = false;
    if (g_lab.kind == 7) {
        cutShort = GuideSay(kKindWords[6].clip) != 0;
        if (!cutShort) {
            PlaySoundId(kPuzzleSecondSound);
            // The result is not kept: a click during this script does not count as cutting the
            // explanation short, and the YES/NO line can still follow.
            GuidePlay(kScriptAfterPuzzleWords);
        }
    } else if (g_lab.kind >= 1 && g_lab.kind <= 6) {
        cutShort = ExplainWithGestures(kKindWords[static_cast<std::size_t>(g_lab.kind - 1)]);
    }
    // The extra line follows only an explanation heard to its end.
    if (g_guide.yesNoJustOpened != 0 && !cutShort) {
        WaitTicks(kBeforeYesNoLine);
        if (GuideSay(kYesNoLine) == 0) {
            GuidePlay(kScriptAfterYesNo);
        }
    } else {
        FlushInput(0xFFFF);
    }
    // Cleared even after a cut, so the line is not brought up again until the flag is set anew.
    g_guide.yesNoJustOpened = 0;
    GuideRest(true);
    return cutShort ? 1 : 0;
}

std::int16_t NextPraiseClip() {
    const std::int16_t clip = g_guide.praiseClip;
    // Steps after the current clip has been taken: 75 is returned once, then the turn starts again
    // at 64.
    g_guide.praiseClip = clip >= kLastPraiseClip ? kFirstPraiseClip : static_cast<std::int16_t>(clip + 1);
    return clip;
}

std::int16_t NextWrongClip() {
    const std::int16_t clip = g_guide.wrongClip;
    g_guide.wrongClip = clip >= kLastWrongClip ? kFirstWrongClip : static_cast<std::int16_t>(clip + 1);
    return clip;
}

void SetIdlePrompts(bool on) {
    if (on) {
        g_guide.promptCount = 0;
        // Drawn afresh at each switch-on, so due times left from earlier cannot fire at once.
        DrawPromptTimes();
    }
    g_guide.promptsOn = on ? 1 : 0;
}

void LabIdlePrompts() {
    // The due times keep running while this holds, so a prompt that fell due meanwhile comes at
    // the first free step.
    if (g_guide.promptsOn == 0 || g_lab.arrowHeld != 0 || g_lab.pickerOpen != 0 ||
        AnimIsDone(g_guide.anim) == 0) {
        return;
    }
    const std::uint32_t now = GetTicks();
    if (now > g_guide.nextPrompt) {
        // Stops at 4, enough to select the late script without the count growing on.
        if (g_guide.promptCount <= 3) {
            ++g_guide.promptCount;
        }
        // Goes -1, 0, 1, 0 and so on. From a fresh start, prompts 1 and 3 play script 20, prompts
        // 2 and 4 play script 10, and prompt 5 plays script 9.
        g_guide.promptAlternate = g_guide.promptAlternate >= 1 ? 0 : static_cast<std::int16_t>(g_guide.promptAlternate + 1);
        if (g_guide.promptAlternate == 0) {
            GuidePlay(g_guide.promptCount < kLatePrompt ? kScriptPromptFirst : kScriptPromptLate);
        } else {
            GuidePlay(kScriptPromptOther);
        }
        GuideRest(true);
        // Drawn after the prompt has played out, so the next delay counts from its end.
        DrawPromptTimes();
    } else if (now > g_guide.nextFidget) {
        // A guide in another pose is only put to rest this time; the fidget itself waits for the
        // next due time.
        if (AnimGetImage(g_guide.anim) != kGuideWaiting) {
            GuideRest(true);
        } else {
            AnimLoadScript(g_guide.anim, kScriptFidget);
        }
        // The prompt's due time is left alone, so fidgets do not postpone it.
        g_guide.nextFidget = now + kFidgetTicks + static_cast<std::uint32_t>(Random(kFidgetSpread));
    }
}
