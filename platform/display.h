// The emulated 256-colour palette display.
//
// The program draws 8-bit palette indices and relies on a palette device: 20 colours that the
// system keeps (entries 0..9 and 246..255 of the system palette), one system palette into which
// the program realises its identity palettes, and palette animation that changes what the
// screen shows without a redraw. This file holds that state and the pixel work around it; the
// back ends show a window's 8-bit contents through the system palette (ConvertIndexedToRgb32)
// and re-present when the palette changes (SystemPalette::SetChangeListener).
//
// Pure logic: no back end and no toolkit types.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace platform {

inline constexpr int kPaletteSize = 256;
// System colours at each end of the palette: entries 0..9 and 246..255.
inline constexpr int kStaticColoursPerEnd = 10;
inline constexpr int kFirstFreeEntry = kStaticColoursPerEnd;                    // 10
inline constexpr int kFreeEntryCount = kPaletteSize - 2 * kStaticColoursPerEnd; // 236

// Palette entry flags.
inline constexpr std::uint8_t PC_RESERVED = 0x01;   // the entry may be animated
inline constexpr std::uint8_t PC_EXPLICIT = 0x02;   // the entry names a system palette index
inline constexpr std::uint8_t PC_NOCOLLAPSE = 0x04; // the entry takes a fresh system entry

// One colour of a logical or system palette: red, green, blue and the PC_ flags.
struct PaletteEntry {
    std::uint8_t red{0};
    std::uint8_t green{0};
    std::uint8_t blue{0};
    std::uint8_t flags{0};
    friend bool operator==(const PaletteEntry&, const PaletteEntry&) = default;
};

// One colour of a bitmap's colour table: blue, green, red, 0.
struct RgbQuad {
    std::uint8_t blue{0};
    std::uint8_t green{0};
    std::uint8_t red{0};
    std::uint8_t reserved{0};
    friend bool operator==(const RgbQuad&, const RgbQuad&) = default;
};

using PaletteEntries = std::array<PaletteEntry, kPaletteSize>;

// What GetDeviceCaps reports for a display or printer.
enum class DeviceCap {
    RasterCaps,
    SizePalette,
    NumReserved,
    BitsPixel,
    Planes,
    HorzRes,    // printable width in device pixels
    VertRes,    // printable height in device pixels
    HorzSize,   // physical width in millimetres
    VertSize,   // physical height in millimetres
    LogPixelsX, // device pixels per inch across
    LogPixelsY, // device pixels per inch down
};
inline constexpr int RC_PALETTE = 0x0100; // RasterCaps bit: a palette device

struct DisplayCaps {
    bool palette{true};   // RC_PALETTE
    int sizePalette{256}; // SIZEPALETTE
    int numReserved{20};  // NUMRESERVED
    int bitsPerPixel{8};  // BITSPIXEL
    int planes{1};        // PLANES
};

// A logical palette (the stand-in for a palette handle): 256 entries and an identity that the
// system palette uses to know which palette is realised.
class LogicalPalette {
public:
    explicit LogicalPalette(const PaletteEntries& entries);
    LogicalPalette(const LogicalPalette&) = delete;
    LogicalPalette& operator=(const LogicalPalette&) = delete;

    const PaletteEntries& Entries() const { return m_entries; }
    std::uint64_t Id() const { return m_id; }

    // GetPaletteEntries: copies count entries from first on; out-of-range parts are not copied.
    // Returns the number of entries copied.
    int GetEntries(int first, int count, PaletteEntry* out) const;

private:
    friend class SystemPalette;
    PaletteEntries m_entries;
    std::uint64_t m_id;
};

// The one system palette of the emulated display.
//
// Entries 0..9 and 246..255 hold the static system colours and never change. Realising a
// logical palette maps logical entry i to system entry i (the identity palettes the program
// builds); entries 10..245 take the logical palette's colours. Animating the realised palette
// changes the system palette at once and tells the change listener, so the window is shown
// again through the new colours without being redrawn.
class SystemPalette {
public:
    explicit SystemPalette(DisplayCaps caps = {});

    const DisplayCaps& Caps() const { return m_caps; }
    int GetDeviceCaps(DeviceCap cap) const;

    const PaletteEntries& Entries() const { return m_entries; }
    // GetSystemPaletteEntries: as LogicalPalette::GetEntries.
    int GetEntries(int first, int count, PaletteEntry* out) const;

    // The system palette as 32-bit pixels 0xFFRRGGBB, for presenting.
    const std::array<std::uint32_t, kPaletteSize>& Colours32() const { return m_colours32; }

    // RealizePalette in the foreground. Returns the number of system entries changed. Without
    // a palette device nothing changes (0).
    int Realize(const LogicalPalette& palette);
    bool IsRealized(const LogicalPalette& palette) const;

    // AnimatePalette: entries first..first+count-1 of the logical palette that carry
    // PC_RESERVED take the new colours (their flags are kept); the rest of the range and any
    // part outside 0..255 is left alone. When the palette is the realised one, the system
    // palette follows and the change listener is called once. Without a palette device nothing
    // changes. Returns true when the logical palette changed.
    bool Animate(LogicalPalette& palette, int first, int count, const PaletteEntry* entries);

    // Called after the colours shown changed (realise or animate); the back end re-presents.
    void SetChangeListener(std::function<void()> listener) { m_listener = std::move(listener); }

    // The static colour of system entry index (0..9, 246..255); black for the others.
    static PaletteEntry StaticColour(int index);

private:
    void SetSystemEntry(int index, const PaletteEntry& entry);
    void Changed();

    DisplayCaps m_caps;
    PaletteEntries m_entries{};
    std::array<std::uint32_t, kPaletteSize> m_colours32{};
    std::uint64_t m_realizedId{0};
    std::function<void()> m_listener;
};

// The display's system palette: one per back end, like the hardware palette it stands for (the
// installed back end's; aborts with none installed).
SystemPalette& TheSystemPalette();

// Converts a block of 8-bit indices to 32-bit pixels through a 256-entry lookup table.
// Strides are in elements (bytes for the source, pixels for the destination).
void ConvertIndexedToRgb32(const std::uint8_t* source, int sourceStride, int width, int height,
                           const std::array<std::uint32_t, kPaletteSize>& lookup,
                           std::uint32_t* destination, int destinationStride);

// The 32-bit pixel 0xFFRRGGBB of a colour.
constexpr std::uint32_t Rgb32(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return 0xFF000000u | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

// Index of the entry of 0..255 closest to a colour by squared red, green and blue distance,
// the first of equals.
int NearestEntry(const PaletteEntries& entries, std::uint8_t red, std::uint8_t green,
                 std::uint8_t blue);

} // namespace platform
