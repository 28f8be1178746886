/*
 * Turns a jump length into a parabola of whole-pixel points, draws it into an 8-bit picture and
 * repeats that picture as a trail. DrawJumpArc hands out the points from ComputeJumpArc and draws
 * the same points with RasterizeJumpArc, so path and picture agree. MakeArcTrailPicture starts
 * from an arc picture's id and lays out the copies through ComposeArcTrail. Heights count upwards
 * from the base line until RasterizeJumpArc turns them into rows.
 */
#include "activities/numberline/jump_arc.h"

#include "kit/drawing.h"
#include "kit/stage_calls.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

// Length 36 gives 10.8 + 10 = 20.8, cut to 20; from length 234 on (80.2) the cap holds.
std::int16_t ArcHeight(std::int16_t length) {
    const auto height = static_cast<std::int32_t>(length * 0.3 + 10.0);
    return static_cast<std::int16_t>(std::min<std::int32_t>(height, kMaxArcHeight));
}

// A span of 35 gives s = 5 and 5 + 2 = 7, raised to 16; 400 gives 20 + 10 = 30; from 1849 (43 + 21
// = 64) the upper limit holds. That limit also keeps the samples within the capacity of ArcPoints.
std::int32_t SegmentCount(std::int32_t span) {
    const auto s = static_cast<std::int32_t>(std::floor(std::sqrt(static_cast<double>(span))));
    return std::clamp(s + s / 2, kMinArcSegments, kMaxArcSegments);
}

std::int16_t RoundHalfAway(double value) {
    return static_cast<std::int16_t>(std::round(value));
}

// Sets the pixels of a straight line between a and b, both ends included; pixels outside the
// picture are skipped. It is drawn from its left end, so a line comes out the same whichever
// end it is given from.
void PlotLine(const kit::PictureBits& picture, Point16 a, Point16 b, std::uint8_t colour) {
    // Without the swap, ties in the error term fall differently by direction: (0, 0) to (2, 1)
    // passes through (1, 1), but (2, 1) to (0, 0) would pass through (1, 0).
    if (b.x < a.x || (b.x == a.x && b.y < a.y)) {
        std::swap(a, b);
    }
    std::int32_t x = a.x;
    std::int32_t y = a.y;
    const std::int32_t dx = std::abs(b.x - a.x);
    const std::int32_t dy = -std::abs(b.y - a.y);
    const std::int32_t stepX = a.x < b.x ? 1 : -1;
    const std::int32_t stepY = a.y < b.y ? 1 : -1;
    std::int32_t error = dx + dy;
    for (;;) {
        if (x >= 0 && x < picture.width && y >= 0 && y < picture.height) {
            picture.Row(y)[x] = colour;
        }
        if (x == b.x && y == b.y) {
            return;
        }
        const std::int32_t doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

} // namespace

ArcShape ComputeJumpArc(std::int16_t length, bool rightward) {
    ArcShape arc;
    arc.length = std::max(length, kMinArcLength);
    arc.height = ArcHeight(arc.length);

    // The curve from (0, 0) through the control point c to (n, 0), y upwards:
    // B(t) = 2t c + t^2 (end - 2c).
    const std::int32_t n = arc.length - 1;
    const std::int32_t controlColumn = n - n / 2; // the middle, rounded up to a whole pixel
    const double controlX = controlColumn;
    // The curve peaks at half its control point's height, so height 20 needs 38 here to reach 19,
    // the top row of the picture.
    const double controlY = 2.0 * arc.height - 2.0;
    const std::int32_t segments = SegmentCount(n);
    const double dt = 1.0 / segments;
    const double ax = n - 2.0 * controlX;
    const double ay = -2.0 * controlY;
    double x = 0.0;
    double y = 0.0;
    // Forward differences: the first step is B(dt) - B(0), and each later step grows by the
    // constant second difference, so the loop only adds.
    double firstX = ax * dt * dt + 2.0 * controlX * dt;
    double firstY = ay * dt * dt + 2.0 * controlY * dt;
    const double secondX = 2.0 * ax * dt * dt;
    const double secondY = 2.0 * ay * dt * dt;
    for (std::int32_t k = 0; k <= segments; ++k) {
        // Facing left, x still runs from 0 to n but fills the array from its end, so index 0 holds
        // (n, 0).
        const std::int32_t slot = rightward ? k : segments - k;
        arc.points[static_cast<std::size_t>(slot)] = Point16(RoundHalfAway(x), RoundHalfAway(y));
        x += firstX;
        y += firstY;
        firstX += secondX;
        firstY += secondY;
    }
    arc.pointCount = static_cast<std::int16_t>(segments + 1);
    return arc;
}

void RasterizeJumpArc(const ArcShape& arc, std::span<std::uint8_t> pixels, std::int32_t width,
                      std::int32_t height, std::int32_t stride) {
    // Width, height and stride are known to be positive before the casts, so stride x height is a
    // true size; a buffer that is too small is left untouched.
    if (width <= 0 || height <= 0 || stride < width ||
        pixels.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height)) {
        return;
    }
    const kit::PictureBits picture{pixels.data(), width, height, stride};
    // A point's height above the base becomes a row counted down from the bottom row.
    const auto toPixel = [height](Point16 p) {
        return Point16(p.x, static_cast<std::int16_t>(height - 1 - p.y));
    };
    for (std::int32_t k = 1; k < arc.pointCount; ++k) {
        PlotLine(picture, toPixel(arc.points[static_cast<std::size_t>(k - 1)]),
                 toPixel(arc.points[static_cast<std::size_t>(k)]), kArcColour);
    }
}

// Neighbours share a column: three copies of an arc 36 pixels wide take 35 x 3 + 1 = 106.
std::int32_t TrailWidth(std::int32_t arcWidth, std::int32_t count) {
    return (arcWidth - 1) * count + 1;
}

// For width 36 this gives 32766 / 35 = 936 copies, a trail of 32761 pixels. A width of 1 would
// divide by zero, and its copies all fall on one column, so it is answered first.
std::int16_t MaxTrailCopies(std::int32_t arcWidth) {
    if (arcWidth <= 1) {
        return std::numeric_limits<std::int16_t>::max();
    }
    const std::int32_t copies = (std::numeric_limits<std::int16_t>::max() - 1) / (arcWidth - 1);
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(copies, 1, 32767));
}

void ComposeArcTrail(std::span<const std::uint8_t> arc, std::int32_t arcWidth,
                     std::int32_t arcStride, std::span<std::uint8_t> trail,
                     std::int32_t trailStride, std::int32_t height, std::int32_t count) {
    const std::int32_t trailWidth = TrailWidth(arcWidth, count);
    if (arcWidth <= 0 || height <= 0 || count <= 0 || arcStride < arcWidth ||
        trailStride < trailWidth ||
        arc.size() < static_cast<std::size_t>(arcStride) * static_cast<std::size_t>(height) ||
        trail.size() < static_cast<std::size_t>(trailStride) * static_cast<std::size_t>(height)) {
        return;
    }
    for (std::int32_t row = 0; row < height; ++row) {
        const std::uint8_t* from = arc.data() + static_cast<std::ptrdiff_t>(row) * arcStride;
        std::uint8_t* to = trail.data() + static_cast<std::ptrdiff_t>(row) * trailStride;
        for (std::int32_t copy = 0; copy < count; ++copy) {
            std::uint8_t* at = to + static_cast<std::ptrdiff_t>(copy) * (arcWidth - 1);
            for (std::int32_t x = 0; x < arcWidth; ++x) {
                // The first column of a copy lies on the last column of the one before, so copying
                // its 0 pixels would wipe out the end of that arc.
                if (from[x] != 0) {
                    at[x] = from[x];
                }
            }
        }
    }
}

std::int16_t DrawJumpArc(std::int16_t length, std::int16_t* height, std::int16_t* count,
                         Point16* points, std::int16_t rightward) {
    // The outputs are filled before the picture is made, so the caller has the shape even when the
    // answer is negative.
    const ArcShape arc = ComputeJumpArc(length, rightward != 0);
    *height = arc.height;
    *count = arc.pointCount;
    std::copy_n(arc.points.begin(), arc.pointCount, points);

    const std::int16_t picture = kit::NewPicture(arc.length, arc.height);
    if (picture < 0) {
        return picture;
    }
    const kit::PictureBits bits = kit::PicturePixels(picture);
    if (bits) {
        RasterizeJumpArc(arc,
                         std::span(bits.pixels, static_cast<std::size_t>(bits.stride) *
                                                    static_cast<std::size_t>(bits.height)),
                         bits.width, bits.height, bits.stride);
    }
    return picture;
}

std::int16_t MakeArcTrailPicture(std::int16_t arcPicture, std::int16_t count) {
    std::int16_t arcWidth = 0;
    std::int16_t arcHeight = 0;
    MeasurePicture(arcPicture, &arcWidth, &arcHeight);
    // Limiting the copies first keeps the new picture's width within 16 bits; as MaxTrailCopies is
    // at least 1, the clamp's limits never cross.
    const std::int32_t copies = std::clamp<std::int32_t>(count, 1, MaxTrailCopies(arcWidth));
    const std::int16_t trail = kit::NewPicture(TrailWidth(arcWidth, copies), arcHeight);
    if (trail < 0) {
        return trail;
    }
    const kit::PictureBits from = kit::PicturePixels(arcPicture);
    const kit::PictureBits to = kit::PicturePixels(trail);
    if (from && to) {
        const auto size = [](const kit::PictureBits& bits) {
            return static_cast<std::size_t>(bits.stride) * static_cast<std::size_t>(bits.height);
        };
        ComposeArcTrail(std::span<const std::uint8_t>(from.pixels, size(from)), from.width,
                        from.stride, std::span(to.pixels, size(to)), to.stride, to.height, copies);
    }
    return trail;
}
