/*
 * Turns 256 colours in several layouts into an identity palette, and decodes palette items into
 * gamma-corrected colours. The creators only arrange their input as palette entries;
 * CreateIdentity then does the shared work of merging in the display's own colours and replacing
 * the held palette. On a palette display that step also blackens the shared system palette, so
 * creating a palette affects the screen. ReadPalItem checks the size first, then applies gamma,
 * then picks the darkest entry from the corrected bytes.
 */
#include "media/palette.h"

#include "platform/little_endian.h"

#include <algorithm>
#include <cmath>

namespace {

using platform::kFirstFreeEntry;
using platform::PaletteEntries;
using platform::PaletteEntry;

// The darkest search stops before the high system colours.
constexpr int kDarkestLimit = 246;

} // namespace

// ---- CPalId ----

CPalId::~CPalId() = default;

void CPalId::CreateFromRGB(std::span<const std::uint8_t, 768> rgb) {
    PaletteEntries entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], 0};
    }
    CreateIdentity(entries);
}

void CPalId::CreateFromRGBQuad(std::span<const platform::RgbQuad, 256> quads) {
    PaletteEntries entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {quads[i].red, quads[i].green, quads[i].blue, 0};
    }
    CreateIdentity(entries);
}

void CPalId::CreateFromBGR(std::span<const std::uint8_t, 768> bgr) {
    PaletteEntries entries{};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i] = {bgr[3 * i + 2], bgr[3 * i + 1], bgr[3 * i], 0};
    }
    CreateIdentity(entries);
}

// The system entries are copied by value before CreateIdentity runs, because on a palette display
// it realises a black palette and the colours would be lost.
void CPalId::CreateFromSystem() {
    PaletteEntries entries = platform::TheSystemPalette().Entries();
    for (PaletteEntry& e : entries) {
        e.flags = 0;
    }
    CreateIdentity(entries);
}

// With n 256 and 20 reserved colours, r is 10: entries 0..9 and 246..255 come from the system, and
// 10..245 get PC_RESERVED, which lets them be animated. Without a palette display the colours stay
// as given and none is reserved.
void CPalId::CreateIdentity(PaletteEntries entries) {
    platform::SystemPalette& display = platform::TheSystemPalette();
    if (display.GetDeviceCaps(platform::DeviceCap::RasterCaps) & platform::RC_PALETTE) {
        ResetSystemPalette();
        const int n = std::clamp(display.GetDeviceCaps(platform::DeviceCap::SizePalette), 0,
                                 platform::kPaletteSize);
        const int r =
            std::clamp(display.GetDeviceCaps(platform::DeviceCap::NumReserved) / 2, 0, n / 2);
        const PaletteEntries& system = display.Entries();
        for (int i = 0; i < r; ++i) {
            entries[static_cast<std::size_t>(i)] = system[static_cast<std::size_t>(i)];
            // The high colours come from the end of the device's n entries but go to the end of
            // the 256.
            entries[static_cast<std::size_t>(platform::kPaletteSize) - r + i] =
                system[static_cast<std::size_t>(n) - r + i];
        }
        for (int i = r; i < n - r; ++i) {
            entries[static_cast<std::size_t>(i)].flags = platform::PC_RESERVED;
        }
    }
    m_palette = std::make_unique<platform::LogicalPalette>(entries);
}

void CPalId::Delete() {
    m_palette.reset();
}

void CPalId::GetColorTable(std::span<platform::RgbQuad, 256> table) const {
    if (m_palette == nullptr) {
        return;
    }
    const PaletteEntries& entries = m_palette->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        table[i] = {entries[i].blue, entries[i].green, entries[i].red, 0};
    }
}

int CPalId::GetEntries(int first, int count, PaletteEntry* out) const {
    return m_palette != nullptr ? m_palette->GetEntries(first, count, out) : 0;
}

void ResetSystemPalette() {
    PaletteEntries black{};
    for (PaletteEntry& e : black) {
        // Without PC_NOCOLLAPSE the identical black entries would map to one existing black slot,
        // leaving old picture colours in place.
        e.flags = platform::PC_NOCOLLAPSE;
    }
    const platform::LogicalPalette palette(black);
    platform::TheSystemPalette().Realize(palette);
}

// ---- PAL items ----

std::uint8_t ApplyGamma(std::uint8_t v, double gamma) {
    if (gamma == 1.0) {
        return v;
    }
    // Equals 255 x (v / 255)^(1 / gamma). For v 64 and gamma 2: 64 x 255 is 16320, its root
    // 127.75, and adding 0.5 and truncating gives 128.
    const double mapped = std::pow(v * std::pow(255.0, gamma - 1.0), 1.0 / gamma) + 0.5;
    return static_cast<std::uint8_t>(std::clamp(std::trunc(mapped), 0.0, 255.0));
}

std::uint8_t FindDarkestEntry(std::span<const std::uint8_t, 768> rgb, int limit) {
    const int end = std::min(limit, kDarkestLimit);
    for (int i = kFirstFreeEntry; i < end; ++i) {
        const std::size_t at = 3 * static_cast<std::size_t>(i);
        if (rgb[at] == 0 && rgb[at + 1] == 0 && rgb[at + 2] == 0) {
            return static_cast<std::uint8_t>(i);
        }
    }
    int best = 0;
    int bestSum = 3 * 255 * 255;
    for (int i = kFirstFreeEntry; i < end; ++i) {
        const std::size_t at = 3 * static_cast<std::size_t>(i);
        const int sum = rgb[at] * rgb[at] + rgb[at + 1] * rgb[at + 1] + rgb[at + 2] * rgb[at + 2];
        if (sum < bestSum) {
            best = i;
            bestSum = sum;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::optional<PalItemColours> ReadPalItem(std::span<const std::uint8_t> item, double gamma) {
    if (item.size() < 2) {
        return std::nullopt;
    }
    // A negative count gives no colours: an all-black palette.
    const int n = std::clamp<int>(platform::ReadLeI16(item.data()), 0, platform::kPaletteSize);
    // Checked before any colour is read: a count of 2 needs 8 bytes.
    if (item.size() < 2 + 3 * static_cast<std::size_t>(n)) {
        return std::nullopt;
    }
    PalItemColours colours;
    for (std::size_t i = 0; i < 3 * static_cast<std::size_t>(n); ++i) {
        colours.rgb[i] = ApplyGamma(item[2 + i], gamma);
    }
    // Passing n keeps the search off entries the item did not supply; being black, they would
    // otherwise win.
    colours.darkest = FindDarkestEntry(colours.rgb, n);
    return colours;
}
