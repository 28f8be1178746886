// Feeds arbitrary bytes to the PAL item reader, with and without gamma: it must refuse or read
// them without reading outside the item.
#include "media/palette.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> item(data, size);
    for (const double gamma : {1.0, 1.8}) {
        if (const auto colours = ReadPalItem(item, gamma)) {
            if (colours->darkest != 0 && (colours->darkest < 10 || colours->darkest > 245)) {
                __builtin_trap();
            }
        }
    }
    return 0;
}
