#include "activities/tradestore/trade_controller.h"

#include "activities/tradestore/problem_generator.h"
#include "activities/tradestore/trading_module.h"
#include "engine/game_calls.h"
#include "engine/spot_calls.h"
#include "kit/game_block.h"
#include "kit/hotspot_order.h"
#include "kit/random.h"
#include "platform/random.h"

#include <span>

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

constexpr std::size_t kTradingPair = 2;

bool IsMultiplicationKind(std::int16_t type) {
    return type == 1 || type == 2;
}

bool IsDivisionKind(std::int16_t type) {
    return type >= 3 && type <= 5;
}

} // namespace

std::vector<std::int16_t> SpokenMultiplicationProblem(std::int16_t a, std::int16_t b) {
    return {kWhatIs, static_cast<std::int16_t>(kNumber + a), kTimes,
            static_cast<std::int16_t>(kNumber + b), kQuestionEnd};
}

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

std::int16_t IdlePrompt(std::int16_t mode, bool counterAtTens) {
    if (mode == kModeKeypad) {
        return kKeypadPrompt;
    }
    return counterAtTens ? kTensPrompt : kOnesPrompt;
}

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
        skipLater = true;
    } else if (oldMultiplies && newDivides) {
        plan.changeOutFirst = true;
        plan.changeInFirst = true;
    } else if (oldDivides) {
        plan.changeOutFirst = hadRemainder || unfinished;
        plan.changeInFirst = plan.changeOutFirst;
        plan.resetCounter = true;
    }
    plan.hideOldPad = oldType != 0;

    const bool kindChanges =
        oldType == 0 || (oldMultiplies && newDivides) || (oldDivides && newMultiplies);
    if (kindChanges && newDivides) {
        plan.counterArrives = true;
        plan.announcement = kSharingNow;
    } else if (kindChanges && newMultiplies) {
        plan.counterLeaves = oldType != 0;
        plan.announcement = kMultiplyingNow;
    }
    if (oldType != newType) {
        plan.hideKeypad = newType == 5;
        plan.showKeypad = oldType == 5;
    }
    plan.changeOutLater = !skipLater;
    return plan;
}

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

CTradeController::CTradeController() {
    delete g_hotSpotOrder;
    g_hotSpotOrder = new CHotSpotOrder();
    m_generator = std::make_unique<CProblemGenerator>();
    m_generator->SetLevel(1, 1);
    platform::SeedRandom(GetTicks());
}

CTradeController::~CTradeController() {
    // The generator owns the problem on screen.
    m_problem = nullptr;
    m_generator.reset();
    delete g_hotSpotOrder;
    g_hotSpotOrder = nullptr;
}

void CTradeController::Start() {
    const HandlerScope scope(*this);
    ShowPrintButton(0);
    RefreshScanning();
}

void CTradeController::AfterStart() {
    const HandlerScope scope(*this);
    LoadLevel();
    NextProblem();
}

void CTradeController::LoadLevel() {
    ::LoadUserGame();
    std::int16_t length = 0;
    const std::uint8_t* bytes = GetGameBlockPtr(&length);
    if (bytes == nullptr || length < static_cast<std::int16_t>(GameBlock::kSize)) {
        return;
    }
    const GameBlock::Pair stored = GameBlock::FromBytes(bytes).activities[kTradingPair];
    // A level the tables lack starts the ladder at its first rung.
    m_generator->SetLevel(static_cast<std::int16_t>(stored.level + 1),
                          static_cast<std::int16_t>(stored.second + 1));
}

void CTradeController::SaveLevel() {
    std::int16_t length = 0;
    std::uint8_t* bytes = GetGameBlockPtr(&length);
    if (bytes == nullptr || length < static_cast<std::int16_t>(GameBlock::kSize)) {
        return;
    }
    GameBlock block = GameBlock::FromBytes(bytes);
    if (block.rememberProgress == 0) {
        return;
    }
    block.activities[kTradingPair] = {static_cast<std::int16_t>(m_generator->Level() - 1),
                                      static_cast<std::int16_t>(m_generator->SubLevel() - 1)};
    block.ToBytes(bytes);
    ::SaveUserGame();
}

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
    LowerBusy();
    RestartIdleClock();
}

void CTradeController::LowerBusy() {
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

void CTradeController::RequestNextProblem() {
    g_hotSpotOrder->Suspend();
    g_hotSpotOrder->SetGroupEnabled(kKeypadGroup, 0);
    g_hotSpotOrder->SetGroupEnabled(kCounterGroup, 0);
    g_hotSpotOrder->SetGroupEnabled(kBarGroup, 0);
    m_pendingNext = 1;
}

void CTradeController::NextProblem() {
    const HandlerScope scope(*this);
    const CTradeProblem* old = m_problem;
    std::int32_t previousStatus = CProblemGenerator::kNoProblem;
    if (old != nullptr) {
        previousStatus = old->status;
    }
    // The generator deletes the old problem as it makes the next one.
    m_problem = nullptr;
    m_problem = m_generator->Next(previousStatus);
    if (m_problem == nullptr) {
        return;
    }
    const std::int16_t newType = m_problem->type;
    m_mode = newType == 5 ? kModeScene : kModeKeypad;
    m_previousType = newType;
    SayProblem();
    if (m_mode == kModeKeypad) {
        g_hotSpotOrder->SetGroupEnabled(kKeypadGroup, 1);
        g_hotSpotOrder->SetGroupEnabled(kCounterGroup, 0);
    } else {
        g_hotSpotOrder->SetGroupEnabled(kCounterGroup, 1);
        g_hotSpotOrder->SetGroupEnabled(kKeypadGroup, 0);
    }
    g_hotSpotOrder->SetGroupEnabled(kBarGroup, 1);
    g_hotSpotOrder->Resume();
}

void CTradeController::SayProblem() {
    const auto& values = m_problem->values;
    const std::vector<std::int16_t> phrases =
        IsMultiplicationKind(m_problem->type)
            ? SpokenMultiplicationProblem(values[0], values[1])
            : SpokenDivisionProblem(m_problem->type, values[0], values[1]);
    std::vector<std::int16_t> list = phrases;
    list.push_back(0);
    Speak(nullptr, 1, 1, nullptr, std::span<const std::int16_t>(list));
}

void CTradeController::Idle() {
    if (m_pendingNext != 0) {
        m_pendingNext = 0;
        NextProblem();
        m_lastInput = GetTicks();
        return;
    }
    if (m_busy != 0 || IsScanning() != 0) {
        return;
    }
    if (GetTicks() - m_lastInput <= static_cast<std::uint32_t>(m_idleInterval)) {
        return;
    }
    RaiseBusy();
    if (m_idlePrompts < 2) {
        const std::int16_t list[] = {IdlePrompt(m_mode, false), 0};
        Speak(nullptr, 1, 1, nullptr, list);
        ++m_idlePrompts;
    }
    LowerBusy();
    m_idleInterval = kIdleInterval;
    m_lastInput = GetTicks();
}

std::int16_t CTradeController::Click(CZebAnim*, std::int16_t) {
    const HandlerScope scope(*this);
    return 0;
}

void CTradeController::Key(std::int32_t) {
    if (m_mode != kModeKeypad || m_pendingNext != 0) {
        return;
    }
    const HandlerScope scope(*this);
}

void CTradeController::OnNotify(std::int16_t code) {
    if (code == kNotifyScanOn) {
        RefreshScanning();
    }
}
