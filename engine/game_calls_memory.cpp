#include "engine/game_calls.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>

namespace {

// The recorded blocks; null = empty slot.
std::array<void*, kTrackedBlocks> g_blocks{};

} // namespace

void* NewBlock(std::uint32_t size) {
    // malloc(0) may give null, which would read as a failure: ask for one byte at least.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    const auto empty = std::find(g_blocks.begin(), g_blocks.end(), nullptr);
    if (empty != g_blocks.end()) {
        *empty = block;
    }
    return block;
}

void FreeBlock(void* block) {
    if (block == nullptr) {
        for (void*& slot : g_blocks) {
            std::free(slot);
            slot = nullptr;
        }
        return;
    }
    const auto slot = std::find(g_blocks.begin(), g_blocks.end(), block);
    if (slot != g_blocks.end()) {
        std::free(*slot);
        *slot = nullptr;
    }
}
