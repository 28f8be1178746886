/*
 * Draws a tiny 3 x 2 sprite onto a 5 x 4 surface filled with 9 and compares the resulting pixels,
 * so a 9 in an expected list marks a place the drawing left alone. The fixture builds sprite and
 * surface afresh for each test, and its Pixels() reads the surface back from the top row down. The
 * cases cover zero bytes, the hot point, cutting at the surface's edges and at a clip rectangle,
 * colour mapping, and a sprite without pixels.
 */
#include "media/dib.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A 3 x 2 sprite, rows 1 0 2 / 3 4 0, hot point (1, 1).
class DibSprite : public testing::Test {
protected:
    DibSprite() : m_sprite(5, m_purgeList) {
        m_sprite.CreateBlank(3, 2);
        const std::uint8_t rows[2][3] = {{1, 0, 2}, {3, 4, 0}};
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 3; ++x) {
                m_sprite.Pixels()[y * m_sprite.Stride() + x] = rows[y][x];
            }
        }
        m_sprite.SetHotPoint(1, 1);
        m_dib.Create(5, 4, nullptr);
        m_dib.Fill(9);
    }

    std::vector<std::uint8_t> Pixels() const {
        std::vector<std::uint8_t> out;
        for (int y = 0; y < m_dib.Height(); ++y) {
            for (int x = 0; x < m_dib.Width(); ++x) {
                out.push_back(m_dib.GetPixelXY(x, y));
            }
        }
        return out;
    }

    platform::headless::HeadlessPlatform m_platform;
    // The sprite's constructor is handed this list, so the list must be declared, and thus built,
    // first.
    CPurgeList m_purgeList;
    CSprite m_sprite;
    CDibG m_dib;
};

TEST_F(DibSprite, TransparentSpritesSkipZeroBytesAndOpaqueOnesDoNot) {
    const POINT at{2, 2};
    m_dib.DrawSprite(&m_sprite, &at, true); // top-left (1, 1)
    m_sprite.SetTransparent(false);
    // With the last argument false the point is the top-left corner itself. The opaque sprite
    // covers rows 2 and 3 from column 1, so its zero lands at (2, 2) over the 4 of the first
    // drawing.
    const POINT below{1, 2};
    m_dib.DrawSprite(&m_sprite, &below, false);
    EXPECT_EQ(Pixels(), (std::vector<std::uint8_t>{9, 9, 9, 9, 9, //
                                                   9, 1, 9, 2, 9, //
                                                   9, 1, 0, 2, 9, //
                                                   9, 3, 4, 0, 9}));
}

struct EdgeCase {
    const char* name;
    POINT at; // top-left
    std::vector<std::uint8_t> expected;
};

class DibSpriteEdges : public DibSprite, public testing::WithParamInterface<EdgeCase> {};

// A sprite reaching past any edge of the surface is drawn only where it fits.
TEST_P(DibSpriteEdges, SpritesAreCutToTheSurface) {
    // Opaque drawing lets a sprite's zero be told from an untouched 9. For Left, at x = -2, just
    // column 2 is on the surface, giving 2 at (0, 0) and 0 at (0, 1).
    m_sprite.SetTransparent(false);
    m_dib.DrawSprite(&m_sprite, &GetParam().at, false);
    EXPECT_EQ(Pixels(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, DibSpriteEdges,
    testing::Values(
        EdgeCase{"Left", {-2, 0}, {2, 9, 9, 9, 9, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        EdgeCase{"Top", {0, -1}, {3, 4, 0, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9}},
        EdgeCase{"Right", {4, 1}, {9, 9, 9, 9, 9, 9, 9, 9, 9, 1, 9, 9, 9, 9, 3, 9, 9, 9, 9, 9}},
        EdgeCase{"Bottom", {1, 3}, {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 1, 0, 2, 9}},
        EdgeCase{"Outside", {5, 0}, std::vector<std::uint8_t>(20, 9)}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

TEST_F(DibSprite, TheClipRectangleLimitsWhatIsDrawn) {
    const POINT at{0, 0};
    // The sprite covers columns 0 to 2 and rows 0 to 1, so it shares no pixel with this rectangle.
    const RECT apart{3, 3, 5, 4};
    m_dib.DrawSpriteClipped(&m_sprite, &at, &apart, false);
    EXPECT_EQ(Pixels(), std::vector<std::uint8_t>(20, 9));

    const RECT rightColumn{2, 0, 5, 4};
    m_sprite.SetTransparent(false);
    m_dib.DrawSpriteClipped(&m_sprite, &at, &rightColumn, false);
    EXPECT_EQ(Pixels(), (std::vector<std::uint8_t>{9, 9, 2, 9, 9, 9, 9, 0, 9, 9, //
                                                   9, 9, 9, 9, 9, 9, 9, 9, 9, 9}));
}

TEST_F(DibSprite, MappedDrawingMapsZeroOnlyForOpaqueSprites) {
    std::array<std::uint8_t, 256> map{};
    for (int i = 0; i < 256; ++i) {
        map[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i + 50);
    }
    const POINT at{0, 0};
    const RECT all{0, 0, 5, 4};
    // Transparency is decided on the sprite's byte before mapping: byte 1 becomes 51 and byte 0
    // leaves the 9. Once opaque, byte 0 becomes map[0] = 50.
    m_dib.DrawSpriteMapped(&m_sprite, &at, &all, false, map);
    EXPECT_EQ(m_dib.GetPixelXY(0, 0), 51);
    EXPECT_EQ(m_dib.GetPixelXY(1, 0), 9);
    m_sprite.SetTransparent(false);
    m_dib.DrawSpriteMapped(&m_sprite, &at, &all, false, map);
    EXPECT_EQ(m_dib.GetPixelXY(1, 0), 50);
}

TEST_F(DibSprite, ASpriteWithoutPixelsBeepsAndDrawsNothing) {
    CSprite missing(77, m_purgeList);
    const POINT at{0, 0};
    m_dib.DrawSprite(&missing, &at, false);
    EXPECT_EQ(Pixels(), std::vector<std::uint8_t>(20, 9));
    EXPECT_EQ(m_platform->beeps(), std::vector<std::uint32_t>{0x30});
}

} // namespace
