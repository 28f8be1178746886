/*
 * Checks how the display set-up is chosen at start and where that choice is kept. InitDisplayCaps
 * and LoadWinG record their results in the set-up of the current back end, and surfaces and colour
 * tables read them from there. The WinG load is tried at most once per back end, and it also
 * touches the system profile, so the tests look at both the recorded flags and the profile keys.
 */
#include "media/dib.h"
#include "media/display.h"
#include "media/palette.h"
#include "platform/headless/headless_backend.h"
#include "platform/profile.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// A fresh back end, with its own display set-up, and a private home folder (for the system
// profile) for each test.
class DisplaySetupTest : public testing::Test {
protected:
    DisplaySetupTest() {
        char name[] = "/tmp/display_setup_XXXXXX";
        m_home = mkdtemp(name);
        // The profile is looked up under this folder, so a test neither reads nor changes the
        // user's own.
        setenv("BREL_HOME", m_home.c_str(), 1);
    }
    ~DisplaySetupTest() override {
        unsetenv("BREL_HOME");
        std::filesystem::remove_all(m_home);
    }

    static std::vector<std::string> WinGKeys() { return platform::profileKeys("WinG", "WIN.INI"); }
    static std::string ProfileMessage() {
        return platform::profileString("WinG", "ProfileMessage", "<none>", "WIN.INI");
    }

    platform::headless::HeadlessPlatform m_platform;
    std::string m_home;
};

TEST_F(DisplaySetupTest, WithoutWinGSurfacesUsePlainBottomUpMemoryAndPaletteIndices) {
    // The second argument switches WinG off when true, and the third asks for a row order. The
    // load is attempted here and fails, so that order is ignored.
    InitDisplayCaps(kProfileMessage, false, 2);
    const platform::DisplaySetup& setup = platform::TheDisplaySetup();
    EXPECT_TRUE(setup.WinGLoadAttempted());
    EXPECT_FALSE(setup.WinGLoaded());
    EXPECT_FALSE(setup.WinGInUse());
    // A forced row order applies only to WinG bitmaps.
    EXPECT_EQ(setup.GetRowOrder(), platform::RowOrder::BottomUp);
    EXPECT_EQ(setup.GetColorUsage(), platform::ColorUsage::PaletteIndices);
}

TEST_F(DisplaySetupTest, TheProfileMessageIsWrittenForTheLoadAndTakenBackAfterIt) {
    EXPECT_FALSE(LoadWinG(kProfileMessage));
    // The key itself remains after the load. That lets the next step tell a second write from
    // none: with the folder deleted, the fallback text shows that the key was not written again.
    EXPECT_EQ(WinGKeys(), std::vector<std::string>{"ProfileMessage"});
    EXPECT_EQ(ProfileMessage(), "");

    // A second call gives the first answer and leaves the profile alone.
    std::filesystem::remove_all(std::filesystem::path(m_home) / "windows");
    EXPECT_FALSE(LoadWinG(kProfileMessage));
    EXPECT_EQ(ProfileMessage(), "<none>");
}

TEST_F(DisplaySetupTest, SwitchingWinGOffSkipsTheLoadAndTheProfile) {
    InitDisplayCaps(kProfileMessage, true, 0);
    // Switching WinG off still marks the load as attempted, which is why the later LoadWinG
    // returns false at once without writing the profile.
    EXPECT_TRUE(platform::TheDisplaySetup().WinGLoadAttempted());
    EXPECT_EQ(ProfileMessage(), "<none>");
    EXPECT_FALSE(LoadWinG(kProfileMessage));
    EXPECT_EQ(ProfileMessage(), "<none>");
}

TEST_F(DisplaySetupTest, ADisplayWithoutAPaletteGetsColourTables) {
    // Has to be replaced before InitDisplayCaps, which picks the colour usage from the display's
    // abilities.
    platform::TheSystemPalette() =
        platform::SystemPalette(platform::DisplayCaps{.palette = false, .bitsPerPixel = 24});
    InitDisplayCaps(nullptr, true, 0);
    EXPECT_EQ(platform::TheDisplaySetup().GetColorUsage(), platform::ColorUsage::RgbColors);
}

TEST_F(DisplaySetupTest, SharedTablesTakeThePalettesColoursAndIndices) {
    std::array<std::uint8_t, 768> rgb;
    rgb.fill(0);
    // Red is 7 and blue is 9 for entry 50; the shared record holds blue first, hence {9, 0, 7, 0}.
    // Entry 255 is black in this input but must come out white.
    rgb[3 * 50] = 7;
    rgb[3 * 50 + 2] = 9;
    CPalId palette;
    palette.CreateFromRGB(rgb);
    SetSharedColorTables(palette);
    platform::DisplaySetup& setup = platform::TheDisplaySetup();
    EXPECT_EQ(setup.SharedRgbInfo().colors[50], (platform::RgbQuad{9, 0, 7, 0}));
    EXPECT_EQ(setup.SharedRgbInfo().colors[255], (platform::RgbQuad{255, 255, 255, 0}));
    EXPECT_EQ(setup.SharedIndexInfo().indices[50], 50);
    EXPECT_EQ(setup.SharedIndexInfo().indices[255], 255);
}

// The set-up belongs to the back end: what one program (or test) chose never reaches the next.
TEST(DisplaySetupLifetime, EachBackEndStartsWithItsOwnSetUp) {
    {
        const platform::headless::HeadlessPlatform first;
        platform::TheDisplaySetup().SetRowOrder(platform::RowOrder::TopDown);
        platform::TheDisplaySetup().SetColorUsage(platform::ColorUsage::RgbColors);
        EXPECT_FALSE(LoadWinG(nullptr));
    }
    // Built after the inner scope has destroyed the first back end. If the top-down order had
    // survived, the new surface's header height would be -3.
    const platform::headless::HeadlessPlatform second;
    const platform::DisplaySetup& setup = platform::TheDisplaySetup();
    EXPECT_EQ(setup.GetRowOrder(), platform::RowOrder::BottomUp);
    EXPECT_EQ(setup.GetColorUsage(), platform::ColorUsage::PaletteIndices);
    EXPECT_FALSE(setup.WinGLoadAttempted());
    CDibG dib;
    dib.Create(2, 3, nullptr);
    EXPECT_EQ(dib.GetBitmapInfo().header.height, 3) << "a bottom-up surface";
}

} // namespace
