// CRingList: a circular doubly linked list of pointer-sized values. The last node's next is the
// head and the head's previous is the last node; a single node links to itself both ways.
#pragma once

#include <cstdint>

template <typename T>
class CRingList {
public:
    struct Node {
        Node* next;
        Node* previous;
        T value;
    };

    CRingList() = default;
    CRingList(const CRingList&) = delete;
    CRingList& operator=(const CRingList&) = delete;
    ~CRingList() { RemoveAll(); }

    // Creates a node holding `value`, linked in after `after`; with null (only for the first
    // node of an empty list) the node links to itself and becomes the head. A failed allocation
    // throws std::bad_alloc with the list unchanged.
    Node* InsertAfter(Node* after, const T& value) {
        Node* node = new Node{nullptr, nullptr, value};
        if (after == nullptr) {
            node->next = node;
            node->previous = node;
            m_head = node;
        } else {
            node->next = after->next;
            node->previous = after;
            after->next->previous = node;
            after->next = node;
        }
        ++m_count;
        return node;
    }

    // Deletes every node; the list is then empty, so a later RemoveAll or the destructor has
    // nothing left to delete.
    void RemoveAll() {
        Node* node = m_head;
        for (std::int32_t i = 0; i < m_count; ++i) {
            Node* next = node->next;
            delete node;
            node = next;
        }
        m_head = nullptr;
        m_count = 0;
    }

    std::int32_t GetCount() const { return m_count; }
    Node* GetHead() const { return m_head; }

private:
    std::int32_t m_count{0};
    Node* m_head{nullptr};
};

// Walks to - from steps from `node`: along next when positive, along previous when negative.
template <typename Node>
Node* RingListStep(Node* node, std::int32_t from, std::int32_t to) {
    for (std::int32_t steps = to - from; steps > 0; --steps) {
        node = node->next;
    }
    for (std::int32_t steps = to - from; steps < 0; ++steps) {
        node = node->previous;
    }
    return node;
}
