// Feeds arbitrary bytes to the SND item reader: it must refuse or decode them without reading
// past the item, keep every chunk within what its length field can say (a delta chunk keeps its
// table's decoded length) and the sound within the most a sound holds,
// accept only plain file names, and reverse what it decoded back to the same samples.
#include "media/sound_item.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

namespace {

std::vector<std::uint8_t> Joined(const SoundChunks& chunks) {
    std::vector<std::uint8_t> all;
    for (const auto& chunk : chunks) {
        all.insert(all.end(), chunk.begin(), chunk.end());
    }
    return all;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span item(data, size);
    if (const auto name = SndFileName(item)) {
        if (name->empty() || name->find_first_of("/\\:") != std::string::npos || *name == "..") {
            std::abort();
        }
    }
    auto decoded = DecodeSndItem(item);
    if (!decoded) {
        return 0;
    }
    std::size_t total = 0;
    for (const auto& chunk : *decoded) {
        if (chunk.size() > 0xFFFF) {
            std::abort();
        }
        total += chunk.size();
    }
    if (total > kMaxSoundBytes) {
        std::abort();
    }
    const auto before = Joined(*decoded);
    ReverseSamples(*decoded);
    ReverseSamples(*decoded);
    if (Joined(*decoded) != before) {
        std::abort();
    }
    return 0;
}
