// WAV files made in memory for the builder's tests.
#pragma once

#include "tools/le_bytes.h"

#include <cstdint>
#include <vector>

namespace resbuild {

// A WAV file with the given format whose frames are the given sample bytes.
inline std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels,
                                     std::uint32_t rate, std::uint16_t bits,
                                     const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
    PutU32(out, static_cast<std::uint32_t>(36 + data.size()));
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(out, 16);
    PutU16(out, format);
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * channels * bits / 8);
    PutU16(out, static_cast<std::uint16_t>(channels * bits / 8));
    PutU16(out, bits);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

} // namespace resbuild
