// A headless engine with a stage, a sprite cache, animations and a resource file of test
// pictures, for the media timing runs.
#pragma once

#include "engine/engine_test_access.h"
#include "media/anim.h"
#include "engine/media_test_engine.h"
#include "media/rect_list.h"
#include "media/sprite_cache.h"
#include "media/stage_dib.h"
#include "platform/display_context.h"
#include "platform/headless/headless_backend.h"
#include "tools/res_file_writer.h"
#include "tools/sprite_items.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace media_bench {

// A 64 x 64 picture with a clear border, and a 640 x 480 background with some detail, as
// items 1005 and 1000.
class BenchStage {
public:
    BenchStage() {
        EngineTestAccess::SetStageSize(m_engine, 640, 480);
        EngineTestAccess::MakeSpriteCache(m_engine);
        EngineTestAccess::MakeDirtyList(m_engine);
        EngineTestAccess::MakeAnimations(m_engine);
        m_engine.StageSurface()->Create(640, 480, nullptr);
        m_engine.BackSurface()->Create(640, 480, nullptr);
        m_engine.BackSurface()->Fill(12);
        EngineTestAccess::SetCurrentModule(m_engine, 1);
        EngineTestAccess::SetBusy(m_engine, false);
        EngineTestAccess::SetRunning(m_engine, true);

        resbuild::ResFileWriter items;
        std::vector<std::uint8_t> sprite(64 * 64, 0);
        for (int y = 4; y < 60; ++y) {
            for (int x = 4; x < 60; ++x) {
                sprite[static_cast<std::size_t>(y) * 64 + x] =
                    static_cast<std::uint8_t>(20 + x / 8);
            }
        }
        (void)items.Add("SPR", 1005,
                        resbuild::SprItemBytes(64, 64, sprite, resbuild::SprPacking::Plain));
        std::vector<std::uint8_t> back(640 * 480);
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) {
                back[static_cast<std::size_t>(y) * 640 + x] = static_cast<std::uint8_t>(
                    y < 330 ? 40 + (x / 80 + y / 60) % 3 : 90 + (x * y) % 7);
            }
        }
        (void)items.Add("SPR", 1000,
                        resbuild::SprItemBytes(640, 480, back, resbuild::SprPacking::Packed));
        m_file = std::filesystem::temp_directory_path() /
                 ("media_bench_" + std::to_string(::getpid()) + ".res");
        (void)m_engine.OpenItems(items, m_file);
        m_window.assign(640 * 480, 0);
    }
    ~BenchStage() {
        // Only the parts set up here exist: nothing to leave or shut down.
        EngineTestAccess::SetRunning(m_engine, false);
        std::filesystem::remove(m_file);
    }

    CZebEngine& Engine() { return m_engine; }
    platform::IndexedDC WindowDC() {
        return platform::IndexedDC(platform::IndexedCanvas{m_window.data(), 640, 480, 640});
    }

private:
    platform::headless::HeadlessPlatform m_platform;
    media_test::TestEngine m_engine;
    std::filesystem::path m_file;
    std::vector<std::uint8_t> m_window;
};

} // namespace media_bench
