// Builds a resource file from a manifest: a text file with one item per line,
//
//   TAG  ID  SOURCE
//
// TAG is the item's type tag (three or four characters), ID its id (0..65535) and SOURCE either
// the item's readable text on the rest of the line or "@file OPTIONS", a file relative to the
// manifest whose content is the source, followed by what the item's type takes besides (most
// take nothing; see item_encoders.cpp). A file name holds no blanks. A file that is not beside
// the manifest is looked up in the
// search folders, in order: there the build puts the sources it generates (frames drawn from
// parametric sources, synthesised speech). Blank lines and lines starting with '#' are skipped. How a source becomes bytes depends on the tag (see
// item_encoder.h); items are encoded in manifest order. An item (a tag and an id) is made by one
// line only: a second line that makes it again fails the build, naming both lines.
#pragma once

#include "tools/res_file_writer.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace resbuild {

struct ManifestBuild {
    ResFileWriter writer;
    // The manifest, every source file read and the files the sources name (a glyph sheet's
    // typeface), for the build's dependency list.
    std::vector<std::filesystem::path> inputs;
    // "manifest:line: what is wrong"; empty when the build succeeded.
    std::string error;
};

// Builds from a manifest file.
ManifestBuild BuildFromManifest(const std::filesystem::path& manifest,
                                const std::vector<std::filesystem::path>& searchDirs = {});

// Builds from manifest text; "@file" sources are looked up in baseDir, then in searchDirs, and
// messages name the manifest `name`.
ManifestBuild BuildFromManifestText(std::string_view text, const std::filesystem::path& baseDir,
                                    std::string_view name,
                                    const std::vector<std::filesystem::path>& searchDirs = {});

} // namespace resbuild
