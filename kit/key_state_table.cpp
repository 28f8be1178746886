/*
 * Steps through a table of states: each step looks the key class up among the current state's
 * pairs, asks the veto, and moves the current pointer to the next state's record. That pointer
 * aims into the caller's records; null means no state.
 */
#include "kit/key_state_table.h"

#include <algorithm>

CKeyStateTable::CKeyStateTable(std::span<const KeyStateRecord> records)
    : m_records(records), m_current(records.empty() ? nullptr : records.data()) {}

const KeyStateRecord* CKeyStateTable::Find(std::int16_t id) const {
    for (const KeyStateRecord& record : m_records) {
        if (record.id == id) {
            return &record;
        }
    }
    return nullptr;
}

const KeyStatePair* CKeyStateTable::FindPair(std::int16_t keyClass) const {
    if (m_current == nullptr) {
        return nullptr;
    }
    // A count outside 0..10 is clamped, so the scan stays inside pairs.
    int count = std::clamp<std::int32_t>(m_current->pairCount, 0, KeyStateRecord::kMaxPairs);
    for (int i = 0; i < count; ++i) {
        if (m_current->pairs[i].keyClass == keyClass) {
            return &m_current->pairs[i];
        }
    }
    return nullptr;
}

void CKeyStateTable::SetState(std::int16_t id) {
    m_current = Find(id);
}

bool CKeyStateTable::CanAccept(std::int16_t keyClass) const {
    return FindPair(keyClass) != nullptr;
}

int CKeyStateTable::Apply(std::int16_t keyClass) {
    const KeyStatePair* pair = FindPair(keyClass);
    if (pair == nullptr) {
        return 0;
    }
    // In state 3 a next of -1 becomes 3, so the veto is given a real state id.
    std::int16_t next = pair->next == -1 ? m_current->id : pair->next;
    int answer = m_veto ? m_veto(m_current->id, next, keyClass) : 1;
    if (answer != 0) {
        // A next state that has no record leaves the pointer null.
        m_current = Find(next);
    }
    return answer;
}

bool CKeyStateTable::FindKey(std::int16_t from, std::int16_t to, std::int16_t& keyClass) const {
    const KeyStateRecord* record = Find(from);
    if (record == nullptr) {
        return false;
    }
    int count = std::clamp<std::int32_t>(record->pairCount, 0, KeyStateRecord::kMaxPairs);
    for (int i = 0; i < count; ++i) {
        const KeyStatePair& pair = record->pairs[i];
        // A staying pair matches whether written as -1 or as the state's own id.
        if (pair.next == to || (from == to && pair.next == -1)) {
            keyClass = pair.keyClass;
            return true;
        }
    }
    return false;
}
