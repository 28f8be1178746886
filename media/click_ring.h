// Where a click near a picture lands on it: the tolerance search of animations and static
// pictures alike.
#pragma once

#include "media/rect_list.h"

#include <cstdint>
#include <optional>

// How far from the click point the search looks, in pixels.
inline constexpr std::int32_t kClickRing = 8;

// Visits square rings around p at radius 1 to kClickRing, each row by row from the top (the top
// and bottom rows whole, left to right; the rows between only at their two ends), and answers
// the first point for which onPicture answers true; nothing when there is none.
template <typename OnPicture> std::optional<POINT> FindRingPoint(POINT p, OnPicture onPicture) {
    for (std::int32_t r = 1; r <= kClickRing; ++r) {
        for (std::int32_t y = p.y - r; y <= p.y + r; ++y) {
            const bool wholeRow = y == p.y - r || y == p.y + r;
            const std::int32_t step = wholeRow ? 1 : 2 * r;
            for (std::int32_t x = p.x - r; x <= p.x + r; x += step) {
                if (onPicture(POINT{x, y})) {
                    return POINT{x, y};
                }
            }
        }
    }
    return std::nullopt;
}
