// Saving a child's 64 KB picture into a chunk file that holds 100 chunks.
#include "kit/rsrc_file.h"
#include "platform/headless/headless_backend.h"
#include "tests/kit/fake_rsrc_host.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::int16_t kPicture = 40;

void BM_SavePictureInto100Chunks(benchmark::State& state) {
    platform::headless::HeadlessPlatform platform;
    // The process number keeps two runs at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("rsrc_file_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    brel_test::FakeRsrcHost host;
    host.userFolder = folder.string();
    host.pictures[kPicture] = PictureRows{256, 256, std::vector<std::uint8_t>(256 * 256, 0x3C)};
    {
        // The inner braces end the file object's life before the folder under it is removed.
        CRsrcFile file(host, 3000, nullptr, RsrcFolder::User, 0, false);
        const std::vector<std::uint8_t> work(1024, 0x11);
        // Ids 1 to 99 give 99 small chunks; the picture written next makes the hundredth.
        for (std::int16_t id = 1; id < 100; ++id) {
            file.AddResourceData(work.data(), 1024, ChunkType("slot"), id);
        }
        // Written once untimed, so that the first timed save, like the later ones, reuses an id
        // that has already been written.
        file.WritePicture(kPicture, 1);
        for (auto _ : state) {
            // Leaves by break, not return, so the folder is still removed after a failure.
            if (file.WritePicture(kPicture, 1) != 1) {
                state.SkipWithError("the picture was not saved");
                break;
            }
        }
        // Each save counts as 65,540 bytes: 65,536 pixels and 4 more.
        state.SetBytesProcessed(state.iterations() * (256 * 256 + 4));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SavePictureInto100Chunks)->Unit(benchmark::kMicrosecond);

} // namespace
