// Feeds arbitrary bytes to the SPR item reader: it must refuse or decode them without reading
// past the item, and a decoded picture must hold every pixel its rows address.
#include "media/sprite.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto decoded = DecodeSpr(std::span(data, size));
    if (decoded) {
        const auto needed = static_cast<std::size_t>(SpriteStride(decoded->width)) *
                            static_cast<std::size_t>(decoded->height);
        if (decoded->pixels.size() < needed || decoded->width > kMaxSpriteSide ||
            decoded->height > kMaxSpriteSide) {
            std::abort();
        }
    }
    return 0;
}
