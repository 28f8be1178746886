/*
 * Encodes a palette as a 16-bit colour count followed by three bytes, red, green and blue, for
 * each colour. The text is read either as a GIMP palette, line by line, or as plain number
 * triples, and both ways fill the same flat byte vector through ReadColour. The options are parsed
 * after the colours, because reserved entries are checked against the colour count. They travel
 * beside the bytes in the result, not in them.
 */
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
    // A failure at the second or third channel leaves the earlier ones in `rgb`, so callers must
    // drop the vector when this answers false.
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
        // A second scanner peeks at the first word, so `scanner` still stands before the red value
        // when ReadColour runs.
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

// Reads "reserve FIRST..LAST ..." (a range, or one entry, each) into `entries`; false with a
// message when the options say something else or name an entry the palette lacks.
bool ReadReservedEntries(std::string_view options, std::size_t colours, PaletteEntries& entries,
                         std::string& error) {
    TextScanner scanner(options);
    if (scanner.AtEnd()) {
        return true;
    }
    if (scanner.NextWord() != "reserve" || scanner.AtEnd()) {
        error = "PAL takes \"reserve FIRST..LAST\" after the file name";
        return false;
    }
    while (!scanner.AtEnd()) {
        const std::string_view word = scanner.NextWord();
        const auto dots = word.find("..");
        TextScanner first(word.substr(0, dots));
        // "16..31" gives the scanners "16" and "31"; a lone "7" has no dots, so both read "7" and
        // the range is 7..7.
        TextScanner last(dots == std::string_view::npos ? word.substr(0, dots)
                                                        : word.substr(dots + 2));
        const auto from = first.NextInt(0, 255);
        // Taking *from as the lower limit refuses a backward range such as "9..5".
        const auto to = from ? last.NextInt(*from, 255) : std::nullopt;
        if (!to || !first.AtEnd() || !last.AtEnd()) {
            error = "PAL reserve: '" + std::string(word) +
                    "' is not an entry or a range FIRST..LAST of entries 0..255";
            return false;
        }
        // Checking the upper end is enough, since it is never below the lower one. With 16
        // colours, entry 15 passes and 16 is refused.
        if (static_cast<std::size_t>(*to) >= colours) {
            error = "PAL reserve: entry " + std::to_string(*to) + " is past the palette's " +
                    std::to_string(colours) + " colours";
            return false;
        }
        // Setting a bit twice changes nothing, so ranges may overlap.
        for (auto entry = *from; entry <= *to; ++entry) {
            entries.set(static_cast<std::size_t>(entry));
        }
    }
    return true;
}

} // namespace

EncodeResult EncodePalette(const ItemSource& source, const BuiltItems&) {
    std::vector<std::uint8_t> rgb;
    std::string error;
    const std::string_view text = source.text;
    // Text without the GIMP header is read as triples running on across line ends, with no names
    // or comments.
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
    // Each successful ReadColour adds exactly three bytes, so the division leaves no remainder.
    const std::size_t count = rgb.size() / 3;
    if (count > kMaxColours) {
        return EncodeResult::Fail("PAL holds at most 256 colours, not " + std::to_string(count));
    }
    EncodeResult result;
    if (!ReadReservedEntries(source.options, count, result.reservedEntries, error)) {
        return EncodeResult::Fail(error);
    }
    // Two bytes for the count plus the colours: a full palette of 256 takes 2 + 768 = 770 bytes.
    result.bytes.reserve(2 + rgb.size());
    PutI16(result.bytes, static_cast<std::int16_t>(count));
    for (const std::uint8_t value : rgb) {
        result.bytes.push_back(value);
    }
    return result;
}

} // namespace resbuild
