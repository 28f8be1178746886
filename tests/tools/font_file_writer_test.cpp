#include "tools/font_file_writer.h"

#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H

namespace resbuild {
namespace {

// Opens the file with FreeType's reader of this format, which checks the executable layout,
// the resource table and each font's header and glyph table.
class FreeTypeLibrary {
public:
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

    FreeTypeLibrary library;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        SCOPED_TRACE(faces[i].name);
        FT_Face face = nullptr;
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
        EXPECT_EQ(face->glyph->bitmap.rows, faces[i].pixelHeight);
        EXPECT_EQ(face->glyph->bitmap.width, faces[i].pixelWidth);
        EXPECT_EQ(face->glyph->advance.x >> 6, faces[i].pixelWidth);
        FT_Done_Face(face);
    }
}

TEST(FontFileWriterTest, RefusesValuesOutsideTheirRanges) {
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

    for (const char* bad : {"F 15\n", "F 15 4 heavy upright\n", "F 99 4 normal upright\n",
                            "F 15 4 normal upright extra\n"}) {
        error.clear();
        EXPECT_TRUE(ParseFaceList(bad, &error).empty()) << bad;
        EXPECT_EQ(error.rfind("line 1: ", 0), 0u) << error;
    }
}

} // namespace
} // namespace resbuild
