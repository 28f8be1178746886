// Feeds arbitrary sheets and character lists to the glyph-sheet reader: every glyph it defines
// must lie inside the sheet, whatever marks the sheet holds.
//
// Input: width byte, height byte, character count byte, the characters, then the pixels (rows
// of the picture's stride, zero-filled when short).
#include "kit/glyph_sheet.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
        return 0;
    }
    const std::int32_t width = data[0] % 64 + 1;
    const std::int32_t height = data[1] % 64 + 1;
    const std::size_t count = std::min<std::size_t>(data[2], size - 3);
    const std::vector<std::uint8_t> chars(data + 3, data + 3 + count);
    const std::int32_t stride = (width + 3) / 4 * 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(stride) * height, 0);
    const std::size_t given = std::min(pixels.size(), size - 3 - count);
    std::copy(data + 3 + count, data + 3 + count + given, pixels.begin());

    const kit::PictureBits sheet{pixels.data(), width, height, stride};
    const kit::GlyphSheetLayout layout = kit::ReadGlyphSheet(sheet, chars);
    for (const kit::GlyphMetrics& g : layout.glyphs) {
        if (!g.defined) {
            continue;
        }
        const std::int32_t top = g.offset / stride;
        const std::int32_t left = g.offset % stride;
        if (g.offset < 0 || g.height < 0 || g.advance < 1 || left + g.advance > width ||
            top + g.height > height || g.ascent < 0 || g.descent < 0) {
            std::abort();
        }
    }
    return 0;
}
