// A captured window frame written out as a PNG file, so a person can look at what a screen test
// checked (the tests write them when an environment variable names a folder).
#pragma once

#include "engine/game_calls.h"
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace shelltest {

inline void WriteFramePng(const std::filesystem::path& file,
                          const platform::headless::CapturedFrame& frame) {
    std::vector<std::uint8_t> rgb;
    for (std::int32_t y = 0; y < frame.height; ++y) {
        for (std::int32_t x = 0; x < frame.width; ++x) {
            const auto c = frame.colourAt(x, y);
            rgb.insert(rgb.end(), {c.red, c.green, c.blue});
        }
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(frame.width);
    image.height = static_cast<png_uint_32>(frame.height);
    image.format = PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr));
}

// The whole stage drawn again and shown: the window's frame, written as <folder>/<name>.png
// when the environment variable names a folder.
inline const platform::headless::CapturedFrame&
ShowWholeStage(platform::headless::HeadlessBackend& host, const char* variable,
               const std::string& name) {
    const Rect16 all(0, 0, 640, 480);
    InvalidateRect16(&all);
    UpdateStage(0);
    const platform::headless::CapturedFrame& frame = host.frames().back();
    EXPECT_EQ(frame.width, 640);
    EXPECT_EQ(frame.height, 480);
    if (const char* folder = std::getenv(variable)) {
        WriteFramePng(std::filesystem::path(folder) / (name + ".png"), frame);
    }
    return frame;
}

} // namespace shelltest
