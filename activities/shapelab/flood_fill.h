// The paint buckets' flood fill of a byte grid.
#pragma once

#include <cstddef>
#include <cstdint>

// Sets the 4-connected region of pixels of the seed's colour that holds the seed (x, y) to
// `colour`; no other pixel changes. rows[y] is row y of a width x height grid. Nothing when the
// seed lies outside the grid or already holds `colour`.
//
// Spans are filled as they are found and kept on an explicit stack of pending spans, so a
// region of any shape needs no recursion; the stack never holds more spans than the grid has
// (at most height x ceil(width / 2)). When `peakPending` is given it receives the largest
// number of spans that waited at once.
void FloodFill(std::uint8_t* const* rows, std::int32_t width, std::int32_t height, std::int32_t x,
               std::int32_t y, std::uint8_t colour, std::size_t* peakPending = nullptr);
