// Pixels as text in the kit's tests.
#pragma once

#include <cstdint>

namespace kit_test {

// A pixel as text: '.' for 0, '0'..'9' and 'a'..'z' for 0..35 ('a' = 10).
inline char PixelChar(std::uint8_t v) {
    if (v == 0) {
        return '.';
    }
    return v < 10 ? static_cast<char>('0' + v) : static_cast<char>('a' + (v - 10));
}

inline std::uint8_t CharPixel(char c) {
    if (c == '.') {
        return 0;
    }
    return c <= '9' ? static_cast<std::uint8_t>(c - '0') : static_cast<std::uint8_t>(c - 'a' + 10);
}

} // namespace kit_test
