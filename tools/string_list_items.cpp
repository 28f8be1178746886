/*
 * Turns quoted strings into a counted list of zero-terminated texts. The encoder checks the
 * strings and their number first, because the byte writer it then calls checks neither.
 */
#include "tools/string_list_items.h"

#include "tools/le_bytes.h"
#include "tools/text_scanner.h"

#include <limits>

namespace resbuild {

// The strings "ab" and "" give the count 2, then 'a', 'b', 0, 0: an empty string is just its
// terminator.
std::vector<std::uint8_t> StringListBytes(const std::vector<std::string>& strings) {
    std::vector<std::uint8_t> bytes;
    PutU16(bytes, static_cast<std::uint16_t>(strings.size()));
    for (const std::string& text : strings) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        bytes.push_back(0);
    }
    return bytes;
}

EncodeResult EncodeStringList(const ItemSource& source, const BuiltItems&) {
    TextScanner scanner(source.text);
    std::vector<std::string> strings;
    while (!scanner.AtEnd()) {
        auto text = scanner.NextQuoted();
        if (!text) {
            return EncodeResult::Fail("IST: " + scanner.Error());
        }
        // A zero inside a string would read as its end and shift all later strings.
        if (text->find('\0') != std::string::npos) {
            return EncodeResult::Fail("IST strings cannot hold a zero byte");
        }
        strings.push_back(std::move(*text));
    }
    if (strings.size() > std::numeric_limits<std::uint16_t>::max()) {
        return EncodeResult::Fail("IST holds too many strings");
    }
    EncodeResult result;
    result.bytes = StringListBytes(strings);
    return result;
}

} // namespace resbuild
