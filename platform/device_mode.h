// The printer settings a user keeps in the preferences' 148-byte device-mode field.
//
// The field belongs to us: it holds the page orientation, whether to print in colour and the
// name of the printer the settings were made for. The adult options write it from the print
// set-up page; printing reads it when it opens the printer. A field that does not hold our
// settings (all zeros in new preferences, or anything unreadable) decodes to nothing, and the
// printer's own defaults are used.
//
// Layout (little-endian): "BDM1", u16 orientation (1 portrait, 2 landscape), u16 colour
// (1 monochrome, 2 colour), then the printer name, NUL-terminated, in the rest of the field.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

inline constexpr std::size_t kDeviceModeSize = 148;
using DeviceModeBytes = std::array<std::uint8_t, kDeviceModeSize>;

enum class PageOrientation : std::uint16_t { Portrait = 1, Landscape = 2 };
enum class PrintColour : std::uint16_t { Monochrome = 1, Colour = 2 };

struct DeviceMode {
    // Longest printer name the field holds (the rest of the field, less the NUL).
    static constexpr std::size_t kMaxNameLength = kDeviceModeSize - 8 - 1;

    PageOrientation orientation{PageOrientation::Landscape};
    PrintColour colour{PrintColour::Colour};
    std::string printerName;

    friend bool operator==(const DeviceMode&, const DeviceMode&) = default;
};

// The field holding the settings; a name longer than kMaxNameLength is cut to fit.
DeviceModeBytes EncodeDeviceMode(const DeviceMode& mode);

// The settings of a field, or nothing when it does not start with our mark or holds an
// orientation or colour other than those above. A name without its NUL ends at the field's end.
std::optional<DeviceMode> DecodeDeviceMode(const DeviceModeBytes& bytes);

} // namespace platform
