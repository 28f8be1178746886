#pragma once

#include <cstdint>

// A point of signed 16-bit stage or game coordinates, as the game-facing calls and the
// module callbacks pass it (by value). Sums and differences wrap to 16 bits.
struct Point16 {
    // Sets nothing: a `Point16 p;` keeps whatever the memory held (the corner lists of the
    // texture warp assign every coordinate before use). `Point16 p{}` still gives (0, 0).
    Point16() = default;
    Point16(std::int16_t px, std::int16_t py) : x(px), y(py) {}
    Point16(const Point16&) = default;
    Point16& operator=(const Point16&) = default;

    // x when the flag's low byte is not 0, else y.
    std::int16_t& Coord(std::int32_t horizontal) { return (horizontal & 0xFF) != 0 ? x : y; }
    std::int16_t& CoordOf(std::int32_t horizontal) { return Coord(horizontal); }

    Point16 operator+(Point16 other) const {
        return {static_cast<std::int16_t>(x + other.x), static_cast<std::int16_t>(y + other.y)};
    }
    Point16 operator-(Point16 other) const {
        return {static_cast<std::int16_t>(x - other.x), static_cast<std::int16_t>(y - other.y)};
    }
    Point16& operator+=(Point16 other) { return *this = *this + other; }
    Point16& operator-=(Point16 other) { return *this = *this - other; }
    bool operator==(const Point16& other) const { return x == other.x && y == other.y; }

    std::int16_t x;
    std::int16_t y;
};

// A rectangle of signed 16-bit coordinates; right and bottom lie just outside it.
struct Rect16 {
    Rect16() = default;
    Rect16(std::int16_t l, std::int16_t t, std::int16_t r, std::int16_t b)
        : left(l), top(t), right(r), bottom(b) {}

    // The rectangle moved by a point (all four edges).
    Rect16 operator+(Point16 by) const {
        return {static_cast<std::int16_t>(left + by.x), static_cast<std::int16_t>(top + by.y),
                static_cast<std::int16_t>(right + by.x), static_cast<std::int16_t>(bottom + by.y)};
    }
    Rect16& operator+=(Point16 by) { return *this = *this + by; }
    Rect16& operator-=(Point16 by) {
        return *this = *this + Point16(static_cast<std::int16_t>(-by.x),
                                       static_cast<std::int16_t>(-by.y));
    }
    // Moves left and top in by (x, y), right and bottom in by the same.
    void Deflate(std::int16_t dx, std::int16_t dy) {
        left = static_cast<std::int16_t>(left + dx);
        top = static_cast<std::int16_t>(top + dy);
        right = static_cast<std::int16_t>(right - dx);
        bottom = static_cast<std::int16_t>(bottom - dy);
    }
    // Width when the flag's low byte is not 0, else height.
    std::int16_t Extent(std::int32_t horizontal) const {
        return static_cast<std::int16_t>((horizontal & 0xFF) != 0 ? right - left : bottom - top);
    }
    // Whether the point lies inside: the right and bottom edges do not.
    bool Contains(Point16 p) const {
        return left <= p.x && p.x < right && top <= p.y && p.y < bottom;
    }

    std::int16_t left{0};
    std::int16_t top{0};
    std::int16_t right{0};
    std::int16_t bottom{0};
};
