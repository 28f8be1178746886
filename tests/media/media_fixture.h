// The fixture of the sprite, static, animation and redraw suites: a test engine with a sprite
// cache and a dirty list, and the resource items the test writes.
#pragma once

#include "media/rect_list.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "media_test_engine.h"
#include "platform/headless/headless_backend.h"
#include "tools/sprite_items.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace media_test {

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
    void WriteItems() { ASSERT_TRUE(m_engine->OpenItems(m_items, m_dir / "items.res")); }

    CSpriteCache& Cache() { return *m_engine->m_spriteCache; }

    platform::headless::HeadlessPlatform m_platform;
    std::unique_ptr<TestEngine> m_engine;
    resbuild::ResFileWriter m_items;
    std::filesystem::path m_dir;
};

} // namespace media_test
