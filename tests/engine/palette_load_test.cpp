/*
 * Checks what loading a palette item does to the engine: the colours pass through the engine's
 * gamma and the darkest entry is noted. The fixture writes a resource file into the program folder
 * first, then each test starts an engine that reads it. The two engine classes differ in their
 * gamma, so the same grey 64 shows a load with and without brightening.
 */
#include "test_engine.h"
#include "media/palette.h"
#include "tools/res_file_writer.h"

#include <gtest/gtest.h>

namespace {

using enginetest::ScopedHome;
using enginetest::TestEngine;

// A game whose palettes are loaded unchanged.
class GammaOneEngine : public TestEngine {
public:
    double GetPaletteGamma(std::int32_t) override { return 1.0; }
};

// Module 0's file with a PAL 0 item: entry 10 grey 64, entry 11 black, entry 12 grey 200.
void WritePaletteFile(const std::filesystem::path& folder) {
    resbuild::ResFileWriter writer;
    // The item starts with the bytes 13, 0 and continues with three bytes for each of the 13
    // entries, 41 bytes in all.
    std::vector<std::uint8_t> pal{13, 0};
    for (int i = 0; i < 13; ++i) {
        const std::uint8_t grey = i == 10 ? 64 : i == 11 ? 0 : 200;
        pal.insert(pal.end(), {grey, grey, grey});
    }
    ASSERT_TRUE(writer.Add("PAL", 0, pal));
    std::string error;
    ASSERT_TRUE(writer.Save(folder / "Brel0.res", &error)) << error;
}

class PaletteLoad : public testing::Test {
protected:
    PaletteLoad() { WritePaletteFile(m_home.ProgramFolder()); }

    platform::headless::HeadlessPlatform m_platform;
    ScopedHome m_home;
};

// Start-up loads palette 0 through the engine's reader, with the engine's gamma, and makes
// its darkest entry the engine's.
TEST_F(PaletteLoad, StartUpLoadsPaletteZeroWithTheGamesGamma) {
    GammaOneEngine engine;
    engine.Startup();
    ASSERT_NE(engine.StagePalette(), nullptr);
    ASSERT_TRUE(engine.StagePalette()->GetPalId().IsCreated());
    EXPECT_EQ(engine.StagePalette()->Colours()[10],
              (platform::PaletteEntry{64, 64, 64, platform::PC_RESERVED}));
    EXPECT_EQ(engine.DarkestEntry(), 11);
}

TEST_F(PaletteLoad, TheEnginesDefaultGammaBrightensTheColours) {
    TestEngine engine;
    engine.Startup();
    EXPECT_EQ(engine.StagePalette()->Colours()[10].red, ApplyGamma(64, 1.8));
    EXPECT_GT(engine.StagePalette()->Colours()[10].red, 64);
}

TEST_F(PaletteLoad, AMissingItemFailsAndLeavesThePaletteAsItWas) {
    GammaOneEngine engine;
    engine.Startup();
    // 77 differs from the real darkest entry, 11, so a failed load that still noted an entry would
    // show.
    engine.NotePaletteLoaded(77);
    CPaletteItem missing(5);
    EXPECT_FALSE(missing.Load());
    EXPECT_FALSE(missing.GetPalId().IsCreated());
    EXPECT_EQ(engine.DarkestEntry(), 77);

    // A load that succeeds does replace 77, so the value survived above because the load failed.
    CPaletteItem again(0);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(engine.DarkestEntry(), 11);
}

} // namespace
