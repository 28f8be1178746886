// The sprite cache (sprites by resource id) and the purge list of loaded pixel blocks.
#pragma once

#include "resources/id_hash_table.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <unordered_map>

class CSprite;

// Sprites whose pixels were read from a resource file, least recently used at the head. Every
// sprite pixel block is allocated through Alloc, which purges the oldest when memory runs short
// or too many are listed.
class CPurgeList {
public:
    // Listed sprites at which the next allocation purges first.
    static constexpr std::size_t kMaxListed = 500;
    // Headroom kept free for the rest of the program, in bytes.
    static constexpr std::size_t kProbeBytes = 400000;

    // Moves the sprite to the tail (most recently used), adding it when absent.
    void Touch(CSprite* sprite);
    // Moves the sprite to the tail only when it is listed.
    void MoveToTail(CSprite* sprite);
    bool Find(const CSprite* sprite) const;
    void Remove(CSprite* sprite);
    // Takes n sprites off the head (1 when n is 3 or less), freeing the pixels of the purgeable
    // ones. False when n is 3 or less and the list is empty.
    bool Purge(std::size_t n);
    // A zero-filled block of bytes, purging as needed; null when none can be had even with
    // nothing left to purge.
    std::unique_ptr<std::uint8_t[]> Alloc(std::size_t bytes);

    std::size_t GetCount() const { return m_order.size(); }
    // The listed sprites, least recently used first.
    const std::list<CSprite*>& Order() const { return m_order; }

    // Makes allocation requests fail while fail(bytes) answers true (the probe is one such
    // request); an empty function restores normal allocation. For tests of memory shortage.
    void SetAllocFailure(std::function<bool(std::size_t)> fail) { m_fail = std::move(fail); }

private:
    std::unique_ptr<std::uint8_t[]> TryAlloc(std::size_t bytes, bool zeroed) const;

    std::list<CSprite*> m_order;
    std::unordered_map<const CSprite*, std::list<CSprite*>::iterator> m_where;
    std::function<bool(std::size_t)> m_fail;
};

// The engine's one table of sprites by full resource id (100 buckets). Owns its sprites.
// A number (id modulo 1000) of 2 means "no image"; a number of 1 stands for sprite 1, the one
// global sprite, whatever the module.
class CSpriteCache : public CIdHashTable {
public:
    CSpriteCache();
    ~CSpriteCache() override;

    // Runs one sound pump step, then finds the sprite, creating it without
    // pixels when absent (null when the table cannot record it: no buckets). With load, a sprite without pixels is loaded and a failed load answers
    // null (the sprite stays in the table). A listed sprite moves to the purge list's tail.
    CSprite* Get(std::int32_t id, bool load);
    // The sprite with exactly this id, or null; creates and loads nothing.
    CSprite* Lookup(std::int32_t id) const;
    // Enters sprite under id and takes ownership; false (the sprite deleted) when the table has
    // no buckets.
    bool Insert(std::int32_t id, std::unique_ptr<CSprite> sprite);
    // Reads the HT# item of id moduleBase (module x 1000), when present, and sets the hot point
    // of each sprite it names (mapped ids), creating the sprites without loading them.
    void ApplyHotspots(std::int32_t moduleBase);
    // Deletes every sprite with an id in low..high, purgeable or not.
    void RemoveSprites(std::int32_t low, std::int32_t high);

    CPurgeList& GetPurgeList() { return m_purgeList; }

protected:
    // Keeps a sprite that is not purgeable unless a removal is deleting everything; otherwise
    // deletes the sprite and answers 1.
    std::int32_t ReleaseItem(void* item) override;

private:
    CPurgeList m_purgeList;
    bool m_deleteAll{false};
};
