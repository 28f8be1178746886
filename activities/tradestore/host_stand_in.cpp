/*
 * Runs the raccoon's stall: scripted scenes, speech, the keypad and the current answer pad.
 * MakePad stores the problem and scene and builds a pad when the problem's type is 1. Clicks and
 * keys then go to that pad, and its reply goes to OnPadReply, which on a right answer regroups the
 * scene, praises, records the result and asks the controller for the next problem. Most scenes
 * block until they finish or a click cuts them short; the opening only starts and returns.
 */
#include "activities/tradestore/host_stand_in.h"

#include "activities/tradestore/keypad_entry.h"
#include "activities/tradestore/keypad_panel.h"
#include "activities/tradestore/multiplication_pad.h"
#include "activities/tradestore/place_value_scene.h"
#include "activities/tradestore/problem_generator.h"
#include "activities/tradestore/trade_controller.h"
#include "activities/tradestore/trading_module.h"
#include "engine/game_calls.h"
#include "kit/random.h"

#include <array>

namespace {

constexpr std::int16_t kNoPicture = 2;
const Point16 kKeypadAt{3, 318};
const Point16 kMouthAt{103, 15};
const Point16 kOneLinePadAt{69, 142};
constexpr std::int16_t kKeypadRegionMode = 0;
// The pad's reply to a right answer.
constexpr std::int16_t kAnswerRight = 0;

} // namespace

CHostStandIn::CHostStandIn(CHotSpotOrder& order)
    : m_foregroundAnim(AnimNew(0, 0, kNoPicture)),
      m_standBackAnim(AnimNew(0, 0, kNoPicture)),
      m_standAnim(AnimNew(0, 0, kNoPicture)),
      m_hostAnim(AnimNew(0, 0, kNoPicture)),
      m_mouthAnim(AnimNew(kMouthAt.x, kMouthAt.y, kNoPicture)),
      m_keypad(std::make_unique<CKeypadPanel>(order)) {
    AnimPutBehind(m_standBackAnim, m_standAnim);
    m_keypad->SetAllRegionModes(kKeypadRegionMode);
}

// The pad goes first because MakePad gave it a raw pointer to the keypad. The animations were made
// with AnimNew and held as raw pointers, so they are disposed of by hand.
CHostStandIn::~CHostStandIn() {
    m_pad.reset();
    m_keypad.reset();
    for (CZebAnim* anim : {m_mouthAnim, m_hostAnim, m_standAnim, m_standBackAnim, m_foregroundAnim}) {
        AnimDispose(anim);
    }
}

void CHostStandIn::PlaySkippable(std::span<const EndPicture> steps) {
    for (const EndPicture& step : steps) {
        // Every script is loaded before the wait begins, so the steps run side by side, not in
        // turn.
        AnimLoadScript(step.anim, step.script);
    }
    // The wait covers all animations, including ones that are not in steps. If the engine stops,
    // the loop ends without setting the end pictures.
    while (AnimIsDone(kAllAnims) == 0 && IsEngineRunning() != 0) {
        if (PeekMouseClick(0) != 0) {
            StopAllSounds();
            for (const EndPicture& step : steps) {
                AnimSkipToEnd(step.anim);
                AnimStop(step.anim);
                AnimShowImageAt(step.anim, step.picture, step.x, step.y);
            }
            WaitTicks(0);
            return;
        }
        WaitTicks(0);
    }
}

// Unlike the other scenes this one does not wait, so cutting it short is a separate call,
// SkipOpening, which sets the end pictures itself.
void CHostStandIn::PlayOpening() {
    AnimLoadScript(m_standAnim, 200);
    AnimLoadScript(m_standBackAnim, 201);
}

void CHostStandIn::SkipOpening() {
    StopAllSounds();
    for (CZebAnim* anim : {m_standAnim, m_standBackAnim}) {
        AnimSkipToEnd(anim);
        AnimStop(anim);
    }
    AnimShowImageAt(m_standAnim, 221, 17, 2);
    AnimShowImage(m_standBackAnim, kNoPicture);
}

void CHostStandIn::OpenKeypad() {
    const EndPicture steps[] = {{m_standAnim, 202, 228, 3, 2}};
    PlaySkippable(steps);
    // PlaySkippable returns only once the scene is over, so the keypad appears after the raccoon
    // has finished moving.
    m_keypad->Show(kKeypadAt.x, kKeypadAt.y);
}

void CHostStandIn::ShowKeypad() {
    const EndPicture steps[] = {{m_standAnim, 252, 228, 3, 2}};
    PlaySkippable(steps);
    m_keypad->Show(kKeypadAt.x, kKeypadAt.y);
}

void CHostStandIn::HideKeypad() {
    m_keypad->Hide();
    const EndPicture steps[] = {{m_standAnim, 251, 227, -3, 2}};
    PlaySkippable(steps);
}

void CHostStandIn::ChangeOut() {
    // The host's entrance plays only before the first change. A click that skips it stays queued,
    // so it skips the scene below as well.
    if (m_firstChange) {
        m_firstChange = false;
        const EndPicture entrance[] = {{m_hostAnim, 235, 233, 4, 2}};
        PlaySkippable(entrance);
    }
    const EndPicture steps[] = {{m_hostAnim, 218, 242, 4, 2}, {m_foregroundAnim, 220, 98, 217, 177}};
    PlaySkippable(steps);
}

void CHostStandIn::ChangeIn() {
    const EndPicture steps[] = {{m_hostAnim, 219, 246, 4, 2},
                                {m_foregroundAnim, 221, kNoPicture, 217, 177}};
    PlaySkippable(steps);
}

void CHostStandIn::PlayIdle() {
    const EndPicture steps[] = {
        {m_hostAnim, static_cast<std::int16_t>(227 + RandomRange(1, 7)), 246, 4, 2}};
    PlaySkippable(steps);
}

void CHostStandIn::Say(std::span<const std::int16_t> phrases, bool clicksInterrupt) {
    constexpr std::uint32_t kRemoveClick = 1;
    for (const std::int16_t phrase : phrases) {
        // A zero ends the list early, so callers may pass either a zero-terminated array or a
        // plain span.
        if (phrase == 0) {
            break;
        }
        // Each phrase is spoken as its own zero-terminated list, so a cut is noticed between
        // phrases and the rest are dropped.
        const std::array<std::int16_t, 2> one{phrase, 0};
        const std::int16_t cut =
            Speak(m_mouthAnim, clicksInterrupt ? 1 : 0, kRemoveClick, nullptr, one);
        if (cut != 0) {
            break;
        }
    }
    AnimQueueImage(m_mouthAnim, kNoPicture);
}

// Both pointers are kept without ownership, so the problem and the scene must outlive their use
// here. For a null problem or another type the old pad is still dropped and none replaces it; Key
// then returns 0 and Click takes nothing.
void CHostStandIn::MakePad(CTradeProblem* problem, CPlaceValueScene* scene) {
    m_pad.reset();
    m_problem = problem;
    m_scene = scene;
    if (problem == nullptr || problem->type != 1) {
        return;
    }
    // The speech callback captures this object, which owns the pad and therefore outlives it.
    auto pad = std::make_unique<CMultiplicationPad>(
        kOneLinePadAt.x, kOneLinePadAt.y, m_keypad.get(),
        [this](std::int16_t clip) {
            const std::int16_t one[] = {clip, 0};
            Say(one, true);
        },
        g_hotSpotOrder);
    pad->SetProblem(problem->values[0], problem->values[1], 0);
    pad->Redraw();
    m_pad = std::move(pad);
}

// Returns 1 when the click was used. The keypad is tried first, then the pad's own boxes, and both
// only in keypad mode with a pad present.
std::int16_t CHostStandIn::Click(CZebAnim* anim, std::int16_t picture) {
    CTradeController* controller = TradeController();
    const bool keypadMode = controller != nullptr && controller->Mode() == kModeKeypad;
    if (keypadMode && m_pad != nullptr) {
        std::int16_t key = kNoRegionChosen;
        if (m_keypad->HandleClick(anim, picture, &key) != 0) {
            if (key >= 0 && key <= 9) {
                OnPadReply(m_pad->TypeDigit(key));
            } else if (key == kKeypadRubOut) {
                OnPadReply(m_pad->OnChar('\b'));
            } else if (key == kKeypadCheck) {
                OnPadReply(m_pad->CheckAnswer());
            }
            // A click the keypad took counts as used even if its key matched none of the cases
            // above.
            return 1;
        }
        if (m_pad->ClickCell(anim) != 0) {
            return 1;
        }
    }
    return 0;
}

std::int16_t CHostStandIn::Key(std::int32_t key) {
    if (m_pad == nullptr) {
        return 0;
    }
    const std::int16_t reply = m_pad->OnChar(static_cast<std::int16_t>(key));
    OnPadReply(reply);
    // A reply of -1 becomes 0, telling the caller the key was not used; any other reply, right or
    // wrong, becomes 1.
    return reply == -1 ? std::int16_t{0} : std::int16_t{1};
}

void CHostStandIn::OnPadReply(std::int16_t reply) {
    // The done test lets a problem be finished once only, so another right reply cannot regroup,
    // praise or ask for the next problem again.
    if (reply != kAnswerRight || m_problem == nullptr || m_problem->done != 0) {
        return;
    }
    if (m_scene != nullptr) {
        m_scene->Regroup(1);
    }
    Praise();
    // Each check before the right one was a mistake.
    const std::int32_t stage = m_pad->GetFeedbackStage();
    // Stage 0 is stored as 0; otherwise 299 is taken off, so stage 300 becomes 1 and stage 302
    // becomes 3.
    m_problem->status = stage == 0 ? 0 : stage - 299;
    m_problem->done = 1;
    if (CTradeController* controller = TradeController()) {
        controller->RequestNextProblem();
    }
}

void CHostStandIn::Praise() {
    const bool division = m_problem != nullptr && m_problem->type >= 3;
    const std::int16_t chance = RandomRange(0, 99);
    // The condition groups as (chance < 50 && division) ? 12 : 9. A division with chance 30 draws
    // up to 12; with chance 70, or for other problems, the limit is 9.
    const std::int16_t pick = RandomRange(0, chance < 50 && division ? 12 : 9);
    const std::int16_t phrase[] = {PraisePhrase(division, chance, pick), 0};
    Say(phrase, true);
}
