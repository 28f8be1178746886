// Font files added to the program's fonts for the run.
//
// The engine adds its raster font file at start-up and removes it at shutdown. The desktop back
// end hands the file to Qt's font database; the test back end records the calls. Paths are
// Windows or native paths, mapped as every file path is (paths.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A raster face as text is drawn in it: its name, height and average width in pixels, weight
// and slant.
struct FontRequest {
    std::string face;
    std::int32_t height{0};
    std::int32_t width{0};
    bool bold{false};
    bool italic{false};
};

// A line of text drawn in a face: width x height pixels, rows packed top first, 1 = ink.
struct TextLine {
    std::int32_t width{0};
    std::int32_t height{0};
    std::vector<std::uint8_t> pixels;
};

// What a back end gives for font files and for text drawn in their faces. `file` is a native
// path; text is in the Windows character set.
class FontHost {
public:
    virtual ~FontHost() = default;
    // The width in pixels of the text in the face.
    virtual std::int32_t measureText(const FontRequest& font, std::string_view text) = 0;
    // The text drawn in the face, as wide as measureText says and as tall as the face.
    virtual TextLine renderText(const FontRequest& font, std::string_view text) = 0;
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

// The width of the text in the face, and the text drawn in it (GetTextExtent, TextOut).
std::int32_t MeasureText(const FontRequest& font, std::string_view text);
TextLine RenderText(const FontRequest& font, std::string_view text);

} // namespace platform
