/*
 * Hands out handles from a fixed table in which three parallel arrays hold a slot's block address,
 * its size and whether it is taken. Methods that receive a handle first turn it into a slot number
 * through SlotOf, so a foreign or released one changes nothing and yields 0, -1 or null. The free
 * functions of the same names forward to one table owned here; the others are heap, copy and
 * byte-swap helpers.
 */
#include "kit/handle_memory.h"

#include <cstdlib>
#include <cstring>

HandleMemory::~HandleMemory() {
    for (std::uint8_t* block : m_masters) {
        std::free(block);
    }
}

// Compares the handle with the table's own addresses and never reads through it. A disposed handle
// is refused only until NewHandle gives its slot out again; from then on it names the new block.
int HandleMemory::SlotOf(Handle handle) const {
    if (handle == nullptr) {
        return -1;
    }
    for (int slot = 0; slot < kMasterPointers; ++slot) {
        if (handle == &m_masters[static_cast<std::size_t>(slot)]) {
            return m_used[static_cast<std::size_t>(slot)] ? slot : -1;
        }
    }
    return -1;
}

Handle HandleMemory::NewHandle(std::uint32_t size) {
    for (std::size_t slot = 0; slot < m_masters.size(); ++slot) {
        if (m_used[slot]) {
            continue;
        }
        std::uint8_t* block = nullptr;
        // Size 0 still takes a slot, with a null block, so an empty handle is not a failed one.
        if (size > 0) {
            block = static_cast<std::uint8_t*>(std::malloc(size));
            if (block == nullptr) {
                return nullptr;
            }
        }
        m_masters[slot] = block;
        m_sizes[slot] = size;
        m_used[slot] = true;
        return &m_masters[slot];
    }
    return nullptr;
}

std::uint32_t HandleMemory::GetHandleSize(Handle handle) const {
    const int slot = SlotOf(handle);
    return slot < 0 ? 0 : m_sizes[static_cast<std::size_t>(slot)];
}

std::int32_t HandleMemory::SetHandleSize(Handle handle, std::uint32_t size) {
    const int found = SlotOf(handle);
    if (found < 0) {
        return -1;
    }
    const auto slot = static_cast<std::size_t>(found);
    if (size == 0) {
        std::free(m_masters[slot]);
        m_masters[slot] = nullptr;
        m_sizes[slot] = 0;
        return 0;
    }
    // The result goes to a local first: on failure realloc returns null but keeps the old block,
    // which the table must still own.
    void* block = std::realloc(m_masters[slot], size);
    if (block == nullptr) {
        return -1;
    }
    m_masters[slot] = static_cast<std::uint8_t*>(block);
    m_sizes[slot] = size;
    return 0;
}

void HandleMemory::DisposeHandle(Handle handle) {
    const int found = SlotOf(handle);
    if (found < 0) {
        return;
    }
    const auto slot = static_cast<std::size_t>(found);
    std::free(m_masters[slot]);
    m_masters[slot] = nullptr;
    m_sizes[slot] = 0;
    m_used[slot] = false;
}

std::uint8_t* HandleMemory::DerefHandle(Handle handle) const {
    const int slot = SlotOf(handle);
    return slot < 0 ? nullptr : m_masters[static_cast<std::size_t>(slot)];
}

namespace {
HandleMemory g_programHandles;
} // namespace

HandleMemory& ProgramHandles() {
    return g_programHandles;
}

Handle NewHandle(std::uint32_t size) {
    return g_programHandles.NewHandle(size);
}
std::uint32_t GetHandleSize(Handle handle) {
    return g_programHandles.GetHandleSize(handle);
}
std::int32_t SetHandleSize(Handle handle, std::uint32_t size) {
    return g_programHandles.SetHandleSize(handle, size);
}
void DisposeHandle(Handle handle) {
    g_programHandles.DisposeHandle(handle);
}
std::uint8_t* DerefHandle(Handle handle) {
    return g_programHandles.DerefHandle(handle);
}

void* NewPtr(std::uint32_t size) {
    // malloc may return null for 0 bytes; asking for one byte makes null mean failure only.
    return std::malloc(size == 0 ? 1 : size);
}
void DisposePtr(void* pointer) {
    std::free(pointer);
}

void MoveBytes(const void* source, void* destination, std::uint32_t length) {
    if (length > 0) {
        std::memmove(destination, source, length);
    }
}

void SwapBytes2(std::uint16_t& value) {
    // 0x1234 gives 0x12 | 0x123400; the cast drops the bits above 16 and leaves 0x3412.
    value = static_cast<std::uint16_t>((value >> 8) | (value << 8));
}

void SwapBytes4(std::uint32_t& value) {
    value =
        (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u) | (value << 24);
}
