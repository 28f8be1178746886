// The quantity pictures on a started engine: the composite they draw, where they stand, and
// that every picture they make is freed again.
#include "activities/tradestore/quantity_pictures.h"
#include "engine/game_calls.h"
#include "kit/stage_kit_fixture.h"

#include <memory>

namespace {

using kit_test::Rows;

class QuantityPictureTest : public kit_test::StageKitTest {
protected:
    // The id the next program-made picture gets: the same again once every one made is freed.
    static std::int16_t NextFreePicture() {
        const std::int16_t probe = SpriteNew(1, 1, 1);
        SpriteFree(probe);
        return probe;
    }
};

TEST_F(QuantityPictureTest, TensGridDrawsRowsOfTenFromTheBottomInOneComposite) {
    const std::int16_t item = Picture({"56.", "567"});
    const Rect16 area(100, 50, 141, 75);
    CTensGrid grid(area, item, 12, 1, 1, 2);
    EXPECT_EQ(grid.Width(), 21);
    EXPECT_EQ(grid.Height(), 5);
    EXPECT_EQ(grid.Origin(), Point16(110, 60));
    EXPECT_EQ(grid.Composite(), -1);

    grid.Redraw();
    ASSERT_GE(grid.Composite(), 0);
    EXPECT_EQ(AnimGetImage(grid.Anim()), grid.Composite());
    EXPECT_EQ(Text(grid.Composite()), (Rows{
                                          "5656.................",
                                          "56567................",
                                          ".....................",
                                          "56565656565656565656.",
                                          "565656565656565656567",
                                      }));
}

TEST_F(QuantityPictureTest, RedrawingAndDeletingFreeEveryPictureMade) {
    const std::int16_t item = Picture({"5"});
    const std::int16_t before = NextFreePicture();
    {
        CTensGrid grid(Rect16(0, 0, 300, 200), item, 47, 0, 1, 2);
        grid.Redraw();
        const std::int16_t first = grid.Composite();
        grid.Redraw();
        EXPECT_NE(grid.Composite(), -1);
        EXPECT_EQ(NextFreePicture(), first) << "the first composite was freed";
    }
    EXPECT_EQ(NextFreePicture(), before);
    {
        CRegroupGrid grid(Rect16(0, 0, 300, 200), item, 3, 4, 0, 1);
        grid.Redraw();
        grid.Remove();
        EXPECT_EQ(grid.Composite(), -1);
        EXPECT_EQ(AnimGetImage(grid.Anim()), 2);
    }
    EXPECT_EQ(NextFreePicture(), before);
}

} // namespace
