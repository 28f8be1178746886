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

    // The pictures an animation script shows (its image steps, "no picture" left out), in order;
    // empty when the script is missing.
    std::vector<std::int32_t> PicturesShownBy(int script) const {
        constexpr std::int16_t kShowImage = 1;
        constexpr std::int16_t kEnd = -1;
        constexpr std::int32_t kNoPicture = 2;
        std::vector<std::int32_t> pictures;
        const auto item = Item(kResTypeANI, script);
        if (!item) {
            return pictures;
        }
        for (std::size_t at = 0; at + 6 <= item->size(); at += 6) {
            const auto op = static_cast<std::int16_t>((*item)[at] | ((*item)[at + 1] << 8));
            const auto value = static_cast<std::int32_t>(
                static_cast<std::uint32_t>((*item)[at + 2]) |
                (static_cast<std::uint32_t>((*item)[at + 3]) << 8) |
                (static_cast<std::uint32_t>((*item)[at + 4]) << 16) |
                (static_cast<std::uint32_t>((*item)[at + 5]) << 24));
            if (op == kEnd) {
                break;
            }
            if (op == kShowImage && value != kNoPicture) {
                pictures.push_back(value);
            }
        }
        return pictures;
    }

private:
    int m_module;
    std::vector<std::uint8_t> m_bytes;
    std::vector<ResEntry> m_entries;
};
