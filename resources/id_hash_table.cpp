/*
 * Spreads ids over an array of doubly linked chains, one chain per bucket. Nodes enter at the head
 * and searches start there, while removal unlinks a node through its neighbours. A bucket count of
 * 0 stands for having no array, and adding, finding and sweeping all do nothing in that state.
 */
#include "resources/id_hash_table.h"

#include <new>

CIdHashTable::~CIdHashTable() {
    FreeAllNodes();
}

std::int32_t CIdHashTable::InitBuckets(std::int32_t count) {
    // The nodes must go while the old array and count still stand, because the walk over the
    // chains needs both.
    FreeAllNodes();
    m_buckets.reset();
    m_bucketCount = 0;
    if (count < 1) {
        return 0;
    }
    m_buckets.reset(new (std::nothrow) Node*[static_cast<std::size_t>(count)]());
    if (!m_buckets) {
        return 0;
    }
    m_bucketCount = count;
    return 1;
}

void CIdHashTable::RemoveRange(std::int32_t low, std::int32_t high) {
    for (std::int32_t bucket = 0; bucket < m_bucketCount; ++bucket) {
        Node* node = m_buckets[bucket];
        while (node != nullptr) {
            // Read before ReleaseItem and the delete. An override must not remove nodes itself, or
            // this saved pointer could dangle.
            Node* const following = node->next;
            if (node->id >= low && node->id <= high && ReleaseItem(node->item) != 0) {
                if (node->previous == nullptr) {
                    m_buckets[bucket] = following;
                } else {
                    node->previous->next = following;
                }
                if (following != nullptr) {
                    following->previous = node->previous;
                }
                delete node;
            }
            node = following;
        }
    }
}

bool CIdHashTable::AddNode(std::int32_t id, void* item) {
    if (m_bucketCount == 0) {
        return false;
    }
    Node*& head = m_buckets[BucketOf(id)];
    // Duplicates are not looked for: a second node with the same id hides the older one from
    // FindNode until it is dropped.
    Node* const node = new Node{id, item, head, nullptr};
    if (head != nullptr) {
        head->previous = node;
    }
    head = node;
    return true;
}

void* CIdHashTable::FindNode(std::int32_t id) const {
    if (m_bucketCount == 0) {
        return nullptr;
    }
    for (const Node* node = m_buckets[BucketOf(id)]; node != nullptr; node = node->next) {
        if (node->id == id) {
            return node->item;
        }
    }
    return nullptr;
}

std::int32_t CIdHashTable::BucketOf(std::int32_t id) const {
    // The remainder takes the sign of the id: with 7 buckets, -3 gives -3 and is moved to bucket
    // 4.
    const std::int32_t remainder = id % m_bucketCount;
    return remainder < 0 ? remainder + m_bucketCount : remainder;
}

void CIdHashTable::FreeAllNodes() {
    for (std::int32_t bucket = 0; bucket < m_bucketCount; ++bucket) {
        Node* node = m_buckets[bucket];
        while (node != nullptr) {
            Node* const following = node->next;
            delete node;
            node = following;
        }
        m_buckets[bucket] = nullptr;
    }
}
