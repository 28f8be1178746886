/*
 * Chooses which problem comes next. The ladder keeps the problem records sorted by level and step
 * and deals from a run, a stretch of neighbouring records that is shuffled in place. SetLevel and
 * SelectProblems choose the run, NextProblemKey deals from it, and AdvanceLadder moves on to the
 * next step or level. Records must be loaded first and a run chosen before anything can be dealt.
 * Two helpers at the top keep the reached level and step in a byte block.
 */
#include "activities/numberline/problem_table.h"

#include "activities/numberline/module_state.h"

#include <array>
#include <utility>

namespace {

// The two-player game's categories: the levels played in turn (ending with -1) and the highest
// step the first level is dealt from.
struct CategoryLevels {
    std::array<std::int16_t, 5> levels;
    std::int16_t stepLimit;
};
// SelectProblems finds a row as 3 * type row + kind: type 1 with kind 2 gives 3 * 1 + 2 = 5, the
// levels 13 and 14. New rows must keep this grouping by threes.
constexpr std::array<CategoryLevels, 9> kCategories{{
    {{1, 3, 4, 8, -1}, 1},
    {{15, 16, -1, -1, -1}, 1},
    {{10, 11, 12, -1, -1}, 4},
    {{2, 6, 7, -1, -1}, 2},
    {{18, -1, -1, -1, -1}, 4},
    {{13, 14, -1, -1, -1}, 4},
    {{5, 9, 19, -1, -1}, 4},
    {{21, -1, -1, -1, -1}, 4},
    {{20, -1, -1, -1, -1}, 3},
}};

// The category row of each problem type (go to, add, hops).
std::int16_t CategoryRowOf(std::int16_t type) {
    // Types without a row give -1, and SelectProblems then keeps the category it had.
    switch (type) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 3:
        return 2;
    default:
        return -1;
    }
}

} // namespace

namespace {

constexpr std::int16_t kRememberAt = 0;
constexpr std::int16_t kLevelAt = 16;
constexpr std::int16_t kStepAt = 18;
// The step is the last value used, two bytes at 18, so the block must hold at least 20 bytes.
constexpr std::int16_t kBlockNeeded = 20;

std::int16_t ReadI16(const std::uint8_t* at) {
    // The low byte comes first whatever the machine's own byte order, matching WriteI16.
    return static_cast<std::int16_t>(at[0] | (at[1] << 8));
}

void WriteI16(std::uint8_t* at, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    at[0] = static_cast<std::uint8_t>(bits & 0xFF);
    at[1] = static_cast<std::uint8_t>(bits >> 8);
}

} // namespace

StoredLevel ReadStoredLevel(const std::uint8_t* block, std::int16_t length) {
    if (block == nullptr || length < kBlockNeeded) {
        return {};
    }
    const std::int16_t stored = ReadI16(block + kLevelAt);
    // The block holds the level less one, so -1 stands for level 0 and the highest value accepted
    // is one below the top level. Anything else gives the default StoredLevel.
    if (stored < -1 || stored >= CProblemLadder::kTopLevel) {
        return {};
    }
    return {static_cast<std::int16_t>(stored + 1), ReadI16(block + kStepAt)};
}

bool WriteStoredLevel(std::uint8_t* block, std::int16_t length, std::int16_t level,
                      std::int16_t step) {
    // Nothing is written when the first four bytes are all zero, or when the block is missing or
    // too short; the caller learns this from the false.
    if (block == nullptr || length < kBlockNeeded ||
        (block[kRememberAt] | block[kRememberAt + 1] | block[kRememberAt + 2] |
         block[kRememberAt + 3]) == 0) {
        return false;
    }
    WriteI16(block + kLevelAt, static_cast<std::int16_t>(level - 1));
    WriteI16(block + kStepAt, step);
    return true;
}

void CProblemList::RemoveAt(std::int32_t index) {
    if (index >= 0 && index < GetCount()) {
        m_records.erase(m_records.begin() + index);
    }
}

void CProblemList::Swap(std::int32_t i, std::int32_t j) {
    // Unlike RemoveAt, this does not test its indexes; callers must pass ones inside the list.
    std::swap(m_records[static_cast<std::size_t>(i)], m_records[static_cast<std::size_t>(j)]);
}

std::int32_t CProblemList::CompareLevel(const ProblemKey& key, const ProblemKey& record) {
    return key.level < record.level ? -1 : key.level > record.level ? 1 : 0;
}

std::int32_t CProblemList::CompareLevelAndStep(const ProblemKey& key, const ProblemKey& record) {
    const std::int32_t byLevel = CompareLevel(key, record);
    if (byLevel != 0) {
        return byLevel;
    }
    return key.step < record.step ? -1 : key.step > record.step ? 1 : 0;
}

std::int32_t CProblemList::BinarySearch(Compare compare, const ProblemKey& key,
                                        std::int32_t mode) const {
    // The records must be in the order that compare uses, or matches can be missed. Among equal
    // records the halving may stop at any of them, so the two modes walk on from there to the
    // first or last; another mode returns the one found.
    std::int32_t low = 0;
    std::int32_t high = GetCount() - 1;
    while (low <= high) {
        const std::int32_t middle = low + (high - low) / 2;
        const std::int32_t order = compare(key, (*this)[middle]);
        if (order < 0) {
            high = middle - 1;
        } else if (order > 0) {
            low = middle + 1;
        } else {
            std::int32_t hit = middle;
            if (mode == kFirstEqual) {
                while (hit > 0 && compare(key, (*this)[hit - 1]) == 0) {
                    --hit;
                }
            } else if (mode == kLastEqual) {
                while (hit + 1 < GetCount() && compare(key, (*this)[hit + 1]) == 0) {
                    ++hit;
                }
            }
            return hit;
        }
    }
    return -1;
}

void CProblemList::SortByLevelAndStep() {
    // A bubble sort swaps only neighbours that are out of order, so equal keys keep their order.
    for (std::int32_t end = GetCount() - 1; end > 0; --end) {
        for (std::int32_t k = 0; k < end; ++k) {
            if (CompareLevelAndStep((*this)[k], (*this)[k + 1]) > 0) {
                Swap(k, k + 1);
            }
        }
    }
}

CProblemLadder::CProblemLadder(numberline::RandomFn random) : m_random(std::move(random)) {}

void CProblemLadder::LoadProblemKeys(const std::vector<ProblemKey>& records) {
    m_problems.Clear();
    for (const ProblemKey& record : records) {
        m_problems.Append(record);
    }
    m_problems.SortByLevelAndStep();
    // The old run's indexes mean nothing in the new list. Until a level is chosen again,
    // NextProblemKey returns -1.
    m_runStart = m_runEnd = m_cursor = -1;
}

std::int32_t CProblemLadder::FirstFrom(std::int16_t level) const {
    for (std::int32_t k = 0; k < m_problems.GetCount(); ++k) {
        if (m_problems[k].level >= level) {
            return k;
        }
    }
    return -1;
}

std::int32_t CProblemLadder::LastUpTo(std::int16_t level) const {
    for (std::int32_t k = m_problems.GetCount() - 1; k >= 0; --k) {
        if (m_problems[k].level <= level) {
            return k;
        }
    }
    return -1;
}

void CProblemLadder::SortIfMixed() {
    // Only a run marked as the top level can span several levels or steps. Any other run holds
    // records of one level and step, so shuffling it leaves the list sorted. This must be called
    // before m_level changes, since the old level tells whether sorting is due.
    if (m_level == kTopLevel) {
        m_problems.SortByLevelAndStep();
    }
}

void CProblemLadder::ShuffleRun() {
    for (std::int32_t i = m_runStart; i >= 0 && i < m_runEnd; ++i) {
        // Each place draws from itself and those after it: in a run from 3 to 5, place 3 draws
        // among three records and place 4 among two. A start of -1 ends the loop at once.
        const std::int32_t j = i + m_random(static_cast<std::int16_t>(m_runEnd - i + 1));
        m_problems.Swap(i, j);
    }
}

void CProblemLadder::SetRun(std::int32_t start, std::int32_t end) {
    m_runStart = static_cast<std::int16_t>(start);
    m_runEnd = static_cast<std::int16_t>(end);
    ShuffleRun();
    m_cursor = m_runStart;
}

void CProblemLadder::SetLevel(std::int16_t level, std::int16_t step) {
    SortIfMixed();
    if (m_problems.GetCount() == 0) {
        m_level = m_step = 0;
        m_runStart = m_runEnd = m_cursor = -1;
        return;
    }
    std::int32_t first = -1;
    if (level == kTopLevel) {
        first = FirstFrom(kTopLevelFrom);
        m_level = kTopLevel;
        m_step = 0;
        // The top level deals everything from kTopLevelFrom to the end of the table, or the whole
        // table when no record is that high.
        SetRun(first >= 0 ? first : 0, m_problems.GetCount() - 1);
        return;
    }
    if (level > 0 && level < kTopLevel) {
        if (step != 0) {
            first = m_problems.BinarySearch(CProblemList::CompareLevelAndStep, {level, step, 0},
                                            CProblemList::kFirstEqual);
        }
        // A step of 0, or one the level does not have, falls back to the level's first record.
        if (first < 0) {
            first = m_problems.BinarySearch(CProblemList::CompareLevel, {level, 0, 0},
                                            CProblemList::kFirstEqual);
        }
    }
    // Level 0, and any level the table does not hold, start at the table's first record.
    first = first >= 0 ? first : 0;
    // Level and step are read back from the record found, so they can differ from those asked for.
    m_level = m_problems[first].level;
    m_step = m_problems[first].step;
    SetRun(first, m_problems.BinarySearch(CProblemList::CompareLevelAndStep, m_problems[first],
                                          CProblemList::kLastEqual));
}

std::int16_t CProblemLadder::NextProblemKey() {
    if (m_runStart < 0) {
        return -1;
    }
    const std::int16_t id = m_problems[m_cursor].problemId;
    // The run is reshuffled as soon as its last problem is dealt, so the cursor stays on a valid
    // record between calls.
    if (++m_cursor > m_runEnd) {
        ShuffleRun();
        m_cursor = m_runStart;
    }
    return id;
}

bool CProblemLadder::AdvanceLadder(std::int32_t gameMode) {
    if (m_level == kTopLevel || m_runStart < 0) {
        return false;
    }
    const std::int32_t next = m_runEnd + 1;
    // The record after the run starts the next step if it has the same level; otherwise the level
    // is finished and the game mode decides where to go.
    if (next < m_problems.GetCount() && m_problems[next].level == m_level) {
        SetLevel(m_level, m_problems[next].step);
    } else {
        NextLevel(gameMode);
    }
    return true;
}

void CProblemLadder::NextLevel(std::int32_t gameMode) {
    if (gameMode == kOnePlayer) {
        // The one-player game climbs through the table in order and goes to the top level when no
        // record is left after the run.
        const std::int32_t next = m_runEnd + 1;
        if (m_runStart >= 0 && next < m_problems.GetCount()) {
            SetLevel(m_problems[next].level, m_problems[next].step);
        } else {
            SetLevel(kTopLevel, 0);
        }
    } else if (gameMode == kTwoPlayers) {
        const auto& levels = kCategories[static_cast<std::size_t>(m_category)].levels;
        ++m_categoryStep;
        // The levels go round: the first category plays 1, 3, 4, 8 and then 1 again, because the
        // -1 sends the index back to 0.
        if (m_categoryStep >= static_cast<std::int16_t>(levels.size()) ||
            levels[static_cast<std::size_t>(m_categoryStep)] < 0) {
            m_categoryStep = 0;
        }
        SetLevel(levels[static_cast<std::size_t>(m_categoryStep)], 0);
    }
}

void CProblemLadder::SelectProblems(std::int16_t type, std::int16_t kind) {
    if (type == kMixedType) {
        SortIfMixed();
        const std::int32_t first = FirstFrom(kMixedFrom);
        const std::int32_t last = LastUpTo(kMixedTo);
        if (first < 0 || last < first) {
            SetLevel(0, 0);
            return;
        }
        // Marking the mixed run as the top level makes SortIfMixed restore the order later and
        // makes AdvanceLadder return false, so the mix goes on.
        m_level = kTopLevel;
        m_step = 0;
        SetRun(first, last);
        return;
    }
    const std::int16_t row = CategoryRowOf(type);
    if (row >= 0 && kind >= 0 && kind <= 2) {
        m_category = static_cast<std::int16_t>(3 * row + kind);
    }
    m_categoryStep = 0;
    const CategoryLevels& category = kCategories[static_cast<std::size_t>(m_category)];
    const std::int16_t level = category.levels[0];
    SortIfMixed();
    std::vector<std::int16_t> steps;
    const std::int32_t from = m_problems.BinarySearch(CProblemList::CompareLevel, {level, 0, 0},
                                                      CProblemList::kFirstEqual);
    for (std::int32_t k = from; k >= 0 && k < m_problems.GetCount(); ++k) {
        const ProblemKey& record = m_problems[k];
        // The list is sorted, so the first record of another level or above the limit ends the
        // search, and comparing with the last step kept is enough to drop repeats. With steps 1,
        // 1, 2, 5 and a limit of 4, the list becomes 1 and 2, each equally open to the draw
        // however many problems it has.
        if (record.level != level || record.step > category.stepLimit) {
            break;
        }
        if (steps.empty() || steps.back() != record.step) {
            steps.push_back(record.step);
        }
    }
    // With no step of the category's level in the table, its first step (or the table's first
    // level) is dealt.
    const std::int16_t step =
        steps.empty()
            ? std::int16_t{0}
            : steps[static_cast<std::size_t>(m_random(static_cast<std::int16_t>(steps.size())))];
    SetLevel(level, step);
}
