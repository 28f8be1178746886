// The lab's level picker as the build puts it in the lab's module file: its ladder item names
// one segment for each of the lab's levels and the level past them all, as many as the adult
// page has topics for the lab, and its pictures lay out a popup that fits the stage.
#include "activities/shapelab/problem_screen.h"
#include "kit/level_picker.h"
#include "resources/res_mgr.h"
#include "shapelab/lab_module_file.h"
#include "tests/shell/topics_section.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace {

// The lines of the lab's section in the adult page's topics.
int LabTopicCount() {
    const auto topics = TopicsSection(
        std::filesystem::path(BREL_SOURCE_DIR) / "data" / "shell" / "topics.txt", "Plinthor");
    return static_cast<int>(topics.size());
}

struct Size {
    int width{0};
    int height{0};
};

Size PictureSize(int id) {
    const auto picture = BuiltLabModule().Picture(id);
    EXPECT_TRUE(picture.has_value()) << "picture " << id;
    return picture ? Size{picture->width, picture->height} : Size{};
}

TEST(LevelPickerArtTest, TheLadderHasAPlaceForEveryLevelAndTopic) {
    const auto item = BuiltLabModule().Item(kResTypeIN, kLevelPickerLayout);
    ASSERT_TRUE(item.has_value());
    const auto ladder = LadderLayout::Read(*item);
    ASSERT_TRUE(ladder.has_value());
    const std::int32_t places = ladder->LevelsBefore(static_cast<std::int16_t>(ladder->last + 1));
    EXPECT_EQ(places, kLabAllMastered + 1);
    EXPECT_EQ(places, LabTopicCount());
}

// The kit lays the popup out from the pictures: it must fit the stage, the slide must leave room
// for its segments beside the end zone, and the lit ladder must hold the left column's rows (the
// kit starts the right column at the first row that would pass its bottom).
TEST(LevelPickerArtTest, ThePicturesLayOutAPopupOnTheStage) {
    const auto ladder = LadderLayout::Read(*BuiltLabModule().Item(kResTypeIN, kLevelPickerLayout));
    ASSERT_TRUE(ladder.has_value());
    const int base = kLevelPickerBase;
    for (const int k : {0, 1, 2, 3, 4, 11, 12, 13, 14, 15, 16, 17, 18}) {
        EXPECT_GT(PictureSize(base + k).width, 0) << "picture " << base + k;
    }
    const Size slide = PictureSize(base + CLevelSliderPopup::kSlide);
    const Size ladderPicture = PictureSize(base + CLevelSliderPopup::kLadder);
    const Size lit = PictureSize(base + CLevelSliderPopup::kLadderHighlight);
    const int width = std::max(slide.width + 10, ladderPicture.width) + 36;
    const int height = PictureSize(base + CLevelSliderPopup::kTitle).height +
                       PictureSize(base + CLevelSliderPopup::kLeftLabel).height +
                       PictureSize(base + CLevelSliderPopup::kOk).height + slide.height +
                       ladderPicture.height + 76;
    EXPECT_LE(width, 640);
    EXPECT_LE(height, 480);
    EXPECT_GE((slide.width - ladder->endZone) / ladder->last, 8) << "segments a finger can hit";
    EXPECT_LE(ladder->highlightX + lit.width, ladderPicture.width);
    EXPECT_LE(ladder->highlightY + lit.height, ladderPicture.height);
    // Two columns of rows, the first with 13 of them.
    constexpr int kLeftRows = 13;
    EXPECT_GE(lit.height, kLeftRows * ladder->rowHeight - 1);
    EXPECT_LT(lit.height, (kLeftRows + 1) * ladder->rowHeight - 1);
    EXPECT_LE(ladder->last + 1, 2 * kLeftRows);
}

} // namespace
