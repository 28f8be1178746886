// Resource items written by a test into a file of its own folder, for the suites that read
// pictures and scripts through a resource reader.
#pragma once

#include "media/sprite.h"
#include "platform/headless/headless_backend.h"
#include "tools/res_file_writer.h"
#include "tools/sprite_items.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace media_test {

// Rows of a width x height picture filled with one index.
inline std::vector<std::uint8_t> Filled(std::int32_t width, std::int32_t height,
                                        std::uint8_t index) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(SpriteStride(width)) * height, index);
}

// A headless platform, a fresh folder and the items added so far.
class ItemFixture : public testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() /
                ("media_test_" + std::to_string(::getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
    }

    void TearDown() override { std::filesystem::remove_all(m_dir); }

    void AddSprite(std::uint16_t id, std::int32_t width, std::int32_t height,
                   const std::vector<std::uint8_t>& rows,
                   resbuild::SprPacking packing = resbuild::SprPacking::Plain) {
        ASSERT_TRUE(m_items.Add("SPR", id, resbuild::SprItemBytes(width, height, rows, packing)));
    }

    void AddItem(const char* tag, std::uint16_t id, std::vector<std::uint8_t> bytes) {
        ASSERT_TRUE(m_items.Add(tag, id, std::move(bytes)));
    }

    std::filesystem::path ItemsFile() const { return m_dir / "items.res"; }

    platform::headless::HeadlessPlatform m_platform;
    resbuild::ResFileWriter m_items;
    std::filesystem::path m_dir;
};

} // namespace media_test
