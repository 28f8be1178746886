// CGrowArray: the older growable array, grown and shrunk in whole blocks of `growBy` elements,
// and COwningGrowArray, the form that owns the objects its elements point to.
//
// The buffer holds growBy x blocks elements. When a larger buffer cannot be had, the array keeps
// its old buffer and elements and the request fails (InsertAt answers -1, SetCount false).
#pragma once

#include "kit/random.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <new>
#include <utility>

template <typename T>
class CGrowArray {
public:
    explicit CGrowArray(std::int16_t growBy) : m_growBy(growBy > 0 ? growBy : 1) {}
    CGrowArray(const CGrowArray&) = delete;
    CGrowArray& operator=(const CGrowArray&) = delete;
    virtual ~CGrowArray() { delete[] m_data; }

    // Removes the element at `index` (below count); the elements behind move down. With
    // `shrink`, one block is given back when the others still hold every element.
    virtual void RemoveAt(std::int32_t index, bool shrink) {
        assert(index >= 0 && index < m_count);
        std::move(m_data + index + 1, m_data + m_count, m_data + index);
        --m_count;
        if (shrink && m_blocks > 0 && std::int32_t{m_growBy} * (m_blocks - 1) >= m_count) {
            Reallocate(static_cast<std::int16_t>(m_blocks - 1));
        }
    }

    // Frees the buffer; count and blocks 0. Answers 0.
    virtual std::int32_t RemoveAll() {
        delete[] m_data;
        m_data = nullptr;
        m_count = 0;
        m_blocks = 0;
        return 0;
    }

    // Count becomes n (n > 0), in just enough blocks; the elements in use are kept.
    bool SetCount(std::int32_t n) {
        if (n <= 0) {
            return false;
        }
        std::int32_t blocks = (n - 1) / m_growBy + 1;
        if (blocks > INT16_MAX || !Reallocate(static_cast<std::int16_t>(blocks))) {
            return false;
        }
        m_count = n;
        return true;
    }

    // Opens a slot and answers its index; the caller stores the value there. An index at or
    // beyond count appends, a negative index inserts at 0. Answers -1, with the array as it was,
    // when the buffer is full and cannot grow by a block.
    std::int32_t InsertAt(std::int32_t index) {
        if (m_count >= Allocated()) {
            if (m_blocks == INT16_MAX || !Reallocate(static_cast<std::int16_t>(m_blocks + 1))) {
                return -1;
            }
        }
        index = std::clamp(index, 0, m_count);
        std::move_backward(m_data + index, m_data + m_count, m_data + m_count + 1);
        m_data[index] = T{};
        ++m_count;
        return index;
    }

    void Swap(std::int32_t i, std::int32_t j) { std::swap(m_data[i], m_data[j]); }

    // Randomises the order of elements start..end (end -2: the last element): each element in
    // turn is swapped with a uniformly chosen one at or after it.
    void Shuffle(std::int32_t start, std::int32_t end) {
        if (end == -2) {
            end = m_count - 1;
        }
        for (std::int32_t i = start; i < end; ++i) {
            Swap(i, i + RandomIndex(end - i + 1));
        }
    }

    std::int32_t GetCount() const { return m_count; }
    std::int16_t GetGrowBy() const { return m_growBy; }
    std::int16_t GetBlocks() const { return m_blocks; }
    std::int32_t Allocated() const { return std::int32_t{m_growBy} * m_blocks; }

    T& operator[](std::int32_t i) { return m_data[i]; }
    const T& operator[](std::int32_t i) const { return m_data[i]; }

protected:
    // Replaces the buffer by one of `blocks` blocks holding the elements in use.
    bool Reallocate(std::int16_t blocks) {
        std::int32_t size = std::int32_t{m_growBy} * blocks;
        T* buffer = nullptr;
        if (size > 0) {
            buffer = new (std::nothrow) T[static_cast<std::size_t>(size)]();
            if (buffer == nullptr) {
                return false;
            }
            std::move(m_data, m_data + std::min(m_count, size), buffer);
        }
        delete[] m_data;
        m_data = buffer;
        m_blocks = blocks;
        return true;
    }

    std::int32_t m_count{0};
    std::int16_t m_growBy;
    std::int16_t m_blocks{0};
    T* m_data{nullptr};
};

// A CGrowArray of pointers that owns the objects: removing an element deletes it, and RemoveAll
// and the destructor delete every non-null element before freeing the buffer.
template <typename T>
class COwningGrowArray : public CGrowArray<T*> {
    using Base = CGrowArray<T*>;

public:
    explicit COwningGrowArray(std::int16_t growBy) : Base(growBy) {}
    ~COwningGrowArray() override { DeleteElements(); }

    void RemoveAt(std::int32_t index, bool shrink) override {
        delete (*this)[index];
        Base::RemoveAt(index, shrink);
    }

    std::int32_t RemoveAll() override {
        DeleteElements();
        return Base::RemoveAll();
    }

private:
    void DeleteElements() {
        for (std::int32_t i = 0; i < this->m_count; ++i) {
            delete this->m_data[i];
            this->m_data[i] = nullptr;
        }
    }
};
