// The keypad, the trade bar's buttons and the times table as the build puts them in module 4's
// file: every key of the keypad is drawn where it answers clicks and looks pressed in the
// pressed picture, the buttons fit the bottom of the stage side by side, and the times table
// holds its grid and number box where the calculator draws on it.
#include "activities/tradestore/keypad_panel.h"
#include "activities/tradestore/trade_bar.h"
#include "kit/calculator_keys.h"
#include "media/sprite.h"
#include "resources/built_module_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const BuiltModuleFile& TradingModule() {
    static const BuiltModuleFile file(4);
    return file;
}

std::uint8_t PixelAt(const DecodedSpr& picture, std::int32_t x, std::int32_t y) {
    return picture.pixels[static_cast<std::size_t>(y * SpriteStride(picture.width) + x)];
}

TEST(KeysContentTest, EveryKeyIsDrawnWhereItAnswersAndLooksPressedInThePressedPicture) {
    const auto plain = TradingModule().Picture(kKeypadPicture);
    const auto pressed = TradingModule().Picture(kKeypadPressedPicture);
    ASSERT_TRUE(plain.has_value());
    ASSERT_TRUE(pressed.has_value());
    EXPECT_EQ(plain->width, pressed->width);
    EXPECT_EQ(plain->height, pressed->height);
    const struct {
        std::int16_t id;
        std::int16_t x, y, w, h;
    } keys[] = {
        {1, 55, 52, 46, 21}, {2, 107, 52, 45, 21}, {3, 158, 52, 46, 21}, {4, 65, 31, 40, 18},
        {5, 110, 31, 40, 18}, {6, 154, 31, 40, 18}, {7, 74, 15, 35, 14}, {8, 113, 15, 35, 14},
        {9, 150, 15, 35, 14}, {0, 41, 77, 55, 26}, {10, 103, 77, 53, 26}, {11, 163, 77, 55, 26},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.id);
        ASSERT_LE(k.x + k.w, plain->width);
        ASSERT_LE(k.y + k.h, plain->height);
        std::int32_t covered = 0;
        std::int32_t changed = 0;
        for (std::int32_t y = k.y; y < k.y + k.h; ++y) {
            for (std::int32_t x = k.x; x < k.x + k.w; ++x) {
                covered += PixelAt(*plain, x, y) != 0 ? 1 : 0;
                changed += PixelAt(*plain, x, y) != PixelAt(*pressed, x, y) ? 1 : 0;
            }
        }
        const std::int32_t area = k.w * k.h;
        EXPECT_GT(covered, area * 9 / 10) << "the key fills its rectangle";
        EXPECT_GT(changed, area / 4) << "pressed, the key looks different";
    }
}

TEST(KeysContentTest, TheButtonsAndTheirPressedFormsFitTheBottomRowSideBySide) {
    const struct {
        std::int16_t picture;
        std::int16_t x, y;
    } buttons[] = {{kQuitButtonPicture, 6, 437}, {kLevelButtonPicture, 67, 444},
                   {kCalculatorButtonPicture, 207, 438}};
    std::int32_t previousRight = 0;
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.picture);
        const auto up = TradingModule().Picture(b.picture);
        const auto down = TradingModule().Picture(b.picture + 1);
        ASSERT_TRUE(up.has_value());
        ASSERT_TRUE(down.has_value());
        EXPECT_EQ(up->width, down->width);
        EXPECT_EQ(up->height, down->height);
        EXPECT_GE(up->width, 32) << "big enough for a child's press";
        EXPECT_LE(b.y + up->height, 480);
        EXPECT_GT(b.x, previousRight) << "clear of the button on its left";
        EXPECT_NE(up->pixels, down->pixels);
        previousRight = b.x + up->width;
    }
}

TEST(KeysContentTest, TheTimesTableHoldsItsGridAndNumberBoxAndTheMarksCoverTheGrid) {
    const auto table = TradingModule().Picture(kTimesTablePicture);
    const auto marks = TradingModule().Picture(kTableMarksPicture);
    ASSERT_TRUE(table.has_value());
    ASSERT_TRUE(marks.has_value());
    // The grid from (2, 83): a head and ten cells of 16 x 14 each way; the number's box.
    EXPECT_GE(table->width, 2 + 11 * 16 + 1);
    EXPECT_GE(table->height, 83 + 11 * 14 + 1);
    EXPECT_GE(table->width, 163);
    // The marks are drawn at the grid's corner and cut to a cell or head.
    EXPECT_GE(marks->width, 11 * 16 + 1);
    EXPECT_GE(marks->height, 11 * 14 + 1);
    EXPECT_NE(PixelAt(*marks, 10 * 16 + 8, 10 * 14 + 7), 0) << "the last cell is lit";
    // Beside the calculator opened at (120, 105), the table stays on the stage.
    EXPECT_LE(kTradeCalculatorY + table->height, 480);
}

TEST(KeysContentTest, TheCalculatorHoldsItsKeysAndTheTableFitsBesideIt) {
    const auto panel = TradingModule().Picture(kCalculatorPanelPicture);
    const auto pressed = TradingModule().Picture(kCalculatorHighlightPicture);
    const auto table = TradingModule().Picture(kTimesTablePicture);
    ASSERT_TRUE(panel.has_value());
    ASSERT_TRUE(pressed.has_value());
    ASSERT_TRUE(table.has_value());
    // The pressed keys are drawn from the panel's point (13, 64).
    for (const PanelKey& key : CalculatorKeys()) {
        SCOPED_TRACE(key.id);
        EXPECT_LE(key.x + key.width, panel->width);
        EXPECT_LE(key.y + key.height, panel->height);
        EXPECT_LE(key.x + key.width - 13, pressed->width);
        EXPECT_LE(key.y + key.height - 64, pressed->height);
        EXPECT_NE(PixelAt(*pressed, key.x + key.width / 2 - 13, key.y + key.height / 2 - 64), 0);
    }
    EXPECT_LE(kTradeCalculatorX + panel->width + table->width, 640);
    EXPECT_LE(kTradeCalculatorY + panel->height, 480);
}

TEST(KeysContentTest, TheCalculatorsFontHoldsItsSignsAndTheErrorTextsAreThere) {
    const auto list = TradingModule().Item(kResTypeIST, kCalculatorFont);
    ASSERT_TRUE(list.has_value());
    const std::string chars(list->begin(), list->end());
    for (const char c : std::string("0123456789-()=%R\x80\x81\x82\x83\x85\x86\x87")) {
        EXPECT_NE(chars.find(c), std::string::npos) << static_cast<int>(static_cast<unsigned char>(c));
    }
    EXPECT_TRUE(TradingModule().Picture(kCalculatorFont).has_value());
    const auto errors = TradingModule().Item(kResTypeIST, kCalculatorErrorTexts);
    ASSERT_TRUE(errors.has_value());
    EXPECT_EQ((*errors)[0], 3) << "three texts";
}

TEST(KeysContentTest, TheKeysAndButtonsHaveTheirSounds) {
    for (const int sound : {kKeypadPressSound, kKeypadRubOutSound, kKeypadCheckSound, kQuitSound,
                            kLevelSound, kCalculatorSound, kCalculatorRefusalSound}) {
        EXPECT_TRUE(TradingModule().Item(kResTypeSND, sound).has_value()) << sound;
    }
}

} // namespace
