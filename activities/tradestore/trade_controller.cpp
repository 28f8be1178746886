/*
 * Leads the child from problem to problem: each one is fetched from the generator, put on pad and
 * scene, read aloud and opened for input. RequestNextProblem only sets a flag; the following Idle
 * turns it into NextProblem, which follows the plan from PlanChangeOver. Handlers share a busy
 * count that holds idle prompts back and an idle clock that restarts as they end. The generator
 * owns the problem, so m_problem is a borrowed pointer that must be dropped before the generator
 * makes another.
 */
#include "activities/tradestore/trade_controller.h"

#include "activities/tradestore/place_value_scene.h"
#include "activities/tradestore/problem_generator.h"
#include "activities/tradestore/work_pad.h"
#include "activities/tradestore/trading_module.h"
#include "engine/game_calls.h"
#include "engine/spot_calls.h"
#include "kit/game_block.h"
#include "kit/hotspot_order.h"
#include "kit/random.h"
#include "platform/random.h"


namespace {

// The host's phrases: "What is", "times", "?" around the factors.
constexpr std::int16_t kWhatIs = 50;
constexpr std::int16_t kTimes = 51;
constexpr std::int16_t kQuestionEnd = 52;
// The number n is phrase kNumber + n (0 to 34, and the round tens up to 90); h hundred is
// kNumber + 90 + h.
constexpr std::int16_t kNumber = 200;
constexpr std::int16_t kHundreds = 290;
// Up to this number one phrase says it.
constexpr std::int32_t kLargestSingle = 34;
// A division's sentence: opening, "by" and close, on the pad and on the counter machine.
constexpr std::int16_t kShareOpening = 359;
constexpr std::int16_t kShareBy = 360;
constexpr std::int16_t kShareClose = 361;
constexpr std::int16_t kDivideOpening = 370;
constexpr std::int16_t kDivideBy = 371;
constexpr std::int16_t kDivideClose = 372;
constexpr std::int16_t kGreeting = 350;
constexpr std::int16_t kKeypadHint = 358;
// "Now for some multiplying", "now for some sharing".
constexpr std::int16_t kMultiplyingNow = 351;
constexpr std::int16_t kSharingNow = 352;
// Idle prompts: on the keypad, at the counter machine's tens stage and at its ones stage.
constexpr std::int16_t kKeypadPrompt = 920;
constexpr std::int16_t kTensPrompt = 368;
constexpr std::int16_t kOnesPrompt = 369;

// Hot-spot groups: the counter machine's parts, the trade bar's buttons, the keypad's keys.
constexpr std::int32_t kCounterGroup = 1;
constexpr std::int32_t kBarGroup = 2;
constexpr std::int32_t kKeypadGroup = 5;

// Index of this activity's level pair in the game block; LoadLevel and SaveLevel must agree on it.
constexpr std::size_t kTradingPair = 2;

bool IsMultiplicationKind(std::int16_t type) {
    return type == 1 || type == 2;
}

bool IsDivisionKind(std::int16_t type) {
    return type >= 3 && type <= 5;
}

} // namespace

// Each factor goes out as a single phrase with no splitting, so it must be 0 to 34 or a round ten
// up to 90. 3 x 4 gives 50, 203, 51, 204, 52.
std::vector<std::int16_t> SpokenMultiplicationProblem(std::int16_t a, std::int16_t b) {
    return {kWhatIs, static_cast<std::int16_t>(kNumber + a), kTimes,
            static_cast<std::int16_t>(kNumber + b), kQuestionEnd};
}

// The dividend is taken apart from the hundreds down, each step leaving the rest in n. 247 gives
// 292, 240 and 207; 120 gives 291 and 220. The divisor is not split, so it must have a phrase of
// its own.
std::vector<std::int16_t> SpokenDivisionProblem(std::int16_t type, std::int32_t dividend,
                                                std::int32_t divisor) {
    const bool onCounter = type == 5;
    std::vector<std::int16_t> phrases{onCounter ? kShareOpening : kDivideOpening};
    std::int32_t n = dividend;
    if (n == 0) {
        // Nothing below would name it.
        phrases.push_back(kNumber);
    }
    if (n > 99) {
        phrases.push_back(static_cast<std::int16_t>(kHundreds + n / 100));
        n %= 100;
    }
    // 47 gives 240 and leaves 7 for the unit; 40 gives 240 and leaves 0, so no unit is said.
    if (n > kLargestSingle) {
        phrases.push_back(static_cast<std::int16_t>(kNumber + n - n % 10));
        n %= 10;
    }
    if (n > 0) {
        phrases.push_back(static_cast<std::int16_t>(kNumber + n));
    }
    phrases.push_back(onCounter ? kShareBy : kDivideBy);
    phrases.push_back(static_cast<std::int16_t>(kNumber + divisor));
    phrases.push_back(onCounter ? kShareClose : kDivideClose);
    return phrases;
}

// counterAtTens makes a difference only outside keypad mode.
std::int16_t IdlePrompt(std::int16_t mode, bool counterAtTens) {
    if (mode == kEntryKeypadInput) {
        return kKeypadPrompt;
    }
    return counterAtTens ? kTensPrompt : kOnesPrompt;
}

// Works from its arguments alone and touches nothing on the stage; NextProblem carries the plan
// out. From type 1 to type 5, for example, the host and picture go and the host returns, 352 is
// announced, the keypad is hidden, and the change-out is repeated afterwards.
ChangeOver PlanChangeOver(std::int16_t oldType, std::int16_t newType, bool hadRemainder,
                          bool unfinished) {
    ChangeOver plan;
    const bool oldMultiplies = IsMultiplicationKind(oldType);
    const bool newMultiplies = IsMultiplicationKind(newType);
    const bool oldDivides = IsDivisionKind(oldType);
    const bool newDivides = IsDivisionKind(newType);
    bool skipLater = false;
    if (oldMultiplies && newMultiplies) {
        plan.changeOutFirst = true;
        // Between two multiplications the host stays away after the first change-out, so a second
        // one would have nothing to remove.
        skipLater = true;
    } else if (oldMultiplies && newDivides) {
        plan.changeOutFirst = true;
        plan.changeInFirst = true;
    } else if (oldDivides) {
        // A division that left a remainder or was not finished is cleared before the announcement;
        // one that came out even stays until the later change-out.
        plan.changeOutFirst = hadRemainder || unfinished;
        plan.changeInFirst = plan.changeOutFirst;
        plan.resetCounter = true;
    }
    plan.hideOldPad = oldType != 0;

    // The first problem counts as a change of kind, so it is announced too: 0 to 1 gives 351,
    // while 3 to 4 gives no announcement.
    const bool kindChanges =
        oldType == 0 || (oldMultiplies && newDivides) || (oldDivides && newMultiplies);
    if (kindChanges && newDivides) {
        plan.counterArrives = true;
        plan.announcement = kSharingNow;
    } else if (kindChanges && newMultiplies) {
        plan.counterLeaves = oldType != 0;
        plan.announcement = kMultiplyingNow;
    }
    // Type 5 is answered at the counter machine, so the keypad goes when it begins and returns
    // when it ends. From 5 to 5 neither flag is set.
    if (oldType != newType) {
        plan.hideKeypad = newType == 5;
        plan.showKeypad = oldType == 5;
    }
    plan.changeOutLater = !skipLater;
    return plan;
}

// The destructor does the lowering, so handlers that return early, as Click and NextProblem do,
// still balance the count. Scopes may nest: AfterStart holds one while NextProblem opens another,
// and busy reaches 0 only when the outer one ends.
class CTradeController::HandlerScope {
public:
    explicit HandlerScope(CTradeController& controller) : m_controller(controller) {
        m_controller.RaiseBusy();
    }
    ~HandlerScope() {
        m_controller.LowerBusy();
        m_controller.RestartIdleClock();
    }
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;

private:
    CTradeController& m_controller;
};

CTradeController::CTradeController(ModuleProcs* procs) {
    delete g_hotSpotOrder;
    // Must exist before the trade bar and the keypad entry, which are both given a reference to
    // it.
    g_hotSpotOrder = new CHotSpotOrder();
    m_tradeBar = std::make_unique<CTradeBar>(procs, *g_hotSpotOrder, *this);
    m_scene = std::make_unique<CPlaceValueScene>();
    m_entry = std::make_unique<CKeypadEntry>(*g_hotSpotOrder, *this);
    // Needs m_entry, so the entry is made before this call although the scene itself is older.
    m_scene->SetForegroundAnim(m_entry->ForegroundAnim());
    m_generator = std::make_unique<CProblemGenerator>();
    m_generator->SetLevel(1, 1);
    platform::SeedRandom(GetTicks());
}

CTradeController::~CTradeController() {
    // The generator owns the problem on screen.
    m_problem = nullptr;
    // The trade bar and the entry were given references to the hot-spot order, so they go before
    // it is deleted.
    m_tradeBar.reset();
    m_entry.reset();
    m_generator.reset();
    m_scene.reset();
    delete g_hotSpotOrder;
    g_hotSpotOrder = nullptr;
}

void CTradeController::Start() {
    const HandlerScope scope(*this);
    // The trade bar's quit button takes the corner buttons' place.
    ShowExitButton(0);
    ShowPrintButton(0);
    RefreshScanning();
}

void CTradeController::AfterStart() {
    const HandlerScope scope(*this);
    WaitForHost();
    // The level has to be loaded before NextProblem, or the first problem would come from level 1.
    // The keypad opens before it as well, because a first problem of type 5 hides it again.
    LoadLevel();
    m_entry->OpenKeypad();
    NextProblem();
}

void CTradeController::WaitForHost() {
    m_entry->PlayOpening();
    // The wait ends when the animations are done, when the engine stops or at a click; the
    // greeting follows in each case.
    while (AnimIsDone(kAllAnims) == 0 && IsEngineRunning() != 0) {
        WaitTicks(0);
        if (PeekMouseClick(1) != 0) {
            m_entry->SkipOpening();
            WaitTicks(0);
            WaitTicks(0);
            break;
        }
    }
    Say(kGreeting);
}

CZebAnim* CTradeController::GetForegroundAnim() const {
    return m_entry->ForegroundAnim();
}

void CTradeController::LoadLevel() {
    ::LoadUserGame();
    const std::optional<GameBlock> block = CurrentGameBlock();
    // Without a game block the level 1, sub-level 1 set by the constructor stays.
    if (!block) {
        return;
    }
    // The block counts from 0 and the generator from 1, so a stored 2, 0 becomes level 3,
    // sub-level 1. SaveLevel takes the 1 off again.
    const GameBlock::Pair stored = block->activities[kTradingPair];
    // A level the tables lack starts the ladder at its first rung.
    m_generator->SetLevel(static_cast<std::int16_t>(stored.level + 1),
                          static_cast<std::int16_t>(stored.second + 1));
}

void CTradeController::SaveLevel() {
    const GameBlock::Pair pair{static_cast<std::int16_t>(m_generator->Level() - 1),
                               static_cast<std::int16_t>(m_generator->SubLevel() - 1)};
    KeepProgress([pair](GameBlock& block) { block.activities[kTradingPair] = pair; });
}

// LevelPicked calls SaveLevel directly and leaves the flag alone, so a level picked earlier does
// not keep the level reached at the end from being written.
void CTradeController::SaveLevelOnce() {
    if (m_levelSaved == 0) {
        SaveLevel();
    }
    m_levelSaved = 1;
}

void CTradeController::LevelPicked(bool accepted, std::int16_t index) {
    if (accepted) {
        m_generator->SetLevel(static_cast<std::int16_t>(index + 1), 1);
        SaveLevel();
        if (m_problem != nullptr) {
            // A replaced problem does not count towards the next level.
            m_problem->status = CTradeProblem::kReplaced;
        }
        RequestNextProblem();
    }
    // Runs whether or not a level was accepted, to release the busy count held while the picker
    // was open.
    LowerBusy();
    RestartIdleClock();
}

std::int16_t CTradeController::Level() const {
    return m_generator->Level();
}

void CTradeController::LowerBusy() {
    // Stops at 0: a negative count would read as busy in Idle and silence the prompts.
    if (m_busy > 0) {
        --m_busy;
    }
}

void CTradeController::RestartIdleClock() {
    m_idlePrompts = 0;
    m_idleInterval = kIdleInterval;
    m_lastInput = GetTicks();
}

void CTradeController::RefreshScanning() {
    ScanClearTargets();
    g_hotSpotOrder->Rebuild();
}

// Input is shut off at once, but the change waits for Idle, so the handler that asks can return
// before its problem and pad are replaced.
void CTradeController::RequestNextProblem() {
    g_hotSpotOrder->Suspend();
    g_hotSpotOrder->SetGroupEnabled(kKeypadGroup, 0);
    g_hotSpotOrder->SetGroupEnabled(kCounterGroup, 0);
    g_hotSpotOrder->SetGroupEnabled(kBarGroup, 0);
    m_pendingNext = 1;
}

void CTradeController::NextProblem() {
    const HandlerScope scope(*this);
    m_scene->DismissFigures();

    const CTradeProblem* old = m_problem;
    // This status goes to the generator in place of a real one when there is no earlier problem.
    std::int32_t previousStatus = CProblemGenerator::kNoProblem;
    bool hadRemainder = false;
    bool unfinished = false;
    if (old != nullptr) {
        // Everything needed from the old problem is copied here, because Next deletes it and old
        // must not be read afterwards.
        previousStatus = old->status;
        if (IsDivisionKind(old->type)) {
            hadRemainder = old->values[3] != 0;
            unfinished = old->done == 0;
        }
    }
    // The generator deletes the old problem as it makes the next one.
    m_problem = nullptr;
    CTradeProblem* next = m_generator->Next(previousStatus);
    if (next == nullptr) {
        return;
    }
    // The type comes from m_previousType since the old problem is gone by now; it is still 0
    // before the first problem.
    const std::int16_t oldType = m_previousType;
    const std::int16_t newType = next->type;

    const ChangeOver plan = PlanChangeOver(oldType, newType, hadRemainder, unfinished);
    if (plan.changeOutFirst) {
        m_entry->ChangeOut();
        m_scene->RemovePicture();
    }
    if (plan.changeInFirst) {
        m_entry->ChangeIn();
    }
    if (plan.resetCounter) {
        m_scene->ResetMachine();
    }
    // The pad can be null, so the plan's flag alone is not enough.
    if (plan.hideOldPad && m_entry->Pad() != nullptr) {
        m_entry->Pad()->Hide();
    }
    if (plan.announcement != 0) {
        Say(plan.announcement);
    }
    if (plan.hideKeypad) {
        m_entry->HideKeypad();
    }
    if (plan.showKeypad) {
        m_entry->ShowKeypad();
    }
    WaitTicks(45);
    // Follows the announcement, and clears the host and picture before the new problem reaches pad
    // and scene. After a multiplication followed by another it is skipped.
    if (plan.changeOutLater) {
        m_entry->ChangeOut();
        m_scene->RemovePicture();
    }

    // Set before SayProblem, which reads m_problem without a null check.
    m_problem = next;
    if (IsDivisionKind(newType)) {
        m_entry->MakePad(m_problem);
        m_scene->SetProblem(m_problem);
        // Among the divisions only type 5 takes its answer from the scene; types 3 and 4 use the
        // keypad as multiplications do.
        m_mode = newType == 5 ? kEntrySceneInput : kEntryKeypadInput;
    } else {
        m_scene->SetProblem(m_problem);
        m_mode = kEntryKeypadInput;
        m_entry->MakePad(m_problem);
    }
    m_scene->Present();
    m_previousType = newType;
    m_entry->ChangeIn();
    SayProblem();

    if (m_mode == kEntryKeypadInput) {
        // The flag lives as long as the controller, so the hint is heard once per visit, with the
        // first keypad problem.
        if (m_saidKeypadHint == 0) {
            Say(kKeypadHint);
            m_saidKeypadHint = 1;
        }
        g_hotSpotOrder->SetGroupEnabled(kKeypadGroup, 1);
        g_hotSpotOrder->SetGroupEnabled(kCounterGroup, 0);
    } else {
        // Likewise shown once, at the first problem worked on the machine.
        if (m_sceneIntroDone == 0) {
            m_scene->Demonstrate();
            m_sceneIntroDone = 1;
        }
        g_hotSpotOrder->SetGroupEnabled(kCounterGroup, 1);
        g_hotSpotOrder->SetGroupEnabled(kKeypadGroup, 0);
    }
    // Last step, undoing RequestNextProblem: the bar returns together with either the keypad or
    // the counter group, never both, and the order resumes.
    g_hotSpotOrder->SetGroupEnabled(kBarGroup, 1);
    g_hotSpotOrder->Resume();
}

void CTradeController::Regroup(std::int16_t step) {
    m_scene->Regroup(step);
}

void CTradeController::Demonstrate() {
    m_scene->Demonstrate();
}

void CTradeController::ClearScene() {
    m_scene->Clear();
}

void CTradeController::Say(std::int16_t phrase) {
    // This form of the list ends with a 0; the vector passed by SayProblem carries none.
    const std::int16_t list[] = {phrase, 0};
    m_entry->Say(list, true);
}

void CTradeController::SayProblem() {
    const auto& values = m_problem->values;
    const std::vector<std::int16_t> phrases =
        IsMultiplicationKind(m_problem->type)
            ? SpokenMultiplicationProblem(values[0], values[1])
            : SpokenDivisionProblem(m_problem->type, values[0], values[1]);
    m_entry->Say(phrases, true);
}

void CTradeController::Idle() {
    if (m_pendingNext != 0) {
        // Cleared before the call, so a request made while NextProblem runs is kept for the next
        // Idle. The pending problem is also served before the busy and scanning tests, which hold
        // back prompts only.
        m_pendingNext = 0;
        NextProblem();
        m_lastInput = GetTicks();
        return;
    }
    if (m_busy != 0 || IsScanning() != 0) {
        return;
    }
    // With an interval of 540, the tick difference must reach 541 before anything happens.
    if (GetTicks() - m_lastInput <= static_cast<std::uint32_t>(m_idleInterval)) {
        return;
    }
    // No HandlerScope here: its end would reset m_idlePrompts to 0, and the count would never
    // reach the idle animations that follow two spoken prompts.
    RaiseBusy();
    if (m_idlePrompts < 2) {
        Say(IdlePrompt(m_mode, false));
        ++m_idlePrompts;
    } else {
        const bool hostTurn = RandomRange(0, 99) < 12;
        // The scene takes its turn only during a division and when the draw is 12 or more;
        // otherwise the entry plays.
        if (hostTurn || m_problem == nullptr || !IsDivisionKind(m_problem->type)) {
            m_entry->PlayIdle();
        } else {
            m_scene->Idle();
        }
    }
    LowerBusy();
    m_idleInterval = kIdleInterval;
    m_lastInput = GetTicks();
}

std::int16_t CTradeController::Click(CZebAnim* anim, std::int16_t picture) {
    const HandlerScope scope(*this);
    if (m_tradeBar->Click(anim, picture) != 0) {
        return 1;
    }
    // The scene sees the click first only while scanning in scene mode; a 0 from it passes the
    // click on to the entry.
    if (m_mode == kEntrySceneInput && IsScanning() != 0) {
        const std::int16_t taken = m_scene->Click(anim, picture);
        if (taken != 0) {
            return taken;
        }
    }
    return m_entry->Click(anim, picture);
}

void CTradeController::Key(std::int32_t key) {
    // Tested before the scope is opened, so an ignored key does not restart the idle clock.
    if (m_mode != kEntryKeypadInput || m_pendingNext != 0) {
        return;
    }
    const HandlerScope scope(*this);
    m_entry->Key(key);
}

void CTradeController::OnNotify(std::int16_t code) {
    if (code == kNotifyScanOn) {
        RefreshScanning();
    }
}
