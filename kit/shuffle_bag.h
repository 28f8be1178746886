// CShuffleBag: deals its values in random order, each once per cycle. A new cycle never starts
// with the value that ended the last one, unless the bag holds nothing else.
#pragma once

#include "kit/dyn_array.h"

#include <cstdint>

class CShuffleBag {
public:
    // Adding values starts a new cycle in which every value is dealt again.
    void Add(std::int32_t value);
    void AddShorts(const std::int16_t* values, std::int32_t n);
    void AddInts(const std::int32_t* values, std::int32_t n);

    // Deals the whole pool into the queue in a new random order; the pool keeps that order.
    void Shuffle();

    // The next value of the cycle. An empty bag answers 0 and stays empty.
    std::int32_t Draw();

    // Empties pool and queue (their buffers are kept).
    void Clear();

    std::uint32_t GetCount() const { return m_pool.GetCount(); }

private:
    CDynArray<std::int32_t> m_pool;
    CDynArray<std::int32_t> m_queue;
};
