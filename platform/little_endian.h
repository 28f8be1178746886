// Little-endian reads and writes of stored formats, one byte at a time, so no format depends on
// the host's byte order or on the alignment of a struct. The caller has checked that the bytes
// are there.
#pragma once

#include <cstdint>

namespace platform {

inline std::uint16_t ReadLeU16(const std::uint8_t* bytes) {
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

inline std::int16_t ReadLeI16(const std::uint8_t* bytes) {
    return static_cast<std::int16_t>(ReadLeU16(bytes));
}

inline std::uint32_t ReadLeU32(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
           static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

inline std::int32_t ReadLeI32(const std::uint8_t* bytes) {
    return static_cast<std::int32_t>(ReadLeU32(bytes));
}

inline void WriteLeU16(std::uint8_t* bytes, std::uint16_t value) {
    bytes[0] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

inline void WriteLeU32(std::uint8_t* bytes, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF);
    }
}

} // namespace platform
