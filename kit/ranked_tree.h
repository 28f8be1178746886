// CRankedTree: an ordered red-black tree whose nodes also count the nodes below them. Equal keys
// are all kept, next to each other in an order that RandomBit chooses.
//
// Subclasses define the order (CompareNodes) and how a node is made for one of their items
// (MakeNode); their nodes derive from CRankedTreeNode and append their payload. The tree owns its
// nodes and deletes them through their virtual destructor.
#pragma once

#include <cstdint>

class CRankedTreeNode {
public:
    CRankedTreeNode() = default;
    CRankedTreeNode(const CRankedTreeNode&) = delete;
    CRankedTreeNode& operator=(const CRankedTreeNode&) = delete;
    virtual ~CRankedTreeNode() = default;

    CRankedTreeNode* parent{nullptr};
    CRankedTreeNode* left{nullptr};
    CRankedTreeNode* right{nullptr};
    // Bit 0: colour (1 red, 0 black); bits 1 to 15: nodes in the subtree rooted here.
    std::uint16_t word{0};

    bool IsRed() const { return (word & 1u) != 0; }
    void SetRed(bool red) { word = static_cast<std::uint16_t>((word & ~1u) | (red ? 1u : 0u)); }
    std::uint16_t Size() const { return static_cast<std::uint16_t>(word >> 1); }
    void SetSize(std::uint32_t size) {
        word = static_cast<std::uint16_t>(((size & 0x7FFFu) << 1) | (word & 1u));
    }
};

class CRankedTree {
public:
    // An iterator is the node it refers to; Next moves it on.
    using Iterator = CRankedTreeNode*;

    // The subtree sizes have 15 bits, so a tree holds at most this many nodes.
    static constexpr std::int32_t kMaxCount = 0x7FFF;

    CRankedTree();
    CRankedTree(const CRankedTree&) = delete;
    CRankedTree& operator=(const CRankedTree&) = delete;
    // Deletes every node, then the sentinel.
    virtual ~CRankedTree();

    // Negative, 0 or positive as `a` orders before, equal to or after `b`.
    virtual int CompareNodes(const CRankedTreeNode* a, const CRankedTreeNode* b) const = 0;
    // A new node (prepared by InitNode) for one item of the subclass.
    virtual CRankedTreeNode* MakeNode(const void* item) = 0;

    // Links to the sentinel, black, subtree size 1: every node is prepared so before Insert.
    void InitNode(CRankedTreeNode* node) const;

    // Places the node and answers it; the tree owns it from then on. A full tree (kMaxCount
    // nodes) refuses it: the answer is null and the caller keeps the node.
    CRankedTreeNode* Insert(CRankedTreeNode* node);

    // Unlinks and deletes the node `it` refers to; the iterator is not advanced.
    void Erase(Iterator it);

    // The leftmost node, null for an empty tree.
    CRankedTreeNode* First() const;
    // Answers the node `it` refers to and moves `it` to its in-order successor (null after the
    // last node).
    CRankedTreeNode* Next(Iterator& it) const;

    // Deletes every node.
    void Clear();

    std::int32_t GetCount() const { return m_count; }
    // The structure, for checking it: empty links lead to the sentinel.
    const CRankedTreeNode* GetRoot() const { return m_root; }
    const CRankedTreeNode* GetNil() const { return m_nil; }
    const CRankedTreeNode* GetLeftmost() const { return m_leftmost; }
    const CRankedTreeNode* GetRightmost() const { return m_rightmost; }

private:
    // A child link; the balancing steps are written once for both sides.
    using Link = CRankedTreeNode* CRankedTreeNode::*;

    void Rotate(CRankedTreeNode* x, Link toward);
    void InsertFixup(CRankedTreeNode* z);
    void EraseFixup(CRankedTreeNode* x);
    void Transplant(CRankedTreeNode* u, CRankedTreeNode* v);
    // The last node reached from x by following `toward`.
    CRankedTreeNode* Extreme(CRankedTreeNode* x, Link toward) const;
    // x's in-order successor (forward = right) or predecessor (left); null when none.
    CRankedTreeNode* Neighbour(CRankedTreeNode* x, Link forward) const;
    void DeleteSubtree(CRankedTreeNode* x);

    std::int32_t m_count{0};
    CRankedTreeNode* m_root;
    CRankedTreeNode* m_leftmost;
    CRankedTreeNode* m_rightmost;
    CRankedTreeNode* m_nil;
};
