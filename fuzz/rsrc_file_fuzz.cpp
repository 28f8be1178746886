// Feeds arbitrary bytes to the chunk-file reader as a module file. Opening must refuse the file
// and leave it as it was, or accept it; an accepted file must give every chunk back within its
// bounds, take a new chunk, and still hold every chunk it held after the change and the
// compaction at closing.
#include "fuzz_home.h"
#include "kit/rsrc_file.h"
#include "platform/headless/headless_backend.h"
#include "tests/kit/fake_rsrc_host.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using Chunks = std::map<std::pair<std::uint32_t, std::int16_t>, std::vector<std::uint8_t>>;

// The folder of the module file, removed with the private home when the process ends. Kept in
// memory where the system offers a folder there: every change syncs the file to the disk.
const std::filesystem::path& Folder() {
    static const brel_fuzz::FuzzHome home(std::filesystem::is_directory("/dev/shm")
                                              ? std::filesystem::path("/dev/shm")
                                              : std::filesystem::temp_directory_path());
    static const std::filesystem::path folder = [] {
        home.Clear();
        return home.Drive();
    }();
    return folder;
}

std::string ReadBack(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What FindEntry finds for each (type, id): the first entry of that name.
Chunks Read(CRsrcFile& file) {
    Chunks chunks;
    const std::vector<RsrcEntry> entries(file.Entries().begin(), file.Entries().end());
    for (const RsrcEntry& entry : entries) {
        if (chunks.count({entry.type, entry.id}) != 0) {
            continue;
        }
        std::vector<std::uint8_t> data(entry.size);
        if (file.ReadResource(data.data(), static_cast<std::int32_t>(data.size()), entry.type,
                              entry.id) != static_cast<std::int32_t>(entry.size)) {
            std::fputs("a chunk of an accepted file could not be read\n", stderr);
            __builtin_trap();
        }
        chunks[{entry.type, entry.id}] = std::move(data);
    }
    return chunks;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::headless::HeadlessPlatform platform;
    brel_test::FakeRsrcHost host;
    host.userFolder = Folder().string();
    const std::filesystem::path path = Folder() / "Mod3000.rsc";
    const std::string input(reinterpret_cast<const char*>(data), size);
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(input.data(), static_cast<std::streamsize>(input.size()));
    }

    Chunks before;
    std::int16_t newId = 0;
    {
        CRsrcFile file(host, 3000, nullptr, RsrcFolder::User, 0, false);
        if (!file.IsOpen()) {
            if (ReadBack(path) != input) {
                std::fputs("a refused file was changed\n", stderr);
                __builtin_trap();
            }
            return 0;
        }
        before = Read(file);
        for (const auto& [name, bytes] : before) {
            if (name.first == kPictureChunk) {
                file.ReadPicture(name.second);
            }
        }
        while (file.HasResource(ChunkType("fuzz"), newId)) {
            ++newId;
        }
        const std::vector<std::uint8_t> added(100, 0xF7);
        if (file.AddResourceData(added.data(), 100, ChunkType("fuzz"), newId) != 0) {
            std::fputs("adding to an accepted file failed\n", stderr);
            __builtin_trap();
        }
        before[{ChunkType("fuzz"), newId}] = added;
    }

    CRsrcFile again(host, 3000, nullptr, RsrcFolder::User, 0, true);
    if (!again.IsOpen() || Read(again) != before) {
        std::fputs("the file lost or changed chunks\n", stderr);
        __builtin_trap();
    }
    return 0;
}
