// Feeds arbitrary bytes to the SPT and SP# readers: they must refuse or read them without reading
// outside the item, and a mask never holds more than its rows.
#include "engine/spot_list.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> item(data, size);
    if (const auto shape = DecodeSpotShape(item)) {
        const std::int64_t rows = std::int64_t{shape->bottom} - shape->top + 1;
        if (shape->mask.size() > size - 8 ||
            (!shape->mask.empty() &&
             static_cast<std::int64_t>(shape->mask.size()) > rows * shape->maskStride)) {
            __builtin_trap();
        }
    }
    if (const auto ids = DecodeSpotIds(item)) {
        if (ids->size() != (size - 2) / 2) {
            __builtin_trap();
        }
    }
    return 0;
}
