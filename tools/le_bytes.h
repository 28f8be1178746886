// Appends little-endian integers to a byte vector; every stored format the builder writes uses
// these.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace resbuild {

inline void PutU8(std::vector<std::uint8_t>& out, std::uint8_t v) {
    out.push_back(v);
}

// Appends the characters of a tag ("RIFF") byte by byte; GCC 12 at -O3 warns falsely of an
// overflow for a vector insert of an initializer list.
inline void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (const char c : tag) {
        out.push_back(static_cast<std::uint8_t>(c));
    }
}

inline void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void PutI16(std::vector<std::uint8_t>& out, std::int16_t v) {
    PutU16(out, static_cast<std::uint16_t>(v));
}

inline void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
    }
}

inline void PutI32(std::vector<std::uint8_t>& out, std::int32_t v) {
    PutU32(out, static_cast<std::uint32_t>(v));
}

} // namespace resbuild
