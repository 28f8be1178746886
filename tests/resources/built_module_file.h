// A module's resource file as the build leaves it, read item by item for the content tests.
#pragma once

#include "media/sprite.h"
#include "resources/res_mgr.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

class BuiltModuleFile {
public:
    // BrelN.res of the build, for module N.
    explicit BuiltModuleFile(int module) : m_module(module) {
        const std::string name = "Brel" + std::to_string(module) + ".res";
        std::ifstream in(std::filesystem::path(BREL_BUILD_DIR) / name, std::ios::binary);
        m_bytes.assign(std::istreambuf_iterator<char>(in), {});
        const auto header = DecodeResHeader(m_bytes, m_bytes.size());
        if (!header) {
            return;
        }
        const auto entries = DecodeResDirectory(
            std::span<const std::uint8_t>(m_bytes).subspan(header->directoryOffset),
            m_bytes.size(), nullptr);
        if (entries) {
            m_entries = *entries;
        }
    }

    // The bytes of an item by its type and module-relative id.
    std::optional<std::span<const std::uint8_t>> Item(std::int32_t type, int id) const {
        for (const ResEntry& entry : m_entries) {
            if (entry.type == type && entry.id == 1000 * m_module + id) {
                return std::span<const std::uint8_t>(m_bytes).subspan(entry.offset, entry.size);
            }
        }
        return std::nullopt;
    }

    // A picture by its module-relative id.
    std::optional<DecodedSpr> Picture(int id) const {
        const auto item = Item(kResTypeSPR, id);
        return item ? DecodeSpr(*item) : std::nullopt;
    }

private:
    int m_module;
    std::vector<std::uint8_t> m_bytes;
    std::vector<ResEntry> m_entries;
};
