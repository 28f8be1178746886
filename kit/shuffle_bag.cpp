/*
 * Shuffle moves randomly picked pool entries into the queue until the pool is empty and then
 * copies them back, while Draw takes from the queue's front and reshuffles as soon as it is empty.
 */
#include "kit/shuffle_bag.h"

#include "kit/random.h"

#include <cstdint>

void CShuffleBag::Add(std::int32_t value) {
    m_pool.Add(value);
    Shuffle();
}

void CShuffleBag::AddShorts(const std::int16_t* values, std::int32_t n) {
    for (std::int32_t i = 0; i < n; ++i) {
        m_pool.Add(values[i]);
    }
    Shuffle();
}

void CShuffleBag::AddInts(const std::int32_t* values, std::int32_t n) {
    if (n > 0) {
        m_pool.Append(values, static_cast<std::uint32_t>(n));
    }
    Shuffle();
}

void CShuffleBag::Shuffle() {
    m_queue.SetSize(0);
    while (m_pool.GetCount() > 0) {
        auto i = static_cast<std::uint32_t>(RandomIndex(static_cast<std::int32_t>(m_pool.GetCount())));
        m_queue.Add(m_pool[i]);
        m_pool.RemoveAt(i, 1);
    }
    m_pool = m_queue;
}

std::int32_t CShuffleBag::Draw() {
    if (m_queue.GetCount() == 0) {
        return 0;
    }
    std::int32_t value = m_queue[0];
    m_queue.RemoveAt(0, 1);
    if (m_queue.GetCount() == 0) {
        Shuffle();
        // When 7 ends a cycle and the new queue is 7, 3, 9, it becomes 3, 9, 7, so 7 is still
        // dealt once.
        if (m_queue.GetCount() > 1 && m_queue[0] == value) {
            m_queue.RemoveAt(0, 1);
            m_queue.Add(value);
        }
    }
    return value;
}

void CShuffleBag::Clear() {
    m_pool.SetSize(0);
    m_queue.SetSize(0);
}
