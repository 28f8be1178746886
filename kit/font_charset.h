// The character set of the game's fonts: the glyph sheets of the bitmap fonts and the raster
// faces are drawn, one glyph a byte, from the characters of the Windows ANSI code page (1252).
// Texts the program keeps as UTF-8 (user names) are converted to it to be drawn.
//
// CodePoint, ByteOf and IsDrawable need nothing but the standard library, so the resource
// builder draws its fonts from the same table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace font_charset {

namespace detail {
// The characters of bytes 0x80 to 0x9F (0 where the code page assigns none); every other byte
// is the character of the same number.
inline constexpr std::array<char32_t, 32> kBytes80To9F = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace detail

// The Unicode character of a byte of the set; 0 for the five bytes it leaves unassigned.
constexpr char32_t CodePoint(std::uint8_t byte) {
    return byte >= 0x80 && byte < 0xA0 ? detail::kBytes80To9F[byte - 0x80] : char32_t{byte};
}

// The byte of a Unicode character; nothing when the set has none for it.
constexpr std::optional<std::uint8_t> ByteOf(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<std::uint8_t>(c);
    }
    for (std::size_t i = 0; i < detail::kBytes80To9F.size(); ++i) {
        if (detail::kBytes80To9F[i] == c) {
            return static_cast<std::uint8_t>(0x80 + i);
        }
    }
    return std::nullopt;
}

// Whether the game's text fonts hold a glyph for the byte: space to "~" and 0xA0 to 0xFD.
// 0xFE and 0xFF start escape runs in a bitmap font's text, and the sheets (data/fonts) leave
// out the control bytes and 0x80 to 0x9F.
constexpr bool IsDrawable(std::uint8_t byte) {
    return (byte >= 0x20 && byte <= 0x7E) || (byte >= 0xA0 && byte <= 0xFD);
}

// UTF-8 text as the fonts draw it, one byte a character. A character they cannot draw becomes
// "?". A byte that does not begin a well-formed UTF-8 sequence is taken as a byte of the set
// itself, as files written in the code page hold them ("Zo\xEB").
std::string FromUtf8(std::string_view utf8);

// The first character of the UTF-8 text that the fonts cannot draw, as UTF-8 (a byte that is
// not well-formed UTF-8 alone); nothing when they can draw every character.
std::optional<std::string> FirstUndrawable(std::string_view utf8);

} // namespace font_charset
