// Feeds arbitrary bytes to the loading of a painting. As a single-painting file: the chunk file
// is opened, its work record read and its slot table shown; a record read must be whole and
// sound, and every slot shown must name a painting whose chunks are there. As a record or a
// sample item: one loaded must be sound, and a sample's pixels must not have wrapped.
#include "activities/shapelab/lab_file.h"
#include "activities/shapelab/work_record.h"
#include "fuzz_home.h"
#include "platform/file.h"
#include "platform/headless/headless_backend.h"
#include "tests/kit/fake_rsrc_host.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <vector>

namespace {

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

void CheckFile(std::span<const std::uint8_t> bytes) {
    const std::filesystem::path path = Folder() / "painting.rsc";
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    brel_test::FakeRsrcHost host;
    host.userFolder = Folder().string();
    auto file =
        platform::File::open(path.string(), platform::FileAccess::ReadWrite,
                             platform::FileCreation::OpenExisting, platform::FileShare::DenyNone);
    if (!file) {
        return;
    }
    CRsrcFile container(host, kLabModule, &*file);
    if (!container.IsOpen()) {
        return;
    }
    auto record = std::make_unique<WorkRecord>();
    if (ReadWorkChunk(container, kLabModule, *record) == 0 && !IsSoundWorkRecord(*record)) {
        __builtin_trap();
    }
    const SlotTable slots = ReadSlotTable(container, kLabModule, kSlotTableEntries);
    for (const SlotEntry& slot : slots) {
        if (slot.chunkId == 0) {
            continue;
        }
        if (slot.chunkId < kLabModule || slot.chunkId >= kLabModule + kSavedSlots ||
            !container.HasResource(kWorkChunk, slot.chunkId) ||
            !container.HasResource(kThumbnailChunk, slot.chunkId)) {
            __builtin_trap();
        }
    }
}

void CheckRecord(std::span<const std::uint8_t> bytes) {
    auto record = std::make_unique<WorkRecord>();
    if (LoadWorkRecord(bytes, *record) && !IsSoundWorkRecord(*record)) {
        __builtin_trap();
    }
    if (LoadSampleRecord(bytes, *record)) {
        if (!IsSoundWorkRecord(*record)) {
            __builtin_trap();
        }
        for (std::int32_t r = 0; r < kCanvasHeight; ++r) {
            const auto row = record->CanvasRow(r);
            for (std::int32_t c = 0; c < kCanvasWidth; ++c) {
                if (row[static_cast<std::size_t>(c)] > 255 - kSampleColourOffset) {
                    __builtin_trap(); // a pixel lowered below 0 wraps to the top
                }
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::headless::HeadlessPlatform platform;
    const std::span<const std::uint8_t> bytes(data, size);
    CheckFile(bytes);

    // A record is 139,052 bytes: the input also stands for one, repeated to that length.
    std::vector<std::uint8_t> whole(kWorkRecordSize);
    for (std::size_t i = 0; size != 0 && i < whole.size(); ++i) {
        whole[i] = data[i % size];
    }
    for (const std::span<const std::uint8_t> record :
         {bytes, std::span<const std::uint8_t>(whole)}) {
        CheckRecord(record);
    }
    return 0;
}
