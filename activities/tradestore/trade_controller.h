// The trading activity's controller: it owns the activity's objects from the module's Init to
// its Exit and leads the child from one problem to the next: the host's greeting, the level
// from the user's game block, each problem set up and asked aloud, idle prompts while the child
// thinks, and the level written back.
#pragma once

#include "activities/tradestore/keypad_entry.h"
#include "activities/tradestore/trade_bar.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPlaceValueScene;
class CProblemGenerator;
class CTradeProblem;
class CZebAnim;

// What the host says to ask a problem (without the closing 0).
// a x b: "What is" a "times" b "?".
std::vector<std::int16_t> SpokenMultiplicationProblem(std::int16_t a, std::int16_t b);
// n / d: the opening, n, "shared by" d, the close; type 5 (shared on the counter machine) has
// its own opening and close. Up to 34 a number is one phrase, above it a round ten and a unit,
// above 99 its hundred first.
std::vector<std::int16_t> SpokenDivisionProblem(std::int16_t type, std::int32_t dividend,
                                                std::int32_t divisor);

// What changes on the stage when the problem of type newType follows one of type oldType (0
// before the first). hadRemainder and unfinished tell how the old one, a division, ended.
struct ChangeOver {
    // Before the kind is announced: the host and the picture go, and come back when
    // changeInFirst is set.
    bool changeOutFirst{false};
    bool changeInFirst{false};
    // The counter machine back to its idle stage (after a division).
    bool resetCounter{false};
    bool hideOldPad{false};
    // 351 (multiplication from now on), 352 (division), or 0.
    std::int16_t announcement{0};
    bool counterArrives{false};
    bool counterLeaves{false};
    bool hideKeypad{false};
    bool showKeypad{false};
    // After the announcement: the host and the picture go (unless they went at first).
    bool changeOutLater{false};
};
ChangeOver PlanChangeOver(std::int16_t oldType, std::int16_t newType, bool hadRemainder,
                          bool unfinished);

// The idle prompt the host says in a mode; counterAtTens: the counter machine waits at its tens
// stage.
std::int16_t IdlePrompt(std::int16_t mode, bool counterAtTens);

class CTradeController : public KeypadEntryHost, public TradeBarHost {
public:
    // Ticks of silence before an idle prompt.
    static constexpr std::int32_t kIdleInterval = 540;

    // Makes the shared hot-spot order, the trade bar (whose calculator and level picker take
    // over procs, the module's record, while open) and the generator at the first level.
    explicit CTradeController(ModuleProcs* procs);
    ~CTradeController() override;
    CTradeController(const CTradeController&) = delete;
    CTradeController& operator=(const CTradeController&) = delete;

    void Start();
    // The greeting, the stored level and the first problem.
    void AfterStart();
    void Idle();
    std::int16_t Click(CZebAnim* anim, std::int16_t picture);
    void Key(std::int32_t key);
    void OnNotify(std::int16_t code);
    void RefreshScanning();

    // Replaces the problem on screen by the next one.
    void NextProblem();
    // A finished problem (or a picked level) asks for the next one, which the next Idle brings.
    void RequestNextProblem() override;
    // What the keypad entry asks of the activity: the input mode and the scene's picture.
    std::int16_t InputMode() const override { return m_mode; }
    void Regroup(std::int16_t step) override;
    void Demonstrate() override;
    void ClearScene() override;

    // Writes the level into the user's game block, when the block says to remember progress.
    void SaveLevel();
    // SaveLevel, the first time only (quitting and leaving both ask).
    void SaveLevelOnce() override;
    // The level picker closed: index is the chosen level from 0.
    void LevelPicked(bool accepted, std::int16_t index);

    // Handlers that wait (and the popups the trade bar opens) hold the controller busy; no
    // idle prompt comes meanwhile.
    void RaiseBusy() override { ++m_busy; }
    void LowerBusy();
    // The child just did something: the idle prompts start over.
    void RestartIdleClock();

    // The generator's level, from 1.
    std::int16_t Level() const override;
    // The counter machine comes with the division problems; until then it has no spots.
    void DisableCounterSpots() override {}

    CProblemGenerator& Generator() const { return *m_generator; }
    CTradeBar& TradeBar() const { return *m_tradeBar; }
    CKeypadEntry& Entry() const { return *m_entry; }
    CPlaceValueScene& Scene() const { return *m_scene; }
    // The picture the quantity pictures go behind.
    CZebAnim* GetForegroundAnim() const;
    // The problem on screen (the generator owns it), or null.
    CTradeProblem* Problem() const { return m_problem; }
    std::int16_t Mode() const { return m_mode; }
    bool IsBusy() const { return m_busy != 0; }
    bool IsNextPending() const { return m_pendingNext != 0; }
    std::int16_t IdlePrompts() const { return m_idlePrompts; }

private:
    // Raises busy for one handler and, at its end, lowers it and restarts the idle clock.
    class HandlerScope;

    // The stall rolls in (a click cuts it short), then the greeting.
    void WaitForHost();
    void LoadLevel();
    void SayProblem();
    void Say(std::int16_t phrase);

    std::unique_ptr<CTradeBar> m_tradeBar;
    std::unique_ptr<CPlaceValueScene> m_scene;
    std::unique_ptr<CKeypadEntry> m_entry;
    std::unique_ptr<CProblemGenerator> m_generator;
    CTradeProblem* m_problem{nullptr};
    std::int16_t m_mode{kEntryKeypadInput};
    std::int16_t m_pendingNext{0};
    std::int16_t m_saidKeypadHint{0};
    std::int16_t m_sceneIntroDone{0};
    std::int16_t m_levelSaved{0};
    std::int16_t m_busy{0};
    std::int16_t m_previousType{0};
    std::uint32_t m_lastInput{0};
    std::int32_t m_idleInterval{kIdleInterval};
    std::int16_t m_idlePrompts{0};
};
