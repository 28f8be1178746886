/*
 * Emulates the palette of a 256-colour display and converts indexed pixels to 32-bit ones. A
 * logical palette holds the colours a program wants; realizing it copies its free entries into the
 * system palette and remembers its id. Animating changes a logical palette's reserved entries, and
 * reaches the system palette only while that palette is the one last realized. Changes to system
 * entries are written to two parallel tables, and the listener is told once after a whole batch.
 */
#include "platform/display.h"

#include "platform/backend.h"

#include <algorithm>
#include <atomic>

namespace platform {

namespace {

// The 20 static colours of a 256-colour display, low end then high end.
constexpr std::array<PaletteEntry, std::size_t{2} * kStaticColoursPerEnd> kStaticColours{{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};

bool IsStatic(int index) {
    return index < kStaticColoursPerEnd || index >= kPaletteSize - kStaticColoursPerEnd;
}

// Ids tell palettes apart where an address could be used again after one is destroyed. The counter
// is atomic, so palettes made on different threads get different ids.
std::uint64_t NextPaletteId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

int CopyEntries(const PaletteEntries& entries, int first, int count, PaletteEntry* out) {
    if (out == nullptr || count <= 0 || first < 0 || first >= kPaletteSize) {
        return 0;
    }
    // A range running past the end is cut, not refused: with 256 entries, first 250 and count 10
    // copy 6. The caller's buffer needs room only for what is copied.
    const int n = std::min(count, kPaletteSize - first);
    std::copy_n(entries.begin() + first, n, out);
    return n;
}

} // namespace

LogicalPalette::LogicalPalette(const PaletteEntries& entries)
    : m_entries(entries), m_id(NextPaletteId()) {}

int LogicalPalette::GetEntries(int first, int count, PaletteEntry* out) const {
    return CopyEntries(m_entries, first, count, out);
}

SystemPalette::SystemPalette(DisplayCaps caps) : m_caps(caps) {
    // Entries between the two static ends get an empty colour until a palette is realized.
    for (int i = 0; i < kPaletteSize; ++i) {
        SetSystemEntry(i, StaticColour(i));
    }
}

PaletteEntry SystemPalette::StaticColour(int index) {
    if (index >= 0 && index < kStaticColoursPerEnd) {
        return kStaticColours[static_cast<std::size_t>(index)];
    }
    if (index >= kPaletteSize - kStaticColoursPerEnd && index < kPaletteSize) {
        // Closes the gap between the two ends: with 256 entries and 10 at each end, index 246
        // reads table entry 10 and 255 reads entry 19.
        return kStaticColours[static_cast<std::size_t>(index -
                                                       (kPaletteSize - 2 * kStaticColoursPerEnd))];
    }
    return {};
}

int SystemPalette::GetDeviceCaps(DeviceCap cap) const {
    switch (cap) {
    case DeviceCap::RasterCaps:
        return m_caps.palette ? RC_PALETTE : 0;
    case DeviceCap::SizePalette:
        return m_caps.palette ? m_caps.sizePalette : 0;
    case DeviceCap::NumReserved:
        return m_caps.palette ? m_caps.numReserved : 0;
    case DeviceCap::BitsPixel:
        return m_caps.bitsPerPixel;
    case DeviceCap::Planes:
        return m_caps.planes;
    default: // a display has no page
        return 0;
    }
}

int SystemPalette::GetEntries(int first, int count, PaletteEntry* out) const {
    return CopyEntries(m_entries, first, count, out);
}

// Keeps the entry and its 32-bit form in step, so system entries should be changed through here.
// The index is not checked, and telling the listener is left to the caller.
void SystemPalette::SetSystemEntry(int index, const PaletteEntry& entry) {
    const auto i = static_cast<std::size_t>(index);
    m_entries[i] = entry;
    m_colours32[i] = Rgb32(entry.red, entry.green, entry.blue);
}

void SystemPalette::Changed() {
    if (m_listener) {
        m_listener();
    }
}

int SystemPalette::Realize(const LogicalPalette& palette) {
    if (!m_caps.palette) {
        return 0;
    }
    // Set even when no colour differs, because Animate relies on it, and before the listener runs,
    // so IsRealized already holds there.
    m_realizedId = palette.Id();
    int changed = 0;
    for (int i = kFirstFreeEntry; i < kFirstFreeEntry + kFreeEntryCount; ++i) {
        const PaletteEntry& source = palette.m_entries[static_cast<std::size_t>(i)];
        // The flags are cleared so that the comparison goes by colour alone; a PC_RESERVED entry
        // would otherwise count as changed at each call.
        const PaletteEntry entry{source.red, source.green, source.blue, 0};
        if (!(m_entries[static_cast<std::size_t>(i)] == entry)) {
            SetSystemEntry(i, entry);
            ++changed;
        }
    }
    if (changed > 0) {
        Changed();
    }
    return changed;
}

bool SystemPalette::IsRealized(const LogicalPalette& palette) const {
    return m_realizedId == palette.Id();
}

bool SystemPalette::Animate(LogicalPalette& palette, int first, int count,
                            const PaletteEntry* entries) {
    if (!m_caps.palette || entries == nullptr || count <= 0) {
        return false;
    }
    const bool realized = IsRealized(palette);
    bool changed = false;
    // The range is cut to the palette, while `entries` still counts from `first`: with first -2,
    // palette entry 0 takes entries[2].
    const int begin = std::max(first, 0);
    const int end = std::min(first + count, kPaletteSize);
    for (int i = begin; i < end; ++i) {
        PaletteEntry& target = palette.m_entries[static_cast<std::size_t>(i)];
        if ((target.flags & PC_RESERVED) == 0) {
            continue;
        }
        const PaletteEntry& source = entries[i - first];
        // Only the colour is copied. The target keeps its PC_RESERVED flag and so can be animated
        // again.
        target.red = source.red;
        target.green = source.green;
        target.blue = source.blue;
        changed = true;
        // A static position changes in the logical palette only; the system's static colours stay
        // fixed.
        if (realized && !IsStatic(i)) {
            SetSystemEntry(i, {source.red, source.green, source.blue, 0});
        }
    }
    if (changed && realized) {
        Changed();
    }
    return changed;
}

SystemPalette& TheSystemPalette() {
    return CurrentBackend().systemPalette();
}

// `sourceStride` counts bytes and `destinationStride` counts 32-bit pixels, not bytes. Nothing is
// clipped, so both buffers must cover the whole width and height.
void ConvertIndexedToRgb32(const std::uint8_t* source, int sourceStride, int width, int height,
                           const std::array<std::uint32_t, kPaletteSize>& lookup,
                           std::uint32_t* destination, int destinationStride) {
    const std::uint32_t* table = lookup.data();
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = source + static_cast<std::ptrdiff_t>(y) * sourceStride;
        std::uint32_t* out = destination + static_cast<std::ptrdiff_t>(y) * destinationStride;
        for (int x = 0; x < width; ++x) {
            out[x] = table[in[x]];
        }
    }
}

int NearestEntry(const PaletteEntries& entries, std::uint8_t red, std::uint8_t green,
                 std::uint8_t blue) {
    int best = 0;
    // One more than the largest possible distance, 195075 (black against white), so entry 0 is
    // always taken first. The strict comparison below then leaves ties with the lowest index.
    int bestDistance = 3 * 255 * 255 + 1;
    for (int i = 0; i < kPaletteSize; ++i) {
        const PaletteEntry& e = entries[static_cast<std::size_t>(i)];
        const int dr = e.red - red;
        const int dg = e.green - green;
        const int db = e.blue - blue;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace platform
