/*
 * Walks a child through the sets: Step has the current set judge an answer, then keeps the
 * problem, deals another or changes set. RestartSet refills the bag with the set's problem
 * indices, and Deal stores the drawn one in the set, where CurrentProblem finds it. SetLevel jumps
 * straight to a set. The host shows the results and holds the miss count.
 */
#include "activities/shapelab/level_ladder.h"

#include <cstdint>
#include <memory>

namespace {

// Where the ladder goes on past the last set: the first set of level 12.
constexpr std::int16_t kMasteredRestartSet = 21;
// Problems of a set answered right at the first try that finish the set.
constexpr std::int16_t kRightsPerSet = 2;
// A mastered child is set to the first set of this level (0-based).
constexpr std::int16_t kMasteredRestartLevel = 11;

} // namespace

bool CLevelSet::JudgeAnswer(std::int16_t answer, LadderHost& host) {
    CLabProblem& problem = CurrentProblem();
    if (problem.kind == 7) {
        // Stored before the guide reacts, so the host has the new number by then.
        host.SetMisses(problem.WrongFaceCount());
    }
    const bool right = problem.IsRight(answer);
    host.ReactToAnswer(problem, right);
    return right;
}

bool CLevelLadder::Step(std::int16_t answer) {
    if (!CurrentSet().JudgeAnswer(answer, *m_host)) {
        m_missed = 1;
        // Kind 7 already has its wrong faces there; adding 1 would spoil that count.
        if (CurrentProblem().kind != 7) {
            m_host->SetMisses(static_cast<std::int16_t>(m_host->Misses() + 1));
        }
        return false;
    }
    // A right answer after a miss still brings a new problem but does not count towards finishing
    // the set.
    if (m_missed == 0) {
        ++m_counted;
    }
    m_missed = 0;
    m_host->SetMisses(0);
    if (m_counted >= kRightsPerSet) {
        ++m_current;
        if (m_current >= SetCount()) {
            m_current = kMasteredRestartSet;
            m_mastered = 1;
        }
        // While mastered stays set, later set changes report 24 too, whatever set is current.
        m_host->SetLevel(m_mastered != 0 ? kLabMasteredLevel
                                         : static_cast<std::int16_t>(CurrentSet().Level() - 1));
        RestartSet();
    } else {
        Deal();
    }
    m_host->PresentProblem(CurrentProblem());
    return true;
}

void CLevelLadder::RestartSet() {
    m_counted = 0;
    m_missed = 0;
    m_bag.Clear();
    const auto count = static_cast<std::int32_t>(CurrentSet().problems.size());
    for (std::int32_t i = 0; i < count; ++i) {
        m_bag.Add(i);
    }
    Deal();
}

void CLevelLadder::Deal() {
    CurrentSet().current = static_cast<std::int16_t>(m_bag.Draw());
}

bool CLevelLadder::SetLevel(std::int16_t level, std::int16_t offset) {
    const bool mastered = level >= kLabMasteredLevel;
    const std::int16_t wanted = mastered ? kMasteredRestartLevel : level;
    const std::int16_t within = mastered ? std::int16_t{0} : offset;
    for (std::int16_t s = 0; s < SetCount(); ++s) {
        if (SetAt(s).Level() != wanted + 1) {
            continue;
        }
        // The offset may run into later levels: 0-based level 8 has one set, index 16, so offset 1
        // gives set 17.
        if (within < 0 || s + within >= SetCount()) {
            return false;
        }
        m_mastered = mastered ? 1 : 0;
        m_current = static_cast<std::int16_t>(s + within);
        RestartSet();
        m_host->PresentProblem(CurrentProblem());
        return true;
    }
    return false;
}

std::unique_ptr<CLevelLadder> BuildPuzzleLevelTables(LadderHost& host) {
    auto ladder = std::make_unique<CLevelLadder>(host);
    for (std::int16_t level = 1; level <= kLabLevelCount; ++level) {
        BuildLabLevel(*ladder, level);
    }
    return ladder;
}
