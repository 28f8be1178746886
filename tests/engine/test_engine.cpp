/*
 * Runs a small logging game on the real engine and builds the files and window it needs. The
 * module callbacks carry no context argument, so they reach the current engine through a
 * file-level pointer that the constructor sets and the destructor clears. Each callback writes its
 * log line first and then runs the test's hook, if there is one. The fixture writes the module
 * files, creates the engine and then the window; a close request posted to that window comes back
 * through its procedure and shuts the engine down.
 */
#include "test_engine.h"

#include "engine/engine_test_access.h"
#include "media/sprite.h"
#include "platform/window.h"
#include "tools/res_file_writer.h"
#include "tools/sound_items.h"
#include "tools/sprite_items.h"

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace enginetest {

namespace {

TestEngine* gEngine = nullptr;

// Each flag brings its own leading space, so the result can follow a log line directly: "Init 1
// inInit busy" with both set, plain "Init 1" with neither.
std::string Flags() {
    const TestEngine& e = Engine();
    return std::string(EngineTestAccess::InInit(e) ? " inInit" : "") + (e.IsBusy() ? " busy" : "");
}

template <int M> void InitProc() {
    Engine().Log("Init " + std::to_string(M) + Flags());
    if (Engine().m_hooks[M].init) {
        Engine().m_hooks[M].init();
    }
}

template <int M> void AfterStartProc() {
    Engine().Log("AfterStart " + std::to_string(M) + Flags());
    if (Engine().m_hooks[M].afterStart) {
        Engine().m_hooks[M].afterStart();
    }
}

template <int M> void IdleProc() {
    Engine().Log("Idle " + std::to_string(M));
    if (Engine().m_hooks[M].idle) {
        Engine().m_hooks[M].idle();
    }
}

// Answers 0 when the test has set no key hook.
template <int M> std::int16_t KeyProc(std::int32_t key) {
    Engine().Log("Key " + std::to_string(M));
    return Engine().m_hooks[M].key ? Engine().m_hooks[M].key(key) : 0;
}

template <int M> std::int16_t BeforeExitProc() {
    Engine().Log("BeforeExit " + std::to_string(M));
    return Engine().m_hooks[M].beforeExit ? Engine().m_hooks[M].beforeExit() : 0;
}

template <int M> void ExitProc() {
    // A running engine destroyed without Shutdown leaves its module after the test's own
    // object is gone.
    if (gEngine == nullptr) {
        return;
    }
    Engine().Log("Exit " + std::to_string(M));
    if (Engine().m_hooks[M].exit) {
        Engine().m_hooks[M].exit();
    }
}

template <int M> void NotifyProc(std::int16_t code) {
    Engine().Log("Notify " + std::to_string(M) + " " + std::to_string(code));
}

// The module number is a template argument because the callbacks receive none: each M yields
// separate functions that know their own module. Callbacks not assigned here stay empty.
template <int M> ModuleProcs MakeProcs() {
    ModuleProcs procs{};
    procs.Init = InitProc<M>;
    procs.AfterStart = AfterStartProc<M>;
    procs.Idle = IdleProc<M>;
    procs.Key = KeyProc<M>;
    procs.BeforeExit = BeforeExitProc<M>;
    procs.Exit = ExitProc<M>;
    procs.Notify = NotifyProc<M>;
    return procs;
}

// Indexed by module number, so slot 0 is an empty filler.
std::array<ModuleProcs, kModules + 1> gProcs = {ModuleProcs{}, MakeProcs<1>(), MakeProcs<2>(),
                                                MakeProcs<3>()};

// Low byte first. Negative values keep their two's complement bits: -2 is 0xFFFE and is stored as
// FE FF.
void AppendLittle16(std::vector<std::uint8_t>& bytes, std::int16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>((static_cast<std::uint16_t>(value) >> 8) & 0xFF));
}

} // namespace

// Needs a live TestEngine, since the pointer is dereferenced unchecked.
TestEngine& Engine() {
    return *gEngine;
}

TestEngine::TestEngine() {
    gEngine = this;
    // The table outlives each engine. Rebuilding it drops callbacks that an earlier test replaced
    // through GetModuleProcs.
    gProcs = {ModuleProcs{}, MakeProcs<1>(), MakeProcs<2>(), MakeProcs<3>()};
}

TestEngine::~TestEngine() {
    // Here the overrides, log and hooks still exist and gEngine is still set, so OnShutdown and
    // the exit callbacks can record what happens. In the base destructor they no longer could.
    if (m_shutdownOnDestroy) {
        Shutdown();
    }
    // If a newer engine has registered itself meanwhile, its pointer is kept.
    if (gEngine == this) {
        gEngine = nullptr;
    }
}

// Points into the shared table, so a test can swap single callbacks. Module 0 and numbers above
// kModules give null.
ModuleProcs* TestEngine::GetModuleProcs(std::int32_t module) {
    if (module < 1 || module > kModules) {
        return nullptr;
    }
    return &gProcs[static_cast<std::size_t>(module)];
}

// Does not shut down by itself: under EngineFixture that happens when the window procedure handles
// WM_CLOSE.
void TestEngine::Quit() {
    Log("Quit");
    ++m_quits;
    if (m_window) {
        platform::PostMessage(m_window, platform::WM_CLOSE, 0, 0);
    }
}

std::int16_t TestEngine::RunAdultOptions() {
    Log("RunAdultOptions current=" + std::to_string(CurrentModule()) +
        " previous=" + std::to_string(PreviousModule()));
    return m_adultAnswer;
}

std::vector<std::string> TestEngine::LogLines(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const auto& line : m_log) {
        // A match counts only at position 0. The prefix "Init 1" also finds "Init 1 busy", and an
        // empty prefix finds every line.
        if (line.rfind(prefix, 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

ScopedHome::ScopedHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "brel-engine-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    m_path = pattern;
    setenv("BREL_HOME", m_path.c_str(), 1);
    std::filesystem::create_directories(ProgramFolder());
    std::filesystem::create_directories(m_path / "windows");
}

ScopedHome::~ScopedHome() {
    // With an error code, a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
    unsetenv("BREL_HOME");
}

FixtureItem SolidPicture(std::uint16_t id, std::int32_t width, std::int32_t height,
                         std::uint8_t index) {
    // Rows are SpriteStride(width) bytes long, so any padding after the last pixel holds the index
    // too.
    const std::vector<std::uint8_t> rows(
        static_cast<std::size_t>(SpriteStride(width)) * static_cast<std::size_t>(height), index);
    return {"SPR", id, resbuild::SprItemBytes(width, height, rows, resbuild::SprPacking::Plain)};
}

FixtureItem SolidSound(std::uint16_t id, std::size_t samples, std::uint8_t value) {
    return {"SND", id, resbuild::SndItemBytes(std::vector<std::uint8_t>(samples, value))};
}

void WriteModuleFile(const std::filesystem::path& folder, int module, PictureArea area,
                     const std::vector<FixtureItem>& extra) {
    resbuild::ResFileWriter writer;
    // Ids start at a thousand per module: module 2 gets PNT 2000 and 2001 and IST 2999.
    const auto base = static_cast<std::uint16_t>(module * 1000);
    if (area.hasOrigin) {
        std::vector<std::uint8_t> bytes;
        AppendLittle16(bytes, area.x);
        AppendLittle16(bytes, area.y);
        (void)writer.Add("PNT", base, bytes);
    }
    if (area.hasSize) {
        std::vector<std::uint8_t> bytes;
        AppendLittle16(bytes, area.width);
        AppendLittle16(bytes, area.height);
        (void)writer.Add("PNT", static_cast<std::uint16_t>(base + 1), bytes);
    }
    // An item every file has, so that even a file without PNT items has a directory.
    (void)writer.Add("IST", static_cast<std::uint16_t>(base + 999), {0, 0});
    for (const FixtureItem& item : extra) {
        if (!writer.Add(item.tag, item.id, item.bytes)) {
            throw std::runtime_error("cannot add fixture item " + item.tag);
        }
    }
    std::filesystem::create_directories(folder);
    std::string error;
    if (!writer.Save(folder / ("Brel" + std::to_string(module) + ".res"), &error)) {
        throw std::runtime_error(error);
    }
}

EngineFixture::EngineFixture() {
    for (int module = 0; module <= kModules; ++module) {
        WriteModuleFile(m_home.ProgramFolder(), module);
    }
    m_engine = std::make_unique<TestEngine>();
    platform::WindowParams params;
    params.title = "Brel";
    params.width = 640;
    params.height = 480;
    // Looks m_engine up when a message arrives. WM_CLOSE is answered here and not passed on to
    // DefWindowProc; the window lasts until the fixture destroys it.
    params.proc = [this](const platform::Message& message) -> std::int64_t {
        if (message.message == platform::WM_CLOSE) {
            m_engine->Log("WM_CLOSE");
            m_engine->Shutdown();
            return 0;
        }
        return platform::DefWindowProc(message);
    };
    m_window = platform::CreateWindow(params);
    // From here on Quit has a window to post to; before, it only logs and counts.
    m_engine->m_window = m_window;
}

EngineFixture::~EngineFixture() {
    // The engine goes first, so its shutdown runs while the window it refers to still exists.
    m_engine.reset();
    platform::DestroyWindow(m_window);
}

// Not called by the constructor, so hooks and answers set beforehand are in place when the home
// module is entered.
void EngineFixture::Start() {
    m_engine->Startup();
    m_engine->Begin();
}

// Sends the same message as Quit, but adds no "Quit" line and leaves m_quits alone.
void EngineFixture::PostClose() {
    platform::PostMessage(m_window, platform::WM_CLOSE, 0, 0);
}

} // namespace enginetest
