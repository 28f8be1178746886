// One click routed through every step to the last hot spot of the list: 200 animations and 50
// statics under the point decline it, and 99 hot spots there have no handler.
#include "engine/engine.h"
#include "engine/spot_list.h"
#include "media/anim.h"
#include "media/sprite.h"
#include "platform/headless/headless_backend.h"
#include "tools/res_file_writer.h"
#include "tools/sprite_items.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

constexpr std::uint16_t kPicture = 1100;
int gTaken = 0;

std::int16_t Decline(CZebAnim*, std::int16_t) {
    return 0;
}
std::int16_t DeclineStatic(CZebStatic*, std::int16_t) {
    return 0;
}
std::int16_t DeclinePoint(Point16) {
    return 0;
}
void Take(std::int16_t) {
    ++gTaken;
}

ModuleProcs gHome = [] {
    ModuleProcs procs{};
    procs.AnimClick = Decline;
    procs.StaticClick = DeclineStatic;
    procs.PointClick = DeclinePoint;
    return procs;
}();

class BenchEngine : public CZebEngine {
public:
    ~BenchEngine() { Shutdown(); }
    const char* GetShortName() override { return "Brel"; }
    const char* GetTitle() override { return "Brel"; }
    const char* GetVersionString() override { return "1.15"; }
    void OnBegin() override {}
    void OnShutdown() override {}
    ModuleProcs* GetModuleProcs(std::int32_t module) override {
        return module == 1 ? &gHome : nullptr;
    }
    void Quit() override {}
    std::int16_t RunAdultOptions() override { return 1; }
    void GetScreenSize(std::int32_t* width, std::int32_t* height) override {
        *width = 640;
        *height = 480;
    }
};

void WriteModule(const std::filesystem::path& folder, int module) {
    resbuild::ResFileWriter writer;
    (void)writer.Add("PNT", static_cast<std::uint16_t>(module * 1000), {0, 0, 0, 0});
    if (module == 1) {
        const std::vector<std::uint8_t> rows(static_cast<std::size_t>(SpriteStride(20)) * 20, 40);
        (void)writer.Add("SPR", kPicture,
                         resbuild::SprItemBytes(20, 20, rows, resbuild::SprPacking::Plain));
    }
    std::string error;
    (void)writer.Save(folder / ("Brel" + std::to_string(module) + ".res"), &error);
}

void BM_ClickToTheLastHotSpot(benchmark::State& state) {
    std::string home = (std::filesystem::temp_directory_path() / "brel-bench-XXXXXX").string();
    if (mkdtemp(home.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("BREL_HOME", home.c_str(), 1);
    const auto program = std::filesystem::path(home) / "program";
    std::filesystem::create_directories(program);
    WriteModule(program, 0);
    WriteModule(program, 1);
    {
        platform::headless::HeadlessPlatform platform;
        BenchEngine engine;
        engine.Startup();
        engine.Begin();
        for (int i = 0; i < 200; ++i) {
            engine.m_anims->Create(POINT{100 - i % 10, 100 - i % 7}, kPicture);
        }
        for (int i = 0; i < 50; ++i) {
            engine.AddStatic(kPicture % 1000, static_cast<std::int16_t>(100 - i % 9),
                             static_cast<std::int16_t>(100 - i % 5), 0);
        }
        for (int i = 0; i < 100; ++i) {
            auto spot = std::make_unique<CSpot>(1001 + i);
            spot->SetRect(RECT{90, 90, 130, 130});
            spot->m_handler = i == 99 ? Take : nullptr;
            engine.m_spots->Add(std::move(spot));
        }
        gTaken = 0;
        for (auto _ : state) {
            engine.OnMouseDown(platform::Point{105, 105});
        }
        if (gTaken != static_cast<int>(state.iterations())) {
            state.SkipWithError("the last hot spot did not take every click");
        }
    }
    std::filesystem::remove_all(home);
    unsetenv("BREL_HOME");
}
BENCHMARK(BM_ClickToTheLastHotSpot);

} // namespace
