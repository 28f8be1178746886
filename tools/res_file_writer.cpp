/*
 * Collects tagged items in a sorted map and lays them out as one little-endian file image. Adding
 * and finding both turn the tag into its type value first, so a tag that fails that check is
 * neither stored nor found. The image is built by walking the map twice in the same order, once
 * for the data and once for the directory.
 */
#include "tools/res_file_writer.h"

#include "tools/le_bytes.h"
#include "tools/output_file.h"

#include <cassert>
#include <limits>

namespace resbuild {

std::optional<std::uint32_t> ResTypeValue(std::string_view tag) {
    if (tag.size() != 3 && tag.size() != 4) {
        return std::nullopt;
    }
    for (const char c : tag) {
        if (c <= ' ' || c > '~') {
            return std::nullopt;
        }
    }
    return ResTagValue(tag);
}

bool ResFileWriter::Add(std::string_view tag, std::uint16_t id, std::vector<std::uint8_t> data,
                        std::uint16_t flags) {
    const auto type = ResTypeValue(tag);
    if (!type) {
        return false;
    }
    // try_emplace leaves an existing entry untouched, so the item added first stays.
    const auto [it, added] =
        m_items.try_emplace({*type, id}, Item{std::string(tag), std::move(data), flags});
    return added;
}

const std::vector<std::uint8_t>* ResFileWriter::Find(std::string_view tag, std::uint16_t id) const {
    const auto type = ResTypeValue(tag);
    if (!type) {
        return nullptr;
    }
    const auto it = m_items.find({*type, id});
    return it == m_items.end() ? nullptr : &it->second.data;
}

std::vector<std::uint8_t> ResFileWriter::Image() const {
    std::size_t dataSize = 0;
    for (const auto& [key, item] : m_items) {
        dataSize += item.data.size();
    }
    // Two items of 10 and 6 bytes put the directory at 8 + 16 = 24.
    const std::size_t directoryOffset = kResHeaderSize + dataSize;
    assert(directoryOffset + m_items.size() * kResEntrySize <=
           std::numeric_limits<std::uint32_t>::max());

    std::vector<std::uint8_t> out;
    out.reserve(directoryOffset + m_items.size() * kResEntrySize);
    PutU16(out, kResMagic);
    PutU32(out, static_cast<std::uint32_t>(directoryOffset));
    PutU16(out, 0);
    for (const auto& [key, item] : m_items) {
        out.insert(out.end(), item.data.begin(), item.data.end());
    }

    // Offsets count from the start of the file and are right only while this loop keeps the order
    // in which the data was appended: 10 and 6 bytes give 8 and 18.
    std::uint32_t offset = kResHeaderSize;
    for (const auto& [key, item] : m_items) {
        for (std::size_t i = 0; i < kResEntryTagSize; ++i) {
            out.push_back(i < item.tag.size() ? static_cast<std::uint8_t>(item.tag[i]) : 0);
        }
        PutU16(out, key.second);
        PutU32(out, offset);
        PutU32(out, static_cast<std::uint32_t>(item.data.size()));
        PutU16(out, item.flags);
        offset += static_cast<std::uint32_t>(item.data.size());
    }
    return out;
}

bool ResFileWriter::Save(const std::filesystem::path& file, std::string* error) const {
    return WriteOutputFile(file, Image(), error);
}

} // namespace resbuild
