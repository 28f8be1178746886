/*
 * Searches 256-entry palettes with plain linear scans. BuildRemapTable runs NearestPaletteIndex
 * once for each source entry in its range, and DarkestPaletteIndex reads the stage palette afresh
 * at each call, so its answer holds only until that palette changes. Both leave entry 0 out of
 * their searches.
 */
#include "kit/stage_colours.h"

#include "engine/game_calls.h"

#include <algorithm>

namespace {

// Answered when no entry is darker than white.
constexpr std::uint8_t kNoDarkerEntry = 25;
constexpr std::int32_t kWhiteSum = 3 * 255;

std::int32_t Distance(platform::PaletteEntry a, platform::PaletteEntry b) {
    const std::int32_t dr = a.red - b.red;
    const std::int32_t dg = a.green - b.green;
    const std::int32_t db = a.blue - b.blue;
    return dr * dr + dg * dg + db * db;
}

} // namespace

std::uint8_t NearestPaletteIndex(platform::PaletteEntry colour, const PaletteTable& palette,
                                 std::int32_t first, std::int32_t count) {
    // The range is cut to the table: first 250 with count 20 searches 250..255, and a negative
    // count searches nothing.
    const std::int32_t from = std::clamp<std::int32_t>(first, 0, 256);
    const std::int32_t to = std::clamp<std::int32_t>(first + count, from, 256);
    std::int32_t best = from;
    // A real distance is 0 or more, so -1 marks that no entry has been compared yet.
    std::int32_t bestDistance = -1;
    for (std::int32_t i = from; i < to; ++i) {
        const std::int32_t d = Distance(colour, palette[static_cast<std::size_t>(i)]);
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
            if (d == 0) {
                break;
            }
        }
    }
    return static_cast<std::uint8_t>(best);
}

void BuildRemapTable(const PaletteTable& source, const PaletteTable& target, std::int32_t first,
                     std::int32_t count, ColourTable* table) {
    for (std::size_t i = 0; i < table->size(); ++i) {
        (*table)[i] = static_cast<std::uint8_t>(i);
    }
    const std::int32_t from = std::clamp<std::int32_t>(first, 0, 256);
    const std::int32_t to = std::clamp<std::int32_t>(first + count, from, 256);
    for (std::int32_t i = from; i < to; ++i) {
        (*table)[static_cast<std::size_t>(i)] =
            NearestPaletteIndex(source[static_cast<std::size_t>(i)], target, 1, 255);
    }
}

std::uint8_t DarkestPaletteIndex() {
    PaletteTable palette{};
    GetStagePalette(0, 256, palette.data());
    std::uint8_t darkest = kNoDarkerEntry;
    std::int32_t darkestSum = kWhiteSum;
    for (std::size_t i = 1; i < palette.size(); ++i) {
        const std::int32_t sum = palette[i].red + palette[i].green + palette[i].blue;
        // Strictly less keeps the first of equal sums and leaves out white, whose sum is 765.
        if (sum < darkestSum) {
            darkest = static_cast<std::uint8_t>(i);
            darkestSum = sum;
        }
    }
    return darkest;
}
