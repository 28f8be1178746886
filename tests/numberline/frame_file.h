// Keeps a captured frame as a PPM picture in $BREL_FRAME_DIR, so a person can look at what a
// play-through showed; nothing when the variable is not set.
#pragma once

#include "platform/headless/headless_backend.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace numberline_test {

inline void KeepFrameFile(const platform::headless::CapturedFrame& frame, const std::string& name) {
    const char* dir = std::getenv("BREL_FRAME_DIR");
    if (dir == nullptr) {
        return;
    }
    const std::string path = std::string(dir) + "/" + name + ".ppm";
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        return;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", frame.width, frame.height);
    for (std::int32_t y = 0; y < frame.height; ++y) {
        for (std::int32_t x = 0; x < frame.width; ++x) {
            const auto colour = frame.colourAt(x, y);
            const unsigned char rgb[3] = {colour.red, colour.green, colour.blue};
            std::fwrite(rgb, 1, 3, out);
        }
    }
    std::fclose(out);
}

} // namespace numberline_test
