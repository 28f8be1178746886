// Rectangles on the stage and the dirty-rectangle list the compositor redraws from.
#pragma once

#include "platform/window.h"

#include <cstdint>
#include <list>
#include <memory>

// Stage rectangles and points are the platform's: right and bottom are exclusive, and a
// rectangle is empty when right <= left or bottom <= top.
using RECT = platform::Rect;
using POINT = platform::Point;

using platform::IntersectRect; // the overlap; {0,0,0,0} when there is none
using platform::UnionRect;     // the smallest rectangle holding both; an empty one adds nothing
inline bool IsRectEmpty(const RECT& r) {
    return r.isEmpty();
}
inline bool PtInRect(const RECT& r, POINT p) {
    return r.contains(p);
}

// The dirty list: rectangles still to be redrawn. Invariants kept by Add: no listed rectangle is
// empty, each lies inside the stage bounds, and no two overlap (touching ones may both be listed).
// The newest rectangle is at the head.
class CRectList {
public:
    // The stage bounds every added rectangle is cut to; 640 x 480 until SetStageSize.
    explicit CRectList(std::int32_t stageWidth = 640, std::int32_t stageHeight = 480);

    void SetStageSize(std::int32_t width, std::int32_t height);
    RECT Stage() const { return m_stage; }

    // Adds a copy cut to the stage, absorbing every listed rectangle it overlaps (the union
    // replaces them). An empty rectangle, or one wholly off the stage, adds nothing.
    void Add(const RECT& rect);
    void RemoveAll() { m_rects.clear(); }
    // Cuts every rectangle to clip and drops those that become empty.
    void ClipTo(const RECT& clip);
    // Whether any listed rectangle overlaps r.
    bool Intersects(const RECT& r) const;
    // The smallest rectangle holding every part of the listed rectangles that lies inside
    // within; empty when none does.
    RECT UnionWithin(const RECT& within) const;
    // Replaces every rectangle by their union (cut to the stage) and returns the uncut union.
    RECT MergeAll();

    bool IsEmpty() const { return m_rects.empty(); }
    std::size_t GetCount() const { return m_rects.size(); }
    // Rectangles newest first.
    const std::list<RECT>& Rects() const { return m_rects; }

private:
    RECT m_stage;
    std::list<RECT> m_rects;
};
