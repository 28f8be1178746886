// A CRankedTree of integer keys for the tree's tests and timing runs. The tag tells equal keys
// apart.
#pragma once

#include "kit/ranked_tree.h"

#include <vector>

// Stores integers in a ranked tree that compares keys alone; Add inserts a node with a chosen tag,
// and Keys walks the tree into a vector.
struct KeyNode : CRankedTreeNode {
    KeyNode(int k, int t) : key(k), tag(t) {}
    int key;
    int tag;
};

class KeyTree : public CRankedTree {
public:
    int CompareNodes(const CRankedTreeNode* a, const CRankedTreeNode* b) const override {
        int ka = static_cast<const KeyNode*>(a)->key;
        int kb = static_cast<const KeyNode*>(b)->key;
        // Keys 3 and 5 give 0 - 1 = -1; unlike ka - kb, this cannot overflow.
        return (ka > kb) - (ka < kb);
    }
    CRankedTreeNode* MakeNode(const void* item) override {
        // The item must point to an int.
        auto* node = new KeyNode(*static_cast<const int*>(item), 0);
        InitNode(node);
        return node;
    }

    KeyNode* Add(int key, int tag = 0) {
        auto* node = new KeyNode(key, tag);
        InitNode(node);
        return static_cast<KeyNode*>(Insert(node));
    }

    std::vector<int> Keys() const {
        std::vector<int> keys;
        Iterator it = First();
        while (it != nullptr) {
            // Next returns the current node and moves the iterator on, so null is tested first.
            keys.push_back(static_cast<KeyNode*>(Next(it))->key);
        }
        return keys;
    }
};
