// The fixture of the kit suites that run on a started engine through the game-facing calls:
// a headless platform, module files in the program folder, the engine in its home module with
// the main window as its stage view, and pictures made and read as rows of text.
#pragma once

#include "engine/game_calls.h"
#include "engine/test_engine.h"
#include "picture_text.h"
#include "platform/window.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kit_test {

using Rows = std::vector<std::string>;

using enginetest::SolidPicture;

class StageKitTest : public enginetest::EngineFixture {
protected:
    // Module 1's file holds items besides the fixture's own.
    explicit StageKitTest(const std::vector<enginetest::FixtureItem>& items = {}) {
        if (!items.empty()) {
            enginetest::WriteModuleFile(m_home.ProgramFolder(), 1, {}, items);
        }
        Start();
        m_engine->SetStageView(m_window);
        // Shown, so the mouse's messages reach it.
        platform::ShowWindow(m_window, platform::Visibility::Shown);
    }

    // The whole stage drawn again and shown; the frame it made.
    const platform::headless::CapturedFrame& ShowWholeStage() {
        const Rect16 all(0, 0, 640, 480);
        InvalidateRect16(&all);
        UpdateStage(0);
        const platform::headless::CapturedFrame& frame = m_platform->frames().back();
        EXPECT_EQ(frame.width, 640);
        EXPECT_EQ(frame.height, 480);
        return frame;
    }

    // A program-made picture from rows of pixel characters; its id.
    static std::int16_t Picture(const Rows& rows) {
        const auto width = static_cast<std::int16_t>(rows.front().size());
        const auto height = static_cast<std::int16_t>(rows.size());
        const std::int16_t id = SpriteNew(width, height, 1);
        EXPECT_GT(id, 0);
        std::uint8_t* bits = SpriteGetBits(id);
        const std::int16_t stride = SpriteGetStride(id);
        for (std::int16_t y = 0; y < height; ++y) {
            for (std::int16_t x = 0; x < width; ++x) {
                bits[y * stride + x] = CharPixel(rows[y][x]);
            }
        }
        SpriteReleaseBits(id);
        return id;
    }

    // A blank picture of a size; its id.
    static std::int16_t Blank(std::int16_t width, std::int16_t height) {
        return Picture(Rows(static_cast<std::size_t>(height), std::string(width, '.')));
    }

    // A picture's pixels as rows of text (padding left out).
    static Rows Text(std::int16_t id) {
        std::int16_t width = 0;
        std::int16_t height = 0;
        SpriteGetSize(id, &width, &height);
        const std::uint8_t* bits = SpriteGetBits(id);
        const std::int16_t stride = SpriteGetStride(id);
        Rows rows;
        for (std::int16_t y = 0; y < height; ++y) {
            std::string row;
            for (std::int16_t x = 0; x < width; ++x) {
                row += PixelChar(bits[y * stride + x]);
            }
            rows.push_back(row);
        }
        return rows;
    }
};

} // namespace kit_test
