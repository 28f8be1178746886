// Net space and the region buffer of the shapes lab.
//
// Net points are stage points with the y axis turned upwards: stage (sx, sy) is net point
// (sx, 478 - sy). A net-sized picture (a net, its region picture, the painted canvas) lies with
// its top-left pixel at stage (86, 54), so its pixel in row r, column c is net point
// (86 + c, 424 - r).
//
// The region buffer is a copy of the current solid's region picture, in which each face of the
// net is filled with the pixel value 72 + face number.
#pragma once

#include <cstdint>
#include <vector>

// The net's stage origin, and the net y of its top row.
inline constexpr std::int32_t kNetLeft = 86;
inline constexpr std::int32_t kNetTopY = 424;
// Stage y + net y = 478.
inline constexpr std::int32_t kNetFlip = 478;
// A region pixel of value 72 + f marks face f; faces 0..19 exist.
inline constexpr std::int32_t kFirstFaceValue = 72;
inline constexpr std::int32_t kMaxFaces = 20;

// Copies the region picture's rows into the region buffer. Refuses (answers false and leaves
// the buffer empty, so no point lies on any face) when the picture does not load or when its
// faces are not numbered 0..n-1 without a gap: a face texture's index is its position.
[[nodiscard]] bool LoadRegionPicture(std::int16_t picture);
// Empties the region buffer and frees its memory.
void FreeRegionBuffer();

// The face 0..19 at a net point, or -1. Column x - 86 counts from 1 to width - 1 and row
// 424 - y from 0 to height - 2: the region picture's first column and last row never count.
std::int32_t RegionAt(std::int32_t x, std::int32_t y);

// The region buffer's size in pixels (0 x 0 when empty).
std::int32_t RegionWidth();
std::int32_t RegionHeight();

// Row r of the region buffer (r from 0, the net's top row, to height - 2; the last row never
// counts), for scans over every pixel; null for any other row. Its pixel c is 72 + the face of
// net point (86 + c, 424 - r), for c from 1 to width - 1.
const std::uint8_t* RegionRow(std::int32_t row);

// The faces the region buffer holds (one more than its highest face; 0 when empty).
std::int32_t RegionFaceCount();
