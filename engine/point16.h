#pragma once

#include <cstdint>

// A point of signed 16-bit stage or game coordinates, as the game-facing calls and the
// module callbacks pass it (by value).
struct Point16 {
    // Sets nothing: a `Point16 p;` keeps whatever the memory held (the corner lists of the
    // texture warp assign every coordinate before use). `Point16 p{}` still gives (0, 0).
    Point16() = default;
    Point16(std::int16_t px, std::int16_t py) : x(px), y(py) {}
    Point16(const Point16&) = default;
    Point16& operator=(const Point16&) = default;

    std::int16_t x;
    std::int16_t y;
};

// A rectangle of signed 16-bit coordinates; right and bottom lie just outside it.
struct Rect16 {
    Rect16() = default;
    Rect16(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b)
        : left(l), top(t), right(r), bottom(b) {}

    std::int16_t left{0};
    std::int16_t top{0};
    std::int16_t right{0};
    std::int16_t bottom{0};
};
