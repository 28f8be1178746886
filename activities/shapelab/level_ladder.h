// The shapes lab's 24 levels: 44 sets of problems in level order, 197 problems in all. The ladder
// deals the problems of the current set in shuffled order and moves to the next set once two
// problems of the set were answered right at the first try. Past the last set (level 24) the child
// has mastered the lab: the ladder goes back to the first set of level 12 and keeps reporting 24.
#pragma once

#include "activities/shapelab/lab_problem.h"
#include "kit/shuffle_bag.h"

#include <cstdint>
#include <memory>
#include <vector>

inline constexpr std::int16_t kLabLevelCount = 24;
// The level reported once the child went past the last set.
inline constexpr std::int16_t kLabMasteredLevel = 24;

// What the ladder needs of the lab around it: the guide's reaction, the problem screen and the
// module's level and miss counter.
class LadderHost {
public:
    virtual ~LadderHost() = default;
    // The guide reacts to a judged answer (praise, or a wrong-answer line).
    virtual void ReactToAnswer(const CLabProblem& problem, bool right) = 0;
    // Puts the problem on the screen.
    virtual void PresentProblem(CLabProblem& problem) = 0;
    // The child's level changed: 0-based, 24 once the lab is mastered.
    virtual void SetLevel(std::int16_t level) = 0;
    // The wrong answers to the problem on the screen (kind 7: its wrong faces).
    virtual std::int16_t Misses() const = 0;
    virtual void SetMisses(std::int16_t misses) = 0;
};

// A host that shows and keeps nothing, for reading the tables without a screen.
class SilentLadderHost final : public LadderHost {
public:
    void ReactToAnswer(const CLabProblem&, bool) override {}
    void PresentProblem(CLabProblem&) override {}
    void SetLevel(std::int16_t) override {}
    std::int16_t Misses() const override { return 0; }
    void SetMisses(std::int16_t) override {}
};

// The problems of one level that share kind and sub-list.
class CLevelSet {
public:
    std::int16_t Level() const { return problems.empty() ? -1 : problems.front()->level; }
    CLabProblem& CurrentProblem() { return *problems.at(static_cast<std::size_t>(current)); }

    // Judges the current problem and lets the guide react; true when right. A kind-7 answer
    // leaves its wrong faces in the host's miss counter.
    bool JudgeAnswer(std::int16_t answer, LadderHost& host);

    std::int16_t current{0};
    std::vector<std::unique_ptr<CLabProblem>> problems;
};

class CLevelLadder {
public:
    explicit CLevelLadder(LadderHost& host) : m_host(&host) {}

    // Passes the child's answer to the current problem (YES/NO, answer buttons 1 to 4, or 0 from
    // the net puzzle's check). Right: counts it when it came at the first try, moves on after two
    // such (past the last set to set 21, mastered), deals the next problem and presents it. Wrong:
    // the problem stays; except for kind 7 the host's misses grow.
    bool Step(std::int16_t answer);

    // Starts the current set over: nothing counted, a fresh shuffle, a problem dealt.
    void RestartSet();
    // Deals the next problem of the current set: each once per cycle, never the same twice in a
    // row.
    void Deal();

    // Moves to `offset` sets into `level` (0-based; 24 or more means mastered: the first set of
    // level 12 with mastered set) and presents its problem. A level without sets, or an offset
    // past the last set, leaves the ladder where it was; gives whether it moved.
    bool SetLevel(std::int16_t level, std::int16_t offset);

    // Appends a set built by a level builder.
    void AddSet(std::unique_ptr<CLevelSet> set) { m_sets.push_back(std::move(set)); }

    std::int16_t SetCount() const { return static_cast<std::int16_t>(m_sets.size()); }
    const CLevelSet& SetAt(std::int16_t index) const { return *m_sets.at(static_cast<std::size_t>(index)); }
    std::int16_t CurrentIndex() const { return m_current; }
    CLevelSet& CurrentSet() { return *m_sets.at(static_cast<std::size_t>(m_current)); }
    CLabProblem& CurrentProblem() { return CurrentSet().CurrentProblem(); }
    bool IsMastered() const { return m_mastered != 0; }
    // The problems of the current set answered right at the first try.
    std::int16_t Counted() const { return m_counted; }

private:
    LadderHost* m_host;
    std::vector<std::unique_ptr<CLevelSet>> m_sets;
    CShuffleBag m_bag;
    std::int16_t m_current{0};
    std::int16_t m_counted{0};
    std::int16_t m_missed{0};
    std::int16_t m_mastered{0};
};

// A new ladder holding the 24 levels' sets in level order. Random palette sets and the right
// pieces of the net puzzles are drawn anew at every call.
std::unique_ptr<CLevelLadder> BuildPuzzleLevelTables(LadderHost& host);

// Appends the sets of one level (1 to 24) to the ladder, in sub-list order.
void BuildLabLevel(CLevelLadder& ladder, std::int16_t level);
