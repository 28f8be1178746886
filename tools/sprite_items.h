// Pictures and their hot points, written from picture files and readable text:
//   SPR  @file.png or @file.svg: the picture mapped to its module's palette (the PAL item of id
//        module x 1000 built before it in the same manifest, else PAL 0); pixels whose alpha is
//        below one half become index 0 (transparent), the others the nearest colour of entries
//        10..245 that the palette does not reserve (palette_items.h). SVG files are drawn to PNG
//        with rsvg-convert first.
//        @file.png exact: the pixels are palette indices, kept as they are (0 stays
//        transparent): the PNG is colour-mapped (its indices are taken, its colours ignored) or
//        8-bit grey (its values are taken).
//        The item is packed with zlib when that makes it smaller.
//   HT#  hot points: triples "id x y" (signed 16-bit each), one sprite each.
#pragma once

#include "tools/item_encoder.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace resbuild {

enum class SprPacking { Plain, Packed, Smaller };

// A picture as RGBA bytes (4 per pixel, rows of width pixels, top first), or what is wrong.
struct RgbaPicture {
    std::int32_t width{0};
    std::int32_t height{0};
    std::vector<std::uint8_t> pixels;
    std::string error;
};

// Reads a source's picture file: PNG as it is, SVG drawn with rsvg-convert (1 to 4096 pixels
// each way).
RgbaPicture ReadPicture(const ItemSource& source);
// Whether a file name names a picture ReadPicture reads (.png or .svg, any case).
bool IsPictureFile(const std::filesystem::path& file);

// The bytes of an SPR item for width x height pixels given as rows of SpriteStride(width)
// bytes, top-down.
std::vector<std::uint8_t> SprItemBytes(std::int32_t width, std::int32_t height,
                                       std::span<const std::uint8_t> rows, SprPacking packing);

// RGBA pixels (4 bytes each, rows of width pixels) mapped to rows of palette indices as SPR
// items hold them; palette is the PAL item's bytes (i16 count, then red-green-blue triples).
// No pixel is mapped to a reserved entry.
std::vector<std::uint8_t> MapToPalette(std::int32_t width, std::int32_t height,
                                       std::span<const std::uint8_t> rgba,
                                       std::span<const std::uint8_t> palette,
                                       const PaletteEntries& reserved = {});

// A colour-mapped or 8-bit grey PNG's pixels as they are stored (one byte each, rows of width
// pixels), or what is wrong.
struct IndexedPicture {
    std::int32_t width{0};
    std::int32_t height{0};
    std::vector<std::uint8_t> indices;
    std::string error;
};
IndexedPicture DecodeIndexedPng(std::span<const std::uint8_t> png);

EncodeResult EncodeSprite(const ItemSource& source, const BuiltItems& built);
EncodeResult EncodeHotspots(const ItemSource& source, const BuiltItems& built);

} // namespace resbuild
