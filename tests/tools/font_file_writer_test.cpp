/*
 * Builds bitmap font files in memory and reads them back with FreeType, so the bytes are judged by
 * an independent reader and not by the writer's own idea of the format. Faces reach BuildFontFile
 * either with only a name, size and style, or after DrawFaceGlyphs has filled in glyphs from a
 * typeface. The other tests cover refused values and the text form of a face list. Failures come
 * back as an error string beside an empty or false result.
 */
#include "tools/font_file_writer.h"

#include <algorithm>
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

namespace resbuild {
namespace {

// Opens the file with FreeType's reader of this format, which checks the executable layout,
// the resource table and each font's header and glyph table.
class FreeTypeLibrary {
public:
    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    FreeTypeLibrary() { EXPECT_EQ(FT_Init_FreeType(&m_library), 0); }
    ~FreeTypeLibrary() { FT_Done_FreeType(m_library); }
    FT_Library Get() const { return m_library; }

private:
    FT_Library m_library{};
};

TEST(FontFileWriterTest, FreeTypeReadsEveryFace) {
    const std::vector<RasterFace> faces = {
        {"FONTSYS", 15, 4, false, false},
        {"FONT0017", 15, 7, false, true},
        {"FONT0036", 36, 16, true, false},
    };
    std::string error;
    const std::vector<std::uint8_t> bytes = BuildFontFile("VRNLFNT1", faces, &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(bytes.size() % 16, 0u);

    // Declared after bytes, so it is destroyed first, while the buffer its faces read from still
    // exists.
    FreeTypeLibrary library;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        SCOPED_TRACE(faces[i].name);
        FT_Face face = nullptr;
        // FreeType reads from the caller's memory without copying it. The index selects a face
        // inside the file, so the faces must be stored in the order of the input list.
        ASSERT_EQ(FT_New_Memory_Face(library.Get(), bytes.data(),
                                     static_cast<FT_Long>(bytes.size()), static_cast<FT_Long>(i),
                                     &face),
                  0);
        EXPECT_EQ(face->num_faces, static_cast<FT_Long>(faces.size()));
        EXPECT_STREQ(face->family_name, faces[i].name.c_str());
        EXPECT_EQ((face->style_flags & FT_STYLE_FLAG_ITALIC) != 0, faces[i].italic);
        ASSERT_EQ(face->num_fixed_sizes, 1);
        EXPECT_EQ(face->available_sizes[0].height, faces[i].pixelHeight);

        ASSERT_EQ(FT_Load_Char(face, 'A', FT_LOAD_RENDER), 0);
        // No glyphs were supplied for these faces, yet 'A' must fill the whole cell: 36 rows of 16
        // pixels for FONT0036.
        EXPECT_EQ(face->glyph->bitmap.rows, faces[i].pixelHeight);
        EXPECT_EQ(face->glyph->bitmap.width, faces[i].pixelWidth);
        // The advance is in 1/64 pixel, so a width of 7 is stored as 448 and the shift brings back
        // 7.
        EXPECT_EQ(face->glyph->advance.x >> 6, faces[i].pixelWidth);
        FT_Done_Face(face);
    }
}

TEST(FontFileWriterTest, FacesDrawnFromATypefaceKeepEachCharactersWidth) {
    constexpr const char* kAndika = "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
    RasterFace face{"FONT0015", 15, 6, false, false};
    std::string error;
    ASSERT_TRUE(DrawFaceGlyphs(face, kAndika, &error)) << error;
    ASSERT_EQ(face.glyphs.size(), 0xE0u);
    // Glyphs cover the bytes 0x20..0xFF, which makes 0xE0 of them, so 'A' (0x41) is at index 0x21.
    // The cast keeps bytes above 0x7F from becoming negative; c must not be below 0x20.
    const auto glyph = [&](char c) { return face.glyphs[static_cast<unsigned char>(c) - 0x20]; };
    EXPECT_LT(glyph('i').width, glyph('W').width);
    EXPECT_GT(face.ascent, 0);
    EXPECT_LT(face.ascent, 15);
    const auto inked = [](const RasterGlyph& g) {
        return std::count(g.ink.begin(), g.ink.end(), 1);
    };
    EXPECT_EQ(inked(glyph(' ')), 0);
    EXPECT_GT(inked(glyph('A')), 10);
    // 'g' reaches below the baseline, 'A' does not.
    const auto lowest = [&](const RasterGlyph& g) {
        // Rows count downwards from the top, so the last inked row found is the lowest. A glyph
        // without ink gives -1.
        int row = -1;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < g.width; ++x) {
                row = g.ink[static_cast<std::size_t>(y) * g.width + x] != 0 ? y : row;
            }
        }
        return row;
    };
    // The ascent is the number of rows above the baseline: with an ascent of 12, rows 0..11 are
    // above it and row 12 is the first below.
    EXPECT_LT(lowest(glyph('A')), face.ascent);
    EXPECT_GE(lowest(glyph('g')), face.ascent);

    const std::vector<std::uint8_t> bytes = BuildFontFile("VRNLFNT1", {face}, &error);
    ASSERT_EQ(error, "");
    FreeTypeLibrary library;
    FT_Face read = nullptr;
    ASSERT_EQ(FT_New_Memory_Face(library.Get(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                                 &read),
              0);
    // The character map of a raster face goes by byte and is not chosen by itself.
    ASSERT_EQ(FT_Set_Charmap(read, read->charmaps[0]), 0);
    for (const char c : {'i', 'W', 'g'}) {
        ASSERT_EQ(FT_Load_Char(read, static_cast<FT_ULong>(c), FT_LOAD_RENDER), 0);
        EXPECT_EQ(read->glyph->advance.x >> 6, glyph(c).width) << c;
    }
    // If an assertion returns before this, FT_Done_FreeType still frees the face along with the
    // library.
    FT_Done_Face(read);

    // The error was empty after the build above, so the text checked next comes from this call.
    EXPECT_FALSE(DrawFaceGlyphs(face, "/no/such/typeface.ttf", &error));
    EXPECT_NE(error, "");
}

TEST(FontFileWriterTest, RefusesValuesOutsideTheirRanges) {
    // One broken rule per list: no faces, an empty name, height 0, width 33, and a name of 32
    // characters.
    const std::vector<RasterFace> badFaces[] = {
        {},
        {{"", 15, 4, false, false}},
        {{"FACE", 0, 4, false, false}},
        {{"FACE", 15, 33, false, false}},
        {{std::string(32, 'x'), 15, 4, false, false}},
    };
    for (const auto& faces : badFaces) {
        std::string error;
        EXPECT_TRUE(BuildFontFile("VRNLFNT1", faces, &error).empty());
        EXPECT_NE(error, "");
    }
    std::string error;
    // The face is acceptable here; the eleven-character module name is what gets refused, where
    // the eight of VRNLFNT1 pass.
    EXPECT_TRUE(BuildFontFile("TOOLONGNAME", {{"F", 15, 4, false, false}}, &error).empty());
}

TEST(FontFileWriterTest, ReadsAFaceList) {
    std::string error;
    const auto faces = ParseFaceList("# faces\n\nFONTSYS 15 4 normal upright\n"
                                     "FONT0017 15 7 bold italic\n",
                                     &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[1].name, "FONT0017");
    EXPECT_EQ(faces[1].pixelHeight, 15);
    EXPECT_EQ(faces[1].pixelWidth, 7);
    EXPECT_TRUE(faces[1].bold);
    EXPECT_TRUE(faces[1].italic);

    // Too few fields, an unknown weight, a height out of range, and a word too many.
    for (const char* bad : {"F 15\n", "F 15 4 heavy upright\n", "F 99 4 normal upright\n",
                            "F 15 4 normal upright extra\n"}) {
        error.clear();
        EXPECT_TRUE(ParseFaceList(bad, &error).empty()) << bad;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
    }
}

} // namespace
} // namespace resbuild
