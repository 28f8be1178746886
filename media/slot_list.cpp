/*
 * Threads two doubly linked chains, used and free, through one array of slots, so adding and
 * removing only relink indices and an item's index never moves. Init must succeed before Add can
 * store anything. A null item marks a slot as free, and -1 ends a chain.
 */
#include "media/slot_list.h"

#include <new>

bool CSlotList::Init(std::int32_t capacity) {
    Free();
    if (capacity < 2) {
        return false;
    }
    try {
        m_slots.assign(static_cast<std::size_t>(capacity), Slot{});
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Links all slots into the free chain; for capacity 3, next becomes 1, 2, -1 and prev becomes
    // -1, 0, 1.
    for (std::int32_t i = 0; i < capacity; ++i) {
        m_slots[i].prev = i - 1;
        m_slots[i].next = i + 1 < capacity ? i + 1 : -1;
    }
    m_firstFree = 0;
    return true;
}

std::int32_t CSlotList::Add(void* item) {
    if (item == nullptr || m_firstFree < 0) {
        return -1;
    }
    const std::int32_t index = m_firstFree;
    Slot& slot = m_slots[index];
    m_firstFree = slot.next;
    if (m_firstFree >= 0) {
        m_slots[m_firstFree].prev = -1;
    }
    slot.item = item;
    slot.prev = -1;
    slot.next = m_firstUsed;
    if (m_firstUsed >= 0) {
        m_slots[m_firstUsed].prev = index;
    } else {
        // The first item added is the oldest as well as the newest.
        m_lastUsed = index;
    }
    m_firstUsed = index;
    return index;
}

void CSlotList::Remove(std::int32_t index) {
    if (!IsUsed(index)) {
        return;
    }
    Slot& slot = m_slots[index];
    if (slot.prev >= 0) {
        m_slots[slot.prev].next = slot.next;
    } else {
        m_firstUsed = slot.next;
    }
    if (slot.next >= 0) {
        m_slots[slot.next].prev = slot.prev;
    } else {
        m_lastUsed = slot.prev;
    }
    // Clearing the item marks the slot free; it goes to the head of the free chain, so the next
    // Add reuses this index first.
    slot.item = nullptr;
    slot.prev = -1;
    slot.next = m_firstFree;
    if (m_firstFree >= 0) {
        m_slots[m_firstFree].prev = index;
    }
    m_firstFree = index;
}

void* CSlotList::GetItem(std::int32_t index) const {
    return IsUsed(index) ? m_slots[index].item : nullptr;
}

std::int32_t CSlotList::Next(std::int32_t index) const {
    return IsUsed(index) ? m_slots[index].next : -1;
}

std::int32_t CSlotList::Prev(std::int32_t index) const {
    return IsUsed(index) ? m_slots[index].prev : -1;
}

void CSlotList::Free() {
    m_slots.clear();
    m_firstUsed = m_lastUsed = m_firstFree = -1;
}

bool CSlotList::IsUsed(std::int32_t index) const {
    return index >= 0 && index < Capacity() && m_slots[index].item != nullptr;
}
