// The problem screen's furniture as the build puts it in the lab's module file: every picture the
// screen and its problems show is there, the panels' opening steps line up with the open panel,
// and the buttons fit where the screen puts them.
#include "resources/res_mgr.h"
#include "shapelab/lab_module_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Size {
    int width{0};
    int height{0};
};

Size PictureSize(int id) {
    const auto picture = BuiltLabModule().Picture(id);
    EXPECT_TRUE(picture.has_value()) << "picture " << id;
    return picture ? Size{picture->width, picture->height} : Size{};
}

std::vector<int> Range(int first, int last) {
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

// The screen shows these and nothing stands in for a missing one.
TEST(FurnitureArtTest, EveryPictureOfTheScreenIsThere) {
    const struct {
        const char* what;
        std::vector<int> ids;
    } groups[] = {
        {"background", {250}},
        {"lower panel", Range(258, 262)},
        {"left panel", Range(263, 265)},
        {"answer panel", Range(266, 268)},
        {"YES and NO", Range(269, 272)},
        {"level button", {275, 276}},
        {"painting button and base", Range(277, 280)},
        {"hint buttons", Range(281, 284)},
        {"choice frame", Range(285, 289)},
        {"answer buttons", Range(290, 297)},
        {"pressed choice frames", Range(298, 301)},
        {"piece tray", Range(302, 307)},
        {"top board", Range(308, 312)},
        {"check button", {317, 318}},
        {"exit button", {78, 79}},
        {"net puzzle's clear and undo", {70, 71, 72, 73, 60, 61}},
    };
    for (const auto& group : groups) {
        for (const int id : group.ids) {
            EXPECT_TRUE(BuiltLabModule().Picture(id).has_value()) << group.what << ": " << id;
        }
    }
}

// The sounds the screen's buttons and panels play.
TEST(FurnitureArtTest, EverySoundOfTheScreenIsThere) {
    for (const int id : {502, 511, 516, 517, 519, 520, 523, 527, 532, 533, 539, 548, 549}) {
        EXPECT_TRUE(BuiltLabModule().Item(kResTypeSND, id).has_value()) << "sound " << id;
    }
}

// A panel opens by showing its steps from one corner: each step is as wide as the open panel
// and no taller. The left panel rises instead: its steps, placed at y 247, 222 and 196, keep
// their bottom where the open panel's is.
TEST(FurnitureArtTest, PanelStepsLineUpWithTheOpenPanel) {
    const struct {
        const char* what;
        int firstStep, open;
    } panels[] = {
        {"answer panel", 266, 268}, {"lower panel", 258, 262}, {"choice frame", 285, 289},
        {"piece tray", 302, 307},   {"top board", 308, 312},
    };
    for (const auto& panel : panels) {
        const Size open = PictureSize(panel.open);
        for (int id = panel.firstStep; id < panel.open; ++id) {
            const Size step = PictureSize(id);
            EXPECT_EQ(step.width, open.width) << panel.what << " " << id;
            EXPECT_LE(step.height, open.height) << panel.what << " " << id;
        }
    }
    const int bottom = 196 + PictureSize(265).height;
    EXPECT_EQ(222 + PictureSize(264).height, bottom);
    EXPECT_EQ(247 + PictureSize(263).height, bottom);
}

// Where the screen puts a button, the button lies on its panel: YES and NO on the open answer
// panel, the tray's eight pieces on the open tray, the pressed choice's frame around the choice.
TEST(FurnitureArtTest, ButtonsFitTheirPanels) {
    const Size answer = PictureSize(268);
    for (const int top : {348, 371}) {
        const Size button = PictureSize(top == 348 ? 269 : 271);
        EXPECT_LE(157 + button.width, 144 + answer.width);
        EXPECT_LE(top + button.height, 316 + answer.height);
    }
    const Size tray = PictureSize(307);
    EXPECT_GE(267 + tray.width, 287 + 42 * 7 + 39);
    EXPECT_GE(tray.height, 11 + 39);
    // The choice picture (160 x 168) lies 7 right and 11 down from its frame's corner.
    for (int id = 298; id <= 301; ++id) {
        const Size frame = PictureSize(id);
        EXPECT_GT(frame.width, 7 + 160) << id;
        EXPECT_GT(frame.height, 11 + 168) << id;
    }
    // The frame of the right column stays on the stage.
    EXPECT_LE(458 + PictureSize(299).width, 640);
}

} // namespace
