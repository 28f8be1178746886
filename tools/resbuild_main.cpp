// brel-resbuild: writes a resource file from a manifest (see manifest.h).
//
//   brel-resbuild [--depfile FILE] [--search DIR]... MANIFEST OUTPUT
//
// --depfile writes a make-style list of the files the output was built from, for the build.
// --search names a folder where sources not found beside the manifest are looked up (the
// build's generated sources); it may be given more than once.
#include "tools/manifest.h"

#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Escapes a path for a make-style dependency line.
std::string DepfilePath(const std::filesystem::path& path) {
    std::string out;
    for (const char c : path.string()) {
        if (c == ' ' || c == '#' || c == '\\') {
            out.push_back('\\');
        } else if (c == '$') {
            out.push_back('$');
        }
        out.push_back(c);
    }
    return out;
}

bool WriteDepfile(const std::filesystem::path& depfile, const std::filesystem::path& output,
                  const std::vector<std::filesystem::path>& inputs) {
    std::ofstream out(depfile, std::ios::trunc);
    out << DepfilePath(output) << ":";
    for (const auto& input : inputs) {
        out << " \\\n  " << DepfilePath(input);
    }
    out << "\n";
    out.close();
    return static_cast<bool>(out);
}

int Usage() {
    std::cerr << "usage: brel-resbuild [--depfile FILE] [--search DIR]... MANIFEST OUTPUT\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path depfile;
    std::vector<std::filesystem::path> searchDirs;
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--depfile" && i + 1 < argc) {
            depfile = argv[++i];
        } else if (arg == "--search" && i + 1 < argc) {
            searchDirs.emplace_back(argv[++i]);
        } else if (!arg.empty() && arg.front() == '-') {
            return Usage();
        } else {
            paths.emplace_back(arg);
        }
    }
    if (paths.size() != 2) {
        return Usage();
    }
    const std::filesystem::path& manifest = paths[0];
    const std::filesystem::path& output = paths[1];

    const resbuild::ManifestBuild build = resbuild::BuildFromManifest(manifest, searchDirs);
    if (!build.error.empty()) {
        std::cerr << "brel-resbuild: " << build.error << "\n";
        return 1;
    }
    std::string error;
    if (!build.writer.Save(output, &error)) {
        std::cerr << "brel-resbuild: " << error << "\n";
        return 1;
    }
    if (!depfile.empty() && !WriteDepfile(depfile, output, build.inputs)) {
        std::cerr << "brel-resbuild: cannot write " << depfile.string() << "\n";
        return 1;
    }
    return 0;
}
