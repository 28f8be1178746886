// Font files for the desktop: added to and removed from Qt's application fonts.
#pragma once

#include "platform/font_resources.h"
#include "platform/qt/raster_faces.h"

#include <map>
#include <vector>

namespace platform::qt {

class QtFontHost : public FontHost {
public:
    // Adds the file through QFontDatabase; gives the number of families Qt found in it, 0 when
    // Qt cannot read it.
    std::int32_t addFontFile(const std::filesystem::path& file) override;
    // Removes the latest outstanding add of the file from QFontDatabase.
    bool removeFontFile(const std::filesystem::path& file) override;
    // Text in a raster face of an added file as that face draws it; in any other face through
    // Qt at its pixel height, without smoothing.
    std::int32_t measureText(const FontRequest& font, std::string_view text) override;
    TextLine renderText(const FontRequest& font, std::string_view text) override;

private:
    // Qt's ids of the outstanding adds, by file, oldest first.
    std::map<std::filesystem::path, std::vector<int>> m_fontIds;
    RasterFaces m_rasterFaces;
};

} // namespace platform::qt
