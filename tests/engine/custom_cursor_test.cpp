// Custom cursors from CUR items: the mask and hot spot the platform is given, how they stand
// beside the wait cursor and what a missing item or id 0 does.
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "media/palette.h"
#include "media/sprite.h"
#include "platform/cursor.h"
#include "test_engine.h"
#include "tools/le_bytes.h"
#include "tools/sprite_items.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

constexpr int kWidth = 40; // wider than a cursor: cut to 32 columns
constexpr int kHeight = 3; // shorter than a cursor: the rows below stay transparent

std::uint8_t PixelAt(int x, int y) {
    return static_cast<std::uint8_t>((x + y) % 4);
}

std::vector<std::uint8_t> CurItem(std::int16_t sprite, std::int16_t hotX, std::int16_t hotY) {
    std::vector<std::uint8_t> item;
    resbuild::PutI16(item, sprite);
    resbuild::PutI16(item, hotX);
    resbuild::PutI16(item, hotY);
    return item;
}

class CustomCursorTest : public EngineFixture {
protected:
    CustomCursorTest() {
        const int stride = SpriteStride(kWidth);
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(stride * kHeight));
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                rows[static_cast<std::size_t>(y * stride + x)] = PixelAt(x, y);
            }
        }
        WriteModuleFile(m_home.ProgramFolder(), 1, {},
                        {{"SPR", 1070, resbuild::SprItemBytes(kWidth, kHeight, rows,
                                                             resbuild::SprPacking::Plain)},
                         {"CUR", 1001, CurItem(70, 5, 7)},
                         {"CUR", 1002, CurItem(71, 1, 1)}});
        Start();
    }
};

TEST_F(CustomCursorTest, TheMaskAndHotSpotComeFromTheItemAndItsPicture) {
    SetCustomCursors(1, 0);
    ASSERT_EQ(m_platform->shownCursor(), platform::CursorShape::Picture);
    const platform::CursorPicture* shown = m_platform->shownPicture();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->hotX, 5);
    EXPECT_EQ(shown->hotY, 7);
    // Row 0 is 0 1 2 3 0 1 2 3 ...: bits 31, 27, 23, ... set, most significant byte first.
    EXPECT_EQ(shown->mask[0], 0x88);
    EXPECT_EQ(shown->mask[3], 0x88);
    const platform::PaletteEntries& palette = m_engine->StagePalette()->Colours();
    for (int y = 0; y < platform::kCursorSize; ++y) {
        for (int x = 0; x < platform::kCursorSize; ++x) {
            const bool onPicture = y < kHeight;
            const std::uint8_t index = onPicture ? PixelAt(x, y) : 0;
            ASSERT_EQ(shown->IsTransparent(x, y), index == 0) << x << "," << y;
            const platform::PaletteEntry& colour = palette[index];
            ASSERT_EQ(shown->colours[static_cast<std::size_t>(y * platform::kCursorSize + x)],
                      (std::uint32_t{colour.red} << 16) | (std::uint32_t{colour.green} << 8) |
                          colour.blue)
                << x << "," << y;
        }
    }
}

TEST_F(CustomCursorTest, TheCustomArrowStandsInForTheSystemsUntilRemoved) {
    SetCustomCursors(1, 0);
    const platform::CursorPicture* custom = m_platform->shownPicture();
    ASSERT_NE(custom, nullptr);

    BeginWaitCursor();
    EXPECT_EQ(m_platform->shownCursor(), platform::CursorShape::Wait);
    EndWaitCursor();
    EXPECT_EQ(m_platform->shownPicture(), custom);

    // A missing item, or an item whose picture is missing, leaves the cursor as it is.
    SetCustomCursors(9, 0);
    EXPECT_EQ(m_platform->shownPicture(), custom);
    SetCustomCursors(2, 0);
    EXPECT_EQ(m_platform->shownPicture(), custom);

    SetCustomCursors(0, 0);
    EXPECT_EQ(m_platform->shownCursor(), platform::CursorShape::Arrow);
    EXPECT_EQ(m_platform->shownPicture(), nullptr);
    SetArrowCursor();
    EXPECT_EQ(m_platform->shownCursor(), platform::CursorShape::Arrow);
}

} // namespace
} // namespace enginetest
