/*
 * Collects stage areas as rectangles that never overlap one another. Add clips each newcomer to
 * the stage and merges it with those it meets; ClipTo only shrinks rectangles, which keeps them
 * apart, and MergeAll puts its single result back through Add.
 */
#include "media/rect_list.h"

#include <algorithm>

CRectList::CRectList(std::int32_t stageWidth, std::int32_t stageHeight)
    : m_stage{0, 0, stageWidth, stageHeight} {}

// Rectangles already listed are not clipped again to the new size.
void CRectList::SetStageSize(std::int32_t width, std::int32_t height) {
    m_stage = RECT{0, 0, width, height};
}

void CRectList::Add(const RECT& rect) {
    if (IsRectEmpty(rect)) {
        return;
    }
    RECT copy = IntersectRect(rect, m_stage);
    if (IsRectEmpty(copy)) {
        return;
    }
    // Absorb overlapping rectangles until a whole scan finds none: the grown union may now
    // overlap rectangles the earlier scan passed.
    bool merged = true;
    // With 0..10 and 20..30 listed, adding 5..25 at the same height absorbs the first to give
    // 0..25, then on the rescan the second to give 0..30.
    while (merged) {
        merged = false;
        for (auto it = m_rects.begin(); it != m_rects.end(); ++it) {
            if (!IsRectEmpty(IntersectRect(*it, copy))) {
                copy = UnionRect(copy, *it);
                m_rects.erase(it);
                merged = true;
                break;
            }
        }
    }
    m_rects.push_front(copy);
}

void CRectList::ClipTo(const RECT& clip) {
    for (RECT& r : m_rects) {
        r = IntersectRect(r, clip);
    }
    m_rects.remove_if([](const RECT& r) { return IsRectEmpty(r); });
}

bool CRectList::Intersects(const RECT& r) const {
    return std::any_of(m_rects.begin(), m_rects.end(),
                       [&](const RECT& d) { return !IsRectEmpty(IntersectRect(d, r)); });
}

RECT CRectList::UnionWithin(const RECT& within) const {
    // Starts empty and relies on UnionRect ignoring empty rectangles; otherwise the corner (0, 0)
    // would be drawn in.
    RECT result{};
    for (const RECT& r : m_rects) {
        result = UnionRect(result, IntersectRect(r, within));
    }
    return result;
}

RECT CRectList::MergeAll() {
    RECT all{};
    for (const RECT& r : m_rects) {
        all = UnionRect(all, r);
    }
    m_rects.clear();
    Add(all);
    return all;
}
