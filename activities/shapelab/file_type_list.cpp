/*
 * Turns a packed resource item into a list of file types and tests a file's leading bytes against
 * it. Load fetches the item and hands its bytes to Parse, which walks them with a single cursor
 * and gives up at the first field that would run past the end. CheckFileType then reads the file
 * once per entry, in list order, so the order of the entries decides which type wins.
 */
#include "activities/shapelab/file_type_list.h"

#include "engine/game_calls.h"
#include "platform/file.h"
#include "platform/little_endian.h"
#include "platform/paths.h"

#include <filesystem>
#include <memory>

std::optional<FileTypeList> FileTypeList::Parse(std::span<const std::uint8_t> item) {
    FileTypeList list;
    std::size_t at = 0;
    // Reads up to the next NUL and moves the cursor past it: three letters at 0 give a NUL at 3
    // and leave `at` at 4. Without a NUL the cursor stays put and the whole parse fails.
    const auto text = [&]() -> std::optional<std::string> {
        for (std::size_t end = at; end < item.size(); ++end) {
            if (item[end] == 0) {
                std::string value(reinterpret_cast<const char*>(item.data() + at), end - at);
                at = end + 1;
                return value;
            }
        }
        return std::nullopt;
    };
    const auto filter = text();
    if (!filter || !platform::LeFieldFits(item.size(), at, 2)) {
        return std::nullopt;
    }
    list.m_filter = *filter;
    const std::int16_t count = platform::ReadLeI16(item.data() + at);
    at += 2;
    // A negative count would skip the loop and pass a damaged item off as an empty list.
    if (count < 0) {
        return std::nullopt;
    }
    for (std::int16_t i = 0; i < count; ++i) {
        FileTypeEntry entry;
        const auto extension = text();
        if (!extension || !platform::LeFieldFits(item.size(), at, 2)) {
            return std::nullopt;
        }
        entry.extension = *extension;
        entry.offset = item[at];
        const std::size_t length = item[at + 1];
        at += 2;
        // The length byte comes from the item, so it is checked before iterators are formed from
        // it. A three-letter extension with two signature bytes takes 4 + 2 + 2 = 8 bytes.
        if (!platform::LeFieldFits(item.size(), at, length)) {
            return std::nullopt;
        }
        entry.signature.assign(item.begin() + static_cast<std::ptrdiff_t>(at),
                               item.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        list.m_types.push_back(std::move(entry));
    }
    return list;
}

std::optional<FileTypeList> FileTypeList::Load(std::int16_t id) {
    if (ResItemExists(kFileTypeListType, id) == 0) {
        return std::nullopt;
    }
    std::uint32_t size = 0;
    // The deleter releases the item on every return path; Parse copies what it keeps, so the list
    // outlives it.
    const std::unique_ptr<std::uint8_t, void (*)(std::uint8_t*)> item(
        LoadResItem(kFileTypeListType, id, &size), FreeResItem);
    if (item == nullptr) {
        return std::nullopt;
    }
    return Parse(std::span(item.get(), size));
}

std::int16_t FileTypeList::CheckFileType(const std::string& path) const {
    if (!checksTypes) {
        return 0;
    }
    const auto mapped = platform::mapPath(path);
    std::error_code error;
    const auto status = mapped
                            ? std::filesystem::status(*mapped, error)
                            : std::filesystem::file_status(std::filesystem::file_type::not_found);
    // A failed status query also gives -3, as does a path that cannot be mapped.
    if (error || !std::filesystem::exists(status)) {
        return -3;
    }
    if (!std::filesystem::is_regular_file(status)) {
        return -2;
    }
    auto file =
        platform::File::open(path, platform::FileAccess::Read, platform::FileCreation::OpenExisting,
                             platform::FileShare::DenyNone);
    if (!file) {
        return -2;
    }
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < m_types.size(); ++i) {
        const FileTypeEntry& type = m_types[i];
        bytes.resize(type.signature.size());
        // Offsets count from the start of the file, so each entry seeks anew after the previous
        // read moved the position.
        if (!file->seek(type.offset, platform::SeekFrom::Begin) ||
            !file->readExact(bytes.data(), bytes.size())) {
            return -2;
        }
        if (bytes == type.signature) {
            return static_cast<std::int16_t>(i);
        }
    }
    return -1;
}
