// The Save and Open panels' pictures as the build puts them in the lab's module file: the panels
// laid out from them fit the stage, and the thumbnails' palette is a whole range of colours.
#include "activities/shapelab/slot_panel.h"
#include "platform/little_endian.h"
#include "resources/res_mgr.h"
#include "shapelab/lab_module_file.h"

#include <gtest/gtest.h>
#include <string>

namespace {

PictureSize Size(int id) {
    const auto picture = BuiltLabModule().Picture(id);
    EXPECT_TRUE(picture.has_value()) << "picture " << id;
    return picture ? PictureSize{static_cast<std::int16_t>(picture->width),
                                 static_cast<std::int16_t>(picture->height)}
                   : PictureSize{};
}

bool Inside(const Rect16& outer, std::int32_t left, std::int32_t top, std::int32_t right,
            std::int32_t bottom) {
    return left >= outer.left && top >= outer.top && right <= outer.right && bottom <= outer.bottom;
}

// A thumbnail drawn into the frame fills a slot, so the frame, the empty slot and its lit form
// are one size; both panels, with every part on them, lie on the stage.
TEST(BrowserArtTest, BothPanelsFitTheStage) {
    const PictureSize slot = Size(932);
    for (const int same : {930, 933}) {
        EXPECT_EQ(Size(same).width, slot.width) << same;
        EXPECT_EQ(Size(same).height, slot.height) << same;
    }
    for (int id = 931; id <= 945; ++id) {
        EXPECT_GT(Size(id).width, 0) << id;
    }
    const PictureSize ok = Size(936);
    const PictureSize cancel = Size(934);
    for (const int title : {939, 940}) {
        SCOPED_TRACE("title " + std::to_string(title));
        const PictureSize t = Size(title);
        const SlotPanelLayout layout = LayOutSlotPanel(4, 5, slot, t, ok, cancel);
        const Rect16& p = layout.panel;
        EXPECT_TRUE(Inside(Rect16(0, 0, 640, 480), p.left, p.top, p.right, p.bottom));
        // The Save browser's new thumbnail stands right of the title.
        const std::int32_t newLeft = layout.title.x + t.width + 15;
        EXPECT_TRUE(Inside(p, newLeft, p.top + 8, newLeft + slot.width, p.top + 8));
        EXPECT_TRUE(Inside(p, layout.slots[19].left, layout.slots[19].top, layout.slots[19].right,
                           layout.slots[19].bottom));
        EXPECT_TRUE(Inside(p, layout.cancel.x, layout.cancel.y, layout.cancel.x + cancel.width,
                           layout.cancel.y + cancel.height));
        EXPECT_GE(layout.ok.x, p.left + 37 + Size(941).width) << "OK clears the trash";
    }
}

TEST(BrowserArtTest, TheThumbnailPaletteIsAWholeRangeOfColours) {
    const auto item = BuiltLabModule().Item(kResTypeIN, 899);
    ASSERT_TRUE(item.has_value());
    ASSERT_GE(item->size(), 4u);
    const std::int32_t n = platform::ReadLeI16(item->data());
    const std::int32_t first = platform::ReadLeI16(item->data() + 2);
    const std::int32_t colours = (n - 1) / 3;
    EXPECT_EQ((n - 1) % 3, 0);
    EXPECT_GT(colours, 0);
    EXPECT_GE(first, 10);
    EXPECT_LE(first + colours, 246) << "the system's colours stay";
    EXPECT_EQ(item->size(), static_cast<std::size_t>(2 * (n + 1)));
}

} // namespace
