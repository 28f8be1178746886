// Bevelled pictures and the modal panel over the dimmed stage, the colour choices they rest on,
// and the error report.
#include "kit/anim_waits.h"
#include "kit/bevel_panel.h"
#include "kit/drawing.h"
#include "kit/error_report.h"
#include "kit/stage_colours.h"
#include "platform/message_box.h"
#include "stage_kit_fixture.h"
#include "tools/string_list_items.h"

namespace kit_test {
namespace {

using BevelTest = StageKitTest;

constexpr BevelColours kColours{1, 2, 3, 4, 5}; // light, dark, middle, outline, fill

platform::PaletteEntry Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return {r, g, b, 0};
}

TEST_F(BevelTest, APictureRoundsItsWidthToFourAndRingsItsBevels) {
    Rect16 r(10, 10, 111, 30); // 101 wide
    const std::int16_t id = MakeBevelPicture(&r, &kColours);
    ASSERT_GT(id, 0);
    EXPECT_EQ(r.right, 114);
    const Rows rows = Text(id);
    ASSERT_EQ(rows.size(), 20u);
    ASSERT_EQ(rows[10].size(), 104u);
    // Across the middle: outline, light, middle, dark, outline, fill ... and mirrored on the
    // right with light and dark swapped.
    EXPECT_EQ(rows[10].substr(0, 6), "413245");
    EXPECT_EQ(rows[10].substr(98), "541324");
    // Down the middle column the same rings.
    std::string column;
    for (const std::string& row : rows) {
        column += row[50];
    }
    EXPECT_EQ(column, "41324555555555541324");
    // The outer bevel's top right corner belongs to its dark edge, the inner bevel's bottom
    // left corner to its dark edge.
    EXPECT_EQ(rows[1][102], '2');
    EXPECT_EQ(rows[16][3], '2');
}

TEST_F(BevelTest, ThePanelIsModalAndClosingItRestoresTheShortcutsItFound) {
    // The adult may have forbidden quitting: closing the panel must not allow it again.
    const std::pair<std::int16_t, std::int16_t> prior[] = {{1, 1}, {1, 0}, {0, 0}};
    for (const auto& [adult, quit] : prior) {
        EnableAdultKey(adult);
        EnableQuitKey(quit);
        Rect16 r(100, 100, 200, 150);
        CZebAnim* panel = MakeBevelPanel(&r, &kColours);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(IsAdultKeyEnabled(), 0);
        EXPECT_EQ(IsQuitKeyEnabled(), 0);
        const std::int16_t picture = AnimGetImage(panel);
        const platform::headless::CapturedFrame& frame = ShowWholeStage();
        // The stage is screened in the outline colour on every other pixel; the panel on top.
        EXPECT_EQ(frame.indexAt(0, 0), 4);
        EXPECT_NE(frame.indexAt(1, 0), 4);
        EXPECT_EQ(frame.indexAt(639, 479), 4);
        EXPECT_EQ(frame.indexAt(150, 125), 5);

        CloseBevelPanel(panel);
        EXPECT_EQ(IsAdultKeyEnabled(), adult);
        EXPECT_EQ(IsQuitKeyEnabled(), quit);
        EXPECT_EQ(SpriteGetStride(picture), -1) << "the panel's picture is freed";
        EXPECT_NE(ShowWholeStage().indexAt(0, 0), 4) << "the screen is gone";
    }
}

TEST_F(BevelTest, TheModalStateRestoresOnlyWhatItChanged) {
    EnableQuitKey(0);
    SetModalSprite(nullptr);
    EXPECT_EQ(IsQuitKeyEnabled(), 0);
    CZebAnim* a = AnimNew(0, 0, 2);
    CZebAnim* b = AnimNew(0, 0, 2);
    SetModalSprite(a);
    SetModalSprite(b); // a second modal sprite keeps the first state
    SetModalSprite(nullptr);
    EXPECT_EQ(IsQuitKeyEnabled(), 0);
    EXPECT_EQ(IsAdultKeyEnabled(), 1);
    AnimDispose(a);
    AnimDispose(b);
}

TEST_F(BevelTest, WaitsOnAnAnimationStopAtAClickOnlyWhenAsked) {
    EXPECT_EQ(WaitAnimUnlessClicked(nullptr, 0), 1);
    CZebAnim* anim = AnimNew(0, 0, 2);
    AnimPause(anim, 30);
    m_platform->click(m_window, platform::Point{5, 5});
    std::uint32_t start = GetTicks();
    EXPECT_EQ(WaitAnimUnlessClicked(anim, 1), 1);
    EXPECT_LT(GetTicks() - start, 30u);
    EXPECT_EQ(WaitAnimUnlessClicked(anim, 0), 0);
    EXPECT_EQ(AnimIsDone(anim), 1);

    const std::int16_t picture = MakePicture(4, 4);
    start = GetTicks();
    ShowImageHeld(anim, static_cast<std::int16_t>(picture - 1));
    EXPECT_GE(GetTicks() - start, 5u);
    EXPECT_EQ(AnimGetImage(anim), picture);
    ShowImageWait(anim, 2);
    EXPECT_EQ(AnimGetImage(anim), 2);
    ShowImageHeld(nullptr, picture);
    AnimDispose(anim);
}

TEST_F(BevelTest, DarkestIgnoresEntryZeroAndTakesTheFirstOfEquals) {
    // Entry 0 is the display's black; of the picture's own colours 30 and 40 are black too.
    std::array<platform::PaletteEntry, 256> entries{};
    entries.fill(Rgb(255, 255, 255));
    entries[40] = Rgb(0, 0, 0);
    entries[30] = Rgb(0, 0, 0);
    SetStagePalette(10, 236, entries.data());
    std::array<platform::PaletteEntry, 256> stage{};
    GetStagePalette(0, 256, stage.data());
    for (const std::size_t i : {0, 30, 40}) {
        ASSERT_EQ(stage[i].red + stage[i].green + stage[i].blue, 0) << i;
    }
    EXPECT_EQ(DarkestPaletteIndex(), 30);
}

TEST(StageColoursTest, NearestTakesTheFirstOfTiesAndStopsAtAnExactMatch) {
    PaletteTable palette{};
    palette.fill(Rgb(200, 200, 200));
    palette[3] = Rgb(10, 10, 10);
    palette[4] = Rgb(10, 10, 10);
    palette[5] = Rgb(12, 10, 10);
    palette[6] = Rgb(8, 10, 10);
    struct Case {
        platform::PaletteEntry colour;
        std::int32_t first;
        std::int32_t count;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {Rgb(10, 10, 10), 0, 256, 3},  // exact at 3 and 4
        {Rgb(11, 10, 10), 4, 252, 4},  // 4 and 5 equally near, 4 first
        {Rgb(9, 10, 10), 5, 251, 6},   // 6 nearer than 5
        {Rgb(10, 10, 10), 5, 1, 5},    // only entry 5 looked at
        {Rgb(200, 200, 200), 3, 0, 3}, // nothing looked at
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NearestPaletteIndex(c.colour, palette, c.first, c.count), c.expected)
            << int{c.colour.red} << " from " << c.first;
    }
}

TEST(StageColoursTest, ARemapTableMapsOnlyItsRangeIntoTheTargetsEntriesAfterZero) {
    PaletteTable source{};
    PaletteTable target{};
    target.fill(Rgb(255, 255, 255));
    target[7] = Rgb(100, 0, 0);
    source[20] = Rgb(90, 0, 0);
    source[21] = Rgb(250, 250, 250);
    ColourTable table{};
    BuildRemapTable(source, target, 20, 2, &table);
    EXPECT_EQ(table[20], 7);
    EXPECT_EQ(table[21], 1);
    // Black is nearest to entry 0 of the target, but 0 is never a result.
    EXPECT_EQ(table[19], 19);
    EXPECT_EQ(table[0], 0);
}

class ErrorReportTest : public enginetest::EngineFixture {
protected:
    ErrorReportTest() {
        enginetest::WriteModuleFile(m_home.ProgramFolder(), 1, {},
                        {{"IST", 1982, resbuild::StringListBytes({"Disk gone", "Bad name"})},
                         {"IST", 1983, resbuild::StringListBytes({"opening", "saving"})},
                         {"IST", 1988, resbuild::StringListBytes({"The disk is full"})}});
        Start();
    }
};

TEST_F(ErrorReportTest, ReportsInAnOkBoxWithTheTextsOfTheLists) {
    struct Case {
        std::int16_t code;
        std::int16_t textList;
        std::int16_t placeList;
        std::string message;
    };
    const Case cases[] = {
        {-4, 982, 983, "Error: -4.   At: saving.  Bad name."},
        {13, 982, 983, "Error: 13.   At: saving.  The disk is full."},
        {7, 0, 984, "Error: 7.   At: .  ."},
    };
    for (const Case& c : cases) {
        const std::size_t before = m_platform->boxes().size();
        ReportError(c.code, c.textList, 2, c.placeList, 2);
        ASSERT_EQ(m_platform->boxes().size(), before + 1);
        const platform::MessageBoxRequest& box = m_platform->boxes().back().request;
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.buttons, platform::MessageBoxButtons::Ok);
    }
}

TEST(IntToDecimalTest, SignAndDigits) {
    EXPECT_EQ(IntToDecimal(0), "0");
    EXPECT_EQ(IntToDecimal(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToDecimal(905), "905");
}

} // namespace
} // namespace kit_test
