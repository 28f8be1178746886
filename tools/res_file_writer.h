// Writes resource files: an 8-byte header, the item data and a directory of 16-byte entries
// sorted by type value and id, all little-endian (the layout is in resources/res_layout.h).
#pragma once

#include "resources/res_layout.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace resbuild {

// The type value of a tag: its characters read as a big-endian number ("SPR" is 0x535052).
// Empty when the tag is not three or four printable ASCII characters without spaces.
std::optional<std::uint32_t> ResTypeValue(std::string_view tag);

// Collects the items of one resource file and lays them out.
class ResFileWriter {
public:
    // Adds an item. False (and nothing added) when the tag is not a valid tag or an item of
    // the same tag and id is already there.
    [[nodiscard]] bool Add(std::string_view tag, std::uint16_t id, std::vector<std::uint8_t> data,
                           std::uint16_t flags = 0);

    // The data of an item added before, or null.
    const std::vector<std::uint8_t>* Find(std::string_view tag, std::uint16_t id) const;

    std::size_t Count() const { return m_items.size(); }

    // The whole file: header, item data in directory order, then the directory.
    std::vector<std::uint8_t> Image() const;

    // Writes Image() to a file (see WriteOutputFile). On failure answers false and says why in
    // *error.
    [[nodiscard]] bool Save(const std::filesystem::path& file, std::string* error) const;

private:
    struct Item {
        std::string tag;
        std::vector<std::uint8_t> data;
        std::uint16_t flags{0};
    };
    // Keyed by (type value, id), which is the directory order.
    std::map<std::pair<std::uint32_t, std::uint16_t>, Item> m_items;
};

} // namespace resbuild
