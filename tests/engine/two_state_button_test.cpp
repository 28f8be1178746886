// Corner buttons: picture choice for hit tests, hiding, and remapping from a pristine copy.
#include "engine/two_state_button.h"
#include "engine/stage_fixture.h"
#include "media/palette.h"

#include <gtest/gtest.h>

namespace {

using media_test::Filled;
using media_test::MediaTest;

// A PAL item: entries 0..9 black, then the given colours.
std::vector<std::uint8_t> Palette(std::vector<std::array<std::uint8_t, 3>> colours) {
    colours.insert(colours.begin(), 10, {0, 0, 0});
    std::vector<std::uint8_t> bytes{static_cast<std::uint8_t>(colours.size()), 0};
    for (const auto& c : colours) {
        bytes.insert(bytes.end(), c.begin(), c.end());
    }
    return bytes;
}

class ButtonTest : public MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        // First picture 10 x 20, second 30 x 5; every pixel dark red (base entry 11).
        AddSprite(100, 10, 20, Filled(10, 20, 11));
        AddSprite(101, 30, 5, Filled(30, 5, 11));
        WriteItems();
        // Base: red, dark red. Module: a red between them, and blue. Dark red maps to the
        // module's red, which maps back to the base's red: one round trip loses it.
        ASSERT_TRUE(m_base.LoadFromItem(Palette({{200, 0, 0}, {170, 0, 0}}), 1.0));
        ASSERT_TRUE(m_module.LoadFromItem(Palette({{188, 0, 0}, {0, 0, 255}}), 1.0));
    }

    CPaletteItem m_base{0};
    CPaletteItem m_module{1000};
};

TEST_F(ButtonTest, HitsThePictureOfItsStateAndNothingWhenHidden) {
    CTwoStateButton button;
    button.Setup(100, 100, 0, 100, 101, 1);
    EXPECT_EQ(button.HitTest(109, 119), 1);
    EXPECT_EQ(button.HitTest(110, 100), 0);
    EXPECT_EQ(button.HitTest(100, 120), 0);
    button.SetState(1);
    EXPECT_EQ(button.HitTest(129, 104), 1);
    EXPECT_EQ(button.HitTest(100, 105), 0);
    button.Hide();
    EXPECT_EQ(button.HitTest(101, 101), 0);
    button.SetShown(1);
    EXPECT_EQ(button.HitTest(101, 101), 1);
}

TEST_F(ButtonTest, ModuleEntriesRemapFromThePristinePicturesWithoutDrift) {
    CTwoStateButton button;
    CSprite* first = nullptr;
    for (int entry = 0; entry < 3; ++entry) {
        button.Setup(6, 441, 0, 100, 101, 1);
        first = button.FirstPicture();
        ASSERT_NE(first, nullptr);
        button.RemapPictures(m_base, m_module);
        EXPECT_EQ(first->Pixels()[0], 10) << "entry " << entry;
        EXPECT_EQ(button.SecondPicture()->Pixels()[0], 10);
        // Remapped pixels are not what the item holds: they must not be purged and reloaded.
        EXPECT_FALSE(first->IsPurgeable());
        EXPECT_FALSE(Cache().GetPurgeList().Find(first));
        // Leaving maps back to the base palette: the pristine pixels, not the nearest colours.
        button.RemapPictures(m_module, m_base);
        EXPECT_EQ(first->Pixels()[0], 11) << "entry " << entry;
        EXPECT_EQ(button.SecondPicture()->Pixels()[0], 11);
        EXPECT_TRUE(first->IsPurgeable());
    }
}

} // namespace
