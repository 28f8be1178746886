// Table items of the store written word by word for the tests' fixtures.
#pragma once

#include <cstdint>
#include <vector>

// The little-endian bytes of 16-bit words.
inline std::vector<std::uint8_t> StoreWords(const std::vector<std::int16_t>& words) {
    std::vector<std::uint8_t> bytes;
    for (const std::int16_t word : words) {
        bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((word >> 8) & 0xFF));
    }
    return bytes;
}
