// CDynArray: the game's growable array of plain values.
//
// The array keeps no spare room: every change to a different non-zero size allocates a buffer of
// exactly that many elements and copies the elements in use (exact-fit growth). A size of 0 keeps
// the buffer unless the caller asks for it to be released. Elements are copied by assignment; an
// array of pointers does not own what they point to.
//
// At its limits the array shows "CDynArray too long" or "invalid CDynArray position" in a message
// box (exclamation icon, OK) and leaves its elements as they were; execution goes on. A failed
// allocation throws std::bad_alloc with the array unchanged.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

// Shows one of the array's two messages in the platform's message box.
void ShowDynArrayFault(const char* text);

inline constexpr const char* kDynArrayTooLong = "CDynArray too long";
inline constexpr const char* kDynArrayBadPosition = "invalid CDynArray position";

template <typename T>
class CDynArray {
public:
    // A size of 0xFFFFFFFF elements is refused.
    static constexpr std::uint32_t kTooLong = 0xFFFFFFFFu;

    CDynArray() = default;
    CDynArray(const CDynArray& other) { *this = other; }
    CDynArray& operator=(const CDynArray& other) {
        if (this != &other) {
            if (other.m_count == 0) {
                SetSize(0, nullptr, true);
            } else {
                T* copy = new T[other.m_count];
                std::copy(other.m_data, other.m_data + other.m_count, copy);
                Replace(copy, other.m_count);
            }
        }
        return *this;
    }
    ~CDynArray() { delete[] m_data; }

    // Count becomes n. n = 0 empties the array, deleting the buffer only when `shrink` is set.
    // Otherwise a buffer of exactly n elements takes the first min(count, n) elements; the
    // elements beyond them are set to *fill when given, else value-initialised.
    void SetSize(std::uint32_t n, const T* fill = nullptr, bool shrink = false) {
        if (n >= kTooLong) {
            ShowDynArrayFault(kDynArrayTooLong);
            return;
        }
        if (n == 0) {
            m_count = 0;
            if (shrink) {
                RemoveAll();
            }
            return;
        }
        T* buffer = new T[n]();
        std::uint32_t kept = std::min(m_count, n);
        std::copy(m_data, m_data + kept, buffer);
        if (fill != nullptr) {
            std::fill(buffer + kept, buffer + n, *fill);
        }
        Replace(buffer, n);
    }

    // Appends one element.
    void Add(const T& value) {
        if (m_count >= kTooLong - 1) {
            ShowDynArrayFault(kDynArrayTooLong);
            return;
        }
        T copy = value; // the value may live in this array's own buffer
        SetSize(m_count + 1);
        if (m_count != 0 && m_data != nullptr) {
            m_data[m_count - 1] = std::move(copy);
        }
    }

    // Appends n elements copied from `values` (which must not point into this array).
    void Append(const T* values, std::uint32_t n) {
        if (n == 0) {
            return;
        }
        if (n >= kTooLong - m_count) {
            ShowDynArrayFault(kDynArrayTooLong);
            return;
        }
        std::uint32_t start = m_count;
        SetSize(m_count + n);
        if (m_count == start + n) {
            std::copy(values, values + n, m_data + start);
        }
    }

    // Removes up to n elements from `position` on; the elements behind move down. A position
    // beyond count shows "invalid CDynArray position" and removes nothing; a position equal to
    // count removes nothing quietly. RemoveAt(0, count) empties the array and keeps its buffer.
    void RemoveAt(std::uint32_t position, std::uint32_t n = 1) {
        if (position > m_count) {
            ShowDynArrayFault(kDynArrayBadPosition);
            return;
        }
        n = std::min(n, m_count - position);
        if (n == 0) {
            return;
        }
        const std::uint32_t kept = m_count - n;
        if (kept == 0) {
            m_count = 0;
            return;
        }
        // The smaller buffer is made before anything moves, so that a failed allocation leaves
        // the elements where they were.
        T* buffer = new T[kept]();
        std::copy(m_data, m_data + position, buffer);
        std::copy(m_data + position + n, m_data + m_count, buffer + position);
        Replace(buffer, kept);
    }

    // Deletes the buffer; the array holds nothing.
    void RemoveAll() { Replace(nullptr, 0); }

    // As RemoveAll, but the buffer is deleted only when `release` is set (else only emptied).
    void Free(bool release) {
        if (release) {
            RemoveAll();
        } else {
            m_count = 0;
        }
    }

    std::uint32_t GetCount() const { return m_count; }
    bool HasBuffer() const { return m_data != nullptr; }
    T* GetData() { return m_data; }
    const T* GetData() const { return m_data; }

    // Indexes below count are valid.
    T& operator[](std::uint32_t i) { return m_data[i]; }
    const T& operator[](std::uint32_t i) const { return m_data[i]; }

    T* begin() { return m_data; }
    T* end() { return m_data + m_count; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_count; }

private:
    // Takes `buffer` (n elements) in place of the old one.
    void Replace(T* buffer, std::uint32_t n) {
        delete[] m_data;
        m_data = buffer;
        m_count = n;
    }

    T* m_data{nullptr};
    std::uint32_t m_count{0};
};
