// One pass of the engine's idle pump with nothing due: a module entered, no message queued,
// the module's Idle already run in this tick.
#include "engine/engine.h"
#include "platform/headless/headless_backend.h"
#include "tools/res_file_writer.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

void NoIdle() {}

ModuleProcs gHome = [] {
    ModuleProcs procs{};
    procs.Idle = NoIdle;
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
    std::string error;
    (void)writer.Save(folder / ("Brel" + std::to_string(module) + ".res"), &error);
}

void BM_IdlePassNothingDue(benchmark::State& state) {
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
        engine.Idle();
        for (auto _ : state) {
            // Hold the clock inside one tick so the module's Idle is not due.
            platform->fakeClock().set(100000);
            engine.Idle();
        }
    }
    std::filesystem::remove_all(home);
    unsetenv("BREL_HOME");
}
BENCHMARK(BM_IdlePassNothingDue);

} // namespace
