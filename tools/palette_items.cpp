#include "tools/palette_items.h"

#include "tools/le_bytes.h"
#include "tools/text_scanner.h"

#include <sstream>

namespace resbuild {

namespace {

constexpr std::size_t kMaxColours = 256;
constexpr std::string_view kGplHeader = "GIMP Palette";

// Reads "red green blue" from the scanner; false with a message when that is not there.
bool ReadColour(TextScanner& scanner, std::vector<std::uint8_t>& rgb, std::string& error) {
    for (int channel = 0; channel < 3; ++channel) {
        const auto value = scanner.NextInt(0, 255);
        if (!value) {
            error = "PAL colours are three numbers 0..255: " + scanner.Error();
            return false;
        }
        rgb.push_back(static_cast<std::uint8_t>(*value));
    }
    return true;
}

// The colours of a GIMP palette: one a line after the header lines; the rest of a colour line
// is its name.
bool ReadGpl(std::string_view text, std::vector<std::uint8_t>& rgb, std::string& error) {
    std::istringstream lines{std::string(text)};
    std::string line;
    std::getline(lines, line);
    int number = 1;
    while (std::getline(lines, line)) {
        ++number;
        TextScanner scanner(line);
        const std::string_view first = TextScanner(line).NextWord();
        if (first.empty() || first.front() == '#' || first == "Name:" || first == "Columns:") {
            continue;
        }
        if (!ReadColour(scanner, rgb, error)) {
            error += " (palette line " + std::to_string(number) + ")";
            return false;
        }
    }
    return true;
}

} // namespace

EncodeResult EncodePalette(const ItemSource& source, const ResFileWriter&) {
    std::vector<std::uint8_t> rgb;
    std::string error;
    const std::string_view text = source.text;
    if (text.substr(0, kGplHeader.size()) == kGplHeader) {
        if (!ReadGpl(text, rgb, error)) {
            return EncodeResult::Fail(error);
        }
    } else {
        TextScanner scanner(text);
        while (!scanner.AtEnd()) {
            if (!ReadColour(scanner, rgb, error)) {
                return EncodeResult::Fail(error);
            }
        }
    }
    const std::size_t count = rgb.size() / 3;
    if (count > kMaxColours) {
        return EncodeResult::Fail("PAL holds at most 256 colours, not " + std::to_string(count));
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(2 + rgb.size());
    PutI16(bytes, static_cast<std::int16_t>(count));
    for (const std::uint8_t value : rgb) {
        bytes.push_back(value);
    }
    return {std::move(bytes), {}, {}};
}

} // namespace resbuild
