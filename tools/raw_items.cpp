/*
 * Turns one source into item bytes: a file's contents are copied unchanged, while inline text is
 * scanned number by number, and the first value outside 0..255 fails the whole item.
 */
#include "tools/raw_items.h"

#include "tools/text_scanner.h"

namespace resbuild {

EncodeResult EncodeRaw(const ItemSource& source, const BuiltItems&) {
    if (!source.file.empty()) {
        return {std::vector<std::uint8_t>(source.text.begin(), source.text.end()), {}, {}};
    }
    EncodeResult result;
    TextScanner scanner(source.text);
    while (!scanner.AtEnd()) {
        const auto byte = scanner.NextInt(0, 255);
        if (!byte) {
            return EncodeResult::Fail("raw bytes: " + scanner.Error());
        }
        result.bytes.push_back(static_cast<std::uint8_t>(*byte));
    }
    return result;
}

} // namespace resbuild
