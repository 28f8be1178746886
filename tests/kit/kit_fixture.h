// The fixture of the kit's text suites: a test engine with a sprite cache behind the kit's
// stage calls, glyph sheets and pictures written as resource items, and pictures compared as
// rows of text.
#pragma once

#include "engine/engine_test_access.h"
#include "kit/stage_calls.h"
#include "picture_text.h"
#include "media/anim.h"
#include "engine/stage_fixture.h"
#include "tools/glyph_sheet_items.h"
#include "tools/string_list_items.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kit_test {

// A glyph for resbuild::LayOutGlyphSheet from rows of pixel characters.
inline resbuild::SheetGlyph Glyph(std::int32_t top, std::vector<std::string> rows,
                                  std::int32_t width = 0) {
    resbuild::SheetGlyph g;
    g.width = rows.empty() ? width : static_cast<std::int32_t>(rows.front().size());
    g.rows = static_cast<std::int32_t>(rows.size());
    g.top = top;
    for (const std::string& row : rows) {
        for (const char c : row) {
            g.pixels.push_back(CharPixel(c));
        }
    }
    return g;
}

// The media suites' engine and items, with pictures and glyph sheets from text.
class KitTest : public media_test::MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        EngineTestAccess::MakeAnimations(*m_engine);
    }

    // A picture item from rows of pixel characters.
    void AddPicture(std::uint16_t id, const std::vector<std::string>& rows) {
        const auto width = static_cast<std::int32_t>(rows.front().size());
        const auto height = static_cast<std::int32_t>(rows.size());
        const std::int32_t stride = SpriteStride(width);
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stride) * height, 0);
        for (std::int32_t y = 0; y < height; ++y) {
            for (std::int32_t x = 0; x < width; ++x) {
                bytes[static_cast<std::size_t>(y) * stride + x] = CharPixel(rows[y][x]);
            }
        }
        AddSprite(id, width, height, bytes);
    }

    void AddStrings(std::uint16_t id, const std::vector<std::string>& strings) {
        AddItem("IST", id, resbuild::StringListBytes(strings));
    }

    // A glyph sheet laid out by the resource builder, with its character list.
    void AddSheet(std::uint16_t id, const std::vector<resbuild::SheetGlyph>& glyphs,
                  const std::string& chars, resbuild::SheetColours colours = {1, 9, 8}) {
        const resbuild::GlyphSheet sheet = resbuild::LayOutGlyphSheet(glyphs, colours);
        ASSERT_EQ(sheet.error, "");
        AddSprite(id, sheet.width, sheet.height, sheet.rows);
        AddStrings(id, {chars});
    }

    // A new program-made picture filled with one colour; its id.
    std::int16_t MakeTarget(std::int32_t width, std::int32_t height, std::uint8_t fill) {
        const std::int16_t id = kit::NewPicture(width, height);
        EXPECT_GT(id, 0);
        const kit::PictureBits bits = kit::PicturePixels(id);
        for (std::int32_t y = 0; y < bits.height; ++y) {
            std::fill(bits.Row(y), bits.Row(y) + bits.width, fill);
        }
        return id;
    }

    // A picture's pixels as rows of text.
    static std::vector<std::string> PictureText(std::int16_t id) {
        const kit::PictureBits bits = kit::PicturePixels(id);
        std::vector<std::string> rows;
        for (std::int32_t y = 0; y < bits.height; ++y) {
            std::string row;
            for (std::int32_t x = 0; x < bits.width; ++x) {
                row += PixelChar(bits.Row(y)[x]);
            }
            rows.push_back(row);
        }
        return rows;
    }
};

} // namespace kit_test
