// Reads arbitrary bytes as a shortcut (.lnk) file: the reader must refuse or read them without
// touching a byte outside the input, and what it reads must be whole UTF-8 text.
#include "launcher/shortcut_file.h"

#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

namespace {

bool IsUtf8(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<vrnl::Shortcut> link = vrnl::ReadShortcut(std::span(data, size));
    if (link) {
        for (const std::string* text : {&link->localPath, &link->name, &link->relativePath,
                                        &link->workingDir, &link->arguments, &link->iconLocation,
                                        &link->environmentTarget}) {
            if (!IsUtf8(*text)) {
                std::abort();
            }
        }
    }
    return 0;
}
