// The jump arcs a playing piece leaps along in arc mode: the arc's shape (a parabola sampled
// into at most 65 points the piece walks in index order), its picture, and the trail of arcs
// left drawn on the line behind the piece.
#pragma once

#include "media/point16.h"

#include <array>
#include <cstdint>
#include <span>

// An arc holds at most 64 segments, so 65 points.
inline constexpr int kMaxArcSegments = 64;
inline constexpr int kMinArcSegments = 16;
inline constexpr int kArcPointCapacity = kMaxArcSegments + 1;
// The tallest arc, in pixels.
inline constexpr std::int16_t kMaxArcHeight = 80;
// The shortest arc: one pixel of travel (an arc spans length - 1 pixels). Shorter lengths are
// drawn at this length, so an arc always has a picture at least 2 pixels wide.
inline constexpr std::int16_t kMinArcLength = 2;
// The palette index the arc is drawn in.
inline constexpr std::uint8_t kArcColour = 40;

// The sampled points of one arc, each a height above the base line: (x, height), x from 0 to
// length - 1. Unwritten entries stay (0, 0).
using ArcPoints = std::array<Point16, kArcPointCapacity>;

// The shape of one arc: its picture's height, how many points were sampled (segments + 1), and
// the points. Facing left the points are stored from the far end, so a piece walks them in
// index order whichever way it faces.
struct ArcShape {
    std::int16_t length{kMinArcLength};
    std::int16_t height{0};
    std::int16_t pointCount{0};
    ArcPoints points{};
};

// The arc of a jump length pixels long (lengths below kMinArcLength count as kMinArcLength):
// height = length x 0.3 + 10 truncated, at most 80; a quadratic curve from (0, 0) through
// (n - n/2, 2 x height - 2) to (n, 0) with n = length - 1, so it rises height - 1 pixels;
// sampled by forward differences at s + s/2 segments (s = floor(sqrt(n))), 16 to 64 of them,
// each sample rounded half away from zero.
ArcShape ComputeJumpArc(std::int16_t length, bool rightward);

// Joins consecutive points of the arc with lines of kArcColour in an 8-bit picture of
// length x height pixels (rows top-down, stride bytes each); the base line is the bottom row.
// Pixels outside width x height are skipped.
void RasterizeJumpArc(const ArcShape& arc, std::span<std::uint8_t> pixels, std::int32_t width,
                      std::int32_t height, std::int32_t stride);

// Copies the arc picture count times side by side into a trail picture, each copy overlapping the
// one before by one column; 0 pixels of the arc leave the trail as it is. The trail is
// TrailWidth(arcWidth, count) wide and as high as the arc.
void ComposeArcTrail(std::span<const std::uint8_t> arc, std::int32_t arcWidth,
                     std::int32_t arcStride, std::span<std::uint8_t> trail,
                     std::int32_t trailStride, std::int32_t height, std::int32_t count);
// (arcWidth - 1) x count + 1.
std::int32_t TrailWidth(std::int32_t arcWidth, std::int32_t count);
// The most copies that keep a trail within a 16-bit picture width; at least 1.
std::int16_t MaxTrailCopies(std::int32_t arcWidth);

// Draws the arc of a jump into a new program-made picture and gives its id (-1 when no picture
// could be made). Writes the picture's height to *height, the number of points to *count and
// the points to points[0 .. count - 1] (the caller's array holds kArcPointCapacity entries).
std::int16_t DrawJumpArc(std::int16_t length, std::int16_t* height, std::int16_t* count,
                         Point16* points, std::int16_t rightward);

// A new program-made picture holding count copies of arc picture arcPicture as ComposeArcTrail
// lays them out (count limited to MaxTrailCopies, at least 1); its id, or -1.
std::int16_t MakeArcTrailPicture(std::int16_t arcPicture, std::int16_t count);
