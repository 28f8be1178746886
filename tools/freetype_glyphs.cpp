/*
 * Renders single characters of a typeface into plain coverage blocks, keeping FreeType's handles
 * private. Open starts a separate library for each face, loads the file's first face and fixes its
 * size; Ascent and Draw then read that sized face. Draw copies the pixels out, because the face's
 * glyph slot is overwritten by the next load.
 */
#include "tools/freetype_glyphs.h"

#include "kit/font_charset.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace resbuild {

struct GlyphFace::Handles {
    FT_Library library{nullptr};
    FT_Face face{nullptr};
    // The face goes first: closing the library also frees its faces, so the other order would
    // release the face twice.
    ~Handles() {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

GlyphFace::GlyphFace(std::unique_ptr<Handles> handles) : m_handles(std::move(handles)) {}
GlyphFace::~GlyphFace() = default;

std::unique_ptr<GlyphFace> GlyphFace::Open(const std::filesystem::path& file, std::int32_t pixels,
                                           bool byCell, std::string* error) {
    auto handles = std::make_unique<Handles>();
    if (FT_Init_FreeType(&handles->library) != 0) {
        *error = "FreeType cannot start";
        return nullptr;
    }
    if (FT_New_Face(handles->library, file.c_str(), 0, &handles->face) != 0) {
        *error = "cannot read the font " + file.string();
        return nullptr;
    }
    FT_Size_RequestRec request{};
    request.type = byCell ? FT_SIZE_REQUEST_TYPE_CELL : FT_SIZE_REQUEST_TYPE_NOMINAL;
    // FreeType takes the height in 1/64 pixel: 16 pixels become 1024. The zeroed width and
    // resolutions let the width follow the height's scale.
    request.height = static_cast<FT_Long>(pixels) * 64;
    if (pixels <= 0 || FT_Request_Size(handles->face, &request) != 0) {
        *error = "the font cannot be drawn at that size";
        return nullptr;
    }
    return std::unique_ptr<GlyphFace>(new GlyphFace(std::move(handles)));
}

std::int32_t GlyphFace::Ascent() const {
    return static_cast<std::int32_t>((m_handles->face->size->metrics.ascender + 32) >> 6);
}

std::optional<DrawnGlyph> GlyphFace::Draw(std::uint8_t byte, bool oneBit) const {
    FT_Face face = m_handles->face;
    const FT_UInt index = FT_Get_Char_Index(face, font_charset::CodePoint(byte));
    const FT_Int32 flags = FT_LOAD_RENDER | (oneBit ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
    // Index 0 is the typeface's missing-glyph shape, so it is reported as no glyph instead of
    // being drawn.
    if (index == 0 || FT_Load_Glyph(face, index, flags) != 0) {
        return std::nullopt;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    DrawnGlyph glyph;
    glyph.width = static_cast<std::int32_t>(bitmap.width);
    glyph.rows = static_cast<std::int32_t>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.advance = static_cast<std::int32_t>((slot->advance.x + 32) >> 6);
    glyph.coverage.assign(static_cast<std::size_t>(glyph.width) * glyph.rows, 0);
    for (std::int32_t y = 0; y < glyph.rows; ++y) {
        const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (std::int32_t x = 0; x < glyph.width; ++x) {
            const bool mono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
            // A 1-bit row packs eight pixels to a byte, leftmost in the high bit: x = 10 tests
            // mask 0x20 of byte 1.
            glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] =
                mono ? ((src[x >> 3] & (0x80 >> (x & 7))) != 0 ? 255 : 0) : src[x];
        }
    }
    return glyph;
}

} // namespace resbuild
