#pragma once

#include <cstdint>

// A point of signed 16-bit stage or game coordinates, as the game-facing calls and the
// module callbacks pass it (by value).
struct Point16 {
    std::int16_t x;
    std::int16_t y;
};
