/*
 * Finds or creates sprites by resource id and limits the memory their pixels hold. Get looks a
 * sprite up in the hash table, makes it when absent, loads it on request and marks it as recently
 * used. Pixel blocks come from CPurgeList::Alloc, which frees the pixels of the longest unused
 * sprites until memory and list length allow the new block. The purge list points to sprites
 * without owning them; the table owns them and deletes them through ReleaseItem. The list and its
 * map of iterators must change together.
 */
#include "media/sprite_cache.h"

#include "media/image_numbers.h"
#include "media/media_host.h"
#include "resources/res_mgr.h"
#include "media/res_item.h"
#include "media/sound_mgr.h"
#include "media/sprite.h"
#include "platform/little_endian.h"

#include <limits>
#include <new>
#include <vector>

void CPurgeList::Touch(CSprite* sprite) {
    // Dropping an old entry first keeps one list node per sprite, which m_where relies on.
    Remove(sprite);
    m_order.push_back(sprite);
    m_where[sprite] = std::prev(m_order.end());
}

void CPurgeList::MoveToTail(CSprite* sprite) {
    auto found = m_where.find(sprite);
    if (found != m_where.end()) {
        // Splicing moves the node itself, so the iterator kept in m_where stays valid.
        m_order.splice(m_order.end(), m_order, found->second);
    }
}

bool CPurgeList::Find(const CSprite* sprite) const {
    return m_where.contains(sprite);
}

void CPurgeList::Remove(CSprite* sprite) {
    auto found = m_where.find(sprite);
    if (found != m_where.end()) {
        m_order.erase(found->second);
        m_where.erase(found);
    }
}

bool CPurgeList::Purge(std::size_t n) {
    // Small requests become one removal and report an empty list, which is what ends the loop in
    // Alloc: with nothing listed it asks for 0 and gets false.
    if (n <= 3) {
        if (m_order.empty()) {
            return false;
        }
        n = 1;
    }
    for (; n > 0 && !m_order.empty(); --n) {
        CSprite* oldest = m_order.front();
        m_order.pop_front();
        // The sprite leaves the list even when it is not purgeable; it then keeps its pixels and
        // is no longer a candidate.
        m_where.erase(oldest);
        if (oldest->IsPurgeable()) {
            oldest->FreePixels();
        }
    }
    return true;
}

std::unique_ptr<std::uint8_t[]> CPurgeList::Alloc(std::size_t bytes) {
    std::unique_ptr<std::uint8_t[]> block;
    for (;;) {
        block = TryAlloc(bytes, true);
        // The probe is taken while the block is held, so success proves the headroom exists beside
        // it. With 500 sprites listed the pass fails even when both succeed; 100 are purged and
        // the next pass sees 400.
        std::unique_ptr<std::uint8_t[]> probe = TryAlloc(kProbeBytes, false);
        const std::size_t listed = m_order.size();
        if (block != nullptr && probe != nullptr && listed < kMaxListed) {
            break;
        }
        // Both are given back before the retry, which would otherwise compete with its own earlier
        // blocks.
        block.reset();
        probe.reset();
        if (!Purge(listed < 200 ? listed / 2 : 100)) {
            break;
        }
    }
    // With nothing left to purge, the block is tried once more without asking for headroom.
    if (block == nullptr) {
        block = TryAlloc(bytes, true);
    }
    return block;
}

std::unique_ptr<std::uint8_t[]> CPurgeList::TryAlloc(std::size_t bytes, bool zeroed) const {
    if (m_fail && m_fail(bytes)) {
        return nullptr;
    }
    // A zero-byte picture still gets a block, so "held" and "present" stay the same thing.
    const std::size_t size = bytes == 0 ? 1 : bytes;
    return std::unique_ptr<std::uint8_t[]>(zeroed ? new (std::nothrow) std::uint8_t[size]()
                                                  : new (std::nothrow) std::uint8_t[size]);
}

namespace {

constexpr std::int32_t kBucketCount = 100;
constexpr std::int32_t kGlobalSpriteId = 1;
constexpr std::size_t kHotspotRecord = 6;

} // namespace

CSpriteCache::CSpriteCache() {
    InitBuckets(kBucketCount);
}

CSpriteCache::~CSpriteCache() {
    // The sprites go while m_purgeList, to which they hold a reference, and this class's
    // ReleaseItem are still there.
    RemoveSprites(std::numeric_limits<std::int32_t>::min(),
                  std::numeric_limits<std::int32_t>::max());
}

CSprite* CSpriteCache::Get(std::int32_t id, bool load) {
    if (CSoundMgr* sound = Host().Sound()) {
        sound->Pump();
    }
    const std::int32_t number = id % kIdSplit;
    if (number == kNoImage) {
        return nullptr;
    }
    // Every module's number 1 shares one table entry: 3001 is looked up as 1.
    if (number == kGlobalSpriteId) {
        id = kGlobalSpriteId;
    }
    CSprite* sprite = Lookup(id);
    if (sprite == nullptr) {
        auto made = std::make_unique<CSprite>(id, m_purgeList);
        sprite = made.get();
        if (!Insert(id, std::move(made))) {
            // Not recorded, so not kept either.
            return nullptr;
        }
    }
    if (load && !sprite->HasPixels() && !sprite->Load()) {
        return nullptr;
    }
    m_purgeList.MoveToTail(sprite);
    return sprite;
}

CSprite* CSpriteCache::Lookup(std::int32_t id) const {
    return static_cast<CSprite*>(FindNode(id));
}

bool CSpriteCache::Insert(std::int32_t id, std::unique_ptr<CSprite> sprite) {
    if (!AddNode(id, sprite.get())) {
        return false;
    }
    (void)sprite.release();
    // Ownership is given up only after the table has the pointer; on failure the unique_ptr
    // deletes the sprite.
    return true;
}

void CSpriteCache::ApplyHotspots(std::int32_t moduleBase) {
    CWholeResItem item(kResTypeHT, moduleBase);
    if (!item.Load()) {
        return;
    }
    const std::vector<std::uint8_t>& bytes = item.Bytes();
    const platform::LittleEndianReader fields(bytes);
    // Each record is three 16-bit values: id, x, y. An incomplete last one is ignored: 14 bytes
    // give records at 0 and 6.
    for (std::size_t at = 0; at + kHotspotRecord <= bytes.size(); at += kHotspotRecord) {
        const std::int16_t id = fields.I16(at);
        const std::int32_t mapped = Host().MapResourceId(id);
        if (CSprite* sprite = Get(mapped, false)) {
            sprite->SetHotPoint(fields.I16(at + 2), fields.I16(at + 4));
        }
    }
}

void CSpriteCache::RemoveSprites(std::int32_t low, std::int32_t high) {
    m_deleteAll = true;
    RemoveRange(low, high);
    m_deleteAll = false;
}

std::int32_t CSpriteCache::ReleaseItem(void* item) {
    auto* sprite = static_cast<CSprite*>(item);
    if (!sprite->IsPurgeable() && !m_deleteAll) {
        return 0;
    }
    delete sprite;
    return 1;
}
