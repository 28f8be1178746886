// The fonts' character set: UTF-8 names as the fonts draw them, and the characters they cannot.
#include "kit/font_charset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

TEST(FontCharsetTest, Utf8TextIsDrawnAByteACharacter) {
    struct Case {
        const char* utf8;
        const char* drawn;
        std::optional<std::string> undrawable;
    };
    const Case cases[] = {
        {"Ann", "Ann", std::nullopt},
        {"Zo\xC3\xAB", "Zo\xEB", std::nullopt},                 // Zoë
        {"\xC3\x89lodie", "\xC9lodie", std::nullopt},           // Élodie
        {"Ren\xC3\xA9\xC2\xA0Jr.", "Ren\xE9\xA0Jr.", std::nullopt}, // a no-break space
        {"O\xC5\x82ga", "O?ga", "\xC5\x82"},                    // ł: not in the set
        {"\xC5\xA0\xC3\xA1rka", "?\xE1rka", "\xC5\xA0"},        // Š: 0x8A, not in the sheets
        {"\xC3\xBE\xC3\xB3r", "?\xF3r", "\xC3\xBE"},            // þ: 0xFE starts a font escape
        {"M\xC3\xBF", "M?", "\xC3\xBF"},                        // ÿ: 0xFF likewise
        {"a\x01", "a?", "\x01"},
        {"Sun\xF0\x9F\x8C\x9E", "Sun?", "\xF0\x9F\x8C\x9E"},    // beyond 16 bits
        // Bytes that are not UTF-8 are the code page's own, as older files hold them.
        {"Zo\xEB", "Zo\xEB", "\xEB"},
        {"\xC3", "\xC3", "\xC3"},                               // a sequence cut short
        {"\xC0\xAF", "\xC0\xAF", "\xC0"},                      // an overlong "/"
        {"\xED\xA0\x80", "\xED\xA0?", "\xED"},                  // a surrogate
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(font_charset::FromUtf8(c.utf8), c.drawn);
        EXPECT_EQ(font_charset::FirstUndrawable(c.utf8), c.undrawable);
    }
}

TEST(FontCharsetTest, EveryAssignedByteIsItsCharactersByte) {
    int unassigned = 0;
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<std::uint8_t>(b);
        const char32_t c = font_charset::CodePoint(byte);
        if (c == 0 && b != 0) {
            ++unassigned;
            continue;
        }
        EXPECT_EQ(font_charset::ByteOf(c), byte) << b;
    }
    EXPECT_EQ(unassigned, 5);
    EXPECT_EQ(font_charset::CodePoint(0x80), U'\u20AC');
    EXPECT_EQ(font_charset::ByteOf(U'\u0142'), std::nullopt);
}

} // namespace
