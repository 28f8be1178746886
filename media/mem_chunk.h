// Memory items whose contents may be given up and read again.
#pragma once

#include <cstdint>
#include <memory>

// Base of every memory item. A purgeable item's contents can be freed behind its owner's back
// (the purge list does so) because they can be read again; contents the program made are never
// purgeable.
class CMemChunk {
public:
    virtual ~CMemChunk() = default;

    // The item's contents, loading them first when they are absent; null when they cannot be had.
    virtual std::uint8_t* GetData() = 0;
    // Replaces the contents block (size bytes) with block, freeing the present one.
    virtual void SetData(std::unique_ptr<std::uint8_t[]> block, std::uint32_t size) = 0;

    void SetPurgeable(bool purgeable) { m_purgeable = purgeable; }
    bool IsPurgeable() const { return m_purgeable; }

private:
    bool m_purgeable{true};
};
