// Writes a raster font file (.FON): a module of the 16-bit Windows executable layout ("MZ"
// stub, "NE" header, resource table) holding one FONTDIR resource and one FONT resource of
// version 2.0 per face. Each face covers the ANSI characters 0x20..0xFF at one pixel height
// and width; the glyphs are plain boxes (space and no-break space are blank), enough for a
// face to be found by name and measured.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace resbuild {

struct RasterFace {
    std::string name;             // face name, 1..31 characters
    std::uint16_t pixelHeight{0}; // 1..64
    std::uint16_t pixelWidth{0};  // glyph cell width, 1..32
    bool bold{false};
    bool italic{false};
};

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
