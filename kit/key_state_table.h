// CKeyStateTable: a table-driven state machine over key classes that decides which keys may be
// typed next. Each state lists up to ten (key class, next state) pairs; a next state of -1 means
// the state stays. A veto may refuse a step the table allows.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

struct KeyStatePair {
    std::int16_t keyClass;
    std::int16_t next; // -1: the state stays
};

struct KeyStateRecord {
    static constexpr int kMaxPairs = 10;
    std::int16_t id;
    std::int32_t pairCount;
    KeyStatePair pairs[kMaxPairs];
};

class CKeyStateTable {
public:
    // Called with (current state, next state, key class) before a step, the next state already
    // resolved (the current one for a pair that stays); answers non-zero to allow the step.
    using Veto = std::function<int(std::int16_t, std::int16_t, std::int16_t)>;

    // The table keeps a view of the records; they must outlive it. Starts in the first record.
    explicit CKeyStateTable(std::span<const KeyStateRecord> records);
    virtual ~CKeyStateTable() = default;

    // Takes the step for the class: answers 0 when the current state has no pair for it or the
    // veto refuses (the state stays), else the veto's answer (1 without a veto).
    virtual int Apply(std::int16_t keyClass);
    // Whether the current state has a pair for the class.
    virtual bool CanAccept(std::int16_t keyClass) const;
    // The class of the first pair of state `from` that leads to `to` (or stays, when from equals
    // to); false when there is none.
    virtual bool FindKey(std::int16_t from, std::int16_t to, std::int16_t& keyClass) const;

    // Makes the state with that id current (none when there is no such state: every class is
    // then refused).
    void SetState(std::int16_t id);
    // The current state's id, -1 when none.
    std::int16_t GetState() const { return m_current != nullptr ? m_current->id : -1; }

    void SetVeto(Veto veto) { m_veto = std::move(veto); }
    const Veto& GetVeto() const { return m_veto; }

private:
    const KeyStateRecord* Find(std::int16_t id) const;
    const KeyStatePair* FindPair(std::int16_t keyClass) const;

    std::span<const KeyStateRecord> m_records;
    const KeyStateRecord* m_current;
    Veto m_veto;
};
