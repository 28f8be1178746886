// brel-fonbuild: writes a raster font file from a face list (see font_file_writer.h).
//
//   brel-fonbuild FACELIST OUTPUT [REGULAR BOLD ITALIC]
//
// The output's file stem, upper-cased, becomes the font module's name. With the three typeface
// files, each face's glyphs are drawn from the one of its weight and slant; without, they are
// boxes.
#include "tools/font_file_writer.h"
#include "tools/output_file.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 6) {
        std::cerr << "usage: brel-fonbuild FACELIST OUTPUT [REGULAR BOLD ITALIC]\n";
        return 2;
    }
    const std::filesystem::path faceList = argv[1];
    const std::filesystem::path output = argv[2];
    std::ifstream in(faceList, std::ios::binary);
    if (!in) {
        std::cerr << "brel-fonbuild: cannot read " << faceList.string() << "\n";
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::string error;
    std::vector<resbuild::RasterFace> faces = resbuild::ParseFaceList(text, &error);
    if (argc == 6) {
        for (resbuild::RasterFace& face : faces) {
            const char* typeface = face.bold ? argv[4] : face.italic ? argv[5] : argv[3];
            if (!error.empty() || !resbuild::DrawFaceGlyphs(face, typeface, &error)) {
                break;
            }
        }
    }
    std::string moduleName = output.stem().string();
    for (char& c : moduleName) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const std::vector<std::uint8_t> bytes = error.empty()
                                                ? resbuild::BuildFontFile(moduleName, faces, &error)
                                                : std::vector<std::uint8_t>{};
    if (!error.empty()) {
        std::cerr << "brel-fonbuild: " << faceList.string() << ": " << error << "\n";
        return 1;
    }
    if (!resbuild::WriteOutputFile(output, bytes, &error)) {
        std::cerr << "brel-fonbuild: " << error << "\n";
        return 1;
    }
    return 0;
}
