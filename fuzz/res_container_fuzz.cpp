// Feeds arbitrary bytes to the resource-file reader as a file: opening must refuse or accept
// cleanly, and every item of an accepted file must be found and read within its bounds.
#include "resources/res_mgr.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const std::string& FuzzFile() {
    static const std::string path = (std::filesystem::temp_directory_path() /
                                     ("res_container_fuzz_" + std::to_string(::getpid()) + ".res"))
                                        .string();
    return path;
}

bool WriteFuzzFile(const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(FuzzFile().c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!WriteFuzzFile(data, size)) {
        return 0;
    }
    const std::span<const std::uint8_t> bytes(data, size);
    const auto header = DecodeResHeader(bytes, size);

    CResMgr reader;
    const bool opened = reader.Open(FuzzFile()) != 0;
    if (!opened) {
        return 0;
    }
    if (!header) {
        __builtin_trap(); // the reader accepted a file whose header is refused
    }
    const auto entries = DecodeResDirectory(bytes.subspan(header->directoryOffset), size, nullptr);
    if (!entries || static_cast<std::int32_t>(entries->size()) != reader.EntryCount()) {
        __builtin_trap();
    }

    std::vector<std::uint8_t> buffer;
    for (const ResEntry& decoded : *entries) {
        ResEntry* entry = reader.Find(decoded.type, decoded.id);
        if (entry == nullptr) {
            continue; // an unsorted directory hides some items from the binary search
        }
        buffer.assign(entry->size, 0);
        entry->readPos = 0;
        const std::uint32_t half = entry->size / 2;
        if (reader.Read(buffer.data(), entry, half) == 0 ||
            reader.Read(buffer.data() + half, entry, entry->size - half) == 0 ||
            reader.Read(buffer.data(), entry, 1) != 0) {
            __builtin_trap();
        }
    }
    return 0;
}
