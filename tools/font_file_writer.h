// Writes a raster font file (.FON): a module of the 16-bit Windows executable layout ("MZ"
// stub, "NE" header, resource table) holding one FONTDIR resource and one FONT resource of
// version 2.0 per face. Each face covers the ANSI characters 0x20..0xFF at one pixel height,
// each character with its own width: glyphs drawn from a typeface (DrawFaceGlyphs), or plain
// boxes of the face's width (space and no-break space blank) for a face given none.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace resbuild {

// One character of a raster face: its width (1..64) and its pixels, width x the face's height,
// rows top first, 1 = ink.
struct RasterGlyph {
    std::uint16_t width{0};
    std::vector<std::uint8_t> ink;
};

struct RasterFace {
    RasterFace() = default;
    RasterFace(std::string faceName, std::uint16_t height, std::uint16_t width, bool isBold,
               bool isItalic)
        : name(std::move(faceName)), pixelHeight(height), pixelWidth(width), bold(isBold),
          italic(isItalic) {}

    std::string name;             // face name, 1..31 characters
    std::uint16_t pixelHeight{0}; // 1..64
    std::uint16_t pixelWidth{0};  // average character width, 1..32 (the boxes' width)
    bool bold{false};
    bool italic{false};
    // Rows above the baseline; 0: four fifths of the height.
    std::uint16_t ascent{0};
    // The characters 0x20..0xFF in order; empty: boxes.
    std::vector<RasterGlyph> glyphs;
};

// Draws the face's characters from a typeface file with FreeType, 1-bit, sized so that the
// typeface's ascender and descender fill the face's height. A character the typeface lacks is
// blank at the face's width. False, with *error set, when the typeface cannot be read.
bool DrawFaceGlyphs(RasterFace& face, const std::filesystem::path& typeface, std::string* error);

// The bytes of a font file named `moduleName` (its resident module name, 1..8 characters)
// holding the faces in order (1..32 of them). Empty, with *error set, when a value is outside
// its range.
std::vector<std::uint8_t> BuildFontFile(std::string_view moduleName,
                                        const std::vector<RasterFace>& faces, std::string* error);

// Reads a face list: one face a line, "NAME HEIGHT WIDTH normal|bold upright|italic"; blank
// lines and lines starting with '#' are skipped. Empty, with *error set ("line N: ..."), on a
// malformed line.
std::vector<RasterFace> ParseFaceList(std::string_view text, std::string* error);

} // namespace resbuild
