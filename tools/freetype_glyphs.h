// Glyphs of a typeface drawn with FreeType, for the builder's fonts: the glyph sheets of the
// game's bitmap fonts and the raster faces of the font file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace resbuild {

// One glyph as FreeType draws it: coverage 0..255 (or 0 and 255 for a 1-bit rendering) of a
// `width` x `rows` block, rows top first; `left` and `top` place the block against the pen
// position on the baseline (top counts rows above the baseline); `advance` moves the pen.
struct DrawnGlyph {
    std::int32_t width{0};
    std::int32_t rows{0};
    std::int32_t left{0};
    std::int32_t top{0};
    std::int32_t advance{0};
    std::vector<std::uint8_t> coverage;
};

// A typeface opened at one size.
class GlyphFace {
public:
    // Opens the typeface file; nothing, with *error set, when FreeType cannot read it or draw
    // it at that size. byCell sizes the face so that its ascender and descender together take
    // `pixels` rows; otherwise `pixels` is the em size.
    static std::unique_ptr<GlyphFace> Open(const std::filesystem::path& file, std::int32_t pixels,
                                           bool byCell, std::string* error);
    ~GlyphFace();
    GlyphFace(const GlyphFace&) = delete;
    GlyphFace& operator=(const GlyphFace&) = delete;

    // Rows above the baseline of the sized face.
    std::int32_t Ascent() const;
    // The glyph of a byte of the fonts' character set (kit/font_charset.h); nothing when the face
    // has none.
    std::optional<DrawnGlyph> Draw(std::uint8_t byte, bool oneBit) const;

private:
    struct Handles;
    explicit GlyphFace(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> m_handles;
};

} // namespace resbuild
