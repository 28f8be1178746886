/*
 * Keeps sprites in reading order and copies that list into the engine's scanning targets.
 * AddSprite finds a sprite's place with ReadsBefore, from its click point or else from its picture
 * as it stands; the place is not worked out again when the sprite moves. Adding, removing or
 * switching a group ends in Rebuild, which clears the targets and adds them again in list order.
 * Suspend blocks that refill until Resume, so changes made in between are kept and take effect
 * then.
 */
#include "kit/hotspot_order.h"

#include "engine/game_calls.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr float kSameRow = 0.7f;

// The overlap's share of a height, in single precision; the overlap itself for a height of 0.
float Share(std::int32_t overlap, std::int32_t height) {
    return height == 0 ? static_cast<float>(overlap)
                       : static_cast<float>(overlap) / static_cast<float>(height);
}

bool RectBeforeRect(const Rect16& a, const Rect16& b) {
    if (a.bottom < b.top) {
        return true;
    }
    if (a.top > b.bottom) {
        return false;
    }
    // With a from 10 to 30 and b from 14 to 34, the overlap is 16 of 20, a share of 0.8, so they
    // are on one row and the left edges decide. A short sprite wholly beside a tall one also
    // counts, since its own share is 1. Rectangles that just touch have overlap 0 and go by their
    // tops.
    const std::int32_t overlap = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    const bool sameRow = overlap != 0 && (Share(overlap, a.bottom - a.top) > kSameRow ||
                                          Share(overlap, b.bottom - b.top) > kSameRow);
    return sameRow ? a.left < b.left : a.top < b.top;
}

bool PointBeforeRect(Point16 p, const Rect16& b) {
    // For a point level with the top or bottom edge, this and RectBeforePoint both answer false;
    // AddSprite then searches on past that entry.
    return p.y < b.top || (b.top < p.y && p.y < b.bottom && p.x < b.left);
}

bool RectBeforePoint(const Rect16& a, Point16 q) {
    return a.bottom < q.y || (a.top < q.y && q.y < a.bottom && a.left < q.x);
}

Rect16 AnimRect(CZebAnim* anim) {
    const std::int16_t x = AnimGetX(anim);
    const std::int16_t y = AnimGetY(anim);
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(AnimGetImage(anim), &width, &height);
    return Rect16(x, y, static_cast<std::int16_t>(x + width), static_cast<std::int16_t>(y + height));
}

bool ValidGroup(std::int32_t group) {
    return group >= 0 && group < kOrderGroups;
}

} // namespace

bool ReadsBefore(const HotSpotOrderEntry& a, const HotSpotOrderEntry& b) {
    const Point16 p = a.clickPoint;
    const Point16 q = b.clickPoint;
    if (a.HasClickPoint() && b.HasClickPoint()) {
        return p.y < q.y || (p.y == q.y && p.x < q.x);
    }
    if (a.HasClickPoint()) {
        return PointBeforeRect(p, b.bounds);
    }
    if (b.HasClickPoint()) {
        return RectBeforePoint(a.bounds, q);
    }
    return RectBeforeRect(a.bounds, b.bounds);
}

void CHotSpotOrder::AddSprite(CZebAnim* anim, std::int32_t group, Point16 clickPoint) {
    if (!ValidGroup(group)) {
        return;
    }
    HotSpotOrderEntry entry;
    entry.group = group;
    entry.anim = anim;
    entry.clickPoint = clickPoint;
    entry.bounds = AnimRect(anim);
    // A linear search rather than a sort, because being on one row does not carry over. With tops
    // 0, 2, 4, heights of 10 and lefts 30, 20, 10, the third reads before the second and the
    // second before the first, yet the first reads before the third.
    const auto place = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const HotSpotOrderEntry& b) { return ReadsBefore(entry, b); });
    m_entries.insert(place, entry);
    Rebuild();
}

void CHotSpotOrder::RemoveSprite(CZebAnim* anim, std::int32_t group, Point16 clickPoint) {
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&](const HotSpotOrderEntry& e) {
            return e.anim == anim && e.group == group && e.clickPoint == clickPoint;
        });
    if (found == m_entries.end()) {
        // A caller's mistake, not the child's: noted for the developer, not shown.
        std::fputs("CHotSpotOrder: no such sprite to remove\n", stderr);
        return;
    }
    m_entries.erase(found);
    Rebuild();
}

void CHotSpotOrder::SetGroupEnabled(std::int32_t group, std::int16_t enabled) {
    if (!ValidGroup(group)) {
        return;
    }
    m_groupEnabled[static_cast<std::size_t>(group)] = enabled;
    Rebuild();
}

void CHotSpotOrder::Rebuild() {
    if (m_suspended) {
        return;
    }
    ScanClearTargets();
    for (HotSpotOrderEntry& entry : m_entries) {
        std::int16_t dx = 0;
        std::int16_t dy = 0;
        if (entry.HasClickPoint()) {
            // The highlight sits on the click point instead of the picture's centre.
            const Rect16 now = AnimRect(entry.anim);
            // With left 100, right 140 and a click point at x 130, dx is 130 - 20 - 100 = 10,
            // which moves the centre from 120 to 130.
            dx = static_cast<std::int16_t>(entry.clickPoint.x - (now.right - now.left) / 2 -
                                           now.left);
            dy = static_cast<std::int16_t>(entry.clickPoint.y - (now.bottom - now.top) / 2 -
                                           now.top);
        }
        entry.scanSlot = ScanAddAnim(-1, entry.anim, dx, dy, 0,
                                     m_groupEnabled[static_cast<std::size_t>(entry.group)]);
    }
}

void CHotSpotOrder::Suspend() {
    if (IsScanning() == 0) {
        return;
    }
    ScanClearTargets();
    ScanAddPoint(-1, kNoClickPoint.x, kNoClickPoint.y, 0, 1);
    m_suspended = true;
}

void CHotSpotOrder::Resume() {
    if (m_suspended) {
        // Cleared first, because Rebuild returns at once while it is set.
        m_suspended = false;
        Rebuild();
    } else if (IsScanning() != 0) {
        ScanResume();
    }
}
