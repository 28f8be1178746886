// A fixed-capacity list whose items keep their slot index for life.
#pragma once

#include <cstdint>
#include <vector>

// Used slots form one chain, newest first; free slots another. The statics list (capacity 100)
// and the scanning list are built on it. The list does not own its items.
class CSlotList {
public:
    // Allocates capacity slots, all free; answers false when capacity is below 2 or the slots
    // cannot be allocated. Calling it again starts over with every slot free.
    bool Init(std::int32_t capacity);
    // Stores item (not null) in the first free slot and makes it the newest; answers its index,
    // or -1 when no slot is free, the item is null or the list was not set up.
    std::int32_t Add(void* item);
    // Frees a used slot; a free or out-of-range index is ignored.
    void Remove(std::int32_t index);
    // The slot's item; null for a free or out-of-range slot.
    void* GetItem(std::int32_t index) const;
    // Index of the newest / oldest used slot, -1 when none.
    std::int32_t First() const { return m_firstUsed; }
    std::int32_t Last() const { return m_lastUsed; }
    // The next older / next newer used slot, -1 at the end or when index is not a used slot.
    std::int32_t Next(std::int32_t index) const;
    std::int32_t Prev(std::int32_t index) const;
    // Drops the slots (the items are not touched); the list is unusable until Init.
    void Free();

    std::int32_t Capacity() const { return static_cast<std::int32_t>(m_slots.size()); }

private:
    struct Slot {
        void* item{nullptr};
        std::int32_t next{-1};
        std::int32_t prev{-1};
    };

    bool IsUsed(std::int32_t index) const;

    std::vector<Slot> m_slots;
    std::int32_t m_firstUsed{-1};
    std::int32_t m_lastUsed{-1};
    std::int32_t m_firstFree{-1};
};
