// A small game for the engine tests: a title object answering the engine's questions and three
// modules whose callbacks log what they see and run per-test hooks.
#pragma once

#include "engine/engine.h"
#include "platform/headless/headless_backend.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace enginetest {

// What a module's callbacks do besides logging; empty = nothing.
struct ModuleHooks {
    std::function<void()> init;
    std::function<void()> afterStart;
    std::function<void()> idle;
    std::function<void()> exit;
    std::function<std::int16_t()> beforeExit;
    std::function<std::int16_t(std::int32_t)> key;
};

// Modules 1 (home), 2 and 3.
inline constexpr int kModules = 3;

class TestEngine : public CZebEngine {
public:
    TestEngine();
    ~TestEngine();

    const char* GetShortName() override { return "Brel"; }
    const char* GetTitle() override { return "Brel"; }
    const char* GetVersionString() override { return "1.15"; }
    void OnBegin() override { Log("OnBegin"); }
    void OnShutdown() override { Log("OnShutdown"); }
    ModuleProcs* GetModuleProcs(std::int32_t module) override;
    // Logs and posts a close request to the window when there is one.
    void Quit() override;
    std::int16_t RunAdultOptions() override;
    void GetScreenSize(std::int32_t* width, std::int32_t* height) override {
        *width = 640;
        *height = 480;
    }

    void Log(const std::string& line) { m_log.push_back(line); }
    // Lines of the log that start with prefix.
    std::vector<std::string> LogLines(const std::string& prefix) const;

    std::vector<std::string> m_log;
    std::array<ModuleHooks, kModules + 1> m_hooks;
    std::int16_t m_adultAnswer{0};
    int m_quits{0};
    platform::WindowHandle m_window;
    // Off: the destructor leaves the shutdown to the engine's own destructor.
    bool m_shutdownOnDestroy{true};
};

// The engine under test (the callbacks have no context argument).
TestEngine& Engine();

// A fresh machine: a temporary BREL_HOME, removed afterwards.
class ScopedHome {
public:
    ScopedHome();
    ~ScopedHome();
    const std::filesystem::path& Path() const { return m_path; }
    // Native folder of drive C: (the program folder).
    std::filesystem::path ProgramFolder() const { return m_path / "program"; }

private:
    std::filesystem::path m_path;
};

// Writes a resource file for module m (Brel<m>.res) into folder. originItem adds PNT m000
// holding (x, y); sizeItem PNT m001 holding (width, height).
struct PictureArea {
    bool hasOrigin{true};
    std::int16_t x{0};
    std::int16_t y{0};
    bool hasSize{false};
    std::int16_t width{0};
    std::int16_t height{0};
};
// An item a test adds to a module file.
struct FixtureItem {
    std::string tag;
    std::uint16_t id{0};
    std::vector<std::uint8_t> bytes;
};
void WriteModuleFile(const std::filesystem::path& folder, int module, PictureArea area = {},
                     const std::vector<FixtureItem>& extra = {});
// A picture item of one palette index all over.
FixtureItem SolidPicture(std::uint16_t id, std::int32_t width, std::int32_t height,
                         std::uint8_t index);
// A sound item of samples samples, all of one value.
FixtureItem SolidSound(std::uint16_t id, std::size_t samples, std::uint8_t value);

} // namespace enginetest

#include <gtest/gtest.h>
#include <memory>

namespace enginetest {

// Headless platform, fresh machine with module files 0 to 3 in the program folder, the engine
// and a main window whose close request shuts the engine down, as the view does.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture();
    ~EngineFixture() override;

    // Startup, then Begin (enters the home module).
    void Start();
    // Posts and lets the engine see a close request for the main window.
    void PostClose();

    platform::headless::HeadlessPlatform m_platform;
    ScopedHome m_home;
    std::unique_ptr<TestEngine> m_engine;
    platform::WindowHandle m_window;
};

} // namespace enginetest
