/*
 * Maps a four-cornered part of one sprite onto a four-cornered shape in another, row by row.
 * WarpQuad checks its input, then WalkEdge notes where each edge crosses the rows and which source
 * point belongs there. FillRow runs between the two crossings of a row and copies pixels. The edge
 * tables link the two passes, so the edges must all be walked before a row is filled.
 */
#include "media/warp.h"

#include "media/sprite.h"

#include <algorithm>
#include <memory>
#include <new>

namespace {

constexpr std::int32_t kCorners = 4;
constexpr std::int32_t kFixedShift = 8;
constexpr std::int32_t kFixedOne = 1 << kFixedShift;

// Where an edge crosses one row: the destination column in whole pixels and the source point in
// 8.8 fixed point.
struct EdgeEntry {
    std::int32_t x{0};
    std::int32_t u{0};
    std::int32_t v{0};
};

struct EdgeTables {
    std::unique_ptr<EdgeEntry[]> upward;   // edges running to a higher corner
    std::unique_ptr<EdgeEntry[]> downward; // edges running to a lower corner
};

// Walks the edge from corner a to corner b into the table its direction picks.
void WalkEdge(EdgeTables& tables, Point16 fromD, Point16 fromS, Point16 toD, Point16 toS) {
    // A level edge crosses no row, and its dy of 0 would divide below.
    if (fromD.y == toD.y) {
        return;
    }
    const bool upward = toD.y < fromD.y;
    EdgeEntry* table = upward ? tables.upward.get() : tables.downward.get();
    // Both directions are walked from the top down, so a border shared by two shapes gets the same
    // columns in each.
    const Point16 upperD = upward ? toD : fromD;
    const Point16 upperS = upward ? toS : fromS;
    const Point16 lowerD = upward ? fromD : toD;
    const Point16 lowerS = upward ? fromS : toS;
    const std::int32_t dy = lowerD.y - upperD.y;
    const std::int32_t dx = (lowerD.x - upperD.x) * kFixedOne / dy;
    const std::int32_t du = (lowerS.x - upperS.x) * kFixedOne / dy;
    const std::int32_t dv = (lowerS.y - upperS.y) * kFixedOne / dy;
    std::int32_t x = upperD.x * kFixedOne;
    std::int32_t u = upperS.x * kFixedOne;
    std::int32_t v = upperS.y * kFixedOne;
    // The lower corner's row is left out, which also keeps index kWarpRows from being written.
    // From (10, 0) to (20, 4) dx is 640, and the rows get columns 10, 12, 15 and 17.
    for (std::int32_t y = upperD.y; y < lowerD.y; ++y) {
        table[y] = {x >> kFixedShift, u, v};
        x += dx;
        u += du;
        v += dv;
    }
}

// Fills row y of the destination between the two edges.
void FillRow(const CSprite& source, CSprite& destination, std::int32_t y, const EdgeEntry& first,
             const EdgeEntry& second) {
    // Which table holds the left edge depends on the way the corners run round, so the columns
    // decide.
    const EdgeEntry& left = first.x <= second.x ? first : second;
    const EdgeEntry& right = first.x <= second.x ? second : first;
    const std::int32_t n = right.x - left.x;
    if (n == 0 || y >= destination.Height()) {
        return;
    }
    const std::int32_t du = (right.u - left.u) / n;
    const std::int32_t dv = (right.v - left.v) / n;
    // Cuts the span to the destination's columns, with u and v moved on to match. With left.x -5
    // and right.x 15, n is 20 and from is 5: the first pixel lands in column 0, five source steps
    // along.
    const std::int32_t from = std::max(0, -left.x);
    const std::int32_t to = std::min(n, destination.Width() - left.x);
    std::int32_t u = left.u + du * from;
    std::int32_t v = left.v + dv * from;
    const std::uint8_t* pixels = source.Pixels();
    const auto sourceWidth = static_cast<std::uint32_t>(source.Width());
    const auto sourceHeight = static_cast<std::uint32_t>(source.Height());
    const std::int32_t stride = source.Stride();
    std::uint8_t* row = destination.Pixels() + static_cast<std::ptrdiff_t>(y) * destination.Stride();
    for (std::int32_t k = from; k < to; ++k) {
        // As unsigned numbers negative coordinates become very large, so one comparison covers
        // both ends.
        const auto sx = static_cast<std::uint32_t>(u >> kFixedShift);
        const auto sy = static_cast<std::uint32_t>(v >> kFixedShift);
        if (sx < sourceWidth && sy < sourceHeight) {
            row[left.x + k] = pixels[static_cast<std::ptrdiff_t>(sy) * stride + sx];
        }
        u += du;
        v += dv;
    }
}

} // namespace

std::int16_t WarpQuad(const CSprite& source, CSprite& destination, const Point16* sourceCorners,
                      const Point16* destinationCorners, std::int32_t count) {
    if (count != kCorners || source.Pixels() == nullptr || destination.Pixels() == nullptr) {
        return 0;
    }
    const Point16* d = destinationCorners;
    const auto [lowest, highest] = std::minmax({d[0].y, d[1].y, d[2].y, d[3].y});
    // highest may equal kWarpRows, since the last row filled is the one above it.
    if (lowest < 0 || highest > kWarpRows) {
        return 0;
    }
    EdgeTables tables;
    tables.upward.reset(new (std::nothrow) EdgeEntry[kWarpRows]());
    tables.downward.reset(new (std::nothrow) EdgeEntry[kWarpRows]());
    if (!tables.upward || !tables.downward) {
        return 0;
    }
    for (std::int32_t j = 0; j < kCorners; ++j) {
        // Corner 0 joins up with corner 3 and closes the outline, so each row in the range is
        // crossed in both directions. If a row is crossed twice in one direction, the edge walked
        // last counts.
        const std::int32_t a = j == 0 ? kCorners - 1 : j - 1;
        WalkEdge(tables, d[a], sourceCorners[a], d[j], sourceCorners[j]);
    }
    for (std::int32_t y = lowest; y < highest; ++y) {
        FillRow(source, destination, y, tables.upward[y], tables.downward[y]);
    }
    return 0;
}
