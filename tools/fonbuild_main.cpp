// brel-fonbuild: writes a raster font file from a face list (see font_file_writer.h).
//
//   brel-fonbuild FACELIST OUTPUT
//
// The output's file stem, upper-cased, becomes the font module's name.
#include "tools/font_file_writer.h"
#include "tools/output_file.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <iterator>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: brel-fonbuild FACELIST OUTPUT\n";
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
    const std::vector<resbuild::RasterFace> faces = resbuild::ParseFaceList(text, &error);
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
