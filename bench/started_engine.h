// A headless engine started on a fresh machine and entered into module 1, whose callbacks are
// the record given, for the engine's timing runs.
#pragma once

#include "engine/engine.h"
#include "platform/headless/headless_backend.h"
#include "tools/res_file_writer.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine_bench {

class BenchEngine : public CZebEngine {
public:
    explicit BenchEngine(ModuleProcs& home) : m_home(home) {}
    ~BenchEngine() { Shutdown(); }
    const char* GetShortName() override { return "Brel"; }
    const char* GetTitle() override { return "Brel"; }
    const char* GetVersionString() override { return "1.15"; }
    void OnBegin() override {}
    void OnShutdown() override {}
    ModuleProcs* GetModuleProcs(std::int32_t module) override {
        return module == 1 ? &m_home : nullptr;
    }
    void Quit() override {}
    std::int16_t RunAdultOptions() override { return 1; }
    void GetScreenSize(std::int32_t* width, std::int32_t* height) override {
        *width = 640;
        *height = 480;
    }

private:
    ModuleProcs& m_home;
};

// An item added to module 1's file.
struct BenchItem {
    std::string tag;
    std::uint16_t id{0};
    std::vector<std::uint8_t> bytes;
};

// A temporary BREL_HOME holding module files 0 and 1 (picture areas at the stage's corner, and
// the items given in module 1), a headless platform, and the engine started and in module 1.
// Check Ok() before use; everything is removed when it goes.
class StartedEngine {
public:
    StartedEngine(ModuleProcs& home, const std::vector<BenchItem>& items = {}) {
        m_home = (std::filesystem::temp_directory_path() / "brel-bench-XXXXXX").string();
        if (mkdtemp(m_home.data()) == nullptr) {
            m_home.clear();
            return;
        }
        setenv("BREL_HOME", m_home.c_str(), 1);
        const auto program = std::filesystem::path(m_home) / "program";
        std::filesystem::create_directories(program);
        for (int module = 0; module <= 1; ++module) {
            resbuild::ResFileWriter writer;
            (void)writer.Add("PNT", static_cast<std::uint16_t>(module * 1000), {0, 0, 0, 0});
            for (const BenchItem& item : module == 1 ? items : std::vector<BenchItem>{}) {
                (void)writer.Add(item.tag, item.id, item.bytes);
            }
            std::string error;
            (void)writer.Save(program / ("Brel" + std::to_string(module) + ".res"), &error);
        }
        m_platform = std::make_unique<platform::headless::HeadlessPlatform>();
        m_engine = std::make_unique<BenchEngine>(home);
        m_engine->Startup();
        m_engine->Begin();
    }
    ~StartedEngine() {
        m_engine.reset();
        m_platform.reset();
        if (!m_home.empty()) {
            std::filesystem::remove_all(m_home);
            unsetenv("BREL_HOME");
        }
    }
    StartedEngine(const StartedEngine&) = delete;
    StartedEngine& operator=(const StartedEngine&) = delete;

    bool Ok() const { return m_engine != nullptr; }
    BenchEngine& Engine() { return *m_engine; }
    platform::headless::HeadlessBackend& Platform() { return m_platform->backend(); }

private:
    std::string m_home;
    std::unique_ptr<platform::headless::HeadlessPlatform> m_platform;
    std::unique_ptr<BenchEngine> m_engine;
};

} // namespace engine_bench
