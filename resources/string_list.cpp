/*
 * Finds a string by walking the item from its first string and counting NULs, since the item
 * stores no offsets. StringListItem does the search and the bounds checks, and CopyStringListItem
 * builds on it. Returned views point into the caller's bytes, so they must not outlive them.
 */
#include "resources/string_list.h"

#include "platform/little_endian.h"

#include <algorithm>

namespace {

constexpr std::size_t kCountSize = 2;

} // namespace

std::uint16_t StringListCount(std::span<const std::uint8_t> item) {
    return platform::LittleEndianReader(item).U16(0);
}

std::optional<std::string_view> StringListItem(std::span<const std::uint8_t> item,
                                               std::uint32_t k) {
    // Every string takes at least its NUL, so an item holds no more strings than it has bytes
    // after the count.
    if (k == 0 || k > StringListCount(item) || k > item.size() - std::min(item.size(), kCountSize)) {
        return std::nullopt;
    }
    std::size_t pos = kCountSize;
    for (std::uint32_t n = 1; pos < item.size(); ++n) {
        const auto start = item.begin() + static_cast<std::ptrdiff_t>(pos);
        const auto end = std::find(start, item.end(), std::uint8_t{0});
        if (n == k) {
            return std::string_view(reinterpret_cast<const char*>(&*start),
                                    static_cast<std::size_t>(end - start));
        }
        // Steps over the NUL. A last string without one puts pos past the item's size, which ends
        // the loop.
        pos = static_cast<std::size_t>(end - item.begin()) + 1;
    }
    return std::nullopt;
}

void CopyStringListItem(std::span<const std::uint8_t> item, std::uint32_t k,
                        std::span<char> buffer) {
    if (buffer.empty()) {
        return;
    }
    const std::string_view text = StringListItem(item, k).value_or(std::string_view());
    // One byte is kept for the NUL: "HELLO" in a buffer of 4 becomes "HEL".
    const std::size_t length = std::min(text.size(), buffer.size() - 1);
    text.copy(buffer.data(), length);
    buffer[length] = '\0';
}
