// The lab's module file as the build leaves it, read item by item for the content tests.
#pragma once

#include "media/sprite.h"
#include "resources/res_mgr.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

class LabModuleFile {
public:
    LabModuleFile() {
        std::ifstream in(std::filesystem::path(BREL_BUILD_DIR) / "Brel3.res", std::ios::binary);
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

    // The bytes of an item of the lab by its type and module-relative id.
    std::optional<std::span<const std::uint8_t>> Item(std::int32_t type, int id) const {
        for (const ResEntry& entry : m_entries) {
            if (entry.type == type && entry.id == 3000 + id) {
                return std::span<const std::uint8_t>(m_bytes).subspan(entry.offset, entry.size);
            }
        }
        return std::nullopt;
    }

    // A picture of the lab by its module-relative id.
    std::optional<DecodedSpr> Picture(int id) const {
        const auto item = Item(kResTypeSPR, id);
        return item ? DecodeSpr(*item) : std::nullopt;
    }

private:
    std::vector<std::uint8_t> m_bytes;
    std::vector<ResEntry> m_entries;
};

// The module file, read once for all tests.
inline const LabModuleFile& BuiltLabModule() {
    static const LabModuleFile file;
    return file;
}
