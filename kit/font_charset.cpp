/*
 * Turns UTF-8 into the single bytes the fonts draw, and finds the first character they cannot
 * draw. Both public functions decode the text one sequence at a time and put each decoded
 * character to the same glyph test; they differ in how they treat a byte that begins no sequence.
 */
#include "kit/font_charset.h"

namespace font_charset {
namespace {

// The character of the well-formed UTF-8 sequence at text[at] and its length; nothing for a
// byte that begins none (a stray continuation byte, a cut or overlong sequence, a surrogate,
// beyond U+10FFFF).
struct Decoded {
    char32_t c;
    std::size_t length;
};
// at must be below text.size(), as both loops ensure, because the lead byte is read unchecked. C3
// AB gives 3 from the lead, then (3 << 6) | 0x2B = 0xEB.
std::optional<Decoded> DecodeAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        return Decoded{lead, 1};
    }
    std::size_t length = 0;
    char32_t c = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - at < length) {
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (byte(i) & 0x3F);
    }
    // smallest catches overlong forms: C0 80 decodes to 0, below the 0x80 where two-byte sequences
    // start.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        return std::nullopt;
    }
    return Decoded{c, length};
}

// The byte the fonts draw for the character; nothing when they cannot draw it.
std::optional<std::uint8_t> DrawnByte(char32_t c) {
    // Having a byte is not enough: U+20AC maps to 0x80, for which there is no glyph.
    const std::optional<std::uint8_t> byte = ByteOf(c);
    if (!byte || !IsDrawable(*byte)) {
        return std::nullopt;
    }
    return byte;
}

} // namespace

std::string FromUtf8(std::string_view utf8) {
    std::string drawn;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<Decoded> decoded = DecodeAt(utf8, at);
        std::optional<std::uint8_t> byte;
        if (decoded) {
            byte = DrawnByte(decoded->c);
            at += decoded->length;
        } else {
            const auto raw = static_cast<std::uint8_t>(utf8[at]);
            if (IsDrawable(raw)) {
                byte = raw;
            }
            // Moves one byte only, so that a good sequence right after the bad byte is still
            // decoded.
            ++at;
        }
        drawn += byte ? static_cast<char>(*byte) : '?';
    }
    return drawn;
}

std::optional<std::string> FirstUndrawable(std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<Decoded> decoded = DecodeAt(utf8, at);
        const std::size_t length = decoded ? decoded->length : 1;
        // Stricter than FromUtf8: a lone 0xEB is drawn there but reported here.
        if (!decoded || !DrawnByte(decoded->c)) {
            return std::string(utf8.substr(at, length));
        }
        at += length;
    }
    return std::nullopt;
}

} // namespace font_charset
