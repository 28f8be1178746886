// Region pictures written as rows of text for the lab's suites on a started engine: a digit d
// marks face d (pixel 72 + d), '.' is 0 and '#' a value that is never a face. Row 0 is the net's
// top row (net y 424), column 0 net x 86.
#pragma once

#include "engine/game_calls.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lab_test {

inline std::int16_t RegionPicture(const std::vector<std::string>& rows) {
    const auto width = static_cast<std::int16_t>(rows.front().size());
    const auto height = static_cast<std::int16_t>(rows.size());
    const std::int16_t id = SpriteNew(width, height, 1);
    std::uint8_t* bits = SpriteGetBits(id);
    const std::int16_t stride = SpriteGetStride(id);
    for (std::int16_t r = 0; r < height; ++r) {
        for (std::int16_t c = 0; c < width; ++c) {
            const char ch = rows[r][c];
            bits[r * stride + c] = ch == '.'   ? 0
                                   : ch == '#' ? 100
                                               : static_cast<std::uint8_t>(72 + ch - '0');
        }
    }
    SpriteReleaseBits(id);
    return id;
}

} // namespace lab_test
