/*
 * Builds red-black trees of int keys through KeyTree and re-derives their rules from the nodes
 * instead of trusting what the tree reports about itself. CheckTree tests the sentinel, then hands
 * the root to CheckSubtree, which recurses over the links, and afterwards compares the tree's own
 * count and end pointers with what the walk finds. Where equal keys land depends on the global
 * random bit register, so the tests about placement set it first to get the same shape on every
 * run. The tests go from small hand-made trees to long random runs, a tree at its size limit and
 * reuse after clearing.
 */
#include "kit/random.h"
#include "kit/ranked_tree.h"
#include "kit/key_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// Checks the red-black rules, the subtree sizes, the parent links, the order and the ends;
// answers the black height.
int CheckSubtree(const KeyTree& tree, const CRankedTreeNode* node, const CRankedTreeNode* parent) {
    const CRankedTreeNode* nil = tree.GetNil();
    // The sentinel stands for each missing child and counts as one black level, so a black node
    // with no children has height 2 and a red one height 1.
    if (node == nil) {
        return 1;
    }
    EXPECT_EQ(node->parent, parent);
    if (node->IsRed()) {
        EXPECT_FALSE(node->left->IsRed());
        EXPECT_FALSE(node->right->IsRed());
    }
    // Equality is accepted on both sides because rotations can carry a node with an equal key to
    // the left or the right. Only direct children are compared here; CheckTree covers the order
    // across levels by testing that Keys() is sorted.
    if (node->left != nil) {
        EXPECT_LE(tree.CompareNodes(node->left, node), 0);
    }
    if (node->right != nil) {
        EXPECT_GE(tree.CompareNodes(node->right, node), 0);
    }
    // The sentinel's size is 0, so the sum needs no case for missing children: a leaf gives 1 + 0
    // + 0.
    EXPECT_EQ(node->Size(), 1 + node->left->Size() + node->right->Size());
    int leftHeight = CheckSubtree(tree, node->left, node);
    int rightHeight = CheckSubtree(tree, node->right, node);
    EXPECT_EQ(leftHeight, rightHeight);
    // The left height can speak for both sides, since a difference has just been reported. Only
    // black nodes add a level.
    return leftHeight + (node->IsRed() ? 0 : 1);
}

void CheckTree(const KeyTree& tree) {
    const CRankedTreeNode* nil = tree.GetNil();
    // These two must hold before the walk, because CheckSubtree asks children for colour and size
    // without first testing for the sentinel.
    ASSERT_FALSE(nil->IsRed());
    ASSERT_EQ(nil->Size(), 0);
    EXPECT_FALSE(tree.GetRoot()->IsRed());
    // The root's parent is expected to be the sentinel, not null.
    CheckSubtree(tree, tree.GetRoot(), nil);
    EXPECT_EQ(tree.GetRoot()->Size(), tree.GetCount());
    std::vector<int> keys = tree.Keys();
    EXPECT_EQ(static_cast<int>(keys.size()), tree.GetCount());
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    if (tree.GetCount() == 0) {
        EXPECT_EQ(tree.GetLeftmost(), nil);
        EXPECT_EQ(tree.GetRightmost(), nil);
    } else {
        const CRankedTreeNode* lo = tree.GetRoot();
        while (lo->left != nil) {
            lo = lo->left;
        }
        const CRankedTreeNode* hi = tree.GetRoot();
        while (hi->right != nil) {
            hi = hi->right;
        }
        EXPECT_EQ(tree.GetLeftmost(), lo);
        EXPECT_EQ(tree.GetRightmost(), hi);
    }
}

TEST(RankedTreeTest, WalksInOrder) {
    KeyTree tree;
    EXPECT_EQ(tree.First(), nullptr);
    for (int k : {5, 3, 8}) {
        tree.Add(k);
    }
    EXPECT_EQ(tree.Keys(), (std::vector<int>{3, 5, 8}));
    CheckTree(tree);
}

// Added in this order, 4 becomes the right child of 3, so the successor lies below the erased node
// and not at its parent.
TEST(RankedTreeTest, ErasingTheLeftmostMakesItsSuccessorLeftmost) {
    KeyTree tree;
    for (int k : {5, 3, 8, 4}) {
        tree.Add(k);
    }
    tree.Erase(tree.First());
    EXPECT_EQ(static_cast<const KeyNode*>(tree.GetLeftmost())->key, 4);
    EXPECT_EQ(tree.Keys(), (std::vector<int>{4, 5, 8}));
    CheckTree(tree);
}

TEST(RankedTreeTest, EqualKeysAreKeptTogetherInAnOrderThatFollowsRandomBit) {
    std::vector<std::vector<int>> orders;
    for (std::uint32_t seed : {1u, 0x2A5u, 0x1F00Fu}) {
        SetRandomBitRegister(seed);
        KeyTree tree;
        int tag = 0;
        for (int k : {2, 7, 7, 1, 7, 7, 9, 7}) {
            // Tags number the insertions from 1, so the five 7s carry 2, 3, 5, 6 and 8; the order
            // in which the walk meets them tells how they were placed.
            tree.Add(k, ++tag);
        }
        EXPECT_EQ(tree.Keys(), (std::vector<int>{1, 2, 7, 7, 7, 7, 7, 9}));
        CheckTree(tree);
        std::vector<int> tags;
        CRankedTree::Iterator it = tree.First();
        while (it != nullptr) {
            // Next answers the node the iterator stands on and moves the iterator forward, which
            // is what ends this loop.
            const auto* node = static_cast<const KeyNode*>(tree.Next(it));
            if (node->key == 7) {
                tags.push_back(node->tag);
            }
        }
        orders.push_back(tags);
    }
    std::sort(orders.begin(), orders.end());
    // After sorting, first and last are equal only if the three orders are the same, so one
    // differing seed is enough to pass.
    EXPECT_NE(orders.front(), orders.back());
}

TEST(RankedTreeTest, RandomInsertsAndErasesKeepEveryRule) {
    // Both sources are fixed so that a failure repeats: this generator picks the operations and
    // keys, the register decides between equal keys.
    std::mt19937 random(20261217);
    SetRandomBitRegister(0x3ACE);
    KeyTree tree;
    std::vector<KeyNode*> nodes;
    for (int step = 0; step < 3000; ++step) {
        // About one step in three erases, so the tree still grows, to roughly 1000 nodes after
        // 3000 steps.
        bool erase = !nodes.empty() && random() % 3 == 0;
        if (erase) {
            std::size_t i = random() % nodes.size();
            tree.Erase(nodes[i]);
            nodes.erase(nodes.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            nodes.push_back(tree.Add(static_cast<int>(random() % 40))); // many equal keys
        }
        // A check walks the whole tree, so it runs on every fiftieth step, and the first failure
        // ends the test before later checks repeat it.
        if (step % 50 == 0) {
            CheckTree(tree);
            if (HasFailure()) {
                return;
            }
        }
    }
    CheckTree(tree);
    while (!nodes.empty()) {
        tree.Erase(nodes.back());
        nodes.pop_back();
    }
    CheckTree(tree);
}

// Subtree sizes have 15 bits: a full tree refuses another node instead of wrapping its sizes.
TEST(RankedTreeTest, AFullTreeRefusesANode) {
    KeyTree tree;
    for (int k = 0; k < CRankedTree::kMaxCount; ++k) {
        ASSERT_NE(tree.Add(k), nullptr);
    }
    // A refused node stays with the caller, so it is made by hand here and deleted below.
    auto* extra = new KeyNode(7, 0);
    tree.InitNode(extra);
    EXPECT_EQ(tree.Insert(extra), nullptr);
    delete extra;
    EXPECT_EQ(tree.GetCount(), CRankedTree::kMaxCount);
    EXPECT_EQ(tree.GetRoot()->Size(), CRankedTree::kMaxCount);
    CheckTree(tree);
}

TEST(RankedTreeTest, ClearEmptiesAndTheTreeIsUsableAgain) {
    KeyTree tree;
    for (int k = 0; k < 100; ++k) {
        tree.Add(k % 7);
    }
    tree.Clear();
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_EQ(tree.First(), nullptr);
    CheckTree(tree);
    int key = 4;
    // Goes through MakeNode and Insert separately, where the other tests mostly use Add for both.
    tree.Insert(tree.MakeNode(&key));
    EXPECT_EQ(tree.Keys(), (std::vector<int>{4}));
}

} // namespace
