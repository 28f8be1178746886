/*
 * Passes font calls to the current back end's font host, turning file paths into mapped ones
 * first; a path the mapper refuses never reaches the host.
 */
#include "platform/font_resources.h"

#include "platform/backend.h"
#include "platform/paths.h"

namespace platform {

std::int32_t AddFontResource(std::string_view path) {
    const auto file = mapPath(path);
    if (!file) {
        return 0;
    }
    return CurrentBackend().fontHost().addFontFile(*file);
}

bool RemoveFontResource(std::string_view path) {
    // Mapped as in AddFontResource, so the host can match the removal to the earlier add.
    const auto file = mapPath(path);
    if (!file) {
        return false;
    }
    return CurrentBackend().fontHost().removeFontFile(*file);
}

std::int32_t MeasureText(const FontRequest& font, std::string_view text) {
    return CurrentBackend().fontHost().measureText(font, text);
}

TextLine RenderText(const FontRequest& font, std::string_view text) {
    return CurrentBackend().fontHost().renderText(font, text);
}

} // namespace platform
