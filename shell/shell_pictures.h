// The program's own bitmaps (the adult options' pictures, the credits, the main frame's tile):
// PNG files named by bitmap id in the "pictures" folder of the resource path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// Where bitmap id's file is; nullopt when the resource path does not lead anywhere.
std::optional<std::filesystem::path> ShellPicturePath(int id);

// A bitmap's pixels as 0xRRGGBB colours, rows top first.
struct ShellBitmap {
    std::int32_t width{0};
    std::int32_t height{0};
    std::vector<std::uint32_t> colours;

    std::uint32_t ColourAt(std::int32_t x, std::int32_t y) const {
        return colours[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)];
    }
};

// Bitmap id's pixels; nullopt when it is missing or cannot be read.
std::optional<ShellBitmap> LoadShellBitmap(int id);
