// The window's picture in the number line's play-throughs: every image the program presented,
// each laid where it went, so a small update (an arrow blinking off, a portrait's mouth) shows
// over the whole screen drawn before it.
#pragma once

#include "platform/headless/headless_backend.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace numberline_test {

class PlayScreen {
public:
    static constexpr std::int32_t kWidth = 640;
    static constexpr std::int32_t kHeight = 480;

    explicit PlayScreen(const std::vector<platform::headless::CapturedFrame>& frames)
        : m_pixels(static_cast<std::size_t>(kWidth * kHeight)) {
        for (const auto& frame : frames) {
            m_palette = frame.palette;
            for (std::int32_t y = 0; y < frame.height; ++y) {
                for (std::int32_t x = 0; x < frame.width; ++x) {
                    const std::int32_t sx = frame.offset.x + x;
                    const std::int32_t sy = frame.offset.y + y;
                    if (sx >= 0 && sx < kWidth && sy >= 0 && sy < kHeight) {
                        m_pixels[Index(sx, sy)] = frame.indexAt(x, y);
                    }
                }
            }
        }
    }

    std::uint8_t indexAt(std::int32_t x, std::int32_t y) const { return m_pixels[Index(x, y)]; }
    platform::Rgb colourAt(std::int32_t x, std::int32_t y) const {
        return m_palette[indexAt(x, y)];
    }

    // With BREL_FRAME_DIR set, the screen is kept there as a PPM picture to look at.
    void Keep(const std::string& name) const {
        const char* dir = std::getenv("BREL_FRAME_DIR");
        if (dir == nullptr) {
            return;
        }
        FILE* out = std::fopen((std::string(dir) + "/" + name + ".ppm").c_str(), "wb");
        if (out == nullptr) {
            return;
        }
        std::fprintf(out, "P6\n%d %d\n255\n", kWidth, kHeight);
        for (std::int32_t y = 0; y < kHeight; ++y) {
            for (std::int32_t x = 0; x < kWidth; ++x) {
                const auto colour = colourAt(x, y);
                const unsigned char rgb[3] = {colour.red, colour.green, colour.blue};
                std::fwrite(rgb, 1, 3, out);
            }
        }
        std::fclose(out);
    }

private:
    static std::size_t Index(std::int32_t x, std::int32_t y) {
        return static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
    }

    std::vector<std::uint8_t> m_pixels;
    std::array<platform::Rgb, 256> m_palette{};
};

} // namespace numberline_test
