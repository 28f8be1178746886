// The raster faces of the font files added for the run, drawn with FreeType. Qt's font matching
// passes such faces by (their character map is not Unicode, so no character seems covered), so
// the desktop draws text in them through this instead.
#pragma once

#include "platform/font_resources.h"

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace platform::qt {

class RasterFaces {
public:
    RasterFaces();
    ~RasterFaces();
    RasterFaces(const RasterFaces&) = delete;
    RasterFaces& operator=(const RasterFaces&) = delete;

    // Opens every face of the file; a file FreeType cannot read adds none.
    void Add(const std::filesystem::path& file);
    // Closes the faces of one Add of the file.
    void Remove(const std::filesystem::path& file);

    // Whether a face of that name (ignoring case) is open.
    bool Has(const FontRequest& font) const;
    // As FontHost::measureText and renderText, in the face of that name whose weight and slant
    // match best. Nothing drawn for a face that is not open.
    std::int32_t Measure(const FontRequest& font, std::string_view text) const;
    TextLine Render(const FontRequest& font, std::string_view text) const;

private:
    struct Face;
    const Face* Find(const FontRequest& font) const;

    struct Library;
    std::unique_ptr<Library> m_library;
    std::vector<std::unique_ptr<Face>> m_faces;
};

} // namespace platform::qt
