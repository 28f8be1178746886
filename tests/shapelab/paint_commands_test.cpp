// The painting screen's Sample, Print and Help buttons played on the headless back end with our
// built resource files: the samples shown as their bytes say, a work record shown byte for byte,
// the printed page in colour and as a colouring-book page, and the spoken tour.
#include "activities/shapelab/file_browser.h"
#include "activities/shapelab/lab_file.h"
#include "activities/shapelab/paint_commands.h"
#include "activities/shapelab/paint_screen.h"
#include "activities/shapelab/paint_tools.h"
#include "activities/shapelab/work_record.h"
#include "engine/engine.h"
#include "lab_module_file.h"
#include "lab_program_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace shelltest {
namespace {

// The samples' resource type; item 100 + n under it is sample n, so samples 0 to 20 are items 100
// to 120.
constexpr std::int32_t kResTypeQIV = ResType("QIV");

// The tour's clips, in the order the guide speaks them.
const std::vector<std::int32_t> kTourClips = {3034, 3033, 3032, 3031, 3030, 3029, 3028, 3101,
                                              3027, 3026, 3025, 3100, 3024, 3023, 3022, 3021};

// Copies the four bytes instead of casting the pointer, because a field inside a record need not
// be aligned for an int32. The value is read in the machine's own byte order, and the caller must
// make sure at + 4 lies within bytes.
std::int32_t Int32At(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    return value;
}

// A record of the painting on the screen, as Save makes it.
std::unique_ptr<WorkRecord> ScreenRecord(const std::vector<std::uint8_t>& canvas) {
    auto record = std::make_unique<WorkRecord>();
    record->SetPaintType(g_paint.paintType);
    record->SetPaletteSet(g_paint.paletteSet);
    // Any nonzero marker mode is stored as on.
    record->SetMarkerOn(g_paint.markerMode != 0);
    // The canvas comes packed, row r starting at r * kCanvasWidth, while the record places its own
    // rows through CanvasRow, so the copy goes row by row. The canvas must hold kCanvasWidth *
    // kCanvasHeight bytes, or memcpy reads past its end. Bytes go in unshifted, unlike the
    // samples, which are stored 24 higher.
    for (std::int32_t r = 0; r < kCanvasHeight; ++r) {
        std::memcpy(record->CanvasRow(r).data(), canvas.data() + r * kCanvasWidth, kCanvasWidth);
    }
    return record;
}

// The current painting's canvas as composed, one pixel a byte, rows of 349.
std::vector<std::uint8_t> ComposedCanvas() {
    const std::int16_t canvas = ComposeCanvas();
    std::vector<std::uint8_t> pixels;
    const std::uint8_t* bits = SpriteGetBits(canvas);
    const std::int16_t stride = SpriteGetStride(canvas);
    // When the sprite gives no bits the loop is skipped and the result is empty, so a caller that
    // indexes the pixels should check the size first. Rows start stride bytes apart, which may be
    // more than kCanvasWidth; only the canvas's own bytes of each row are taken.
    for (std::int32_t r = 0; r < kCanvasHeight && bits != nullptr; ++r) {
        pixels.insert(pixels.end(), bits + r * stride, bits + r * stride + kCanvasWidth);
    }
    // The bits are given back before the sprite they belong to is freed; the copied pixels depend
    // on neither.
    SpriteReleaseBits(canvas);
    SpriteFree(canvas);
    return pixels;
}

class LabCommandsTest : public LabProgramFixture {
protected:
    // The clips of the tour among the sounds started, in order.
    std::vector<std::int32_t> TourClipsStarted() const {
        // Sounds that are not tour clips, such as the Help button's 3512, are dropped. Order and
        // repeats are kept, so comparing the result with kTourClips also catches a clip spoken
        // twice or out of turn.
        std::vector<std::int32_t> clips;
        for (const std::int32_t id : SoundIds()) {
            if (std::find(kTourClips.begin(), kTourClips.end(), id) != kTourClips.end()) {
                clips.push_back(id);
            }
        }
        return clips;
    }

    // The built sample item n.
    static std::span<const std::uint8_t> Sample(int n) {
        const auto item = BuiltLabModule().Item(kResTypeQIV, 100 + n);
        // A fatal assertion cannot be used in a function that returns a value, so a missing item
        // is reported here and yields an empty span. The caller has to check the size before
        // reading at any offset.
        EXPECT_TRUE(item.has_value()) << "sample " << n;
        return item.value_or(std::span<const std::uint8_t>{});
    }
};

// An index of -1 means no sample has been shown yet: forwards it leads to 0, and backwards to 20,
// just as index 0 does.
TEST(SampleIndexTest, WrapsOverTheTwentyOneSamplesBothWays) {
    struct Case {
        std::int16_t index;
        bool backwards;
        std::int16_t next;
    };
    for (const Case& c : {Case{-1, false, 0}, Case{0, false, 1}, Case{19, false, 20}, Case{20, false, 0},
                          Case{-1, true, 20}, Case{0, true, 20}, Case{1, true, 0}, Case{20, true, 19}}) {
        EXPECT_EQ(NextSampleIndex(c.index, c.backwards), c.next) << c.index << (c.backwards ? " back" : "");
    }
}

TEST_F(LabCommandsTest, TheSampleButtonShowsEachSampleAsItsBytesLessTwentyFour) {
    EnterLab();
    ClearStartedSounds();
    PressAndRelease(kSampleButton);
    EXPECT_TRUE(SoundStarted(3508));
    ASSERT_EQ(g_paint.sampleIndex, 0);
    // The order matters: sample 0 is on the screen from the press above, and a single Ctrl click
    // from there wraps round to 20.
    for (const int n : {0, 20}) {
        if (n == 20) {
            // Ctrl goes backwards from the first sample to the last.
            CtrlClick(kSampleButton);
            ASSERT_EQ(g_paint.sampleIndex, 20);
        }
        const auto sample = Sample(n);
        // Fatal, because the offsets read below are only valid in a record of full size.
        ASSERT_EQ(sample.size(), kWorkRecordSize);
        EXPECT_EQ(g_paint.paintType, Int32At(sample, kPaintTypeOffset)) << n;
        EXPECT_EQ(g_paint.paletteSet, Int32At(sample, kPaletteSetOffset)) << n;
        // Only a flag byte of exactly 1 turns the marker on; any other value counts as off.
        EXPECT_EQ(g_paint.markerMode, sample[kMarkerFlagOffset] == 1 ? 1 : 0) << n;
        EXPECT_FALSE(g_paint.undoArmed);

        const std::vector<std::uint8_t> shown = ComposedCanvas();
        ASSERT_EQ(shown.size(), static_cast<std::size_t>(kCanvasWidth * kCanvasHeight));
        std::size_t differing = 0;
        std::size_t painted = 0;
        for (std::int32_t r = 0; r < kCanvasHeight; ++r) {
            for (std::int32_t c = 0; c < kCanvasWidth; ++c) {
                const std::uint8_t stored = sample[kCanvasOffset + r * kCanvasPitch + c];
                // A stored 96 is shown as 72, while a stored 0 stays 0 and is not shifted. The
                // cast keeps the result in a byte, so a stored 10 would wrap to 242.
                const std::uint8_t expected = stored == 0 ? 0 : static_cast<std::uint8_t>(stored - 24);
                differing += shown[r * kCanvasWidth + c] != expected ? 1 : 0;
                // Counts the pixels that are neither 0, 71 nor the unpainted colour. Without this
                // count a sample that left the canvas blank could match its bytes and still prove
                // nothing.
                painted += expected != 0 && expected != 71 && expected != kUnpaintedColour ? 1 : 0;
            }
        }
        EXPECT_EQ(differing, 0u) << "sample " << n;
        EXPECT_GT(painted, 10000u) << "sample " << n;

        // The window shows a painted pixel of a face other than the marker's in its colour.
        const CFaceTexture& face = g_faceTextures.at(1);
        const std::int32_t row = face.Height() / 2;
        const std::int32_t column = face.Width() / 2;
        // The box of a face can include pixels that do not belong to it, so its middle is checked
        // before its colour is compared.
        ASSERT_TRUE(face.Covers(row, column));
        const std::int32_t x = face.Box().left + column;
        // Texture rows count upwards from the bottom of the box and screen rows downwards, hence
        // the subtraction from kNetFlip.
        const std::int32_t y = kNetFlip - (face.Box().bottom + row);
        EXPECT_EQ(ShownAt(x, y), StageColour(face.Texel(row, column))) << "sample " << n;
    }
    // A sample the module does not hold leaves the painting as it is.
    const auto shown = AllTextures();
    // The two indices just outside the range: one before the first sample and one past the last.
    for (const std::int16_t missing : {std::int16_t{-1}, kSampleCount}) {
        EXPECT_FALSE(LoadSamplePattern(missing));
        EXPECT_EQ(AllTextures(), shown);
        // Sample 20 was the last one shown, so this also relies on its paint type being 1.
        EXPECT_EQ(g_paint.paintType, 1);
    }
}

TEST_F(LabCommandsTest, AWorkRecordIsShownByteForByteWithItsMarkerFlag) {
    EnterLab();
    PressAndRelease(kSampleButton);
    PressAndRelease(kSampleButton);
    PressAndRelease(kSampleButton);
    // Three presses have led to sample 2; its canvas and textures are what the record must bring
    // back.
    const std::vector<std::uint8_t> painted = ComposedCanvas();
    const auto textures = AllTextures();
    auto record = ScreenRecord(painted);
    // Set in the record alone, not on the screen; the check for 6 below looks for it in g_paint
    // after the load.
    record->SetPaletteSet(6);
    for (const bool marker : {false, true}) {
        // Another solid first, so the record's own is built again.
        PressAndRelease(kSolidButton);
        // If the solid had left the textures unchanged, finding them equal after the load would
        // prove nothing.
        ASSERT_NE(AllTextures(), textures);
        record->SetMarkerOn(marker);
        LoadWorkIntoScreen(*record);
        RefreshPaintView(true);
        UpdateStage(0);
        RunFor(200);
        EXPECT_EQ(AllTextures(), textures) << marker;
        EXPECT_EQ(ComposedCanvas(), painted) << marker;
        EXPECT_EQ(g_paint.paletteSet, 6);
        EXPECT_EQ(g_paint.markerMode, marker ? 1 : 0);
        // The two buttons change together: 117 and 118 while the marker is on, 116 and 119 while
        // it is off. Picture 2 on the marker itself is the one hidden buttons show too.
        EXPECT_EQ(AnimGetImage(g_paint.markerOnButton), marker ? 117 : 116);
        EXPECT_EQ(AnimGetImage(g_paint.markerOffButton), marker ? 118 : 119);
        EXPECT_EQ(AnimGetImage(g_paint.markerAnim), marker ? 230 : 2);
    }
}

TEST_F(LabCommandsTest, SaveKeepsThePaintingInTheSlotItIsDraggedToWhenOkIsPressed) {
    EnterLab();
    PressAndRelease(kSampleButton);
    PressAndRelease(kSampleButton);
    // Taken before Save is pressed, while the painting is still the only thing on the screen.
    const auto expected = ScreenRecord(ComposedCanvas());
    ClearStartedSounds();
    PressAndRelease(kSaveButton);
    EXPECT_TRUE(SoundStarted(3506));
    ASSERT_TRUE(g_paint.browserOpen);
    CShapeFileBrowser* browser = PaintSaveBrowser();
    ASSERT_NE(browser, nullptr);
    // Presses on the net while the browser is open paint nothing.
    const auto before = AllTextures();
    PressAndRelease(MiddleOfFace(0));
    EXPECT_EQ(AllTextures(), before);

    // The browser's rectangles are all read before OK is pressed; afterwards PaintSaveBrowser
    // returns null and the old pointer must not be used.
    const platform::Point from = CentreOf(browser->NewThumbnail());
    const platform::Point to = CentreOf(browser->SlotRect(0));
    DragThrough({from, {(from.x + to.x) / 2, (from.y + to.y) / 2}, to});
    EXPECT_TRUE(SoundStarted(3898));
    PressAndRelease(CentreOf(browser->Ok()));
    EXPECT_FALSE(g_paint.browserOpen);
    EXPECT_EQ(PaintSaveBrowser(), nullptr);
    EXPECT_TRUE(g_paint.cursorLive);

    const auto lab = OpenLabFile(kLabModule, LabFileAccess::Read);
    ASSERT_EQ(lab->Status(), 0);
    const SlotTable slots = ReadSlotTable(*lab, kLabModule, kSavedSlots);
    // The first slot's chunk carries the module's own number as its id, which is why the record is
    // read back under kLabModule.
    ASSERT_EQ(slots[0].chunkId, kLabModule);
    auto saved = std::make_unique<WorkRecord>();
    ASSERT_EQ(ReadWorkChunk(*lab, kLabModule, *saved), 0);
    // Compares the whole record, so the paint type, palette set and marker flag must have been
    // saved as well as the canvas.
    EXPECT_EQ(saved->bytes, expected->bytes);
    // Slot 0 is now taken, so the first free one is 1.
    EXPECT_EQ(FreeThumbnailSlot(*lab, kLabModule, kSavedSlots), 1);
}

TEST_F(LabCommandsTest, AThumbnailShowsEveryShadeInThePaletteSetsOneColour) {
    EnterLab();
    // Sample 16 leaves some faces unpainted, which are shades of the ramp.
    for (int i = 0; i < 17; ++i) {
        // The first press shows sample 0, so seventeen presses are needed to reach 16.
        PressAndRelease(kSampleButton);
    }
    ASSERT_EQ(g_paint.sampleIndex, 16);
    // Composed once, before the palette set is changed below; each case is compared with these
    // same pixels.
    const std::vector<std::uint8_t> canvas = ComposedCanvas();
    struct Case {
        std::int32_t set;
        std::uint8_t colour;
    };
    for (const Case& c : {Case{1, 38}, Case{3, 104}, Case{8, 102}}) {
        g_paint.paletteSet = c.set;
        for (const std::int16_t marker : {std::int16_t{0}, std::int16_t{1}}) {
            g_paint.markerMode = marker;
            const std::int16_t picture = SpriteNew(kCanvasWidth, kCanvasHeight, 1);
            ComposeThumbnailSource(picture);
            const std::uint8_t* bits = SpriteGetBits(picture);
            const std::int16_t stride = SpriteGetStride(picture);
            std::size_t shades = 0;
            std::size_t differing = 0;
            for (std::int32_t r = 0; r < kCanvasHeight; ++r) {
                for (std::int32_t column = 0; column < kCanvasWidth; ++column) {
                    const std::uint8_t painted = canvas[r * kCanvasWidth + column];
                    const std::uint8_t shown = bits[r * stride + column];
                    // The ramp takes in both ends, 135 and 230. With set 3, a painted 150 is
                    // expected as 104, a 0 as 83, and a 40 stays 40.
                    const bool shade = painted >= 135 && painted <= 230;
                    shades += shade ? 1 : 0;
                    const std::uint8_t expected = painted == 0 ? 83 : shade ? c.colour : painted;
                    differing += shown != expected ? 1 : 0;
                }
            }
            SpriteReleaseBits(picture);
            SpriteFree(picture);
            // Makes sure the canvas really holds shades; otherwise the one-colour rule would go
            // untested.
            EXPECT_GT(shades, 1000u);
            // Only the steady marker, copied in while it is shown, differs.
            if (marker != 0) {
                EXPECT_GT(differing, 20u) << c.set;
                EXPECT_LT(differing, 1600u) << c.set;
            } else {
                EXPECT_EQ(differing, 0u) << c.set;
            }
        }
    }
}

struct PrintCase {
    // Goes into the colour printing preference, and also decides whether the page is expected to
    // hold one picture or only fills.
    bool colour;
    // Whether the page shows the painting's colours.
    bool painting;
};

class LabPrintTest : public LabCommandsTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(LabPrintTest, PrintsOnePageOfTheCanvasInColourOrAsAColouringBookPage) {
    // The default printer is set before Print is pressed; the finished job is then read from the
    // platform's list of documents.
    m_platform->printers().setDefaultPrinter(platform::PrinterEntry{"Hall", "QPRINT", "Hall"});
    EnterLab();
    theEngine->Prefs()->m_colorPrinting = GetParam().colour ? 1 : 0;
    PressAndRelease(kSampleButton);
    const platform::Point middle = MiddleOfFace(1);
    const std::uint8_t paint = TexelAt(1, middle.x, middle.y);
    const platform::Rgb rgb = StageColour(paint);
    // Packs the colour as the page does, opaque alpha on top, then red, green and blue: red 16,
    // green 32, blue 48 gives 0xFF102030.
    const std::uint32_t paint32 = 0xFF000000u | (std::uint32_t{rgb.red} << 16) | (std::uint32_t{rgb.green} << 8) | rgb.blue;
    ClearStartedSounds();

    PressAndRelease(kPrintButton, 100, 1000);
    EXPECT_TRUE(SoundStarted(3528));
    const auto& documents = m_platform->printers().documents();
    ASSERT_EQ(documents.size(), 1u);
    ASSERT_EQ(documents[0].pages.size(), 1u);
    // Colour pages carry the canvas as one picture; colouring-book pages its outlines as fills.
    std::vector<std::uint32_t> colours;
    std::size_t pictures = 0;
    for (const platform::PageDrawing& drawing : documents[0].pages[0]) {
        if (const auto* picture = std::get_if<platform::PagePicture>(&drawing)) {
            ++pictures;
            EXPECT_EQ(picture->width, kCanvasWidth);
            EXPECT_EQ(picture->height, kCanvasHeight);
            colours.insert(colours.end(), picture->pixels.begin(), picture->pixels.end());
        } else {
            // A page drawing that is neither a picture nor a fill makes std::get throw, which
            // fails the test.
            colours.push_back(std::get<platform::PageFill>(drawing).colour);
        }
    }
    EXPECT_EQ(pictures, GetParam().colour ? 1u : 0u);
    // There is one entry per pixel or per fill, so on a colouring-book page this asks for at least
    // two fills.
    EXPECT_GT(colours.size(), 1u);
    const bool showsPaint = std::find(colours.begin(), colours.end(), paint32) != colours.end();
    EXPECT_EQ(showsPaint, GetParam().painting);
    // The screen shows the painting again, and its buttons answer.
    EXPECT_EQ(AnimGetImage(g_paint.printButton), 190);
    EXPECT_TRUE(g_paint.cursorLive);
    EXPECT_EQ(ShownAt(middle.x, middle.y), rgb);
}

// The last argument names the runs; the names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Modes, LabPrintTest,
                         ::testing::Values(PrintCase{true, true}, PrintCase{false, false}),
                         [](const auto& info) { return info.param.colour ? "Colour" : "ColouringBook"; });

TEST_F(LabCommandsTest, AColourPrintShowsTheNetMarkerOnlyWhileItIsOn) {
    m_platform->printers().setDefaultPrinter(platform::PrinterEntry{"Hall", "QPRINT", "Hall"});
    EnterLab();
    theEngine->Prefs()->m_colorPrinting = 1;
    PressAndRelease(kSampleButton);
    // The comparison needs the marker on the first page, so the test relies on sample 0 switching
    // it on.
    ASSERT_EQ(g_paint.markerMode, 1);
    PressAndRelease(kPrintButton, 100, 1000);
    PressAndRelease({300, 460}); // marker off
    ASSERT_EQ(g_paint.markerMode, 0);
    PressAndRelease(kPrintButton, 100, 1000);
    const auto& documents = m_platform->printers().documents();
    ASSERT_EQ(documents.size(), 2u);
    std::vector<const platform::PagePicture*> pages;
    for (const auto& document : documents) {
        ASSERT_EQ(document.pages.size(), 1u);
        ASSERT_EQ(document.pages[0].size(), 1u);
        // The pointers lead into the platform's own documents, so they are taken only after both
        // prints, when no further document is added.
        pages.push_back(&std::get<platform::PagePicture>(document.pages[0][0]));
    }
    // The two pages differ only around the marker's point (canvas column x - 86, row 424 - y).
    const std::int32_t markerColumn = g_paint.markerX - kNetLeft;
    const std::int32_t markerRow = kNetTopY - g_paint.markerY;
    std::size_t differing = 0;
    for (std::int32_t r = 0; r < kCanvasHeight; ++r) {
        for (std::int32_t c = 0; c < kCanvasWidth; ++c) {
            const std::size_t at = static_cast<std::size_t>(r) * kCanvasWidth + c;
            if (pages[0]->pixels[at] != pages[1]->pixels[at]) {
                ++differing;
                EXPECT_LE(std::abs(c - markerColumn), 20) << r << "," << c;
                EXPECT_LE(std::abs(r - markerRow), 20) << r << "," << c;
            }
        }
    }
    // Two identical pages would pass the distance checks above, so some pixels have to differ.
    EXPECT_GT(differing, 20u);
}

TEST_F(LabCommandsTest, TheTourSpeaksEveryGroupInTurnAndPutsTheToolsBack) {
    EnterLab();
    PressAndRelease({60, 218}); // the line tool
    PressAndRelease({50, 120}); // thickness 2
    ASSERT_EQ(g_paint.tool, kToolLine);
    ClearStartedSounds();
    // With 0 no click cuts the tour short, and every clip is heard.
    PressThenClick(kHelpButton, 0);
    EXPECT_TRUE(SoundStarted(3512));
    EXPECT_EQ(TourClipsStarted(), kTourClips);
    EXPECT_FALSE(g_paint.tourRunning);
    EXPECT_TRUE(g_paint.cursorLive);
    EXPECT_EQ(g_paint.tool, kToolLine);
    EXPECT_EQ(AnimGetImage(ToolButtonFor(kToolLine)), ToolPicture(kToolLine, 2, 0, true));
    // The brush is not selected, yet its picture follows the chosen thickness too.
    EXPECT_EQ(AnimGetImage(ToolButtonFor(kToolBrush)), ToolPicture(kToolBrush, 2, 0, false));
    for (std::size_t k = 0; k < 4; ++k) {
        // The chosen thickness shows 180 + 2k and the others 181 + 2k, so the row here reads 181,
        // 183, 184, 187.
        EXPECT_EQ(AnimGetImage(g_paint.thicknessButtons[k]), k == 2 ? 184 : 181 + 2 * k) << k;
    }
    EXPECT_EQ(AnimGetImage(g_paint.guideFigure), 77);
}

TEST_F(LabCommandsTest, AClickEndsTheTourAtOnceAndHiddenButtonsAreSkipped) {
    Start();
    // Saving not allowed and nothing saved: Save and Open are hidden and the tour leaves them
    // out.
    theEngine->Prefs()->m_savingAllowed = 0;
    // The screen is entered only after the preference is set, because the buttons are checked as
    // they stand on entry.
    GoToLab();
    GoToPainting();
    ASSERT_EQ(AnimGetImage(g_paint.saveButton), 2);
    ASSERT_EQ(AnimGetImage(g_paint.openButton), 2);

    ClearStartedSounds();
    PressThenClick(kHelpButton, 0);
    std::vector<std::int32_t> shown = kTourClips;
    // Taking out the clips of the two hidden buttons leaves fourteen of the sixteen, still in
    // their order.
    std::erase(shown, 3025);
    std::erase(shown, 3100);
    EXPECT_EQ(TourClipsStarted(), shown);

    // A click in the second step ends the tour there.
    ClearStartedSounds();
    // Measured on the fake clock, so the limit below does not depend on how fast the test machine
    // runs.
    const std::uint32_t started = m_platform->fakeClock().milliseconds();
    PressThenClick(kHelpButton, 5000);
    EXPECT_LT(m_platform->fakeClock().milliseconds() - started, 10000u);
    const auto clips = TourClipsStarted();
    ASSERT_GE(clips.size(), 1u);
    EXPECT_LE(clips.size(), 3u);
    EXPECT_FALSE(g_paint.tourRunning);
    // No tool was chosen in this test, so the tour must put back the brush at thickness 0.
    EXPECT_EQ(g_paint.tool, kToolBrush);
    EXPECT_EQ(AnimGetImage(ToolButtonFor(kToolBrush)), ToolPicture(kToolBrush, 0, 0, true));
    EXPECT_EQ(AnimGetImage(g_paint.thicknessButtons[0]), 180);
    EXPECT_EQ(AnimGetImage(g_paint.guideFigure), 77);
    for (std::size_t i = 0; i < kStampCells; ++i) {
        // The cell shows the stored number's last three digits: 2105 would appear as picture 105.
        EXPECT_EQ(AnimGetImage(g_paint.stampCells[i]), g_paint.stampPictures[i] % 1000) << i;
    }
    EXPECT_EQ(AnimGetImage(g_paint.stampForward), 100);
    EXPECT_EQ(AnimGetImage(g_paint.stampBack), 98);
}

} // namespace
} // namespace shelltest
