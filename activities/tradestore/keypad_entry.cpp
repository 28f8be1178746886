/*
 * Runs the answering desk for one trade problem at a time: it builds the work pad that suits the
 * problem, feeds it keys and clicks, and turns its replies into regroup pictures, praise and a
 * request for the next problem. MakePad comes first, since Key and the keypad branch of Click need
 * a pad to feed. Both end in OnPadReply, which ignores a problem already done; long multiplication
 * also reports through PadNotify, and the two routes share m_padStep so that one step isn't
 * pictured twice. Host scenes go through RunScene, which waits until the scripts end or a click
 * cuts them short.
 */
#include "activities/tradestore/keypad_entry.h"

#include "activities/tradestore/division_pad.h"
#include "activities/tradestore/keypad_panel.h"
#include "activities/tradestore/long_division_pad.h"
#include "activities/tradestore/long_multiplication_pad.h"
#include "activities/tradestore/multiplication_pad.h"
#include "activities/tradestore/problem_generator.h"
#include "activities/tradestore/work_pad.h"
#include "engine/game_calls.h"
#include "engine/wait_ticks.h"
#include "kit/anim_waits.h"
#include "kit/random.h"

#include <optional>

namespace {

// Phrases: a number n below 34 is said by 200 + n, the tens from twenty on by 200 + the tens,
// a hundreds digit d by 290 + d.
constexpr std::int16_t kSayNumber = 200;
constexpr std::int32_t kSaidWhole = 34;
constexpr std::int16_t kSayHundreds = 290;
constexpr std::int16_t kAnswerIs = 376;
// The same number as kSayNumber + 0, so a quotient of 0 is said with this phrase too.
constexpr std::int16_t kExactly = 200;
constexpr std::int16_t kRemainder = 377;
constexpr std::int16_t kLeftOver = 378;

// Each of the three praise constants is the first of a run that a pick is added to: 400 to 409,
// 411 to 423 and 389 to 398. A pick beyond its run would land in another kind's phrases.
constexpr std::int16_t kMultiplicationPraise = 400;
constexpr std::int16_t kDivisionPraise = 411;
constexpr std::int16_t kSharedPraise = 389;
constexpr std::int16_t kOwnPraiseChance = 50;

// Long-multiplication notices.
constexpr std::int16_t kStepReached = 8;
constexpr std::int16_t kAnswerDone = 2;

constexpr std::int16_t kNoPicture = 2;
// The virtual-key code the pad empties its current cell on.
constexpr std::int16_t kBackspaceKey = 8;
constexpr std::int16_t kGreeting = 350;
constexpr std::int16_t kIdleHint = 920;
// The first phrases of the counter machine's demonstration; a click on the host shows it again.
constexpr std::int16_t kDemonstrationFirst = 762;
constexpr std::int16_t kDemonstrationSecond = 763;

// Pad replies.
constexpr std::int16_t kReplyRight = 0;
// Replies 2 and 8 have the same numbers as the two notices above but travel another way: replies
// are return values handled by OnPadReply, notices arrive in PadNotify.
constexpr std::int16_t kReplyStepDone = 1;
constexpr std::int16_t kReplyGuidedDone = 2;
constexpr std::int16_t kReplyGuidedStep = 8;

// The host's scripts and the pictures they end on.
constexpr std::int16_t kStandOpening = 200;
constexpr std::int16_t kStandBackOpening = 201;
constexpr std::int16_t kStandOpensKeypad = 202;
constexpr std::int16_t kStandLeaves = 215;
constexpr std::int16_t kStandBackLeaves = 216;
constexpr std::int16_t kHostGoes = 218;
constexpr std::int16_t kHostComes = 219;
constexpr std::int16_t kForegroundComes = 220;
constexpr std::int16_t kForegroundGoes = 221;
// PlayIdle adds 1 to 7, giving scripts 228 to 234; the base itself is not played, and 235 is
// already the entrance.
constexpr std::int16_t kHostIdleBase = 227;
constexpr std::int16_t kHostFirstEntrance = 235;
constexpr std::int16_t kHostCloses = 236;
constexpr std::int16_t kStandHidesKeypad = 251;
constexpr std::int16_t kStandShowsKeypad = 252;

constexpr std::int16_t kStandOpenPicture = 221;
constexpr std::int16_t kStandClosedPicture = 227;
constexpr std::int16_t kStandKeypadPicture = 228;
constexpr std::int16_t kHostEnteredPicture = 233;
constexpr std::int16_t kHostAwayPicture = 242;
constexpr std::int16_t kHostHerePicture = 246;
constexpr std::int16_t kForegroundPicture = 98;

const Point16 kStandOpenPlace{17, 2};
const Point16 kStandKeypadPlace{3, 2};
const Point16 kStandClosedPlace{-3, 2};
const Point16 kHostPlace{4, 2};
const Point16 kForegroundPlace{217, 177};
const Point16 kMouthPlace{103, 15};

std::int16_t Phrase(std::int32_t offset, std::int32_t n) {
    return static_cast<std::int16_t>(offset + n);
}

} // namespace

// The setup values go to the pad's SetProblem in this order. Only type 2 swaps them: 20 and 34
// become {34, 20, 0}, so setup[1] holds the multiplier, which MultiplierOnesZero relies on.
TradePadPlan PadPlanFor(std::int16_t type, std::int32_t first, std::int32_t second) {
    const Point16 shortPad(69, 142);
    switch (type) {
    case 1:
        return {TradePadKind::kMultiplication, shortPad, {first, second, 0}};
    case 2:
        return {TradePadKind::kLongMultiplication, Point16(40, 150), {second, first, 0}};
    case 3:
        return {TradePadKind::kDivision, shortPad, {first, second, 0}};
    case 4:
        return {TradePadKind::kDecimalDivision, shortPad, {first, second, 0}};
    case 5:
        return {TradePadKind::kLongDivision, shortPad, {first, second, 0}};
    default:
        return {};
    }
}

// For 134 remainder 5 the list is 376, 291, 230, 204, 377, 205, 378: the hundreds, the tens, the
// ones, then the remainder. The remainder is said as one number, so it has to stay below 34, where
// each number has its own phrase.
std::vector<std::int16_t> SpokenAnswer(std::int32_t quotient, std::int32_t remainder) {
    std::vector<std::int16_t> phrases{kAnswerIs};
    std::int32_t q = quotient;
    if (q < kSaidWhole) {
        phrases.push_back(Phrase(kSayNumber, q));
    } else {
        if (q >= 100) {
            phrases.push_back(Phrase(kSayHundreds, q / 100));
            q %= 100;
        }
        // Exactly 20 skips this split and is said whole below as 220. From 21 on the tens are
        // split off, so 40 gives 240 and leaves 0, for which nothing more is added.
        if (q > 20) {
            phrases.push_back(Phrase(kSayNumber, q - q % 10));
            q %= 10;
        }
        if (q > 0) {
            phrases.push_back(Phrase(kSayNumber, q));
        }
    }
    if (remainder == 0) {
        phrases.push_back(kExactly);
    } else {
        phrases.insert(phrases.end(), {kRemainder, Phrase(kSayNumber, remainder), kLeftOver});
    }
    return phrases;
}

std::vector<std::int16_t> OneLineRegroupSteps(std::int16_t a, std::int16_t b) {
    if (a < 10 && b < 10) {
        return {1};
    }
    return {5, 6, 7};
}

std::vector<std::int16_t> NoticeRegroupSteps(std::int16_t code, std::int16_t step,
                                             std::int16_t seen, std::int16_t stepCount,
                                             bool onesZero) {
    if (code == kStepReached) {
        // The pad has reported this step before, so its picture is already up.
        if (step == seen) {
            return {};
        }
        switch (step) {
        case 1:
            return {1};
        case 2:
            // With a zero in the multiplier's ones place, step 2 frames picture step 5 instead of
            // 2.
            return {static_cast<std::int16_t>(onesZero ? 5 : 2)};
        case 3:
            return {3};
        case 4:
            return {4};
        default:
            return {};
        }
    }
    if (code != kAnswerDone) {
        return {};
    }
    // From here on the last answer line is done, and the choice depends on seen and not on step.
    // In a problem of several steps, seen 3 gives picture 4 and anything else gives 7.
    if (stepCount > 1) {
        return {static_cast<std::int16_t>(seen == 3 ? 4 : 7)};
    }
    if (seen == 1) {
        return {2};
    }
    if (!onesZero) {
        return {5};
    }
    // One step and a zero ones digit: seen 0 gives 5 then 6, seen 2 gives 6 alone, and seen 3
    // gives 4 alone. Seen 1 has already returned above.
    std::vector<std::int16_t> steps;
    if (seen < 2) {
        steps.push_back(5);
    }
    steps.push_back(static_cast<std::int16_t>(seen == 3 ? 4 : 6));
    return steps;
}

// A division with chance 30 and pick 12 gives 411 + 12 = 423; with chance 70 and pick 4 it gives
// 389 + 4 = 393. The pick is not checked here, so the caller must draw it from the range that fits
// the chance.
std::int16_t PraisePhrase(bool divisionKind, std::int16_t chance, std::int16_t pick) {
    if (chance < kOwnPraiseChance) {
        return Phrase(divisionKind ? kDivisionPraise : kMultiplicationPraise, pick);
    }
    return Phrase(kSharedPraise, pick);
}

// One anim's part of a host scene: the script it runs and what it shows when the scene is cut
// short (a picture, at a place when one is given).
struct CKeypadEntry::SceneRun {
    CZebAnim* anim;
    std::int16_t script;
    std::int16_t endPicture;
    std::optional<Point16> endPlace;
};

// The entry owns the five anims made here and disposes of them in its destructor. They all start
// on the same picture, until a scene or a spoken phrase gives them another.
CKeypadEntry::CKeypadEntry(CHotSpotOrder& order, KeypadEntryHost& host)
    : m_order(order), m_host(host), m_foregroundAnim(AnimNew(0, 0, kNoPicture)),
      m_standBackAnim(AnimNew(0, 0, kNoPicture)), m_standAnim(AnimNew(0, 0, kNoPicture)),
      m_hostAnim(AnimNew(0, 0, kNoPicture)),
      m_mouthAnim(AnimNew(kMouthPlace.x, kMouthPlace.y, kNoPicture)),
      m_keypad(std::make_unique<CKeypadPanel>(order)) {
    AnimPutBehind(m_standBackAnim, m_standAnim);
    m_keypad->SetAllRegionModes(kRegionFlash);
}

CKeypadEntry::~CKeypadEntry() {
    // The pad and the keypad first: the pad's cells leave the keypad's scanning group.
    m_pad.reset();
    // Left to themselves, members are destroyed in reverse order of declaration, which would take
    // m_keypad before m_pad. The explicit resets turn that order round.
    m_keypad.reset();
    for (CZebAnim* anim :
         {m_foregroundAnim, m_standBackAnim, m_standAnim, m_hostAnim, m_mouthAnim}) {
        AnimDispose(anim);
    }
}

void CKeypadEntry::Say(std::span<const std::int16_t> phrases, bool clicksInterrupt) {
    // A list may carry its closing 0; only what comes before it is said and remembered.
    std::vector<std::int16_t> said;
    for (const std::int16_t phrase : phrases) {
        if (phrase == 0) {
            break;
        }
        said.push_back(phrase);
    }
    if (said.empty()) {
        return;
    }
    // Remembered before the first phrase is spoken, so a list cut short by a click can still be
    // repeated in full. An empty list has returned above and leaves the earlier one in place.
    m_lastSaid = said;
    for (const std::int16_t phrase : said) {
        // Each phrase goes out as its own list closed by 0, which lets the loop stop between
        // phrases once Speak reports an interruption.
        const std::array<std::int16_t, 2> one{phrase, 0};
        if (Speak(m_mouthAnim, clicksInterrupt ? 1 : 0, 1, nullptr, one) != 0) {
            break;
        }
    }
    AnimQueueImage(m_mouthAnim, kNoPicture);
}

// The clip passes through Say, so it also becomes what a click on the host repeats.
void CKeypadEntry::SayForPad(std::int16_t clip) {
    const std::array<std::int16_t, 1> phrase{clip};
    Say(phrase, false);
    WaitAllAnims();
}

// The pads keep callbacks that capture this entry, and a plain pointer to the keypad, so a pad
// must not outlive either. Decimal division has no case here and gets null; Key then answers 0.
std::unique_ptr<CWorkPad> CKeypadEntry::NewPad(const TradePadPlan& plan) {
    const PadSayProc say = [this](std::int16_t clip) { SayForPad(clip); };
    switch (plan.kind) {
    case TradePadKind::kMultiplication:
        return std::make_unique<CMultiplicationPad>(plan.position.x, plan.position.y,
                                                    m_keypad.get(), say, &m_order);
    case TradePadKind::kDivision:
        return std::make_unique<CDivisionPad>(plan.position.x, plan.position.y, m_keypad.get(), say, &m_order);
    case TradePadKind::kLongDivision:
        return std::make_unique<CLongDivisionPad>(plan.position.x, plan.position.y, m_keypad.get(), &m_order);
    case TradePadKind::kLongMultiplication:
        return std::make_unique<CLongMultiplicationPad>(
            plan.position.x, plan.position.y, m_keypad.get(),
            [this](std::int16_t code) { PadNotify(code); }, say, &m_order);
    default:
        return nullptr;
    }
}

void CKeypadEntry::MakePad(CTradeProblem* problem) {
    // Progress belongs to one pad. A step left over from the last problem would make the new pad's
    // first notice look like a repeat, and a leftover m_finalShown would suppress its closing
    // picture.
    m_padStep = 0;
    m_finalShown = 0;
    // The old pad is gone before the new one is built, so the two never share the keypad. The
    // problem is kept only as a pointer and must live until another replaces it.
    m_pad.reset();
    m_problem = problem;
    m_padPlan = problem != nullptr
                    ? PadPlanFor(problem->type, problem->values[0], problem->values[1])
                    : TradePadPlan{};
    if (m_padPlan.kind == TradePadKind::kNone) {
        return;
    }
    m_pad = NewPad(m_padPlan);
    if (m_pad) {
        m_pad->SetProblem(m_padPlan.setup[0], m_padPlan.setup[1],
                          static_cast<std::int16_t>(m_padPlan.setup[2]));
        m_pad->Redraw();
    }
}

void CKeypadEntry::SayAnswer() {
    if (m_problem == nullptr) {
        return;
    }
    Say(SpokenAnswer(m_problem->values[2], m_problem->values[3]), true);
}

void CKeypadEntry::Praise() {
    const bool divisionKind = m_problem != nullptr && m_problem->type >= 3;
    // The chance is drawn first because it decides how far the pick may go: only division's own
    // phrases run to 12. The same chance must then reach PraisePhrase, or a pick of 12 could be
    // added to the shared run of ten.
    const std::int16_t chance = RandomRange(0, 99);
    std::int16_t last = 9;
    if (chance < kOwnPraiseChance && divisionKind) {
        last = 12;
    }
    const std::int16_t pick = RandomRange(0, last);
    const std::array<std::int16_t, 1> phrase{PraisePhrase(divisionKind, chance, pick)};
    Say(phrase, true);
}

bool CKeypadEntry::MultiplierOnesZero() const {
    return m_padPlan.setup[1] % 10 == 0;
}

void CKeypadEntry::ShowRegroupSteps(const std::vector<std::int16_t>& steps) {
    for (const std::int16_t step : steps) {
        m_host.Regroup(step);
    }
}

void CKeypadEntry::PadNotify(std::int16_t code) {
    if (!m_pad || m_padPlan.kind != TradePadKind::kLongMultiplication) {
        return;
    }
    // The pad's step is compared with m_padStep, the step before this notice, so m_padStep is
    // brought up to date only after the pictures are shown.
    const std::int16_t step = m_pad->CurrentStep();
    ShowRegroupSteps(NoticeRegroupSteps(code, step, m_padStep, m_pad->GetStepCount(),
                                        MultiplierOnesZero()));
    if (code == kStepReached) {
        m_padStep = step;
    }
}

void CKeypadEntry::SayIdleHint() {
    const std::array<std::int16_t, 1> phrase{kIdleHint};
    Say(phrase, true);
}

void CKeypadEntry::SayGreeting() {
    const std::array<std::int16_t, 1> phrase{kGreeting};
    Say(phrase, true);
}

// In keypad mode the keypad is tried first, then the pad's cells, then the host. In scene mode
// only the host answers. A keypad click that chooses no key falls through to the later checks.
std::int16_t CKeypadEntry::Click(CZebAnim* anim, std::int16_t picture) {
    if (m_host.InputMode() == kEntryKeypadInput) {
        if (m_keypad && anim != nullptr && anim == m_keypad->PanelAnim()) {
            std::int16_t key = kNoRegionChosen;
            if (m_keypad->HandleClick(anim, picture, &key) != 0 && key != kNoRegionChosen) {
                if (m_pad) {
                    std::int16_t reply = -1;
                    if (key == kKeypadRubOut) {
                        reply = m_pad->OnChar(kBackspaceKey);
                    } else if (key == kKeypadCheck) {
                        reply = m_pad->CheckAnswer();
                    } else {
                        reply = m_pad->TypeDigit(key);
                    }
                    OnPadReply(reply, true);
                }
                return 1;
            }
        }
        if (m_pad) {
            const std::int16_t taken = m_pad->ClickCell(anim);
            if (taken != 0) {
                return taken;
            }
        }
    }
    if (anim == nullptr || anim != m_hostAnim) {
        return 0;
    }
    // After the demonstration's opening phrases, repeating the words alone would leave out the
    // counter machine, so the whole demonstration runs again.
    if (!m_lastSaid.empty() && (m_lastSaid.front() == kDemonstrationFirst ||
                                m_lastSaid.front() == kDemonstrationSecond)) {
        m_host.Demonstrate();
    } else {
        // Say overwrites m_lastSaid, so it is given a copy and not a view of the list it replaces.
        const std::vector<std::int16_t> again = m_lastSaid;
        Say(again, true);
    }
    return 1;
}

// Answers 1 whenever there is a pad, whatever the pad makes of the key. The input mode is not
// asked here, unlike in Click.
std::int16_t CKeypadEntry::Key(std::int32_t key) {
    if (!m_pad) {
        return 0;
    }
    OnPadReply(m_pad->OnChar(static_cast<std::int16_t>(key)), false);
    return 1;
}

void CKeypadEntry::OnPadReply(std::int16_t reply, bool fromClick) {
    // A finished pad still answers "right" to a check; the problem was praised once already.
    if (m_problem == nullptr || m_problem->done != 0) {
        return;
    }
    switch (m_padPlan.kind) {
    case TradePadKind::kMultiplication:
        if (reply == kReplyRight) {
            ShowRegroupSteps(OneLineRegroupSteps(m_problem->values[0], m_problem->values[1]));
            Praise();
        }
        break;
    case TradePadKind::kLongMultiplication:
        OnLongMultiplicationReply(reply, fromClick);
        break;
    default:
        break;
    }
    // Pictures and praise come before this because finishing asks for the next problem, after
    // which m_pad and m_problem may already be that problem's. The division kinds get neither here
    // and are simply finished.
    if (reply == kReplyRight) {
        FinishProblem();
    }
}

void CKeypadEntry::OnLongMultiplicationReply(std::int16_t reply, bool fromClick) {
    switch (reply) {
    case kReplyGuidedDone:
        // Marks the closing picture as dealt with, so a later right reply goes straight to the
        // praise.
        m_finalShown = 1;
        break;
    case kReplyStepDone: {
        const std::int16_t step = m_pad->CurrentStep();
        // PadNotify may have recorded this step already; then its picture has been shown and
        // nothing is drawn again.
        if (step != m_padStep) {
            m_padStep = step;
            m_host.Regroup(step == 2 ? 5 : 6);
        }
        break;
    }
    case kReplyRight:
        if (m_finalShown == 0) {
            ShowRegroupSteps(NoticeRegroupSteps(kAnswerDone, m_pad->CurrentStep(), m_padStep,
                                                m_pad->GetStepCount(), MultiplierOnesZero()));
        }
        Praise();
        break;
    case kReplyGuidedStep:
        // Keys typed on the keyboard leave the keypad's marks as they are.
        if (fromClick && m_keypad) {
            m_keypad->UnmarkAll(1);
        }
        break;
    default:
        break;
    }
}

void CKeypadEntry::FinishProblem() {
    // Both fields are set before the host is told, as it may read them at once. The done flag also
    // keeps a further right reply from praising and finishing the same problem again.
    m_problem->done = 1;
    m_problem->status = m_pad ? m_pad->CheckCount() : 0;
    m_host.RequestNextProblem();
}

void CKeypadEntry::RunScene(std::span<const SceneRun> runs) {
    // All scripts are loaded before the wait, so the anims of one scene play together.
    for (const SceneRun& run : runs) {
        AnimLoadScript(run.anim, run.script);
    }
    // On 0 the scripts ran to their end and set their own last pictures; the end pictures below
    // are needed only when a click cut them off.
    if (WaitAnimUnlessClicked(kAllAnims, 1) == 0) {
        return;
    }
    // The click stays queued: it is handled as an ordinary click once the scene has ended.
    StopAllSounds();
    for (const SceneRun& run : runs) {
        AnimSkipToEnd(run.anim);
        AnimStop(run.anim);
        if (run.endPlace) {
            AnimShowImageAt(run.anim, run.endPicture, run.endPlace->x, run.endPlace->y);
        } else {
            AnimShowImage(run.anim, run.endPicture);
        }
    }
    WaitTicks(0);
}

// Starts the two scripts and returns without waiting, unlike the scenes that use RunScene.
void CKeypadEntry::PlayOpening() {
    AnimLoadScript(m_standAnim, kStandOpening);
    AnimLoadScript(m_standBackAnim, kStandBackOpening);
}

void CKeypadEntry::SkipOpening() {
    StopAllSounds();
    for (CZebAnim* anim : {m_standAnim, m_standBackAnim}) {
        AnimSkipToEnd(anim);
        AnimStop(anim);
    }
    AnimShowImageAt(m_standAnim, kStandOpenPicture, kStandOpenPlace.x, kStandOpenPlace.y);
    AnimShowImage(m_standBackAnim, kNoPicture);
}

void CKeypadEntry::OpenKeypad() {
    ShowKeypadAfter(kStandOpensKeypad);
}

void CKeypadEntry::ShowKeypad() {
    ShowKeypadAfter(kStandShowsKeypad);
}

void CKeypadEntry::ShowKeypadAfter(std::int16_t standScript) {
    const SceneRun runs[] = {{m_standAnim, standScript, kStandKeypadPicture, kStandKeypadPlace}};
    RunScene(runs);
    // Shown once the stand is open, whether its script ran out or was cut short. HideKeypad goes
    // the other way round: keypad first, then the stand closes.
    if (m_keypad) {
        m_keypad->Show(kKeypadPlace.x, kKeypadPlace.y);
    }
}

void CKeypadEntry::HideKeypad() {
    if (m_keypad) {
        m_keypad->Hide();
    }
    const SceneRun runs[] = {
        {m_standAnim, kStandHidesKeypad, kStandClosedPicture, kStandClosedPlace}};
    RunScene(runs);
}

void CKeypadEntry::ChangeOut() {
    // The entrance plays once in the entry's life, as a scene of its own, because it and the exit
    // below both need m_hostAnim. A click that cuts the entrance stays queued and so ends the exit
    // at once too.
    if (m_firstChange != 0) {
        m_firstChange = 0;
        const SceneRun entrance[] = {
            {m_hostAnim, kHostFirstEntrance, kHostEnteredPicture, std::nullopt}};
        RunScene(entrance);
    }
    const SceneRun runs[] = {
        {m_hostAnim, kHostGoes, kHostAwayPicture, std::nullopt},
        {m_foregroundAnim, kForegroundComes, kForegroundPicture, kForegroundPlace}};
    RunScene(runs);
}

void CKeypadEntry::ChangeIn() {
    const SceneRun runs[] = {
        {m_hostAnim, kHostComes, kHostHerePicture, kHostPlace},
        {m_foregroundAnim, kForegroundGoes, kNoPicture, kForegroundPlace}};
    RunScene(runs);
}

void CKeypadEntry::PlayIdle() {
    const SceneRun runs[] = {{m_hostAnim,
                              static_cast<std::int16_t>(kHostIdleBase + RandomRange(1, 7)),
                              kHostHerePicture, std::nullopt}};
    RunScene(runs);
}

// The host leaves and the scene is cleared before the pad is hidden. The stand's two scripts are
// only started here, so the caller has to wait for them.
void CKeypadEntry::PlayClosing() {
    ChangeOut();
    m_host.ClearScene();
    const SceneRun runs[] = {{m_hostAnim, kHostCloses, kNoPicture, std::nullopt},
                             {m_foregroundAnim, kForegroundGoes, kNoPicture, std::nullopt}};
    RunScene(runs);
    if (m_pad) {
        m_pad->Hide();
    }
    AnimLoadScript(m_standAnim, kStandLeaves);
    AnimLoadScript(m_standBackAnim, kStandBackLeaves);
}

void CKeypadEntry::HideStand() {
    StopAllSounds();
    for (CZebAnim* anim : {m_standAnim, m_standBackAnim}) {
        AnimStop(anim);
        AnimShowImage(anim, kNoPicture);
    }
    WaitTicks(0);
}

// The anims stay until the destructor. Afterwards Key answers 0 and Click can only reach the host;
// a pad made later would be handed a null keypad.
void CKeypadEntry::Teardown() {
    if (m_pad) {
        m_pad->Hide();
    }
    // The pad types into the keypad and marks its keys: it goes with it.
    m_pad.reset();
    m_keypad.reset();
}
