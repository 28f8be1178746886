// Timing run of opening the lab's Save browser over a lab file holding twenty saved paintings:
// the panel, the new painting's thumbnail and the twenty thumbnails read from the file (target:
// under 10 ms).
#include "activities/shapelab/file_browser.h"
#include "engine/game_calls.h"
#include "kit/stage_rsrc_host.h"
#include "media/sprite.h"
#include "platform/little_endian.h"
#include "started_engine.h"
#include "tools/sprite_items.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr std::int16_t kSlotWidth = 56;
constexpr std::int16_t kSlotHeight = 62;

// The chunk files' folders: one folder for everything.
class FolderHost : public StageRsrcFileHost {
public:
    // One string answers for both the program's and the user's folder, and it is handed out
    // unchanged, so the caller puts the closing separator on it.
    explicit FolderHost(std::string folder) : m_folder(std::move(folder)) {}
    bool IsNetworkInstall() override { return false; }
    std::string ProgramFolder() override { return m_folder; }
    std::string CurrentUserFolder() override { return m_folder; }
    std::optional<std::string> NetworkUserFolder() override { return std::nullopt; }

private:
    std::string m_folder;
};

engine_bench::BenchItem Solid(std::uint16_t id, std::int32_t width, std::int32_t height,
                              std::uint8_t index) {
    // The buffer is sized by the stride, not the width, because a row may be longer than its
    // visible pixels; any extra bytes get the same index.
    const std::vector<std::uint8_t> rows(
        static_cast<std::size_t>(SpriteStride(width)) * static_cast<std::size_t>(height), index);
    return {"SPR", id, resbuild::SprItemBytes(width, height, rows, resbuild::SprPacking::Plain)};
}

// The panels' pictures 930..945 at the sizes of the lab's own.
std::vector<engine_bench::BenchItem> PanelPictures() {
    // Ids run 1000 above the panel numbers, and each fill index is the id less 1890: 1930 gets 40,
    // 1945 gets 55. The two loops below keep the same rule for the ids left out here.
    std::vector<engine_bench::BenchItem> items = {Solid(1930, kSlotWidth, kSlotHeight, 40),
                                                  Solid(1931, 66, 72, 41),
                                                  Solid(1932, kSlotWidth, kSlotHeight, 42),
                                                  Solid(1933, kSlotWidth, kSlotHeight, 43),
                                                  Solid(1939, 220, 34, 49),
                                                  Solid(1940, 220, 34, 50),
                                                  Solid(1945, 66, 72, 55)};
    for (std::uint16_t id = 1934; id <= 1938; ++id) {
        items.push_back(Solid(id, 76, 30, static_cast<std::uint8_t>(id - 1890)));
    }
    for (std::uint16_t id = 1941; id <= 1944; ++id) {
        items.push_back(Solid(id, 40, 50, static_cast<std::uint8_t>(id - 1890)));
    }
    return items;
}

void BM_OpenSaveBrowserWithTwentyThumbnails(benchmark::State& state) {
    ModuleProcs home{};
    engine_bench::StartedEngine started(home, PanelPictures());
    if (!started.Ok()) {
        state.SkipWithError("no engine");
        return;
    }
    // BREL_HOME must be set by this point, since a path cannot be built from a null pointer.
    const auto folder = std::filesystem::path(std::getenv("BREL_HOME")) / "user";
    std::filesystem::create_directories(folder);
    FolderHost host(folder.string() + "/");
    CRsrcFile lab(host, kLabModule, nullptr, RsrcFolder::User, 0, false);
    auto record = std::make_unique<WorkRecord>();
    record->SetPaintType(1);
    record->SetPaletteSet(1);
    SlotTable table{};
    // A thumbnail is two little-endian 16-bit words, width then height, followed by one byte per
    // pixel: 4 + 56 * 62 = 3476 bytes.
    std::vector<std::uint8_t> thumbnail(4 + kSlotWidth * kSlotHeight);
    platform::WriteLeU16(thumbnail.data(), kSlotWidth);
    platform::WriteLeU16(thumbnail.data() + 2, kSlotHeight);
    for (std::int16_t k = 0; k < kSavedSlots; ++k) {
        const auto id = static_cast<std::int16_t>(kLabModule + k);
        // Only the pixels change from slot to slot, 60 for the first and 61 for the next; the size
        // words in front stay as written.
        std::memset(thumbnail.data() + 4, 60 + k, thumbnail.size() - 4);
        // The work and its thumbnail share one id, and the thumbnail is tried only once the work
        // has been written.
        if (WriteWorkChunk(lab, id, *record) != 0 ||
            lab.AddResourceData(thumbnail.data(), static_cast<std::int32_t>(thumbnail.size()),
                                kThumbnailChunk, id) != 0) {
            state.SkipWithError("lab file not written");
            return;
        }
        table[static_cast<std::size_t>(k)] = SlotEntry{0, id};
    }
    // Stored after the loop, so the table names only chunks that were written.
    StoreSlotTable(lab, kLabModule, table);
    const BevelColours colours{71, 84, 83, 25, 83};
    std::int16_t confirmed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::int16_t painting = SpriteNew(349, 395, 1);
        std::memset(SpriteGetBits(painting), 90,
                    static_cast<std::size_t>(SpriteGetStride(painting)) * 395);
        SpriteReleaseBits(painting);
        state.ResumeTiming();
        // Construction alone is timed. The record, the lab file and the result are passed by
        // address and are declared outside the loop, so they outlive each browser.
        auto browser = std::make_unique<CShapeFileBrowser>(4, 5, 930, painting, kLabModule, colours,
                                                           record.get(), &lab, true, &confirmed);
        state.PauseTiming();
        if (!browser->Valid()) {
            state.SkipWithError("the browser did not open");
            return;
        }
        // Destroyed by hand while the clock is stopped; left to the end of the scope, the closing
        // would fall into the measured time.
        browser.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSaveBrowserWithTwentyThumbnails)->Unit(benchmark::kMillisecond);

} // namespace
