/*
 * Packs printer settings into a fixed-size byte field and reads them back, checking the mark and
 * both values before any of it is believed. Both directions share the offsets below, so a change
 * to one must suit the other and fields already stored.
 */
#include "platform/device_mode.h"

#include "platform/little_endian.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

constexpr std::array<std::uint8_t, 4> kMark{'B', 'D', 'M', '1'};
constexpr std::size_t kOrientationAt = 4;
constexpr std::size_t kColourAt = 6;
constexpr std::size_t kNameAt = 8;

} // namespace

DeviceModeBytes EncodeDeviceMode(const DeviceMode& mode) {
    // Starts all zero, which also ends the name: 148 - 8 leaves 140 bytes, and at most 139 are
    // copied.
    DeviceModeBytes bytes{};
    std::copy(kMark.begin(), kMark.end(), bytes.begin());
    WriteLeBytes(bytes.data() + kOrientationAt, static_cast<std::uint16_t>(mode.orientation), 2);
    WriteLeBytes(bytes.data() + kColourAt, static_cast<std::uint16_t>(mode.colour), 2);
    const std::size_t length = std::min(mode.printerName.size(), DeviceMode::kMaxNameLength);
    std::memcpy(bytes.data() + kNameAt, mode.printerName.data(), length);
    return bytes;
}

std::optional<DeviceMode> DecodeDeviceMode(const DeviceModeBytes& bytes) {
    if (!std::equal(kMark.begin(), kMark.end(), bytes.begin())) {
        return std::nullopt;
    }
    const std::uint16_t orientation = ReadLeU16(bytes.data() + kOrientationAt);
    const std::uint16_t colour = ReadLeU16(bytes.data() + kColourAt);
    // Checked before the casts below, so a decoded mode holds only named enum values.
    if (orientation < 1 || orientation > 2 || colour < 1 || colour > 2) {
        return std::nullopt;
    }
    DeviceMode mode;
    mode.orientation = static_cast<PageOrientation>(orientation);
    mode.colour = static_cast<PrintColour>(colour);
    const auto* name = reinterpret_cast<const char*>(bytes.data() + kNameAt);
    mode.printerName.assign(name, strnlen(name, kDeviceModeSize - kNameAt));
    return mode;
}

} // namespace platform
