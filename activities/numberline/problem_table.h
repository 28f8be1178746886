// The number line's problem table and its Stepple ladder: which problem records belong to each
// level and step, kept sorted by (level, step); the run of records of the current level and
// step, dealt in a shuffled order without repeats; and the moves along the ladder after a game
// (the next step, the next level, or the two-player game's next level of its category).
#pragma once

#include "activities/numberline/piece_voice.h"

#include <cstdint>
#include <vector>

// One record of the table: a problem of a level and step.
struct ProblemKey {
    std::int16_t level{0};
    std::int16_t step{0};
    std::int16_t problemId{0};
    friend bool operator==(const ProblemKey&, const ProblemKey&) = default;
};

class CProblemList {
public:
    // -1 when key comes before record, 0 when they are equal, 1 after.
    using Compare = std::int32_t (*)(const ProblemKey& key, const ProblemKey& record);
    // Search modes: the first or the last of the equal records, or any one.
    static constexpr std::int32_t kFirstEqual = 0;
    static constexpr std::int32_t kLastEqual = 1;
    static constexpr std::int32_t kAnyEqual = 2;

    void Clear() { m_records.clear(); }
    void Append(const ProblemKey& record) { m_records.push_back(record); }
    void RemoveAt(std::int32_t index);
    void Swap(std::int32_t i, std::int32_t j);
    std::int32_t GetCount() const { return static_cast<std::int32_t>(m_records.size()); }
    const ProblemKey& operator[](std::int32_t index) const {
        return m_records[static_cast<std::size_t>(index)];
    }
    // Halving search of the sorted list; the index found, or -1.
    std::int32_t BinarySearch(Compare compare, const ProblemKey& key, std::int32_t mode) const;
    // Sorts by (level, step), records with equal keys keeping their order.
    void SortByLevelAndStep();

    static std::int32_t CompareLevel(const ProblemKey& key, const ProblemKey& record);
    static std::int32_t CompareLevelAndStep(const ProblemKey& key, const ProblemKey& record);

private:
    std::vector<ProblemKey> m_records;
};

// The number line's place on the ladder in the user's game block: the level - 1 at byte 16 and
// the step at byte 18, written only while the block's remember-progress flag (byte 0) is set.
struct StoredLevel {
    std::int16_t level{0};
    std::int16_t step{0};
};
// The level and step to start at: the stored level + 1 and step; level 0 (the table's first)
// with no block, a block too short, or a stored level outside -1..25.
StoredLevel ReadStoredLevel(const std::uint8_t* block, std::int16_t length);
// Stores level - 1 and step when the block remembers progress; answers whether it did.
bool WriteStoredLevel(std::uint8_t* block, std::int16_t length, std::int16_t level,
                      std::int16_t step);

class CProblemLadder {
public:
    // The mixed top level, dealt from level 11 to the end of the table.
    static constexpr std::int16_t kTopLevel = 26;
    static constexpr std::int16_t kTopLevelFrom = 11;
    // The two-player game's mixed problems: levels 22 to 25.
    static constexpr std::int16_t kMixedType = 5;
    static constexpr std::int16_t kMixedFrom = 22;
    static constexpr std::int16_t kMixedTo = 25;

    explicit CProblemLadder(numberline::RandomFn random);

    // Takes the records (in file order) and sorts them.
    void LoadProblemKeys(const std::vector<ProblemKey>& records);
    // Level 0 is the table's first record's level and step; 26 the mixed top level; else the
    // level's step (its first step for step 0). A level or step the table does not hold
    // starts the level's first step, or the table's first level. The run is shuffled.
    void SetLevel(std::int16_t level, std::int16_t step);
    // The next problem of the run; the run is shuffled again once all were dealt. -1 when
    // the table is empty.
    std::int16_t NextProblemKey();
    // After a won game: the level's next step, else the next level. Answers whether the
    // ladder moved (it never does at the top level).
    bool AdvanceLadder(std::int32_t gameMode);
    void NextLevel(std::int32_t gameMode);
    // The two-player game's problems: type 0, 1 or 3 with kind 0..2 picks a category and a
    // random step of its first level; type 5 the mixed levels.
    void SelectProblems(std::int16_t type, std::int16_t kind);

    std::int16_t Level() const { return m_level; }
    std::int16_t Step() const { return m_step; }
    std::int16_t RunStart() const { return m_runStart; }
    std::int16_t RunEnd() const { return m_runEnd; }
    std::int16_t Category() const { return m_category; }
    std::int16_t CategoryStep() const { return m_categoryStep; }
    const CProblemList& Problems() const { return m_problems; }

private:
    // The first record at or after the level (lowest level above it when it has none), or -1.
    std::int32_t FirstFrom(std::int16_t level) const;
    // The last record at or before the level, or -1.
    std::int32_t LastUpTo(std::int16_t level) const;
    // A run spanning levels shuffles across them; searching needs the sorted order back.
    void SortIfMixed();
    void ShuffleRun();
    void SetRun(std::int32_t start, std::int32_t end);

    numberline::RandomFn m_random;
    CProblemList m_problems;
    std::int16_t m_runStart{-1};
    std::int16_t m_runEnd{-1};
    std::int16_t m_cursor{-1};
    std::int16_t m_level{0};
    std::int16_t m_step{0};
    std::int16_t m_category{0};
    std::int16_t m_categoryStep{0};
};
