// Timing of the resource reader: finding an item in a large directory and opening a module
// file with many items.
#include "resources/res_fixture.h"
#include "resources/res_mgr.h"

#include <benchmark/benchmark.h>

namespace {

// A module file with `count` items spread over four types, each a few bytes long.
std::string WriteModuleFile(const ResFixtureFolder& folder, int count) {
    static const char* const kTags[] = {"SPR", "SND", "ANI", "PAL"};
    resbuild::ResFileWriter writer;
    for (int i = 0; i < count; ++i) {
        const auto id = static_cast<std::uint16_t>(i / 4);
        const auto byte = static_cast<std::uint8_t>(i);
        if (!writer.Add(kTags[i % 4], id, {byte, byte, byte, byte})) {
            return {};
        }
    }
    return folder.Write("Brel" + std::to_string(count) + ".res", writer);
}

void BM_FindAmong10000Items(benchmark::State& state) {
    ResFixtureFolder folder;
    CResMgr reader;
    if (reader.Open(WriteModuleFile(folder, 10000)) == 0) {
        state.SkipWithError("the module file did not open");
        return;
    }
    static const std::int32_t kTypes[] = {kResTypeSPR, kResTypeSND, kResTypeANI, kResTypePAL};
    std::int32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(reader.Find(kTypes[i % 4], i % 2500));
        i = (i + 7919) % 10000;
    }
}
BENCHMARK(BM_FindAmong10000Items);

void BM_OpenModuleFileWith5000Items(benchmark::State& state) {
    ResFixtureFolder folder;
    const std::string file = WriteModuleFile(folder, 5000);
    CResMgr reader;
    for (auto _ : state) {
        if (reader.Open(file) == 0) {
            state.SkipWithError("the module file did not open");
            return;
        }
        reader.Close();
    }
}
BENCHMARK(BM_OpenModuleFileWith5000Items)->Unit(benchmark::kMicrosecond);

} // namespace
