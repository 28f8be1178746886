// Font files added to the program's fonts for the run.
//
// The engine adds its raster font file at start-up and removes it at shutdown. The desktop back
// end hands the file to Qt's font database; the test back end records the calls. Paths are
// Windows or native paths, mapped as every file path is (paths.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace platform {

// What a back end gives for font files. `file` is a native path.
class FontHost {
public:
    virtual ~FontHost() = default;
    // Makes the faces of the file available to the program; gives how many it added, 0 when the
    // file cannot be read or holds no font. Adding one file twice adds it twice.
    virtual std::int32_t addFontFile(const std::filesystem::path& file) = 0;
    // Takes back one earlier addFontFile of the same file; false when none is outstanding.
    virtual bool removeFontFile(const std::filesystem::path& file) = 0;
};

// Adds the fonts of a font file for the run; gives the number of faces added, 0 on failure (a
// refused path, a missing or unreadable file).
std::int32_t AddFontResource(std::string_view path);

// Removes what one AddFontResource of the same path added; false on failure.
bool RemoveFontResource(std::string_view path);

} // namespace platform
