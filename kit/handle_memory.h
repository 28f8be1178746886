// Handle memory: movable heap blocks reached through master pointers.
//
// A handle is the address of one of 100 master pointers; the block it points to may move when
// it is resized, so holders keep the handle and dereference it before each use. The chunk files
// (rsrc_file.h) keep every loaded chunk in one. All of this runs on the user-interface thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

using Handle = std::uint8_t**;

// A table of master pointers with the size of each block. The program uses one (ProgramHandles);
// tests may make their own.
class HandleMemory {
public:
    static constexpr int kMasterPointers = 100;

    HandleMemory() = default;
    ~HandleMemory(); // frees the blocks still in use
    HandleMemory(const HandleMemory&) = delete;
    HandleMemory& operator=(const HandleMemory&) = delete;

    // Takes the first free master pointer and a block of `size` bytes (contents undefined);
    // null when all 100 are in use or the memory cannot be had.
    Handle NewHandle(std::uint32_t size);
    // The recorded size; 0 for a handle that is not one of ours.
    std::uint32_t GetHandleSize(Handle handle) const;
    // Resizes the block, which may move; size 0 frees it and keeps an empty block. 0 on success,
    // -1 for a handle that is not one of ours or when the memory cannot be had (the old block
    // then stays as it was).
    std::int32_t SetHandleSize(Handle handle, std::uint32_t size);
    // Frees the block and the master pointer; a handle that is not ours is ignored.
    void DisposeHandle(Handle handle);
    // The block's address; null for a handle that is not ours or an empty block.
    std::uint8_t* DerefHandle(Handle handle) const;
    // Whether the handle is one of ours and in use.
    bool Owns(Handle handle) const { return SlotOf(handle) >= 0; }

private:
    int SlotOf(Handle handle) const;

    std::array<std::uint8_t*, kMasterPointers> m_masters{};
    std::array<std::uint32_t, kMasterPointers> m_sizes{};
    std::array<bool, kMasterPointers> m_used{};
};

// The program's one table, behind the calls below.
HandleMemory& ProgramHandles();

Handle NewHandle(std::uint32_t size);
std::uint32_t GetHandleSize(Handle handle);
std::int32_t SetHandleSize(Handle handle, std::uint32_t size);
void DisposeHandle(Handle handle);
std::uint8_t* DerefHandle(Handle handle);

// Plain heap blocks outside the table; null when the memory cannot be had.
void* NewPtr(std::uint32_t size);
void DisposePtr(void* pointer);

// Copies `length` bytes; correct for overlapping ranges.
void MoveBytes(const void* source, void* destination, std::uint32_t length);

// Reverse the bytes of a value in place.
void SwapBytes2(std::uint16_t& value);
void SwapBytes4(std::uint32_t& value);
