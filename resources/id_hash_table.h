#pragma once

#include <cstdint>
#include <memory>

// A chained hash table keyed by 32-bit id, the base of the sprite cache. The derived class
// stores its items through AddNode and FindNode and decides in ReleaseItem whether an item
// may be dropped; RemoveRange sweeps a range of ids (a module's items) in one pass.
//
// Items are not owned by the table: ReleaseItem releases them. A derived class must empty the
// table in its own destructor (RemoveRange over every id), because its ReleaseItem can no
// longer be reached from this destructor; nodes still here then are freed without their items.
class CIdHashTable {
public:
    CIdHashTable() = default;
    CIdHashTable(const CIdHashTable&) = delete;
    CIdHashTable& operator=(const CIdHashTable&) = delete;
    virtual ~CIdHashTable();

    // Releases an item that RemoveRange offers; answers non-zero when its node may be dropped
    // (0 keeps it in the table).
    virtual std::int32_t ReleaseItem(void* item) = 0;

    // Sets the bucket count (1 or more) and makes every bucket empty, freeing any nodes held
    // before without releasing their items. Answers 1, or 0 when the count is below 1 or the
    // buckets cannot be allocated (the table then has no buckets).
    std::int32_t InitBuckets(std::int32_t count);

    // Offers every item whose id lies in low..high (both included) to ReleaseItem, bucket by
    // bucket in chain order, and drops the nodes it lets go. Does nothing before InitBuckets.
    void RemoveRange(std::int32_t low, std::int32_t high);

protected:
    // Adds an item at the head of its id's bucket. Answers false before InitBuckets.
    bool AddNode(std::int32_t id, void* item);
    // The first item with this id along its bucket's chain, or null.
    void* FindNode(std::int32_t id) const;

    std::int32_t BucketCount() const { return m_bucketCount; }

private:
    struct Node {
        std::int32_t id;
        void* item;
        Node* next;
        Node* previous;
    };

    // The bucket of an id: its remainder by the bucket count, taken as non-negative so that
    // negative ids (sounds played backwards) land in a bucket too.
    std::int32_t BucketOf(std::int32_t id) const;
    void FreeAllNodes();

    std::unique_ptr<Node*[]> m_buckets;
    std::int32_t m_bucketCount{0};
};
