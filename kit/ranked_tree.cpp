/*
 * Keeps nodes in CompareNodes order in a red-black tree where each node also carries the size of
 * its subtree. The single m_nil node stands for every absent child and for the root's parent; it
 * must stay black with size 0, because colours and sizes are read from it untested. Insert and
 * Erase adjust sizes along the path to the root, then a fixup restores the colours through Rotate,
 * which keeps sizes right. Linked nodes belong to the tree, and Erase and Clear delete them.
 */
#include "kit/ranked_tree.h"

#include "kit/random.h"

CRankedTree::CRankedTree() : m_nil(new CRankedTreeNode) {
    m_nil->parent = m_nil;
    m_nil->left = m_nil;
    m_nil->right = m_nil;
    m_root = m_nil;
    m_leftmost = m_nil;
    m_rightmost = m_nil;
}

CRankedTree::~CRankedTree() {
    Clear();
    delete m_nil;
}

// Insert sets only the parent and the colour, so a node needs the children and size given here
// before it goes in.
void CRankedTree::InitNode(CRankedTreeNode* node) const {
    node->parent = m_nil;
    node->left = m_nil;
    node->right = m_nil;
    node->word = 0;
    node->SetSize(1);
}

CRankedTreeNode* CRankedTree::Insert(CRankedTreeNode* node) {
    // Checked before the descent, which raises sizes as it goes. A refused node is neither linked
    // nor deleted.
    if (m_count >= kMaxCount) {
        return nullptr;
    }
    CRankedTreeNode* parent = m_nil;
    CRankedTreeNode* r = m_root;
    while (r != m_nil) {
        parent = r;
        r->SetSize(r->Size() + 1u);
        int c = CompareNodes(node, r);
        // The random bit is drawn only on a tie, so equal keys end up in no fixed order.
        bool goLeft = c < 0 || (c == 0 && RandomBit() == 1);
        r = goLeft ? r->left : r->right;
    }
    node->parent = parent;
    // On a tie a free left slot is used whichever way the last bit pointed. If the left is taken,
    // the descent ended on the right, so that slot is free.
    if (parent == m_nil) {
        m_root = node;
        m_leftmost = node;
        m_rightmost = node;
    } else if (CompareNodes(node, parent) <= 0 && parent->left == m_nil) {
        parent->left = node;
        if (parent == m_leftmost) {
            m_leftmost = node;
        }
    } else {
        parent->right = node;
        if (parent == m_rightmost) {
            m_rightmost = node;
        }
    }
    // A red node leaves the count of black nodes on each path unchanged; only a red parent can now
    // break the rules.
    node->SetRed(true);
    InsertFixup(node);
    ++m_count;
    return node;
}

// Removes a red node under a red parent, moving the clash upwards until it is gone. A red parent
// is never the root, which is kept black, so the grandparent is a real node.
void CRankedTree::InsertFixup(CRankedTreeNode* z) {
    while (z->parent->IsRed()) {
        CRankedTreeNode* grand = z->parent->parent;
        // `side` is the parent's side under the grandparent, `other` the uncle's.
        bool parentOnLeft = z->parent == grand->left;
        Link side = parentOnLeft ? &CRankedTreeNode::left : &CRankedTreeNode::right;
        Link other = parentOnLeft ? &CRankedTreeNode::right : &CRankedTreeNode::left;
        CRankedTreeNode* uncle = grand->*other;
        // With a red uncle, recolouring is enough here, but the grandparent turns red and may
        // clash with its own parent.
        if (uncle->IsRed()) {
            z->parent->SetRed(false);
            uncle->SetRed(false);
            grand->SetRed(true);
            z = grand;
        } else {
            // An inner grandchild is first turned into an outer one, so that the single rotation
            // below can finish the job.
            if (z == z->parent->*other) {
                z = z->parent;
                Rotate(z, side);
            }
            z->parent->SetRed(false);
            z->parent->parent->SetRed(true);
            Rotate(z->parent->parent, other);
        }
    }
    m_root->SetRed(false);
}

// The child of x on the side opposite `toward` moves up into x's place and x goes down on the
// `toward` side. The node that moves up takes x's size; x gets 1 + its new children's sizes.
void CRankedTree::Rotate(CRankedTreeNode* x, Link toward) {
    Link away = toward == &CRankedTreeNode::left ? &CRankedTreeNode::right : &CRankedTreeNode::left;
    CRankedTreeNode* y = x->*away;
    x->*away = y->*toward;
    // m_nil's parent must not change here: during EraseFixup x may be m_nil and is found again
    // through that link.
    if (y->*toward != m_nil) {
        (y->*toward)->parent = x;
    }
    y->parent = x->parent;
    if (x->parent == m_nil) {
        m_root = y;
    } else if (x == x->parent->left) {
        x->parent->left = y;
    } else {
        x->parent->right = y;
    }
    y->*toward = x;
    x->parent = y;
    // The order matters: y needs x's old size, which covers the whole rotated subtree, before x is
    // recounted.
    y->SetSize(x->Size());
    x->SetSize(1u + x->left->Size() + x->right->Size());
}

void CRankedTree::Transplant(CRankedTreeNode* u, CRankedTreeNode* v) {
    if (u->parent == m_nil) {
        m_root = v;
    } else if (u == u->parent->left) {
        u->parent->left = v;
    } else {
        u->parent->right = v;
    }
    // Set even when v is m_nil, because EraseFixup climbs from there. The children of u and v are
    // left for the caller to join.
    v->parent = u->parent;
}

void CRankedTree::Erase(Iterator z) {
    if (z == nullptr || z == m_nil) {
        return;
    }
    // The ends are moved while z is still linked, as Neighbour walks its links.
    if (z == m_leftmost) {
        CRankedTreeNode* next = Neighbour(z, &CRankedTreeNode::right);
        m_leftmost = next != nullptr ? next : m_nil;
    }
    if (z == m_rightmost) {
        CRankedTreeNode* previous = Neighbour(z, &CRankedTreeNode::left);
        m_rightmost = previous != nullptr ? previous : m_nil;
    }

    // y is the node whose place empties: z itself, or z's successor when z has two children.
    CRankedTreeNode* y = (z->left == m_nil || z->right == m_nil) ? z : Extreme(z->right, &CRankedTreeNode::left);
    // Every node above the emptied place loses one. When y is the successor this includes z, whose
    // size y takes over below.
    for (CRankedTreeNode* a = y->parent; a != m_nil; a = a->parent) {
        a->SetSize(a->Size() - 1u);
    }

    // Read now, since y may be given z's colour further down.
    bool removedBlack = !y->IsRed();
    CRankedTreeNode* x;
    if (z->left == m_nil) {
        x = z->right;
        Transplant(z, z->right);
    } else if (z->right == m_nil) {
        x = z->left;
        Transplant(z, z->left);
    } else {
        // The successor node itself moves into z's place instead of its contents being copied, so
        // pointers to it remain valid.
        x = y->right;
        if (y->parent == z) {
            // Already so for a real node, but needed when x is m_nil, whose parent could be
            // anything.
            x->parent = y;
        } else {
            Transplant(y, y->right);
            y->right = z->right;
            y->right->parent = y;
        }
        Transplant(z, y);
        y->left = z->left;
        y->left->parent = y;
        y->word = z->word; // z's colour and its (already lowered) size
    }
    // Taking out a red node changes no path's count of black nodes, so only a black one needs
    // repair.
    if (removedBlack) {
        EraseFixup(x);
    }
    m_nil->parent = m_nil;
    delete z;
    --m_count;
}

// Paths through x are one black node short. Each round either mends this with rotations or moves
// the shortage up to the parent.
void CRankedTree::EraseFixup(CRankedTreeNode* x) {
    while (x != m_root && !x->IsRed()) {
        // `side` is x's side under its parent, `other` its sibling's.
        bool onLeft = x == x->parent->left;
        Link side = onLeft ? &CRankedTreeNode::left : &CRankedTreeNode::right;
        Link other = onLeft ? &CRankedTreeNode::right : &CRankedTreeNode::left;
        CRankedTreeNode* w = x->parent->*other;
        // A red sibling is rotated above the parent, which gives x a black sibling for the cases
        // below.
        if (w->IsRed()) {
            w->SetRed(false);
            x->parent->SetRed(true);
            Rotate(x->parent, side);
            w = x->parent->*other;
        }
        // Reddening the sibling makes its side equally short, so the shortage now belongs to the
        // parent.
        if (!(w->*side)->IsRed() && !(w->*other)->IsRed()) {
            w->SetRed(true);
            x = x->parent;
        } else {
            // Only the child nearer x is red; this rotation puts a red one on the far side, as the
            // last step needs.
            if (!(w->*other)->IsRed()) {
                (w->*side)->SetRed(false);
                w->SetRed(true);
                Rotate(w, other);
                w = x->parent->*other;
            }
            w->SetRed(x->parent->IsRed());
            x->parent->SetRed(false);
            (w->*other)->SetRed(false);
            Rotate(x->parent, side);
            // The shortage is mended, and setting x to the root ends the loop.
            x = m_root;
        }
    }
    // A red x reached by the loop makes up the missing black node by turning black.
    x->SetRed(false);
}

CRankedTreeNode* CRankedTree::Extreme(CRankedTreeNode* x, Link toward) const {
    while (x->*toward != m_nil) {
        x = x->*toward;
    }
    return x;
}

CRankedTreeNode* CRankedTree::Neighbour(CRankedTreeNode* x, Link forward) const {
    Link backward =
        forward == &CRankedTreeNode::left ? &CRankedTreeNode::right : &CRankedTreeNode::left;
    // The nearest node is the far end of the forward subtree; without one, it is the first
    // ancestor reached from its backward side. Past the last node the answer is null, not m_nil.
    if (x->*forward != m_nil) {
        return Extreme(x->*forward, backward);
    }
    CRankedTreeNode* p = x->parent;
    while (p != m_nil && x == p->*forward) {
        x = p;
        p = p->parent;
    }
    return p == m_nil ? nullptr : p;
}

CRankedTreeNode* CRankedTree::First() const {
    return m_count == 0 ? nullptr : m_leftmost;
}

CRankedTreeNode* CRankedTree::Next(Iterator& it) const {
    CRankedTreeNode* node = it;
    if (node != nullptr) {
        // Steps on before handing the node back, so the caller may erase the returned node and
        // carry on with the iterator.
        it = Neighbour(node, &CRankedTreeNode::right);
    }
    return node;
}

// Goes down to a leaf, unhooks and deletes it, then resumes at its parent, which in time becomes a
// leaf too. The climb ends only at m_nil, so x has to be the root. Sizes and colours are not kept
// up on the way.
void CRankedTree::DeleteSubtree(CRankedTreeNode* x) {
    // Post-order without recursion: the tree may be deep enough to matter on a small stack.
    while (x != m_nil) {
        if (x->left != m_nil) {
            x = x->left;
        } else if (x->right != m_nil) {
            x = x->right;
        } else {
            CRankedTreeNode* parent = x->parent;
            if (parent != m_nil) {
                (parent->left == x ? parent->left : parent->right) = m_nil;
            }
            delete x;
            x = parent;
        }
    }
}

void CRankedTree::Clear() {
    // m_nil outlives this, so the emptied tree can be filled again.
    DeleteSubtree(m_root);
    m_count = 0;
    m_root = m_nil;
    m_leftmost = m_nil;
    m_rightmost = m_nil;
}
