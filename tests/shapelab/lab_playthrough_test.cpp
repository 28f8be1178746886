// A child keeps, reopens, throws away, prints and hears about a painting: the whole program on
// the headless back end with our built resource files, through the painting screen's buttons
// and the Save and Open panels, checking the child's lab file after each step.
#include "activities/shapelab/file_browser.h"
#include "activities/shapelab/lab_file.h"
#include "activities/shapelab/paint_commands.h"
#include "activities/shapelab/slot_picker.h"
#include "lab_program_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace shelltest {
namespace {

class LabPlayThroughTest : public LabProgramFixture {
protected:
    static std::unique_ptr<CRsrcFile> LabFile() {
        auto lab = OpenLabFile(kLabModule, LabFileAccess::Read);
        EXPECT_EQ(lab->Status(), 0);
        return lab;
    }
    // Whether the lab file holds a painting in chunk 3000: its slot, record and thumbnail.
    static void ExpectFirstPainting(bool held) {
        const auto lab = LabFile();
        EXPECT_EQ(ReadSlotTable(*lab, kLabModule, kSavedSlots)[0].chunkId, held ? kLabModule : 0);
        auto record = std::make_unique<WorkRecord>();
        EXPECT_EQ(ReadWorkChunk(*lab, kLabModule, *record), held ? 0 : -16);
        EXPECT_EQ(FreeThumbnailSlot(*lab, kLabModule, kSavedSlots), held ? 1 : 0);
    }
};

TEST_F(LabPlayThroughTest, KeepsReopensThrowsAwayPrintsAndTours) {
    m_platform->printers().setDefaultPrinter(platform::PrinterEntry{"Hall", "QPRINT", "Hall"});
    EnterLab();

    // Paint: a colour from the popup, then a stroke across the middle of face 1.
    DragThrough({{40, 86}, {35, 145}});
    ASSERT_NE(g_paint.colour, 0);
    const platform::Point middle = MiddleOfFace(1);
    DragThrough({middle, {middle.x + 6, middle.y}, {middle.x + 12, middle.y + 3}});
    const auto painted = AllTextures();
    ASSERT_EQ(TexelAt(1, middle.x, middle.y), g_paint.colour);

    // Save, the new thumbnail into slot 0, OK.
    PressAndRelease(kSaveButton);
    CShapeFileBrowser* browser = PaintSaveBrowser();
    ASSERT_NE(browser, nullptr);
    DragThrough({CentreOf(browser->NewThumbnail()), CentreOf(browser->SlotRect(0))});
    PressAndRelease(CentreOf(browser->Ok()));
    ASSERT_FALSE(g_paint.browserOpen);
    ExpectFirstPainting(true);

    // Another solid, then Open and a double click on slot 0 brings the painting back.
    PressAndRelease(kSolidButton);
    ASSERT_EQ(g_paint.paintType, 2);
    PressAndRelease(kOpenButton);
    CSlotPicker* picker = PaintOpenPicker();
    ASSERT_NE(picker, nullptr);
    const platform::Point slot = CentreOf(picker->SlotRect(0));
    PressAndRelease(slot, 50, 100);
    PressAndRelease(slot, 50, 500);
    EXPECT_FALSE(g_paint.browserOpen);
    EXPECT_EQ(g_paint.paintType, 1);
    EXPECT_EQ(AllTextures(), painted);
    EXPECT_EQ(ShownAt(middle.x, middle.y), StageColour(g_paint.colour));

    // Save again, the saved painting into the trash, OK: both its chunks are gone.
    PressAndRelease(kSaveButton);
    browser = PaintSaveBrowser();
    ASSERT_NE(browser, nullptr);
    DragThrough({CentreOf(browser->SlotThumbnail(0)), CentreOf(browser->TrashRect())});
    PressAndRelease(CentreOf(browser->Ok()));
    ASSERT_FALSE(g_paint.browserOpen);
    ExpectFirstPainting(false);

    // Ctrl+Save into a file chosen in the file dialog, another solid, and Ctrl+Open of that file
    // brings the painting back.
    const std::string file = (m_home.home() / "painting.rsc").string();
    m_platform->scriptFileChoices({{{file}, 0}});
    CtrlClick(kSaveButton);
    ASSERT_EQ(m_platform->fileChoices().size(), 1u);
    EXPECT_EQ(m_platform->fileChoices()[0].request.mode, platform::FileChooserMode::Save);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_FALSE(g_paint.browserOpen);
    PressAndRelease(kSolidButton);
    ASSERT_NE(AllTextures(), painted);
    m_platform->scriptFileChoices({{{file}, 0}});
    CtrlClick(kOpenButton);
    ASSERT_EQ(m_platform->fileChoices().size(), 2u);
    EXPECT_EQ(m_platform->fileChoices()[1].request.mode, platform::FileChooserMode::Open);
    EXPECT_EQ(g_paint.paintType, 1);
    EXPECT_EQ(AllTextures(), painted);
    EXPECT_FALSE(g_paint.browserOpen);

    // A sample, printed on one page.
    PressAndRelease(kSampleButton);
    EXPECT_EQ(g_paint.sampleIndex, 0);
    PressAndRelease(kPrintButton, 100, 1000);
    ASSERT_EQ(m_platform->printers().documents().size(), 1u);
    EXPECT_EQ(m_platform->printers().documents()[0].pages.size(), 1u);

    // The tour: its first clips in order, and a click ends it.
    ClearStartedSounds();
    PressThenClick(kHelpButton, 6000);
    std::vector<std::int32_t> clips;
    for (const std::int32_t id : SoundIds()) {
        if ((id >= 3021 && id <= 3034) || id == 3100 || id == 3101) {
            clips.push_back(id);
        }
    }
    ASSERT_GE(clips.size(), 2u);
    EXPECT_LT(clips.size(), 5u);
    EXPECT_EQ(clips[0], 3034);
    EXPECT_EQ(clips[1], 3033);
    EXPECT_FALSE(g_paint.tourRunning);
    EXPECT_EQ(AnimGetImage(g_paint.guideFigure), 77);
}

} // namespace
} // namespace shelltest
