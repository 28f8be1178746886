// Feeds arbitrary bytes to the file dialog's type list reader ('FIL' item): it must refuse them
// or read only what the item holds, and what it reads must say the same when written out again
// and read back.
#include "activities/shapelab/file_type_list.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

std::vector<std::uint8_t> Encode(const FileTypeList& list) {
    std::vector<std::uint8_t> bytes(list.Filter().begin(), list.Filter().end());
    bytes.push_back(0);
    const auto count = static_cast<std::uint16_t>(list.Types().size());
    bytes.push_back(static_cast<std::uint8_t>(count & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(count >> 8));
    for (const FileTypeEntry& type : list.Types()) {
        bytes.insert(bytes.end(), type.extension.begin(), type.extension.end());
        bytes.push_back(0);
        bytes.push_back(type.offset);
        bytes.push_back(static_cast<std::uint8_t>(type.signature.size()));
        bytes.insert(bytes.end(), type.signature.begin(), type.signature.end());
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto list = FileTypeList::Parse(std::span(data, size));
    if (!list) {
        return 0;
    }
    std::size_t held = list->Filter().size() + 3;
    for (const FileTypeEntry& type : list->Types()) {
        if (type.signature.size() > 255 || type.extension.find('\0') != std::string::npos) {
            __builtin_trap();
        }
        held += type.extension.size() + 3 + type.signature.size();
    }
    if (held > size) {
        __builtin_trap(); // more was read than the item holds
    }
    const std::vector<std::uint8_t> again = Encode(*list);
    const auto reread = FileTypeList::Parse(again);
    if (!reread || reread->Filter() != list->Filter() ||
        reread->Types().size() != list->Types().size()) {
        __builtin_trap();
    }
    for (std::size_t i = 0; i < list->Types().size(); ++i) {
        const FileTypeEntry& a = list->Types()[i];
        const FileTypeEntry& b = reread->Types()[i];
        if (a.extension != b.extension || a.offset != b.offset || a.signature != b.signature) {
            __builtin_trap();
        }
    }
    return 0;
}
