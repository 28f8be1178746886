/*
 * Opens bitmap fonts with FreeType and draws lines of text from them into images with one value
 * per pixel. Add fills m_faces with the usable faces of a file; Find picks one of them for a
 * request, and Has, Measure and Render go through it. Measure and Render skip and advance by the
 * same rule, so the width one reports is the width the other fills. Loading a glyph overwrites the
 * face's single glyph slot even in const methods, so two threads must not use one face at once.
 */
#include "platform/qt/raster_faces.h"

#include "platform/paths.h"

#include <algorithm>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace platform::qt {

// When FreeType cannot start, handle stays null and Add opens nothing. RasterFaces declares the
// library before the faces, so the faces are closed before FT_Done_FreeType runs.
struct RasterFaces::Library {
    FT_Library handle{nullptr};
    Library() {
        if (FT_Init_FreeType(&handle) != 0) {
            handle = nullptr;
        }
    }
    ~Library() {
        if (handle != nullptr) {
            FT_Done_FreeType(handle);
        }
    }
};

struct RasterFaces::Face {
    std::filesystem::path file;
    FT_Face handle{nullptr};
    ~Face() { FT_Done_Face(handle); }

    bool Bold() const { return (handle->style_flags & FT_STYLE_FLAG_BOLD) != 0; }
    bool Italic() const { return (handle->style_flags & FT_STYLE_FLAG_ITALIC) != 0; }
};

namespace {

// The glyph of a byte, rendered 1-bit into the face's slot; false when it has none.
bool LoadGlyph(FT_Face face, unsigned char byte) {
    const FT_UInt index = FT_Get_Char_Index(face, byte);
    return index != 0 && FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0;
}

} // namespace

RasterFaces::RasterFaces() : m_library(std::make_unique<Library>()) {}
RasterFaces::~RasterFaces() = default;

void RasterFaces::Add(const std::filesystem::path& file) {
    if (m_library->handle == nullptr) {
        return;
    }
    // The number of faces is known only after one is open: the first pass raises count, for
    // example to 3, and the loop then goes on to faces 1 and 2.
    FT_Long count = 1;
    for (FT_Long i = 0; i < count; ++i) {
        auto face = std::make_unique<Face>();
        face->file = file;
        if (FT_New_Face(m_library->handle, file.c_str(), i, &face->handle) != 0) {
            face->handle = nullptr;
            return;
        }
        count = face->handle->num_faces;
        // Raster faces have one size and a character map by byte, which is not chosen for us.
        if (face->handle->num_fixed_sizes < 1 || face->handle->num_charmaps < 1 ||
            FT_Set_Charmap(face->handle, face->handle->charmaps[0]) != 0 ||
            FT_Select_Size(face->handle, 0) != 0) {
            // The unusable face is closed as its unique_ptr goes out of scope; the file's other
            // faces are still tried.
            continue;
        }
        m_faces.push_back(std::move(face));
    }
}

void RasterFaces::Remove(const std::filesystem::path& file) {
    // Faces of one Add lie together; the latest Add is taken back.
    std::size_t end = m_faces.size();
    while (end > 0 && m_faces[end - 1]->file != file) {
        --end;
    }
    std::size_t begin = end;
    while (begin > 0 && m_faces[begin - 1]->file == file) {
        --begin;
    }
    // For a file with no open face both ends are 0 and nothing is erased.
    m_faces.erase(m_faces.begin() + static_cast<std::ptrdiff_t>(begin),
                  m_faces.begin() + static_cast<std::ptrdiff_t>(end));
}

const RasterFaces::Face* RasterFaces::Find(const FontRequest& font) const {
    const Face* best = nullptr;
    int bestScore = -1;
    for (const auto& face : m_faces) {
        if (!equalsNoCase(face->handle->family_name != nullptr ? face->handle->family_name : "",
                      font.face)) {
            continue;
        }
        // Weight counts more than slant: for bold upright, a bold italic face scores 2 and a
        // regular upright one 1. On a tie the face added first stays.
        const int score = (face->Bold() == font.bold ? 2 : 0) + (face->Italic() == font.italic ? 1 : 0);
        if (score > bestScore) {
            best = face.get();
            bestScore = score;
        }
    }
    return best;
}

bool RasterFaces::Has(const FontRequest& font) const {
    return Find(font) != nullptr;
}

std::int32_t RasterFaces::Measure(const FontRequest& font, std::string_view text) const {
    const Face* face = Find(font);
    if (face == nullptr) {
        return 0;
    }
    std::int32_t width = 0;
    for (const char c : text) {
        if (LoadGlyph(face->handle, static_cast<unsigned char>(c))) {
            // Advances are in 1/64 pixel: 448 >> 6 is 7.
            width += static_cast<std::int32_t>(face->handle->glyph->advance.x >> 6);
        }
    }
    return width;
}

TextLine RasterFaces::Render(const FontRequest& font, std::string_view text) const {
    const Face* face = Find(font);
    if (face == nullptr) {
        return {};
    }
    const FT_Face handle = face->handle;
    TextLine line{Measure(font, text), static_cast<std::int32_t>(handle->available_sizes[0].height),
                  {}};
    line.pixels.assign(static_cast<std::size_t>(std::max(line.width, 0)) *
                           static_cast<std::size_t>(std::max(line.height, 0)),
                       0);
    const std::int32_t ascent = static_cast<std::int32_t>(handle->size->metrics.ascender >> 6);
    std::int32_t pen = 0;
    for (const char c : text) {
        if (!LoadGlyph(handle, static_cast<unsigned char>(c))) {
            continue;
        }
        const FT_GlyphSlot slot = handle->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        for (std::int32_t y = 0; y < static_cast<std::int32_t>(bitmap.rows); ++y) {
            // bitmap_top counts up from the baseline: with ascent 11 and top 9 the glyph starts on
            // row 2.
            const std::int32_t row = ascent - slot->bitmap_top + y;
            const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
            for (std::int32_t x = 0; x < static_cast<std::int32_t>(bitmap.width); ++x) {
                const std::int32_t column = pen + slot->bitmap_left + x;
                // Glyphs may reach past the line's box, for example with a negative bitmap_left,
                // so each position is checked before it is written. Bits run from the high end: x
                // = 10 tests byte 1 with mask 0x20.
                if (row >= 0 && row < line.height && column >= 0 && column < line.width &&
                    (source[x >> 3] & (0x80 >> (x & 7))) != 0) {
                    line.pixels[static_cast<std::size_t>(row) * line.width + column] = 1;
                }
            }
        }
        pen += static_cast<std::int32_t>(slot->advance.x >> 6);
    }
    return line;
}

} // namespace platform::qt
