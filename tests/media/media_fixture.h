// A test engine whose resource reader holds items the test writes, for the sprite, static,
// animation and redraw suites.
#pragma once

#include "engine/engine.h"
#include "engine/res_mgr.h"
#include "media/rect_list.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "platform/headless/headless_backend.h"
#include "tools/res_file_writer.h"
#include "tools/sprite_items.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace media_test {

// An engine whose resource readers all hold one test file, and whose module entry only records
// that it was asked for.
class TestEngine : public CZebEngine {
public:
    const char* GetShortName() override { return "Brel"; }
    const char* GetTitle() override { return "Brel test"; }
    const char* GetVersionString() override { return "1.0"; }
    void OnBegin() override {}
    void OnShutdown() override {}
    ModuleProcs* GetModuleProcs(std::int32_t) override { return nullptr; }
    void Quit() override {}
    std::int16_t RunAdultOptions() override { return 0; }
    void GetScreenSize(std::int32_t* width, std::int32_t* height) override {
        *width = 640;
        *height = 480;
    }
    void EnterModule(std::int32_t module, std::int32_t) override { entered.push_back(module); }

    std::vector<std::int32_t> entered;
};

// Rows of a width x height picture filled with one index.
inline std::vector<std::uint8_t> Filled(std::int32_t width, std::int32_t height,
                                        std::uint8_t index) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(SpriteStride(width)) * height, index);
}

// Sets up a test engine with a sprite cache and a dirty list; WriteItems puts a resource file
// behind it.
class MediaTest : public testing::Test {
protected:
    void SetUp() override {
        m_engine = std::make_unique<TestEngine>();
        m_engine->m_stageWidth = 640;
        m_engine->m_stageHeight = 480;
        m_engine->m_spriteCache = std::make_unique<CSpriteCache>();
        m_engine->m_dirtyList = std::make_unique<CRectList>();
        m_dir = std::filesystem::temp_directory_path() /
                ("media_test_" + std::to_string(::getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }

    void TearDown() override {
        // Only the parts set up here exist: nothing to leave or shut down.
        m_engine->m_running = 0;
        m_engine.reset();
        std::filesystem::remove_all(m_dir);
    }

    void AddSprite(std::uint16_t id, std::int32_t width, std::int32_t height,
                   const std::vector<std::uint8_t>& rows,
                   resbuild::SprPacking packing = resbuild::SprPacking::Plain) {
        ASSERT_TRUE(m_items.Add("SPR", id, resbuild::SprItemBytes(width, height, rows, packing)));
    }

    void AddItem(const char* tag, std::uint16_t id, std::vector<std::uint8_t> bytes) {
        ASSERT_TRUE(m_items.Add(tag, id, std::move(bytes)));
    }

    // Writes the items added so far and opens them as every module's resource file.
    void WriteItems() {
        const auto file = m_dir / "items.res";
        std::string error;
        ASSERT_TRUE(m_items.Save(file, &error)) << error;
        for (auto& reader : m_engine->m_resMgr) {
            ASSERT_EQ(reader->Open(file.string()), 1);
        }
    }

    CSpriteCache& Cache() { return *m_engine->m_spriteCache; }

    platform::headless::HeadlessPlatform m_platform;
    std::unique_ptr<TestEngine> m_engine;
    resbuild::ResFileWriter m_items;
    std::filesystem::path m_dir;
};

} // namespace media_test
